// Waiting for events: SDL's own wait without an X connection; on X11, events that the
// connection brings, or has already read, come through without waiting for a quiet pump.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/EventWait.h"
#include "support/ScopedEnv.h"

#if defined(SDL_VIDEO_DRIVER_X11) && defined(WS_XLIB)
#include <X11/Xlib.h>
#endif

namespace platform {
namespace {

/// SDL's video on `driver` with one small window (none when the driver cannot start).
class VideoWindow {
public:
    // SDL offers its dummy driver only when it is asked for by name in the environment.
    explicit VideoWindow(const char* driver) : mDriver("SDL_VIDEODRIVER", driver) {
        if (SDL_VideoInit(driver) != 0) return;
        mWindow = SDL_CreateWindow("EventWaitTest", 0, 0, 64, 48, 0);
    }
    ~VideoWindow() {
        if (mWindow) SDL_DestroyWindow(mWindow);
        SDL_VideoQuit();
    }
    VideoWindow(const VideoWindow&) = delete;
    VideoWindow& operator=(const VideoWindow&) = delete;
    SDL_Window* window() const { return mWindow; }

private:
    testSupport::ScopedEnv mDriver;
    SDL_Window* mWindow = nullptr;
};

Uint32 pushUser(int code) {
    const Uint32 type = SDL_RegisterEvents(1);
    SDL_Event e{};
    e.type = type;
    e.user.code = code;
    SDL_PushEvent(&e);
    return type;
}

/// Takes events until one of `type` comes (true) or `next` gives none (false).
bool cameOfType(EventWait& wait, Uint32 type, double waitMs, SDL_Event* got = nullptr) {
    SDL_Event e;
    while (wait.next(e, waitMs)) {
        if (e.type == type && (type != SDL_WINDOWEVENT || e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            if (got) *got = e;
            return true;
        }
    }
    return false;
}

TEST(EventWait, WithoutAnXConnectionSdlsOwnWaitServes) {
    VideoWindow video("dummy");
    if (!video.window()) GTEST_SKIP() << "no dummy SDL video: " << SDL_GetError();
    for (SDL_Window* window : {video.window(), static_cast<SDL_Window*>(nullptr)}) {
        EventWait wait(window);
        EXPECT_FALSE(wait.watchesConnection());
        SDL_Event e;
        while (wait.next(e, 0)) {
        }
        const Uint32 type = pushUser(7);
        SDL_Event got{};
        ASSERT_TRUE(cameOfType(wait, type, 0, &got));
        EXPECT_EQ(got.user.code, 7);
        EXPECT_FALSE(wait.next(e, 0));
    }
}

#if defined(SDL_VIDEO_DRIVER_X11) && defined(WS_XLIB)

/// A second client of the same X server, to send the game's window what a window manager would.
class OtherClient {
public:
    OtherClient() : mDisplay(XOpenDisplay(nullptr)) {}
    ~OtherClient() {
        if (mDisplay) XCloseDisplay(mDisplay);
    }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;
    explicit operator bool() const { return mDisplay != nullptr; }
    /// Asks `window` to close (WM_DELETE_WINDOW) and waits until the server has passed it on.
    void askToClose(Window window) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(mDisplay, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(mDisplay, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(mDisplay, window, False, NoEventMask, &e);
        XSync(mDisplay, False);
    }

private:
    Display* mDisplay;
};

TEST(EventWaitX11, EventsComeAsTheConnectionBringsThemNotAtTheQuietPump) {
    VideoWindow video("x11");
    if (!video.window()) GTEST_SKIP() << "no X server: " << SDL_GetError();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(video.window(), &info));
    OtherClient other;
    ASSERT_TRUE(other);
    // A quiet connection is never pumped here: whatever comes, comes through the connection.
    EventWait wait(video.window(), 1e9);
    ASSERT_TRUE(wait.watchesConnection());
    SDL_Event e;
    while (wait.next(e, 0)) {
    }
    EXPECT_FALSE(wait.next(e, 0));

    struct Case {
        const char* what;
        /// True: the game's own connection has read the message before the wait (a round trip
        /// while drawing does that), so the socket shows nothing; false: it waits on the socket.
        bool readAlready;
        double waitMs;
    };
    // Waiting long: a wait that missed the message would end empty only after a minute.
    for (const Case& c : {Case{"on the socket, waiting", false, 60000}, Case{"on the socket, not waiting", false, 0},
                          Case{"read already, not waiting", true, 0}, Case{"read already, waiting", true, 60000}}) {
        other.askToClose(info.info.x11.window);
        if (c.readAlready) XSync(info.info.x11.display, False);
        SDL_Event got{};
        ASSERT_TRUE(cameOfType(wait, SDL_WINDOWEVENT, c.waitMs, &got)) << c.what;
        EXPECT_EQ(got.window.windowID, SDL_GetWindowID(video.window())) << c.what;
        while (wait.next(e, 0)) {
        }
    }
    // An event posted to SDL's queue comes without touching the connection.
    const Uint32 type = pushUser(3);
    EXPECT_TRUE(cameOfType(wait, type, 0)) << "posted";
}

#endif

}  // namespace
}  // namespace platform
