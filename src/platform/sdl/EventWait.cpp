// Waiting for events: the X connection polled, SDL pumped only when it has something to read.
// (The X headers' macros stay in this file.)
#include "platform/sdl/EventWait.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(WS_XLIB)
#include <X11/Xlib.h>
#include <poll.h>
#define WS_WATCH_X_CONNECTION 1
#endif

namespace platform {

namespace {

bool takeQueued(SDL_Event& e) { return SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0; }

}  // namespace

EventWait::EventWait(SDL_Window* window, double quietPumpMs) : mQuietPumpMs(quietPumpMs) {
#if defined(WS_WATCH_X_CONNECTION)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
        mDisplay = info.info.x11.display;
        mFd = ConnectionNumber(info.info.x11.display);
    }
#else
    (void)window;
#endif
}

bool EventWait::connectionReady(double waitMs) const {
#if defined(WS_WATCH_X_CONNECTION)
    // As SDL's own wait does first: send what the game asked of the server, and look at what
    // the connection has read already (into Xlib's queue or XCB's, while SDL drew or made a
    // round trip): such events never make the socket readable again.
    if (XPending(static_cast<Display*>(mDisplay)) > 0) return true;
    pollfd connection{mFd, POLLIN, 0};
    // Whole milliseconds, rounded up: waking a little early would only poll again.
    const int timeout = waitMs > 0 ? static_cast<int>(std::ceil(waitMs)) : 0;
    // A signal (SDL turns SIGINT and SIGTERM into a quit event) ends the poll early: pump then.
    return poll(&connection, 1, timeout) != 0;
#else
    (void)waitMs;
    return true;
#endif
}

bool EventWait::next(SDL_Event& e, double waitMs) {
    if (mFd < 0) return waitMs >= 1 ? SDL_WaitEventTimeout(&e, static_cast<int>(waitMs)) != 0 : SDL_PollEvent(&e) != 0;
    // Events SDL's own threads posted (audio devices, timers) wait in its queue.
    if (takeQueued(e)) return true;
    const auto quietFor = [this] { return static_cast<double>(SDL_GetTicks64() - mLastPump); };
    const bool ready = connectionReady(mPumped ? std::min(waitMs, mQuietPumpMs - quietFor()) : 0);
    if (!ready && mPumped && quietFor() < mQuietPumpMs) return false;
    SDL_PumpEvents();
    mPumped = true;
    mLastPump = SDL_GetTicks64();
    return takeQueued(e);
}

}  // namespace platform
