# Copies assets/ and the Debian fonts (with their licences) into the build's asset folder, and
# installs the same files into share/wordsearch.
file(GLOB_RECURSE WS_ASSET_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set(WS_FONT_FILES
  /usr/share/fonts/truetype/lato/Lato-Regular.ttf
  /usr/share/fonts/truetype/lato/Lato-Bold.ttf
  /usr/share/fonts/truetype/lato/Lato-Black.ttf
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf)
set(WS_FONT_LICENCES
  /usr/share/doc/fonts-lato/copyright
  /usr/share/doc/fonts-comfortaa/copyright)
add_custom_target(ws_assets ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${WS_ASSET_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WS_ASSET_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WS_FONT_FILES} ${WS_ASSET_DIR}/fonts/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different /usr/share/doc/fonts-lato/copyright ${WS_ASSET_DIR}/fonts/LICENSE-Lato.txt
  COMMAND ${CMAKE_COMMAND} -E copy_if_different /usr/share/doc/fonts-comfortaa/copyright ${WS_ASSET_DIR}/fonts/LICENSE-Comfortaa.txt
  DEPENDS ${WS_ASSET_FILES}
  COMMENT "Copying assets and fonts")

install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${WS_INSTALL_ASSET_DIR})
install(FILES ${WS_FONT_FILES} DESTINATION ${WS_INSTALL_ASSET_DIR}/fonts)
install(FILES /usr/share/doc/fonts-lato/copyright DESTINATION ${WS_INSTALL_ASSET_DIR}/fonts
  RENAME LICENSE-Lato.txt)
install(FILES /usr/share/doc/fonts-comfortaa/copyright DESTINATION ${WS_INSTALL_ASSET_DIR}/fonts
  RENAME LICENSE-Comfortaa.txt)
