// The SDL device: window and renderer set-up, clock, platform facts, cursor, save dialog.
#include "platform/sdl/SdlDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "base/RegularFile.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/StartupTrace.h"

#if defined(__unix__) || defined(__APPLE__)
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#define WS_HAVE_POSIX 1
#endif

namespace platform {
namespace {

std::string platformName() {
    const char* p = SDL_GetPlatform();
    return p ? p : "";
}

#ifdef WS_HAVE_POSIX
/// The full path of an executable found on PATH, or empty.
std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string all = path;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string dir = all.substr(start, end - start);
        if (!dir.empty()) {
            std::string candidate = dir + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

/// Runs a program with arguments (no shell, so no argument is ever interpreted) and returns
/// its standard output when it exits with status 0.
std::optional<std::string> runForOutput(const std::string& program, const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return std::nullopt;
    }
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

/// Writes a whole file through a temporary beside it, so a crash leaves the old one intact.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
              fsync(fileno(f)) == 0;
    ok = (std::fclose(f) == 0) && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}
#endif

std::vector<Rectangle> displayBounds() {
    std::vector<Rectangle> out;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0) out.push_back({double(r.x), double(r.y), double(r.w), double(r.h)});
    }
    return out;
}

/// Only the file name of a suggested name: a name never chooses the folder it lands in.
std::string safeFileName(const std::string& name) {
    std::string base = std::filesystem::path(name).filename().string();
    if (base.empty() || base == "." || base == "..") base = "export.txt";
    return base;
}

}  // namespace

SdlDevice::SdlDevice(const SdlWindowOptions& options) {
    // Touches are delivered as touches only; the stage makes pointer events of the primary
    // one itself when the game asks for touch-point mode.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const bool egl = preferEgl(options.renderer);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    markStartup("sdl-init");
    if (options.videoStarted) options.videoStarted();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int width = std::max(1, options.width), height = std::max(1, options.height);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    // A remembered place counts only while a display still shows it.
    if (options.position && isOnADisplay(*options.position, width, height, displayBounds())) {
        x = options.position->first;
        y = options.position->second;
    }
    bool acceleratedFailed = false;
    const auto open = [&] {
        mWindow = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
        markStartup("window");
        if (mWindow) mRenderer = createRenderer(mWindow, options.renderer, &acceleratedFailed);
        markStartup("renderer");
    };
    open();
    if (egl && acceleratedFailed) {
        // A driver that gives OpenGL through GLX only: video starts again without EGL.
        if (mRenderer) SDL_DestroyRenderer(mRenderer);
        if (mWindow) SDL_DestroyWindow(mWindow);
        mRenderer = nullptr;
        mWindow = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) open();
    }
    if (!mWindow || !mRenderer) {
        std::string error = SDL_GetError();
        if (mWindow) SDL_DestroyWindow(mWindow);
        SDL_Quit();
        throw std::runtime_error("cannot open the window: " + error);
    }
    SDL_SetWindowMinimumSize(mWindow, 320, 216);
    mWindowed.width = width;
    mWindowed.height = height;
    if (x != SDL_WINDOWPOS_CENTERED) mWindowed.position = std::make_pair(x, y);
    noteWindowPlacement();
    mArrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    mHand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    mAudio = std::make_unique<SdlAudio>();
    markStartup("audio");
    mStartCounter = SDL_GetPerformanceCounter();
    // The frame log's milliseconds count from here.
    markStartup("clock");
    mCounterToMs = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

SdlDevice::~SdlDevice() {
    mAudio.reset();
    if (mArrow) SDL_FreeCursor(mArrow);
    if (mHand) SDL_FreeCursor(mHand);
    SDL_DestroyRenderer(mRenderer);
    SDL_DestroyWindow(mWindow);
    SDL_Quit();
}

double SdlDevice::milliseconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - mStartCounter) * mCounterToMs;
}

std::string SdlDevice::platformVersion() const {
    std::string p = platformName();
    if (p == "Linux") {
#ifdef WS_HAVE_POSIX
        struct utsname u;
        if (uname(&u) == 0) return std::string("LNX ") + u.release;
#endif
        return "LNX";
    }
    if (p == "Windows") return "WIN";
    if (p == "Mac OS X") return "MAC";
    if (p == "Android") return "AND";
    if (p == "iOS") return "IOS";
    std::string code;
    for (char c : p) {
        if (std::isalpha(static_cast<unsigned char>(c))) code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (code.size() == 3) break;
    }
    return code.size() == 3 ? code : "UNK";
}

Point SdlDevice::screenResolution() const {
    int display = SDL_GetWindowDisplayIndex(mWindow);
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return {0, 0};
    return {static_cast<double>(mode.w), static_cast<double>(mode.h)};
}

void SdlDevice::pixelSize(int& w, int& h) const {
    if (SDL_GetRendererOutputSize(mRenderer, &w, &h) != 0) SDL_GetWindowSize(mWindow, &w, &h);
}

std::optional<Point> SdlDevice::windowSize() const {
    if (isMobile()) return std::nullopt;
    int w = 0, h = 0;
    pixelSize(w, h);
    return Point{static_cast<double>(w), static_cast<double>(h)};
}

bool SdlDevice::isMobile() const {
    std::string p = platformName();
    return p == "Android" || p == "iOS";
}

std::string SdlDevice::clipboardText() const {
    char* text = SDL_GetClipboardText();  // "" (never null) when empty or on failure
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void SdlDevice::setClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

void SdlDevice::setHandCursor(bool hand) {
    if (hand == mHandShown) return;
    mHandShown = hand;
    SDL_Cursor* c = hand ? mHand : mArrow;
    if (c) SDL_SetCursor(c);
}

bool SdlDevice::isFullscreen() const {
    return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlDevice::setFullscreen(bool on) {
    if (on == isFullscreen()) return;
    if (SDL_SetWindowFullscreen(mWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        std::fprintf(stderr, "display: cannot switch full screen %s: %s\n", on ? "on" : "off", SDL_GetError());
}

void SdlDevice::noteWindowPlacement() {
    const Uint32 flags = SDL_GetWindowFlags(mWindow);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    SDL_GetWindowPosition(mWindow, &x, &y);
    // SDL reports where the window's inside is, but places a new window by its frame: keep the
    // frame's corner, or the window creeps down by its title bar at every start.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(mWindow, &top, &left, &bottom, &right) == 0) {
        x -= left;
        y -= top;
    }
    if (w > 0 && h > 0) {
        mWindowed.width = w;
        mWindowed.height = h;
    }
    mWindowed.position = std::make_pair(x, y);
}

WindowMemory SdlDevice::windowMemory() const {
    WindowMemory memory = mWindowed;
    memory.fullscreen = isFullscreen();
    return memory;
}

bool SdlDevice::saveFileDialog(const std::string& defaultName, const std::string& contents) {
    std::string name = safeFileName(defaultName);
#ifdef WS_HAVE_POSIX
    if (platformName() == "Linux") {
        std::string zenity = findOnPath("zenity");
        if (!zenity.empty()) {
            auto chosen = runForOutput(zenity, {"zenity", "--file-selection", "--save", "--confirm-overwrite",
                                                "--title=Save", "--filename=" + name});
            if (!chosen) return false;  // cancelled
            while (!chosen->empty() && (chosen->back() == '\n' || chosen->back() == '\r')) chosen->pop_back();
            if (chosen->empty()) return false;
            bool ok = writeFileAtomically(*chosen, contents);
            if (!ok) std::fprintf(stderr, "save: cannot write %s\n", chosen->c_str());
            return ok;
        }
    }
#endif
    // No dialog available: the storage folder is the one place we may write.
    if (!Runtime::exists()) return false;
    Storage& storage = Runtime::current().storage();
    bool ok = storage.write(name, contents);
    std::fprintf(stderr, ok ? "save: wrote %s\n" : "save: cannot write %s\n", (storage.folder() / name).string().c_str());
    return ok;
}

std::optional<OpenedFile> SdlDevice::openFileDialog(const std::string& title) {
#ifdef WS_HAVE_POSIX
    if (platformName() == "Linux") {
        std::string zenity = findOnPath("zenity");
        if (zenity.empty()) return std::nullopt;
        auto chosen = runForOutput(zenity, {"zenity", "--file-selection", "--title=" + title,
                                            "--file-filter=Text files | *.txt *.text *.csv", "--file-filter=All files | *"});
        if (!chosen) return std::nullopt;  // cancelled
        while (!chosen->empty() && (chosen->back() == '\n' || chosen->back() == '\r')) chosen->pop_back();
        if (chosen->empty()) return std::nullopt;
        base::FileRead read = base::readRegularFile(*chosen, MAX_OPENED_FILE);
        return OpenedFile{std::filesystem::path(*chosen).filename().string(), read.bytes.value_or(""), read.problem};
    }
#endif
    (void)title;
    return std::nullopt;
}

std::unique_ptr<Device> makeSdlDevice(const SdlWindowOptions& options) { return std::make_unique<SdlDevice>(options); }

std::optional<std::pair<int, int>> parseWindowSize(const std::string& text) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return std::nullopt;
    auto number = [](const std::string& s) -> int {
        if (s.empty() || s.size() > 5) return -1;
        for (char c : s)
            if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        return std::stoi(s);
    };
    int w = number(text.substr(0, x)), h = number(text.substr(x + 1));
    if (w <= 0 || h <= 0) return std::nullopt;
    return std::make_pair(w, h);
}

std::optional<WindowMemory> currentWindowMemory(Runtime& runtime) {
    auto* device = dynamic_cast<SdlDevice*>(&runtime.device());
    if (!device) return std::nullopt;
    return device->windowMemory();
}

std::filesystem::path sdlPreferencePath(const std::string& organisation, const std::string& application) {
    char* p = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!p) return {};
    std::filesystem::path out(p);
    SDL_free(p);
    return out;
}

}  // namespace platform
