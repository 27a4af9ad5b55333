// The board of the day as model arithmetic: calendar days read and written, the seed and fields
// of a day's board, and the days played, streaks and best time kept in the settings record.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../persistence/StoreFixture.h"
#include "wordSearch/model/codes/BoardCode.h"
#include "wordSearch/model/daily/BoardOfTheDay.h"
#include "wordSearch/model/daily/CalendarDay.h"
#include "wordSearch/model/daily/DailyRecord.h"
#include "wordSearch/model/persistence/GameState.h"

namespace wordSearch {
namespace {

using namespace std::chrono;

// Checks calendar days as text and as distances, then the board fields and seed derived from a
// day, then the record of days played. Tests take their dates through `day()`, which turns
// literals into CalendarDay values, so later tests lean on the parsing checked first. The record
// is tested in memory through `countDay`, and then through a settings file: a test writes stored
// keys, builds a GameState over the same storage and lets `DailyRecord::read` take its figures
// from there. Saving goes the other way, with `write` into the GameState first and `save` after
// it.
CalendarDay day(const char* text) {
    const auto parsed = parseCalendarDay(text);
    // An ASSERT macro returns without a value, so it cannot stand in a function with a result.
    // ADD_FAILURE marks the test as failed and lets it run on with a default CalendarDay.
    if (!parsed) ADD_FAILURE() << "not a day: " << text;
    return parsed.value_or(CalendarDay{});
}

TEST(CalendarDayText, ReadsOnlyRealDaysWrittenAsYearMonthDay) {
    // 2000 is a leap year because 400 divides it, and year 1 shows that the text is padded back to
    // four digits.
    for (const char* text : {"2027-01-04", "2028-02-29", "2000-02-29", "1999-12-31", "0001-01-01"}) {
        SCOPED_TRACE(text);
        const auto parsed = parseCalendarDay(text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(calendarDayText(*parsed), text);
    }
    // `std::chrono::day` is written out because the helper `day()` above hides the name brought in
    // by the using directive.
    EXPECT_EQ(parseCalendarDay("2027-01-04"), (CalendarDay{year{2027}, January, std::chrono::day{4}}));
    // 1900 is no leap year: 100 divides it but 400 does not. "+027-01-04" and "2027-01-4x" have
    // the right length and dashes, so a check of the shape alone would let them through.
    for (const char* text : {"2027-02-29", "1900-02-29", "2027-13-01", "2027-00-10", "2027-01-00", "2027-04-31",
                             "2027-1-4", "27-01-04", "2027/01/04", "2027-01-04 ", " 2027-01-04", "", "today",
                             "+027-01-04", "2027-01-4x", "20270104"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseCalendarDay(text));
    }
}

TEST(CalendarDayDistance, CountsAcrossMonthsYearsAndLeapDays) {
    struct Case {
        const char* from;
        const char* to;
        long long days;
    };
    // The distance is signed, positive when `to` is later. 28 February to 1 March is 2 days in
    // 2028, by way of the 29th, and 1 day in 2027.
    for (const Case& c : {Case{"2027-01-04", "2027-01-05", 1}, Case{"2027-01-05", "2027-01-04", -1},
                          Case{"2026-12-31", "2027-01-01", 1}, Case{"2028-02-28", "2028-03-01", 2},
                          Case{"2027-02-28", "2027-03-01", 1}, Case{"2027-01-04", "2027-01-04", 0},
                          Case{"2027-01-01", "2028-01-01", 365}, Case{"2028-01-01", "2029-01-01", 366}}) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        EXPECT_EQ(daysBetween(day(c.from), day(c.to)), c.days);
    }
}

TEST(BoardOfTheDayFields, AreAFifteenBoardOfEveryDirectionFromTheBuiltInWordsWithACode) {
    const BoardCodeFields fields = BoardOfTheDay::fields(day("2027-01-04"), 0xBEEF);
    EXPECT_EQ(fields.size, 15);
    EXPECT_EQ(fields.density, 12);
    // The set drops repeated names, so a size of 8 means eight different directions.
    EXPECT_EQ(std::set<std::string>(fields.directions.begin(), fields.directions.end()).size(), 8u);
    EXPECT_EQ(fields.source, WordSourceKind::Dictionary);
    EXPECT_EQ(fields.fingerprint, 0xBEEFu);
    const auto code = BoardCode::encode(fields);
    ASSERT_TRUE(code);
    const BoardCodeResult read = BoardCode::decode(*code);
    ASSERT_TRUE(read.fields) << read.message;
    // The fields must survive being written as a code and read back, or a shared code would lead
    // to another board.
    EXPECT_EQ(*read.fields, fields);
}

TEST(BoardOfTheDaySeed, IsFixedForADayAndDiffersFromDayToDay) {
    // Every player's board of a day depends on this number: it must not change between versions.
    EXPECT_EQ(BoardOfTheDay::seed(day("2027-01-04")), 64110302u);
    std::set<uint32_t> seeds;
    // `sys_days` is a plain count of days, so adding one day crosses month ends, year ends and 29
    // February without special handling.
    auto date = sys_days{day("2026-01-01")};
    // 3 * 366 is 1098 days, from 2026-01-01 through 2029-01-02, which takes in the leap day of
    // 2028.
    for (int i = 0; i < 3 * 366; ++i, date += days{1}) {
        const uint32_t seed = BoardOfTheDay::seed(CalendarDay{date});
        EXPECT_LE(seed, BoardCodeFields::SEED_MASK);
        seeds.insert(seed);
    }
    // Equal seeds would merge in the set and leave it smaller than the number of days tried.
    EXPECT_EQ(seeds.size(), 3u * 366u) << "two days share a board";
}

// ---- Days played and streaks ----

struct StreakCase {
    const char* name;
    std::vector<const char*> done;    ///< boards of the day done, in the order played
    const char* today;
    long long daysPlayed;
    long long currentStreak;           ///< as it stands on `today`
    long long longestStreak;
    double bestSeconds;
};

class DailyStreaks : public testing::TestWithParam<StreakCase> {};

TEST_P(DailyStreaks, FollowTheDaysDone) {
    const StreakCase& c = GetParam();
    DailyRecord record;
    double seconds = 300;
    // The time falls by 10 at every call, including calls for days that are refused. In
    // "sameDayTwice" the second call brings 280, yet the best stays 290, which shows that a
    // refused day leaves no time behind.
    for (const char* done : c.done) record.countDay(day(done), seconds -= 10);
    EXPECT_EQ(record.daysPlayed, c.daysPlayed);
    // The current streak depends on the day asked about, while the longest does not. After 4, 5, 6
    // and 8 January, asked on the 8th, the current streak is 1 and the longest stays 3.
    EXPECT_EQ(record.currentStreak(day(c.today)), c.currentStreak);
    EXPECT_EQ(record.longestStreak, c.longestStreak);
    ASSERT_TRUE(record.bestSeconds);
    EXPECT_EQ(*record.bestSeconds, c.bestSeconds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DailyStreaks,
    testing::Values(
        StreakCase{"oneDay", {"2027-01-04"}, "2027-01-04", 1, 1, 1, 290},
        StreakCase{"threeDaysInARow", {"2027-01-04", "2027-01-05", "2027-01-06"}, "2027-01-06", 3, 3, 3, 270},
        // The streak stands through the next day, whose board is still to do, and breaks after it.
        StreakCase{"kept the next day", {"2027-01-04", "2027-01-05"}, "2027-01-06", 2, 2, 2, 280},
        StreakCase{"broken after a missed day", {"2027-01-04", "2027-01-05"}, "2027-01-07", 2, 0, 2, 280},
        StreakCase{"skipDayStartsAgain", {"2027-01-04", "2027-01-05", "2027-01-06", "2027-01-08"}, "2027-01-08", 4, 1,
                   3, 260},
        StreakCase{"acrossTheYear", {"2026-12-30", "2026-12-31", "2027-01-01"}, "2027-01-01", 3, 3, 3, 270},
        StreakCase{"acrossALeapDay", {"2028-02-28", "2028-02-29", "2028-03-01"}, "2028-03-01", 3, 3, 3, 270},
        // A day done once counts once, and so does a day before the last one done.
        StreakCase{"sameDayTwice", {"2027-01-04", "2027-01-04"}, "2027-01-04", 1, 1, 1, 290},
        StreakCase{"earlierDayLater", {"2027-01-04", "2027-01-06", "2027-01-05"}, "2027-01-06", 2, 1, 1, 280}),
    [](const testing::TestParamInfo<StreakCase>& p) {
        std::string name = p.param.name;
        // GoogleTest takes only letters, digits and underscores in these names, so "kept the next
        // day" becomes "keptthenextday". Names must still differ once the spaces are gone.
        std::erase(name, ' ');
        return name;
    });

TEST(DailyRecordCount, RefusesADayAlreadyCountedAndKeepsItsTime) {
    DailyRecord record;
    EXPECT_TRUE(record.countDay(day("2027-01-04"), 200));
    EXPECT_TRUE(record.isDone(day("2027-01-04")));
    EXPECT_FALSE(record.isDone(day("2027-01-05")));
    // 50 would beat the 200 already stored, so the two checks after this would show a second try
    // at the same day being let in.
    EXPECT_FALSE(record.countDay(day("2027-01-04"), 50));
    EXPECT_EQ(record.lastSeconds, 200);
    EXPECT_EQ(*record.bestSeconds, 200);
    EXPECT_TRUE(record.countDay(day("2027-01-05"), 250));
    EXPECT_EQ(record.lastSeconds, 250);
    EXPECT_EQ(*record.bestSeconds, 200) << "the best time stays the best";
}

// ---- In the settings record ----

class DailyRecordStore : public test::StoreFixture {};

TEST_F(DailyRecordStore, ARecordWithoutTheKeysHasNoDayPlayed) {
    // A settings file of the earlier version: games played, no board of the day.
    writeRecord("wordSearch.dat1.1.dat", amf3::Object{{"totalNumberOfGamesPlayed", 4}, {"speed", 3.5}});
    const GameState settings(storage(), nullptr, nullptr);
    const DailyRecord record = DailyRecord::read(settings);
    EXPECT_EQ(record.daysPlayed, 0);
    EXPECT_EQ(record.longestStreak, 0);
    EXPECT_EQ(record.currentStreak(day("2027-01-04")), 0);
    // Both are optionals, so never having played stays distinct from a real day or a time of zero.
    EXPECT_FALSE(record.lastDay);
    EXPECT_FALSE(record.bestSeconds);
    EXPECT_EQ(settings.getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asInt(), 4);
}

TEST_F(DailyRecordStore, IsWrittenAsNewKeysBesideTheEarlierOnesAndReadBack) {
    writeRecord("wordSearch.dat1.1.dat", amf3::Object{{"totalNumberOfGamesPlayed", 4}, {"numOfRows", 9}});
    {
        // The inner scope ends this GameState before the file is read, so the figures checked
        // below come from storage and not from memory.
        GameState settings(storage(), nullptr, nullptr);
        DailyRecord record;
        // 201.5 and 180.25 are exact in binary, so the times can be compared with plain equality
        // after the round trip.
        record.countDay(day("2027-01-04"), 201.5);
        record.countDay(day("2027-01-05"), 180.25);
        record.write(settings);
        ASSERT_TRUE(settings.save());
    }
    const amf3::Value file = readRecord("wordSearch.dat1.1.dat");
    ASSERT_TRUE(file.object());
    EXPECT_EQ(*file.object()->find("dailyLastDay"), amf3::Value("2027-01-05"));
    EXPECT_EQ(file.object()->find("numOfRows")->asInt(), 9) << "the earlier keys stay as they were";
    const GameState loaded(storage(), nullptr, nullptr);
    const DailyRecord read = DailyRecord::read(loaded);
    EXPECT_EQ(read.daysPlayed, 2);
    // `streak` is the stored figure, whereas `currentStreak` weighs it against a given day.
    EXPECT_EQ(read.streak, 2);
    EXPECT_EQ(read.longestStreak, 2);
    EXPECT_EQ(read.lastDay, day("2027-01-05"));
    EXPECT_EQ(read.lastSeconds, 180.25);
    EXPECT_EQ(read.bestSeconds, 180.25);
}

TEST_F(DailyRecordStore, FiguresThatCannotGoTogetherAreCutToWhatTheyAllow) {
    struct Case {
        const char* name;
        amf3::Object stored;
        long long streak;
        long long longest;
    };
    // Days played limit the longest streak, which in turn limits the running one: 2 days with
    // streaks of 9 and 9 give 2 and 2. A missing or impossible last day sets the running streak to
    // 0 but leaves a longest of 4 within 5 days alone. Without a count of days both become 0.
    const std::vector<Case> cases = {
        {"streakBeyondDays", {{"dailyDaysPlayed", 2}, {"dailyStreak", 9}, {"dailyLongestStreak", 9},
                              {"dailyLastDay", "2027-01-04"}}, 2, 2},
        {"streakBeyondLongest", {{"dailyDaysPlayed", 5}, {"dailyStreak", 4}, {"dailyLongestStreak", 3},
                                 {"dailyLastDay", "2027-01-04"}}, 3, 3},
        {"noLastDay", {{"dailyDaysPlayed", 5}, {"dailyStreak", 4}, {"dailyLongestStreak", 4}}, 0, 4},
        {"notADay", {{"dailyDaysPlayed", 5}, {"dailyStreak", 4}, {"dailyLongestStreak", 4},
                     {"dailyLastDay", "2027-02-30"}}, 0, 4},
        {"noDaysPlayed", {{"dailyStreak", 4}, {"dailyLongestStreak", 4}, {"dailyLastDay", "2027-01-04"}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases reuse one record name, so the write must come before the new GameState is
        // built, or a case would read the figures of the one before.
        writeRecord("wordSearch.dat1.1.dat", c.stored);
        const GameState settings(storage(), nullptr, nullptr);
        const DailyRecord record = DailyRecord::read(settings);
        EXPECT_EQ(record.streak, c.streak);
        EXPECT_EQ(record.longestStreak, c.longest);
        EXPECT_LE(record.longestStreak, record.daysPlayed);
    }
}

}  // namespace
}  // namespace wordSearch
