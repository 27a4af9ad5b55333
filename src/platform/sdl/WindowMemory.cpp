// The window's memory between runs: its file, and the choice of the window at start.
#include "platform/sdl/WindowMemory.h"

#include <charconv>
#include <map>
#include <sstream>

#include "platform/services/Files.h"

namespace platform {

namespace {

// Accepts text only when from_chars consumes all of it: "-12" gives -12, while "12px", "+12", "
// 12", an empty string or a value too big for int gives nullopt.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Both limits are inclusive, and one bad side rejects the pair: 100x16384 passes, 99x600 does not.
bool believableSize(int w, int h) {
    return w >= MIN_REMEMBERED_SIZE && h >= MIN_REMEMBERED_SIZE && w <= MAX_REMEMBERED_SIZE &&
           h <= MAX_REMEMBERED_SIZE;
}

}  // namespace

std::string formatWindowMemory(const WindowMemory& memory) {
    std::ostringstream out;
    out << "width=" << memory.width << "\nheight=" << memory.height << "\n";
    // Without a position both lines are left out, which parseWindowMemory reads back as no
    // position.
    if (memory.position) out << "x=" << memory.position->first << "\ny=" << memory.position->second << "\n";
    out << "fullscreen=" << (memory.fullscreen ? 1 : 0) << "\n";
    return out.str();
}

std::optional<WindowMemory> parseWindowMemory(const std::string& text) {
    std::map<std::string, int> values;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline strips only the newline; a carriage return left on the value would make
        // wholeNumber reject it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // A value that fails to parse stores nothing, so its key counts as missing or keeps an
        // earlier good value. Among good duplicates the last wins.
        if (auto value = wholeNumber(line.substr(eq + 1))) values[line.substr(0, eq)] = *value;
    }
    if (!values.count("width") || !values.count("height")) return std::nullopt;
    WindowMemory memory;
    memory.width = values["width"];
    memory.height = values["height"];
    if (!believableSize(memory.width, memory.height)) return std::nullopt;
    // Desktops reach a little into negative coordinates (a display left of the main one), but
    // not beyond the largest screen size either way.
    if (values.count("x") && values.count("y") && std::abs(values["x"]) <= MAX_REMEMBERED_SIZE &&
        std::abs(values["y"]) <= MAX_REMEMBERED_SIZE)
        memory.position = std::make_pair(values["x"], values["y"]);
    memory.fullscreen = values.count("fullscreen") && values["fullscreen"] == 1;
    return memory;
}

std::optional<WindowMemory> loadWindowMemory(const Storage& storage) {
    auto text = storage.read(WINDOW_MEMORY_FILE);
    if (!text) return std::nullopt;
    return parseWindowMemory(*text);
}

bool saveWindowMemory(Storage& storage, const WindowMemory& memory) {
    return storage.write(WINDOW_MEMORY_FILE, formatWindowMemory(memory));
}

SdlWindowOptions chooseWindow(SdlWindowOptions options, const std::optional<WindowMemory>& memory,
                              const WindowRequest& request) {
    // The memory replaces all four fields together, so one without a position also clears any
    // position in the defaults.
    if (memory) {
        options.width = memory->width;
        options.height = memory->height;
        options.position = memory->position;
        options.fullscreen = memory->fullscreen;
    }
    // A requested size cancels remembered full screen but leaves the remembered position in place.
    if (request.size) {
        options.width = request.size->first;
        options.height = request.size->second;
        options.fullscreen = false;
    }
    // Applied last, so it wins over a requested size, which stays in the options.
    if (request.fullscreen) options.fullscreen = true;
    return options;
}

bool isOnADisplay(std::pair<int, int> position, int width, int height, const std::vector<Rectangle>& displays) {
    // Halving with 2.0 keeps the half pixel of odd sizes. An 800x600 window at (-300, 100) has its
    // centre at (100, 400), so it counts as visible on a 1920x1080 display at the origin although
    // its left edge is off it.
    const double cx = position.first + width / 2.0, cy = position.second + height / 2.0;
    for (const auto& display : displays)
        if (display.contains(cx, cy)) return true;
    return false;
}

}  // namespace platform
