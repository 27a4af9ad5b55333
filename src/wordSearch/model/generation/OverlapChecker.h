// Breaks accidental copies of hidden words in the filled letter grid, one cell per run.
#pragma once

#include <string>
#include <vector>

#include "wordSearch/model/board/Direction.h"

namespace wordSearch {

class Random;

class LetterGrid;
class PlacedWords;

class OverlapChecker {
public:
    /// Rays shorter than this are not examined.
    static constexpr int SHORTEST_RAY = 3;
    /// The progress where the check starts (generation covered the rest).
    static constexpr int START_PROGRESS = 75;

    OverlapChecker(LetterGrid& grid, const PlacedWords& words, Random& random);

    /// Starts at cell 0 with the allowed directions in the setting's order.
    void start(std::vector<Step> directions);
    /// One run: examines the cell at the check position and moves on. Returns false once every
    /// cell has been examined (the run that finds nothing left completes the board).
    bool runOnce();
    /// The progress percentage at the current check position (75..100).
    int progress() const;
    /// The index of the next cell to examine.
    int position() const { return mPosition; }
    /// Breaks the first accidental copy of a hidden word in the ray from `index` going `step`:
    /// its first cell gets a new random letter when that is not the word's own first cell, the
    /// ray crosses the word's direction in both steps, and no hidden word uses the cell. A ray
    /// with an empty cell is left alone. Returns true when a letter changed.
    bool substituteIfWordAlreadyOnList(int index, Step step);

private:
    /// The rule above on the ray already in mRay, which holds no empty cell.
    bool breakCopyInRay(int index, Step step);

    LetterGrid& mGrid;
    const PlacedWords& mWords;
    Random& mRandom;
    std::vector<Step> mDirections;
    int mPosition = 0;
    bool mHasEmptyCells = false;
    std::string mRay;
};

}  // namespace wordSearch
