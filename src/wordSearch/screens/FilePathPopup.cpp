// The path field popup: typing, Cancel and Add.
#include "wordSearch/screens/FilePathPopup.h"

#include "libs/utils/ClipUtil.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"

namespace wordSearch {

using lu::ClipUtil;

// Joins a path field, a message line and two buttons found in the given clip into a dialog that
// reports the typed path by event. Both buttons come to onButton(), which tells them apart by
// pointer: Cancel closes, while Add raises EVENT_PATH_CHOSEN and leaves the popup open, so the
// listener decides between close() and showProblem(). The clip and both text fields may be null
// and are tested before use; the two button objects exist from construction on.
FilePathPopup::FilePathPopup(std::shared_ptr<platform::MovieClip> clip, platform::SoundManager* sounds)
    : lu::LuDialog(std::move(clip), sounds) {
    mField = ClipUtil::getTextField(mClip.get(), "textField_path");
    mProblem = ClipUtil::getTextField(mClip.get(), "textField_pathMessage");
    mCancelButton = std::make_unique<lu::LuButton>(ClipUtil::getClip(mClip.get(), "btn_pathCancel"), sounds);
    mAddButton = std::make_unique<lu::LuButton>(ClipUtil::getClip(mClip.get(), "btn_pathAdd"), sounds);
    for (auto* b : {mCancelButton.get(), mAddButton.get()})
        listenToEvent(*b, lu::LuButton::EVENT_BUTTON_CLICKED, platform::Listener(this, &FilePathPopup::onButton));
    // Escape is Cancel; Return is Add, also from the field.
    mKeys.setBack(*mCancelButton);
    mKeys.setPrimary(*mAddButton);
    if (mClip) {
        mClip->setName(NAME);
        mClip->setVisible(false);
    }
}

FilePathPopup::~FilePathPopup() = default;

bool FilePathPopup::open(platform::DisplayObjectContainer& container) {
    if (!mClip) return false;
    // Clears the message left from the last try; the path field itself is not touched.
    showProblem("");
    addInto(container);
    show(true);
    if (mField && platform::Runtime::exists()) platform::Runtime::current().stage().setFocus(mField);
    return true;
}

void FilePathPopup::close() {
    if (mField && platform::Runtime::exists()) {
        auto& stage = platform::Runtime::current().stage();
        // Gives up the focus only while this field still holds it, so closing never takes it from
        // another object.
        if (stage.focus() == mField.get()) stage.setFocus(nullptr);
    }
    show(false);
}

bool FilePathPopup::isOpen() const { return mClip && mClip->visible() && mClip->stage(); }

void FilePathPopup::showProblem(const std::string& text) {
    if (mProblem) mProblem->setText(text);
}

std::string FilePathPopup::typedText() const { return mField ? mField->text() : ""; }

void FilePathPopup::onButton(lu::GameEvent& event) {
    const auto* parameters = event.getParameters();
    // An event without parameters leaves this null, which matches neither button.
    const lu::LuButton* pressed = parameters ? parameters->button : nullptr;
    if (pressed == mCancelButton.get()) {
        close();
    } else if (pressed == mAddButton.get()) {
        lu::GameEvent::Parameters chosen;
        chosen.data = typedText();
        dispatchEvent(lu::GameEvent(EVENT_PATH_CHOSEN, chosen));
    }
}

void FilePathPopup::cleanup() {
    // Closes first, so the focus is released before the buttons and the base are cleaned up.
    close();
    mCancelButton->cleanup();
    mAddButton->cleanup();
    lu::LuDialog::cleanup();
}

}  // namespace wordSearch
