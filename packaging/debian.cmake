# The Debian package (cpack -G DEB, driven by scripts/package-debian): the
# programs and the device library together in libexec/pellmora, because each
# program finds the library and its settings files beside its real
# executable; bin holds relative links to them. Qt comes from Debian's own
# packages. Not lib/pellmora: cpack would add maintainer scripts running
# ldconfig for a library no other program links, and those scripts keep
# dpkg from installing into a bare root.

set(PELLMORA_MAINTAINER "Pellmora developers <pellmora@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

set(pellmora_libdir libexec/pellmora)
set(pellmora_programs pellmora pellmora-cli device-emulator)

install(TARGETS ${pellmora_programs} RUNTIME DESTINATION ${pellmora_libdir})
# Loaded with dlopen, not linked: no execute bit, as for any shared object.
install(TARGETS Vandrel LIBRARY DESTINATION ${pellmora_libdir}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/bmp DESTINATION ${pellmora_libdir})

set(links ${CMAKE_BINARY_DIR}/packaging/bin)
file(MAKE_DIRECTORY ${links})
foreach(program IN LISTS pellmora_programs)
  file(CREATE_LINK ../${pellmora_libdir}/${program} ${links}/${program} SYMBOLIC)
  install(FILES ${links}/${program} DESTINATION bin)
endforeach()

# Native package: the changelog is changelog.gz, compressed without a time
# stamp so that the same sources give the same file.
set(docdir share/doc/pellmora)
string(TIMESTAMP PELLMORA_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
               ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/packaging/changelog COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
        DESTINATION ${docdir} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PELLMORA_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "configures a network terminal's options\n\
Pellmora writes the settings of a stand-alone network terminal, kept as\n\
name=value options, over TCP/IP or an RS232 line: a window for the modem's\n\
dial-up settings, pellmora-cli to read, write and verify options from a\n\
terminal or a script and to configure many terminals at once, and\n\
device-emulator, a terminal to try them against.")
# The libraries the binaries link come from dpkg-shlibdeps; Qt's platform
# plugins are loaded at run time, so the window needs them named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The face the window's labels were laid out for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine")
include(CPack)
