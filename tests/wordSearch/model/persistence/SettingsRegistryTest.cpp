// The settings registry: every value of the wrong kind or outside its range reads as the
// setting's default, through the settings store as a loaded file gives it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/SettingsRegistry.h"

namespace wordSearch {
namespace {

using amf3::Value;

constexpr double INF = std::numeric_limits<double>::infinity();
const Value NOT_A_NUMBER(std::nan(""));

struct StoredCase {
    const char* key;
    Value stored;
    Value read;  ///< what the store answers for it
};

std::string describe(const StoredCase& c) {
    std::ostringstream text;
    text << c.key << " <- " << c.stored;
    return text.str();
}

const std::vector<StoredCase>& cases() {
    static const std::vector<StoredCase> table = {
        // Grid sides: whole numbers 5 to 20.
        {"numOfRows", 5, 5},
        {"numOfRows", 20, 20},
        {"numOfRows", 13.7, 13},
        {"numOfRows", 4, 12},
        {"numOfRows", 21, 12},
        {"numOfRows", 1e9, 12},
        {"numOfRows", -12, 12},
        {"numOfRows", 0, 12},
        {"numOfRows", INF, 12},
        {"numOfRows", -INF, 12},
        {"numOfRows", NOT_A_NUMBER, 12},
        {"numOfRows", "12", 12},
        {"numOfRows", true, 12},
        {"numOfRows", nullptr, 12},
        {"numOfColumns", 1e9, 12},
        // Density within its slider.
        {"wordDensity", 4, 4},
        {"wordDensity", 15, 15},
        {"wordDensity", 1e9, 12},
        {"wordDensity", 3, 12},
        // Volumes 0 to 1.
        {"soundVolume", 0, 0},
        {"soundVolume", 0.5, 0.5},
        {"soundVolume", 2, 1},
        {"soundVolume", -0.1, 1},
        {"soundVolume", NOT_A_NUMBER, 1},
        {"musicVolume", INF, 0.2},
        {"musicVolume", "loud", 0.2},
        // Flags are booleans.
        {"soundIsOn", false, false},
        {"soundIsOn", 0, true},
        {"soundIsOn", "false", true},
        {"isFirstTime", 1, true},
        // None stored is none read, as a missing key (see GameStateTest).
        {"hasShownScrollTooltipHelp", nullptr, nullptr},
        // Known names only.
        {"gridColor", "B7E4C7", "B7E4C7"},
        {"gridColor", "123456", "nonec1"},
        {"gridTint", "45", "45"},
        {"gridTint", "-5", "0"},
        {"tileSetName", "TileMint", "TileMint"},
        {"tileSetName", "../../etc/passwd", "Tile"},
        {"tileSetName", "LoaderScreen", "Tile"},
        {"highlighterName", "HighlighterTeal", "HighlighterTeal"},
        {"highlighterName", "NoSuchHighlighter", "Highlighter"},
        {"highlightLinerName", "LinerCoral", "LinerCoral"},
        {"highlightLinerName", 7, "Highlighter"},
        {"textColor", "9B2226", "9B2226"},
        {"textColor", "12345", "000000"},
        {"textColor", "GGGGGG", "000000"},
        {"highlightSetName", "c2", "c2"},
        {"highlightSetName", "", nullptr},
        {"highlightSetName", std::string(65, 'a'), nullptr},
        {"highlightSetName", "a/b", nullptr},
        // Directions: known names, each once, never none at all.
        {"wordDirectionsArray", Value::strings({"NW", "E"}), Value::strings({"NW", "E"})},
        {"wordDirectionsArray", Value::strings({"E", "E", "X", "S", "E"}), Value::strings({"E", "S"})},
        {"wordDirectionsArray", Value::strings({}), Value::strings({"E", "S", "NE", "SE"})},
        {"wordDirectionsArray", Value::strings({"up"}), Value::strings({"E", "S", "NE", "SE"})},
        {"wordDirectionsArray", "E", Value::strings({"E", "S", "NE", "SE"})},
        {"wordDirectionsArray", amf3::Array{1, Value("W")}, Value::strings({"W"})},
        // Counts and times: finite and not negative.
        {"totalNumberOfGamesPlayed", 3, 3},
        {"totalNumberOfGamesPlayed", 2.9, 2},
        {"totalNumberOfGamesPlayed", -1, 0},
        {"totalNumberOfGamesPlayed", INF, 0},
        {"totalNumberOfSecondsPlaying", 123.456, 123.456},
        {"totalNumberOfSecondsPlaying", NOT_A_NUMBER, 0},
        {"totalNumberOfSecondsPlaying", -5, 0},
        {"totalNumberOfWordsEverFoundIncludingDuplicates", 1e300, 0},
        {"speed", 5.36, 5.36},
        {"speed", -INF, 0},
        {"speed", "fast", 0},
        // A theme by its name: letters and digits; an empty name is no theme.
        {"wordTheme", "animals", "animals"},
        {"wordTheme", "", nullptr},
        {"wordTheme", "../assets/themes/animals", nullptr},
        {"wordTheme", 3, nullptr},
        {"wordSource", 4, 4},
        {"wordSource", 11, nullptr},
        // The last game's words are texts.
        {"newestWordsArray", Value::strings({"APPLE"}), Value::strings({"APPLE"})},
        {"newestWordsArray", amf3::Array{Value("APPLE"), 3}, amf3::Array{}},
        {"newestWordsArray", amf3::Object{{"a", 1}}, amf3::Array{}},
        // The board of the day's figures: absent means none played; days are real calendar days.
        {"dailyDaysPlayed", 12, 12},
        {"dailyDaysPlayed", -3, nullptr},
        {"dailyStreak", "7", nullptr},
        {"dailyLongestStreak", INF, nullptr},
        {"dailyBestSeconds", 83.5, 83.5},
        {"dailyBestSeconds", NOT_A_NUMBER, nullptr},
        {"dailyLastDay", "2027-01-04", "2027-01-04"},
        {"dailyLastDay", "2027-02-30", nullptr},
        {"dailyLastDay", "2027-1-4", nullptr},
        {"dailyLastDay", 20270104, nullptr},
        // Words from either end: a flag, off unless the player turned it on.
        {"wordsFromEitherEnd", true, true},
        {"wordsFromEitherEnd", 1, nullptr},
    };
    return table;
}

class SettingsRegistryTest : public test::StoreFixture {};

TEST_F(SettingsRegistryTest, AStoredValueIsAcceptedOrReadAsTheDefault) {
    for (const StoredCase& c : cases()) {
        SCOPED_TRACE(describe(c));
        // As a loaded file gives it, and as code writes it.
        writeRecord("wordSearch.dat1.1.dat", amf3::Object{{c.key, c.stored}});
        GameState loaded(storage(), nullptr, nullptr);
        EXPECT_EQ(loaded.getState(c.key), c.read);
        GameState written(storage(), nullptr, nullptr);
        written.setState(c.key, c.stored);
        EXPECT_EQ(written.getState(c.key), c.read);
    }
}

TEST_F(SettingsRegistryTest, ALongDirectionListIsCutToItsKnownNamesAtLoadAndWrittenBackSo) {
    amf3::Array list;
    for (int i = 0; i < 200000; ++i) list.dense.emplace_back(i % 3 ? "SE" : "N");
    writeRecord("wordSearch.dat1.1.dat", amf3::Object{{"wordDirectionsArray", list}});
    GameState state(storage(), nullptr, nullptr);
    EXPECT_EQ(state.getState("wordDirectionsArray"), Value::strings({"N", "SE"}));
    state.save();
    EXPECT_EQ(*readRecord("wordSearch.dat1.1.dat").object()->find("wordDirectionsArray"), Value::strings({"N", "SE"}));
}

TEST_F(SettingsRegistryTest, EverySettingTheGameUsesIsKnownWithAnAcceptableDefault) {
    for (const char* key :
         {GameState::STATE_OF_SOUND_VOLUME, GameState::STATE_OF_MUSIC_VOLUME, GameState::SOUND_IS_ON,
          GameState::STATE_NUMBER_OF_ROWS, GameState::STATE_NUMBER_OF_COLUMNS, GameState::STATE_WORD_DENSITY,
          GameState::STATE_WORD_DIRECTIONS_ARRAY, GameState::STATE_TEXT_COLOR, GameState::STATE_GRID_COLOR,
          GameState::STATE_GRID_TINT, GameState::STATE_TILE_SET_NAME, GameState::STATE_HIGHLIGHTER_NAME,
          GameState::STATE_HIGHLIGHT_LINER_NAME, GameState::STATE_HIGHLIGHT_SET_NAME, GameState::STATE_DIM_IS_ON,
          GameState::STATE_IS_FIRST_TIME, GameState::STATE_HAS_SHOWN_SCROLL_TOOLTIP_HELP,
          GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, GameState::STATE_TOTAL_NUMBER_OF_SECONDS_PLAYING,
          GameState::STATE_TOTAL_NUMBER_OF_WORDS_EVER_FOUND_INCLUDING_DUPLICATES, GameState::STATE_SPEED,
          GameState::STATE_NEWEST_WORDS_ARRAY, GameState::STATE_HAS_TRANSFERRED_FROM_BASE_VERSION,
          GameState::STATE_ADS_ENABLED, GameState::STATE_DAILY_DAYS_PLAYED, GameState::STATE_DAILY_STREAK,
          GameState::STATE_DAILY_LONGEST_STREAK, GameState::STATE_DAILY_LAST_DAY, GameState::STATE_DAILY_LAST_SECONDS,
          GameState::STATE_DAILY_BEST_SECONDS, GameState::STATE_WORDS_FROM_EITHER_END}) {
        SCOPED_TRACE(key);
        const SettingsRegistry::Setting* setting = SettingsRegistry::find(key);
        ASSERT_NE(setting, nullptr);
        // The default is itself a value the setting accepts (none only where "not chosen" is meant).
        EXPECT_EQ(SettingsRegistry::validated(*setting, &setting->defaultValue), setting->defaultValue);
    }
    EXPECT_EQ(SettingsRegistry::find("saved1"), nullptr);
}

}  // namespace
}  // namespace wordSearch
