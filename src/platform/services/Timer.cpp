/*
 * Keeps a due time on the host's clock and stays registered with the host from start() to stop();
 * fire() counts, then stops or sets the next due time, and dispatches TIMER last, so a listener's
 * own start(), stop() or setDelay() stands.
 */
#include "platform/services/Timer.h"

#include <algorithm>

#include "platform/services/ServiceHost.h"

namespace platform {

Timer::Timer(double delayMs, int repeatCount) : mDelay(std::max(0.0, delayMs)), mRepeatCount(repeatCount) {}

Timer::~Timer() {
    if (mRunning && ServiceHost::exists()) ServiceHost::current().unregisterTimer(this);
}

void Timer::start() {
    // Only a completed count starts over: a timer stopped after 2 of 5 goes on from 2.
    if (mRepeatCount > 0 && mCount >= mRepeatCount) mCount = 0;
    ServiceHost& host = ServiceHost::current();
    mDue = host.getTimer() + mDelay;
    if (!mRunning) host.registerTimer(this);
    mRunning = true;
}

void Timer::stop() {
    if (mRunning && ServiceHost::exists()) ServiceHost::current().unregisterTimer(this);
    mRunning = false;
}

void Timer::setDelay(double delayMs) {
    mDelay = std::max(0.0, delayMs);
    if (mRunning) mDue = ServiceHost::current().getTimer() + mDelay;
}

void Timer::fire(double now) {
    ++mCount;
    if (mRepeatCount > 0 && mCount >= mRepeatCount) {
        stop();
    } else {
        // After a stall the next one is a whole delay away rather than a burst of late ones.
        mDue += mDelay;
        // With a delay of 100, due at 1000 and fired at 1350, 1100 has passed already, so the next
        // is 1450. The 1 ms floor keeps a zero delay ahead of now.
        if (mDue <= now) mDue = now + std::max(mDelay, 1.0);
    }
    dispatchEvent(Event(TIMER));
}

}  // namespace platform
