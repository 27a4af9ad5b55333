// The game's millisecond clock and its frame tick, as the model sees them.
#pragma once

#include <functional>

namespace wordSearch {

/// Milliseconds since the game started: the platform's clock in the game, a hand-moved one in
/// tests. The model never reads the system clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double milliseconds() const = 0;
};

/// The frame tick as the model sees it: the clock, and work run at the next tick, after the
/// input or notice being handled now.
class FrameTicks : public Clock {
public:
    virtual void post(std::function<void()> task) = 0;
};

}  // namespace wordSearch
