# The installable face of the two controls: shared libraries with a SOVERSION, their headers under
# include/zugwerk/, the CMake package Zugwerk (components Board and Controls, targets Zugwerk::Board and
# Zugwerk::Controls), pkg-config files and the Qt Designer plugin. The shared libraries are linked from
# the position-independent static archives the program and the tests use, so nothing is compiled twice.
# Install components: Board and Controls (the shared libraries), Development (headers, package files,
# the unversioned library links), Designer (the plugin).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZW_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Zugwerk")
set(ZW_INCLUDE_DIR "${CMAKE_INSTALL_INCLUDEDIR}/zugwerk")
set(ZW_DESIGNER_PLUGIN_DIR "${QT6_INSTALL_PLUGINS}/designer" CACHE STRING
    "Where the Qt Designer plugin is installed, relative to the install prefix (Qt's own folder under /usr)")

# zw_shared_library(<target> COMPONENT <name> ARCHIVES static libs... HEADERS files...)
# The shared library lib<output>.so.<major> holding every object of the archives, exported as
# Zugwerk::<COMPONENT> in Zugwerk<COMPONENT>Targets.cmake. HEADERS are source-tree paths, installed
# under include/zugwerk/ with their folders.
function(zw_shared_library target)
    cmake_parse_arguments(ARG "" "COMPONENT;OUTPUT_NAME" "ARCHIVES;HEADERS" ${ARGN})
    # The headers are its only sources: the objects come from the archives.
    add_library(${target} SHARED ${ARG_HEADERS})
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${ARG_OUTPUT_NAME}
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        EXPORT_NAME ${ARG_COMPONENT}
        LINKER_LANGUAGE CXX
        AUTOMOC OFF
        INSTALL_RPATH "$ORIGIN")
    # Every archive whole, also those an archive itself links (whose objects the others would pick).
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${ARG_ARCHIVES}>")
    string(REPLACE ";" "," archiveList "${ARG_ARCHIVES}")
    set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${archiveList}")
    target_link_libraries(${target} PUBLIC Qt6::Widgets)
    target_include_directories(${target} INTERFACE
        "$<INSTALL_INTERFACE:${ZW_INCLUDE_DIR}>" "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
    install(TARGETS ${target} EXPORT Zugwerk${ARG_COMPONENT}Targets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${ARG_COMPONENT}
                NAMELINK_COMPONENT Development)
    install(EXPORT Zugwerk${ARG_COMPONENT}Targets NAMESPACE Zugwerk:: DESTINATION ${ZW_PACKAGE_DIR}
            COMPONENT Development)
    foreach(header IN LISTS ARG_HEADERS)
        get_filename_component(folder ${header} DIRECTORY)
        install(FILES ${CMAKE_SOURCE_DIR}/${header} DESTINATION ${ZW_INCLUDE_DIR}/${folder}
                COMPONENT Development)
    endforeach()
endfunction()

# The headers a host includes, with every header they include in turn: the controls' public faces,
# their event and square types and the engine link's interface. No rules or engine internals.
zw_shared_library(zw_board_shared COMPONENT Board OUTPUT_NAME zugwerk-board
    ARCHIVES zw_board zw_rules zw_engine
    HEADERS
        board/BoardEvents.h
        board/BoardInputEvents.h
        board/ChessBrd.h
        board/EngineLink.h
        board/ThreadPriority.h
        board/rules/Square.h)
install(FILES ${CMAKE_BINARY_DIR}/board/zugwerk_board_export.h DESTINATION ${ZW_INCLUDE_DIR}/board
        COMPONENT Development)
zw_shared_library(zw_controls_shared COMPONENT Controls OUTPUT_NAME zugwerk-controls
    ARCHIVES zw_controls
    HEADERS controls/arrowbtn.h)
install(FILES ${CMAKE_BINARY_DIR}/controls/zugwerk_controls_export.h DESTINATION ${ZW_INCLUDE_DIR}/controls
        COMPONENT Development)

configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/ZugwerkConfig.cmake.in
    ${CMAKE_BINARY_DIR}/package/ZugwerkConfig.cmake INSTALL_DESTINATION ${ZW_PACKAGE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/ZugwerkConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/ZugwerkConfig.cmake
              ${CMAKE_BINARY_DIR}/package/ZugwerkConfigVersion.cmake
        DESTINATION ${ZW_PACKAGE_DIR} COMPONENT Development)

# pkg-config files find the prefix from their own place, so an install under any prefix works.
set(ZW_PKGCONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
file(RELATIVE_PATH ZW_PKGCONFIG_TO_PREFIX "/${ZW_PKGCONFIG_DIR}" "/")
string(REGEX REPLACE "/$" "" ZW_PKGCONFIG_TO_PREFIX "${ZW_PKGCONFIG_TO_PREFIX}")
foreach(pc zugwerk-board zugwerk-controls)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/${pc}.pc.in ${CMAKE_BINARY_DIR}/package/${pc}.pc @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/package/${pc}.pc DESTINATION ${ZW_PKGCONFIG_DIR} COMPONENT Development)
endforeach()

# The Designer plugin finds the libraries next to itself or, installed, in the library folder.
add_subdirectory(${CMAKE_SOURCE_DIR}/designer)
file(RELATIVE_PATH ZW_PLUGIN_TO_LIBDIR "/${ZW_DESIGNER_PLUGIN_DIR}" "/${CMAKE_INSTALL_LIBDIR}")
set_target_properties(zugwerk_designer PROPERTIES INSTALL_RPATH "$ORIGIN/${ZW_PLUGIN_TO_LIBDIR}")
install(TARGETS zugwerk_designer LIBRARY DESTINATION ${ZW_DESIGNER_PLUGIN_DIR} COMPONENT Designer)
