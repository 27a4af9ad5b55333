// Which SDL renderer draws the window: the accelerated one, unless it is a software rasteriser.
#pragma once

#include <optional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

enum class RendererChoice {
    Automatic,    ///< accelerated, unless the GPU driver is a software rasteriser
    Software,     ///< SDL's own software renderer
    Accelerated,  ///< whatever SDL's accelerated renderer is, even a software rasteriser
};

/// "software", "accelerated" or "auto"; nullopt for anything else.
std::optional<RendererChoice> parseRendererChoice(const std::string& text);

/// True when an OpenGL renderer string names a rasteriser that runs on the CPU (llvmpipe,
/// softpipe, swrast, Microsoft's GDI Generic, Apple's software renderer...).
bool isSoftwareRasteriser(const std::string& glRenderer);

/// Makes the window's renderer as chosen. With Automatic, a machine without a GPU (Linux: no
/// DRM render node) gets SDL's software renderer at once, and an accelerated renderer that turns
/// out to be a software rasteriser is replaced by it: it presents the game's frames with less
/// work. Falls back to the software renderer when the accelerated one cannot
/// be made, and then sets `acceleratedFailed` when given. Null (with SDL's error set) when none can.
SDL_Renderer* createRenderer(SDL_Window* window, RendererChoice choice, bool* acceleratedFailed = nullptr);

/// Asks SDL, before its video starts, for OpenGL through EGL on X11: GLX would load the driver
/// and make a throw-away context to read its extensions before the real one (about 35 ms of the
/// accelerated start-up over Mesa, bench/README.md). SDL_VIDEO_X11_FORCE_EGL in the environment
/// still decides. Returns whether EGL is asked for (never but on a Linux desktop).
bool preferEgl(RendererChoice choice);

}  // namespace platform
