// Where the stage changed since the last frame: the areas changed nodes covered and now cover.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/geom/Geometry.h"

namespace platform {

class DisplayObject;
class Stage;

class ChangedArea {
public:
    /// What changed, in stage coordinates.
    struct Taken {
        std::vector<Rectangle> rects;
        bool empty() const { return rects.empty(); }
    };

    /// `node`, which shows on the stage, is about to change (or has just become visible): the
    /// area it covers now is remembered at its first note since the last take, and the area it
    /// covers at the next take is added then.
    void note(DisplayObject& node);
    /// `r` (stage coordinates) changes: it is repainted at the next take.
    void noteRect(const Rectangle& r) {
        if (!r.isEmpty()) mRects.push_back(r);
    }
    bool empty() const { return mRects.empty() && mNodes.empty(); }
    /// The changed area since the last take, then starts afresh. Nodes no longer showing on
    /// `stage` add only where they were.
    Taken take(const Stage& stage);

private:
    uint64_t mSerial = 1;
    std::vector<Rectangle> mRects;
    std::vector<std::pair<DisplayObject*, std::weak_ptr<const void>>> mNodes;
};

}  // namespace platform
