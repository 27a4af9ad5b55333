// MovieClip: frame navigation, labels and the one-frame-per-tick advance of a playing clip.
#include "platform/display/MovieClip.h"

#include <algorithm>

#include "platform/display/DisplayHost.h"

namespace platform {

// Moves a clip between numbered frames and has its shared timeline set the children for each one.
// Jumps and ticks all go through enterFrame, which applies a frame only when the number changes.
// setPlaying keeps the play flag and the runtime's registration in step, and advanceTimeline then
// moves a registered clip one frame per call.
MovieClip::MovieClip() = default;

MovieClip::~MovieClip() {
    DisplayHost* host = DisplayHost::current();
    if (mPlaying && host) host->unregisterPlaying(this);
}

void MovieClip::setTimeline(std::shared_ptr<const Timeline> timeline) {
    mTimeline = std::move(timeline);
    mCurrentFrame = 1;
    // Applied directly because enterFrame would return early for a clip already on frame 1.
    if (mTimeline) mTimeline->apply(*this, 1);
    invalidate();
}

int MovieClip::totalFrames() const {
    // At least 1, so the 1..totalFrames clamp always has a valid range.
    return mTimeline ? std::max(1, mTimeline->totalFrames()) : 1;
}

const std::vector<FrameLabel>& MovieClip::currentLabels() const {
    static const std::vector<FrameLabel> NONE;
    return mTimeline ? mTimeline->labels() : NONE;
}

std::string MovieClip::currentLabel() const {
    const FrameLabel* best = nullptr;
    for (const auto& l : currentLabels()) {
        // Labels may come in any order: with labels on 10 and 1, frame 7 gives the one on 1.
        if (l.frame <= mCurrentFrame && (!best || l.frame > best->frame)) best = &l;
    }
    return best ? best->name : std::string();
}

std::string MovieClip::currentFrameLabel() const {
    for (const auto& l : currentLabels()) {
        if (l.frame == mCurrentFrame) return l.name;
    }
    return {};
}

int MovieClip::frameOfLabel(const std::string& label) const {
    for (const auto& l : currentLabels()) {
        if (l.name == label) return l.frame;
    }
    return 0;
}

void MovieClip::gotoAndStop(int frame) {
    setPlaying(false);
    enterFrame(std::clamp(frame, 1, totalFrames()));
}

void MovieClip::gotoAndStop(const std::string& label) {
    // An unknown label yields 0, which leaves both the frame and the playing state alone.
    if (int f = frameOfLabel(label)) gotoAndStop(f);
}

void MovieClip::gotoAndPlay(int frame) {
    enterFrame(std::clamp(frame, 1, totalFrames()));
    setPlaying(true);
}

void MovieClip::gotoAndPlay(const std::string& label) {
    if (int f = frameOfLabel(label)) gotoAndPlay(f);
}

void MovieClip::play() { setPlaying(true); }
void MovieClip::stop() { setPlaying(false); }
// On the last frame the clamp holds the number, so this only stops the clip.
void MovieClip::nextFrame() { gotoAndStop(mCurrentFrame + 1); }
void MovieClip::prevFrame() { gotoAndStop(mCurrentFrame - 1); }

void MovieClip::advanceTimeline() {
    if (!mPlaying) return;
    int total = totalFrames();
    if (total <= 1) return;
    bool loops = !mTimeline || mTimeline->loops();
    if (mCurrentFrame < total) {
        enterFrame(mCurrentFrame + 1);
        // A clip that does not loop rests on its last frame as soon as it gets there.
        if (mCurrentFrame == total && !loops) setPlaying(false);
    } else if (loops) {
        enterFrame(1);
    } else {
        // Reached when a non-looping clip is played while already on its last frame.
        setPlaying(false);
    }
}

// Entering the frame already shown changes nothing, so a clip told to show the same frame on
// every tick keeps the display idle. The timeline changes the children through their own
// setters, which note just what moved: a frame that moves nothing changes nothing on screen,
// and a small figure moving inside a large clip repaints only where it goes.
void MovieClip::enterFrame(int frame) {
    if (frame == mCurrentFrame) return;
    mCurrentFrame = frame;
    if (mTimeline) mTimeline->apply(*this, frame);
}

void MovieClip::setPlaying(bool playing) {
    if (playing == mPlaying) return;
    mPlaying = playing;
    DisplayHost* host = DisplayHost::current();
    if (!host) return;
    if (playing) {
        host->registerPlaying(this);
    } else {
        host->unregisterPlaying(this);
    }
}

}  // namespace platform
