# The Debian package of the configuration assistant: `cpack -G DEB` in the build folder makes
# zugwerk_<version>_<arch>.deb from install component "Assistant" alone (other components, such as the
# controls' development files, stay out). Included once, at the end of the top CMakeLists.txt.
set(CPACK_PACKAGE_NAME zugwerk)
set(CPACK_PACKAGE_VENDOR "Zugwerk-Projekt")
set(CPACK_PACKAGE_CONTACT "Zugwerk-Projekt <zugwerk@zugwerk.de>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Konfigurationsassistent der Schachsammlung Zugwerk")
set(CPACK_PACKAGE_DESCRIPTION "Bearbeitet die gemeinsamen Einstellungen der Zugwerk-Schachprogramme \
(Zugwerk.ini): Figurensatz, Feldtexturen, Spielstärke, Blitzschach, Spielernamen und Programmpfade, mit \
Vorschau und Testbrett.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_COMPONENTS_ALL Assistant)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_PACKAGE_NAME zugwerk)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link come from dpkg-shlibdeps; these are what they load or draw with
# at run time: Qt's platform plugins, Qt's German texts, and the fonts of the dialogs and metafiles.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2, fonts-dejavu-core, fonts-urw-base35")

include(CPack)
