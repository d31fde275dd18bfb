# The Debian packages: `cpack -G DEB` in the build folder makes one package per group of install
# components, named as cmake/PackageDocs.cmake says (Debian's library naming: the runtime package is
# named after the library's SONAME, so each library has its own, and a change of SONAME a new package):
#   zugwerk_<version>_<arch>.deb               the configuration assistant (component Assistant)
#   libzugwerk-board1_<version>_<arch>.deb     the board's shared library (Board)
#   libzugwerk-controls1_<version>_<arch>.deb  the arrow button's shared library (Controls)
#   libzugwerk-board-dev_<version>_<arch>.deb  the board's headers, CMake target and pkg-config files,
#                                              its unversioned library link, the Designer plugin
#                                              (Development, Designer)
#   libzugwerk-controls-dev_<version>_<arch>.deb  the same for the arrow button, and the CMake package
#                                              file of both (ControlsDevelopment)
# Included once, at the end of the top CMakeLists.txt, when this is the top project.
set(CPACK_PACKAGE_NAME zugwerk)
set(CPACK_PACKAGE_VENDOR "Zugwerk-Projekt")
set(CPACK_PACKAGE_CONTACT "Zugwerk-Projekt <zugwerk@zugwerk.de>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://zugwerk.de/")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(zwComponents Board Controls Development ControlsDevelopment)
if(ZW_BUILD_DESIGNER_PLUGIN)
    list(APPEND zwComponents Designer)
endif()
if(ZW_BUILD_PROGRAMS)
    list(APPEND zwComponents Assistant)
endif()
set(CPACK_COMPONENTS_ALL ${zwComponents})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE zugwerk)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A library package states which package provides each SONAME (DEBIAN/shlibs), so packages built
# against it depend on this version or a later one.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The Designer plugin links the two libraries of this build, which belong to no installed package yet:
# dpkg-shlibdeps finds them here and leaves them out, and the development package names their packages
# itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${PROJECT_BINARY_DIR}")

# The library packages refresh the loader's cache through dpkg's ldconfig trigger (packaging/triggers).
# CPack also writes postinst and postrm scripts that call ldconfig themselves, which Debian replaced by
# the trigger; packaging/DropLdconfigScripts.cmake takes them out of the finished packages.
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/packaging/DropLdconfigScripts.cmake")

include(CPackComponent)

# Each group is one package: CPACK_DEBIAN_<GROUP>_... names it and gives its section and relations.
# Descriptions: a synopsis line, then lines of at most 80 columns.
cpack_add_component_group(board)
cpack_add_component(Board GROUP board)
set(CPACK_DEBIAN_BOARD_PACKAGE_NAME ${ZW_DEB_PACKAGE_Board})
set(CPACK_DEBIAN_BOARD_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_BOARD_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/packaging/triggers")
set(CPACK_DEBIAN_BOARD_DESCRIPTION "chess board widget for Qt 6 with rules and engine
The Zugwerk chess board control TChessBrd: a Qt Widgets control that holds a
game under the complete rules of chess (castling, en passant, promotion,
check, mate, stalemate, insufficient material, threefold repetition), draws
itself with colours or textures, a border, coordinates and a piece set, lets
the user drag pieces, animates moves and lets a built-in engine on a worker
thread, or the host program, play either side.
.
This package contains the shared library libzugwerk-board.so.1.")

cpack_add_component_group(controls)
cpack_add_component(Controls GROUP controls)
set(CPACK_DEBIAN_CONTROLS_PACKAGE_NAME ${ZW_DEB_PACKAGE_Controls})
set(CPACK_DEBIAN_CONTROLS_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_CONTROLS_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/packaging/triggers")
set(CPACK_DEBIAN_CONTROLS_DESCRIPTION "arrow button widget for Qt 6
The Zugwerk arrow button TArrowButton: a small Qt Widgets button showing a
coloured triangle that points up, down, left or right, used beside the Zugwerk
chess board control.
.
This package contains the shared library libzugwerk-controls.so.1.")

set(zwDevComponents Development)
if(ZW_BUILD_DESIGNER_PLUGIN)
    list(APPEND zwDevComponents Designer)
endif()
cpack_add_component_group(dev)
foreach(component IN LISTS zwDevComponents)
    cpack_add_component(${component} GROUP dev)
endforeach()
set(CPACK_DEBIAN_DEV_PACKAGE_NAME ${ZW_DEB_PACKAGE_Development})
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# The CMake package file find_package(Zugwerk) reads is in the arrow button's development package, and
# the Designer plugin offers both controls.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
    "${ZW_DEB_PACKAGE_Board} (= ${PROJECT_VERSION}), ${ZW_DEB_PACKAGE_Controls} (= ${PROJECT_VERSION}), ${ZW_DEB_PACKAGE_ControlsDevelopment} (= ${PROJECT_VERSION}), qt6-base-dev${ZW_DOCS_DEB_DEPENDS}")
set(CPACK_DEBIAN_DEV_DESCRIPTION "development files of the Zugwerk chess board
Headers, CMake package component Board (find_package(Zugwerk COMPONENTS
Board)) and pkg-config file (zugwerk-board) for programs that use the Zugwerk
chess board control TChessBrd, and the Qt Designer plugin that offers the
board and the arrow button in its group Zugwerk.")

cpack_add_component_group(controlsdev)
cpack_add_component(ControlsDevelopment GROUP controlsdev)
set(CPACK_DEBIAN_CONTROLSDEV_PACKAGE_NAME ${ZW_DEB_PACKAGE_ControlsDevelopment})
set(CPACK_DEBIAN_CONTROLSDEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_CONTROLSDEV_PACKAGE_DEPENDS
    "${ZW_DEB_PACKAGE_Controls} (= ${PROJECT_VERSION}), qt6-base-dev")
set(CPACK_DEBIAN_CONTROLSDEV_DESCRIPTION "development files of the Zugwerk arrow button
Headers, CMake package (find_package(Zugwerk COMPONENTS Controls)) and
pkg-config file (zugwerk-controls) for programs that use the Zugwerk arrow
button TArrowButton, a small Qt Widgets button showing a coloured triangle.")

if(ZW_BUILD_PROGRAMS)
    cpack_add_component_group(assistant)
    cpack_add_component(Assistant GROUP assistant)
    set(CPACK_DEBIAN_ASSISTANT_PACKAGE_NAME ${ZW_DEB_PACKAGE_Assistant})
    set(CPACK_DEBIAN_ASSISTANT_PACKAGE_SECTION misc)
    # The libraries the programs link come from dpkg-shlibdeps; these are what they load or draw with
    # at run time: Qt's platform plugins, Qt's German texts, and the fonts of the dialogs and metafiles.
    set(CPACK_DEBIAN_ASSISTANT_PACKAGE_DEPENDS
        "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2, fonts-dejavu-core, fonts-urw-base35")
    set(CPACK_DEBIAN_ASSISTANT_DESCRIPTION "Konfigurationsassistent der Schachsammlung Zugwerk
Bearbeitet die gemeinsamen Einstellungen der Zugwerk-Schachprogramme
(Zugwerk.ini): Figurensatz, Feldtexturen, Spielstärke, Blitzschach,
Spielernamen und Programmpfade, mit Vorschau und Testbrett.")
endif()

include(CPack)
