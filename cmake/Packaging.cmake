# What `cmake --install` lays out and how CPack makes the Debian package of it
# (scripts/package.sh). Every path is relative to the prefix: /usr in the package, any folder
# for `cmake --install --prefix`, where the window finds its samples and guide as well.
include(GNUInstallDirs)

# The date of this version, for the metainfo's release and the changelog; the version itself
# comes from the project() line only.
set(ZELMORA_RELEASE_DATE 2026-12-13)
execute_process(COMMAND date -u -R -d "${ZELMORA_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE ZELMORA_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

set(packaging_source ${CMAKE_SOURCE_DIR}/packaging)
set(packaging_build ${CMAKE_BINARY_DIR}/packaging)
set(app_id io.github.zelmora.Zelmora)

# Folders the install makes on its way are 0755 whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Installed beside the system's libraries, the programs need no search path of their own.
set_target_properties(zelmora zelmora-cli PROPERTIES INSTALL_RPATH "")
# Both read files from anywhere: their relocations are resolved at start and then read-only
# (full RELRO, as Debian's hardening=+all builds them).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  target_link_options(zelmora PRIVATE LINKER:-z,relro,-z,now)
  target_link_options(zelmora-cli PRIVATE LINKER:-z,relro,-z,now)
endif()
install(TARGETS zelmora zelmora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The sample logs and the user guide with its pictures, by pattern: new ones come along at the
# next build.
file(GLOB sample_logs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/sample_*.txt)
file(GLOB guide_pictures CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.png)
install(FILES ${sample_logs} DESTINATION ${CMAKE_INSTALL_DATADIR}/zelmora/samples)
install(FILES ${CMAKE_SOURCE_DIR}/docs/guide.md ${guide_pictures}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zelmora/guide)

# The desktop entry, the metainfo and the icons in the hicolor theme.
install(FILES ${packaging_source}/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${packaging_source}/${app_id}.metainfo.xml.in ${packaging_build}/${app_id}.metainfo.xml
               @ONLY)
install(FILES ${packaging_build}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/${app_id}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/src/zelmora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${app_id}.svg)

# The manual pages and the changelog, gzipped as Debian wants them (-n: no name or time stamp,
# so the same sources give the same bytes).
set(gzipped_files)
foreach(page zelmora.1 zelmora-cli.1)
  configure_file(${packaging_source}/man/${page}.in ${packaging_build}/${page} @ONLY)
  list(APPEND gzipped_files ${page})
endforeach()
configure_file(${packaging_source}/changelog.in ${packaging_build}/changelog @ONLY)
list(APPEND gzipped_files changelog)
set(gzipped_outputs)
foreach(file ${gzipped_files})
  add_custom_command(OUTPUT ${packaging_build}/${file}.gz
                     COMMAND gzip -9n -c ${file} > ${file}.gz
                     DEPENDS ${packaging_build}/${file}
                     WORKING_DIRECTORY ${packaging_build})
  list(APPEND gzipped_outputs ${packaging_build}/${file}.gz)
endforeach()
add_custom_target(zelmora_packaging_files ALL DEPENDS ${gzipped_outputs})
install(FILES ${packaging_build}/zelmora.1.gz ${packaging_build}/zelmora-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging_build}/changelog.gz ${packaging_source}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zelmora)
install(FILES ${packaging_source}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME zelmora)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zelmora developers")
set(CPACK_PACKAGE_CONTACT "Zelmora developers <developers@zelmora.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/StripLikeDebian.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.zelmora.org/zel/")
# dpkg-shlibdeps finds the libraries' packages; the country and call lists come from hamradio-files.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hamradio-files")
# TQSL signs the LoTW uploads; Hamlib's rigctld talks to the rig.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "trustedqsl, libhamlib-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "amateur radio logbook written as plain text")
# CPack puts the summary on the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zelmora is a logging program for radio amateurs who write their
contact log as plain text in a compact shorthand: a time, the partner's call
sign and the reports on one line, with date, band, frequency and mode kept
until they change.

The window shows the syntax-highlighted log beside the QSO grid, fills in what
the shorthand leaves out and marks every wrong call sign, date, time and WWFF,
POTA or SOTA reference. It writes ADIF, Cabrillo and SOTA CSV files and uploads
ADIF files to LoTW (through TQSL) and eQSL.

The command-line companion zelmora-cli runs the same engine on log files for
scripts and batch work.")
include(CPack)
