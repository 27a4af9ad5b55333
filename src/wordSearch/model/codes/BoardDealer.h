// Decides what each new board is dealt from: the settings' word source and the run's next board
// seed (for the built-in words, the search that puts unseen words first), or the fields of a
// board code (refused when its word list is not here), or a player's list given as text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "wordSearch/model/codes/BoardDeal.h"
#include "wordSearch/model/codes/BoardSeeds.h"
#include "wordSearch/model/codes/UnseenFirstDeal.h"

namespace wordSearch {

class Clock;
class GameState;
struct KeptWordList;
class WordListLibrary;
class WordsDictionary;
class WordsState;

/// A board read from what the player gave (a code, a word list): the deal, or why not.
struct CodeDeal {
    std::optional<BoardDeal> deal;
    std::string message;
};

/// The board of a code, or a message for the player: a typo, a code of another version of the
/// dictionary, or of a list not kept here.
CodeDeal dealFromCode(std::string_view code, WordsDictionary& dictionary, const WordListLibrary& lists);
/// `fields` dealt from a player's list given as text (cleaned as a kept list is), or why not: fewer
/// than MINIMUM_LIST_WORDS of its words fit the grid.
CodeDeal dealFromListText(BoardCodeFields fields, std::string_view text);

class BoardDealer {
public:
    /// The board seeds come from `runSeed` (BoardSeeds), and the search's dealing time from
    /// `clock`; the stores, the dictionary, the lists and the clock outlive the dealer.
    BoardDealer(GameState& settings, WordsState& history, WordsDictionary& dictionary, WordListLibrary& lists,
                uint64_t runSeed, const Clock& clock);

    /// The next ordinary new board, from the settings and the run's next board seed. A player's
    /// list chosen in the settings with enough words for the grid: that list, history-blind (a
    /// list has no history), the search done at once. Else the built-in words, with the search
    /// that puts the player's unseen words first (UnseenFirstDeal), to be run by the caller.
    std::shared_ptr<UnseenFirstDeal> startNewBoard();
    /// startNewBoard with its search run to the end at once.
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
    BoardSeeds mSeeds;
    const Clock& mClock;
};

}  // namespace wordSearch
