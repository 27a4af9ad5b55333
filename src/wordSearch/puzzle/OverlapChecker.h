// Breaks accidental copies of listed words in the filled grid, one tile per run (frame tick).
#pragma once

#include <vector>

#include "wordSearch/puzzle/Direction.h"

namespace wordSearch {

class TileGrid;
class WordListPanelController;

class OverlapChecker {
public:
    /// Rays shorter than this are not examined.
    static constexpr int SHORTEST_RAY = 3;
    /// The progress where the check starts (generation covered the rest).
    static constexpr int START_PROGRESS = 75;

    OverlapChecker(TileGrid& grid, WordListPanelController& wordList);

    /// Starts at tile 0 with the allowed directions in the setting's order.
    void start(std::vector<Step> directions);
    /// One run: examines the tile at the check position and moves on. Returns false once every
    /// tile has been examined (the run that finds nothing left completes the board).
    bool runOnce();
    /// The progress percentage at the current check position (75..100).
    int progress() const;
    /// The index of the next tile to examine.
    int position() const { return mPosition; }

private:
    TileGrid& mGrid;
    WordListPanelController& mWordList;
    std::vector<Step> mDirections;
    int mPosition = 0;
};

}  // namespace wordSearch
