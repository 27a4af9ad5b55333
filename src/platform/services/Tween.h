// A linear tween of one display property over platform time, with an end notice.
#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/events/EventDispatcher.h"

namespace platform {

class Tween : public EventDispatcher {
public:
    enum class Property { X, Y, Alpha, ScaleX, ScaleY, Rotation };

    /// Starts at once: sets `from`, then moves linearly to `to` over `seconds` of the runtime's
    /// clock, updated on every frame tick. At the end it sets `to` and raises
    /// Event::MOTION_FINISH. The runtime keeps a running tween alive until it ends or stops.
    static std::shared_ptr<Tween> start(const std::shared_ptr<DisplayObject>& target, Property property,
                                        double from, double to, double seconds);

    /// Ends the tween where it is, without the end notice.
    void stop();
    bool isPlaying() const { return mPlaying; }
    /// Called by the runtime each tick with the clock's milliseconds; returns false once done.
    bool update(double nowMs);
    DisplayObject* target() const { return mTarget.lock().get(); }

    Tween(const std::shared_ptr<DisplayObject>& target, Property property, double from, double to,
          double seconds, double startMs);

private:
    void set(double v);
    std::weak_ptr<DisplayObject> mTarget;
    Property mProperty;
    double mFrom, mTo, mDurationMs, mStartMs;
    bool mPlaying = true;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace platform
