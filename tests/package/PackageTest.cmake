# The installed package on its own: install into a fresh prefix, check that nothing installed points
# back into the source or build tree (STEP=install), then build the embed-board example against the
# prefix alone, through the CMake package and through pkg-config, and run it headless until the engine
# has replied (STEP=consumer), or build and run the host program of installed-host/ (STEP=host).
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DLIBDIR=... -DPLUGIN_DIR=... [-DSANITIZE=...]
#       -DSTEP=install|consumer|host -P PackageTest.cmake
cmake_minimum_required(VERSION 3.25)
set(prefix "${WORK_DIR}/prefix")
# Libraries built with a sanitizer need programs built with it.
set(sanitize "")
if(SANITIZE)
    set(sanitize "-fsanitize=${SANITIZE}")
endif()

# Configuring and building may take a while on a loaded machine; the example's run is short.
set(zw_run_timeout 120)
include("${CMAKE_CURRENT_LIST_DIR}/RunStep.cmake")

if(STEP STREQUAL "install")
    file(REMOVE_RECURSE "${WORK_DIR}")
    zw_run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")
    # The install writes the list of every file it put in place; the text files among them are checked.
    file(STRINGS "${BUILD_DIR}/install_manifest.txt" installed REGEX "\\.(cmake|pc|h)$")
    if(NOT installed)
        message(FATAL_ERROR "the install put no headers, CMake files or pkg-config files in place")
    endif()
    file(WRITE "${WORK_DIR}/installed.txt" "${installed}")
    foreach(file IN LISTS installed)
        file(READ "${file}" text)
        foreach(tree "${BUILD_DIR}" "${SOURCE_DIR}")
            string(FIND "${text}" "${tree}" at)
            if(NOT at EQUAL -1)
                message(FATAL_ERROR "${file} names ${tree}")
            endif()
        endforeach()
    endforeach()
    return()
endif()

# Configures and builds the CMake project <source> in <build> against the prefix alone.
function(zw_build_against_prefix source build)
    zw_run(${CMAKE_COMMAND} -S "${source}" -B "${build}" -G Ninja -DCMAKE_BUILD_TYPE=Release
        "-DCMAKE_PREFIX_PATH=${prefix}" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
        "-DCMAKE_CXX_FLAGS=${sanitize}" "-DCMAKE_EXE_LINKER_FLAGS=${sanitize}")
    zw_run(${CMAKE_COMMAND} --build "${build}")
endfunction()

if(STEP STREQUAL "host")
    # The host program of installed-host/, against the prefix alone; the Designer plugin it loads its
    # form through is the installed one.
    set(build "${WORK_DIR}/installed-host")
    zw_build_against_prefix("${SOURCE_DIR}/tests/package/installed-host" "${build}")
    set(zw_run_timeout 180)
    zw_run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${build}/installed-host"
           "${prefix}/${PLUGIN_DIR}")
    message("${zw_run_output}")
    return()
endif()

# Through the CMake package.
set(build "${WORK_DIR}/embed-board")
zw_build_against_prefix("${SOURCE_DIR}/examples/embed-board" "${build}")
set(zw_run_timeout 30)
zw_run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${build}/embed-board" --once)
set(zw_run_timeout 120)
string(REGEX MATCHALL "[0-9]+ [0-9]+\n" moves "${zw_run_output}")
list(LENGTH moves count)
if(NOT zw_run_output MATCHES "^53 37\n" OR NOT count EQUAL 2)
    message(FATAL_ERROR "expected e2e4 and the engine's reply, got:\n${zw_run_output}")
endif()

# Through pkg-config: the same program, compiled and linked with the flags the .pc files give.
file(READ "${WORK_DIR}/installed.txt" installed)
list(FILTER installed INCLUDE REGEX "/zugwerk-board\\.pc$")
get_filename_component(pcDir "${installed}" DIRECTORY)
zw_run(${CMAKE_COMMAND} -E env "PKG_CONFIG_PATH=${pcDir}" pkg-config --cflags --libs zugwerk-board zugwerk-controls)
string(STRIP "${zw_run_output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
# The headers reach each other by their installed paths (<zugwerk/board/...>), so the include folder is
# the only one of the package a host needs.
set(packageIncludes "${flags}")
list(FILTER packageIncludes INCLUDE REGEX "^-I")
list(FILTER packageIncludes EXCLUDE REGEX "^-I/usr/") # Qt's
if(NOT packageIncludes MATCHES "^-I[^;]*/include$")
    message(FATAL_ERROR "pkg-config gives the package's include folders ${packageIncludes}, not <prefix>/include alone")
endif()
# A host with its own board/EngineLink.h before the package's headers on its include path.
zw_run(c++ -fPIC -c "-I${SOURCE_DIR}/tests/package/host-own-headers"
    "${SOURCE_DIR}/tests/package/host-own-headers/HostOwnHeaders.cpp" -o "${WORK_DIR}/host-own-headers.o" ${flags})
zw_run(c++ -fPIC ${sanitize} "${SOURCE_DIR}/examples/embed-board/main.cpp" -o "${WORK_DIR}/embed-board-pc"
    ${flags})
set(zw_run_timeout 30)
zw_run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "LD_LIBRARY_PATH=${prefix}/${LIBDIR}"
    "${WORK_DIR}/embed-board-pc" --once)
if(NOT zw_run_output MATCHES "^53 37\n")
    message(FATAL_ERROR "pkg-config build: ${zw_run_output}")
endif()
