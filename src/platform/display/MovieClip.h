// MovieClip: a Sprite with a timeline of numbered frames (from 1) and frame labels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

class MovieClip;

struct FrameLabel {
    std::string name;
    int frame;  ///< 1-based
};

/// What a clip shows on each frame. The asset library builds one per template; it is shared,
/// immutable, and applied to a clip's own children whenever the clip enters a frame.
class Timeline {
public:
    virtual ~Timeline() = default;
    virtual int totalFrames() const = 0;
    virtual const std::vector<FrameLabel>& labels() const = 0;
    /// Puts the clip's template children in their state for `frame` (visibility, transforms).
    virtual void apply(MovieClip& clip, int frame) const = 0;
    /// false: a playing clip stops on its last frame instead of looping back to frame 1.
    virtual bool loops() const { return true; }
};

class MovieClip : public Sprite {
public:
    MovieClip();
    ~MovieClip() override;
    const char* kind() const override { return "MovieClip"; }

    void setTimeline(std::shared_ptr<const Timeline> timeline);
    const std::shared_ptr<const Timeline>& timeline() const { return mTimeline; }

    int currentFrame() const { return mCurrentFrame; }
    int totalFrames() const;
    /// Label of the current frame or, failing that, of the nearest labelled frame before it; "".
    std::string currentLabel() const;
    /// Label placed exactly on the current frame, or "".
    std::string currentFrameLabel() const;
    const std::vector<FrameLabel>& currentLabels() const;
    bool isPlaying() const { return mPlaying; }

    /// Frame numbers are clamped to 1..totalFrames; an unknown label leaves the frame unchanged.
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void play();
    void stop();
    void nextFrame();
    void prevFrame();
    /// 1-based frame of a label, or 0 when the clip has no such label.
    int frameOfLabel(const std::string& label) const;

    /// One frame of timeline advance (called by the runtime on every frame tick while playing).
    void advanceTimeline();

private:
    void enterFrame(int frame);
    void setPlaying(bool playing);
    std::shared_ptr<const Timeline> mTimeline;
    int mCurrentFrame = 1;
    bool mPlaying = false;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace platform
