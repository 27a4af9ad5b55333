// ClipUtil: static helpers that take clips off the display and find typed template children.
#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace lu {

class ClipUtil {
public:
    /// Removes `node` from its parent and returns true; false when it has none (or is null).
    static bool removeFromParent(platform::DisplayObject* node);
    static bool removeFromParent(const std::shared_ptr<platform::DisplayObject>& node) {
        return removeFromParent(node.get());
    }
    /// Removes every child of `container`, bottom-most first; with `recursive`, each child that
    /// is a container is emptied the same way before it is removed. Null: nothing.
    static void removeAllChildren(platform::DisplayObjectContainer* container, bool recursive = false);
    /// True when `node` is the top-most child of its parent.
    static bool isOnTop(const platform::DisplayObject* node);

    /// The direct child named `name` when it is of type T, else null (an absent template child).
    template <class T>
    static std::shared_ptr<T> getChild(const platform::DisplayObjectContainer* container,
                                       const std::string& name) {
        if (!container) return nullptr;
        return std::dynamic_pointer_cast<T>(container->getChildByName(name));
    }
    /// The direct child clip named `name`, or null.
    static std::shared_ptr<platform::MovieClip> getClip(const platform::DisplayObjectContainer* container,
                                                        const std::string& name) {
        return getChild<platform::MovieClip>(container, name);
    }
    /// The direct child text field named `name`, or null.
    static std::shared_ptr<platform::TextField> getTextField(const platform::DisplayObjectContainer* container,
                                                             const std::string& name) {
        return getChild<platform::TextField>(container, name);
    }
    /// A node's parent as a shared pointer (null when it has none).
    static std::shared_ptr<platform::DisplayObjectContainer> parentOf(const platform::DisplayObject* node);
};

}  // namespace lu
