# The API reference of the installed headers, made by doxygen when it is installed (Debian package
# doxygen); without it everything else builds as before and there is no reference.
#   cmake --build <build> --target docs   HTML in <build>/docs/html, made again when a header changes
# The development package installs it as share/doc/<development package>/html. The test
# ApiReferenceIsComplete runs doxygen over the same headers and fails on any warning, so every public
# member keeps its doc comment. Included from the top CMakeLists.txt after cmake/ZugwerkPackage.cmake.
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
    message(STATUS "doxygen not found: no API reference (target docs)")
    return()
endif()

# The headers the shared libraries install (their only sources), as the host sees them.
set(zwDocHeaders "")
foreach(lib zw_board_shared zw_controls_shared)
    get_target_property(headers ${lib} SOURCES)
    foreach(header IN LISTS headers)
        list(APPEND zwDocHeaders "${PROJECT_SOURCE_DIR}/${header}")
    endforeach()
endforeach()
list(JOIN zwDocHeaders " \\\n                         " ZW_DOXYGEN_INPUT)

# zw_doxyfile(<file> <output folder> <html YES|NO> <warnings as errors NO|FAIL_ON_WARNINGS>)
function(zw_doxyfile file output html warnAsError)
    set(ZW_DOXYGEN_OUTPUT "${output}")
    set(ZW_DOXYGEN_HTML ${html})
    set(ZW_DOXYGEN_WARN_AS_ERROR ${warnAsError})
    configure_file("${PROJECT_SOURCE_DIR}/docs/Doxyfile.in" "${file}" @ONLY)
endfunction()

set(zwDocsDir "${PROJECT_BINARY_DIR}/docs")
zw_doxyfile("${zwDocsDir}/Doxyfile" "${zwDocsDir}" YES NO)
add_custom_command(OUTPUT "${zwDocsDir}/html/index.html"
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${zwDocsDir}/html"
    COMMAND Doxygen::doxygen "${zwDocsDir}/Doxyfile"
    DEPENDS ${zwDocHeaders} "${zwDocsDir}/Doxyfile"
    COMMENT "API reference (doxygen)" VERBATIM)
# Part of the default build, so the development package always carries the reference.
add_custom_target(docs ALL DEPENDS "${zwDocsDir}/html/index.html")
# doxygen's copy of jQuery is left out: the pages use Debian's (libjs-jquery), as Debian asks of every
# package, through a link in its place (relative, as Debian wants links within /usr).
set(zwDocsInstallDir "${CMAKE_INSTALL_DATADIR}/doc/${ZW_DEB_PACKAGE_Development}/html")
install(DIRECTORY "${zwDocsDir}/html/" DESTINATION "${zwDocsInstallDir}" COMPONENT Development
        PATTERN "jquery.js" EXCLUDE)
install(CODE "file(CREATE_LINK ../../../javascript/jquery/jquery.js
                   \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${zwDocsInstallDir}/jquery.js\" SYMBOLIC)"
        COMPONENT Development)
set(ZW_DOCS_DEB_DEPENDS ", libjs-jquery")

if(ZW_BUILD_TESTS)
    # Pages of its own (doxygen needs an output), and any warning, such as an undocumented public
    # member, fails the test.
    zw_doxyfile("${zwDocsDir}/check/Doxyfile" "${zwDocsDir}/check" YES FAIL_ON_WARNINGS)
    add_test(NAME ApiReferenceIsComplete COMMAND Doxygen::doxygen "${zwDocsDir}/check/Doxyfile")
endif()
