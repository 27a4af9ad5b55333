// What display objects ask of the running platform, without knowing the runtime that provides it.
#pragma once

#include <string>

namespace platform {

class DisplayObject;
class MovieClip;
class Stage;

/// The frame tick's registries, the application's stage and the device's pointer cursor and
/// clipboard. The runtime is the host while it runs; without one, display objects work alone
/// (nothing registers, nothing reaches a device).
class DisplayHost {
public:
    virtual ~DisplayHost() = default;

    /// The running host, or null.
    static DisplayHost* current() { return sCurrent; }

    /// Nodes that listen for ENTER_FRAME, and clips that play, register for the frame tick.
    virtual void registerEnterFrame(DisplayObject* node) = 0;
    virtual void unregisterEnterFrame(DisplayObject* node) = 0;
    virtual void registerPlaying(MovieClip* clip) = 0;
    virtual void unregisterPlaying(MovieClip* clip) = 0;
    /// The application's stage (the pointer of a node off the display is the stage's).
    virtual Stage& stage() = 0;
    /// The pointing hand over a button (desktop back ends).
    virtual void setHandCursor(bool hand) = 0;
    /// The system clipboard of the device, for paste and copy in input fields.
    virtual std::string clipboardText() const = 0;
    virtual void setClipboardText(const std::string& text) = 0;

protected:
    /// The runtime makes itself the host when it starts and takes itself away when it ends.
    static void setCurrent(DisplayHost* host) { sCurrent = host; }

private:
    static inline DisplayHost* sCurrent = nullptr;
};

}  // namespace platform
