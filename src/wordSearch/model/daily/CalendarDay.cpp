// Calendar days: their text and their distance.
#include "wordSearch/model/daily/CalendarDay.h"

#include <cstdio>

namespace wordSearch {

namespace {

/// The number of `count` digits at `text[at]`, or -1 when one of them is not a digit.
int digitsAt(std::string_view text, size_t at, size_t count) {
    // Reads without a bounds check, so the caller must have settled the length first. No sign is
    // accepted, which keeps -1 free to mean failure. For "27", value goes from 0 to 2 and then to
    // 27.
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<CalendarDay> parseCalendarDay(std::string_view text) {
    // The length is tested first, which keeps the fixed positions below within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    if (year < 0 || month < 0 || day < 0) return std::nullopt;
    const CalendarDay parsed{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    // Digits alone don't make a date: 2027-02-30 and month 00 get this far and are refused here.
    if (!parsed.ok()) return std::nullopt;
    return parsed;
}

std::string calendarDayText(CalendarDay day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

long long daysBetween(CalendarDay from, CalendarDay to) {
    // Converting to sys_days counts real days across month ends and leap years: 2024-02-28 to
    // 2024-03-01 is 2.
    return (std::chrono::sys_days{to} - std::chrono::sys_days{from}).count();
}

}  // namespace wordSearch
