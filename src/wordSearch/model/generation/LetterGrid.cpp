// The board's letters on a plain grid.
#include "wordSearch/model/generation/LetterGrid.h"

#include <algorithm>

namespace wordSearch {

// Keeps each cell's letter twice, as a character in mCells and as a bit in that letter's cell set,
// so that word searches can test 64 cells at a time. reset() sizes both and puts every cell in the
// EMPTY set; after that, set() moves a cell from one letter's set to another's. Sets are created
// by setOf() when a letter first appears, and cellsHolding() reads them without creating any.
// startsInside() depends only on the grid's size, so it caches its answers for unit steps across
// resets that keep the size.
void LetterGrid::reset(int rows, int columns) {
    const bool sameSize = std::max(0, rows) == mRows && std::max(0, columns) == mColumns && !mStartsKnown.empty();
    mRows = std::max(0, rows);
    mColumns = std::max(0, columns);
    mCells.assign(static_cast<size_t>(mRows * mColumns), EMPTY);
    mSetWords = cellBits::wordsFor(size());
    mSetPad = mSetWords + 2;
    // For 10 x 10 cells a set takes 2 words and each pad 4, so sets lie 10 words apart.
    mSetStride = mSetPad + mSetWords + mSetPad;
    mNoCells.assign(static_cast<size_t>(mSetStride), 0);
    mSetIndex.fill(NO_SET);
    mSets.clear();
    mSets.reserve(static_cast<size_t>(mSetStride) * 256);
    cellBits::Word* empty = setOf(EMPTY);
    if (size() > 0) cellBits::setRange(empty, 0, size() - 1);
    // The starts of runs depend on the size alone: a grid of the same size keeps them.
    if (sameSize) return;
    const int side = std::max(mRows, mColumns);
    // Nine unit steps (the zero step included) times the lengths 0..side.
    mStartsKnown.assign(static_cast<size_t>(9 * (side + 1)), 0);
    mStarts.assign(mStartsKnown.size() * static_cast<size_t>(mSetWords), 0);
}

LetterGrid& LetterGrid::operator=(const LetterGrid& other) {
    if (this == &other) return *this;
    mRows = other.mRows;
    mColumns = other.mColumns;
    mCells = other.mCells;
    mSetWords = other.mSetWords;
    mSetPad = other.mSetPad;
    mSetStride = other.mSetStride;
    mSetIndex = other.mSetIndex;
    mNoCells = other.mNoCells;
    // The copy keeps the room for every letter, so that its sets never move either.
    mSets.clear();
    mSets.reserve(static_cast<size_t>(mSetStride) * 256);
    mSets.insert(mSets.end(), other.mSets.begin(), other.mSets.end());
    mStartsKnown = other.mStartsKnown;
    mStarts = other.mStarts;
    return *this;
}

// Returns the first word after the leading pad, creating a zeroed set for a new letter. At most
// 256 byte values can ask for one, so the growth stays within the reserved room and earlier
// pointers hold.
cellBits::Word* LetterGrid::setOf(char letter) {
    uint16_t& index = mSetIndex[static_cast<unsigned char>(letter)];
    if (index == NO_SET) {
        index = static_cast<uint16_t>(mSets.size() / static_cast<size_t>(mSetStride));
        mSets.resize(mSets.size() + static_cast<size_t>(mSetStride), 0);
    }
    return mSets.data() + static_cast<size_t>(index) * static_cast<size_t>(mSetStride) + static_cast<size_t>(mSetPad);
}

const cellBits::Word* LetterGrid::cellsHolding(char letter) const {
    const uint16_t index = mSetIndex[static_cast<unsigned char>(letter)];
    // A letter without a set gets the shared zero set, padded like the others, so callers need no
    // special case.
    if (index == NO_SET) return mNoCells.data() + mSetPad;
    return mSets.data() + static_cast<size_t>(index) * static_cast<size_t>(mSetStride) + static_cast<size_t>(mSetPad);
}

void LetterGrid::set(int index, char letter) {
    char& cell = mCells[static_cast<size_t>(index)];
    if (cell == letter) return;
    // Must run before the cell is overwritten, since the old letter names the set to leave; each
    // cell stays in exactly one set.
    cellBits::clear(setOf(cell), index);
    cellBits::set(setOf(letter), index);
    cell = letter;
}

int LetterGrid::firstContaining(char letter) const {
    const auto found = std::find(mCells.begin(), mCells.end(), letter);
    return found == mCells.end() ? -1 : static_cast<int>(found - mCells.begin());
}

const cellBits::Word* LetterGrid::startsInside(Step step, int length) const {
    const int side = std::max(mRows, mColumns);
    const bool unit = step.x >= -1 && step.x <= 1 && step.y >= -1 && step.y <= 1;
    // Runs longer than the grid's side start nowhere; the others are worked out once a size.
    if (length > side || length <= 0) return mNoCells.data() + mSetPad;
    // With side 10, step x = 1, y = 0 and length 5 give (2 * 3 + 0 + 1) * 11 + 5 = 82.
    const size_t slot = unit ? static_cast<size_t>(((step.x + 1) * 3 + step.y + 1) * (side + 1) + length) : 0;
    if (unit && mStartsKnown[slot]) return mStarts.data() + slot * static_cast<size_t>(mSetWords);
    mOtherStarts.assign(static_cast<size_t>(mSetWords), 0);
    cellBits::Word* starts = unit ? mStarts.data() + slot * static_cast<size_t>(mSetWords) : mOtherStarts.data();
    const int reach = length - 1;
    int firstRow = 0, lastRow = mRows - 1, firstColumn = 0, lastColumn = mColumns - 1;
    // On 10 x 10 cells, length 4 going x = 1, y = 1 has reach 3, leaving start rows and columns
    // 0..6.
    if (step.y > 0) lastRow -= reach * step.y;
    if (step.y < 0) firstRow -= reach * step.y;
    if (step.x > 0) lastColumn -= reach * step.x;
    if (step.x < 0) firstColumn -= reach * step.x;
    // On a grid with fewer columns than rows the run can be too wide: 4 columns and length 6 give
    // a last column of -2, which would mark cells of other rows.
    if (firstColumn <= lastColumn)
        for (int row = firstRow; row <= lastRow; ++row)
            cellBits::setRange(starts, indexOf(row, firstColumn), indexOf(row, lastColumn));
    if (unit) mStartsKnown[slot] = 1;
    return starts;
}

// The ray's length is worked out first, so the loop needs no edge test and reads only cells inside
// the grid.
void LetterGrid::ray(int index, Step step, std::string& out) const {
    const int length = rayLength(index, step);
    out.resize(static_cast<size_t>(length));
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

// Cells beyond the given rows or past a short line keep their letters, and surplus text is
// ignored. Writing through set() keeps the letter sets in step.
void LetterGrid::setRowTexts(const std::vector<std::string>& rows) {
    for (int r = 0; r < mRows && r < static_cast<int>(rows.size()); ++r) {
        const std::string& line = rows[static_cast<size_t>(r)];
        for (int c = 0; c < mColumns && c < static_cast<int>(line.size()); ++c) {
            set(indexOf(r, c), line[static_cast<size_t>(c)] == '.' ? EMPTY : line[static_cast<size_t>(c)]);
        }
    }
}

}  // namespace wordSearch
