// The words hidden in a letter grid so far, each with its run, and the rules a new word must
// keep against them.
#pragma once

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

private:
    std::vector<PlacedWord> mWords;
    std::vector<int> mUseCount;
};

}  // namespace wordSearch
