// The counting frame job.
#include "libs/ui/LuAnimatedCounter.h"

#include <cstdlib>
#include <string>

namespace lu {

namespace {
// Closer than this to the end value, the counter jumps there.
constexpr int64_t JUMP_DISTANCE = 4;
}  // namespace

LuAnimatedCounter::LuAnimatedCounter(std::shared_ptr<platform::TextField> textField)
    : mTextField(std::move(textField)) {}

LuAnimatedCounter::~LuAnimatedCounter() = default;

void LuAnimatedCounter::start(int32_t from, int32_t to) {
    mFrameDelay = 1;
    mStartingValue = from;
    mCurrentValue = from;
    mEndingValue = to;
    // The text field's frame tick drives the count; a job already running is not doubled.
    listenToEvent(mTextField.get(), platform::Event::ENTER_FRAME,
                  platform::Listener(this, &LuAnimatedCounter::onEnterFrame));
}

bool LuAnimatedCounter::isCounting() const {
    // The frame job is the counter's only outside subscription.
    return outsideSubscriptionCount().value_or(0) > 0;
}

void LuAnimatedCounter::stop() {
    unlistenToEvent(mTextField.get(), platform::Event::ENTER_FRAME,
                    platform::Listener(this, &LuAnimatedCounter::onEnterFrame));
}

void LuAnimatedCounter::onEnterFrame(platform::Event&) {
    if (--mFrameDelay < 0) {
        mFrameDelay = DELAY_PER_FRAME;
        bool done = false;
        // 64-bit arithmetic so the ends of the 32-bit range do not overflow.
        int64_t current = mCurrentValue;
        if (mStartingValue < mEndingValue) {
            if (++current > mEndingValue) {
                current = mEndingValue;
                done = true;
            }
        } else if (--current < mEndingValue) {
            current = mEndingValue;
            done = true;
        }
        if (std::llabs(current - mEndingValue) < JUMP_DISTANCE) {
            current = mEndingValue;
            done = true;
        }
        mCurrentValue = static_cast<int32_t>(current);
        if (done) stop();
    }
    if (mTextField) mTextField->setText(std::to_string(mCurrentValue));
}

void LuAnimatedCounter::cleanup() {
    ControlledEventDispatcher::cleanup();
    mTextField.reset();
}

}  // namespace lu
