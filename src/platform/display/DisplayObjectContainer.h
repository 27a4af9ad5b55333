// Containers: ordered children (bottom first), name lookup, mouseChildren; and Sprite.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;
    const char* kind() const override { return "DisplayObjectContainer"; }

    /// Adds on top. A node that has another parent is moved here; an existing child moves to
    /// the top. Returns the child.
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    /// Inserts at `index` (clamped to 0..numChildren), moving it as addChild does.
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    /// Removes a direct child; returns it, or null when it is not a child.
    DisplayObjectPtr removeChild(const DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    int numChildren() const { return static_cast<int>(mChildren.size()); }
    /// The child at `index` (0 = bottom), or null.
    DisplayObjectPtr getChildAt(int index) const;
    /// -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    /// The first direct child with that instance name, or null.
    DisplayObjectPtr getChildByName(const std::string& name) const;
    /// True for this node and any descendant.
    bool contains(const DisplayObject* node) const;
    const std::vector<DisplayObjectPtr>& children() const { return mChildren; }

    /// false: the container is one pointer target; its children get no pointer events.
    bool mouseChildren() const { return mMouseChildren; }
    void setMouseChildren(bool v) { mMouseChildren = v; }

protected:
    Rectangle contentBounds() const override;
    bool hitTestContent(Point local) const override;
    void onStageChanged(bool onStage) override;

private:
    void attach(const DisplayObjectPtr& child, int index);
    std::vector<DisplayObjectPtr> mChildren;
    bool mMouseChildren = true;
};

/// A container with vector graphics of its own under its children.
class Graphics;
class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    ~Sprite() override;
    const char* kind() const override { return "Sprite"; }
    Graphics& graphics();
    const Graphics* graphicsOrNull() const { return mGraphics.get(); }
    /// Shows the pointing-hand cursor over the sprite (desktop).
    bool buttonMode() const { return mButtonMode; }
    void setButtonMode(bool v) { mButtonMode = v; }

protected:
    Rectangle contentBounds() const override;
    bool hitTestContent(Point local) const override;

private:
    std::unique_ptr<Graphics> mGraphics;
    bool mButtonMode = false;
};

using DisplayObjectContainerPtr = std::shared_ptr<DisplayObjectContainer>;
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform
