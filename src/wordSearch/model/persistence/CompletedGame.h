// A completed game, committed to the two stores that record it: the statistics in the settings
// store and its new words in the found-words history.
#pragma once

namespace wordSearch {

class GameState;
class WordsState;

/// The figures of one completed game.
struct CompletedGame {
    double seconds = 0;     ///< the game's length
    int boardWords = 0;     ///< words on its board
    double newSpeed = 0;    ///< the running average speed with this game included

    /// Counts the game: "newestWordsArray" gets the history's newly found words, the
    /// statistics take the game, the newly found words join the history, and both files are
    /// written, the settings file first, carrying the game's words until the history's file
    /// holds them (PendingWords). Called once per won game. Returns false when a file could
    /// not be written; what it lacks is written at the next save or the next start.
    bool commit(GameState& settings, WordsState& history) const;
};

}  // namespace wordSearch
