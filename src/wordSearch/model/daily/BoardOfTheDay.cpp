// The board of a calendar day.
#include "wordSearch/model/daily/BoardOfTheDay.h"

#include "wordSearch/model/codes/BoardSeeds.h"

namespace wordSearch {

const std::vector<std::string>& BoardOfTheDay::directions() {
    static const std::vector<std::string> NAMES = {"E", "S", "SE", "NE", "W", "N", "NW", "SW"};
    return NAMES;
}

uint32_t BoardOfTheDay::seed(CalendarDay day) {
    // The day's number in a batch of its own: the high word keeps it apart from run seeds and
    // from the candidates of other boards.
    constexpr uint64_t DAYS = uint64_t{0xDA7EB0A4} << 32;
    const auto number = static_cast<uint32_t>(daysBetween(CalendarDay{std::chrono::year{1970}, std::chrono::January,
                                                                      std::chrono::day{1}},
                                                          day));
    return boardSeedInBatch(DAYS | number, 0);
}

BoardCodeFields BoardOfTheDay::fields(CalendarDay day, uint32_t dictionaryFingerprint) {
    BoardCodeFields fields;
    fields.seed = seed(day);
    fields.size = SIZE;
    fields.density = DENSITY;
    fields.directions = directions();
    fields.source = WordSourceKind::Dictionary;
    fields.fingerprint = dictionaryFingerprint;
    return fields;
}

}  // namespace wordSearch
