// The player's record of boards of the day: days played, the streak of consecutive days, the
// longest streak and the times, kept as keys of the settings record.
#pragma once

#include <optional>

#include "wordSearch/model/daily/CalendarDay.h"

namespace wordSearch {

class GameState;

struct DailyRecord {
    long long daysPlayed = 0;
    /// Consecutive days done, ending with `lastDay`.
    long long streak = 0;
    long long longestStreak = 0;
    /// The last day whose board was done, and its time.
    std::optional<CalendarDay> lastDay;
    double lastSeconds = 0;
    /// The best time of a board of the day; none before the first.
    std::optional<double> bestSeconds;

    /// The record the settings hold. Missing keys mean no day played; figures that cannot go
    /// together (a streak longer than the days played) are cut down to what they allow.
    static DailyRecord read(const GameState& settings);
    /// Stores the record in the settings (in memory: the caller saves).
    void write(GameState& settings) const;

    /// True when the board of `day` is done.
    bool isDone(CalendarDay day) const { return lastDay == day; }
    /// The streak as it stands on `today`: kept through the day after the last day done (today's
    /// board is still to do), broken after that.
    long long currentStreak(CalendarDay today) const;
    /// Counts the board of `day`, done in `seconds`: one more day played, the streak grown when
    /// `day` follows the last day done (else a new streak of one), the best time kept. A day at
    /// or before the last day done is not counted (again); false then.
    bool countDay(CalendarDay day, double seconds);
};

}  // namespace wordSearch
