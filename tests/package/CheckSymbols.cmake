# Compares the symbols a shared library exports with the list kept in the repository, so that a change of
# the libraries' binary interface is always a decision: a changed list fails the test until the file is
# updated with the change.
# cmake -DLIB=<library> -DEXPECTED=<file> [-DUPDATE=ON] -P CheckSymbols.cmake
cmake_minimum_required(VERSION 3.25)
find_program(NM nm REQUIRED)
execute_process(COMMAND ${NM} -DC --defined-only "${LIB}" RESULT_VARIABLE result OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "nm ${LIB}: ${err}")
endif()
# "<address> <type> <demangled name>": the name alone, one per line, sorted.
string(REGEX REPLACE "\n$" "" out "${out}")
string(REPLACE ";" "\\;" out "${out}")
string(REPLACE "\n" ";" lines "${out}")
set(symbols "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${line}")
    list(APPEND symbols "${name}")
endforeach()
list(SORT symbols)
list(REMOVE_DUPLICATES symbols)
list(JOIN symbols "\n" actual)
set(actual "${actual}\n")
get_filename_component(name "${LIB}" NAME)
if(UPDATE)
    file(WRITE "${EXPECTED}" "${actual}")
    message(STATUS "${EXPECTED}: the symbols of ${name} written")
    return()
endif()
file(READ "${EXPECTED}" expected)
if(NOT actual STREQUAL expected)
    get_filename_component(dir "${EXPECTED}" DIRECTORY)
    set(now "${CMAKE_CURRENT_BINARY_DIR}/${name}.symbols.now")
    file(WRITE "${now}" "${actual}")
    execute_process(COMMAND diff -u "${EXPECTED}" "${now}" OUTPUT_VARIABLE diff)
    message(FATAL_ERROR "The symbols ${name} exports differ from ${EXPECTED} (- kept, + built):\n${diff}\n"
                        "A change of the binary interface must be meant. If it is, record it with\n"
                        "    cmake --build <build folder> --target update-symbols\n"
                        "and commit the changed file; a removed or changed symbol also needs a new SOVERSION.")
endif()
