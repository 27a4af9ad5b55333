// Calendar days as the game writes them (YYYY-MM-DD) and the count of days between two of them.
// The model never reads the date: the day comes in from the platform.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace wordSearch {

using CalendarDay = std::chrono::year_month_day;

/// The day written as YYYY-MM-DD: four digits, a hyphen, two digits, a hyphen, two digits, and a
/// date the calendar has (no 2027-02-30); nullopt for anything else.
std::optional<CalendarDay> parseCalendarDay(std::string_view text);
/// The day as YYYY-MM-DD.
std::string calendarDayText(CalendarDay day);
/// Days from `from` to `to`: 1 when `to` is the day after `from`, negative when it is earlier.
long long daysBetween(CalendarDay from, CalendarDay to);

}  // namespace wordSearch
