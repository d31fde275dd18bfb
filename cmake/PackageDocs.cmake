# The licence and the change log go with every install component, in the documentation folder of the
# Debian package that holds it (share/doc/<package>/copyright and changelog.gz), since the MIT licence
# asks that its notice travel with every copy. The package names are defined here, once; Packaging.cmake
# builds the packages under them.
#   Assistant            zugwerk               the configuration assistant
#   Board                libzugwerk-board1     libzugwerk-board.so.1 (the board with its rules and engine)
#   Controls             libzugwerk-controls1  libzugwerk-controls.so.1 (the arrow button)
#   Development,Designer libzugwerk-board-dev  the board's headers, CMake and pkg-config files, Designer plugin
#   ControlsDevelopment  libzugwerk-controls-dev  the arrow button's headers, CMake and pkg-config files
set(ZW_DEB_PACKAGE_Assistant zugwerk)
set(ZW_DEB_PACKAGE_Board libzugwerk-board${PROJECT_VERSION_MAJOR})
set(ZW_DEB_PACKAGE_Controls libzugwerk-controls${PROJECT_VERSION_MAJOR})
set(ZW_DEB_PACKAGE_Development libzugwerk-board-dev)
set(ZW_DEB_PACKAGE_Designer libzugwerk-board-dev)
set(ZW_DEB_PACKAGE_ControlsDevelopment libzugwerk-controls-dev)

set(ZW_DOCS_DIR "${PROJECT_BINARY_DIR}/package-docs")
set(ZW_CHANGELOG "${PROJECT_SOURCE_DIR}/packaging/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/packaging/copyright.in")

# A release without its change-log entry would ship a log that ends a version early.
file(STRINGS "${ZW_CHANGELOG}" zwChangelogHead LIMIT_COUNT 1)
if(NOT zwChangelogHead MATCHES "^zugwerk \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog does not begin with version ${PROJECT_VERSION}: ${zwChangelogHead}")
endif()

# The machine-readable copyright file takes the licence from LICENSE: its copyright line, and the text
# after it as the paragraph's indented body (blank lines become " .").
file(STRINGS "${PROJECT_SOURCE_DIR}/LICENSE" zwLicenseLines)
set(ZW_COPYRIGHT "")
set(ZW_LICENSE_TEXT "")
set(zwInText OFF)
foreach(line IN LISTS zwLicenseLines)
    if(line MATCHES "^Copyright \\(c\\) (.*)$")
        set(ZW_COPYRIGHT "${CMAKE_MATCH_1}")
        set(zwInText ON)
    elseif(zwInText AND line STREQUAL "")
        string(APPEND ZW_LICENSE_TEXT " .\n")
    elseif(zwInText)
        string(APPEND ZW_LICENSE_TEXT " ${line}\n")
    endif()
endforeach()
string(REGEX REPLACE "^ \\.\n" "" ZW_LICENSE_TEXT "${ZW_LICENSE_TEXT}")
string(REGEX REPLACE "\n$" "" ZW_LICENSE_TEXT "${ZW_LICENSE_TEXT}")
if(NOT ZW_COPYRIGHT OR NOT ZW_LICENSE_TEXT)
    message(FATAL_ERROR "LICENSE has no \"Copyright (c) ...\" line followed by the licence text")
endif()
configure_file("${PROJECT_SOURCE_DIR}/packaging/copyright.in" "${ZW_DOCS_DIR}/copyright" @ONLY)

# zw_gzip(<file> <output>): compressed as Debian wants documentation and manual pages, the most and
# without a name or time stamp, so that two builds give the same bytes. Made again when <file> changes.
find_program(ZW_GZIP gzip REQUIRED)
function(zw_gzip file output)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    execute_process(COMMAND "${ZW_GZIP}" -9nc INPUT_FILE "${file}" OUTPUT_FILE "${output}"
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "gzip of ${file} failed: ${result}")
    endif()
endfunction()
zw_gzip("${ZW_CHANGELOG}" "${ZW_DOCS_DIR}/changelog.gz")

# zw_package_docs(<component>...) installs both files for each component's package.
function(zw_package_docs)
    foreach(component IN LISTS ARGN)
        install(FILES "${ZW_DOCS_DIR}/copyright" "${ZW_DOCS_DIR}/changelog.gz"
                DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${ZW_DEB_PACKAGE_${component}}" COMPONENT ${component})
    endforeach()
endfunction()
