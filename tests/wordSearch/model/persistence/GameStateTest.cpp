// The settings store: defaults, the save rule, the takeover of the earlier version's file,
// records without keys, byte-compatible files, exit saves and damaged files kept aside.
#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "wordSearch/model/persistence/GameState.h"

namespace wordSearch {
namespace {

using amf3::Value;

constexpr const char* CURRENT = "wordSearch.dat1.1.dat";
constexpr const char* BASE = "wordSearch.dat";

class GameStateTest : public test::StoreFixture {
protected:
    // A completed game: the one thing that lets the settings file be written.
    static void completeAGame(GameState& state) { state.setState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 1); }
};

TEST_F(GameStateTest, FirstRunHasTheDefaultsAndAChoiceIsWrittenWhenItIsMade) {
    GameState state(storage(), nullptr, nullptr);
    EXPECT_EQ(state.getState("numOfRows"), Value(12));
    EXPECT_EQ(state.getState("numOfColumns"), Value(12));
    EXPECT_EQ(state.getState("soundVolume"), Value(1));
    EXPECT_EQ(state.getState("musicVolume"), Value(0.2));
    EXPECT_EQ(state.getState("wordDirectionsArray"), Value::strings({"E", "S", "NE", "SE"}));
    EXPECT_EQ(state.getState("soundIsOn"), Value(true));
    EXPECT_EQ(state.getState("hasTransferredFromBaseVersion"), Value(true));
    EXPECT_TRUE(state.getState("highlightSetName").isNone());
    EXPECT_FALSE(exists(CURRENT));

    // No game completed yet: the choice is kept all the same (without a running platform the
    // store writes at once instead of at the next tick).
    state.setState("numOfRows", 15);
    ASSERT_TRUE(exists(CURRENT));
    EXPECT_EQ(*readRecord(CURRENT).object()->find("numOfRows"), Value(15));
    state.setState("soundIsOn", false);
    GameState again(storage(), nullptr, nullptr);
    EXPECT_EQ(again.getState("numOfRows"), Value(15));
    EXPECT_EQ(again.getState("soundIsOn"), Value(false));
    EXPECT_FALSE(exists(BASE));
}

TEST_F(GameStateTest, StatisticsWaitForAnExplicitSave) {
    GameState state(storage(), nullptr, nullptr);
    state.setState("totalNumberOfGamesPlayed", 4);
    EXPECT_FALSE(exists(CURRENT));
    EXPECT_TRUE(state.save());
    EXPECT_EQ(*readRecord(CURRENT).object()->find("totalNumberOfGamesPlayed"), Value(4));
}

TEST_F(GameStateTest, WritesTheFileTheEarlierVersionWrote) {
    // Same record as the independently written vector, key order included: same bytes.
    GameState state(storage(), nullptr, nullptr);
    state.setState("totalNumberOfGamesPlayed", 3);
    state.setState("totalNumberOfSecondsPlaying", 123.456);
    state.setState("totalNumberOfWordsEverFoundIncludingDuplicates", 69);
    state.setState("speed", 5.36);
    state.setState("newestWordsArray", Value::strings({"APPLE", "ZEBRA"}));
    state.save();
    EXPECT_EQ(readRaw(CURRENT), vector("obj_settings"));
}

TEST_F(GameStateTest, LoadsTheEarlierVersionsFileOnceAndLeavesItUntouched) {
    writeRaw(BASE, vector("obj_settings"));
    const std::string baseBytes = readRaw(BASE);
    {
        GameState state(storage(), nullptr, nullptr);
        EXPECT_EQ(state.getState("totalNumberOfGamesPlayed"), Value(3));
        EXPECT_EQ(state.getState("speed"), Value(5.36));
        EXPECT_EQ(state.getState("hasTransferredFromBaseVersion"), Value(true));
        state.setState("wordDensity", 14);
        state.save();
    }
    EXPECT_EQ(readRaw(BASE), baseBytes);
    // Later runs read the current file; a changed base file no longer matters.
    writeRecord(BASE, amf3::Object{{"wordDensity", 5}});
    GameState again(storage(), nullptr, nullptr);
    EXPECT_EQ(again.getState("wordDensity"), Value(14));
}

TEST_F(GameStateTest, AKeyALoadedRecordLacksOrHoldsAsNoneAnswersNoneButTheBoardsOwnKeys) {
    // A file from before "hasShownScrollTooltipHelp" existed, without "isFirstTime", the
    // volumes and the directions, and with none for the rows.
    writeRecord(CURRENT, amf3::Object{{"totalNumberOfGamesPlayed", 2}, {"soundIsOn", false}, {"numOfRows", nullptr}});
    GameState state(storage(), nullptr, nullptr);
    struct Answer {
        const char* key;
        Value read;
    };
    const Answer answers[] = {
        // As stored.
        {"soundIsOn", false},
        {"totalNumberOfGamesPlayed", 2},
        // None: false, 0 or empty to the callers (no first-game tooltip, silence).
        {"isFirstTime", nullptr},
        {"hasShownScrollTooltipHelp", nullptr},
        {"soundVolume", nullptr},
        {"musicVolume", nullptr},
        {"textColor", nullptr},
        {"tileSetName", nullptr},
        {"speed", nullptr},
        {"newestWordsArray", nullptr},
        // Found, so nothing was taken over.
        {"hasTransferredFromBaseVersion", nullptr},
        // A board cannot be made without these: their defaults.
        {"numOfRows", 12},
        {"numOfColumns", 12},
        {"wordDensity", 12},
        {"wordDirectionsArray", Value::strings({"E", "S", "NE", "SE"})},
    };
    for (const Answer& a : answers) EXPECT_EQ(state.getState(a.key), a.read) << a.key;
    EXPECT_FALSE(state.getState("isFirstTime").asBool()) << "the first-game tooltip stays hidden";
    // A key the game does not know is kept and answered as stored.
    state.setState("somethingNewer", "kept");
    EXPECT_EQ(state.getState("somethingNewer"), Value("kept"));
}

TEST_F(GameStateTest, ResetRestoresTheDefaultsAndTheNextSaveWritesThem) {
    writeRecord(CURRENT, amf3::Object{{"totalNumberOfGamesPlayed", 7}, {"highlightSetName", "c2"}});
    GameState state(storage(), nullptr, nullptr);
    EXPECT_EQ(state.getState("highlightSetName"), Value("c2"));
    state.reset();
    EXPECT_TRUE(state.getState("highlightSetName").isNone());
    EXPECT_EQ(state.getState("totalNumberOfGamesPlayed"), Value(0));
    EXPECT_TRUE(state.save());
    GameState again(storage(), nullptr, nullptr);
    EXPECT_EQ(again.getState("totalNumberOfGamesPlayed"), Value(0));
    EXPECT_TRUE(again.getState("highlightSetName").isNone());
}

TEST_F(GameStateTest, RestoreOnRequestTakesTheBaseFileAgain) {
    writeRecord(CURRENT, amf3::Object{{"totalNumberOfGamesPlayed", 7}});
    writeRecord(BASE, amf3::Object{{"totalNumberOfGamesPlayed", 2}, {"speed", 4}});
    GameState state(storage(), nullptr, nullptr);
    EXPECT_EQ(state.getState("totalNumberOfGamesPlayed"), Value(7));
    state.restoreFromBaseSaveData();
    EXPECT_EQ(state.getState("totalNumberOfGamesPlayed"), Value(2));
    EXPECT_EQ(state.getState("hasTransferredFromBaseVersion"), Value(true));
}

TEST_F(GameStateTest, AFailedWriteIsToldAndKeepsTheRecordForTheNextSave) {
    // A folder where the file should be makes every write fail.
    std::filesystem::create_directory(path(CURRENT));
    GameState state(storage(), nullptr, nullptr);
    std::vector<std::string> told;
    state.setSaveFailureHandler([&](const std::string& file, const std::string& reason) {
        told.push_back(file + ": " + reason);
    });
    completeAGame(state);
    EXPECT_FALSE(state.save());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::string(CURRENT) + ": Is a directory");
    state.reset();  // the handler stays
    EXPECT_FALSE(state.save());
    EXPECT_EQ(told.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(path(CURRENT)));
    std::filesystem::remove(path(CURRENT));
    completeAGame(state);
    EXPECT_TRUE(state.save());
    EXPECT_EQ(*readRecord(CURRENT).object()->find("totalNumberOfGamesPlayed"), Value(1));
    EXPECT_EQ(told.size(), 2u);
}

// ---- Damaged files ------------------------------------------------------------------------

struct DamageCase {
    const char* name;
    std::string bytes;
};

class DamagedSettingsFile : public GameStateTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSettingsFile, IsKeptAsideAtLoadAndNeverOverwritten) {
    const std::string damaged = GetParam().bytes;
    writeRaw(CURRENT, damaged);
    writeRecord(BASE, amf3::Object{{"numOfRows", 17}});
    GameState state(storage(), nullptr, nullptr);
    // The defaults stay; the earlier version's file is for a missing file only.
    EXPECT_EQ(state.getState("numOfRows"), Value(12));
    EXPECT_EQ(state.getState("hasTransferredFromBaseVersion"), Value(false));
    // Moved aside at once, under the name the store reports for the player's notice.
    EXPECT_TRUE(state.currentFileDamaged());
    ASSERT_TRUE(state.keptDamagedCopy());
    EXPECT_EQ(keptCopies(CURRENT), std::vector<std::string>{*state.keptDamagedCopy()});
    EXPECT_EQ(readRaw(*state.keptDamagedCopy()), damaged);
    EXPECT_FALSE(exists(CURRENT));

    EXPECT_TRUE(state.save());
    EXPECT_EQ(*readRecord(CURRENT).object()->find("numOfRows"), Value(12));
    state.save();  // moved once only
    EXPECT_EQ(keptCopy(CURRENT), damaged);
    // The next start reads the new file and has nothing to tell.
    GameState again(storage(), nullptr, nullptr);
    EXPECT_FALSE(again.currentFileDamaged());
    EXPECT_FALSE(again.keptDamagedCopy());
}

std::string truncatedSettings() {
    std::string full = test::StoreFixture::vector("obj_settings");
    return full.substr(0, full.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedSettingsFile,
    testing::Values(DamageCase{"garbage", "\x0a\x0b\x01\xff\xff\xff\xff\x00 not a record"},
                    DamageCase{"truncated", truncatedSettings()}, DamageCase{"empty", ""},
                    DamageCase{"notARecord", amf3::encode(amf3::Array{1, 2, 3})},
                    DamageCase{"trailingBytes", amf3::encode(amf3::Object{{"speed", 1}}) + "x"}),
    [](const testing::TestParamInfo<DamageCase>& p) { return p.param.name; });

TEST_F(GameStateTest, EarlierDamagedCopiesAreKeptToo) {
    // A copy from an earlier version's naming, and many from this second: none is replaced.
    storage().setWallClock([] { return std::time_t(1766610000); });  // 2025-12-24 21:00:00 UTC
    writeRaw(std::string(CURRENT) + ".damaged", "older damage");
    for (int i = 0; i < 120; ++i) {
        writeRaw(CURRENT, "damage " + std::to_string(i));
        GameState state(storage(), nullptr, nullptr);
        ASSERT_TRUE(state.keptDamagedCopy());
        EXPECT_EQ(readRaw(*state.keptDamagedCopy()), "damage " + std::to_string(i));
        completeAGame(state);
        state.save();
        ASSERT_TRUE(readRecord(CURRENT).isObject());
    }
    EXPECT_EQ(readRaw(std::string(CURRENT) + ".damaged"), "older damage");
    const std::vector<std::string> kept = keptCopies(CURRENT);
    ASSERT_EQ(kept.size(), 120u);
    std::set<std::string> contents;
    for (const std::string& name : kept) contents.insert(readRaw(name));
    EXPECT_EQ(contents.size(), 120u);
    EXPECT_EQ(readRaw(std::string(CURRENT) + ".damaged-20251224-210000"), "damage 0");
    EXPECT_EQ(readRaw(std::string(CURRENT) + ".damaged-20251224-210000-120"), "damage 119");
}

}  // namespace
}  // namespace wordSearch
