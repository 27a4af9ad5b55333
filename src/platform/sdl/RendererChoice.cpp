// Choosing the SDL renderer: the accelerated one is asked what rasterises its OpenGL.
#include "platform/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "base/TargetPlatform.h"

namespace platform {

namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

/// The OpenGL renderer string of the renderer's context, or "" when it does not draw with OpenGL.
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    if (std::strncmp(info.name, "opengl", 6) != 0) return {};
    // The OpenGL renderers leave their context current after they are made.
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

/// False when the machine plainly has no GPU to draw with (a Linux desktop: no DRM render
/// node), so that OpenGL would be a software rasteriser; true when it may have one (Android,
/// whose apps cannot see /dev/dri, always has one).
bool mayHaveGpu() {
#if WS_DESKTOP_LINUX
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

/// The choice as it is carried out: Automatic without a GPU is Software.
RendererChoice effective(RendererChoice choice) {
    return choice == RendererChoice::Automatic && !mayHaveGpu() ? RendererChoice::Software : choice;
}

}  // namespace

std::optional<RendererChoice> parseRendererChoice(const std::string& text) {
    if (text == "auto") return RendererChoice::Automatic;
    if (text == "software") return RendererChoice::Software;
    if (text == "accelerated") return RendererChoice::Accelerated;
    return std::nullopt;
}

bool isSoftwareRasteriser(const std::string& glRenderer) {
    static constexpr std::array<const char*, 6> NAMES = {"llvmpipe", "softpipe", "swrast", "software",
                                                         "gdi generic", "swiftshader"};
    const std::string name = lower(glRenderer);
    return std::any_of(NAMES.begin(), NAMES.end(), [&](const char* n) { return name.find(n) != std::string::npos; });
}

bool preferEgl(RendererChoice choice) {
    // The hint is X11's: elsewhere SDL chooses its OpenGL itself.
    if (!WS_DESKTOP_LINUX || effective(choice) == RendererChoice::Software) return false;
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    return SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE) == SDL_TRUE;
}

SDL_Renderer* createRenderer(SDL_Window* window, RendererChoice choice, bool* acceleratedFailed) {
    // Without a GPU the accelerated renderer is not even tried: loading a software rasteriser
    // only to replace it would leave its libraries in memory.
    choice = effective(choice);
    if (acceleratedFailed) *acceleratedFailed = false;
    if (choice != RendererChoice::Software) {
        if (SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
            if (choice == RendererChoice::Accelerated || !isSoftwareRasteriser(glRendererOf(accelerated)))
                return accelerated;
            SDL_DestroyRenderer(accelerated);
        } else if (acceleratedFailed) {
            *acceleratedFailed = true;
        }
    }
    // The software renderer draws into the window's surface; by default SDL would show that
    // surface through an OpenGL texture, which on these machines is the software rasteriser
    // again (and loads it). The window system's own framebuffer (X11: shared memory) is used.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace platform
