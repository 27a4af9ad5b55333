// A timer of the millisecond clock, as Flash's Timer: raises TIMER at the frame tick on or after
// each due time.
#pragma once

#include "platform/events/EventDispatcher.h"

namespace platform {

/// Raises Timer::TIMER once per `delay` milliseconds while it runs, `repeatCount` times (0: until
/// stopped). It fires at the first frame tick at or after its due time, before the tick's tweens,
/// clips and ENTER_FRAME. A running timer is not frame work: a back end that sleeps while there
/// is none wakes for the earliest due timer instead (Runtime::nextTimerDue), so that a display
/// that changes once a second costs one tick a second rather than one per frame.
class Timer : public EventDispatcher {
public:
    static constexpr const char* TIMER = "timer";

    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    /// Starts counting `delay` from now; a running timer starts its wait again. A timer that
    /// has fired its `repeatCount` times starts a new count.
    void start();
    void stop();
    bool running() const { return mRunning; }
    double delay() const { return mDelay; }
    /// The next wait; a running timer starts it from now.
    void setDelay(double delayMs);
    int currentCount() const { return mCount; }
    /// Milliseconds of the platform clock when it fires next (meaningful while running).
    double dueTime() const { return mDue; }

private:
    friend class Runtime;
    /// Called by the runtime's tick once the due time has passed.
    void fire(double now);

    double mDelay;
    int mRepeatCount;
    int mCount = 0;
    double mDue = 0;
    bool mRunning = false;
};

}  // namespace platform
