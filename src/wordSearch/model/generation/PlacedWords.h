// The words hidden in a letter grid so far, each with its run, and the rules a new word must
// keep against them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wordSearch/model/board/Direction.h"

namespace wordSearch {

class LetterGrid;

/// One hidden word: its letters (upper case, as on the grid) from its first cell along `step`.
struct PlacedWord {
    std::string letters;
    int row = 0;
    int column = 0;
    Step step;
    int length() const { return static_cast<int>(letters.size()); }
    bool operator==(const PlacedWord&) const = default;
};

class PlacedWords {
public:
    /// No words, on a grid of `cells` cells.
    void reset(int cells);
    /// Appends a word; its cells (on `grid`) count as used from now on.
    void add(PlacedWord word, const LetterGrid& grid);
    /// True when some word runs through the cell.
    bool uses(int index) const { return mUseCount[static_cast<size_t>(index)] > 0; }
    /// True when some listed word contains `upperWord` (equality included).
    bool containsPortionOf(std::string_view upperWord) const;
    /// True when `upperWord` contains some listed word (equality included).
    bool isConflicting(std::string_view upperWord) const;
    /// The words in the order they were placed.
    const std::vector<PlacedWord>& all() const { return mWords; }
    int count() const { return static_cast<int>(mWords.size()); }
    /// How many words run along `step`, kept up to date as words are added.
    int countAlong(Step step) const;

private:
    /// The slot of a unit step in mCountAlong, or -1 for a longer step.
    static int slotOf(Step step);

    /// The letters each word holds (bit letter & 31), so that most words are told apart from
    /// a text without a search: a text holds another only if it holds all of its letters.
    static uint32_t lettersOf(std::string_view text);

    std::vector<PlacedWord> mWords;
    std::vector<uint32_t> mLetters;
    std::vector<int> mUseCount;
    std::array<int, 9> mCountAlong{};
};

}  // namespace wordSearch
