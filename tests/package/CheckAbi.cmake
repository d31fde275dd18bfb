# Compares the binary interface of a shared library with the dump kept in the repository: the functions
# and variables it exports and the layouts of the types they use (sizes, member offsets, virtual tables),
# as libabigail reads them from the library's debug information. The exported-symbol list alone misses
# a change of layout: a data member added to a public class keeps every symbol and still breaks each
# program built against the old size. Only types declared in the installed headers count; the private
# classes behind the d-pointers may change freely.
# HEADERS_DIR holds the library's installed headers and nothing else (the build folder's
# include/zugwerk/<library>/, which offers them as an install does): libabigail tells a public type by
# the name of the header that declares it.
# cmake -DLIB=<library> -DEXPECTED=<file.abi> -DHEADERS_DIR=<dir> -DWORK_DIR=<dir> [-DUPDATE=ON]
#       -P CheckAbi.cmake
cmake_minimum_required(VERSION 3.25)
find_program(ABIDW abidw)
find_program(ABIDIFF abidiff)
if(NOT ABIDW OR NOT ABIDIFF)
    message(FATAL_ERROR "abidw and abidiff not found (Debian package abigail-tools)")
endif()

# A dump that depends on nothing but the library: no paths of the build, no source locations, type ids
# from the types themselves, so the same library gives the same file in any folder.
get_filename_component(name "${LIB}" NAME)
file(MAKE_DIRECTORY "${WORK_DIR}")
set(now "${WORK_DIR}/${name}.abi.now")
execute_process(COMMAND ${ABIDW} --no-corpus-path --no-comp-dir-path --no-show-locs --type-id-style hash
                        --drop-private-types --drop-undefined-syms --headers-dir "${HEADERS_DIR}"
                        --out-file "${now}" "${LIB}"
                RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "abidw ${LIB} -> ${result}: ${err}")
endif()

if(UPDATE)
    file(COPY_FILE "${now}" "${EXPECTED}")
    message(STATUS "${EXPECTED}: the binary interface of ${name} written")
    return()
endif()
if(NOT EXISTS "${EXPECTED}")
    message(FATAL_ERROR "${EXPECTED} is missing: write it with the target update-symbols")
endif()
# abidiff exits with 0 for no change and sets bit 4 for any change of the interface, bit 8 for a removed
# symbol; any change fails here, as an added symbol fails the symbol check. A grown public class is only
# "a change" to abidiff, yet it breaks every program that allocates one, so its report is what to read.
execute_process(COMMAND ${ABIDIFF} --no-show-locs "${EXPECTED}" "${now}"
                RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The binary interface of ${name} differs from ${EXPECTED} (abidiff -> ${result}):\n"
                        "${report}${err}\n"
                        "A change of the binary interface must be meant. If it is, record it with\n"
                        "    cmake --build <build folder> --target update-symbols\n"
                        "and commit the changed files; a change that breaks programs also needs a new SOVERSION.")
endif()
