// What a save slot holds, read from its record.
#include "wordSearch/model/persistence/SlotSummary.h"

#include <algorithm>
#include <cstdint>

#include "wordSearch/model/persistence/BoardSnapshot.h"

namespace wordSearch {

namespace {

// "MM:SS", minutes of 100 or more with the digits they need, as the game clock shows it.
std::string clockText(double miliseconds) {
    // A negative time counts as 0, and a part of a second is cut off, not rounded: 192900 ms gives
    // 192 seconds, so 3 minutes and 12 seconds, shown as "03:12".
    const long long seconds = static_cast<long long>(std::max(0.0, miliseconds) / 1000);
    const long long minutes = seconds / 60, rest = seconds % 60;
    auto twoDigits = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return twoDigits(minutes) + ":" + twoDigits(rest);
}

}  // namespace

std::optional<SlotSummary> SlotSummary::of(const amf3::Value& record) {
    // None marks a slot without a save. A record that does not parse answers nullopt as well, so a
    // caller cannot tell the two apart.
    if (record.isNone()) return std::nullopt;
    const std::optional<BoardSnapshot> snapshot = BoardSnapshot::fromValue(record);
    if (!snapshot) return std::nullopt;
    SlotSummary summary;
    summary.rows = snapshot->numberOfRows;
    summary.columns = snapshot->numberOfColumns;
    summary.words = static_cast<int>(snapshot->wordsData.size());
    // Counted from the words' own solved marks, so wordsFound cannot exceed words, which is the
    // size of the same list.
    summary.wordsFound = static_cast<int>(std::count_if(snapshot->wordsData.begin(), snapshot->wordsData.end(),
                                                        [](const BoardSnapshot::Word& w) { return w.isSolved; }));
    summary.playMiliseconds = snapshot->elapsedTimeMiliseconds;
    summary.savedOn = snapshot->slotName;
    return summary;
}

std::string SlotSummary::text() const {
    std::string first = std::to_string(rows) + " \u00D7 " + std::to_string(columns) + " \u00B7 " +
                        std::to_string(wordsFound) + " of " + std::to_string(words) + " words";
    std::string second = clockText(playMiliseconds);
    // The separator is added only together with the day, so that a record without one ends at the
    // clock text.
    if (!savedOn.empty()) second += " \u00B7 " + savedOn;
    return first + "\n" + second;
}

}  // namespace wordSearch
