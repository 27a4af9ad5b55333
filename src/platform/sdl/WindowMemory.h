// The window's size, place and full-screen state, kept between runs in a small file of the
// platform's own beside the game's stores (not one of them), and how a start chooses its window.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/geom/Geometry.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/Files.h"

namespace platform {

class Runtime;


/// What the window was when the game last ended: its size and place as a window (kept while
/// it filled the screen, so that leaving full screen finds them again) and whether it filled
/// the screen.
struct WindowMemory {
    int width = 0;
    int height = 0;
    std::optional<std::pair<int, int>> position;  ///< the window's top left corner on the desktop
    bool fullscreen = false;
    bool operator==(const WindowMemory&) const = default;
};

/// The file in the storage folder.
inline constexpr const char* WINDOW_MEMORY_FILE = "window.txt";
/// The smallest and largest size a remembered window may have; anything else is not believed.
inline constexpr int MIN_REMEMBERED_SIZE = 100;
inline constexpr int MAX_REMEMBERED_SIZE = 16384;

/// "width=W", "height=H", "x=X", "y=Y" (both or neither) and "fullscreen=0|1", one a line.
std::string formatWindowMemory(const WindowMemory& memory);
/// The memory a file holds; nullopt when the size is missing or out of range. Unknown lines are
/// skipped; a position with a missing or bad half is dropped.
std::optional<WindowMemory> parseWindowMemory(const std::string& text);

/// The remembered window, or nullopt when there is none or the file cannot be believed.
std::optional<WindowMemory> loadWindowMemory(const Storage& storage);
/// Replaces the file atomically; false when it cannot be written.
bool saveWindowMemory(Storage& storage, const WindowMemory& memory);

/// What the command line decided about the window.
struct WindowRequest {
    std::optional<std::pair<int, int>> size;  ///< --windowed WxH: a window of this size
    bool fullscreen = false;                  ///< --fullscreen
};

/// The window to open: the remembered size, place and mode, except what the command line
/// sets: `--windowed WxH` opens a window of that size, `--fullscreen` fills the screen.
SdlWindowOptions chooseWindow(SdlWindowOptions defaults, const std::optional<WindowMemory>& memory,
                              const WindowRequest& request);

/// The window's size and place as a window and its full-screen state now; nullopt when the
/// runtime's device is not the SDL one.
std::optional<WindowMemory> currentWindowMemory(Runtime& runtime);

/// True when a window at `position` with that size would stand on one of the displays: its
/// centre lies on one, so it can be seen and dragged. False without displays.
bool isOnADisplay(std::pair<int, int> position, int width, int height, const std::vector<Rectangle>& displays);

}  // namespace platform
