// Popup showing, hiding, raising and closing.
#include "libs/ui/LuDialog.h"

#include "libs/utils/ClipUtil.h"

namespace lu {

// Shows a popup by making its clip visible on its home parent, and hides it by undoing both. The
// home parent is held weakly and set once here, so addInto changes where the clip sits but not
// where show and bringToTop return it. A close button click hides the clip and goes on to
// listeners as EVENT_DIALOG_CLOSED.
LuDialog::LuDialog(std::shared_ptr<platform::MovieClip> clip, platform::SoundManager* soundHandler)
    : mClip(std::move(clip)), mSoundHandler(soundHandler) {
    if (mClip) {
        mClip->stop();
        mClipParent = ClipUtil::parentOf(mClip.get());
    }
    mCloseButton = std::make_unique<LuButton>(ClipUtil::getClip(mClip.get(), "btn_close"), mSoundHandler);
    listenToEvent(*mCloseButton, LuButton::EVENT_BUTTON_CLICKED,
                  platform::Listener(this, &LuDialog::onCloseButtonClicked));
    mKeys.setRoot(mClip);
    mKeys.setBack(*mCloseButton);
    mKeys.setPrimary(*mCloseButton);
}

LuDialog::~LuDialog() = default;

void LuDialog::show(bool visible) {
    if (!mClip) return;
    if (visible) {
        mClip->setVisible(true);
        // Without a living home parent the clip only turns visible; after a hide it needs addInto
        // to get back on the display.
        if (auto home = mClipParent.lock()) home->addChild(mClip);
    } else {
        mClip->setVisible(false);
        ClipUtil::removeFromParent(mClip.get());
    }
}

void LuDialog::toggleVisibility() {
    if (mClip) show(!mClip->visible());
}

void LuDialog::bringToTop() {
    if (!mClip) return;
    if (auto parent = ClipUtil::parentOf(mClip.get())) parent->addChild(mClip);
    // Home comes last, so a clip that addInto moved elsewhere ends up there again.
    if (auto home = mClipParent.lock()) home->addChild(mClip);
}

void LuDialog::addInto(platform::DisplayObjectContainer& container) {
    if (mClip) container.addChild(mClip);
}

void LuDialog::showCloseButton() { mCloseButton->setVisible(true); }

void LuDialog::hideCloseButton() { mCloseButton->setVisible(false); }

void LuDialog::setTitle(const std::string& text) {
    if (auto field = ClipUtil::getTextField(mClip.get(), "textField_title")) field->setText(text);
}

void LuDialog::setMessage(const std::string& text) {
    if (auto field = ClipUtil::getTextField(mClip.get(), "textField_message")) field->setText(text);
}

void LuDialog::onCloseButtonClicked(GameEvent&) {
    // show is virtual and may lead to this dialog being destroyed, so the token is taken first and
    // checked before dispatchEvent.
    auto alive = lifetimeToken();
    show(false);
    if (alive.expired()) return;
    dispatchEvent(GameEvent(EVENT_DIALOG_CLOSED));
}

void LuDialog::cleanup() {
    ClipUtil::removeFromParent(mClip.get());
    mClip.reset();
    ControlledEventDispatcher::cleanup();
    mCloseButton->cleanup();
}

}  // namespace lu
