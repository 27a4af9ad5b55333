// The new words of counted games that the history file may not hold yet, kept beside the
// statistics that count those games, so that neither a stop nor a failed write loses them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace wordSearch {

class GameState;
class WordsDictionary;
class WordsState;

/// A completed game changes two files: the settings file counts it and the history gets its new
/// words. The settings file is written first, and it carries the game's words under a key of
/// their own (GameState::STATE_HISTORY_WORDS_PENDING), one list a game, until a save of the
/// history has written them. The history never runs ahead of the statistics (WordsState). So
/// whatever write fails or wherever a run stops, the next save or the next start finds the
/// words that the history still lacks and appends them, once.
///
/// The earlier version's reader looks up the keys it knows and passes this one by.
class PendingWords {
public:
    /// The most words one game adds: the largest board's (20 x 20 at density 15).
    static constexpr std::size_t MOST_WORDS_OF_A_GAME = 48;

    /// Records a completed game's new words, in the order the history appends them.
    static void add(GameState& settings, const std::vector<std::string>& words);
    /// Saves the settings file, then the history: the history's file gets the words of the
    /// games the settings file counts. Once the history's file holds every word, the pending
    /// words are forgotten (written so at the next save of the settings). True when both files
    /// were written.
    static bool save(GameState& settings, WordsState& history);
    /// At start, before anything else is saved: the pending words that the history lacks are
    /// appended and the history is saved. Only what a game could have found is taken: texts
    /// that are words of `dictionary` in upper case, each once, at most MOST_WORDS_OF_A_GAME of
    /// each game's list. Without pending words (every file of the earlier version, and of a
    /// reset) nothing is read and nothing is written.
    static void reconcile(GameState& settings, WordsState& history, const WordsDictionary& dictionary);

    /// The pending words that `reconcile` would append.
    static std::vector<std::string> missing(const GameState& settings, const WordsState& history,
                                            const WordsDictionary& dictionary);
};

}  // namespace wordSearch
