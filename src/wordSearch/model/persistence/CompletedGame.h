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

    /// Writes the game as one commit. The statistics go first, in the settings file, which also
    /// carries the game's new words ("newestWordsArray"); the history follows. A run stopped
    /// between the two writes leaves the words in the settings file only, and reconcile() at
    /// the next start adds them to the history: the game is then in both files, never in one.
    /// Returns false when the statistics could not be written; the history is then left for
    /// the next save, so that the two files do not disagree.
    bool commit(GameState& settings, WordsState& history) const;

    /// Completes a commit that was stopped after its first write: the last game's new words
    /// that the history lacks are appended as the commit would have appended them, and the
    /// history is saved. Nothing happens when the history holds them.
    static void reconcile(GameState& settings, WordsState& history);
};

}  // namespace wordSearch
