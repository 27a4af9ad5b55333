// What a save slot holds, in a few words the slot popup shows: the grid's size, the words found
// of all, the play time and the day it was saved.
#pragma once

#include <optional>
#include <string>

#include "libs/amf3/Value.h"

namespace wordSearch {

struct SlotSummary {
    int rows = 0;
    int columns = 0;
    int wordsFound = 0;
    int words = 0;
    double playMiliseconds = 0;
    /// The day it was saved, as the record names it ("January 04, 2027"); empty when it has none.
    std::string savedOn;

    /// Reads a slot's record (records of every version hold all of it); nullopt for an empty
    /// slot or a record that is not one.
    static std::optional<SlotSummary> of(const amf3::Value& record);
    /// "12 × 12 · 5 of 23 words" on one line, "03:12 · January 04, 2027" on the next.
    std::string text() const;
};

}  // namespace wordSearch
