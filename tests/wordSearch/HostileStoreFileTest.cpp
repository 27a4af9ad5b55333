// Hostile store files through the real start-up: byte damage, and valid AMF3 records of shapes
// the game never writes. Each case starts the game on such a file, starts a new game (and
// continues slot 1 when the slots file is the hostile one), and must reach a playable board
// within a bounded number of frames, without a crash; then the game exits, saving, and starts
// again on what it saved. The longest frame of each case is printed (time is not asserted:
// docs/reliability.md keeps the figures).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "libs/amf3/Reader.h"
#include "libs/amf3/Writer.h"
#include "libs/ui/SimpleDialog.h"
#include "platform/services/Files.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/screens/PreGameScreenController.h"
#include "wordSearch/screens/TitleScreenController.h"

namespace wordSearch::testing {
namespace {

namespace fs = std::filesystem;
using amf3::Value;

constexpr const char* SETTINGS = "wordSearch.dat1.1.dat";
constexpr const char* HISTORY = "wordSearchWordStates.dat1.1.dat";
constexpr const char* SLOTS = "wordSearchSavedGame.dat";
constexpr int TRANSITION_TICKS = 15;
// A default board is built in well under this many frames; a case that needs more has let a
// hostile value make the work unbounded.
constexpr int BOARD_TICK_LIMIT = 600;
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

/// What a case writes: the bytes of one store file.
struct HostileFile {
    const char* name;
    const char* file;
    std::function<std::string()> bytes;
};

void PrintTo(const HostileFile& c, std::ostream* os) { *os << c.name; }

// ---- Building the files ----

// The bytes of a literal, NULs included.
template <std::size_t N>
std::string raw(const char (&bytes)[N]) {
    return std::string(bytes, N - 1);
}

// The settings file the game writes after one completed game, with these values set.
std::string settingsWith(const std::vector<std::pair<std::string, Value>>& values) {
    const fs::path folder = fs::temp_directory_path() / ("ws-hostile-settings-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    Value settings;
    {
        platform::Storage storage(folder);
        GameState state(storage, nullptr, nullptr);
        state.setState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 1);
        state.save();
        settings = amf3::decode(storage.read(SETTINGS).value());
    }
    fs::remove_all(folder);
    for (const auto& [key, value] : values) settings.object()->set(key, value);
    return amf3::encode(settings);
}

std::string settingsWith(const std::string& key, Value value) { return settingsWith({{key, std::move(value)}}); }

// Rows and columns both set to `side`, as the setup screen writes them.
std::string settingsWithBoth(const Value& side) {
    return settingsWith({{GameState::STATE_NUMBER_OF_ROWS, side}, {GameState::STATE_NUMBER_OF_COLUMNS, side}});
}

std::string record(const std::string& key, Value value) {
    return amf3::encode(Value(amf3::Object{{key, std::move(value)}}));
}

Value texts(std::size_t n, const std::string& text) { return Value::strings(std::vector<std::string>(n, text)); }

// A header that claims `count` dense items, then too few of them.
std::string claimsList(std::uint32_t count) {
    std::string s = "\x0A\x0B\x01";  // anonymous dynamic object
    s += "\x27wordDirectionsArray";  // member name of 19 bytes
    s += "\x09";
    std::uint32_t header = count << 1 | 1;
    s += static_cast<char>(0x80 | ((header >> 22) & 0x7F));
    s += static_cast<char>(0x80 | ((header >> 15) & 0x7F));
    s += static_cast<char>(0x80 | ((header >> 8) & 0x7F));
    s += static_cast<char>(header & 0xFF);
    s += "\x01\x06\x03"
         "E\x01";
    return s;
}

// Records nested `levels` deep.
Value nested(int levels) {
    Value v = 1;
    for (int i = 0; i < levels; ++i) v = amf3::Object{{"inner", std::move(v)}};
    return v;
}

std::string flipped(std::string bytes, std::size_t at) {
    bytes[at % bytes.size()] ^= 0x5A;
    return bytes;
}

std::string defaultSettings() { return settingsWith(GameState::STATE_SPEED, 0); }

// ---- The run ----

class HostileStoreFile : public GameFixture, public ::testing::WithParamInterface<HostileFile> {
protected:
    /// One frame, keeping the longest.
    void timedTick() {
        const auto start = std::chrono::steady_clock::now();
        ticks(1);
        mLongest = std::max(mLongest, std::chrono::duration<double, std::milli>(
                                          std::chrono::steady_clock::now() - start).count());
    }
    /// Frames until `done`, at most `limit`: how many, or -1 when `done` never held.
    int tickUntil(const std::function<bool()>& done, int limit) {
        for (int n = 0; n < limit; ++n) {
            if (done()) return n;
            timedTick();
        }
        return done() ? limit : -1;
    }
    bool boardPlayable() const {
        const BoardScreenController* screen = mGame->boardScreen();
        if (!screen || mGame->currentScreen() != screen || !screen->isDoneGeneratingBoard()) return false;
        const GameAreaController* board = screen->board();
        return board && board->getNumberOfWords() >= 1 && !screen->isGameOver() &&
               board->getNumberOfRows() >= 5 && board->getNumberOfRows() <= 20 &&
               board->getNumberOfColumns() >= 5 && board->getNumberOfColumns() <= 20;
    }
    void expectPlayableBoard(const std::string& how) {
        const int took = tickUntil([this] { return boardPlayable(); }, BOARD_TICK_LIMIT);
        EXPECT_GE(took, 0) << how << ": no playable board after " << BOARD_TICK_LIMIT << " frames";
    }
    void startAndPlay() {
        // As startGame(), with the frames in which the files arrive and the stores load timed.
        makeRuntime();
        addGame();
        for (int i = 0; i < 5; ++i) timedTick();
        activate();
        ticks(2);
        ASSERT_EQ(mGame->currentScreen(), mGame->titleScreen()) << "start-up did not reach the title screen";
        // A file kept aside as damaged is told once on the title screen; the player closes it.
        // What the game saved itself is never damaged.
        const lu::SimpleDialog* notice = mGame->titleScreen()->notice();
        if (notice && notice->getClip()->stage()) {
            EXPECT_FALSE(mStartedAgain) << "the files the game saved were damaged";
            click("TitleScreen/PopupDialog/btn_ok");
        }
        if (GetParam().file == std::string(SLOTS)) {
            // Continue slot 1: its board, or, when the slot cannot be used, back at the title.
            click("TitleScreen/btn_continue");
            ticks(1);
            click("SelectSaveGameSlotPopupDialog/btn_slot_1");
            ticks(1);
            if (mGame->currentScreen() == mGame->boardScreen()) {
                expectPlayableBoard("continuing slot 1");
                return;
            }
            ticks(TRANSITION_TICKS);
        }
        click("TitleScreen/btn_start");
        ticks(TRANSITION_TICKS);
        click("PreGameScreen/btn_continue");
        expectPlayableBoard("a new game");
    }

    double mLongest = 0;
    bool mStartedAgain = false;
};

TEST_P(HostileStoreFile, StartsToAPlayableBoardThenSavesAndStartsAgain) {
    {
        std::ofstream out(mStorage / GetParam().file, std::ios::binary);
        const std::string bytes = GetParam().bytes();
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    ASSERT_NO_FATAL_FAILURE(startAndPlay());
    // The exit saves every store, with whatever the hostile file left in memory.
    mRuntime->application().exit();
    const double firstRun = mLongest;
    mGame->parent()->removeChild(mGame.get());
    mGame.reset();
    mRuntime.reset();
    Globals::reset();
    fs::remove_all(mAssets);
    mLongest = 0;
    mStartedAgain = true;
    ASSERT_NO_FATAL_FAILURE(startAndPlay());
    std::cout << "hostile store file " << GetParam().name << ": longest frame " << std::max(firstRun, mLongest)
              << " ms\n";
    RecordProperty("longest_frame_ms", std::to_string(std::max(firstRun, mLongest)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileStoreFile,
    ::testing::Values(
        // Byte damage of each file.
        HostileFile{"settingsEmpty", SETTINGS, [] { return std::string(); }},
        HostileFile{"settingsRandomBytes", SETTINGS, [] { return raw("\x0A\x0B\x01\xFF\xFF\xFF\xFF\x00 junk"); }},
        HostileFile{"settingsTruncated", SETTINGS, [] { std::string s = defaultSettings(); return s.substr(0, s.size() / 2); }},
        HostileFile{"settingsByteFlipped", SETTINGS, [] { return flipped(defaultSettings(), 40); }},
        HostileFile{"settingsTrailingBytes", SETTINGS, [] { return defaultSettings() + "x"; }},
        HostileFile{"settingsMegabyteOfZeros", SETTINGS, [] { return std::string(1 << 20, '\0'); }},
        HostileFile{"historyTruncated", HISTORY, [] { return record("STATE_OF_FOUND_WORDS", texts(50, "OWL")).substr(0, 30); }},
        HostileFile{"slotsRandomBytes", SLOTS, [] { return raw("\x09\x07\x01\x06\x03"); }},
        // Values that are not records, or that the reader refuses.
        HostileFile{"settingsIsAList", SETTINGS, [] { return amf3::encode(amf3::Array{1, 2, 3}); }},
        HostileFile{"settingsIsANumber", SETTINGS, [] { return amf3::encode(Value(12)); }},
        HostileFile{"settingsBillionLongList", SETTINGS, [] { return claimsList(1000000000u); }},
        HostileFile{"settingsCycle", SETTINGS, [] { return raw("\x0A\x0B\x01\x03"
                                                                       "a\x0A\x00\x01"); }},
        HostileFile{"settingsTooDeep", SETTINGS, [] { return settingsWith("deep", nested(80)); }},
        HostileFile{"historyBillionLongList", HISTORY, [] {
            std::string s = record("STATE_OF_FOUND_WORDS", texts(1, "OWL"));
            return s.substr(0, s.find('\x09') + 1) + raw("\xBF\xFF\xFF\xFF\x01");
        }},
        // Records of wrong shapes that the stores already refuse or the game already bounds.
        HostileFile{"settingsDeepButValid", SETTINGS, [] { return settingsWith("deep", nested(60)); }},
        HostileFile{"historyNotAList", HISTORY, [] { return record("STATE_OF_FOUND_WORDS", "OWL"); }},
        HostileFile{"historyOfNumbers", HISTORY, [] { return record("STATE_OF_FOUND_WORDS", amf3::Array{1, NaN, INF}); }},
        HostileFile{"historyLongList", HISTORY, [] { return record("STATE_OF_FOUND_WORDS", texts(200000, "ZEBRA")); }},
        HostileFile{"historyOf400000Words", HISTORY, [] {
            amf3::Array words;
            for (int i = 0; i < 400000; ++i) words.dense.emplace_back("ZEBRA" + std::to_string(i));
            return record("STATE_OF_FOUND_WORDS", Value(std::move(words)));
        }},
        HostileFile{"historyHugeWord", HISTORY, [] { return record("STATE_OF_FOUND_WORDS", texts(1, std::string(1 << 20, 'Q'))); }},
        HostileFile{"slotIsANumber", SLOTS, [] { return record("saved1", 5); }},
        HostileFile{"slotIsEmptyRecord", SLOTS, [] { return record("saved1", amf3::Object{}); }},
        HostileFile{"slotOfWrongShapes", SLOTS, [] {
            return record("saved1", amf3::Object{{"numOfRows", NaN}, {"numOfColumns", -INF}, {"letters", 1e9},
                                                 {"words", texts(100000, "CAT")}});
        }},
        HostileFile{"slotDeepNesting", SLOTS, [] { return record("saved1", nested(60)); }},
        // Settings of wrong types and out of range that the game already copes with.
        HostileFile{"rowsFraction", SETTINGS, [] { return settingsWithBoth(7.5); }},
        HostileFile{"densityZero", SETTINGS, [] { return settingsWith("wordDensity", 0); }},
        HostileFile{"densityNegative", SETTINGS, [] { return settingsWith("wordDensity", -3); }},
        HostileFile{"densityNaN", SETTINGS, [] { return settingsWith("wordDensity", NaN); }},
        HostileFile{"densityText", SETTINGS, [] { return settingsWith("wordDensity", "many"); }},
        HostileFile{"directionsEmpty", SETTINGS, [] { return settingsWith("wordDirectionsArray", amf3::Array{}); }},
        HostileFile{"directionsUnknown", SETTINGS, [] { return settingsWith("wordDirectionsArray", texts(3, "UP")); }},
        HostileFile{"directionsNumbers", SETTINGS, [] { return settingsWith("wordDirectionsArray", amf3::Array{1, NaN}); }},
        HostileFile{"directionsText", SETTINGS, [] { return settingsWith("wordDirectionsArray", "E"); }},
        HostileFile{"textColorJunk", SETTINGS, [] { return settingsWith("textColor", "zz\x01zz"); }},
        HostileFile{"textColorNumber", SETTINGS, [] { return settingsWith("textColor", INF); }},
        HostileFile{"textColorHuge", SETTINGS, [] { return settingsWith("textColor", std::string(1 << 20, 'f')); }},
        HostileFile{"gridColorUnknown", SETTINGS, [] { return settingsWith("gridColor", "plaid"); }},
        HostileFile{"gridTintNaN", SETTINGS, [] { return settingsWith("gridTint", NaN); }},
        HostileFile{"tileSetUnknown", SETTINGS, [] { return settingsWith("tileSetName", "NoSuchTemplate"); }},
        HostileFile{"tileSetNotText", SETTINGS, [] { return settingsWith("tileSetName", amf3::Array{}); }},
        HostileFile{"highlighterUnknown", SETTINGS, [] { return settingsWith("highlighterName", "TitleScreen"); }},
        HostileFile{"linerUnknown", SETTINGS, [] { return settingsWith("highlightLinerName", ""); }},
        HostileFile{"highlightSetHuge", SETTINGS, [] { return settingsWith("highlightSetName", std::string(100000, 'x')); }},
        HostileFile{"volumeNaN", SETTINGS, [] { return settingsWith("soundVolume", NaN); }},
        HostileFile{"volumeHuge", SETTINGS, [] { return settingsWith("soundVolume", 1e300); }},
        HostileFile{"musicNegative", SETTINGS, [] { return settingsWith("musicVolume", -INF); }},
        HostileFile{"musicText", SETTINGS, [] { return settingsWith("musicVolume", "loud"); }},
        HostileFile{"soundSwitchText", SETTINGS, [] { return settingsWith("soundIsOn", "no"); }},
        HostileFile{"firstTimeNumber", SETTINGS, [] { return settingsWith("isFirstTime", NaN); }},
        HostileFile{"gamesNegative", SETTINGS, [] { return settingsWith("totalNumberOfGamesPlayed", -1); }},
        HostileFile{"gamesNaN", SETTINGS, [] { return settingsWith("totalNumberOfGamesPlayed", NaN); }},
        HostileFile{"gamesHuge", SETTINGS, [] { return settingsWith("totalNumberOfGamesPlayed", 1e300); }},
        HostileFile{"secondsInfinite", SETTINGS, [] { return settingsWith("totalNumberOfSecondsPlaying", INF); }},
        HostileFile{"wordsFoundNaN", SETTINGS, [] { return settingsWith("totalNumberOfWordsEverFoundIncludingDuplicates", NaN); }},
        HostileFile{"speedNegative", SETTINGS, [] { return settingsWith("speed", -INF); }},
        HostileFile{"newestWordsNotAList", SETTINGS, [] { return settingsWith("newestWordsArray", 3); }},
        HostileFile{"newestWordsLong", SETTINGS, [] { return settingsWith("newestWordsArray", texts(200000, "OWL")); }},
        // The pending words of counted games: only dictionary words, 48 a game, reach the history.
        HostileFile{"pendingWordsNotAList", SETTINGS, [] { return settingsWith("historyWordsPending", "OWL"); }},
        HostileFile{"pendingWordsLong", SETTINGS, [] {
            return settingsWith("historyWordsPending", amf3::Array{texts(200000, "NE"), texts(1, std::string(100000, 'A'))});
        }},
        HostileFile{"pendingWordsManyGames", SETTINGS, [] {
            amf3::Array games;
            for (int i = 0; i < 20000; ++i) games.dense.push_back(texts(10, "CAT"));
            return settingsWith("historyWordsPending", Value(std::move(games)));
        }},
        HostileFile{"dimText", SETTINGS, [] { return settingsWith("isDimOn", "yes"); }}),
    [](const ::testing::TestParamInfo<HostileFile>& p) { return p.param.name; });

// Settings that the start-up once could not live with, now brought into range by the settings
// table: a grid of 0 or 1 tiles had no words (also when the keys were missing), 100 rows took
// minutes, 10^9 or infinite rows overflowed `rows * columns` or exhausted the memory, 10^9 words
// loaded for ever, 200,000 directions blocked every frame for seconds.
INSTANTIATE_TEST_SUITE_P(
    SettingsOutOfRange, HostileStoreFile,
    ::testing::Values(
        HostileFile{"rowsHuge", SETTINGS, [] { return settingsWith("numOfRows", 1e9); }},
        HostileFile{"rowsAndColumnsHuge", SETTINGS, [] { return settingsWithBoth(1e9); }},
        HostileFile{"rowsZero", SETTINGS, [] { return settingsWithBoth(0); }},
        HostileFile{"rowsNegative", SETTINGS, [] { return settingsWithBoth(-5); }},
        HostileFile{"rowsNaN", SETTINGS, [] { return settingsWithBoth(NaN); }},
        HostileFile{"rowsInfinite", SETTINGS, [] { return settingsWithBoth(INF); }},
        HostileFile{"rowsMinusInfinite", SETTINGS, [] { return settingsWithBoth(-INF); }},
        HostileFile{"rowsText", SETTINGS, [] { return settingsWithBoth("12"); }},
        HostileFile{"rowsHundred", SETTINGS, [] { return settingsWithBoth(100); }},
        HostileFile{"densityHuge", SETTINGS, [] { return settingsWith("wordDensity", 1e9); }},
        HostileFile{"directionsLongList", SETTINGS, [] { return settingsWith("wordDirectionsArray", texts(200000, "E")); }},
        // A record without the grid keys answers none for them: a grid of 0 tiles.
        HostileFile{"settingsEmptyRecord", SETTINGS, [] { return amf3::encode(Value(amf3::Object{})); }},
        HostileFile{"settingsOnlyASharedList", SETTINGS, [] {
            // One list under two keys, the second by object reference, and no other key.
            return raw("\x0A\x0B\x01\x27wordDirectionsArray\x09\x05\x01\x06\x03"
                       "E\x06\x03S\x21newestWordsArray\x09\x02\x01");
        }}),
    [](const ::testing::TestParamInfo<HostileFile>& p) { return p.param.name; });

}  // namespace
}  // namespace wordSearch::testing
