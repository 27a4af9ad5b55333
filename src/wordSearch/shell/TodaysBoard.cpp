// TodaysBoard: today's board dealt from the date, looked at once done, and counted when won.
#include "wordSearch/shell/TodaysBoard.h"

#include "libs/utils/Util.h"
#include "wordSearch/model/codes/BoardDeal.h"
#include "wordSearch/model/daily/BoardOfTheDay.h"
#include "wordSearch/model/daily/DailyRecord.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "wordSearch/screens/BoardScreenController.h"

namespace wordSearch {

// Deals the board of the day from the date and the dictionary's fingerprint, and counts it in the
// daily record when it is won. open() starts today's board, or its finished state when the record
// has it done, and remembers the day it opened to play. watch() hands countFinished() to a board
// as its before-commit step, so a board that is not watched counts nothing here.
TodaysBoard::TodaysBoard(GameState& settings, const WordsDictionary& dictionary, std::function<CalendarDay()> today)
    : mSettings(settings), mDictionary(dictionary), mToday(std::move(today)) {}

void TodaysBoard::watch(BoardScreenController& board) {
    board.setBeforeCommit(
        [this](const std::optional<BoardCodeFields>& fields, double seconds) { countFinished(fields, seconds); });
}

BoardCodeFields TodaysBoard::fieldsOf(CalendarDay day) const {
    return BoardOfTheDay::fields(day, mDictionary.fingerprint());
}

std::string TodaysBoard::finishedNote(double seconds) {
    return "Today's board: done in " + lu::Util::getTimeStringFromSeconds(seconds);
}

void TodaysBoard::open(BoardScreenController& board) {
    const CalendarDay today = mToday();
    // History-blind, from the built-in words: every player's board of the day, with its code.
    BoardDeal deal;
    deal.fields = fieldsOf(today);
    const DailyRecord record = DailyRecord::read(mSettings);
    if (record.isDone(today)) {
        // The record keeps seconds and the board takes milliseconds: 95 seconds goes in as 95000,
        // while the note gets the 95.
        board.startFinishedLevel(std::move(deal), record.lastSeconds * 1000, finishedNote(record.lastSeconds));
        return;
    }
    mOpenedDay = today;
    board.startCodedLevel(std::move(deal));
}

void TodaysBoard::countFinished(const std::optional<BoardCodeFields>& board, double seconds) {
    if (!board) return;
    std::optional<CalendarDay> day;
    // Today is tried first; the remembered day matters only when the finished board is not
    // today's.
    if (*board == fieldsOf(mToday()))
        day = mToday();
    else if (mOpenedDay && *board == fieldsOf(*mOpenedDay))
        day = mOpenedDay;
    if (!day) return;
    DailyRecord record = DailyRecord::read(mSettings);
    if (record.countDay(*day, seconds)) record.write(mSettings);
}

}  // namespace wordSearch
