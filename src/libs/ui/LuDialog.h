// LuDialog: a popup clip with a close button that can be shown, hidden, raised and re-parented.
#pragma once

#include <memory>
#include <string>

#include "libs/events/ControlledEventDispatcher.h"
#include "libs/events/GameEvent.h"
#include "libs/ui/KeyScope.h"
#include "libs/ui/LuButton.h"
#include "platform/display/MovieClip.h"

namespace lu {

/// The base of the popups. Hidden means invisible and out of the display tree. While shown on
/// top, Escape and Return press its close button (when that shows).
class LuDialog : public ControlledEventDispatcher {
public:
    static constexpr const char* EVENT_DIALOG_CLOSED = "EVENT_DIALOG_CLOSED";

    /// Wraps `clip` (null: inert); its present parent becomes the home parent.
    LuDialog(std::shared_ptr<platform::MovieClip> clip, platform::SoundManager* soundHandler);
    ~LuDialog() override;

    /// true: visible and back on top of the home parent (if any); false: invisible and off
    /// the display.
    virtual void show(bool visible);
    /// show() with the opposite of the clip's visibility.
    void toggleVisibility();
    /// Re-adds the clip on top of its parent, then on top of its home parent.
    void bringToTop();
    /// Adds the clip on top of `container`, taking it from any other parent.
    void addInto(platform::DisplayObjectContainer& container);
    /// Shows or hides the close button.
    void showCloseButton();
    void hideCloseButton();
    /// Writes `textField_title` / `textField_message`.
    void setTitle(const std::string& text);
    void setMessage(const std::string& text);
    /// The popup's clip (null when absent or cleaned up).
    const std::shared_ptr<platform::MovieClip>& getClip() const { return mClip; }
    /// Takes the clip off the display and drops it, then every subscription and the close button.
    void cleanup() override;

protected:
    /// Close button clicked: hides the dialog and raises EVENT_DIALOG_CLOSED.
    virtual void onCloseButtonClicked(GameEvent& event);

    std::shared_ptr<platform::MovieClip> mClip;
    /// The clip's parent when the dialog was made; empty for a clip fresh from a template.
    std::weak_ptr<platform::DisplayObjectContainer> mClipParent;
    std::unique_ptr<LuButton> mCloseButton;
    platform::SoundManager* mSoundHandler;  ///< not owned
    /// The popup's keys; subclasses may change its actions.
    KeyScope mKeys;
};

}  // namespace lu
