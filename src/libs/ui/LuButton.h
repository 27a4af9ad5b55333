// LuButton: turns a template clip with "up" and "down" frames into a push button.
#pragma once

#include <memory>
#include <string>

#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/MovieClip.h"

namespace platform {
class SoundManager;
}

namespace lu {

/// A push button over a clip that the template already holds. The clip's instance name
/// identifies the button. A dimmed button (setEnabled(false)) only looks dimmed: it still takes
/// presses and clicks. Over an absent clip the button is inert.
///
/// On a device with a mouse (not a phone or tablet) the button shows its "over" frame while the
/// pointer is over it and no button is held, and comes back to "over" rather than "up" after a
/// press released over it; a dimmed button shows no hover. Touch devices never show "over".
class LuButton : public ControlledEventDispatcher {
public:
    static constexpr const char* PREFIX = "btn_";
    static constexpr const char* EVENT_BUTTON_CLICKED = "EVENT_BUTTON_CLICKED";
    static constexpr const char* EVENT_BUTTON_DOWN = "EVENT_BUTTON_DOWN";
    /// The sound played on every click.
    static constexpr const char* CLICK_SOUND = "clickButton";

    /// Wraps `clip` (may be null: inert); `soundHandler` plays the click (may be null: silent).
    explicit LuButton(std::shared_ptr<platform::MovieClip> clip, platform::SoundManager* soundHandler = nullptr);
    ~LuButton() override;

    /// Shows or hides the child `mc_selected`, when there is one.
    void setSelected(bool selected = true);
    /// The wrapped clip (null when absent or cleaned up).
    const std::shared_ptr<platform::MovieClip>& getClip() const { return mAsset; }
    /// Same as getClip.
    const std::shared_ptr<platform::MovieClip>& getAsset() const { return mAsset; }
    /// The clip's instance name; "" without a clip.
    std::string getName() const;
    /// The clip's visibility; false without a clip.
    bool isVisible() const;
    /// Sets the clip's visibility (a hidden button takes no pointer input).
    void setVisible(bool visible);
    /// true: frame "up" and opacity 1; false: opacity 0.2, frame unchanged.
    void setEnabled(bool enabled);
    /// Writes the caption into the clip's `textField_label`.
    void setLabel(const std::string& text);
    /// Moves the clip.
    void setX(double x);
    void setY(double y);
    /// Shows frame "up".
    void gotoUpState();
    /// Shows frame "down".
    void gotoDownState();

    /// Press: frame "down", then EVENT_BUTTON_DOWN.
    void onMouseDownButton(platform::MouseEvent& event);
    /// Click: the click sound, frame "up", then EVENT_BUTTON_CLICKED.
    void onMouseClick(platform::MouseEvent& event);
    /// Leave: frame "up".
    void onMouseOut(platform::MouseEvent& event);
    /// Pointer over: frame "over" when hovering shows (see above).
    void onMouseOver(platform::MouseEvent& event);
    /// True while the pointer is over the button.
    bool isHovered() const { return mHovered; }

    /// Removes every listener, stops the clip and drops it; the button is inert afterwards.
    void cleanup() override;

private:
    /// Release: the resting frame.
    void onMouseUp(platform::MouseEvent& event);
    /// "over" while hovered on a device with a mouse and not dimmed, else "up".
    void gotoRestingState();
    static bool deviceHasMouse();

    std::shared_ptr<platform::MovieClip> mAsset;
    platform::SoundManager* mSoundHandler;  ///< not owned; outlives the button
    bool mHovered = false;
    bool mEnabled = true;
};

}  // namespace lu
