// The timeline of a library template: frame count, labels and key-framed child properties.
#pragma once

#include <string>
#include <vector>

#include "platform/display/MovieClip.h"

namespace platform {

/// Shared by every instance of a template. Each track animates one property of one named
/// child; between two keys a number is interpolated linearly unless the first key holds.
class TemplateTimeline final : public Timeline {
public:
    enum class Property { X, Y, ScaleX, ScaleY, Rotation, Alpha, Visible };

    struct Key {
        int frame;         ///< 1-based
        double value;      ///< Visible: 0 or 1
        bool tween = true; ///< false: the value holds until the next key
    };

    struct Track {
        std::string target;  ///< instance name of a direct child
        Property property;
        std::vector<Key> keys;  ///< sorted by frame, one per frame
    };

    TemplateTimeline(int totalFrames, std::vector<FrameLabel> labels, std::vector<Track> tracks, bool loops);

    int totalFrames() const override { return mTotalFrames; }
    const std::vector<FrameLabel>& labels() const override { return mLabels; }
    void apply(MovieClip& clip, int frame) const override;
    bool loops() const override { return mLoops; }

    const std::vector<Track>& tracks() const { return mTracks; }
    /// A track's value on `frame`: the first key's before it, the last key's after the last.
    static double valueAt(const Track& track, int frame);

private:
    int mTotalFrames;
    std::vector<FrameLabel> mLabels;
    std::vector<Track> mTracks;
    bool mLoops;
};

}  // namespace platform
