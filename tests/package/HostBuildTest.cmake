# The controls built inside a host's own build (tests/package/host-build): configure the host with the
# library added by add_subdirectory or by FetchContent from a source archive, and check that the library
# brought no tests into the host's. With FetchContent the host then builds everything and runs the
# example until the engine has replied to 1.e4; with add_subdirectory, which differs from it only in
# where the source lies, it compiles the example's source without building the libraries again.
# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DHOW=subdirectory|fetchcontent [-DLAUNCHER=...]
#       -P HostBuildTest.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/RunStep.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(how -DZUGWERK_HOW=${HOW})
if(HOW STREQUAL "subdirectory")
    list(APPEND how "-DZUGWERK_SOURCE=${SOURCE_DIR}")
else()
    # The archive holds the source tree as a release would, without build folders or version control.
    set(entries app bench board cmake controls designer engine examples packaging scripts tests tools
                .clang-format CMakeLists.txt LICENSE README.md debian-packages.txt run test)
    set(archive "${WORK_DIR}/zugwerk-source.tar.gz")
    zw_run(${CMAKE_COMMAND} -E chdir "${SOURCE_DIR}" ${CMAKE_COMMAND} -E tar czf "${archive}" ${entries})
    list(APPEND how "-DZUGWERK_ARCHIVE=${archive}")
endif()

set(launcher "")
if(LAUNCHER)
    set(launcher "-DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}")
endif()
set(build "${WORK_DIR}/build")
zw_run(${CMAKE_COMMAND} -S "${CMAKE_CURRENT_LIST_DIR}/host-build" -B "${build}" -G Ninja ${how}
       -DCMAKE_BUILD_TYPE=Release "-DZUGWERK_EXAMPLE=${SOURCE_DIR}/examples/embed-board/main.cpp"
       -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF ${launcher})

# The host's test list is its own: the library's tests stay off in a host build.
zw_run(${CMAKE_CTEST_COMMAND} --test-dir "${build}" -N)
if(NOT zw_run_output MATCHES "Total Tests: 0")
    message(FATAL_ERROR "the library added tests to the host's build:\n${zw_run_output}")
endif()

set(zw_run_timeout 900)
if(HOW STREQUAL "subdirectory")
    zw_run(${CMAKE_COMMAND} --build "${build}" --target headers-compile)
    return()
endif()
zw_run(${CMAKE_COMMAND} --build "${build}")

set(zw_run_timeout 30)
zw_run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${build}/embed-board" --once)
if(NOT zw_run_output MATCHES "^53 37\n[0-9]+ [0-9]+\n")
    message(FATAL_ERROR "expected e2e4 and the engine's reply, got:\n${zw_run_output}")
endif()
