# Small helpers so each folder's CMakeLists stays a few lines.

# zw_library(<name> <folder> [QT] [DEPS libs...])
# Builds every .cpp (and .qrc) directly in <folder> as a static library; main.cpp is left out.
function(zw_library name)
    cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
         ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    if(NOT compiled)
        # A folder that holds no code yet still links, so its dependants configure.
        add_library(${name} INTERFACE)
        set(scope INTERFACE)
    else()
        add_library(${name} STATIC ${sources})
        set(scope PUBLIC)
    endif()
    target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR})
    if(ARG_QT)
        target_link_libraries(${name} ${scope} Qt6::Widgets)
    endif()
    if(ARG_DEPS)
        target_link_libraries(${name} ${scope} ${ARG_DEPS})
    endif()
    if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
        target_compile_definitions(${name} ${scope} ZW_DEBUG_CHECKS=1)
    endif()
endfunction()

# zw_test(<name> [QT] DEPS libs...)
# One GoogleTest program from every .cpp in the current folder. QT programs get a QApplication
# (tests/common/QtTestMain.cpp) and run headless.
function(zw_test name)
    cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
         ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    if(ARG_QT)
        target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common/QtTestMain.cpp)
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
    target_include_directories(bench_${stem} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(bench_${stem} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
