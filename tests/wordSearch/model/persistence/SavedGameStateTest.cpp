// The saved-game slots: empty slots, snapshots kept across runs under "saved<n>", replacement,
// and a damaged slots file kept aside.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "wordSearch/model/persistence/SavedGameState.h"

namespace wordSearch {
namespace {

using amf3::Value;

// Runs the slots store against a real folder that the fixture makes afresh for each test. A
// snapshot is built as a plain value, saved through one store and read back through a second store
// on the same folder, so what comes back has passed through the file. Some tests also look at the
// file's record directly, or plant a broken file before the store is built, since the store has to
// meet it while loading.
constexpr const char* CURRENT = "wordSearchSavedGame.dat";

// The two words are fixed, so they match the grid rows for "CATDOG" alone; other letters just tell
// one snapshot from another when whole values are compared.
Value snapshot(const char* letters, double elapsed) {
    auto word = [](const char* w, int row, bool solved) {
        return Value(amf3::Object{{"word", w}, {"tileRowIndex", row}, {"tileColumnIndex", 0},
                                  {"directionX", 1}, {"directionY", 0}, {"isSolved", solved}});
    };
    return amf3::Object{{"slotName", "March 04, 2024"}, {"gridTintString", "0"},
                        {"gridColorString", "nonec1"}, {"tileSetName", "Tile"},
                        {"textColor", "000000"}, {"highlighterName", "Highlighter"},
                        {"highlightLinerName", "Highlighter"}, {"mNumberOfRows", 2},
                        {"mNumberOfColumns", 3}, {"boardContent", letters},
                        {"wordsData", amf3::Array{word("CAT", 0, true), word("DOG", 1, false)}},
                        {"elapsedTimeMiliseconds", elapsed}};
}

class SavedGameStateTest : public test::StoreFixture {};

TEST_F(SavedGameStateTest, AFreshInstallHasOnlyEmptySlots) {
    SavedGameState slots(storage());
    for (int slot = 1; slot <= 4; ++slot) EXPECT_TRUE(slots.getSaveData(slot).isNone()) << slot;
    EXPECT_EQ(slots.getState("hasTransferredFromBaseVersion"), Value(true));
    EXPECT_TRUE(slots.getBaseFilename().empty());
}

TEST_F(SavedGameStateTest, ASavedSlotIsWrittenAtOnceAndSurvivesARestart) {
    // The half millisecond would show up as a difference if the time were cut to a whole number on
    // its way through the file.
    const Value game = snapshot("CATDOG", 61234.5);
    {
        SavedGameState slots(storage());
        slots.saveGame(game, 2);
        ASSERT_TRUE(exists(CURRENT));
        EXPECT_EQ(*readRecord(CURRENT).object()->find("saved2"), game);
    }
    SavedGameState slots(storage());
    EXPECT_EQ(slots.getSaveData(2), game);
    EXPECT_TRUE(slots.getSaveData(1).isNone());
    EXPECT_TRUE(slots.getSaveData(3).isNone());
}

TEST_F(SavedGameStateTest, SavingTwiceIntoASlotKeepsTheSecond) {
    SavedGameState slots(storage());
    // With no slot given, slot 1 is used: the record below holds "saved1" and "saved3" after these
    // three saves.
    slots.saveGame(snapshot("CATDOG", 1));
    slots.saveGame(snapshot("DOGCAT", 2), 3);
    slots.saveGame(snapshot("TACGOD", 3));
    SavedGameState reloaded(storage());
    EXPECT_EQ(reloaded.getSaveData(), snapshot("TACGOD", 3));
    EXPECT_EQ(reloaded.getSaveData(3), snapshot("DOGCAT", 2));
    Value record = readRecord(CURRENT);
    EXPECT_TRUE(record.object()->contains("saved1"));
    EXPECT_TRUE(record.object()->contains("saved3"));
    EXPECT_EQ(record.object()->members.size(), 3u);  // two slots and the takeover flag
}

TEST_F(SavedGameStateTest, ADamagedSlotsFileIsKeptAside) {
    // The first 40 bytes end in the middle of the record, so it can't be decoded whole.
    const std::string damaged = amf3::encode(snapshot("CATDOG", 1)).substr(0, 40);
    writeRaw(CURRENT, damaged);
    SavedGameState slots(storage());
    EXPECT_TRUE(slots.getSaveData(1).isNone());
    slots.saveGame(snapshot("NEWONE", 5), 1);
    // Compares raw bytes, and fails unless exactly one copy was kept, so the save must neither
    // alter the damaged data nor set it aside twice.
    EXPECT_EQ(keptCopy(CURRENT), damaged);
    EXPECT_EQ(SavedGameState(storage()).getSaveData(1), snapshot("NEWONE", 5));
}

}  // namespace
}  // namespace wordSearch
