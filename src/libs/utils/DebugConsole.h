// DebugConsole: the on-screen developer console with a command line, clear and fold buttons.
#pragma once

#include <memory>
#include <string>

#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace lu {

/// There is one console: the first one constructed becomes the instance; a later one is inert.
/// Its buttons are plain clips that react to a press, without sound.
class DebugConsole : public ControlledEventDispatcher {
public:
    static constexpr const char* EVENT_DEBUG_COMMAND = "EVENT_DEBUG_COMMAND";
    static constexpr const char* EVENT_ADD_DEBUG_CONSOLE_TO_SCREEN = "EVENT_ADD_DEBUG_CONSOLE_TO_SCREEN";

    /// Wraps a clip made from the `DebugConsoleClip` template.
    explicit DebugConsole(std::shared_ptr<platform::MovieClip> clip);
    ~DebugConsole() override;

    /// The first console constructed (and still alive), or null.
    static DebugConsole* getInstance();
    /// Passes a line break and `text` to the instance's traceLine; nothing without an instance.
    static void traceMe(const std::string& text);

    /// Accepts trace text and discards it.
    void traceLine(const std::string& text);
    /// Empties the output field.
    void clear();
    /// Takes the clip off the display and makes it invisible.
    void hide();
    /// Adds the clip on top of `container`'s children.
    void addTo(platform::DisplayObjectContainer& container);
    /// Moves the clip in its parent's coordinates.
    void setPosition(double x, double y);
    /// The console's clip (null for an inert second console).
    const std::shared_ptr<platform::MovieClip>& getClip() const { return mClip; }
    /// The flag flipped by btn_pause.
    bool isPaused() const { return mPaused; }
    /// Removes the button subscriptions, empties the output field and drops the children.
    void cleanup() override;

private:
    void onToggle(platform::MouseEvent& event);
    void onDoCommand(platform::MouseEvent& event);
    void onClear(platform::MouseEvent& event);
    void onPause(platform::MouseEvent& event);
    void fold();
    void unlistenButtons();

    static DebugConsole* sInstance;

    std::shared_ptr<platform::MovieClip> mClip;
    std::shared_ptr<platform::TextField> mDebugField;
    std::shared_ptr<platform::TextField> mCommandField;
    std::shared_ptr<platform::DisplayObject> mToggleButton;
    std::shared_ptr<platform::DisplayObject> mToggleButton2;
    std::shared_ptr<platform::DisplayObject> mDoCommandButton;
    std::shared_ptr<platform::DisplayObject> mClearButton;
    std::shared_ptr<platform::DisplayObject> mPauseButton;
    std::shared_ptr<platform::DisplayObject> mBackground;
    bool mPaused = false;
};

}  // namespace lu
