// The board's letters on a plain grid: one upper-case letter a cell, no display.
#pragma once

#include <string>
#include <vector>

#include "wordSearch/model/board/Direction.h"

namespace wordSearch {

class LetterGrid {
public:
    /// The value of a cell that holds no letter yet.
    static constexpr char EMPTY = '\0';

    LetterGrid() = default;
    LetterGrid(int rows, int columns) { reset(rows, columns); }

    /// Every cell empty, at the new size.
    void reset(int rows, int columns);

    int rows() const { return mRows; }
    int columns() const { return mColumns; }
    /// Number of cells.
    int size() const { return static_cast<int>(mCells.size()); }
    bool contains(int row, int column) const { return row >= 0 && row < mRows && column >= 0 && column < mColumns; }
    /// The row-major index of a cell inside the grid.
    int indexOf(int row, int column) const { return row * mColumns + column; }
    int rowOf(int index) const { return index / mColumns; }
    int columnOf(int index) const { return index % mColumns; }
    /// The letter of a cell inside the grid (EMPTY for none).
    char at(int index) const { return mCells[static_cast<size_t>(index)]; }
    char at(int row, int column) const { return at(indexOf(row, column)); }
    void set(int index, char letter) { mCells[static_cast<size_t>(index)] = letter; }
    /// Every cell in row-major order.
    const char* cells() const { return mCells.data(); }
    /// The first cell in row-major order holding `letter`, or -1.
    int firstContaining(char letter) const;
    /// The letters from `index` to the edge going `step`, the cell itself first, into `out`.
    void ray(int index, Step step, std::string& out) const;
    /// Letters row by row, "." for an empty cell.
    std::vector<std::string> rowTexts() const;
    /// Letters row by row as given (every cell, "." for an empty one).
    void setRowTexts(const std::vector<std::string>& rows);

private:
    int mRows = 0;
    int mColumns = 0;
    std::vector<char> mCells;
};

}  // namespace wordSearch
