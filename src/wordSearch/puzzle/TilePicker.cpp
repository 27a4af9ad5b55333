// Which tile the pointer means: the tile under it, and the straight run a drag aims at.
#include "wordSearch/puzzle/TilePicker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "wordSearch/model/board/Direction.h"
#include "wordSearch/puzzle/TileController.h"
#include "wordSearch/puzzle/TileGrid.h"

namespace wordSearch {

namespace {

// The eight directions a selection may run in.
constexpr Step EIGHT_STEPS[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// How far a point lies outside a tile's drawn square on one axis (0 inside).
double outside(double v, double low, double size) {
    if (v < low) return low - v;
    if (v >= low + size) return v - (low + size);
    return 0;
}

}  // namespace

TileController* TilePicker::tileAt(platform::Point point, double margin) const {
    TileController* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    // Tiles drawn later lie on top where squares overlap by a fraction of a unit: the scan
    // runs backwards so that the topmost holder wins.
    for (int i = mGrid.size() - 1; i >= 0; --i) {
        TileController* tile = mGrid.at(i);
        const double dx = outside(point.x, tile->getXPosition(), tile->getWidth());
        const double dy = outside(point.y, tile->getYPosition(), tile->getHeight());
        const double d = std::hypot(dx, dy);
        if (d == 0) return tile;
        if (d < best) {
            best = d;
            nearest = tile;
        }
    }
    return best <= margin ? nearest : nullptr;
}

TileController* TilePicker::runEndToward(const TileController& start, platform::Point point) const {
    const double w = start.getWidth(), h = start.getHeight();
    const double vx = point.x - (start.getXPosition() + w / 2);
    const double vy = point.y - (start.getYPosition() + h / 2);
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
    TileController* end = mGrid.at(start.getRowIndex(), start.getColumnIndex());
    for (int n = 1; n <= wanted; ++n) {
        TileController* next = mGrid.at(start.getRowIndex() + n * best.y, start.getColumnIndex() + n * best.x);
        if (!next) break;
        end = next;
    }
    return end;
}

}  // namespace wordSearch
