// Recording of vector drawing commands, their bounds, and point hit tests on the geometry.
#include "platform/display/Graphics.h"

#include <cmath>

namespace platform {

namespace {
constexpr int CURVE_STEPS = 8;  // line pieces per quadratic curve when testing hits

// One sub-path as straight pieces. flatten() starts each with a point, so the tests below can rely
// on at least one; closed matters only to strokes, since fills wrap round anyway.
struct Polyline {
    std::vector<Point> points;
    bool closed = false;
};

std::vector<Polyline> flatten(const Path& path) {
    std::vector<Polyline> out;
    Point pen;
    for (const auto& c : path.commands) {
        switch (c.op) {
            case PathCommand::Op::MoveTo:
                out.push_back({{{c.x, c.y}}, false});
                pen = {c.x, c.y};
                break;
            case PathCommand::Op::LineTo:
                if (out.empty()) out.push_back({{pen}, false});
                out.back().points.push_back({c.x, c.y});
                pen = {c.x, c.y};
                break;
            case PathCommand::Op::CurveTo:
                if (out.empty()) out.push_back({{pen}, false});
                for (int i = 1; i <= CURVE_STEPS; ++i) {
                    // The pen holds the curve's start until the loop ends, and i starts at 1
                    // because that point is already in the list. From (0,0) with control (4,8) to
                    // (8,0), i = 4 gives t = 0.5 and the point (4,4).
                    double t = double(i) / CURVE_STEPS, u = 1 - t;
                    out.back().points.push_back({u * u * pen.x + 2 * u * t * c.cx + t * t * c.x,
                                                 u * u * pen.y + 2 * u * t * c.cy + t * t * c.y});
                }
                pen = {c.x, c.y};
                break;
            case PathCommand::Op::Close:
                if (!out.empty()) {
                    out.back().closed = true;
                    pen = out.back().points.front();
                }
                break;
        }
    }
    return out;
}

// Non-zero winding over every sub-path, each closed for filling as Flash and cairo do.
bool insideFill(const std::vector<Polyline>& lines, Point p) {
    int winding = 0;
    for (const auto& l : lines) {
        size_t n = l.points.size();
        for (size_t i = 0; i < n; ++i) {
            // The modulo joins the last point to the first, so an open sub-path is filled as if
            // closed.
            Point a = l.points[i], b = l.points[(i + 1) % n];
            // An edge counts from its upper end up to but not including its lower end, so a corner
            // level with p is not counted twice and a horizontal edge never counts.
            if (a.y <= p.y) {
                // The cross product tells whether the edge passes to the right of p. For a 10 by
                // 10 square drawn from (0,0) and p = (5,5), the right edge gives 50 and adds one,
                // while the left edge fails its test, so winding ends at 1.
                if (b.y > p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) > 0) ++winding;
            } else if (b.y <= p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) < 0) {
                --winding;
            }
        }
    }
    // Overlapping sub-paths that run in opposite directions cancel to 0 and leave a hole; those
    // running the same way stay filled.
    return winding != 0;
}

double distanceToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // Clamping t keeps the nearest point on the segment, which gives strokes round ends: for (0,0)
    // to (10,0) and p = (13,4), t goes from 1.3 to 1 and the distance is 5. A zero-length segment
    // uses t = 0 and measures to a.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool onStroke(const std::vector<Polyline>& lines, Point p, double halfWidth) {
    for (const auto& l : lines) {
        size_t n = l.points.size();
        // A closed sub-path has one more segment, from its last point back to its first.
        size_t segments = l.closed ? n : n - 1;
        // A lone point has no segments, so it is tested as a dot of radius halfWidth.
        if (n == 1 && distanceToSegment(p, l.points[0], l.points[0]) <= halfWidth) return true;
        for (size_t i = 0; n > 1 && i < segments; ++i) {
            if (distanceToSegment(p, l.points[i], l.points[(i + 1) % n]) <= halfWidth) return true;
        }
    }
    return false;
}
}  // namespace

const std::vector<Path>& Graphics::paths() const {
    static const std::vector<Path> none;
    return mPaths ? *mPaths : none;
}

// Copying a Graphics shares the path list, so every change must go through here: a list with other
// owners is duplicated first, otherwise the change would show in all the copies.
std::vector<Path>& Graphics::writablePaths() {
    if (!mPaths) {
        mPaths = std::make_shared<std::vector<Path>>();
    } else if (mPaths.use_count() > 1) {
        mPaths = std::make_shared<std::vector<Path>>(*mPaths);
    }
    return *mPaths;
}

void Graphics::clear() {
    // Lets go of this drawing's share only; copies that hold the same list keep their paths.
    mPaths.reset();
    mFill = {};
    mStroke = {};
    mOpen = false;
}

void Graphics::beginFill(uint32_t color, double alpha) {
    Fill f;
    f.kind = Fill::Kind::Solid;
    f.color = color;
    f.alpha = alpha;
    beginGradientFill(f);
}

void Graphics::beginGradientFill(const Fill& gradient) {
    // Must come before the assignment because endFill() resets mFill. It also ends the open path,
    // so the next command starts one with the new fill.
    endFill();
    mFill = gradient;
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
    mStroke = {thickness, color, alpha};
    // A path that has not started takes the new style; a started one keeps its own and the
    // drawing goes on in a new path from the pen's position, as Flash starts a new stroke.
    if (!mOpen) return;
    Path& p = writablePaths().back();
    if (p.commands.empty()) {
        p.stroke = mStroke;
        return;
    }
    const PathCommand& last = p.commands.back();
    // The position is copied out because moveTo() below may grow the path list and leave p and
    // last dangling.
    Point pen{last.x, last.y};
    if (last.op == PathCommand::Op::Close) {
        for (auto it = p.commands.rbegin(); it != p.commands.rend(); ++it) {
            if (it->op == PathCommand::Op::MoveTo) { pen = {it->x, it->y}; break; }
        }
    }
    // Forces moveTo() to start a new path, which takes the unchanged fill and the new stroke.
    mOpen = false;
    moveTo(pen.x, pen.y);
}

void Graphics::endFill() {
    mOpen = false;
    mFill = {};
}

Path& Graphics::current() {
    if (!mOpen) {
        // The path takes its own copy of the fill and stroke here, so later style calls don't
        // alter what is already recorded.
        writablePaths().push_back({mFill, mStroke, {}, {}});
        mOpen = true;
    }
    return writablePaths().back();
}

// Grows the open path's box by a point padded with half the stroke. Call it after the command is
// recorded, because the command count tells whether this is the first point.
void Graphics::extend(double x, double y) {
    Path& p = current();
    double h = p.stroke.thickness / 2;
    Rectangle pt{x - h, y - h, 2 * h, 2 * h};
    if (p.commands.size() <= 1) {
        // The first point replaces the default box, which would otherwise pull the origin into the
        // bounds. With thickness 4, moveTo(10,10) gives (8,8,4,4), and lineTo(20,10) then widens
        // it to (8,8,14,4).
        p.bounds = pt;
        return;
    }
    double l = std::min(p.bounds.x, pt.x), t = std::min(p.bounds.y, pt.y);
    double r = std::max(p.bounds.right(), pt.right()), b = std::max(p.bounds.bottom(), pt.bottom());
    p.bounds = {l, t, r - l, b - t};
}

void Graphics::moveTo(double x, double y) {
    // In an open path this adds a sub-path rather than a new path, so both are filled together
    // under the winding rule.
    current().commands.push_back({PathCommand::Op::MoveTo, x, y});
    extend(x, y);
}

void Graphics::lineTo(double x, double y) {
    // The pen starts at the origin, as in Flash.
    if (current().commands.empty()) moveTo(0, 0);
    current().commands.push_back({PathCommand::Op::LineTo, x, y});
    extend(x, y);
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    if (current().commands.empty()) moveTo(0, 0);
    // PathCommand stores the end point before the control point, the reverse of this method's
    // parameters.
    current().commands.push_back({PathCommand::Op::CurveTo, x, y, cx, cy});
    extend(cx, cy);  // the control point bounds the curve: a safe, slightly generous box
    extend(x, y);
}

void Graphics::drawRect(double x, double y, double w, double h) {
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    // Close carries the starting corner, which is already inside the bounds, so extend() isn't
    // needed.
    current().commands.push_back({PathCommand::Op::Close, x, y});
}

namespace {
// An elliptical arc as quadratic pieces of at most 45 degrees (angles in radians, y down).
template <class CurveFn>
void arc(double cx, double cy, double rx, double ry, double from, double to, CurveFn curve) {
    // The small subtraction stops rounding from adding a piece: a quarter turn gives 2 and a full
    // turn 8. Only control and end points are emitted, so the caller must already have the pen at
    // the from angle.
    int pieces = std::max(1, int(std::ceil(std::abs(to - from) / (M_PI / 4) - 1e-9)));
    double step = (to - from) / pieces;
    // Puts the control point where the tangents at both ends of a piece meet, about 1.082 radii
    // out for 45 degrees.
    double k = 1 / std::cos(step / 2);
    for (int i = 0; i < pieces; ++i) {
        double a1 = from + (i + 1) * step, mid = a1 - step / 2;
        curve(cx + rx * k * std::cos(mid), cy + ry * k * std::sin(mid), cx + rx * std::cos(a1),
              cy + ry * std::sin(a1));
    }
}
}  // namespace

void Graphics::drawRoundRect(double x, double y, double w, double h, double radius) {
    // The radius is limited to half the shorter side so that corners can't overlap: 100 by 40 with
    // radius 30 uses 20.
    double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
    if (r <= 0) {
        drawRect(x, y, w, h);
        return;
    }
    auto curve = [this](double qx, double qy, double ex, double ey) { curveTo(qx, qy, ex, ey); };
    // Runs clockwise on screen from the top edge; each line ends exactly where the next corner's
    // arc begins.
    moveTo(x + r, y);
    lineTo(x + w - r, y);
    arc(x + w - r, y + r, r, r, -M_PI / 2, 0, curve);
    lineTo(x + w, y + h - r);
    arc(x + w - r, y + h - r, r, r, 0, M_PI / 2, curve);
    lineTo(x + r, y + h);
    arc(x + r, y + h - r, r, r, M_PI / 2, M_PI, curve);
    lineTo(x, y + r);
    arc(x + r, y + r, r, r, M_PI, 3 * M_PI / 2, curve);
    current().commands.push_back({PathCommand::Op::Close, x + r, y});
}

void Graphics::drawCircle(double cx, double cy, double r) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r); }

void Graphics::drawCapsule(double x0, double y0, double x1, double y1, double r) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    // Coinciding ends have no direction, and the division by length below would fail.
    if (length <= 0) {
        drawCircle(x0, y0, r);
        return;
    }
    // The offset from the centre line to one side, r long. From (0,0) to (10,0) with r = 2 it is
    // (0,2), so side is a quarter turn.
    const double nx = -(y1 - y0) / length * r, ny = (x1 - x0) / length * r;
    const double side = std::atan2(ny, nx);
    auto curve = [this](double qx, double qy, double ex, double ey) { curveTo(qx, qy, ex, ey); };
    // Along one side, half round the far end, back along the other side, half round the near end.
    moveTo(x0 + nx, y0 + ny);
    lineTo(x1 + nx, y1 + ny);
    // The angle must decrease so that the cap bulges outward: in that example it passes through
    // angle 0, at (12,0).
    arc(x1, y1, r, r, side, side - M_PI, curve);
    lineTo(x0 - nx, y0 - ny);
    arc(x0, y0, r, r, side - M_PI, side - 2 * M_PI, curve);
    current().commands.push_back({PathCommand::Op::Close, x0 + nx, y0 + ny});
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    // Starts at the rightmost point, angle 0, where the full-turn arc begins and ends.
    moveTo(cx + rx, cy);
    arc(cx, cy, rx, ry, 0, 2 * M_PI,
        [this](double qx, double qy, double ex, double ey) { curveTo(qx, qy, ex, ey); });
    current().commands.push_back({PathCommand::Op::Close, cx + rx, cy});
}

Rectangle Graphics::bounds() const {
    Rectangle r;
    // Each box includes curve control points, so the result can be larger than what is drawn.
    for (const auto& p : paths()) r = r.united(p.bounds);
    return r;
}

bool Graphics::hitTest(Point p) const {
    for (const auto& path : paths()) {
        if (!path.bounds.contains(p.x, p.y) && path.stroke.thickness <= 0) {
            // Cheap rejection; stroked paths may reach exactly the box edge, so test those fully.
            continue;
        }
        auto lines = flatten(path);
        // Alpha plays no part, so a fully transparent fill still takes hits.
        if (path.fill.kind != Fill::Kind::None && insideFill(lines, p)) return true;
        if (path.stroke.thickness > 0 && onStroke(lines, p, path.stroke.thickness / 2)) return true;
    }
    return false;
}

}  // namespace platform
