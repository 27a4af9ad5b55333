// Message box: button sets, texts and answers.
#include "libs/ui/SimpleDialog.h"

#include "libs/utils/ClipUtil.h"

namespace lu {

// Runs a message box over a clip whose three button children are wrapped once, here. show()
// attaches or detaches the clip, picks the visible buttons and writes the texts; clicks come back
// through the two handlers, which end in show(false). Yes and No share a handler that reports the
// answer before hiding. The container is held weakly, so the dialog doesn't keep it alive, and
// once it is gone show(true) no longer attaches the clip.
SimpleDialog::SimpleDialog(std::shared_ptr<platform::MovieClip> clip, platform::SoundManager* soundHandler)
    : mAsset(std::move(clip)) {
    mContainerDisplayObject = ClipUtil::parentOf(mAsset.get());
    mOKButton = std::make_unique<LuButton>(ClipUtil::getClip(mAsset.get(), "btn_ok"), soundHandler);
    mYesButton = std::make_unique<LuButton>(ClipUtil::getClip(mAsset.get(), "btn_yes"), soundHandler);
    mNoButton = std::make_unique<LuButton>(ClipUtil::getClip(mAsset.get(), "btn_no"), soundHandler);
    listenToEvent(*mOKButton, LuButton::EVENT_BUTTON_CLICKED,
                  platform::Listener(this, &SimpleDialog::onOKButtonClicked));
    listenToEvent(*mYesButton, LuButton::EVENT_BUTTON_CLICKED,
                  platform::Listener(this, &SimpleDialog::onAnswerButtonClicked));
    listenToEvent(*mNoButton, LuButton::EVENT_BUTTON_CLICKED,
                  platform::Listener(this, &SimpleDialog::onAnswerButtonClicked));
    mKeys.setRoot(mAsset);
    // show() leaves at most one of OK and No visible, so the order in this list doesn't decide the
    // answer. Yes is left out so that a stray key can't confirm anything.
    auto safeAnswer = [this] { KeyScope::pressFirstShown({mOKButton.get(), mNoButton.get()}); };
    mKeys.setBack(safeAnswer);
    mKeys.setPrimary(safeAnswer);
}

SimpleDialog::~SimpleDialog() = default;

void SimpleDialog::setContainerDisplayObject(const std::shared_ptr<platform::DisplayObjectContainer>& container) {
    mContainerDisplayObject = container;
}

void SimpleDialog::show(bool visible, const std::string& title, const std::string& message,
                        const std::string& dialogType) {
    if (!mAsset) return;
    if (visible) {
        if (auto container = mContainerDisplayObject.lock()) container->addChild(mAsset);
    } else {
        ClipUtil::removeFromParent(mAsset.get());
    }
    // Everything is hidden first because the buttons keep their state between calls: a
    // YES_NO_DIALOG followed by an OK_DIALOG would otherwise still offer Yes and No.
    mOKButton->setVisible(false);
    mYesButton->setVisible(false);
    mNoButton->setVisible(false);
    if (dialogType == OK_DIALOG) {
        mOKButton->setVisible(true);
    } else if (dialogType == YES_NO_DIALOG) {
        mYesButton->setVisible(true);
        mNoButton->setVisible(true);
    }
    mAsset->setVisible(visible);
    setText("textField_message", message);
    setText("textField_title", title);
}

void SimpleDialog::setText(const char* fieldName, const std::string& text) {
    if (auto field = ClipUtil::getTextField(mAsset.get(), fieldName)) field->setText(text);
}

// The default arguments also empty both texts and select the buttonless set, so nothing of the old
// question remains in the clip.
void SimpleDialog::onOKButtonClicked(GameEvent&) { show(false); }

void SimpleDialog::onAnswerButtonClicked(GameEvent& event) {
    const auto* params = event.getParameters();
    // Taken before the dispatch, because afterwards even reading a member could touch a destroyed
    // object.
    auto alive = lifetimeToken();
    dispatchEvent(GameEvent(EVENT_DIALOG_BUTTON_CLICKED,
                            GameEventParameters{.button = params ? params->button : nullptr, .sender = this}));
    // A listener may have cleaned up or dropped the dialog.
    if (alive.expired()) return;
    show(false);
}

void SimpleDialog::cleanup() {
    mContainerDisplayObject.reset();
    // The text field and the parent are both reached through mAsset, so these steps come before
    // its reset at the end.
    setText("textField_message", "");
    ClipUtil::removeFromParent(mAsset.get());
    for (LuButton* button : {mOKButton.get(), mYesButton.get(), mNoButton.get()}) {
        // The button objects themselves are kept, so okButton(), yesButton() and noButton() still
        // return valid references after cleanup.
        unlistenToObject(button);
        button->cleanup();
    }
    ControlledEventDispatcher::cleanup();
    mAsset.reset();
}

}  // namespace lu
