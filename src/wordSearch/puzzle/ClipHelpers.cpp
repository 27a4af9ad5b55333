// Small display-tree helpers used across the puzzle.
#include "wordSearch/puzzle/ClipHelpers.h"

#include "platform/display/MovieClip.h"

namespace wordSearch {

void makeDeafToPointer(const platform::DisplayObjectPtr& node) {
    if (!node) return;
    node->setMouseEnabled(false);
    // Switching off the container's children covers everything below it, so no recursion is
    // needed.
    if (auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(node)) {
        container->setMouseChildren(false);
    }
}

// A movie clip can be a container too, so both casts are tried on each node; a null node fails
// both and nothing happens.
void stopAllClips(const platform::DisplayObjectPtr& node) {
    if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(node)) clip->stop();
    if (auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(node)) {
        for (const auto& child : container->children()) stopAllClips(child);
    }
}

}  // namespace wordSearch
