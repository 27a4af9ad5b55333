// Display helpers shared by the screens and widgets.
#include "libs/utils/ClipUtil.h"

namespace lu {

bool ClipUtil::removeFromParent(platform::DisplayObject* node) {
    if (!node || !node->parent()) return false;
    node->parent()->removeChild(node);
    return true;
}

void ClipUtil::removeAllChildren(platform::DisplayObjectContainer* container, bool recursive) {
    if (!container) return;
    while (container->numChildren() > 0) {
        auto child = container->getChildAt(0);
        if (recursive) {
            // Depth first, so a tree of containers is emptied from the leaves up.
            removeAllChildren(dynamic_cast<platform::DisplayObjectContainer*>(child.get()), true);
        }
        container->removeChild(child.get());
    }
}

bool ClipUtil::isOnTop(const platform::DisplayObject* node) {
    if (!node || !node->parent()) return false;
    auto* parent = node->parent();
    return parent->getChildIndex(node) == parent->numChildren() - 1;
}

std::shared_ptr<platform::DisplayObjectContainer> ClipUtil::parentOf(const platform::DisplayObject* node) {
    if (!node || !node->parent()) return nullptr;
    return std::static_pointer_cast<platform::DisplayObjectContainer>(node->parent()->shared_from_this());
}

}  // namespace lu
