// Util: text helpers for trimming, for formatting dates and durations, and for JSON strings.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace lu {

class Util {
public:
    /// `text` without the spaces, tabs and line breaks at its start and end.
    static std::string trim(const std::string& text);
    /// "March 05, 2024": English month name, two-digit day, comma, blank, full year.
    static std::string formatDate(const std::chrono::year_month_day& date);
    /// "MM:SS" for a duration in milliseconds; minutes of 100 or more take the digits they need.
    static std::string getTimeStringFromMiliseconds(int32_t ms);
    /// `text` as a JSON string: quoted, with quotes and backslashes escaped and control
    /// characters left out.
    static std::string jsonQuoted(const std::string& text);
};

}  // namespace lu
