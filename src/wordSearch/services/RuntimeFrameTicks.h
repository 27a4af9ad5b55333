// The running platform's clock and frame tick as the model sees them.
#pragma once

#include "wordSearch/model/services/Clock.h"

namespace wordSearch {

/// The clock of the current platform::Runtime, and work posted for its next tick. Valid while a
/// runtime exists.
class RuntimeFrameTicks final : public FrameTicks {
public:
    double milliseconds() const override;
    void post(std::function<void()> task) override;
};

/// The platform's millisecond clock alone.
class RuntimeClock final : public Clock {
public:
    double milliseconds() const override;
};

}  // namespace wordSearch
