// Small display-tree helpers used across the puzzle: muting pointer input, hiding children.
#pragma once

#include "platform/display/DisplayObjectContainer.h"

namespace wordSearch {

/// Switches pointer input off on a node and, for a container, on all its children.
void makeDeafToPointer(const platform::DisplayObjectPtr& node);
/// Stops a clip and every clip inside it (templates start their animated parts playing).
void stopAllClips(const platform::DisplayObjectPtr& node);

}  // namespace wordSearch
