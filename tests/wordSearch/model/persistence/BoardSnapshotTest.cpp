// The saved-game record as data: its stored form, a round trip through the slots file, and the
// consistency check for records that cannot be rebuilt.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "StoreFixture.h"
#include "wordSearch/model/persistence/BoardSnapshot.h"
#include "wordSearch/model/persistence/SavedGameState.h"

namespace wordSearch {
namespace {

// C A T
// O W L
BoardSnapshot sample() {
    BoardSnapshot s;
    s.slotName = "March 04, 2024";
    s.gridTintString = "0x3366ff";
    s.gridColorString = "c2";
    s.tileSetName = "Tile2";
    s.textColor = "ff0000";
    s.highlighterName = "Highlighter";
    s.highlightLinerName = "HighlighterLiner";
    s.numberOfRows = 2;
    s.numberOfColumns = 3;
    // Row by row: the letter at row r, column c has index r * 3 + c, so the O at row 1, column 0
    // is index 3.
    s.boardContent = "CATOWL";
    // Each entry is word, row, column, x step, y step and solved flag. TAC starts at column 2 and
    // steps -1, reading CAT backwards. The lower-case owl lies on upper-case tiles and the record
    // still counts as consistent, so the letter check must ignore case.
    s.wordsData = {{"CAT", 0, 0, 1, 0, true}, {"owl", 1, 0, 1, 0, false}, {"TAC", 0, 2, -1, 0, false}};
    // The half millisecond makes the round trip show that fractions are kept.
    s.elapsedTimeMiliseconds = 61234.5;
    return s;
}

class BoardSnapshotTest : public test::StoreFixture {};

TEST_F(BoardSnapshotTest, StoredFormHasTheRecordsKeysInOrder) {
    amf3::Value v = sample().toValue();
    std::vector<std::string> names;
    for (const amf3::Member& m : v.object()->members) names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"slotName", "gridTintString", "gridColorString", "tileSetName",
                                               "textColor", "highlighterName", "highlightLinerName",
                                               "mNumberOfRows", "mNumberOfColumns", "boardContent",
                                               "wordsData", "elapsedTimeMiliseconds"}));
    // The third word is taken because its x step is negative, so the sign has to reach the stored
    // form.
    const amf3::Value& word = v.object()->find("wordsData")->array()->dense[2];
    EXPECT_EQ(word, amf3::Value(amf3::Object{{"word", "TAC"}, {"tileRowIndex", 0}, {"tileColumnIndex", 2},
                                             {"directionX", -1}, {"directionY", 0}, {"isSolved", false}}));
}

TEST_F(BoardSnapshotTest, ABoardCodeIsKeptAfterTheEarlierKeysOnlyWhenThereIsOne) {
    BoardSnapshot s = sample();
    s.boardCode = "K7QF-2M9D-A3XH-0PWE";
    const amf3::Value v = s.toValue();
    EXPECT_EQ(v.object()->members.back().name, "boardCode");
    // Compared with a record without a code, so exactly one key is added and the plain form stays
    // as it was.
    EXPECT_EQ(v.object()->members.size(), sample().toValue().object()->members.size() + 1);
    EXPECT_EQ(BoardSnapshot::fromValue(v)->boardCode, s.boardCode);
    EXPECT_EQ(BoardSnapshot::fromValue(sample().toValue())->boardCode, "");
}

TEST_F(BoardSnapshotTest, SurvivesTheSlotsFile) {
    // Saving and loading use two separate SavedGameState objects over the same storage, so the
    // data cannot simply come from a field of the first one.
    SavedGameState(storage()).saveGame(sample().toValue(), 3);
    std::optional<BoardSnapshot> back = BoardSnapshot::fromValue(SavedGameState(storage()).getSaveData(3));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, sample());
}

TEST_F(BoardSnapshotTest, ReadsOnlyRecords) {
    // Null, plain text, a word list that is not an array and a list holding a non-record are each
    // refused outright. Missing keys are not an error, and a fractional row count is cut down, 5.9
    // to 5.
    EXPECT_FALSE(BoardSnapshot::fromValue(amf3::Value(nullptr)));
    EXPECT_FALSE(BoardSnapshot::fromValue(amf3::Value("saved1")));
    EXPECT_FALSE(BoardSnapshot::fromValue(amf3::Object{{"wordsData", "CAT"}}));
    EXPECT_FALSE(BoardSnapshot::fromValue(amf3::Object{{"wordsData", amf3::Array{1}}}));
    std::optional<BoardSnapshot> sparse = BoardSnapshot::fromValue(amf3::Object{{"mNumberOfRows", 5.9}});
    ASSERT_TRUE(sparse);
    EXPECT_EQ(sparse->numberOfRows, 5);
    EXPECT_TRUE(sparse->wordsData.empty());
}

TEST(BoardSnapshotRead, APlayTimeTheClockCannotCountFromStartsAtZero) {
    const double inf = std::numeric_limits<double>::infinity();
    // Pairs of stored value and time read back. Only a finite number from zero up to the maximum
    // is kept; text such as "60" is not converted, and one past the maximum gives 0 rather than
    // the maximum.
    const struct {
        amf3::Value stored;
        double read;
    } cases[] = {{61234.5, 61234.5}, {0, 0},       {-5, 0},  {inf, 0},          {-inf, 0},
                 {std::nan(""), 0}, {1e300, 0}, {"60", 0}, {BoardSnapshot::MAX_ELAPSED_TIME_MILISECONDS + 1, 0}};
    for (const auto& c : cases) {
        auto s = BoardSnapshot::fromValue(amf3::Object{{"elapsedTimeMiliseconds", c.stored}});
        // A bad play time resets only the time; the record itself is still accepted.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->elapsedTimeMiliseconds, c.read) << c.stored;
    }
}

// One way to spoil the sample record. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct Damage {
    const char* name;
    std::function<void(BoardSnapshot&)> apply;
    const char* problem;  ///< part of the reported text; empty: consistent
};

class SnapshotConsistency : public testing::TestWithParam<Damage> {};

// Each case spoils its own fresh sample, so no damage carries over to the next.
TEST_P(SnapshotConsistency, NamesWhatCannotBeRebuilt) {
    BoardSnapshot s = sample();
    GetParam().apply(s);
    std::optional<std::string> problem = s.inconsistency();
    // Handled apart because an empty text is found in any string, so the search below would accept
    // whatever was reported.
    if (std::string(GetParam().problem).empty()) {
        // The message is evaluated only on failure, when problem holds a text, so the dereference
        // never meets an empty optional.
        EXPECT_FALSE(problem) << *problem;
    } else {
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(GetParam().problem), std::string::npos) << *problem;
    }
}

// The sample is 2 rows by 3 columns. CAT moved to column 1 would need columns 1 to 3, and owl with
// y step -1 would visit rows 1, 0 and -1, so both leave the grid. OWE fails on its third letter,
// where the tile holds L. With 100 rows the six letters are too few as well, yet the grid's size
// is the expected complaint, so size has to be checked before the letter count.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotConsistency,
    testing::Values(
        Damage{"asSaved", [](BoardSnapshot&) {}, ""},
        // Neither could ever be completed.
        Damage{"noWords", [](BoardSnapshot& s) { s.wordsData.clear(); }, "no words"},
        Damage{"allFound",
               [](BoardSnapshot& s) {
                   // Taken by reference, so the flags change in the record and not in copies.
                   for (auto& w : s.wordsData) w.isSolved = true;
               },
               "every word found"},
        Damage{"oneLeft", [](BoardSnapshot& s) { s.wordsData[1].isSolved = true; }, ""},
        Damage{"shortContent", [](BoardSnapshot& s) { s.boardContent = "CATOW"; }, "5 letters for 6 tiles"},
        Damage{"noGrid", [](BoardSnapshot& s) { s.numberOfRows = 0; }, "grid of 0 by 3"},
        Damage{"hugeGrid", [](BoardSnapshot& s) { s.numberOfColumns = 100000; }, "grid of"},
        Damage{"hundredRows", [](BoardSnapshot& s) { s.numberOfRows = 100; }, "grid of 100 by 3"},
        Damage{"leavesGrid", [](BoardSnapshot& s) { s.wordsData[0].tileColumnIndex = 1; }, "leaves the grid"},
        Damage{"leavesGridUpward", [](BoardSnapshot& s) { s.wordsData[1].directionY = -1; }, "leaves the grid"},
        Damage{"otherLetters", [](BoardSnapshot& s) { s.wordsData[1].word = "OWE"; }, "does not match"},
        Damage{"noDirection", [](BoardSnapshot& s) { s.wordsData[0].directionX = 0; }, "no unit direction"},
        Damage{"longStep", [](BoardSnapshot& s) { s.wordsData[0].directionX = 2; }, "no unit direction"},
        Damage{"emptyWord", [](BoardSnapshot& s) { s.wordsData[0].word.clear(); }, "without letters"}),
    [](const testing::TestParamInfo<Damage>& p) { return p.param.name; });

}  // namespace
}  // namespace wordSearch
