// KeyboardNavigation: the desktop keys of every screen, over the scopes that screens register.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libs/events/ControlledEventDispatcher.h"
#include "libs/ui/FocusRing.h"
#include "libs/ui/KeyScope.h"
#include "platform/events/Event.h"
#include "platform/geom/Geometry.h"

namespace platform {
class Stage;
class TextField;
}  // namespace platform

namespace lu {

/// Listens to the stage's keys and acts on the top scope (KeyScope):
/// - Escape: the scope's back action (a popup closes, a screen goes back). The device's Back
///   key does the same, or the scope's own Back action where it has one (the title's Quit).
/// - Return / Enter: the focused button while the focus ring shows, else the primary action.
/// - Tab / Shift+Tab: the focus ring moves to the next / previous button or stop of the top
///   scope, panel by panel, each in reading order (rows top to bottom, each left to right),
///   starting at the scope's first stop and wrapping; Space presses a button. The ring appears
///   at the first Tab and goes at the next pointer press. When the top scope changes (a popup
///   opens or closes) the ring moves to its first stop.
/// - a focused stop (FocusStop: a slider, the board's grid) gets every other key first.
/// - any other key: the scope's own action for it (the help screen's Left and Right), else its
///   default stop's, which then takes the focus (an arrow on the board moves its cursor).
/// - a text field that has the typing focus keeps its keys (letters, Backspace, Space, arrows);
///   inside the top scope it gives Escape and Back to the scope, Return to its primary action (unless it
///   is multiline) and Tab to the ring, which leaves the field. While it types, the ring hides.
///   A field outside the top scope (the debug console) keeps every key.
/// - F11 and Alt+Enter switch full screen and window; Ctrl+Q quits (Cmd+Q on a Mac), whatever
///   is on top.
/// Keys held with Ctrl, Alt or Cmd do nothing else; auto-repeat moves the focus and runs a
/// scope's own keys but never presses, goes back or switches full screen twice.
class KeyboardNavigation : public ControlledEventDispatcher {
public:
    explicit KeyboardNavigation(platform::Stage& stage);
    ~KeyboardNavigation() override;

    /// The scope the keys go to now, or null.
    KeyScope* topScope() const;
    /// The buttons and stops of a scope that Tab visits, in that order.
    std::vector<std::shared_ptr<platform::DisplayObject>> focusables(const KeyScope& scope) const;
    /// The focused button, or null.
    std::shared_ptr<platform::DisplayObject> focused() const { return mFocus.lock(); }
    /// True while the ring shows (after Tab, until the next pointer press).
    bool ringShown() const { return mKeyboardMode && mRing->visible(); }
    const std::shared_ptr<FocusRing>& ring() const { return mRing; }

    /// Stops listening and takes the ring off the stage.
    void cleanup() override;

private:
    void onKeyDown(platform::KeyboardEvent& event);
    void onPointerPressed(platform::Event& event);
    void onFrame(platform::Event& event);
    /// Handles the keys that work everywhere; true when `event` was one.
    bool handleWindowKeys(const platform::KeyboardEvent& event);
    void moveFocus(int step);
    void enterKeyboardMode();
    /// `nodes` panel by panel, each in reading order, from the scope's first stop on.
    std::vector<std::shared_ptr<platform::DisplayObject>> inTabOrder(
        const KeyScope& scope, const std::vector<std::shared_ptr<platform::DisplayObject>>& nodes) const;
    /// The stop of `scope` whose node `node` is, or null (a button).
    FocusStop* stopOf(const KeyScope& scope, const std::shared_ptr<platform::DisplayObject>& node) const;
    /// Offers a key to the scope's default stop; when it uses it, the focus moves there.
    bool giveToDefaultStop(const KeyScope& scope, const std::string& key, bool repeat);
    /// Keeps the focus on a button of the top scope and the ring around it.
    void refreshRing();
    void leaveKeyboardMode();
    /// Whether `field` shows inside `scope`'s root, so that its typing keys belong to that scope.
    bool typesFor(const platform::TextField& field, const KeyScope& scope) const;
    /// The part of the stage that the window shows, in stage coordinates.
    platform::Rectangle shownArea() const;

    platform::Stage* mStage;
    std::shared_ptr<FocusRing> mRing;
    std::weak_ptr<platform::DisplayObject> mFocus;
    bool mKeyboardMode = false;
};

}  // namespace lu
