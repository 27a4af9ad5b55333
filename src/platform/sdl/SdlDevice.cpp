// The SDL device: window and renderer set-up, clock, platform facts, cursor, file dialogs.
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

#include "base/TargetPlatform.h"
#include "platform/sdl/DeviceOrientation.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlAssetFolder.h"
#include "platform/sdl/WindowHandle.h"
#if !WS_MOBILE
#include "platform/sdl/dialogs/DesktopDialogs.h"
#endif
#include "platform/runtime/Runtime.h"
#include "platform/services/StartupTrace.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/utsname.h>
#define WS_HAVE_POSIX 1
#endif

namespace platform {
namespace {

std::string platformName() {
    const char* p = SDL_GetPlatform();
    return p ? p : "";
}

// Displays whose bounds cannot be read are left out, and a failed count (negative) gives an empty
// list.
std::vector<Rectangle> displayBounds() {
    std::vector<Rectangle> out;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0) out.push_back({double(r.x), double(r.y), double(r.w), double(r.h)});
    }
    return out;
}

}  // namespace

SdlDevice::SdlDevice(const SdlWindowOptions& options) {
    // Touches are delivered as touches only; the stage makes pointer events of the primary
    // one itself when the game asks for touch-point mode.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The window's close button is a request the game may answer with a question: SDL must
    // not turn it into a quit of its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
#if WS_DESKTOP_LINUX
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
#endif
    // A phone or tablet keeps to landscape, and Android leaves its back button to the game.
    applyMobileHints();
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
    // The audio closes the mixer and its SDL subsystem, so it goes before SDL_Quit; left to the
    // member's own destruction it would go after. The renderer likewise goes before the window it
    // draws into.
    mAudio.reset();
    if (mArrow) SDL_FreeCursor(mArrow);
    if (mHand) SDL_FreeCursor(mHand);
    SDL_DestroyRenderer(mRenderer);
    SDL_DestroyWindow(mWindow);
    SDL_Quit();
}

// Counts from the end of the constructor; subtracting the integer counters before converting keeps
// the precision of large tick values.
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
    // Other systems get the first three letters of their name in capitals, skipping anything that
    // is no letter: "FreeBSD" gives "FRE". Fewer than three letters give "UNK".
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
    // When the window's display is unknown the first display answers instead; 0 by 0 means that no
    // mode could be read.
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return {0, 0};
    return {static_cast<double>(mode.w), static_cast<double>(mode.h)};
}

void SdlDevice::pixelSize(int& w, int& h) const {
    // The renderer's output is in pixels, which on a high-DPI display can exceed the window's size
    // in screen points; the latter serves only when the renderer cannot tell.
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
    // Repeated requests for the same shape stop here, so callers may ask as often as they like
    // without touching SDL.
    if (hand == mHandShown) return;
    mHandShown = hand;
    SDL_Cursor* c = hand ? mHand : mArrow;
    if (c) SDL_SetCursor(c);
}

bool SdlDevice::isFullscreen() const {
    // The desktop kind of full screen includes this bit, so the test holds for both kinds.
    return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlDevice::setFullscreen(bool on) {
    if (on == isFullscreen()) return;
    if (SDL_SetWindowFullscreen(mWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        std::fprintf(stderr, "display: cannot switch full screen %s: %s\n", on ? "on" : "off", SDL_GetError());
}

void SdlDevice::noteWindowPlacement() {
    const Uint32 flags = SDL_GetWindowFlags(mWindow);
    // In these states the size and place are not the user's windowed ones, so the last remembered
    // values stay.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    SDL_GetWindowPosition(mWindow, &x, &y);
    // SDL reports where the window's inside is, but places a new window by its frame: keep the
    // frame's corner, or the window creeps down by its title bar at every start.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(mWindow, &top, &left, &bottom, &right) == 0) {
        // With the inside at (100, 130), a left border of 2 and a title bar of 30, the remembered
        // corner is (98, 100).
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
    // Full screen is read live, while size and place come from the last windowed state, so a
    // restart can restore both.
    memory.fullscreen = isFullscreen();
    return memory;
}

// The dialog blocks the loop; meanwhile the window's events are still taken from the desktop
// (so that it does not count the game as hung), and input aimed at the game while the dialog
// stood over it is dropped afterwards.
void SdlDevice::pumpWhileWaiting() { SDL_PumpEvents(); }

void SdlDevice::dropInputFromTheDialog() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MULTIGESTURE);
}

#if WS_MOBILE
// A phone shares a file through its share sheet and picks one with its document picker, which
// the platform's extension provides (docs/mobile.md); without it nothing is asked.
SaveOutcome SdlDevice::saveFileDialog(const std::string& defaultName, const std::string&) {
    return {SaveOutcome::Status::Failed, defaultName, "this build has no share sheet"};
}

OpenOutcome SdlDevice::openFileDialog(const std::string&) { return {OpenOutcome::Status::NoDialog, {}, {}, {}}; }
#else
SaveOutcome SdlDevice::saveFileDialog(const std::string& defaultName, const std::string& contents) {
    SaveOutcome saved = mDialogs->save(defaultName, contents, portalWindowHandle(mWindow), [this] { pumpWhileWaiting(); });
    dropInputFromTheDialog();
    return saved;
}

OpenOutcome SdlDevice::openFileDialog(const std::string& title) {
    OpenOutcome opened = mDialogs->open(title, portalWindowHandle(mWindow), [this] { pumpWhileWaiting(); });
    dropInputFromTheDialog();
    return opened;
}
#endif

std::unique_ptr<AssetFolder> SdlDevice::openAssets(const std::filesystem::path& dir) const {
    return std::make_unique<SdlAssetFolder>(dir);
}

std::unique_ptr<Device> makeSdlDevice(const SdlWindowOptions& options) { return std::make_unique<SdlDevice>(options); }

std::optional<WindowMemory> currentWindowMemory(Runtime& runtime) {
    // The runtime may hold another kind of device, which has no window to remember; the cast then
    // gives null.
    auto* device = dynamic_cast<SdlDevice*>(&runtime.device());
    if (!device) return std::nullopt;
    return device->windowMemory();
}

std::filesystem::path sdlPreferencePath(const std::string& organisation, const std::string& application) {
    char* p = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!p) return {};
    // The path copies SDL's string, which must go back through SDL_free.
    std::filesystem::path out(p);
    SDL_free(p);
    return out;
}

std::filesystem::path sdlBasePath() {
    char* p = SDL_GetBasePath();
    if (!p) return {};
    std::filesystem::path out(p);
    SDL_free(p);
    return out;
}

std::filesystem::path defaultStorageFolder() {
    auto dir = sdlPreferencePath("lu", "wordSearch");
    return dir.empty() ? std::filesystem::current_path() / "storage" : dir;
}

}  // namespace platform
