// The board in play as plain data.
#include "wordSearch/model/board/BoardState.h"

#include <algorithm>

namespace wordSearch {

// Keeps the board as two parallel row-major arrays, letters and used flags, plus a word list
// addressed by placement index. reset() sizes the arrays, and letters must be set before
// addWord(), which copies its text from the grid. markFound() and hint() then update the words
// together with the shared found count and the single hinted word. Cell access is bounds-checked,
// word indices are not.
bool ListedWord::runsThrough(Cell cell) const {
    for (int i = 0; i < length(); ++i)
        if (cellAt(i) == cell) return true;
    return false;
}

void BoardState::reset(int rows, int columns) {
    mRows = std::max(0, rows);
    mColumns = std::max(0, columns);
    // Negative sizes have become 0 by now, and both factors are widened before multiplying so that
    // the product isn't formed in int.
    const size_t cells = static_cast<size_t>(mRows) * static_cast<size_t>(mColumns);
    mLetters.assign(cells, '\0');
    mUsed.assign(cells, false);
    mWords.clear();
    mFoundCount = 0;
    mHintedWord = -1;
    mSelection.reset();
}

bool BoardState::contains(Cell cell) const {
    return cell.row >= 0 && cell.row < mRows && cell.column >= 0 && cell.column < mColumns;
}

size_t BoardState::indexOf(Cell cell) const {
    // With 10 columns, row 2 column 3 gives 23. There is no range check here, so callers test
    // contains() first.
    return static_cast<size_t>(cell.row) * static_cast<size_t>(mColumns) + static_cast<size_t>(cell.column);
}

char BoardState::letterAt(Cell cell) const { return contains(cell) ? mLetters[indexOf(cell)] : '\0'; }

void BoardState::setLetter(Cell cell, char letter) {
    if (contains(cell)) mLetters[indexOf(cell)] = letter;
}

std::optional<std::string> BoardState::spell(const std::vector<Cell>& cells) const {
    std::string text;
    for (const Cell& cell : cells) {
        const char letter = letterAt(cell);
        if (letter == '\0') return std::nullopt;
        text += letter;
    }
    return text;
}

bool BoardState::isUsed(Cell cell) const { return contains(cell) && mUsed[indexOf(cell)]; }

void BoardState::setUsed(Cell cell, bool used) {
    if (contains(cell)) mUsed[indexOf(cell)] = used;
}

int BoardState::addWord(Cell start, Step step, int length) {
    ListedWord word;
    word.start = start;
    word.step = step;
    for (int i = 0; i < length; ++i) {
        // Empty or outside cells add nothing, so a run of 5 with its last two cells off the grid
        // lists a three-letter word; length() follows the text.
        const char letter = letterAt(word.cellAt(i));
        if (letter != '\0') word.text += letter;
    }
    mWords.push_back(std::move(word));
    return wordCount() - 1;
}

int BoardState::wordSpelled(std::string_view text) const {
    for (int i = 0; i < wordCount(); ++i)
        if (mWords[static_cast<size_t>(i)].text == text) return i;
    return -1;
}

bool BoardState::isListedCell(Cell cell) const {
    return std::any_of(mWords.begin(), mWords.end(), [&](const ListedWord& w) { return w.runsThrough(cell); });
}

int BoardState::markFound(int index, const std::vector<Cell>& run) {
    ListedWord& word = mWords[static_cast<size_t>(index)];
    if (!word.found) {
        word.found = true;
        // The slot is the count before the increment: 0 for the first find, 1 for the second.
        // Marking a word again keeps its slot but still marks the run's cells used.
        word.foundSlot = mFoundCount++;
        if (mHintedWord == index) clearHint(index);
    }
    for (const Cell& cell : run) setUsed(cell, true);
    return word.foundSlot;
}

void BoardState::hint(int index) {
    // This has to precede the assignment below, since clearHint() sets mHintedWord to -1 for the
    // word it clears.
    if (mHintedWord >= 0 && mHintedWord != index) clearHint(mHintedWord);
    mHintedWord = index;
    ListedWord& word = mWords[static_cast<size_t>(index)];
    // A four-letter word hinted a fifth time stays at 4.
    word.hintedLetters = std::min(word.hintedLetters + 1, word.length());
}

void BoardState::clearHint(int index) {
    mWords[static_cast<size_t>(index)].hintedLetters = 0;
    if (mHintedWord == index) mHintedWord = -1;
}

void BoardState::clearWords() {
    mWords.clear();
    mFoundCount = 0;
    mHintedWord = -1;
    // The flags keep their number, so they still line up with the letters, which stay.
    mUsed.assign(mUsed.size(), false);
}

void BoardState::openSelection(Cell start) { mSelection = Selection{start, start}; }

void BoardState::aimSelection(Cell end) {
    if (mSelection) mSelection->end = end;
}

void BoardState::closeSelection() { mSelection.reset(); }

DealtBoard BoardState::dealt(const std::vector<int>& order) const {
    DealtBoard board;
    board.rows = mRows;
    board.columns = mColumns;
    for (int row = 0; row < mRows; ++row) {
        std::string line;
        for (int column = 0; column < mColumns; ++column)
            if (const char letter = letterAt({row, column}); letter != '\0') line += letter;
        // Empty cells are left out, so a line can be shorter than the column count.
        board.letters.push_back(line);
    }
    const auto add = [&](const ListedWord& w) {
        board.words.push_back({w.text, w.start.row, w.start.column, w.step.x, w.step.y});
    };
    if (order.empty()) {
        for (const ListedWord& w : mWords) add(w);
    } else {
        // Words missing from a non-empty order are omitted, and repeated indices repeat the word.
        for (int index : order) add(word(index));
    }
    return board;
}

}  // namespace wordSearch
