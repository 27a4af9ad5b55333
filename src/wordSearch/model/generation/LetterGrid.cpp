// The board's letters on a plain grid.
#include "wordSearch/model/generation/LetterGrid.h"

#include <algorithm>

namespace wordSearch {

void LetterGrid::reset(int rows, int columns) {
    mRows = std::max(0, rows);
    mColumns = std::max(0, columns);
    mCells.assign(static_cast<size_t>(mRows * mColumns), EMPTY);
}

int LetterGrid::firstContaining(char letter) const {
    const auto found = std::find(mCells.begin(), mCells.end(), letter);
    return found == mCells.end() ? -1 : static_cast<int>(found - mCells.begin());
}

void LetterGrid::ray(int index, Step step, std::string& out) const {
    out.clear();
    const int row = rowOf(index), column = columnOf(index);
    // Cells to the edge on each axis that moves; the nearer edge ends the ray.
    int length = std::max(mRows, mColumns);
    if (step.y > 0) length = std::min(length, mRows - row);
    if (step.y < 0) length = std::min(length, row + 1);
    if (step.x > 0) length = std::min(length, mColumns - column);
    if (step.x < 0) length = std::min(length, column + 1);
    out.resize(static_cast<size_t>(std::max(0, length)));
    const int stride = step.y * mColumns + step.x;
    for (int i = 0, cell = index; i < length; ++i, cell += stride) out[static_cast<size_t>(i)] = mCells[static_cast<size_t>(cell)];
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

void LetterGrid::setRowTexts(const std::vector<std::string>& rows) {
    for (int r = 0; r < mRows && r < static_cast<int>(rows.size()); ++r) {
        const std::string& line = rows[static_cast<size_t>(r)];
        for (int c = 0; c < mColumns && c < static_cast<int>(line.size()); ++c) {
            set(indexOf(r, c), line[static_cast<size_t>(c)] == '.' ? EMPTY : line[static_cast<size_t>(c)]);
        }
    }
}

}  // namespace wordSearch
