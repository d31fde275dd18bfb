# The installed package on its own: install into a fresh prefix, check that nothing installed points
# back into the source or build tree, then build the embed-board example against the prefix alone
# (through the CMake package and through pkg-config) and run it headless until the engine has replied.
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... [-DSANITIZE=...] -DSTEP=install|consumer -P ...
cmake_minimum_required(VERSION 3.25)
set(prefix "${WORK_DIR}/prefix")
# Libraries built with a sanitizer need programs built with it.
set(sanitize "")
if(SANITIZE)
    set(sanitize "-fsanitize=${SANITIZE}")
endif()

# Configuring and building may take a while on a loaded machine; the example's run is short.
set(run_timeout 120)
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                    TIMEOUT ${run_timeout})
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN}\n-> ${result}\n${out}\n${err}")
    endif()
    set(run_output "${out}" PARENT_SCOPE)
endfunction()

if(STEP STREQUAL "install")
    file(REMOVE_RECURSE "${WORK_DIR}")
    run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")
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

# Through the CMake package.
set(build "${WORK_DIR}/embed-board")
run(${CMAKE_COMMAND} -S "${SOURCE_DIR}/examples/embed-board" -B "${build}" -G Ninja
    -DCMAKE_BUILD_TYPE=Release "-DCMAKE_PREFIX_PATH=${prefix}" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    "-DCMAKE_CXX_FLAGS=${sanitize}" "-DCMAKE_EXE_LINKER_FLAGS=${sanitize}")
run(${CMAKE_COMMAND} --build "${build}")
set(run_timeout 30)
run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${build}/embed-board" --once)
set(run_timeout 120)
string(REGEX MATCHALL "[0-9]+ [0-9]+\n" moves "${run_output}")
list(LENGTH moves count)
if(NOT run_output MATCHES "^53 37\n" OR NOT count EQUAL 2)
    message(FATAL_ERROR "expected e2e4 and the engine's reply, got:\n${run_output}")
endif()

# Through pkg-config: the same program, compiled and linked with the flags the .pc files give.
file(READ "${WORK_DIR}/installed.txt" installed)
list(FILTER installed INCLUDE REGEX "/zugwerk-board\\.pc$")
get_filename_component(pcDir "${installed}" DIRECTORY)
run(${CMAKE_COMMAND} -E env "PKG_CONFIG_PATH=${pcDir}" pkg-config --cflags --libs zugwerk-board zugwerk-controls)
string(STRIP "${run_output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run(c++ -std=c++20 -fPIC ${sanitize} "${SOURCE_DIR}/examples/embed-board/main.cpp" -o "${WORK_DIR}/embed-board-pc"
    ${flags})
set(run_timeout 30)
run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "LD_LIBRARY_PATH=${prefix}/lib"
    "${WORK_DIR}/embed-board-pc" --once)
if(NOT run_output MATCHES "^53 37\n")
    message(FATAL_ERROR "pkg-config build: ${run_output}")
endif()
