// Hides words in a letter grid, one word per run, then fills the blanks. Needs no display: a
// word source and a random source are all it takes.
//
// Where a word goes (WordPlacement): of every start cell and allowed direction where it fits,
// the one where it crosses most letters already in the grid. Among equals, the earlier
// direction of the run's order (those the board holds fewest words in first, a random order
// among equally used ones), then the earlier start of the scan: the first word scans the cells
// in row-major order from a random cell, wrapping around; later words from the first cell,
// which keeps them together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wordSearch/model/board/Direction.h"
#include "wordSearch/model/generation/WordPlacement.h"
#include "wordSearch/model/words/WordSource.h"

namespace wordSearch {

class Random;

class LetterGrid;
class PlacedWords;

/// The word lengths allowed at the start of a run.
struct LengthBounds {
    int minimum = 0;
    int maximum = 0;
    bool operator==(const LengthBounds&) const = default;
};

class BoardGenerator {
public:
    /// Attempts per run.
    static constexpr int ATTEMPTS_PER_RUN = 20;
    /// Word-source requests per attempt.
    static constexpr int PICKS_PER_ATTEMPT = 50;
    /// Words are never shorter than this.
    static constexpr int SHORTEST_WORD = 3;
    /// Generation covers this share of the progress; the overlap check the rest.
    static constexpr double GENERATION_SHARE = 0.75;

    BoardGenerator(LetterGrid& grid, PlacedWords& words, WordSource& source, Random& random);

    /// How many words a new board tries to place: floor(2 (rows + columns) d / 25), at least 3,
    /// at most the source's word count.
    static int targetWordCount(int rows, int columns, double density, int sourceWords);
    /// The length bounds of a run, before its first attempt lowers the minimum.
    static LengthBounds lengthBounds(int columns, int wordsAttempted);

    /// Starts a board on the (empty) grid: allowed directions (the setting's order), target,
    /// the player's found words (upper case; null for none).
    void start(std::vector<Step> directions, int target, const FoundWordSet* foundWords);
    /// One run: tries to place one word. Returns true when a word was placed.
    bool runOnce();
    /// The progress percentage after the last run (0..75).
    int progress() const;
    /// True once the runs have reached the target.
    bool isFinished() const { return mWordsAttempted >= mTarget; }
    /// Runs made so far.
    int wordsAttempted() const { return mWordsAttempted; }
    /// Gives every empty cell a random letter from A to Y; returns those cells in order.
    std::vector<int> fillBlankCells();

private:
    std::vector<Step> directionOrder();
    std::optional<std::string> pickWord(int minimum, int maximum);
    bool placeWord(const std::string& word, const std::vector<Step>& order);

    LetterGrid& mGrid;
    PlacedWords& mWords;
    WordSource& mSource;
    Random& mRandom;
    std::vector<Step> mDirections;
    const FoundWordSet* mFoundWords = nullptr;
    int mTarget = 0;
    int mWordsAttempted = 0;
    WordPlacement mPlacement;
    std::vector<int> mCounts;
};

}  // namespace wordSearch
