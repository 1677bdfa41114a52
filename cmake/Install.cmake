# Where `cmake --install` puts the program, and the Debian package CPack builds from it.
#
# Installed layout (prefix /usr in the package):
#   bin/zavlin                         the program; keeps its files in the working directory
#   bin/zavlin-start                   starts it in the user's register folder (~/Zavlin)
#   libexec/zavlin/zavlin-start-message  run by zavlin-start to say why it did not start it
#   share/applications/zavlin.desktop  the menu entry, runs zavlin-start
#   share/icons/hicolor/<n>x<n>/apps/zavlin.png
#   share/zavlin/translations/         Qt's own Russian texts for its dialogs
#   share/man/man1/zavlin.1.gz, zavlin-start.1.gz   the manual pages
#   share/doc/zavlin/copyright, changelog.gz        the licences (machine-readable) and history
# On Windows the program and its translations/ folder sit side by side, as windeployqt
# lays them out; the program looks in both places (translationFolders in app/program.h).
include(GNUInstallDirs)

install(TARGETS zavlin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Started from a shortcut on Windows, the program opens no console window beside it.
set_target_properties(zavlin PROPERTIES WIN32_EXECUTABLE ON)

if(WIN32)
  set(ZAVLIN_TRANSLATIONS_DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)
else()
  set(ZAVLIN_TRANSLATIONS_DESTINATION ${CMAKE_INSTALL_DATADIR}/zavlin/translations)
endif()
# The print, font and colour dialogs are Qt's; their Russian texts come with Qt.
set(qt_russian ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_ru.qm)
if(EXISTS ${qt_russian})
  install(FILES ${qt_russian} DESTINATION ${ZAVLIN_TRANSLATIONS_DESTINATION})
else()
  message(WARNING "Qt's Russian translation ${qt_russian} is missing (Debian: qt6-translations-l10n); "
                  "the installed program would show Qt's dialogs in English")
endif()

if(UNIX AND NOT APPLE)
  install(PROGRAMS packaging/zavlin-start DESTINATION ${CMAKE_INSTALL_BINDIR})
  # zavlin-start looks for it at ../libexec/zavlin from its own folder; nobody runs it by hand,
  # so it stays off PATH.
  install(TARGETS zavlin-start-message RUNTIME DESTINATION libexec/zavlin)
  install(FILES packaging/zavlin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(DIRECTORY ${ZAVLIN_ICON_FOLDER}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

  # Debian keeps the manual pages and the changelog compressed at the highest level, with
  # no name or time stamp in the gzip header, so the same sources give the same bytes.
  set(compressed_folder ${CMAKE_BINARY_DIR}/compressed)
  set(compressed_files)
  foreach(source packaging/man/zavlin.1 packaging/man/zavlin-start.1 packaging/debian/changelog)
    get_filename_component(name ${source} NAME)
    set(output ${compressed_folder}/${name}.gz)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed_folder}
      COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/${source} > ${output}
      DEPENDS ${CMAKE_SOURCE_DIR}/${source} VERBATIM)
    list(APPEND compressed_files ${output})
  endforeach()
  add_custom_target(zavlin_compressed_docs ALL DEPENDS ${compressed_files})
  install(FILES ${compressed_folder}/zavlin.1.gz ${compressed_folder}/zavlin-start.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${compressed_folder}/changelog.gz packaging/debian/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zavlin)
endif()

# ---- the Debian package: cpack -G DEB in the build folder gives zavlin_<version>_<arch>.deb
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zavlin)
set(CPACK_PACKAGE_VENDOR "Zavlin")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${ZAVLIN_CONTACT_EMAIL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zavlin <${ZAVLIN_CONTACT_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZAVLIN_WEB_SITE}")
# Below the summary line; CPack indents each line as a Debian description wants it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A desktop register for mobile-phone repair shops: numbered intake receipts,
repair states, warranty cards and period reports, with a Russian interface.
The menu entry keeps the register in the folder Zavlin of the user's home.")
# The libraries come from the program itself (the X11 window system plugin comes with
# libqt6gui6); named here is what it needs beside them: the fonts that stand in for the
# Windows fonts the printouts are laid out in, and on a Wayland desktop Qt's own plugin.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)

# The install test runs the same cmake and cpack that configured this build.
if(TARGET app_tst_install)
  target_compile_definitions(app_tst_install PRIVATE
    ZAVLIN_CMAKE_COMMAND="${CMAKE_COMMAND}" ZAVLIN_CPACK_COMMAND="${CMAKE_CPACK_COMMAND}")
endif()
