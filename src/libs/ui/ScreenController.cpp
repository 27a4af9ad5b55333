// Screen base: transitions driven by a tween's end notice.
#include "libs/ui/ScreenController.h"

#include "libs/utils/ClipUtil.h"

namespace lu {

// Base behaviour of a full screen: it holds the clip, forwards child changes to it and runs the
// transitions in and out. Each transition is a tween from alpha 1 to 1, so it works as a timer
// whose MOTION_FINISH event calls the matching handler. The handler unsubscribes and releases the
// tween, and the one for the way out also takes the clip off its parent. Starting a transition in
// cancels a pending one out, while starting one out leaves a pending one in to end by itself.
ScreenController::ScreenController(std::shared_ptr<platform::MovieClip> clip)
    : mClip(std::move(clip)), mKeys(mClip) {
    if (mClip) mClip->gotoAndStop(1);
}

ScreenController::~ScreenController() = default;

void ScreenController::addChild(const std::shared_ptr<platform::DisplayObject>& child) {
    if (mClip && child) mClip->addChild(child);
}

void ScreenController::removeChild(const platform::DisplayObject* child) {
    if (mClip && child) mClip->removeChild(child);
}

void ScreenController::initialize(std::shared_ptr<const pugi::xml_document> document) {
    mXML = std::move(document);
}

void ScreenController::removeFromParent() { ClipUtil::removeFromParent(mClip.get()); }

void ScreenController::transitionIn() {
    if (!mClip) return;
    // A pending transition out would otherwise take the screen away right after it came back.
    if (mTransitionOutTween) {
        unlistenToEvent(*mTransitionOutTween, platform::Event::MOTION_FINISH,
                        platform::Listener(this, &ScreenController::onTransitionOutFinished));
        mTransitionOutTween.reset();
    }
    mClip->setVisible(true);
    mTransitionInTween = platform::Tween::start(mClip, platform::Tween::Property::Alpha, 1, 1, TRANSITION_SECONDS);
    listenToEvent(*mTransitionInTween, platform::Event::MOTION_FINISH,
                  platform::Listener(this, &ScreenController::onTransitionInFinished));
}

void ScreenController::transitionOut() {
    if (!mClip) return;
    // The incoming screen covers this one: hidden now, with the picture that changes anyway, its
    // leaving the display at the end changes nothing on screen (no repaint of the whole window).
    mClip->setVisible(false);
    mTransitionOutTween = platform::Tween::start(mClip, platform::Tween::Property::Alpha, 1, 1, TRANSITION_SECONDS);
    listenToEvent(*mTransitionOutTween, platform::Event::MOTION_FINISH,
                  platform::Listener(this, &ScreenController::onTransitionOutFinished));
}

void ScreenController::onTransitionInFinished(platform::Event& event) {
    unlistenToEvent(event.target(), platform::Event::MOTION_FINISH,
                    platform::Listener(this, &ScreenController::onTransitionInFinished));
    // A repeated transitionIn() may have put a newer tween in the member before this one ended.
    // Comparing with the event's target keeps the newer one held.
    if (mTransitionInTween.get() == event.target()) mTransitionInTween.reset();
}

void ScreenController::onTransitionOutFinished(platform::Event& event) {
    unlistenToEvent(event.target(), platform::Event::MOTION_FINISH,
                    platform::Listener(this, &ScreenController::onTransitionOutFinished));
    if (mTransitionOutTween.get() == event.target()) mTransitionOutTween.reset();
    // Quietly nothing when someone else already took the clip off.
    ClipUtil::removeFromParent(mClip.get());
}

void ScreenController::cleanup() {
    // Subscriptions go before the tween references, so no finish handler is left to act on a
    // screen being cleaned up. The clip and the document stay held.
    ControlledEventDispatcher::cleanup();
    mTransitionInTween.reset();
    mTransitionOutTween.reset();
}

}  // namespace lu
