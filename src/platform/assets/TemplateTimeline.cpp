// Key-frame interpolation of template timelines.
#include "platform/assets/TemplateTimeline.h"

#include <algorithm>

namespace platform {

// Holds a template's key frames and works out what its children look like on a given frame. The
// constructor sorts labels and keys by frame, and valueAt relies on that order for its binary
// search. For each track, apply finds the child by name, asks valueAt for the number and passes it
// to the matching setter. The result depends on the frame alone, so a jump gives the same values
// as stepping there.
TemplateTimeline::TemplateTimeline(int totalFrames, std::vector<FrameLabel> labels, std::vector<Track> tracks,
                                   bool loops)
    : mTotalFrames(totalFrames), mLabels(std::move(labels)), mTracks(std::move(tracks)), mLoops(loops) {
    std::sort(mLabels.begin(), mLabels.end(), [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    for (auto& t : mTracks)
        std::sort(t.keys.begin(), t.keys.end(), [](const Key& a, const Key& b) { return a.frame < b.frame; });
}

double TemplateTimeline::valueAt(const Track& track, int frame) {
    const auto& keys = track.keys;
    if (keys.empty()) return 0;
    // The last key at or before the frame.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](int f, const Key& k) { return f < k.frame; });
    if (next == keys.begin()) return keys.front().value;
    const Key& k = *(next - 1);
    // The end test must come first, since the interpolation below reads next. Visible holds its
    // key's value because it has no in-between states.
    if (next == keys.end() || !k.tween || track.property == Property::Visible) return k.value;
    // The divisor is never zero, as next lies after the frame and k at or before it. With keys 0
    // at frame 1 and 100 at frame 11, frame 6 gives t = 0.5 and the value 50.
    double t = double(frame - k.frame) / double(next->frame - k.frame);
    return k.value + (next->value - k.value) * t;
}

void TemplateTimeline::apply(MovieClip& clip, int frame) const {
    for (const auto& track : mTracks) {
        // Children the code removed or renamed are simply not animated any more.
        auto child = clip.getChildByName(track.target);
        if (!child) continue;
        double v = valueAt(track, frame);
        switch (track.property) {
            case Property::X: child->setX(v); break;
            case Property::Y: child->setY(v); break;
            case Property::ScaleX: child->setScaleX(v); break;
            case Property::ScaleY: child->setScaleY(v); break;
            case Property::Rotation: child->setRotation(v); break;
            case Property::Alpha: child->setAlpha(v); break;
            case Property::Visible: child->setVisible(v != 0); break;
        }
    }
}

}  // namespace platform
