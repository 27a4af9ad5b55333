// Where a word goes on a letter grid: the start and direction where it crosses most letters.
#include "wordSearch/model/generation/WordPlacement.h"

#include <algorithm>

#include "wordSearch/model/generation/CellBits.h"
#include "wordSearch/model/generation/LetterGrid.h"

namespace wordSearch {

int WordPlacement::crossingsAt(const char* cell, ptrdiff_t stride, const std::string& upperWord) {
    bool previousHeldLetter = false;
    int crossings = 0;
    for (const char letter : upperWord) {
        const char held = *cell;
        if (held != LetterGrid::EMPTY) {
            // Crossing at single cells is fine; two neighbouring held cells are not.
            if (held != letter || previousHeldLetter) return -1;
            previousHeldLetter = true;
            ++crossings;
        } else {
            previousHeldLetter = false;
        }
        cell += stride;
    }
    return crossings;
}

WordPlacement::Spot WordPlacement::best(const LetterGrid& grid, const std::string& upperWord,
                                        const std::vector<Step>& order, int offset) {
    using cellBits::Word;
    const int words = grid.setWords();
    const int length = static_cast<int>(upperWord.size());
    // The cells each letter may lie on (empty, or holding that letter), and the held cells, each
    // with zero words around it for the moved reads (as the grid's own sets).
    const int pad = words + 2, stride = pad + words + pad;
    // The zero words stay zero from word to word; only a new grid size lays the sets out anew.
    if (mFitsStride != stride || mFits.size() < static_cast<size_t>((length + 1) * stride)) {
        mFitsStride = stride;
        mFits.assign(static_cast<size_t>((std::max(length, grid.rows() + grid.columns()) + 1) * stride), 0);
    }
    const Word* empty = grid.cellsHolding(LetterGrid::EMPTY);
    Word* held = mFits.data() + length * stride + pad;
    for (int w = 0; w < words; ++w) held[w] = ~empty[w];
    for (int i = 0; i < length; ++i) {
        const Word* holding = grid.cellsHolding(upperWord[static_cast<size_t>(i)]);
        Word* fits = mFits.data() + i * stride + pad;
        for (int w = 0; w < words; ++w) fits[w] = empty[w] | holding[w];
    }
    mStarts.resize(static_cast<size_t>(words));
    mCrossing.resize(static_cast<size_t>(words));

    Spot best;
    const char* cells = grid.cells();
    for (size_t wayIndex = 0; wayIndex < order.size(); ++wayIndex) {
        const Step step = order[wayIndex];
        const ptrdiff_t cellStride = static_cast<ptrdiff_t>(step.y) * grid.columns() + step.x;
        // The starts whose run stays inside the grid and where every letter fits.
        const Word* inside = grid.startsInside(step, length);
        std::copy(inside, inside + words, mStarts.begin());
        bool anyStart = cellBits::any(mStarts.data(), words);
        for (int i = 0; i < length && anyStart; ++i)
            anyStart = cellBits::andMoved(mStarts.data(), mFits.data() + i * stride + pad, words,
                                          cellBits::Shift(static_cast<int>(cellStride) * i));
        if (!anyStart) continue;
        // Only a run over held letters crosses any, and only such a run can lie on two
        // neighbouring held cells: those are walked; the first of the others crosses none.
        std::fill(mCrossing.begin(), mCrossing.end(), 0);
        for (int i = 0; i < length; ++i)
            cellBits::orMoved(mCrossing.data(), held, words, cellBits::Shift(static_cast<int>(cellStride) * i));
        for (int w = 0; w < words; ++w) mCrossing[static_cast<size_t>(w)] &= mStarts[static_cast<size_t>(w)];
        int wayCrossings = -1, wayStart = -1;
        cellBits::forEachFrom(mCrossing.data(), words, offset, [&](int start) {
            const int crossings = crossingsAt(cells + start, cellStride, upperWord);
            if (crossings > wayCrossings) {
                wayCrossings = crossings;
                wayStart = start;
            }
        });
        if (wayCrossings < 1) {
            for (int w = 0; w < words; ++w) mStarts[static_cast<size_t>(w)] &= ~mCrossing[static_cast<size_t>(w)];
            int first = cellBits::firstFrom(mStarts.data(), words, offset);
            if (first < 0) first = cellBits::firstFrom(mStarts.data(), words, 0);
            if (first >= 0) {
                wayCrossings = 0;
                wayStart = first;
            }
        }
        // Most crossings first; among equals the earlier direction of the order.
        if (wayCrossings > best.crossings) best = {wayStart, wayCrossings, step, cellStride};
    }
    return best;
}

}  // namespace wordSearch
