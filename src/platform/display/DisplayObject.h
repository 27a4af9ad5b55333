// The base of every display node: transform, opacity, visibility, tint, scroll rectangle, hit testing, bubbling.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/geom/Geometry.h"

namespace platform {

class DisplayObjectContainer;
class Stage;

/// A colour tint: each channel v becomes v * (1 - strength) + round(color * strength).
struct Tint {
    uint32_t color = 0;     ///< 0xRRGGBB
    double strength = 0;    ///< 0 = no tint, 1 = solid colour
    bool operator==(const Tint&) const = default;
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    /// Node kind for dumps: "Shape", "Sprite", "MovieClip", "TextField", "Bitmap", "Stage".
    virtual const char* kind() const { return "DisplayObject"; }

    const std::string& name() const { return mName; }
    void setName(std::string n) { mName = std::move(n); }

    double x() const { return mX; }
    double y() const { return mY; }
    void setX(double v);
    void setY(double v);
    double scaleX() const { return mScaleX; }
    double scaleY() const { return mScaleY; }
    void setScaleX(double v);
    void setScaleY(double v);
    /// Degrees, clockwise.
    double rotation() const { return mRotation; }
    void setRotation(double v);
    double alpha() const { return mAlpha; }
    void setAlpha(double v);
    bool visible() const { return mVisible; }
    void setVisible(bool v);
    const Tint& tint() const { return mTint; }
    void setTint(Tint t);
    /// Flash's cacheAsBitmap: the renderer keeps the node and its subtree as an image at the
    /// device pixels it was drawn at, and draws that image while nothing in the subtree changes
    /// and the node stays where it is on the device (a window resize makes it anew). For static
    /// layers: backgrounds, panels, shadows. The node's alpha applies to the image as a whole.
    bool cacheAsBitmap() const { return mCacheAsBitmap; }
    void setCacheAsBitmap(bool v);
    /// A cached image is let go when its node leaves the stage, unless this is set: for a layer
    /// of a screen that comes back often (the board's backdrop), whose image is then ready at
    /// once, at the cost of its memory while the screen is away.
    bool keepsCacheOffStage() const { return mKeepsCacheOffStage; }
    void setKeepsCacheOffStage(bool v) { mKeepsCacheOffStage = v; }
    /// The renderer's image of a cached node (opaque here); dropped whenever the subtree changes.
    const std::shared_ptr<void>& renderCache() const { return mRenderCache; }
    void setRenderCache(std::shared_ptr<void> cache) const { mRenderCache = std::move(cache); }
    bool mouseEnabled() const { return mMouseEnabled; }
    void setMouseEnabled(bool v) { mMouseEnabled = v; }
    /// Flash's scrollRect, in this node's own coordinates: only that part of the node and its
    /// subtree is drawn, hit and measured, with the rectangle's top-left corner at the node's
    /// position (its x and y scroll the content). Null: no clipping.
    const std::optional<Rectangle>& scrollRect() const { return mScrollRect; }
    void setScrollRect(std::optional<Rectangle> r);
    /// True when `local` lies inside the scroll rectangle, or the node has none.
    bool insideScrollRect(Point local) const { return !mScrollRect || mScrollRect->contains(local.x, local.y); }

    /// Width and height of the bounds in the parent's coordinates; setting them scales.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    /// The parent, or null. The parent owns this node; this link does not.
    DisplayObjectContainer* parent() const { return mParent; }
    /// The stage this node is on, or null when it is off the display.
    Stage* stage() const;
    /// The topmost ancestor (the stage when on the display).
    const DisplayObject* root() const;

    /// Transform from this node's coordinates to the parent's (the scroll rectangle's offset
    /// included).
    Matrix localMatrix() const;
    /// Transform from this node's coordinates through every ancestor's transform (stage
    /// coordinates when on stage).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    /// Bounds of this node and its subtree in `space`'s coordinates (null: the root's).
    Rectangle getBounds(const DisplayObject* space) const;
    /// Bounds of the node's own content and its visible subtree in its own coordinates, cut to
    /// the scroll rectangle.
    Rectangle localBounds() const;
    /// The pointer position in this node's coordinates.
    double mouseX() const;
    double mouseY() const;

    /// True when the stage point lies on this node's content or subtree (visible parts only).
    bool hitTestPoint(double stageX, double stageY) const;
    /// Content hit in local coordinates (shapes, text boxes, bitmaps; containers: any visible
    /// child); a point outside the scroll rectangle misses.
    bool hitTestLocal(Point local) const;
    /// Whether this node itself can be a pointer target (Shape and Bitmap pass it to the parent).
    virtual bool isInteractive() const { return true; }

    /// Dispatches to this node and, for a bubbling event, to every ancestor in turn.
    bool dispatchEvent(Event& event) override;
    using EventDispatcher::dispatchEvent;

    /// A counter bumped by every change that can show: a change to a node that is on the stage
    /// with every ancestor visible. The back end redraws when it moves.
    static uint64_t displayRevision();
    /// Marks this node's area as changing. Called before a change, so that the stage remembers
    /// where the node was drawn, and again after a change that can make it show (becoming visible,
    /// joining a parent). A node off the stage or under a hidden ancestor changes nothing on screen.
    void invalidate();
    /// Marks only `local` (this node's units) as changing, for a change whose pixels all lie
    /// there (a stroke grown at one end): a long shape's small change repaints a small area.
    /// Cached images that hold the node are dropped as by invalidate().
    void invalidateWithin(const Rectangle& local);
    /// The stage this node is on when it and every ancestor are visible; null otherwise.
    Stage* showingStage() const;

protected:
    /// Bounds of the node's content and visible subtree, before the scroll rectangle.
    virtual Rectangle contentBounds() const;
    /// Content hit in local coordinates, before the scroll rectangle.
    virtual bool hitTestContent(Point local) const;
    void onListenersChanged(const std::string& type) override;
    /// Called when the node joins (true) or leaves (false) a stage, before the events.
    /// Leaving the stage also drops the renderer's cached image (a screen off the display keeps
    /// no window-sized image alive). Overrides call this too.
    virtual void onStageChanged(bool onStage);

private:
    friend class DisplayObjectContainer;
    std::string mName;
    double mX = 0, mY = 0, mScaleX = 1, mScaleY = 1, mRotation = 0, mAlpha = 1;
    bool mVisible = true;
    bool mMouseEnabled = true;
    bool mCacheAsBitmap = false;
    bool mKeepsCacheOffStage = false;
    mutable std::shared_ptr<void> mRenderCache;
    Tint mTint;
    std::optional<Rectangle> mScrollRect;
    DisplayObjectContainer* mParent = nullptr;
    friend class ChangedArea;
    /// The changed area's serial when this node's area was last noted (see Stage::noteChange).
    uint64_t mChangeSerial = 0;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace platform
