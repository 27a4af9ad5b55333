// What a save slot tells of itself: the grid, the words found of all, the play time, the day.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "wordSearch/model/persistence/BoardSnapshot.h"
#include "wordSearch/model/persistence/SavedGameState.h"
#include "wordSearch/model/persistence/SlotSummary.h"

namespace wordSearch {
namespace {

// Checks the short text that describes a saved board, and the emptying of a slot. One sample
// board, with two of its three words marked found, is turned into a value and serves both: the
// summary is read straight from that value, while the slot tests pass it through a store on disk.
BoardSnapshot sample() {
    BoardSnapshot s;
    s.slotName = "March 05, 2026";
    s.numberOfRows = 9;
    s.numberOfColumns = 9;
    s.wordsData = {{"OWL", 0, 0, 1, 0, true}, {"KITE", 1, 0, 1, 0, true}, {"HAWK", 2, 0, 1, 0, false}};
    s.elapsedTimeMiliseconds = 6'000'500;
    return s;
}

TEST(SlotSummary, TellsTheGridTheFindsThePlayTimeAndTheDay) {
    const auto summary = SlotSummary::of(sample().toValue());
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->rows, 9);
    EXPECT_EQ(summary->wordsFound, 2);
    EXPECT_EQ(summary->words, 3);
    // 6,000,500 ms is 6000.5 s; the half second is dropped and 6000 / 60 gives 100:00, with no
    // hours split off.
    EXPECT_EQ(summary->text(), "9 \u00D7 9 \u00B7 2 of 3 words\n100:00 \u00B7 March 05, 2026")
        << "the clock's minutes take the digits they need";
}

TEST(SlotSummary, AnEmptySlotOrANonRecordTellsNothing) {
    EXPECT_FALSE(SlotSummary::of(amf3::Value(nullptr)));
    EXPECT_FALSE(SlotSummary::of(amf3::Value("not a record")));
}

class EmptyingASlot : public test::StoreFixture {};

TEST_F(EmptyingASlot, RemovesOnlyThatSlotAndWritesTheFile) {
    SavedGameState slots(storage());
    slots.saveGame(sample().toValue(), 1);
    slots.saveGame(sample().toValue(), 2);
    EXPECT_TRUE(slots.emptySlot(1));
    // The slot is already empty, so there is nothing to remove and the answer is false.
    EXPECT_FALSE(slots.emptySlot(1));
    // A new store reads the folder again, which proves that emptying wrote the file without a
    // separate save.
    SavedGameState again(storage());
    EXPECT_TRUE(again.getSaveData(1).isNone());
    EXPECT_FALSE(again.getSaveData(2).isNone());
}

}  // namespace
}  // namespace wordSearch
