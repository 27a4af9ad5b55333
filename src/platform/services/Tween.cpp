// Linear tweens of one display property, driven by the runtime's tick and clock.
#include "platform/services/Tween.h"

#include "platform/services/ServiceHost.h"

namespace platform {

// Writes the start value at once, but nothing moves it afterwards unless start() has handed the
// tween to the host.
Tween::Tween(const std::shared_ptr<DisplayObject>& target, Property property, double from, double to,
             double seconds, double startMs)
    : mTarget(target), mProperty(property), mFrom(from), mTo(to), mDurationMs(seconds * 1000),
      mStartMs(startMs) {
    set(from);
}

std::shared_ptr<Tween> Tween::start(const std::shared_ptr<DisplayObject>& target, Property property,
                                    double from, double to, double seconds) {
    ServiceHost& host = ServiceHost::current();
    auto tween = std::make_shared<Tween>(target, property, from, to, seconds, host.getTimer());
    host.addTween(tween);
    return tween;
}

void Tween::stop() { mPlaying = false; }

bool Tween::update(double nowMs) {
    if (!mPlaying) return false;
    // The target is held weakly, so a tween does not keep it alive; once it is gone the tween ends
    // without MOTION_FINISH.
    if (mTarget.expired()) {
        mPlaying = false;
        return false;
    }
    // From 0 to 10 over 2 seconds, started at 1000: a tick at 1500 has 500 ms elapsed, a share of
    // 0.25, and sets 2.5.
    double elapsed = nowMs - mStartMs;
    // Testing the duration first also keeps a zero one out of the division below; such a tween
    // finishes on its first update.
    if (mDurationMs <= 0 || elapsed >= mDurationMs) {
        set(mTo);
        // Cleared before the notice, so a listener already sees isPlaying() as false.
        mPlaying = false;
        dispatchEvent(Event(Event::MOTION_FINISH));
        return false;
    }
    set(mFrom + (mTo - mFrom) * (elapsed / mDurationMs));
    return true;
}

void Tween::set(double v) {
    auto target = mTarget.lock();
    if (!target) return;
    switch (mProperty) {
        case Property::X: target->setX(v); break;
        case Property::Y: target->setY(v); break;
        case Property::Alpha: target->setAlpha(v); break;
        case Property::ScaleX: target->setScaleX(v); break;
        case Property::ScaleY: target->setScaleY(v); break;
        case Property::Rotation: target->setRotation(v); break;
    }
}

}  // namespace platform
