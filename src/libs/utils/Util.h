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
};

}  // namespace lu
