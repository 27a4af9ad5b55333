// SimpleDialog: the message box with a title, a message and Yes/No, OK or no buttons.
#pragma once

#include <memory>
#include <string>

#include "libs/events/ControlledEventDispatcher.h"
#include "libs/events/GameEvent.h"
#include "libs/ui/KeyScope.h"
#include "libs/ui/LuButton.h"
#include "platform/display/MovieClip.h"

namespace lu {

/// Yes and No raise EVENT_DIALOG_BUTTON_CLICKED { sender, button } and then hide the dialog;
/// OK only hides it. Texts and button set are set anew on every show(). From the keyboard,
/// Escape and Return both give the cautious answer, OK or No; Yes is reached with Tab.
class SimpleDialog : public ControlledEventDispatcher {
public:
    static constexpr const char* YES_NO_DIALOG = "YES_NO_DIALOG";
    static constexpr const char* OK_DIALOG = "OK_DIALOG";
    static constexpr const char* BUTTONLESS_DIALOG = "BUTTONLESS_DIALOG";
    static constexpr const char* EVENT_DIALOG_BUTTON_CLICKED = "EVENT_DIALOG_BUTTON_CLICKED";

    /// Wraps `clip` (the `PopupDialog` template); its present parent becomes the container.
    SimpleDialog(std::shared_ptr<platform::MovieClip> clip, platform::SoundManager* soundHandler);
    ~SimpleDialog() override;

    /// Replaces the container the dialog is shown in.
    void setContainerDisplayObject(const std::shared_ptr<platform::DisplayObjectContainer>& container);
    /// Shows (on top of the container) or hides (off the display) the dialog with these texts
    /// and the button set of `dialogType`; an unknown type shows no button.
    void show(bool visible, const std::string& title = "", const std::string& message = "",
              const std::string& dialogType = BUTTONLESS_DIALOG);
    /// The dialog's clip (null when absent or cleaned up).
    const std::shared_ptr<platform::MovieClip>& getClip() const { return mAsset; }
    /// The three buttons.
    LuButton& okButton() { return *mOKButton; }
    LuButton& yesButton() { return *mYesButton; }
    LuButton& noButton() { return *mNoButton; }
    /// Drops the container, empties the message, takes the clip off the display, cleans up the
    /// buttons and every subscription.
    void cleanup() override;

private:
    void onOKButtonClicked(GameEvent& event);
    void onAnswerButtonClicked(GameEvent& event);
    void setText(const char* fieldName, const std::string& text);

    std::shared_ptr<platform::MovieClip> mAsset;
    std::unique_ptr<LuButton> mOKButton;
    std::unique_ptr<LuButton> mYesButton;
    std::unique_ptr<LuButton> mNoButton;
    std::weak_ptr<platform::DisplayObjectContainer> mContainerDisplayObject;
    KeyScope mKeys;
};

}  // namespace lu
