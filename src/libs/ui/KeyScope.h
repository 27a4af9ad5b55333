// KeyScope: what one screen or popup does with the keyboard, for the keyboard navigation.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libs/ui/FocusStop.h"
#include "platform/display/DisplayObject.h"

namespace lu {

class LuButton;

/// A screen or popup registers one scope over its clip (the root). While the scope is active
/// (its root on the display and shown) and no other active scope's root is drawn above it, it is
/// the one the keys go to (KeyboardNavigation): Escape runs its back action, Return its primary
/// action, other keys their own actions, and Tab moves the focus ring over the buttons inside
/// the root (every shown button-mode node that takes clicks, outside other active scopes) and
/// its stops (sliders, a grid), panel by panel, each in reading order, from its first stop on.
/// A scope without actions simply takes the keys from the scopes below it (a loader).
class KeyScope {
public:
    using Action = std::function<void()>;
    /// The key name under which a scope gets the copy chord (Ctrl+C, or Cmd+C) when no text
    /// field has the typing focus.
    static constexpr const char* COPY = "Copy";

    explicit KeyScope(std::shared_ptr<platform::DisplayObject> root = nullptr);
    ~KeyScope();
    KeyScope(const KeyScope&) = delete;
    KeyScope& operator=(const KeyScope&) = delete;

    void setRoot(const std::shared_ptr<platform::DisplayObject>& root) { mRoot = root; }
    /// The root while it lives, else null.
    std::shared_ptr<platform::DisplayObject> root() const { return mRoot.lock(); }

    /// Narrows when the scope takes the keys: only while its root shows and `condition` holds
    /// (a popup that lives inside a screen's clip and shows its choices only while open).
    void setActiveWhen(std::function<bool()> condition) { mActiveWhen = std::move(condition); }
    /// The root lives, shows on a stage, and the condition (if any) holds.
    bool isActive() const;

    /// Escape: run `action`, or press `button` as a click would (only while the button shows).
    /// The device's Back key (Android's) does the same, unless setDeviceBack says otherwise.
    void setBack(Action action) { mBack = std::move(action); }
    void setBack(const LuButton& button);
    /// What the device's Back key does where it does more than Escape: pressing `button` (the
    /// title screen's Quit, only while it shows).
    void setDeviceBack(const LuButton& button);
    /// Return or Enter while no focus ring shows.
    void setPrimary(Action action) {
        mPrimary = std::move(action);
        mPrimaryButton.reset();
    }
    void setPrimary(const LuButton& button);
    /// Any other key, by its SDL name ("Left", "Right").
    void setKey(const std::string& key, Action action) { mKeys[key] = std::move(action); }

    /// Lists a stop of the scope (not owned; it leaves the scope when destroyed).
    void addStop(FocusStop& stop);
    void removeStop(FocusStop& stop);
    const std::vector<FocusStop*>& stops() const { return mStops; }
    /// The stop that takes the arrows, Space and Return when nothing focused uses them, and the
    /// focus with them (the board's grid: a key starts its cursor without a Tab first).
    void setDefaultStop(FocusStop* stop) { mDefaultStop = stop; }
    FocusStop* defaultStop() const;
    /// The panels, in the order Tab visits them: a button or stop belongs to the first panel
    /// whose bounds hold its centre; what lies in none comes after every panel. Within each,
    /// reading order.
    void setPanels(std::vector<std::weak_ptr<platform::DisplayObject>> panels) { mPanels = std::move(panels); }
    const std::vector<std::weak_ptr<platform::DisplayObject>>& panels() const { return mPanels; }
    /// Where the first Tab lands: the first of these nodes that Tab can visit (a screen's main
    /// action); the order goes on from it and wraps round. None given: the primary button, if
    /// the primary action is one, else the first in order.
    void setFirst(std::vector<std::weak_ptr<platform::DisplayObject>> nodes) { mFirst = std::move(nodes); }
    std::vector<std::weak_ptr<platform::DisplayObject>> first() const;

    /// A node that the pointer may click but Tab does not visit: a second way to what a visited
    /// button does (the setup screen's previews, beside their "Change" buttons).
    void leaveOut(const std::shared_ptr<platform::DisplayObject>& node) {
        if (node) mLeftOut.push_back(node);
    }
    bool isLeftOut(const platform::DisplayObject& node) const;

    /// Run the action; false when there is none.
    bool back() const { return run(mBack); }
    /// The Back key: its own action when there is one, else back().
    bool deviceBack() const { return mDeviceBack ? run(mDeviceBack) : back(); }
    bool primary() const { return run(mPrimary); }
    bool key(const std::string& name) const;

    /// Every live scope, oldest first.
    static const std::vector<KeyScope*>& all();
    /// Delivers a press, a release and a click to `node` at its centre, as a tap would, without
    /// bubbling (so no press is seen anywhere else).
    static void press(platform::DisplayObject& node);
    /// Presses the first of `buttons` that shows; false when none does.
    static bool pressFirstShown(std::initializer_list<const LuButton*> buttons);
    /// Whether `node` and all its ancestors are visible and it is on a stage.
    static bool isShown(const platform::DisplayObject& node);

private:
    static bool run(const Action& action);
    static Action pressIfShown(const LuButton& button);

    std::weak_ptr<platform::DisplayObject> mRoot;
    std::function<bool()> mActiveWhen;
    Action mBack;
    Action mDeviceBack;
    Action mPrimary;
    std::map<std::string, Action> mKeys;
    std::vector<FocusStop*> mStops;
    FocusStop* mDefaultStop = nullptr;
    std::vector<std::weak_ptr<platform::DisplayObject>> mPanels;
    std::vector<std::weak_ptr<platform::DisplayObject>> mFirst;
    std::weak_ptr<platform::DisplayObject> mPrimaryButton;
    std::vector<std::weak_ptr<platform::DisplayObject>> mLeftOut;
};

}  // namespace lu
