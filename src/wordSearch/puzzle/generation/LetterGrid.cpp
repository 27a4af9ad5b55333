// The board's letters on a plain grid.
#include "wordSearch/puzzle/generation/LetterGrid.h"

#include <algorithm>

namespace wordSearch {

// Stores the letters row by row in one flat array, where EMPTY marks a blank cell, and converts
// them to and from text rows that show blanks as dots. Call reset first, since it sets the size
// that the other methods rely on.
void LetterGrid::reset(int rows, int columns) {
    mRows = std::max(0, rows);
    mColumns = std::max(0, columns);
    mCells.assign(static_cast<size_t>(mRows * mColumns), EMPTY);
}

int LetterGrid::firstContaining(char letter) const {
    const auto found = std::find(mCells.begin(), mCells.end(), letter);
    return found == mCells.end() ? -1 : static_cast<int>(found - mCells.begin());
}

// Includes the starting cell and runs to the edge; a step of zero in both axes would never end.
void LetterGrid::ray(int index, Step step, std::string& out) const {
    out.clear();
    for (int row = rowOf(index), column = columnOf(index); contains(row, column); row += step.y, column += step.x) {
        out.push_back(at(row, column));
    }
}

std::vector<std::string> LetterGrid::rowTexts() const {
    std::vector<std::string> rows;
    for (int r = 0; r < mRows; ++r) {
        std::string line;
        for (int c = 0; c < mColumns; ++c) line.push_back(at(r, c) == EMPTY ? '.' : at(r, c));
        rows.push_back(std::move(line));
    }
    return rows;
}

// Keeps the current size: surplus text is ignored, and cells beyond short input keep their
// letters.
void LetterGrid::setRowTexts(const std::vector<std::string>& rows) {
    for (int r = 0; r < mRows && r < static_cast<int>(rows.size()); ++r) {
        const std::string& line = rows[static_cast<size_t>(r)];
        for (int c = 0; c < mColumns && c < static_cast<int>(line.size()); ++c) {
            set(indexOf(r, c), line[static_cast<size_t>(c)] == '.' ? EMPTY : line[static_cast<size_t>(c)]);
        }
    }
}

}  // namespace wordSearch
