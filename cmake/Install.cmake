# `cmake --install`: the game, its content, a desktop entry and the icon under the prefix. The game finds its
# content at <prefix>/share/tessel/content from <prefix>/bin (engine/assets). Saves stay in the user's data
# folder.
include(GNUInstallDirs)
install(TARGETS tessel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tessel/content)
install(FILES ${PROJECT_SOURCE_DIR}/app/tessel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TESSEL_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
