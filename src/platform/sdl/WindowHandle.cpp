// The X11 window id behind an SDL window (kept apart: the X headers' macros stay in this file).
#include "platform/sdl/WindowHandle.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>

namespace platform {

std::string portalWindowHandle(SDL_Window* window) {
    if (!window) return {};
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return {};
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        char text[32];
        std::snprintf(text, sizeof text, "x11:%lx", static_cast<unsigned long>(info.info.x11.window));
        return text;
    }
#endif
    return {};
}

}  // namespace platform
