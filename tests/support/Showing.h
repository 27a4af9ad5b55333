// Where a display node is, as the tests ask it: in the stage's display list at all, or showing.
#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"

namespace testSupport {

/// True when the node is in the stage's display list, visible or not.
inline bool onStage(const std::shared_ptr<platform::DisplayObject>& node) { return node && node->stage(); }

/// True when the node is on the stage and it and every one of its ancestors are visible.
inline bool showing(const std::shared_ptr<platform::DisplayObject>& node) {
    for (auto* n = node.get(); n; n = n->parent())
        if (!n->visible()) return false;
    return onStage(node);
}

}  // namespace testSupport
