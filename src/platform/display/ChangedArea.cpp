// The changed area of the stage: old places noted before a change, new places read at the take.
#include "platform/display/ChangedArea.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"

namespace platform {

void ChangedArea::note(DisplayObject& node) {
    if (node.mChangeSerial == mSerial) return;
    node.mChangeSerial = mSerial;
    Rectangle r = node.getBounds(nullptr);
    if (!r.isEmpty()) mRects.push_back(r);
    mNodes.emplace_back(&node, node.lifetimeToken());
}

ChangedArea::Taken ChangedArea::take(const Stage& stage) {
    Taken out;
    out.rects = std::move(mRects);
    for (const auto& [node, alive] : mNodes) {
        if (alive.expired() || node->showingStage() != &stage) continue;
        Rectangle r = node->getBounds(nullptr);
        if (!r.isEmpty()) out.rects.push_back(r);
    }
    mRects.clear();
    mNodes.clear();
    ++mSerial;
    return out;
}

}  // namespace platform
