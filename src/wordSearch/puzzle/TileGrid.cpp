// The board's tiles in row-major order, with the lookups that generation and selection need.
#include "wordSearch/puzzle/TileGrid.h"

#include <algorithm>

#include "wordSearch/puzzle/TileController.h"

namespace wordSearch {

// Owns the board's tiles in one flat row-major list and answers lookups by index, cell, letter or
// direction. A board is built by calling reset and then append once per cell, left to right and
// top to bottom. Lookups hand out raw pointers that stay valid until clear or reset.
TileGrid::TileGrid() = default;
TileGrid::~TileGrid() { clear(); }
TileGrid::TileGrid(TileGrid&&) noexcept = default;
TileGrid& TileGrid::operator=(TileGrid&&) noexcept = default;

void TileGrid::reset(int rows, int columns) {
    clear();
    mRows = rows;
    mColumns = columns;
    // In size_t: a product of two ints may not fit one.
    if (rows > 0 && columns > 0) mTiles.reserve(static_cast<size_t>(rows) * static_cast<size_t>(columns));
}

TileController& TileGrid::append(std::unique_ptr<TileController> tile) {
    mTiles.push_back(std::move(tile));
    return *mTiles.back();
}

void TileGrid::clear() {
    for (const auto& tile : mTiles) tile->cleanup();
    mTiles.clear();
    mRows = 0;
    mColumns = 0;
}

TileController* TileGrid::at(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    return mTiles[static_cast<size_t>(index)].get();
}

TileController* TileGrid::at(int row, int column) const {
    if (row < 0 || row >= mRows || column < 0 || column >= mColumns) return nullptr;
    // Without the column check above, column 10 of row 2 in a ten-column grid would become index
    // 30, the first tile of row 3.
    return at(row * mColumns + column);
}

TileController* TileGrid::firstContaining(const std::string& letter) const {
    for (const auto& tile : mTiles) {
        if (tile->getValue() == letter) return tile.get();
    }
    return nullptr;
}

// The walk starts from the tile's own row and column, so these must match its index. On a 4 × 4
// grid, index 5 with step (1, 1) gives tiles 5, 10 and 15. A step of (0, 0) would never leave the
// grid.
std::vector<TileController*> TileGrid::ray(int index, Step step) const {
    std::vector<TileController*> tiles;
    const TileController* from = at(index);
    if (!from) return tiles;
    int row = from->getRowIndex(), column = from->getColumnIndex();
    while (TileController* tile = at(row, column)) {
        tiles.push_back(tile);
        row += step.y;
        column += step.x;
    }
    return tiles;
}

}  // namespace wordSearch
