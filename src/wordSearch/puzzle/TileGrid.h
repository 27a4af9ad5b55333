// The board's tiles in row-major order, with the lookups that generation and selection need.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "wordSearch/model/board/Direction.h"

namespace wordSearch {

class TileController;

class TileGrid {
public:
    TileGrid();
    ~TileGrid();
    TileGrid(TileGrid&&) noexcept;
    TileGrid& operator=(TileGrid&&) noexcept;

    /// Cleans up and drops every tile, then sets the size (no tiles yet).
    void reset(int rows, int columns);
    /// Appends the next tile in row-major order.
    TileController& append(std::unique_ptr<TileController> tile);
    /// Cleans up and drops every tile; the size becomes 0 × 0.
    void clear();

    int rows() const { return mRows; }
    int columns() const { return mColumns; }
    /// Number of tiles.
    int size() const { return static_cast<int>(mTiles.size()); }
    /// The tile at a row-major index, or null.
    TileController* at(int index) const;
    /// The tile of a cell, or null for a cell outside the grid.
    TileController* at(int row, int column) const;
    /// The first tile in row-major order whose letter is `letter`, or null.
    TileController* firstContaining(const std::string& letter) const;
    /// The tiles from `index` to the edge of the grid going `step`, the tile itself first.
    std::vector<TileController*> ray(int index, Step step) const;
    /// Every tile in row-major order.
    const std::vector<std::unique_ptr<TileController>>& tiles() const { return mTiles; }

private:
    int mRows = 0;
    int mColumns = 0;
    std::vector<std::unique_ptr<TileController>> mTiles;
};

}  // namespace wordSearch
