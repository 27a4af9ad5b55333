// The board in play as plain data: the letters, the listed words with their runs, what has been
// found, the hinted letters and the selection being made. The tile and word controllers draw it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wordSearch/model/board/Cell.h"
#include "wordSearch/model/codes/BoardDeal.h"

namespace wordSearch {

/// One word of the list and its run on the grid.
struct ListedWord {
    std::string text;    ///< as the tiles spell it (upper case)
    Cell start;          ///< its first letter
    Step step;           ///< from one letter to the next
    bool found = false;
    int foundSlot = -1;  ///< which found word it was (0 for the first on the board), -1 until found
    int hintedLetters = 0;  ///< how many letters, from the first, are hinted

    int length() const { return static_cast<int>(text.size()); }
    Cell cellAt(int i) const { return {start.row + step.y * i, start.column + step.x * i}; }
    bool runsThrough(Cell cell) const;
};

/// A selection being made: where it started and the cell it reaches now.
struct Selection {
    Cell start;
    Cell end;
};

class BoardState {
public:
    /// An empty grid of that size: no letters, nothing used, no words, no selection.
    void reset(int rows, int columns);

    int rows() const { return mRows; }
    int columns() const { return mColumns; }
    bool contains(Cell cell) const;

    /// The letter of a cell ('\0' for an empty cell or one outside the grid).
    char letterAt(Cell cell) const;
    void setLetter(Cell cell, char letter);
    /// The letters row by row, an empty cell as '\0'.
    const std::string& letters() const { return mLetters; }
    /// The letters of the cells in order; nullopt when one is empty or outside the grid.
    std::optional<std::string> spell(const std::vector<Cell>& cells) const;

    /// True once a found word covers the cell (the tile is no longer free).
    bool isUsed(Cell cell) const;
    void setUsed(Cell cell, bool used);

    /// Lists the word of `length` letters from `start` going `step`, spelled as the grid spells
    /// it now; its index in placement order.
    int addWord(Cell start, Step step, int length);
    /// The listed words in placement order.
    const std::vector<ListedWord>& words() const { return mWords; }
    const ListedWord& word(int index) const { return mWords[static_cast<size_t>(index)]; }
    int wordCount() const { return static_cast<int>(mWords.size()); }
    /// The first listed word spelled exactly so, or -1.
    int wordSpelled(std::string_view text) const;
    /// True when some listed word runs through the cell.
    bool isListedCell(Cell cell) const;
    int foundCount() const { return mFoundCount; }
    /// True when no word is left to find (a board without words counts as all found).
    bool allFound() const { return mFoundCount >= wordCount(); }
    /// Marks `index` found (the first time it takes the next found slot) and the cells of
    /// `run` used; the word's found slot.
    int markFound(int index, const std::vector<Cell>& run);

    /// One more letter of word `index` hinted, up to its length; another word's hints go.
    void hint(int index);
    /// Takes the hints of word `index` away.
    void clearHint(int index);
    /// The word whose hinted letters show, or -1.
    int hintedWord() const { return mHintedWord; }
    /// Forgets the words, the finds and the hints (the letters stay).
    void clearWords();

    void openSelection(Cell start);
    /// Aims the open selection at `end`; nothing without one.
    void aimSelection(Cell end);
    void closeSelection();
    const std::optional<Selection>& selection() const { return mSelection; }

    /// The letters row by row and the words, in `order` (indices; placement order when empty).
    DealtBoard dealt(const std::vector<int>& order = {}) const;

private:
    size_t indexOf(Cell cell) const;

    int mRows = 0;
    int mColumns = 0;
    std::string mLetters;
    std::vector<bool> mUsed;
    std::vector<ListedWord> mWords;
    int mFoundCount = 0;
    int mHintedWord = -1;
    std::optional<Selection> mSelection;
};

}  // namespace wordSearch
