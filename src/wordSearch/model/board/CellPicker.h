// Which cell the pointer means: the cell whose drawn square holds it, and the far end of the
// straight run a drag from a start cell aims at.
#pragma once

#include <optional>

#include "wordSearch/model/board/Cell.h"

namespace wordSearch {

/// Where the cells are drawn, in the grid's own units: cell (r, c) has its top-left corner at
/// (originX + c * pitchX, originY + r * pitchY) and is width × height (a square may reach a
/// fraction of a unit into its neighbour's).
struct GridLayout {
    int rows = 0;
    int columns = 0;
    double originX = 0;
    double originY = 0;
    double pitchX = 1;
    double pitchY = 1;
    double width = 1;
    double height = 1;

    double left(Cell cell) const { return originX + cell.column * pitchX; }
    double top(Cell cell) const { return originY + cell.row * pitchY; }
};

/// A point in the grid's units.
struct GridPoint {
    double x = 0;
    double y = 0;
};

/// The cell whose square holds `point`; off every square, the nearest cell when its square lies
/// within `margin` of the point, else nullopt. Where squares overlap, the later cell in
/// row-major order wins (it is drawn on top).
std::optional<Cell> cellAt(const GridLayout& layout, GridPoint point, double margin);

/// The far end of the straight run from `start` toward `point`: along the one of the eight
/// directions nearest to the pointer's angle from the start's centre, as many cells as the
/// pointer's projection onto that direction reaches (rounded), stopping at the grid's edge.
Cell runEndToward(const GridLayout& layout, Cell start, GridPoint point);

}  // namespace wordSearch
