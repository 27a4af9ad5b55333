// Which tile the pointer means: the tile whose drawn square holds it, and the straight run a
// drag from a start tile aims at.
#pragma once

#include "platform/geom/Geometry.h"

namespace wordSearch {

class TileController;
class TileGrid;

class TilePicker {
public:
    explicit TilePicker(const TileGrid& grid) : mGrid(grid) {}

    /// The tile whose drawn square holds `point` (grid coordinates); off every square, the
    /// nearest tile when its square lies within `margin` of the point, else null.
    TileController* tileAt(platform::Point point, double margin) const;
    /// The far end of the straight run from `start` toward `point`: along the one of the eight
    /// directions nearest to the pointer's angle from the start tile's centre, as many tiles as
    /// the pointer's projection onto that direction reaches (rounded), stopping at the grid's edge.
    TileController* runEndToward(const TileController& start, platform::Point point) const;

private:
    const TileGrid& mGrid;
};

}  // namespace wordSearch
