# The libraries of a desktop build: the system's, through pkg-config (scripts/setup installs
# them). Each becomes the project's own name for it (ws_sdl2, ...), which a phone's build
# (cmake/MobileDependencies.cmake) defines from its own libraries instead.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ft)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(UNIBREAK REQUIRED IMPORTED_TARGET libunibreak)
# The desktop's file-chooser portal is reached over D-Bus with libdbus (not GLib's).
pkg_check_modules(DBUS REQUIRED IMPORTED_TARGET dbus-1)
# Xlib, where SDL's video runs on X11: the SDL loop waits on the X connection itself. Without it
# the loop waits through SDL.
pkg_check_modules(X11 IMPORTED_TARGET x11)
find_package(pugixml REQUIRED)

ws_dependency(ws_sdl2 PkgConfig::SDL2)
ws_dependency(ws_sdl2_mixer PkgConfig::SDL2_MIXER)
ws_dependency(ws_cairo PkgConfig::CAIRO)
ws_dependency(ws_harfbuzz PkgConfig::HARFBUZZ)
ws_dependency(ws_freetype PkgConfig::FREETYPE)
ws_dependency(ws_unibreak PkgConfig::UNIBREAK)
ws_dependency(ws_dbus PkgConfig::DBUS)
ws_dependency(ws_pugixml pugixml::pugixml)
