// Where a word goes on a letter grid: of every start cell and direction where it fits, the one
// where it crosses most letters already there; among equals the earlier direction of the order
// given, then the earlier start of a scan that begins at a given cell and wraps around.
//
// A word fits where each of its cells is empty or holds its letter, and no two neighbouring
// cells of its run held letters already. The starts are found with one set of cells a letter
// (LetterGrid::cellsHolding): the starts where every letter fits are the intersection of those
// sets, each moved back along the direction by its letter's place in the word; only the starts
// whose run passes over a held cell are walked to count their crossings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "wordSearch/model/board/Direction.h"

namespace wordSearch {

class LetterGrid;

class WordPlacement {
public:
    /// A place for a word: its first cell (-1 for nowhere), the letters it crosses, its step.
    struct Spot {
        int start = -1;
        int crossings = -1;
        Step step;
        ptrdiff_t stride = 0;
    };

    /// The best place on `grid` for `upperWord` going one of `order`, the scan of start cells
    /// beginning at `offset`.
    Spot best(const LetterGrid& grid, const std::string& upperWord, const std::vector<Step>& order, int offset);

    /// How many letters the word would cross lying on the cells from `cell` on, `stride` apart
    /// (inside the grid); -1 when it cannot lie there.
    static int crossingsAt(const char* cell, ptrdiff_t stride, const std::string& upperWord);

private:
    // Cell sets reused from word to word (cellBits).
    std::vector<uint64_t> mFits, mStarts, mCrossing;
    int mFitsStride = 0;
};

}  // namespace wordSearch
