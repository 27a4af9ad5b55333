// LuAnimatedCounter: a number in a text field that counts toward an end value on the frame tick.
#pragma once

#include <cstdint>
#include <memory>

#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/TextField.h"

namespace lu {

/// One step every second frame tick; once within 3 of the end value it jumps there and stops.
/// 0 -> 10 shows 0, 1, 2, 3, 4, 5, 6 and then 10 on the 14th tick.
class LuAnimatedCounter : public ControlledEventDispatcher {
public:
    /// Frame ticks restored to the delay after each step.
    static constexpr int32_t DELAY_PER_FRAME = 1;

    /// Writes into `textField`.
    explicit LuAnimatedCounter(std::shared_ptr<platform::TextField> textField);
    ~LuAnimatedCounter() override;

    /// Counts from `from` to `to`, restarting a count under way.
    void start(int32_t from, int32_t to);
    /// True while the frame job runs.
    bool isCounting() const;
    /// The value shown.
    int32_t currentValue() const { return mCurrentValue; }
    /// Stops counting and drops the text field and every listener.
    void cleanup() override;

private:
    void onEnterFrame(platform::Event& event);
    void stop();

    std::shared_ptr<platform::TextField> mTextField;
    int32_t mStartingValue = 0;
    int32_t mEndingValue = 0;
    int32_t mCurrentValue = 0;
    int32_t mFrameDelay = 0;
};

}  // namespace lu
