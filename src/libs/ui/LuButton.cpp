// Push-button behaviour over a template clip.
#include "libs/ui/LuButton.h"

#include "libs/events/GameEvent.h"
#include "libs/utils/ClipUtil.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Audio.h"

namespace lu {

namespace {
constexpr double DIMMED_ALPHA = 0.2;
}

LuButton::LuButton(std::shared_ptr<platform::MovieClip> clip, platform::SoundManager* soundHandler)
    : mAsset(std::move(clip)), mSoundHandler(soundHandler) {
    if (!mAsset) return;
    mAsset->setButtonMode(true);
    // One hit target: a press on the caption or the marker is a press on the button.
    mAsset->setMouseChildren(false);
    listenToEvent(*mAsset, platform::MouseEvent::MOUSE_OUT, platform::Listener(this, &LuButton::onMouseOut));
    listenToEvent(*mAsset, platform::MouseEvent::MOUSE_UP, platform::Listener(this, &LuButton::onMouseUp));
    listenToEvent(*mAsset, platform::MouseEvent::CLICK, platform::Listener(this, &LuButton::onMouseClick));
    listenToEvent(*mAsset, platform::MouseEvent::MOUSE_DOWN, platform::Listener(this, &LuButton::onMouseDownButton));
    listenToEvent(*mAsset, platform::MouseEvent::MOUSE_OVER, platform::Listener(this, &LuButton::onMouseOver));
    mAsset->stop();
    setSelected(false);
}

LuButton::~LuButton() = default;

void LuButton::setSelected(bool selected) {
    if (auto marker = ClipUtil::getChild<platform::DisplayObject>(mAsset.get(), "mc_selected")) {
        marker->setVisible(selected);
    }
}

std::string LuButton::getName() const { return mAsset ? mAsset->name() : ""; }

bool LuButton::isVisible() const { return mAsset && mAsset->visible(); }

void LuButton::setVisible(bool visible) {
    if (mAsset) mAsset->setVisible(visible);
}

void LuButton::setEnabled(bool enabled) {
    if (!mAsset) return;
    mEnabled = enabled;
    if (enabled) {
        gotoRestingState();
        mAsset->setAlpha(1);
    } else {
        // A dimmed button shows no hover; a pressed look stays until the release.
        if (mAsset->currentLabel() == "over") gotoUpState();
        mAsset->setAlpha(DIMMED_ALPHA);
    }
}

void LuButton::setLabel(const std::string& text) {
    if (auto label = ClipUtil::getTextField(mAsset.get(), "textField_label")) label->setText(text);
}

void LuButton::setX(double x) {
    if (mAsset) mAsset->setX(x);
}

void LuButton::setY(double y) {
    if (mAsset) mAsset->setY(y);
}

void LuButton::gotoUpState() {
    if (mAsset) mAsset->gotoAndStop("up");
}

void LuButton::gotoDownState() {
    if (mAsset) mAsset->gotoAndStop("down");
}

void LuButton::onMouseDownButton(platform::MouseEvent&) {
    if (!mAsset) return;
    gotoDownState();
    dispatchEvent(GameEvent(EVENT_BUTTON_DOWN, GameEventParameters{.button = this}));
}

void LuButton::onMouseClick(platform::MouseEvent&) {
    if (!mAsset) return;
    // The sound goes first, so it is heard even when a listener hides the button or leaves
    // the screen.
    if (mSoundHandler) mSoundHandler->playSound(CLICK_SOUND);
    gotoRestingState();
    dispatchEvent(GameEvent(EVENT_BUTTON_CLICKED, GameEventParameters{.button = this}));
}

void LuButton::onMouseOut(platform::MouseEvent&) {
    mHovered = false;
    gotoUpState();
}

void LuButton::onMouseOver(platform::MouseEvent& event) {
    // A finger over the button is no hover, even on a desktop's touch screen.
    mHovered = !event.fromTouch;
    // While a press is held (a drag from elsewhere) the button stays as it is.
    if (!event.buttonDown) gotoRestingState();
}

void LuButton::onMouseUp(platform::MouseEvent&) { gotoRestingState(); }

bool LuButton::deviceHasMouse() {
    return platform::Runtime::exists() && !platform::Runtime::current().device().isMobile();
}

void LuButton::gotoRestingState() {
    if (!mAsset) return;
    if (mHovered && mEnabled && deviceHasMouse()) mAsset->gotoAndStop("over");
    else gotoUpState();
}

void LuButton::cleanup() {
    ControlledEventDispatcher::cleanup();
    if (mAsset) mAsset->stop();
    mAsset.reset();
}

}  // namespace lu
