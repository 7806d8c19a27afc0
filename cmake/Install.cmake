# Install layout and desktop integration; included at the end of the top-level
# CMakeLists.txt, after the targets exist.
#
# The binary finds its data at <exe>/../share/vorlan/assets, so the
# directories below are fixed relative to the prefix rather than taken from
# GNUInstallDirs, where a changed DATADIR would leave the game without data.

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

install(TARGETS vorlan RUNTIME DESTINATION bin)
install(DIRECTORY "${_vorlan_root}/assets/" DESTINATION share/vorlan/assets)
install(FILES "${_vorlan_out}/${VORLAN_APP_ID}.desktop" DESTINATION share/applications)
install(FILES "${_vorlan_out}/${VORLAN_APP_ID}.metainfo.xml" DESTINATION share/metainfo)
install(FILES "${_vorlan_pkg}/icons/vorlan.svg" DESTINATION share/icons/hicolor/scalable/apps
        RENAME "${VORLAN_APP_ID}.svg")
install(FILES "${_vorlan_pkg}/icons/vorlan-256.png" DESTINATION share/icons/hicolor/256x256/apps
        RENAME "${VORLAN_APP_ID}.png")
install(FILES "${_vorlan_out}/vorlan.6" DESTINATION share/man/man6)
# The window's own icon, found beside the data.
install(FILES "${_vorlan_pkg}/icons/vorlan-256.png" DESTINATION share/vorlan RENAME icon.png)

if(VORLAN_TESTS)
  vorlan_add_test(test_logfile SOURCES "${_vorlan_root}/tests/install/LogFileTest.cpp" LIBS engine_app)
  # Installs into a temporary prefix and starts the installed game, so it
  # needs the vorlan binary built first.
  add_test(NAME install_layout
           COMMAND sh "${_vorlan_root}/tests/install/check-install.sh"
                   "${CMAKE_BINARY_DIR}" "${VORLAN_APP_ID}")
endif()
