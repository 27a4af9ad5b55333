# Copies assets/ and the Debian fonts (with their licences) into the build's asset folder with the
# manifest that lists them, and installs the same files into share/wordsearch.
file(GLOB_RECURSE WS_ASSET_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
# Debian's fonts-lato and fonts-comfortaa; a build on another system (a Mac making the iOS
# bundle) names the same files where it keeps them.
set(WS_LATO_DIR /usr/share/fonts/truetype/lato CACHE PATH "Folder of Lato-Regular, -Bold and -Black.ttf")
set(WS_COMFORTAA_DIR /usr/share/fonts/truetype/comfortaa CACHE PATH "Folder of Comfortaa-Regular and -Bold.ttf")
set(WS_LATO_LICENCE /usr/share/doc/fonts-lato/copyright CACHE FILEPATH "Lato's licence")
set(WS_COMFORTAA_LICENCE /usr/share/doc/fonts-comfortaa/copyright CACHE FILEPATH "Comfortaa's licence")
set(WS_FONT_FILES
  ${WS_LATO_DIR}/Lato-Regular.ttf
  ${WS_LATO_DIR}/Lato-Bold.ttf
  ${WS_LATO_DIR}/Lato-Black.ttf
  ${WS_COMFORTAA_DIR}/Comfortaa-Bold.ttf
  ${WS_COMFORTAA_DIR}/Comfortaa-Regular.ttf)
# The manifest lists every file of the asset folder, one name a line: the game reads its library
# and fonts from this list, since an Android package's assets cannot be listed.
set(WS_MANIFEST_NAMES)
foreach(file ${WS_ASSET_FILES})
  file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR}/assets ${file})
  list(APPEND WS_MANIFEST_NAMES ${name})
endforeach()
foreach(file ${WS_FONT_FILES})
  get_filename_component(name ${file} NAME)
  list(APPEND WS_MANIFEST_NAMES fonts/${name})
endforeach()
list(APPEND WS_MANIFEST_NAMES fonts/LICENSE-Lato.txt fonts/LICENSE-Comfortaa.txt)
list(SORT WS_MANIFEST_NAMES)
list(JOIN WS_MANIFEST_NAMES "\n" WS_MANIFEST_TEXT)
set(WS_MANIFEST ${PROJECT_BINARY_DIR}/generated/manifest.txt)
file(CONFIGURE OUTPUT ${WS_MANIFEST}
  CONTENT "# The files of the asset folder, written by the build (cmake/Assets.cmake).\n${WS_MANIFEST_TEXT}\n"
  @ONLY)

add_custom_target(ws_assets ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${WS_ASSET_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WS_MANIFEST} ${WS_ASSET_DIR}/manifest.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WS_ASSET_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WS_FONT_FILES} ${WS_ASSET_DIR}/fonts/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WS_LATO_LICENCE} ${WS_ASSET_DIR}/fonts/LICENSE-Lato.txt
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WS_COMFORTAA_LICENCE} ${WS_ASSET_DIR}/fonts/LICENSE-Comfortaa.txt
  DEPENDS ${WS_ASSET_FILES} ${WS_MANIFEST}
  COMMENT "Copying assets and fonts")

install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${WS_INSTALL_ASSET_DIR})
install(FILES ${WS_MANIFEST} DESTINATION ${WS_INSTALL_ASSET_DIR})
install(FILES ${WS_FONT_FILES} DESTINATION ${WS_INSTALL_ASSET_DIR}/fonts)
install(FILES ${WS_LATO_LICENCE} DESTINATION ${WS_INSTALL_ASSET_DIR}/fonts RENAME LICENSE-Lato.txt)
install(FILES ${WS_COMFORTAA_LICENCE} DESTINATION ${WS_INSTALL_ASSET_DIR}/fonts RENAME LICENSE-Comfortaa.txt)
