# Install layout and desktop integration; included at the end of the top-level
# CMakeLists.txt, after the targets exist. The directories come from
# GNUInstallDirs; the binary is built knowing where its data lies relative to
# its own folder (VORLAN_DATA_FROM_BIN), so the layout can move as a whole.

set(VORLAN_APP_ID "io.vorlan.Vorlan" CACHE STRING
    "Reverse-DNS application id: names the desktop entry, icon and metainfo")
set(VORLAN_HOMEPAGE "https://vorlan.io" CACHE STRING "Home page named in the metainfo")
set(VORLAN_SCREENSHOT_URL "${VORLAN_HOMEPAGE}/screenshots" CACHE STRING
    "Where the files of packaging/screenshots are published")

set(_vorlan_root "${CMAKE_CURRENT_LIST_DIR}/..")
set(_vorlan_pkg "${_vorlan_root}/packaging")
set(_vorlan_out "${CMAKE_BINARY_DIR}/packaging")

configure_file("${_vorlan_pkg}/vorlan.desktop.in" "${_vorlan_out}/${VORLAN_APP_ID}.desktop" @ONLY)
configure_file("${_vorlan_pkg}/vorlan.metainfo.xml.in" "${_vorlan_out}/${VORLAN_APP_ID}.metainfo.xml" @ONLY)
configure_file("${_vorlan_pkg}/vorlan.6.in" "${_vorlan_out}/vorlan.6" @ONLY)

install(TARGETS vorlan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${_vorlan_root}/assets/" DESTINATION ${VORLAN_INSTALL_ASSETS})
install(FILES "${_vorlan_out}/${VORLAN_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${_vorlan_out}/${VORLAN_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${_vorlan_pkg}/icons/vorlan.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME "${VORLAN_APP_ID}.svg")
install(FILES "${_vorlan_pkg}/icons/vorlan-256.png" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME "${VORLAN_APP_ID}.png")
install(FILES "${_vorlan_out}/vorlan.6" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The licences, and what the installed game needs at run time.
install(FILES "${_vorlan_root}/LICENSE" "${_vorlan_root}/CONTENT-LICENSE.md"
              "${_vorlan_pkg}/runtime-dependencies.txt" DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The window's own icon, found beside the data.
install(FILES "${_vorlan_pkg}/icons/vorlan-256.png" DESTINATION ${CMAKE_INSTALL_DATADIR}/vorlan RENAME icon.png)

if(VORLAN_TESTS)
  vorlan_add_test(test_logfile SOURCES "${_vorlan_root}/tests/install/LogFileTest.cpp" LIBS engine_app)
  # Installs into a temporary prefix and starts the installed game, so it
  # needs the vorlan binary built first.
  add_test(NAME install_layout
           COMMAND sh "${_vorlan_root}/tests/install/check-install.sh"
                   "${CMAKE_BINARY_DIR}" "${VORLAN_APP_ID}")
endif()
