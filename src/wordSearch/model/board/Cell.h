// Grid cells, and the run of cells that a selection from one cell toward another covers.
#pragma once

#include <vector>

#include "wordSearch/model/board/Direction.h"

namespace wordSearch {

/// A grid cell as (row, column); row 0 is the top row.
struct Cell {
    int row = 0;
    int column = 0;
    bool operator==(const Cell&) const = default;
};

/// The step from one cell to another (column difference, row difference).
inline Step stepBetween(Cell from, Cell to) { return {to.column - from.column, to.row - from.row}; }

/// True when the two cells share a row, a column or a diagonal (a cell with itself too).
bool isStraightRun(Cell start, Cell end);

/// The cells of the run from `start` toward `end`: the straight line for a row, column or
/// diagonal, the rounded line otherwise; `end` always last, no cell twice in a row.
std::vector<Cell> traceSelection(Cell start, Cell end);

}  // namespace wordSearch
