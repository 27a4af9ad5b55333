# The libraries of a phone's or tablet's build (docs/mobile.md). Each is taken, in this order,
# from a target the including project has already made (SDL's android-project adds SDL itself),
# from its sources in WS_THIRD_PARTY_DIR/<folder> (built here, for the toolchain's ABI), or from a
# prebuilt package that find_package finds through the toolchain's search paths. cairo (with
# pixman and libpng) and libunibreak have no CMake build of their own: they come prebuilt,
# configured without fontconfig and GLib, and cmake/FindCairo.cmake and FindUnibreak.cmake find
# them. Nothing here asks pkg-config or reads the build machine's own libraries.
set(WS_THIRD_PARTY_DIR "" CACHE PATH "Folder of the sources of SDL, SDL_mixer, freetype, harfbuzz and pugixml to build with the game")
list(APPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake)

# The first of `targets` that exists: made by the including project, else by adding
# WS_THIRD_PARTY_DIR/`folder`, else by find_package(`package`); the configure stops without one.
function(ws_mobile_library var folder package)
  set(targets ${ARGN})
  foreach(step existing sources package)
    if(step STREQUAL "sources" AND WS_THIRD_PARTY_DIR AND EXISTS ${WS_THIRD_PARTY_DIR}/${folder}/CMakeLists.txt)
      add_subdirectory(${WS_THIRD_PARTY_DIR}/${folder} ${PROJECT_BINARY_DIR}/third_party/${folder} EXCLUDE_FROM_ALL)
    elseif(step STREQUAL "package")
      find_package(${package} REQUIRED)
    endif()
    foreach(t ${targets})
      if(TARGET ${t})
        set(${var} ${t} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  message(FATAL_ERROR "${package} gave none of the targets ${targets}")
endfunction()

ws_mobile_library(sdl2 SDL SDL2 SDL2::SDL2 SDL2)
# iOS starts the program in SDL's own main, which calls the game's SDL_main.
if(IOS)
  ws_mobile_library(sdl2main SDL SDL2 SDL2::SDL2main SDL2main)
  list(APPEND sdl2 ${sdl2main})
endif()
ws_mobile_library(sdl2_mixer SDL_mixer SDL2_mixer SDL2_mixer::SDL2_mixer SDL2_mixer)
ws_mobile_library(freetype freetype Freetype Freetype::Freetype freetype)
ws_mobile_library(harfbuzz harfbuzz harfbuzz harfbuzz::harfbuzz harfbuzz)
ws_mobile_library(pugixml pugixml pugixml pugixml::pugixml pugixml)
find_package(Cairo REQUIRED)
find_package(Unibreak REQUIRED)

ws_dependency(ws_sdl2 ${sdl2})
ws_dependency(ws_sdl2_mixer ${sdl2_mixer})
ws_dependency(ws_cairo Cairo::Cairo ${freetype})
ws_dependency(ws_harfbuzz ${harfbuzz})
ws_dependency(ws_freetype ${freetype})
ws_dependency(ws_unibreak Unibreak::Unibreak)
ws_dependency(ws_pugixml ${pugixml})
