// Decides what each new board is dealt from: the settings' word source and a seed chosen among
// a few candidates for unseen words, or the fields of a board code (refused when its word list is
// not here).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "wordSearch/model/codes/BoardDeal.h"

namespace wordSearch {

class Random;

class GameState;
struct KeptWordList;
class WordListLibrary;
class WordsDictionary;
class WordsState;

/// A code read for dealing: the deal, or why not.
struct CodeDeal {
    std::optional<BoardDeal> deal;
    std::string message;
};

/// The board of a code, or a message for the player: a typo, a code of another version of the
/// dictionary, or of a list not kept here.
CodeDeal dealFromCode(std::string_view code, WordsDictionary& dictionary, const WordListLibrary& lists);

class BoardDealer {
public:
    /// Candidate seeds dealt for a dictionary board; the one with the most unseen words is kept.
    static constexpr int CANDIDATE_SEEDS = 4;

    BoardDealer(GameState& settings, WordsState& history, WordsDictionary& dictionary, WordListLibrary& lists,
                Random& random);

    /// The next ordinary new board. Dictionary: CANDIDATE_SEEDS seeds are drawn from the game's
    /// random source, each board dealt (history-blind), and the one with the most words the
    /// player has not found yet is kept (the first on a tie). A player's list chosen in the
    /// settings with enough words for the grid: one seed. The history thus steers only which
    /// seed is chosen, never what a seed deals, so every board's code deals it again anywhere.
    BoardDeal dealNewBoard();
    /// dealFromCode with this game's dictionary and lists.
    CodeDeal dealCode(std::string_view code) const { return dealFromCode(code, mDictionary, mLists); }
    /// The list chosen in the settings, when one is chosen and kept.
    const KeptWordList* chosenList() const;
    /// The word source of a kept list for a grid.
    static std::shared_ptr<WordSource> sourceOf(const KeptWordList& list, int gridSize);

    WordListLibrary& lists() { return mLists; }
    WordsDictionary& dictionary() { return mDictionary; }

private:
    GameState& mSettings;
    WordsState& mHistory;
    WordsDictionary& mDictionary;
    WordListLibrary& mLists;
    Random& mRandom;
};

}  // namespace wordSearch
