# The Debian packages: make them with cpack from the build (into a folder of the test's own, so a
# package made by hand in the build folder stays), check that each package is there, and run lintian
# on them, which fails on any error or warning. A warning that cannot be fixed is overridden in the
# package (usr/share/lintian/overrides/<package>) and explained in the README.
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=... -DPACKAGES=name;... -P DebianPackagesTest.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/RunStep.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
zw_run(${CMAKE_CPACK_COMMAND} -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}")
if(zw_run_output MATCHES "CMake Error" OR zw_run_errors MATCHES "CMake Error")
    message(FATAL_ERROR "cpack reported an error:\n${zw_run_output}\n${zw_run_errors}")
endif()

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
# The packages cpack names in its report, one "package: <path> generated" line each.
string(REGEX MATCHALL "package: [^\n]*\\.deb generated" reported "${zw_run_output}")
set(made "")
foreach(line IN LISTS reported)
    string(REGEX REPLACE "^package: (.*) generated$" "\\1" path "${line}")
    get_filename_component(name "${path}" NAME)
    list(APPEND made "${name}")
endforeach()
set(expected "")
foreach(package IN LISTS PACKAGES)
    list(APPEND expected "${package}_${VERSION}_${arch}.deb")
endforeach()
list(SORT made)
list(SORT expected)
if(NOT made STREQUAL expected)
    message(FATAL_ERROR "cpack made\n  ${made}\nexpected\n  ${expected}")
endif()

# Every binary in the packages is stripped and every package has its licence and change log: lintian
# checks those too, with the rest of Debian's policy.
list(TRANSFORM made PREPEND "${WORK_DIR}/")
execute_process(COMMAND lintian --fail-on error,warning --display-info ${made}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
message("${out}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lintian -> ${result}\n${out}\n${err}")
endif()
