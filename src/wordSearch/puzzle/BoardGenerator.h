// Hides the words in the grid, one word per run (one run per frame tick), then fills the blanks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wordSearch/puzzle/Direction.h"

namespace platform {
class Random;
}

namespace wordSearch {

class TileController;
class TileGrid;
class WordListPanelController;
class WordSource;

/// The word lengths allowed at the start of a run.
struct LengthBounds {
    int minimum = 0;
    int maximum = 0;
    bool operator==(const LengthBounds&) const = default;
};

class BoardGenerator {
public:
    /// Random draws that make one run's direction order.
    static constexpr int DIRECTION_DRAWS = 50;
    /// Attempts per run.
    static constexpr int ATTEMPTS_PER_RUN = 20;
    /// Dictionary requests per attempt.
    static constexpr int PICKS_PER_ATTEMPT = 50;
    /// Looks for another start tile when the chosen one holds a wrong letter.
    static constexpr int START_TILE_RETRIES = 100;
    /// Words are never shorter than this.
    static constexpr int SHORTEST_WORD = 3;
    /// Generation covers this share of the progress; the overlap check the rest.
    static constexpr double GENERATION_SHARE = 0.75;

    BoardGenerator(TileGrid& grid, WordSource& words, WordListPanelController& wordList,
                   platform::Random& random);

    /// How many words a new board tries to place: floor(2 (rows + columns) d / 25), at least 3,
    /// at most the dictionary's word count.
    static int targetWordCount(int rows, int columns, double density, int dictionaryWords);
    /// The length bounds of a run, before its first attempt lowers the minimum.
    static LengthBounds lengthBounds(int columns, int wordsAttempted);

    /// Starts a board: allowed directions (the setting's order), target, the player's found
    /// words (upper case; null for none). `words` replaces the source given at construction.
    void start(std::vector<Step> directions, int target, const std::vector<std::string>* foundWords);
    void start(WordSource& words, std::vector<Step> directions, int target,
               const std::vector<std::string>* foundWords);
    /// One run: tries to place one word in `textColor`. Returns true when a word was placed.
    bool runOnce(uint32_t textColor);
    /// The progress percentage after the last run (0..75).
    int progress() const;
    /// True once the runs have reached the target.
    bool isFinished() const { return mWordsAttempted >= mTarget; }
    /// Runs made so far.
    int wordsAttempted() const { return mWordsAttempted; }
    /// Gives every empty tile a random letter from A to Y in `textColor`; returns those tiles.
    std::vector<TileController*> fillBlankTiles(uint32_t textColor);

private:
    std::vector<Step> directionOrder();
    std::optional<std::string> pickWord(int minimum, int maximum);
    TileController* chooseStartTile(const std::string& upperWord);
    std::optional<std::vector<TileController*>> fitAt(const TileController& start, Step step,
                                                       const std::string& upperWord) const;
    bool placeWord(const std::string& word, const std::vector<Step>& order, uint32_t textColor);

    TileGrid& mGrid;
    WordSource* mDictionary;
    WordListPanelController& mWordList;
    platform::Random& mRandom;
    std::vector<Step> mDirections;
    const std::vector<std::string>* mFoundWords = nullptr;
    int mTarget = 0;
    int mWordsAttempted = 0;
};

}  // namespace wordSearch
