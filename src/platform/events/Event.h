// Platform events: the base Event and the pointer, touch, keyboard and stage events.
#pragma once

#include <string>

namespace platform {

class EventDispatcher;

/// An event with a text type. Events are dispatched synchronously and never stored.
class Event {
public:
    // Frame tick and lifecycle.
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    // Stage and application notices.
    static constexpr const char* RESIZE = "resize";
    /// The stage's contentsScaleFactor changed (the window's pixels a stage unit).
    static constexpr const char* CONTENTS_SCALE_CHANGE = "contentsScaleChange";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXITING = "exiting";
    /// The user asks to close the application (the window's close button, the quit keys);
    /// cancelable: a game in progress may ask first.
    static constexpr const char* CLOSING = "closing";
    // Loaders, tweens and sounds.
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* MOTION_FINISH = "motionFinish";
    static constexpr const char* SOUND_LOAD_COMPLETE = "soundLoadComplete";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : mType(std::move(type)), mBubbles(bubbles), mCancelable(cancelable) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return mType; }
    bool bubbles() const { return mBubbles; }
    bool cancelable() const { return mCancelable; }
    /// The object that raised the event (set by dispatchEvent).
    EventDispatcher* target() const { return mTarget; }
    /// The object whose listeners are running now (differs from target while bubbling).
    EventDispatcher* currentTarget() const { return mCurrentTarget; }

    /// Cancels the default behaviour of a cancelable event (orientation changes).
    void preventDefault() { if (mCancelable) mDefaultPrevented = true; }
    bool isDefaultPrevented() const { return mDefaultPrevented; }
    /// Stops bubbling after the listeners of the current target.
    void stopPropagation() { mPropagationStopped = true; }
    bool isPropagationStopped() const { return mPropagationStopped; }

private:
    friend class EventDispatcher;
    friend class DisplayObject;
    std::string mType;
    bool mBubbles;
    bool mCancelable;
    bool mDefaultPrevented = false;
    bool mPropagationStopped = false;
    EventDispatcher* mTarget = nullptr;
    EventDispatcher* mCurrentTarget = nullptr;
};

/// Pointer events. They go to the topmost visible, mouse-enabled node under the pointer and
/// bubble through its ancestors to the stage.
class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    /// The pointer left a node (bubbles; also raised when it moves onto a child's sibling).
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    /// The pointer left a node and all of its descendants (does not bubble).
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    /// The pointer left the stage (the window), at the stage only.
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";
    /// The wheel turned or a trackpad scrolled, at the node under the pointer (bubbles).
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    /// A mouse button or a touch went down anywhere: a plain Event at the stage only, raised
    /// before the press reaches its target (nothing can stop it on the way).
    static constexpr const char* POINTER_PRESSED = "pointerPressed";

    MouseEvent(std::string type, double atStageX, double atStageY, bool isButtonDown, bool bubbles = true)
        : Event(std::move(type), bubbles), stageX(atStageX), stageY(atStageY), buttonDown(isButtonDown) {}

    double stageX;
    double stageY;
    bool buttonDown;
    /// MOUSE_WHEEL: notches (fractions from a trackpad); positive y is away from the user (toward
    /// the top of a list), positive x to the right.
    double deltaX = 0;
    double deltaY = 0;
    /// Made by the stage from a touch point (touch-point mode), not by a mouse.
    bool fromTouch = false;
    /// Pointer position in the coordinates of the current target, updated while bubbling.
    double localX = 0;
    double localY = 0;
};

/// Touch-point events with the platform's touch id.
class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_END = "touchEnd";
    static constexpr const char* TOUCH_OUT = "touchOut";

    TouchEvent(std::string type, int id, bool isPrimary, double atStageX, double atStageY)
        : Event(std::move(type), true), touchPointID(id), isPrimaryTouchPoint(isPrimary),
          stageX(atStageX), stageY(atStageY) {}

    int touchPointID;
    bool isPrimaryTouchPoint;
    double stageX;
    double stageY;
    double localX = 0;
    double localY = 0;
};

/// The modifier keys held with a key press. `command` is the Command key of a Mac (the
/// "Windows" key elsewhere).
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool command = false;
    bool operator==(const KeyModifiers&) const = default;
};

/// Key presses (KEY_DOWN, KEY_UP) and typed text (TEXT_INPUT). Sent to the focused node,
/// or to the stage when nothing has focus; they bubble.
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";
    static constexpr const char* TEXT_INPUT = "textInput";

    KeyboardEvent(std::string type, std::string keyName, std::string typed = {}, KeyModifiers held = {},
                  bool isRepeat = false)
        : Event(std::move(type), true), key(std::move(keyName)), text(std::move(typed)), modifiers(held),
          repeat(isRepeat) {}

    /// Key name as SDL spells it ("Return", "Backspace", "Escape", "A", "F1", "Back").
    std::string key;
    /// UTF-8 text for TEXT_INPUT.
    std::string text;
    KeyModifiers modifiers;
    /// KEY_DOWN sent again by the keyboard's auto-repeat while the key stays down.
    bool repeat;
};

/// The stage's orientation notice; cancelable (preventDefault refuses the change).
class StageOrientationEvent : public Event {
public:
    static constexpr const char* ORIENTATION_CHANGING = "orientationChanging";
    static constexpr const char* ORIENTATION_CHANGE = "orientationChange";

    StageOrientationEvent(std::string type, std::string before, std::string after)
        : Event(std::move(type), false, true), beforeOrientation(std::move(before)),
          afterOrientation(std::move(after)) {}

    /// The orientations, named from the device's natural one (a phone's: upright, portrait).
    static constexpr const char* DEFAULT = "default";
    static constexpr const char* UPSIDE_DOWN = "upsideDown";
    static constexpr const char* ROTATED_LEFT = "rotatedLeft";
    static constexpr const char* ROTATED_RIGHT = "rotatedRight";
    static constexpr const char* UNKNOWN = "unknown";
    /// A quarter turn from the natural orientation: a phone held landscape.
    static bool isSideways(const std::string& orientation) {
        return orientation == ROTATED_LEFT || orientation == ROTATED_RIGHT;
    }

    /// "default", "upsideDown", "rotatedLeft", "rotatedRight", "unknown".
    std::string beforeOrientation;
    std::string afterOrientation;
};

}  // namespace platform
