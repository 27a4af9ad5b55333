// Decides what each new board is dealt from: the settings' theme or word source and the run's
// next board seed (for the built-in words, the search that puts unseen words first), or the fields
// of a board code (refused when its word list or theme is not here), or a player's list given as
// text, or a theme given by name.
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
struct Theme;
class ThemeLibrary;
class WordListLibrary;
class WordsDictionary;
class WordsState;

/// A board read from what the player gave (a code, a word list): the deal, or why not.
struct CodeDeal {
    std::optional<BoardDeal> deal;
    std::string message;
};

/// The board of a code, or a message for the player: a typo, a code of another version of the
/// dictionary, of a list not kept here, or of a theme this version of the game does not have.
CodeDeal dealFromCode(std::string_view code, WordsDictionary& dictionary, const WordListLibrary& lists,
                      const ThemeLibrary& themes);
/// `fields` dealt from a player's list given as text (cleaned as a kept list is), or why not: fewer
/// than MINIMUM_LIST_WORDS of its words fit the grid.
CodeDeal dealFromListText(BoardCodeFields fields, std::string_view text);
/// `fields` dealt from the theme of a name, or why not (no such theme: the message names them).
CodeDeal dealFromTheme(BoardCodeFields fields, std::string_view name, const ThemeLibrary& themes);

class BoardDealer {
public:
    /// The board seeds come from `runSeed` (BoardSeeds), and the search's dealing time from
    /// `clock`; the stores, the dictionary, the lists and the clock outlive the dealer.
    BoardDealer(GameState& settings, WordsState& history, WordsDictionary& dictionary, WordListLibrary& lists,
                const ThemeLibrary& themes, uint64_t runSeed, const Clock& clock);

    /// The next ordinary new board, from the settings and the run's next board seed. A theme
    /// chosen in the settings, or else a player's list chosen there with enough words for the
    /// grid: that theme or list, history-blind (neither has a history), the search done at once.
    /// Else the built-in words, with the search that puts the player's unseen words first
    /// (UnseenFirstDeal), to be run by the caller.
    std::shared_ptr<UnseenFirstDeal> startNewBoard();
    /// startNewBoard with its search run to the end at once.
    BoardDeal dealNewBoard();
    /// dealFromCode with this game's dictionary, lists and themes.
    CodeDeal dealCode(std::string_view code) const { return dealFromCode(code, mDictionary, mLists, mThemes); }
    /// Chooses the theme of a name for new boards (in the settings); false when there is none.
    bool chooseTheme(std::string_view name);
    /// Chooses a kept list's slot, or 0 for the built-in words, and no theme.
    void chooseList(int slot);
    /// Keeps a player's list (WordListLibrary::keep) and chooses it; false, with `why`, when it
    /// cannot be kept.
    bool keepList(const std::string& name, const std::string& text, std::string& why);
    /// The theme chosen in the settings, when one is chosen and this game has it.
    const Theme* chosenTheme() const;
    /// The list chosen in the settings, when one is chosen and kept (and no theme is chosen).
    const KeptWordList* chosenList() const;
    /// The word source of a kept list, or of a theme, for a grid.
    static std::shared_ptr<WordSource> sourceOf(const KeptWordList& list, int gridSize);
    static std::shared_ptr<WordSource> sourceOf(const Theme& theme, int gridSize);

    WordListLibrary& lists() { return mLists; }
    const ThemeLibrary& themes() const { return mThemes; }
    WordsDictionary& dictionary() { return mDictionary; }

private:
    GameState& mSettings;
    WordsState& mHistory;
    WordsDictionary& mDictionary;
    WordListLibrary& mLists;
    const ThemeLibrary& mThemes;
    BoardSeeds mSeeds;
    const Clock& mClock;
};

}  // namespace wordSearch
