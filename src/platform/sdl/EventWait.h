// Waiting for the next event without asking SDL to read the window system's connection each time.
#pragma once

#include <SDL.h>

namespace platform {

class EventWait {
public:
    /// Pumps SDL at least this often even when the connection stays quiet: what SDL gathers
    /// elsewhere (signals, devices, a desktop input method over D-Bus) still comes through.
    static constexpr double QUIET_PUMP_MS = 250;

    /// For `window`'s connection to the X server; with any other window system, or a build
    /// without Xlib, SDL's own wait. `quietPumpMs`: how long a quiet connection goes unpumped.
    explicit EventWait(SDL_Window* window, double quietPumpMs = QUIET_PUMP_MS);
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    /// The next event into `e` within `waitMs` (0: do not wait); false when none came. SDL's
    /// own wait reads the connection dozens of times each call, an idle tick's biggest cost:
    /// here the connection is polled, and SDL pumps only when it has something to read, Xlib
    /// holds events already read, a signal came, or the quiet interval passed.
    bool next(SDL_Event& e, double waitMs);
    /// True when the X connection is watched (false: SDL's own wait serves).
    bool watchesConnection() const { return mFd >= 0; }

private:
    /// True when the connection has input (or holds events already read) within `waitMs`.
    bool connectionReady(double waitMs) const;

    void* mDisplay = nullptr;
    int mFd = -1;
    double mQuietPumpMs;
    Uint64 mLastPump = 0;
    bool mPumped = false;
};

}  // namespace platform
