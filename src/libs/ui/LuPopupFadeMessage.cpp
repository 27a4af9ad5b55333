// Fading message: one fade at a time, hidden at its end or by a press.
#include "libs/ui/LuPopupFadeMessage.h"

#include "libs/utils/ClipUtil.h"

namespace lu {

// Shows a text on a clip that fades from opaque to clear, then takes the clip off the display.
// mFade is set only while a fade runs; its finish event leads to onFadeFinished, while a press
// goes through hide when dismissal is allowed. The parent is remembered weakly here, because both
// endings remove the clip and the next message must add it back.
LuPopupFadeMessage::LuPopupFadeMessage(std::shared_ptr<platform::MovieClip> clip) : mClip(std::move(clip)) {
    if (!mClip) return;
    mClip->setMouseChildren(false);
    mParent = ClipUtil::parentOf(mClip.get());
    listenToEvent(*mClip, platform::MouseEvent::MOUSE_DOWN, platform::Listener(this, &LuPopupFadeMessage::onMouseDown));
}

LuPopupFadeMessage::~LuPopupFadeMessage() { stopFade(); }

void LuPopupFadeMessage::showMessageAndFadeOut(const std::string& text, double seconds) {
    if (!mClip) return;
    if (auto field = ClipUtil::getTextField(mClip.get(), "textField_message")) field->setText(text);
    // The old fade must go before mFade is replaced: left running, a 3 second fade interrupted
    // after 1 second could hide the new message 2 seconds later.
    stopFade();
    mFade = platform::Tween::start(mClip, platform::Tween::Property::Alpha, 1, 0, seconds);
    listenToEvent(*mFade, platform::Event::MOTION_FINISH, platform::Listener(this, &LuPopupFadeMessage::onFadeFinished));
    mClip->setVisible(true);
    if (auto parent = mParent.lock()) parent->addChild(mClip);
}

void LuPopupFadeMessage::hide() {
    if (!mClip) return;
    mClip->setVisible(false);
    stopFade();
    ClipUtil::removeFromParent(mClip.get());
}

// A clip faded to alpha 0 counts as hidden even if its visible flag is still set.
bool LuPopupFadeMessage::isVisible() const { return mClip && mClip->visible() && mClip->alpha() > 0; }

void LuPopupFadeMessage::onMouseDown(platform::MouseEvent&) {
    if (mIsDismissalAllowed) hide();
}

void LuPopupFadeMessage::onFadeFinished(platform::Event& event) {
    unlistenToEvent(event.target(), platform::Event::MOTION_FINISH,
                    platform::Listener(this, &LuPopupFadeMessage::onFadeFinished));
    mFade.reset();
    if (!mClip) return;
    mClip->setVisible(false);
    ClipUtil::removeFromParent(mClip.get());
}

void LuPopupFadeMessage::stopFade() {
    if (!mFade) return;
    // Unlistening comes before stop, so stopping cannot run onFadeFinished and hide the clip.
    unlistenToEvent(*mFade, platform::Event::MOTION_FINISH, platform::Listener(this, &LuPopupFadeMessage::onFadeFinished));
    mFade->stop();
    mFade.reset();
}

void LuPopupFadeMessage::cleanup() {
    stopFade();
    ControlledEventDispatcher::cleanup();
    mClip.reset();
}

}  // namespace lu
