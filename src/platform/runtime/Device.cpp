// Defaults shared by the back ends.
#include "platform/runtime/Device.h"

#include <ctime>

namespace platform {

std::chrono::year_month_day Device::today() const {
    // The local calendar date: a saved game is labelled with the day the player sees.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace platform
