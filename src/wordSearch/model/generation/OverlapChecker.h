// Breaks accidental copies of hidden words in the filled letter grid, one cell per run.
//
// The rays of a cell are not searched letter by letter: for each allowed direction the check
// keeps where the hidden words that it may break occur (the start cells of their exact copies
// going that way: only copies across a word in both steps are ever broken) and, for each cell,
// the nearest such start at or after it along the direction. A ray then visits only the copies
// on it. A changed letter updates only the starts whose runs pass through it.
#pragma once

#include <cstddef>
#include <cstdint>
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

    /// Starts at cell 0 with the allowed directions in the setting's order, on the grid and the
    /// hidden words as they stand now (only the check changes them from here on).
    void start(std::vector<Step> directions);
    /// One run: examines the cell at the check position and moves on. Returns false once every
    /// cell has been examined (the run that finds nothing left completes the board).
    bool runOnce();
    /// The progress percentage at the current check position (75..100).
    int progress() const { return progressAt(mPosition); }
    /// The progress percentage at a check position.
    int progressAt(int position) const;
    /// The index of the next cell to examine.
    int position() const { return mPosition; }
    /// Breaks the first accidental copy of a hidden word in the ray from `index` going `step`:
    /// its first cell gets a new random letter when that is not the word's own first cell, the
    /// ray crosses the word's direction in both steps, and no hidden word uses the cell. A ray
    /// with an empty cell is left alone. Returns true when a letter changed. Before start, it
    /// takes the board as it stands, as start does.
    bool substituteIfWordAlreadyOnList(int index, Step step);

private:
    /// Where the hidden words occur going one direction.
    struct Lane {
        Step step;
        int stride = 0;
        /// For each cell, the words (bit w: word w) whose exact copy starts there, of those this
        /// way crosses in both steps.
        std::vector<uint64_t> occurs;
        /// For each cell, the nearest cell at or after it along the step where a copy starts, or -1.
        std::vector<int> next;
    };

    /// Takes the grid and the hidden words as they stand: the lanes are built from them anew.
    void takeBoard();
    /// The lane of a step, built on first use.
    Lane& laneFor(Step step);
    void buildLane(Lane& lane);
    /// The copies starting at `cell` going the lane's way, found again after a letter changed.
    void findCopiesAt(Lane& lane, int cell);
    /// `next` along the whole line through `cell`.
    void linkLine(Lane& lane, int cell);
    /// The cell one step on from `cell`, or -1 off the grid.
    int stepFrom(int cell, Step step) const;
    /// True when the ray from `index` going `step` holds an empty cell.
    bool rayHasEmptyCell(int index, Step step) const;
    /// The rule above on the ray from `index`, which holds no empty cell.
    bool breakCopyInRay(int index, Step step);

    LetterGrid& mGrid;
    const PlacedWords& mWords;
    Random& mRandom;
    std::vector<Step> mDirections;
    int mPosition = 0;
    bool mHasBoard = false;
    bool mHasEmptyCells = false;
    /// Words of a word set in Lane::occurs (one bit a hidden word).
    int mWordSetWords = 1;
    int mLongestWord = 0;
    std::vector<Lane> mLanes;
    /// The lane of each allowed direction (an index into mLanes).
    std::vector<ptrdiff_t> mDirectionLanes;
    // Reused from ray to ray: the words met on the ray, and where each was met first.
    std::vector<uint64_t> mMet;
    std::vector<int> mFirstCopy;
    std::vector<uint64_t> mScratch;
};

}  // namespace wordSearch
