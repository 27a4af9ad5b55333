// The board of the day: one board a calendar day, the same for every player. Its seed comes from
// the date alone, and it is dealt history-blind from the built-in words, so that it has a code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wordSearch/model/codes/BoardCode.h"
#include "wordSearch/model/daily/CalendarDay.h"

namespace wordSearch {

struct BoardOfTheDay {
    /// Every day's board: 15 x 15, word density 12, all eight directions.
    static constexpr int SIZE = 15;
    static constexpr int DENSITY = 12;
    /// The directions in the order that steers its generation (the forward ones first).
    static const std::vector<std::string>& directions();

    /// The board seed of `day`: the same on every machine, different from day to day.
    static uint32_t seed(CalendarDay day);
    /// The fields that deal the board of `day` from the built-in words whose fingerprint is
    /// `dictionaryFingerprint`.
    static BoardCodeFields fields(CalendarDay day, uint32_t dictionaryFingerprint);
};

}  // namespace wordSearch
