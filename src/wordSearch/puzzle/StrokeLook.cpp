// How a run of tiles is drawn as one band: the look read from a template, the band drawn.
#include "wordSearch/puzzle/StrokeLook.h"

#include <algorithm>

namespace wordSearch {

// Turns a template piece into plain numbers and paints runs of tiles with them. readStrokeLook
// supplies the colours, radius and centre in template units; drawRun and bandArea scale these to
// grid units and pass each tile corner through centreOf, so the painted band and its computed area
// share one centre line. A look with no radius draws nothing.
StrokeLook readStrokeLook(const platform::DisplayObjectContainer& clip, const std::string& piece) {
    StrokeLook look;
    const auto shape = std::dynamic_pointer_cast<platform::Shape>(clip.getChildByName(piece));
    if (!shape) return look;
    bool filled = false, stroked = false;
    for (const platform::Path& path : shape->graphics().paths()) {
        if (!filled && path.fill.kind == platform::Fill::Kind::Solid) {
            filled = true;
            look.fill = path.fill.color;
            look.fillAlpha = path.fill.alpha;
            const platform::Rectangle& b = path.bounds;
            look.radius = std::min(b.width, b.height) / 2;
            look.centre = {b.x + b.width / 2, b.y + b.height / 2};
        }
        if (!stroked && path.stroke.thickness > 0) {
            stroked = true;
            look.outline = path.stroke.color;
            look.outlineAlpha = path.stroke.alpha;
            look.outlineWidth = path.stroke.thickness;
        }
    }
    return look;
}

namespace {

// With a centre of (32, 32) and a scale of 0.5, the corner (100, 40) gives (116, 56).
platform::Point centreOf(platform::Point corner, const StrokeLook& look, double scale) {
    return {corner.x + look.centre.x * scale, corner.y + look.centre.y * scale};
}

}  // namespace

void drawRun(platform::Graphics& g, const std::vector<platform::Point>& corners, bool straight,
             const StrokeLook& look, double scale, std::optional<uint32_t> fill) {
    // Cleared before the early return, so an empty run or look also wipes the previous band.
    g.clear();
    if (corners.empty() || look.empty()) return;
    if (look.outlineWidth > 0) g.lineStyle(look.outlineWidth * scale, look.outline, look.outlineAlpha);
    g.beginFill(fill.value_or(look.fill), look.fillAlpha);
    const double r = look.radius * scale;
    if (straight) {
        const platform::Point a = centreOf(corners.front(), look, scale), b = centreOf(corners.back(), look, scale);
        // A run of one tile has equal ends, so the capsule shrinks to a dot.
        g.drawCapsule(a.x, a.y, b.x, b.y, r);
    } else {
        for (const platform::Point& corner : corners) {
            const platform::Point c = centreOf(corner, look, scale);
            g.drawCircle(c.x, c.y, r);
        }
    }
    g.endFill();
}

platform::Rectangle bandArea(platform::Point fromCorner, platform::Point toCorner, const StrokeLook& look, double scale) {
    const platform::Point a = centreOf(fromCorner, look, scale), b = centreOf(toCorner, look, scale);
    // Radius 24, outline 4 and scale 0.5 reach (24 + 2) * 0.5 + 1 = 14 units.
    const double reach = look.reach() * scale + 1;
    const double left = std::min(a.x, b.x) - reach, top = std::min(a.y, b.y) - reach;
    return {left, top, std::max(a.x, b.x) + reach - left, std::max(a.y, b.y) + reach - top};
}

}  // namespace wordSearch
