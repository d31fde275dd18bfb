# The installable face of the two controls: shared libraries with a SOVERSION, their headers under
# include/zugwerk/, the CMake package Zugwerk (components Board and Controls, targets Zugwerk::Board and
# Zugwerk::Controls), pkg-config files and the Qt Designer plugin. The shared libraries are linked from
# the position-independent static archives the program and the tests use, so nothing is compiled twice.
# Install components: Board and Controls (the shared libraries), Development (the board's headers and
# package files, its unversioned library link), ControlsDevelopment (the same for the arrow button, and
# the CMake package file both components share), Designer (the plugin).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/PackageDocs.cmake)

set(ZW_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Zugwerk")
set(ZW_INCLUDE_DIR "${CMAKE_INSTALL_INCLUDEDIR}/zugwerk")
set(ZW_DESIGNER_PLUGIN_DIR "${QT6_INSTALL_PLUGINS}/designer" CACHE STRING
    "Where the Qt Designer plugin is installed, relative to the install prefix (Qt's own folder under /usr)")

# zw_shared_library(<target> COMPONENT <name> DEV_COMPONENT <name> ARCHIVES static libs...
#                   HEADERS files... [GENERATED_HEADERS files...])
# The shared library lib<output>.so.<major> holding every object of the archives, exported as
# Zugwerk::<COMPONENT> in Zugwerk<COMPONENT>Targets.cmake and, for a project that builds this one inside
# its own, the alias Zugwerk::<COMPONENT>. HEADERS are source-tree paths and GENERATED_HEADERS paths in
# the build folder (such as generated export headers), installed under include/zugwerk/ with their
# folders, in DEV_COMPONENT with the targets file and the unversioned link. A host has only the include
# folder on its path and writes <zugwerk/board/ChessBrd.h>; the headers include each other the same
# way, so a host's own board/... headers never stand in for them. The build tree offers them at the
# same paths (ZW_FORWARD_INCLUDE_DIR), so a host writes the same #include lines either way.
function(zw_shared_library target)
    cmake_parse_arguments(ARG "" "COMPONENT;DEV_COMPONENT;OUTPUT_NAME" "ARCHIVES;HEADERS;GENERATED_HEADERS"
                          ${ARGN})
    # The headers are its only sources: the objects come from the archives.
    add_library(${target} SHARED ${ARG_HEADERS})
    add_library(Zugwerk::${ARG_COMPONENT} ALIAS ${target})
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${ARG_OUTPUT_NAME}
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        EXPORT_NAME ${ARG_COMPONENT}
        LINKER_LANGUAGE CXX
        AUTOMOC OFF)
    # Every archive whole, also those an archive itself links (whose objects the others would pick).
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${ARG_ARCHIVES}>")
    string(REPLACE ";" "," archiveList "${ARG_ARCHIVES}")
    set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${archiveList}")
    target_link_libraries(${target} PUBLIC Qt6::Widgets)
    # The headers are C++20: a host that sets no standard gets it from the target.
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_include_directories(${target} INTERFACE
        "$<BUILD_INTERFACE:${ZW_FORWARD_INCLUDE_DIR}>" "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
    install(TARGETS ${target} EXPORT Zugwerk${ARG_COMPONENT}Targets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${ARG_COMPONENT}
                NAMELINK_COMPONENT ${ARG_DEV_COMPONENT})
    install(EXPORT Zugwerk${ARG_COMPONENT}Targets NAMESPACE Zugwerk:: DESTINATION ${ZW_PACKAGE_DIR}
            COMPONENT ${ARG_DEV_COMPONENT})
    foreach(header IN LISTS ARG_HEADERS ARG_GENERATED_HEADERS)
        if(header IN_LIST ARG_GENERATED_HEADERS)
            set(file "${PROJECT_BINARY_DIR}/${header}")
        else()
            set(file "${PROJECT_SOURCE_DIR}/${header}")
        endif()
        get_filename_component(folder ${header} DIRECTORY)
        install(FILES ${file} DESTINATION ${ZW_INCLUDE_DIR}/${folder} COMPONENT ${ARG_DEV_COMPONENT})
        # Only what is installed is reachable this way, so a header that includes one that is not
        # installed fails in the build tree as it would for an installed package.
        file(CONFIGURE OUTPUT "${ZW_FORWARD_INCLUDE_DIR}/zugwerk/${header}" CONTENT "#include \"${file}\"\n"
             @ONLY)
    endforeach()
endfunction()

# The version the headers state (zugwerk/board/zugwerk_version.h), from project(VERSION).
foreach(part MAJOR MINOR PATCH)
    set(ZW_VERSION_${part} "${PROJECT_VERSION_${part}}")
    if(ZW_VERSION_${part} STREQUAL "")
        set(ZW_VERSION_${part} 0)
    endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/cmake/zugwerk_version.h.in ${PROJECT_BINARY_DIR}/board/zugwerk_version.h
               @ONLY)

# The headers a host includes, with every header they include in turn: the controls' public faces,
# their event and square types and the engine link's interface. No rules or engine internals.
zw_shared_library(zw_board_shared COMPONENT Board DEV_COMPONENT Development OUTPUT_NAME zugwerk-board
    ARCHIVES zw_board zw_rules zw_engine
    HEADERS
        board/BoardEvents.h
        board/BoardInputEvents.h
        board/ChessBrd.h
        board/EngineLink.h
        board/ThreadPriority.h
        board/rules/Square.h
    GENERATED_HEADERS board/zugwerk_board_export.h board/zugwerk_version.h)
zw_export_header(zw_board_shared zw_board zugwerk_board board/zugwerk_board_export.h)
zw_shared_library(zw_controls_shared COMPONENT Controls DEV_COMPONENT ControlsDevelopment
    OUTPUT_NAME zugwerk-controls
    ARCHIVES zw_controls
    HEADERS controls/arrowbtn.h
    GENERATED_HEADERS controls/zugwerk_controls_export.h)
zw_export_header(zw_controls_shared zw_controls zugwerk_controls controls/zugwerk_controls_export.h)

zw_package_docs(Board Controls Development ControlsDevelopment)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ZugwerkConfig.cmake.in
    ${PROJECT_BINARY_DIR}/package/ZugwerkConfig.cmake INSTALL_DESTINATION ${ZW_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/ZugwerkConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
# Both components' package file: with the arrow button's development files, which need nothing of the
# board, so a host of the button alone installs no board; the board's development files depend on them.
install(FILES ${PROJECT_BINARY_DIR}/package/ZugwerkConfig.cmake
              ${PROJECT_BINARY_DIR}/package/ZugwerkConfigVersion.cmake
        DESTINATION ${ZW_PACKAGE_DIR} COMPONENT ControlsDevelopment)

# pkg-config files find the prefix from their own place, so an install under any prefix works.
set(ZW_PKGCONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
file(RELATIVE_PATH ZW_PKGCONFIG_TO_PREFIX "/${ZW_PKGCONFIG_DIR}" "/")
string(REGEX REPLACE "/$" "" ZW_PKGCONFIG_TO_PREFIX "${ZW_PKGCONFIG_TO_PREFIX}")
foreach(pc board:Development controls:ControlsDevelopment)
    string(REPLACE ":" ";" pc "${pc}")
    list(GET pc 0 name)
    list(GET pc 1 component)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/zugwerk-${name}.pc.in ${PROJECT_BINARY_DIR}/package/zugwerk-${name}.pc
                   @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/package/zugwerk-${name}.pc DESTINATION ${ZW_PKGCONFIG_DIR}
            COMPONENT ${component})
endforeach()

# The Designer plugin finds the libraries next to itself or, installed, in the library folder; under
# the prefix /usr that is a folder the loader searches anyway, and a package carries no search path.
if(ZW_BUILD_DESIGNER_PLUGIN)
    add_subdirectory(${PROJECT_SOURCE_DIR}/designer ${PROJECT_BINARY_DIR}/designer)
    file(RELATIVE_PATH ZW_PLUGIN_TO_LIBDIR "/${ZW_DESIGNER_PLUGIN_DIR}" "/${CMAKE_INSTALL_LIBDIR}")
    set_target_properties(zugwerk_designer PROPERTIES INSTALL_RPATH "$ORIGIN/${ZW_PLUGIN_TO_LIBDIR}")
    install(TARGETS zugwerk_designer LIBRARY DESTINATION ${ZW_DESIGNER_PLUGIN_DIR} COMPONENT Designer)
    install(CODE "
        if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr/?$\")
            file(RPATH_REMOVE FILE
                 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZW_DESIGNER_PLUGIN_DIR}/$<TARGET_FILE_NAME:zugwerk_designer>\")
        endif()" COMPONENT Designer)
endif()
