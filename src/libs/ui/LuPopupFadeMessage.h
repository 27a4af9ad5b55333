// LuPopupFadeMessage: a message that shows at once, fades out, and is dismissed by a press.
#pragma once

#include <memory>
#include <string>

#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "platform/services/Tween.h"

namespace lu {

class LuPopupFadeMessage : public ControlledEventDispatcher {
public:
    /// Wraps `clip` (child `textField_message`); its present parent is where it is shown.
    explicit LuPopupFadeMessage(std::shared_ptr<platform::MovieClip> clip);
    ~LuPopupFadeMessage() override;

    /// Writes `text`, restarts the fade from alpha 1 to 0 over `seconds` and shows the clip on
    /// top of its parent; at the fade's end the clip is hidden and taken off the display.
    void showMessageAndFadeOut(const std::string& text, double seconds);
    /// Hides at once: invisible, fade stopped, off the display.
    void hide();
    /// True when the clip is visible and its alpha is above 0.
    bool isVisible() const;
    /// Whether a press on the message hides it (true from construction).
    void allowDismissal(bool allow = true) { mIsDismissalAllowed = allow; }
    bool isDismissalAllowed() const { return mIsDismissalAllowed; }
    /// The message clip (null when cleaned up).
    const std::shared_ptr<platform::MovieClip>& getClip() const { return mClip; }
    /// Stops listening and fading and drops every reference.
    void cleanup() override;

private:
    void onMouseDown(platform::MouseEvent& event);
    void onFadeFinished(platform::Event& event);
    void stopFade();

    std::shared_ptr<platform::MovieClip> mClip;
    platform::TweenPtr mFade;
    std::weak_ptr<platform::DisplayObjectContainer> mParent;
    bool mIsDismissalAllowed = true;
};

}  // namespace lu
