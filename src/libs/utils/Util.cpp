// Text helpers: dates and durations.
#include "libs/utils/Util.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace lu {

namespace {

constexpr std::array<const char*, 12> MONTH_NAMES = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// At least two digits, with a leading "0" below 10.
std::string twoDigits(long long v) {
    std::string s = std::to_string(v);
    return v < 10 ? "0" + s : s;
}

}  // namespace

std::string Util::formatDate(const std::chrono::year_month_day& date) {
    unsigned month = static_cast<unsigned>(date.month());
    // A month value can lie outside 1 to 12, which would index past the table; its name is then
    // empty.
    const char* name = (month >= 1 && month <= 12) ? MONTH_NAMES[month - 1] : "";
    return std::string(name) + " " + twoDigits(static_cast<unsigned>(date.day())) + ", " +
           std::to_string(static_cast<int>(date.year()));
}

std::string Util::getTimeStringFromMiliseconds(int32_t ms) {
    // Whole seconds first, then whole minutes of them; every step truncates toward zero.
    long long seconds = ms / 1000;
    // 125900 ms is 125 seconds, so 2 minutes and a rest of 5: "02:05".
    long long minutes = seconds / 60;
    long long rest = seconds % 60;
    return twoDigits(minutes) + ":" + twoDigits(rest);
}

std::string Util::getTimeStringFromSeconds(double seconds) {
    const double longest = std::numeric_limits<int32_t>::max();
    const double ms = std::isfinite(seconds) ? std::clamp(seconds * 1000, 0.0, longest) : 0.0;
    return getTimeStringFromMiliseconds(static_cast<int32_t>(ms));
}

}  // namespace lu
