// Opaque cover: an axis-aligned rectangle filled with an opaque paint that holds the area.
#include "platform/render/Cover.h"

#include <algorithm>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {
namespace {

bool opaque(const Fill& fill) {
    if (fill.alpha < 1) return false;
    switch (fill.kind) {
        case Fill::Kind::None: return false;
        case Fill::Kind::Solid: return true;
        case Fill::Kind::Linear:
        case Fill::Kind::Radial:
            return !fill.stops.empty() &&
                   std::all_of(fill.stops.begin(), fill.stops.end(), [](const GradientStop& s) { return s.alpha >= 1; });
    }
    return false;
}

/// The rectangle a path outlines when it is one plain axis-aligned rectangle (four corners by
/// straight lines, perhaps closed back to the first).
bool asRectangle(const Path& path, Rectangle& out) {
    Point corners[5];
    int n = 0;
    for (const auto& c : path.commands) {
        if (c.op == PathCommand::Op::Close) continue;
        if (c.op == PathCommand::Op::CurveTo || n == 5 || (n > 0 && c.op == PathCommand::Op::MoveTo)) return false;
        corners[n++] = {c.x, c.y};
    }
    if (n == 5 && (corners[4].x != corners[0].x || corners[4].y != corners[0].y)) return false;
    if (n < 4) return false;
    for (int i = 0; i < 4; ++i) {
        const Point a = corners[i], b = corners[(i + 1) % 4];
        if (a.x != b.x && a.y != b.y) return false;
    }
    const double x0 = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const double x1 = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const double y0 = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    const double y1 = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    // Four axis-aligned sides through the box's corners only: no bow tie, no degenerate line.
    for (int i = 0; i < 4; ++i)
        if ((corners[i].x != x0 && corners[i].x != x1) || (corners[i].y != y0 && corners[i].y != y1)) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return out.width > 0 && out.height > 0;
}

bool holds(const Rectangle& outer, const Rectangle& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.right() >= inner.right() && outer.bottom() >= inner.bottom();
}

bool graphicsCover(const Graphics& g, const Matrix& m, const Rectangle& deviceRect) {
    for (const auto& path : g.paths()) {
        Rectangle r;
        if (opaque(path.fill) && asRectangle(path, r) && holds(m.transformRect(r), deviceRect)) return true;
    }
    return false;
}

/// Levels below a node at which a background may still be found.
constexpr int MAX_DEPTH = 4;

bool covers(const DisplayObject& node, const Matrix& m, double alpha, const Rectangle& deviceRect, int depth) {
    if (!node.visible() || alpha * node.alpha() < 1 || node.tint().strength > 0 || node.scrollRect()) return false;
    // Only scaling and moving keep a rectangle a rectangle.
    if (m.b != 0 || m.c != 0) return false;
    if (auto* shape = dynamic_cast<const Shape*>(&node)) return graphicsCover(shape->graphics(), m, deviceRect);
    if (auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        if (const Graphics* g = sprite->graphicsOrNull(); g && graphicsCover(*g, m, deviceRect)) return true;
    }
    auto* container = dynamic_cast<const DisplayObjectContainer*>(&node);
    if (!container || depth >= MAX_DEPTH) return false;
    // The bottom visible child: where a screen or a panel keeps its background.
    for (const auto& child : container->children()) {
        if (!child || !child->visible()) continue;
        return !child->scrollRect() && covers(*child, m * child->localMatrix(), 1, deviceRect, depth + 1);
    }
    return false;
}

}  // namespace

bool coversOpaquely(const DisplayObject& node, const Matrix& m, double alpha, const Rectangle& deviceRect) {
    return covers(node, m, alpha, deviceRect, 0);
}

bool coveredWithin(const DisplayObject& root, const Matrix& m, const Rectangle& deviceRect, int levels) {
    if (covers(root, m, 1, deviceRect, 0)) return true;
    auto* container = dynamic_cast<const DisplayObjectContainer*>(&root);
    if (levels <= 0 || !container || !root.visible() || root.alpha() < 1 || root.tint().strength > 0) return false;
    for (const auto& child : container->children()) {
        if (child && !child->scrollRect() && coveredWithin(*child, m * child->localMatrix(), deviceRect, levels - 1))
            return true;
    }
    return false;
}

}  // namespace platform
