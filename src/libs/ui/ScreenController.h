// ScreenController: the base of every full screen, with its transitions in and out.
#pragma once

#include <memory>

#include "libs/events/ControlledEventDispatcher.h"
#include "libs/ui/KeyScope.h"
#include "platform/display/MovieClip.h"
#include "platform/services/Tween.h"

namespace pugi {
class xml_document;
}

namespace lu {

/// Wraps the screen's clip. A transition is a 0.25-second tween of the clip's opacity from 1 to
/// 1: nothing visible changes, but its end, on platform time, takes an outgoing screen off the
/// display.
class ScreenController : public ControlledEventDispatcher {
public:
    /// Length of a transition in seconds.
    static constexpr double TRANSITION_SECONDS = 0.25;

    /// Keeps `clip` and stops its timeline on its first frame.
    explicit ScreenController(std::shared_ptr<platform::MovieClip> clip);
    ~ScreenController() override;

    /// The screen's clip.
    const std::shared_ptr<platform::MovieClip>& getClip() const { return mClip; }
    /// Adds a node on top of the screen's children.
    void addChild(const std::shared_ptr<platform::DisplayObject>& child);
    /// Removes one of the screen's children.
    void removeChild(const platform::DisplayObject* child);
    /// Stores the screen's configuration document.
    virtual void initialize(std::shared_ptr<const pugi::xml_document> document);
    /// Takes the clip off its parent, if it has one.
    void removeFromParent();
    /// Starts the transition in; it also cancels a transition out still under way, so a screen
    /// brought straight back stays on the display.
    void transitionIn();
    /// Starts the transition out, hiding the clip (the incoming screen covers it); at its end
    /// the clip leaves the display. transitionIn shows it again.
    void transitionOut();
    /// Stops listening to pending transitions, then the base cleanup.
    void cleanup() override;

protected:
    virtual void onTransitionInFinished(platform::Event& event);
    virtual void onTransitionOutFinished(platform::Event& event);

    std::shared_ptr<platform::MovieClip> mClip;
    std::shared_ptr<const pugi::xml_document> mXML;
    /// The screen's keys (Escape, Return, its own), over its clip; each screen sets its actions.
    KeyScope mKeys;

private:
    platform::TweenPtr mTransitionInTween;
    platform::TweenPtr mTransitionOutTween;
};

}  // namespace lu
