// The game's window as a desktop portal names a dialog's parent.
#pragma once

#include <string>

struct SDL_Window;

namespace platform {

/// "x11:" and the X window's id in hexadecimal; empty elsewhere (a Wayland window would need
/// an exported handle, and a dialog without a parent still works).
std::string portalWindowHandle(SDL_Window* window);

}  // namespace platform
