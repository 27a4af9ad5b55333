// Util: text helpers for formatting dates and durations.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace lu {

class Util {
public:
    /// "March 05, 2024": English month name, two-digit day, comma, blank, full year.
    static std::string formatDate(const std::chrono::year_month_day& date);
    /// "MM:SS" for a duration in milliseconds; minutes of 100 or more take the digits they need.
    static std::string getTimeStringFromMiliseconds(int32_t ms);
    /// The same for a stored length in seconds, which may be any number: not finite or negative
    /// reads as 0, beyond what the clock counts as its longest.
    static std::string getTimeStringFromSeconds(double seconds);
};

}  // namespace lu
