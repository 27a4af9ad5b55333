// Entry points of the SDL back end: a real window, input, clock and sound.
//
// Typical main:
//
//     platform::SdlWindowOptions window;              // --windowed WxH / --fullscreen
//     auto device = platform::makeSdlDevice(window);  // throws std::runtime_error without video
//     platform::RuntimeOptions options;                // assetDir, storageDir (see below), seed
//     platform::Runtime runtime(std::move(device), options);
//     ... build the application's root on runtime.stage() ...
//     return platform::runSdlLoop(runtime);
//
// The storage folder is defaultStorageFolder() unless the program is told otherwise; the loop
// itself knows nothing of the game.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/runtime/Device.h"
#include "platform/sdl/RendererChoice.h"

namespace platform {

class Runtime;

struct SdlWindowOptions {
    std::string title = "Word Search";  ///< window title
    int width = 1067;                   ///< window size in screen points (windowed)
    int height = 720;
    bool fullscreen = false;            ///< desktop-size borderless fullscreen
    /// Top left corner on the desktop; centred when unset or when it lies on no display.
    std::optional<std::pair<int, int>> position;
    /// Which SDL renderer presents the frames (see RendererChoice.h).
    RendererChoice renderer = RendererChoice::Automatic;
    /// Called once SDL's video has started, before the window opens: the place to start work
    /// that goes on beside the window's opening. Not before: SDL_Init may fork a D-Bus helper,
    /// and a fork while another thread holds a lock (a sanitizer's allocator's) can leave the
    /// child waiting for ever, and SDL_Init with it.
    std::function<void()> videoStarted;
};

/// Initialises SDL video, opens the resizable, high-DPI-aware window and the audio (silent when
/// there is no audio device). Throws std::runtime_error when no window can be made.
std::unique_ptr<Device> makeSdlDevice(const SdlWindowOptions& options);

/// Runs the main loop on the runtime whose device came from makeSdlDevice: frame ticks at the
/// stage's frame rate, input to the stage, focus to the application, a redraw only when the
/// display changed (or the window was resized or exposed). The window close raises the
/// application's exit notice; the loop ends once the device is asked to quit. Returns the
/// process exit code (1 when the runtime's device is not an SDL device).
int runSdlLoop(Runtime& runtime);

/// SDL's per-user preference folder for the application (created if missing); empty when SDL
/// cannot name one.
std::filesystem::path sdlPreferencePath(const std::string& organisation, const std::string& application);

/// The game's storage folder when none is given: its SDL preference folder, or "storage" in the
/// working folder when the system names none (no home folder).
std::filesystem::path defaultStorageFolder();

/// The folder of the running program as SDL finds it (iOS: the bundle's resources); empty
/// when SDL cannot say.
std::filesystem::path sdlBasePath();

}  // namespace platform
