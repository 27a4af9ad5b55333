// TodaysBoard: the board of the day as the game offers it: today's board to play, or to look at
// once it is done, and a finished board of the day counted in the player's record as part of the
// game's commit.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "wordSearch/model/codes/BoardCode.h"
#include "wordSearch/model/daily/CalendarDay.h"

namespace wordSearch {

class BoardScreenController;
class GameState;
class WordsDictionary;

class TodaysBoard {
public:
    /// Today's date comes from `today` (where the player is, or the date the command line
    /// gave); the settings and the dictionary outlive this.
    TodaysBoard(GameState& settings, const WordsDictionary& dictionary, std::function<CalendarDay()> today);

    /// Counts the boards of the day that `board` finishes (see countFinished).
    void watch(BoardScreenController& board);
    /// Starts today's board on `board`: to play, or, once it is done today, finished with the
    /// day's time, to look at.
    void open(BoardScreenController& board);
    /// The fields of the board of `day` (15 x 15, every direction, the built-in words).
    BoardCodeFields fieldsOf(CalendarDay day) const;
    /// Counts a won board with the code fields `board` in `seconds` in the player's record (in
    /// memory: the commit that follows writes it) when it is the board of today, or of the day
    /// it was opened for, and that day is not counted yet. A board of the day opened just before
    /// midnight counts for its own day.
    void countFinished(const std::optional<BoardCodeFields>& board, double seconds);
    /// What the finished board says while it is looked at.
    static std::string finishedNote(double seconds);

private:
    GameState& mSettings;
    const WordsDictionary& mDictionary;
    std::function<CalendarDay()> mToday;
    /// The day whose board was last opened to play.
    std::optional<CalendarDay> mOpenedDay;
};

}  // namespace wordSearch
