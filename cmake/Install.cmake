# `cmake --install` and the Debian package: the program folder
# <prefix>/lib/tockly2011 with Zentick, tockly and the shipped files of
# resources/ (never the staged task database), the launchers tockly2011 and
# tockly in <prefix>/bin as symlinks into it (the program folder stays the
# executables' real folder), the desktop entry, the icon, the AppStream
# metadata and the manual page.
include(GNUInstallDirs)
set(TOCKLY_INSTALL_DIR lib/tockly2011)
set(TOCKLY_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(TOCKLY_METAINFO org.tockly2011.Tockly2011.metainfo.xml)

# Installed over an earlier install, the read-only program folder is opened
# for writing first and closed again last.
install(CODE "set(TOCKLY_PROGRAM_DIR \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TOCKLY_INSTALL_DIR}\")
    if(EXISTS \"\${TOCKLY_PROGRAM_DIR}\")
        file(CHMOD \"\${TOCKLY_PROGRAM_DIR}\" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
            GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()")

set(TOCKLY_INSTALLED_PROGRAMS tockly)
if(TOCKLY_GUI)
    list(PREPEND TOCKLY_INSTALLED_PROGRAMS Zentick)
endif()
install(TARGETS ${TOCKLY_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${TOCKLY_INSTALL_DIR})
if(TOCKLY_GUI)
    # The sound module, loaded from the program folder by the first sound.
    install(TARGETS tockly_media LIBRARY DESTINATION ${TOCKLY_INSTALL_DIR})
    # The update module, loaded by the first update check.
    install(TARGETS tockly_update_module LIBRARY DESTINATION ${TOCKLY_INSTALL_DIR})
    # The web engine module, loaded by the first web panel.
    if(TARGET tockly_webengine)
        install(TARGETS tockly_webengine LIBRARY DESTINATION ${TOCKLY_INSTALL_DIR})
    endif()
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${TOCKLY_INSTALL_DIR})
foreach(folder Skin AD/Ads)
    install(DIRECTORY DESTINATION ${TOCKLY_INSTALL_DIR}/${folder})
endforeach()

# Relative links, so that they hold under any prefix and inside the package.
set(TOCKLY_LAUNCHER_DIR ${CMAKE_BINARY_DIR}/launchers)
file(MAKE_DIRECTORY ${TOCKLY_LAUNCHER_DIR})
file(CREATE_LINK ../${TOCKLY_INSTALL_DIR}/tockly ${TOCKLY_LAUNCHER_DIR}/tockly SYMBOLIC)
set(TOCKLY_LAUNCHERS ${TOCKLY_LAUNCHER_DIR}/tockly)
if(TOCKLY_GUI)
    file(CREATE_LINK ../${TOCKLY_INSTALL_DIR}/Zentick ${TOCKLY_LAUNCHER_DIR}/tockly2011 SYMBOLIC)
    list(APPEND TOCKLY_LAUNCHERS ${TOCKLY_LAUNCHER_DIR}/tockly2011)
    install(FILES ${TOCKLY_PACKAGING_DIR}/tockly2011.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${TOCKLY_PACKAGING_DIR}/tockly2011.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    foreach(size 16 22 24 32 48 64 128 256)
        install(FILES ${TOCKLY_PACKAGING_DIR}/icons/tockly2011-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tockly2011.png)
    endforeach()
    configure_file(${TOCKLY_PACKAGING_DIR}/${TOCKLY_METAINFO} ${CMAKE_BINARY_DIR}/${TOCKLY_METAINFO} @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/${TOCKLY_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
install(FILES ${TOCKLY_LAUNCHERS} DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TOCKLY_PACKAGING_DIR}/tockly.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Without any write bit the installed program folder is read-only for every
# user, root too, so each user's files go to that user's data folder.
install(CODE "file(CHMOD \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TOCKLY_INSTALL_DIR}\" DIRECTORY_PERMISSIONS OWNER_READ OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)")

# The Debian package: ./scripts/package.sh. The libraries come from
# dpkg-shlibdeps; what is only loaded at run time is named here: the
# GStreamer plugins that play the WAV and MP3 sounds, and the Chinese font.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tockly2011)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tockly2011 developers <tockly2011@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop reminder assistant with Chinese lunar dates")
set(CPACK_PACKAGE_DESCRIPTION "Reminders, alarms, countdowns, run-a-program tasks and scheduled shutdowns \
on Gregorian or Chinese lunar dates, with a tray icon, reminder popups with snooze and an hourly chime. \
The tockly command adds, lists and deletes tasks from a terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-wqy-microhei, qt6-translations-l10n")
# Qt's GStreamer player plays to the sound server through pulsesink.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS gstreamer1.0-pulseaudio)
include(CPack)
