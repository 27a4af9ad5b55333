// Which cell the pointer means.
#include "wordSearch/model/board/CellPicker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wordSearch {

namespace {

// The eight directions a selection may run in.
constexpr Step EIGHT_STEPS[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// How far a value lies outside [low, low + size) (0 inside).
double outside(double v, double low, double size) {
    if (v < low) return low - v;
    if (v >= low + size) return v - (low + size);
    return 0;
}

bool inside(const GridLayout& layout, Cell cell) {
    return cell.row >= 0 && cell.row < layout.rows && cell.column >= 0 && cell.column < layout.columns;
}

}  // namespace

std::optional<Cell> cellAt(const GridLayout& layout, GridPoint point, double margin) {
    std::optional<Cell> nearest;
    double best = std::numeric_limits<double>::infinity();
    // Backwards, so that the topmost holder wins where squares overlap.
    for (int i = layout.rows * layout.columns - 1; i >= 0; --i) {
        const Cell cell{i / layout.columns, i % layout.columns};
        const double dx = outside(point.x, layout.left(cell), layout.width);
        const double dy = outside(point.y, layout.top(cell), layout.height);
        const double d = std::hypot(dx, dy);
        if (d == 0) return cell;
        if (d < best) {
            best = d;
            nearest = cell;
        }
    }
    return best <= margin ? nearest : std::nullopt;
}

Cell runEndToward(const GridLayout& layout, Cell start, GridPoint point) {
    const double w = layout.width, h = layout.height;
    const double vx = point.x - (layout.left(start) + w / 2);
    const double vy = point.y - (layout.top(start) + h / 2);
    // The direction whose step (in grid units) makes the smallest angle with the pointer.
    Step best{0, 0};
    double bestCos = -2;
    for (const Step& step : EIGHT_STEPS) {
        const double sx = step.x * w, sy = step.y * h;
        const double length = std::hypot(sx, sy);
        const double cosine = (vx * sx + vy * sy) / (length * std::max(std::hypot(vx, vy), 1e-9));
        if (cosine > bestCos) {
            bestCos = cosine;
            best = step;
        }
    }
    const double sx = best.x * w, sy = best.y * h;
    const int wanted = static_cast<int>(std::lround((vx * sx + vy * sy) / (sx * sx + sy * sy)));
    Cell end = start;
    for (int n = 1; n <= wanted; ++n) {
        const Cell next{start.row + n * best.y, start.column + n * best.x};
        if (!inside(layout, next)) break;
        end = next;
    }
    return end;
}

}  // namespace wordSearch
