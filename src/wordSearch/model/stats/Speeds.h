// The speed figures of the game clock, in seconds per word, and the lifetime totals they are
// worked out from.
#pragma once

namespace wordSearch {

class GameState;

/// What the settings store holds of all won games; an unset total counts as 0.
struct PlayedTotals {
    double games = 0;    ///< "totalNumberOfGamesPlayed"
    double seconds = 0;  ///< "totalNumberOfSecondsPlaying": the clock lengths of won games
    double words = 0;    ///< "totalNumberOfWordsEverFoundIncludingDuplicates"

    static PlayedTotals read(const GameState& settings);
};

/// One game's speed: its length over its board's words (0 without words).
double gameSpeed(double seconds, int boardWords);
/// The running average of the won games: total seconds over total words (0 before any word).
double averageSpeed(const PlayedTotals& totals);
/// The running average with one more game of `seconds` and `boardWords` (0 with no words at all).
double averageSpeedWith(const PlayedTotals& totals, double seconds, int boardWords);

}  // namespace wordSearch
