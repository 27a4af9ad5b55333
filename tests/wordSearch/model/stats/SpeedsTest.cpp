// The speed figures: seconds per word, the running average weighted by words, unset totals.
#include <gtest/gtest.h>

#include "../persistence/StoreFixture.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/stats/Speeds.h"

namespace wordSearch {
namespace {

// Checks the speed arithmetic with a table of cases, then the reading of its totals from the
// settings. Each case gives the totals before a game and that game's seconds and words, and
// expects three figures: the game's own speed, the average before it and the average with it
// included. The totals come last, through a settings store in a fresh folder.
struct SpeedCase {
    const char* name;
    PlayedTotals before;
    double seconds;
    int words;
    double current, previous, next;
};

class Speeds : public testing::TestWithParam<SpeedCase> {};

TEST_P(Speeds, AreSecondsPerWordWeightedByWords) {
    const SpeedCase& c = GetParam();
    EXPECT_NEAR(gameSpeed(c.seconds, c.words), c.current, 1e-12);
    EXPECT_NEAR(averageSpeed(c.before), c.previous, 1e-12);
    EXPECT_NEAR(averageSpeedWith(c.before, c.seconds, c.words), c.next, 1e-12);
}

// In the weighted case, 100 s for 50 words and then 100 s for 2 words give 200 / 52, about 3.85;
// averaging the two speeds 2 and 50 would give 26. With no words at all, the expected speed is 0
// instead of a division by zero. The names become part of the test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Speeds,
    testing::Values(SpeedCase{"twelveWordsAfterForty", {3, 300, 40}, 90.5, 12, 90.5 / 12, 7.5, 390.5 / 52},
                    SpeedCase{"firstGameEver", {}, 60, 8, 7.5, 0, 7.5},
                    // Every word of every game counts, so one long game with few words weighs little.
                    SpeedCase{"weightedByWordsNotGames", {1, 100, 50}, 100, 2, 50, 2, 200.0 / 52},
                    SpeedCase{"boardWithoutWords", {}, 12, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<SpeedCase>& p) { return p.param.name; });

class PlayedTotalsTest : public test::StoreFixture {};

TEST_F(PlayedTotalsTest, AreReadFromTheSettingsWithUnsetTotalsAsZero) {
    GameState settings(storage());
    EXPECT_EQ(PlayedTotals::read(settings).seconds, 0);
    settings.setState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 3);
    settings.setState(GameState::STATE_TOTAL_NUMBER_OF_SECONDS_PLAYING, 300.5);
    settings.setState(GameState::STATE_TOTAL_NUMBER_OF_WORDS_EVER_FOUND_INCLUDING_DUPLICATES, 40);
    const PlayedTotals totals = PlayedTotals::read(settings);
    EXPECT_EQ(totals.games, 3);
    EXPECT_EQ(totals.seconds, 300.5);
    EXPECT_EQ(totals.words, 40);
}

}  // namespace
}  // namespace wordSearch
