// Days played, streaks and times of the boards of the day.
#include "wordSearch/model/daily/DailyRecord.h"

#include <algorithm>

#include "wordSearch/model/persistence/GameState.h"

namespace wordSearch {

DailyRecord DailyRecord::read(const GameState& settings) {
    DailyRecord record;
    auto whole = [&](const char* key) { return static_cast<long long>(settings.getState(key).asNumber()); };
    record.daysPlayed = whole(GameState::STATE_DAILY_DAYS_PLAYED);
    // Without a played day the other keys are ignored and a blank record is returned. It also
    // ensures an upper bound of at least 1 for the clamp of the longest streak, as std::clamp
    // needs.
    if (record.daysPlayed <= 0) return {};
    const amf3::Value lastDay = settings.getState(GameState::STATE_DAILY_LAST_DAY);
    if (lastDay.isString()) record.lastDay = parseCalendarDay(lastDay.asString());
    // The longest streak is limited first because it then bounds the current one. Stored figures
    // of 5 days played, longest 9 and streak 7 become 5, 5 and 5.
    record.longestStreak = std::clamp(whole(GameState::STATE_DAILY_LONGEST_STREAK), 1LL, record.daysPlayed);
    // Without the day it ends on, a streak cannot go on.
    record.streak = record.lastDay ? std::clamp(whole(GameState::STATE_DAILY_STREAK), 1LL, record.longestStreak) : 0;
    record.lastSeconds = settings.getState(GameState::STATE_DAILY_LAST_SECONDS).asNumber();
    const amf3::Value best = settings.getState(GameState::STATE_DAILY_BEST_SECONDS);
    // The type test keeps a missing best time apart from a time of zero.
    if (best.isNumber()) record.bestSeconds = best.asNumber();
    return record;
}

void DailyRecord::write(GameState& settings) const {
    settings.setState(GameState::STATE_DAILY_DAYS_PLAYED, static_cast<double>(daysPlayed));
    settings.setState(GameState::STATE_DAILY_STREAK, static_cast<double>(streak));
    settings.setState(GameState::STATE_DAILY_LONGEST_STREAK, static_cast<double>(longestStreak));
    if (lastDay) settings.setState(GameState::STATE_DAILY_LAST_DAY, calendarDayText(*lastDay));
    settings.setState(GameState::STATE_DAILY_LAST_SECONDS, lastSeconds);
    if (bestSeconds) settings.setState(GameState::STATE_DAILY_BEST_SECONDS, *bestSeconds);
}

long long DailyRecord::currentStreak(CalendarDay today) const {
    if (!lastDay) return 0;
    // With the last day on the 10th and a streak of 4, the 11th still gives 4 and the 12th gives
    // 0. The stored streak stays as it is until countDay starts a new one.
    return daysBetween(*lastDay, today) <= 1 ? streak : 0;
}

bool DailyRecord::countDay(CalendarDay day, double seconds) {
    // Refused before any field changes, so playing a counted day again alters neither the streak
    // nor the times.
    if (lastDay && daysBetween(*lastDay, day) <= 0) return false;
    // Must be worked out before lastDay is overwritten below. After the 3rd with a streak of 4,
    // counting the 4th gives 5, while counting the 6th gives 1.
    streak = lastDay && daysBetween(*lastDay, day) == 1 ? streak + 1 : 1;
    longestStreak = std::max(longestStreak, streak);
    ++daysPlayed;
    lastDay = day;
    lastSeconds = seconds;
    bestSeconds = bestSeconds ? std::min(*bestSeconds, seconds) : seconds;
    return true;
}

}  // namespace wordSearch
