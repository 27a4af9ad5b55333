// The board's letters on a plain grid: one upper-case letter a cell, no display, and for each
// letter the set of cells holding it, kept up to date as cells change.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "wordSearch/model/board/Direction.h"
#include "wordSearch/model/generation/CellBits.h"

namespace wordSearch {

class LetterGrid {
public:
    /// The value of a cell that holds no letter yet.
    static constexpr char EMPTY = '\0';

    LetterGrid() { reset(0, 0); }
    LetterGrid(int rows, int columns) { reset(rows, columns); }
    LetterGrid(const LetterGrid& other) { *this = other; }
    LetterGrid& operator=(const LetterGrid& other);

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
    void set(int index, char letter);
    /// Every cell in row-major order.
    const char* cells() const { return mCells.data(); }
    /// The first cell in row-major order holding `letter`, or -1.
    int firstContaining(char letter) const;
    /// How many cells the ray from `index` going `step` holds: the cell itself and each next one
    /// to the edge.
    int rayLength(int index, Step step) const {
        const int row = rowOf(index), column = columnOf(index);
        // Cells to the edge on each axis that moves; the nearer edge ends the ray.
        int length = mRows > mColumns ? mRows : mColumns;
        if (step.y > 0 && mRows - row < length) length = mRows - row;
        if (step.y < 0 && row + 1 < length) length = row + 1;
        if (step.x > 0 && mColumns - column < length) length = mColumns - column;
        if (step.x < 0 && column + 1 < length) length = column + 1;
        return length > 0 ? length : 0;
    }
    /// The letters from `index` to the edge going `step`, the cell itself first, into `out`.
    void ray(int index, Step step, std::string& out) const;
    /// Words of each cell set (cellBits).
    int setWords() const { return mSetWords; }
    /// The cells holding `letter` (EMPTY: the empty cells), as a set of setWords() words. Valid
    /// until the next reset. The set has setWords() + 2 zero words before and after it, so
    /// that a read moved by less than the grid's cell count never leaves it
    /// (cellBits::Shift::readPadded).
    const cellBits::Word* cellsHolding(char letter) const;
    /// The set (setWords() words) of start cells from which a run of `length` cells going
    /// `step` stays inside the grid. Valid until the next reset (for a unit step; until the
    /// next call for any other).
    const cellBits::Word* startsInside(Step step, int length) const;
    /// Letters row by row, "." for an empty cell.
    std::vector<std::string> rowTexts() const;
    /// Letters row by row as given (every cell, "." for an empty one).
    void setRowTexts(const std::vector<std::string>& rows);

private:
    static constexpr uint16_t NO_SET = 0xFFFF;
    cellBits::Word* setOf(char letter);

    int mRows = 0;
    int mColumns = 0;
    std::vector<char> mCells;
    int mSetWords = 0;
    /// Zero words before and after each set, and the distance from one set to the next.
    int mSetPad = 0;
    int mSetStride = 0;
    /// Which of mSets holds each letter's cells (NO_SET: no cell has held it since the reset).
    std::array<uint16_t, 256> mSetIndex{};
    /// One set a letter, in the order the letters first came; room is reserved for every byte
    /// value so that a new letter never moves the sets handed out.
    std::vector<cellBits::Word> mSets;
    std::vector<cellBits::Word> mNoCells;
    /// startsInside's sets of unit steps, worked out once per size: slot (step, length).
    mutable std::vector<char> mStartsKnown;
    mutable std::vector<cellBits::Word> mStarts;
    mutable std::vector<cellBits::Word> mOtherStarts;
};

}  // namespace wordSearch
