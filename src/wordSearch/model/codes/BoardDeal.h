// A board to deal: its code's fields and the word source they name, and the one function that
// deals such a board without tiles or display (printing, choosing among candidate seeds).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "wordSearch/model/codes/BoardCode.h"
#include "wordSearch/model/words/WordSource.h"

namespace wordSearch {

class Random;

class GameState;

/// Everything a new board is dealt from. The fields alone (with the source's words) decide the
/// board: generation draws only from a random source seeded with `fields.seed` and never looks
/// at the player's history, unless the deal says to deal around the player's found words.
struct BoardDeal {
    BoardCodeFields fields;
    /// The words; null means the board's own dictionary.
    std::shared_ptr<WordSource> words;
    /// The player's found words when the board is dealt around them (they are the excluded list
    /// of the first draws of each word): the history must outlive the board's build, and such a
    /// board has no code, since another history would deal another board from its fields.
    const FoundWordSet* aroundWords = nullptr;
    /// Whether the fields' code deals this board again.
    bool hasCode() const { return aroundWords == nullptr; }
};

/// One word of a dealt board: its text and its run (first cell and unit step).
struct DealtWord {
    std::string text;
    int row = 0;
    int column = 0;
    int stepX = 0;  ///< column step
    int stepY = 0;  ///< row step
    bool operator==(const DealtWord&) const = default;
};

/// A dealt board as plain data.
struct DealtBoard {
    int rows = 0;
    int columns = 0;
    /// One text per row, one capital per cell.
    std::vector<std::string> letters;
    /// In the order they were placed.
    std::vector<DealtWord> words;
};

/// A fresh board seed from the game's random source.
uint32_t drawBoardSeed(Random& random);
/// Size, density and directions of the next board from the settings (directions: the known
/// names in their stored order, each once; "E" when none is known). Seed 0, the dictionary.
BoardCodeFields boardFieldsFromSettings(const GameState& settings);
/// The board `fields` deals from `words`: the same letters and words, in the same order, as the
/// board screen builds frame by frame. Empties the source's used-word record before and after.
DealtBoard dealBoard(const BoardCodeFields& fields, WordSource& words);

}  // namespace wordSearch
