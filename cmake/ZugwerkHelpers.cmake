# Small helpers so each folder's CMakeLists stays a few lines. Every target lists its files explicitly.

# The installed headers as a host sees them (<zugwerk/board/ChessBrd.h>), offered in the build folder by
# cmake/ZugwerkPackage.cmake: the public headers include each other by these paths, so every library
# here has the folder on its path beside the source tree.
set(ZW_FORWARD_INCLUDE_DIR "${PROJECT_BINARY_DIR}/include")

# zw_library(<name> [SHAREABLE] [QT Core|Gui|Widgets] SOURCES files... [DEPS libs...])
# A static library of the current folder's listed files. Without QT it links no Qt at all, so a layer
# that must stay toolkit-free cannot include a Qt header by accident. SHAREABLE compiles position-
# independent code, so the installable shared libraries (cmake/ZugwerkPackage.cmake) are linked from
# the same objects instead of compiling the sources twice.
function(zw_library name)
    cmake_parse_arguments(ARG "SHAREABLE" "QT" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${ZW_FORWARD_INCLUDE_DIR})
    target_compile_features(${name} PUBLIC cxx_std_20)
    if(ARG_SHAREABLE)
        # Built for the installed shared libraries as well: only what carries an export macro is
        # visible outside them, so the rules and the engine stay internal.
        set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON
            CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
        # With the tests, debug information in every build type: the check of the binary interface
        # reads the layouts of the public types from it (tests/package/CheckAbi.cmake). The Debian
        # packages are stripped, and the code is the same with or without it; a host's build of the
        # library (no tests) is spared the extra compile time.
        if(ZW_BUILD_TESTS)
            target_compile_options(${name} PRIVATE -g)
        endif()
    endif()
    if(ARG_QT)
        target_link_libraries(${name} PUBLIC Qt6::${ARG_QT})
    endif()
    if(ARG_DEPS)
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    endif()
    if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
        target_compile_definitions(${name} PUBLIC ZW_DEBUG_CHECKS=1)
    endif()
endfunction()

# zw_export_header(<shared library> <archive> <base name> <path below the build folder>)
# The export macro <BASE>_EXPORT of a shareable library (CMake's GenerateExportHeader), made for the shared
# library so that it marks a name visible. The same objects go into the archive and the shared library,
# so the archive is compiled with it too: the shared library exports the marked names, and a program
# linking the archive sees them as any other name.
function(zw_export_header shared archive baseName path)
    include(GenerateExportHeader)
    generate_export_header(${shared} BASE_NAME ${baseName} EXPORT_FILE_NAME ${PROJECT_BINARY_DIR}/${path})
    target_include_directories(${archive} PUBLIC ${PROJECT_BINARY_DIR})
endfunction()

# zw_test(<name> [QT] SOURCES files... DEPS libs...)
# One GoogleTest program. QT programs get a QApplication (tests/common/QtTestMain.cpp) and run headless.
function(zw_test name)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    if(ARG_QT)
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/QtTestMain.cpp)
        target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
    else()
        target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# zw_benchmark(<file.cpp> DEPS libs...) builds bench_<file> from one Google Benchmark source.
function(zw_benchmark file)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    get_filename_component(stem ${file} NAME_WE)
    add_executable(bench_${stem} ${file})
    target_include_directories(bench_${stem} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(bench_${stem} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# zw_translations(<target> <name> <prefix> TS files...)
# The target's catalogues: each .ts (German source texts, in the repository) built by Qt's lrelease and
# embedded in the target as the resource <name> under :<prefix>/ (a prefix no host uses), so the library
# finds them wherever it is installed; the code calls Q_INIT_RESOURCE(<name>) before loading one, as a
# static library must.
# The target <target>_lupdate refreshes the .ts files from the target's sources.
function(zw_translations target name prefix)
    set(tsFiles ${ARGN})
    qt_add_lupdate(${target} TS_FILES ${tsFiles} OPTIONS -no-obsolete -locations none)
    qt_add_lrelease(${target} TS_FILES ${tsFiles} QM_FILES_OUTPUT_VARIABLE qmFiles)
    set(entries "")
    foreach(qm IN LISTS qmFiles)
        get_filename_component(qmName "${qm}" NAME)
        string(APPEND entries "        <file alias=\"${qmName}\">${qm}</file>\n")
    endforeach()
    set(qrc "${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc")
    file(CONFIGURE OUTPUT "${qrc}" CONTENT
         "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"${prefix}\">\n${entries}    </qresource>\n</RCC>\n")
    set_source_files_properties(${qmFiles} PROPERTIES GENERATED TRUE)
    qt_add_resources(resourceSources "${qrc}" OPTIONS --name ${name})
    set_source_files_properties(${resourceSources} PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE ${resourceSources})
endfunction()
