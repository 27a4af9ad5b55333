// Vector drawing commands in the Flash style, recorded and replayed by the renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/geom/Geometry.h"

namespace platform {

struct GradientStop {
    double ratio;    ///< 0..1 along the gradient
    uint32_t color;  ///< 0xRRGGBB
    double alpha;    ///< 0..1
};

/// A fill: solid, linear (from (x0,y0) to (x1,y1)) or radial (centre, radius), in local units.
struct Fill {
    enum class Kind { None, Solid, Linear, Radial } kind = Kind::None;
    uint32_t color = 0;
    double alpha = 1;
    std::vector<GradientStop> stops;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< linear end points; radial centre is (x0,y0)
    double radius = 0;
};

struct Stroke {
    double thickness = 0;  ///< 0 = no stroke
    uint32_t color = 0;
    double alpha = 1;
};

/// One recorded path with its fill and stroke. Paths are closed sub-paths of segments.
struct PathCommand {
    enum class Op { MoveTo, LineTo, CurveTo, Close } op;
    double x = 0, y = 0;    ///< end point
    double cx = 0, cy = 0;  ///< quadratic control point (CurveTo)
};

struct Path {
    Fill fill;
    Stroke stroke;
    std::vector<PathCommand> commands;
    Rectangle bounds;  ///< of the geometry, stroke included
};

class Graphics {
public:
    void clear();
    void beginFill(uint32_t color, double alpha = 1);
    void beginGradientFill(const Fill& gradient);
    void lineStyle(double thickness, uint32_t color = 0, double alpha = 1);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void drawRect(double x, double y, double w, double h);
    /// Rounded rectangle; `radius` is the corner radius (not Flash's ellipse width).
    void drawRoundRect(double x, double y, double w, double h, double radius);
    void drawCircle(double cx, double cy, double r);
    /// A band of half-width `r` from (x0, y0) to (x1, y1) with round ends, as one closed path
    /// (a stroke with round caps, filled); a circle when the ends meet.
    void drawCapsule(double x0, double y0, double x1, double y1, double r);
    void drawEllipse(double x, double y, double w, double h);

    const std::vector<Path>& paths() const;
    Rectangle bounds() const;
    /// True when the point lies inside a filled path (non-zero winding) or on a stroke.
    bool hitTest(Point p) const;
    bool empty() const { return !mPaths || mPaths->empty(); }

private:
    Path& current();
    void extend(double x, double y);
    /// The paths to change: this drawing's own, copied first when a copy shares them.
    std::vector<Path>& writablePaths();
    /// Shared by the copies of a drawing until one of them changes (a board's tiles are 400
    /// copies of one template's drawings); null when there are none.
    std::shared_ptr<std::vector<Path>> mPaths;
    Fill mFill;
    Stroke mStroke;
    bool mOpen = false;
};

/// A display node that only draws vector graphics. Not a pointer target of its own: a hit on a
/// shape targets its parent.
class Shape : public DisplayObject {
public:
    const char* kind() const override { return "Shape"; }
    Graphics& graphics() { DisplayObject::invalidate(); return mGraphics; }
    /// The drawing to change when the new one differs from the old only within `local`.
    Graphics& graphicsChangingWithin(const Rectangle& local) {
        DisplayObject::invalidateWithin(local);
        return mGraphics;
    }
    const Graphics& graphics() const { return mGraphics; }
    bool isInteractive() const override { return false; }

protected:
    Rectangle contentBounds() const override { return mGraphics.bounds(); }
    bool hitTestContent(Point local) const override { return mGraphics.hitTest(local); }

private:
    Graphics mGraphics;
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace platform
