// The board in play as data: judging a selection, finds and their slots, hints, the word a hint
// picks, and which cell the pointer means.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "wordSearch/model/board/BoardState.h"
#include "wordSearch/model/board/CellPicker.h"
#include "wordSearch/model/board/SelectionJudge.h"
#include "wordSearch/model/services/Random.h"

namespace wordSearch {
namespace {

using Outcome = Judgement::Outcome;

// CAT along the top row, COW down the first column, DOG in the middle row; "." is empty.
BoardState sampleBoard() {
    // The strings are indexed row first, and a Cell is written the same way, {row, column}. The
    // step given to addWord runs the other way round: {1, 0} moves one column right and {0, 1} one
    // row down. Mixing the two up would turn CAT's run into COW's.
    const std::vector<std::string> rows = {"CATSQ", "OXDOG", "WABC.", "LEFGH", "SIJKL"};
    BoardState state;
    state.reset(5, 5);
    // The '.' at (2, 4) is skipped, which leaves that cell without a letter. The cases that run
    // through an empty cell depend on it.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (rows[r][c] != '.') state.setLetter({r, c}, rows[r][c]);
    // Words take their index from the order they are added: CAT is 0, COW is 1 and DOG is 2. The
    // tests use these numbers directly, so another word belongs after these three.
    state.addWord({0, 0}, {1, 0}, 3);  // CAT
    state.addWord({0, 0}, {0, 1}, 3);  // COW
    state.addWord({1, 2}, {1, 0}, 3);  // DOG
    return state;
}

// One selection, given by its first and last cell, with the judgement it must get. The word is
// compared only for a find.
struct JudgeCase {
    const char* name;
    Cell start;
    Cell end;
    Outcome outcome;
    const char* word;  ///< the word a find names
};

class JudgeSelection : public testing::TestWithParam<JudgeCase> {};

// Uses the default rules, under which a run is read from start to end only: (0, 2) to (0, 0) reads
// TAC and is a miss, although CAT lies there.
TEST_P(JudgeSelection, FindsOnlyAStraightRunSpellingAListedWordForwards) {
    const JudgeCase& c = GetParam();
    const BoardState state = sampleBoard();
    const Judgement judgement = judgeSelection(state, c.start, c.end);
    EXPECT_EQ(judgement.outcome, c.outcome);
    if (c.outcome == Outcome::Find) {
        // Stops the test on a negative index before it is used to look up the word.
        ASSERT_GE(judgement.word, 0);
        EXPECT_EQ(state.word(judgement.word).text, c.word);
    } else {
        // A lone tile and a miss both name no word, and -1 stands for that.
        EXPECT_EQ(judgement.word, -1);
    }
}

// A run must equal a listed word exactly. The near misses read CATS, CA and, on the diagonal, CXB,
// so neither a longer run holding CAT nor the start of CAT counts. The run from (2, 2) reads B and
// C, then meets the empty cell. The lambda turns each case's name into part of the test's name, so
// the names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, JudgeSelection,
    testing::Values(JudgeCase{"loneTile", {0, 0}, {0, 0}, Outcome::Lone, ""},
                    JudgeCase{"rowWord", {0, 0}, {0, 2}, Outcome::Find, "CAT"},
                    JudgeCase{"columnWord", {0, 0}, {2, 0}, Outcome::Find, "COW"},
                    JudgeCase{"middleWord", {1, 2}, {1, 4}, Outcome::Find, "DOG"},
                    JudgeCase{"backwards", {0, 2}, {0, 0}, Outcome::Miss, ""},
                    JudgeCase{"tooLong", {0, 0}, {0, 3}, Outcome::Miss, ""},
                    JudgeCase{"tooShort", {0, 0}, {0, 1}, Outcome::Miss, ""},
                    JudgeCase{"diagonalNoWord", {0, 0}, {2, 2}, Outcome::Miss, ""},
                    // A bent run is traced as a rounded line, and never is a find.
                    JudgeCase{"bent", {0, 0}, {1, 2}, Outcome::Miss, ""},
                    JudgeCase{"throughAnEmptyCell", {2, 2}, {2, 4}, Outcome::Miss, ""}),
    [](const testing::TestParamInfo<JudgeCase>& p) { return p.param.name; });

// DOG in the middle row, and GOD listed along the same tiles the other way.
BoardState boardWithAWordAndItsReverse() {
    BoardState state = sampleBoard();
    // Starts on the G at (1, 4) and steps one column left at a time, over the O at (1, 3) to the D
    // at (1, 2). It becomes word 3 and shares all its tiles with DOG.
    state.addWord({1, 4}, {-1, 0}, 3);  // GOD
    return state;
}

// The board is given as a function, so each case builds a fresh one and no finds carry over
// between cases.
struct EitherEndCase {
    const char* name;
    BoardState (*board)();
    bool eitherEnd;
    Cell start;
    Cell end;
    Outcome outcome;
    const char* word;          ///< the word a find names
    bool backwards;            ///< read from the selection's last tile
    std::vector<Cell> cells;   ///< a find's cells, in its word's order
};

class JudgeSelectionFromEitherEnd : public testing::TestWithParam<EitherEndCase> {};

TEST_P(JudgeSelectionFromEitherEnd, ReadsARunBackwardsOnlyWhenAllowedAndOnlyWhenForwardsSpellsNoWord) {
    const EitherEndCase& c = GetParam();
    const BoardState state = c.board();
    const Judgement judgement = judgeSelection(state, c.start, c.end, SelectionRules{c.eitherEnd});
    EXPECT_EQ(judgement.outcome, c.outcome);
    // Compared before the early return, so a miss must leave the flag false as well.
    EXPECT_EQ(judgement.backwards, c.backwards);
    if (c.outcome != Outcome::Find) {
        EXPECT_EQ(judgement.word, -1);
        return;
    }
    ASSERT_GE(judgement.word, 0);
    EXPECT_EQ(state.word(judgement.word).text, c.word);
    // The cells follow the word and not the drag: selecting (0, 2) to (0, 0) gives (0, 0), (0, 1),
    // (0, 2), the same list as a forward drag over CAT.
    EXPECT_EQ(judgement.cells, c.cells);
}

// With both ends allowed, (0, 3) to (0, 0) reads STAC one way and CATS the other, and neither is
// listed. GOD is found with the option off because the selection from (1, 4) to (1, 2) already
// reads it forwards, so its flag stays false.
INSTANTIATE_TEST_SUITE_P(
    Cases, JudgeSelectionFromEitherEnd,
    testing::Values(
        EitherEndCase{"rowBackwardsOff", sampleBoard, false, {0, 2}, {0, 0}, Outcome::Miss, "", false, {}},
        EitherEndCase{"rowBackwardsOn", sampleBoard, true, {0, 2}, {0, 0}, Outcome::Find, "CAT", true, {{0, 0}, {0, 1}, {0, 2}}},
        EitherEndCase{"columnBackwardsOn", sampleBoard, true, {2, 0}, {0, 0}, Outcome::Find, "COW", true, {{0, 0}, {1, 0}, {2, 0}}},
        EitherEndCase{"forwardsOn", sampleBoard, true, {1, 2}, {1, 4}, Outcome::Find, "DOG", false, {{1, 2}, {1, 3}, {1, 4}}},
        // Forwards first: a run whose forward letters are a listed word is that word.
        EitherEndCase{"wordAndItsReverse", boardWithAWordAndItsReverse, true, {1, 2}, {1, 4}, Outcome::Find, "DOG", false, {{1, 2}, {1, 3}, {1, 4}}},
        EitherEndCase{"reverseListedOff", boardWithAWordAndItsReverse, false, {1, 4}, {1, 2}, Outcome::Find, "GOD", false, {{1, 4}, {1, 3}, {1, 2}}},
        EitherEndCase{"tooLongBackwards", sampleBoard, true, {0, 3}, {0, 0}, Outcome::Miss, "", false, {}},
        EitherEndCase{"bentBackwards", sampleBoard, true, {1, 2}, {0, 0}, Outcome::Miss, "", false, {}},
        EitherEndCase{"throughAnEmptyCellBackwards", sampleBoard, true, {2, 4}, {2, 2}, Outcome::Miss, "", false, {}}),
    [](const testing::TestParamInfo<EitherEndCase>& p) { return p.param.name; });

TEST(JudgeSelectionFromEitherEndAfterFinds, ABackwardsFindMarksItsWordAsAForwardOneAndAUsedRunStaysAMiss) {
    BoardState state = sampleBoard();
    const SelectionRules eitherEnd{true};
    const Judgement cat = judgeSelection(state, {0, 2}, {0, 0}, eitherEnd);
    ASSERT_EQ(cat.outcome, Outcome::Find);
    // markFound takes the judged cells and returns the find's slot, counted from 0 in the order of
    // finding.
    EXPECT_EQ(state.markFound(cat.word, cat.cells), 0);
    EXPECT_TRUE(state.word(cat.word).found);
    EXPECT_EQ(state.foundCount(), 1);
    EXPECT_EQ(judgeSelection(state, {0, 2}, {0, 0}, eitherEnd).outcome, Outcome::Miss) << "no tile is free";
}

TEST(JudgeSelectionAfterFinds, AFoundRunIsAMissButACopyWithAFreeTileIsAFind) {
    BoardState state = sampleBoard();
    Judgement cat = judgeSelection(state, {0, 0}, {0, 2});
    ASSERT_EQ(cat.outcome, Outcome::Find);
    EXPECT_EQ(state.markFound(cat.word, cat.cells), 0);
    EXPECT_TRUE(state.isUsed({0, 1}));
    EXPECT_EQ(judgeSelection(state, {0, 0}, {0, 2}).outcome, Outcome::Miss) << "no tile is free";
    // COW shares its C with CAT: one free tile is enough.
    const Judgement cow = judgeSelection(state, {0, 0}, {2, 0});
    // The C at (0, 0) is used by CAT, while the O at (1, 0) and the W at (2, 0) are still free.
    ASSERT_EQ(cow.outcome, Outcome::Find);
    EXPECT_EQ(state.markFound(cow.word, cow.cells), 1);
    EXPECT_EQ(state.foundCount(), 2);
    // A word found again keeps its slot and its count.
    EXPECT_EQ(state.markFound(cat.word, cat.cells), 0);
    EXPECT_EQ(state.foundCount(), 2);
    // Two of three words are found; DOG is still open.
    EXPECT_FALSE(state.allFound());
}

// Word 0 is CAT and word 2 is DOG. Only one word carries hints at a time, so a single index can
// name it, with -1 for none.
TEST(BoardStateHints, GrowOneLetterAtATimeAndGoWithAFindOrAnotherWord) {
    BoardState state = sampleBoard();
    for (int i = 0; i < 5; ++i) state.hint(0);
    EXPECT_EQ(state.word(0).hintedLetters, 3) << "no more letters than the word has";
    EXPECT_EQ(state.hintedWord(), 0);
    state.hint(2);
    EXPECT_EQ(state.word(0).hintedLetters, 0) << "the earlier word's hints go";
    EXPECT_EQ(state.word(2).hintedLetters, 1);
    // The empty cell list still counts as a find of the word, which is enough to end its hints.
    state.markFound(2, {});
    EXPECT_EQ(state.hintedWord(), -1);
    EXPECT_EQ(state.word(2).hintedLetters, 0);
}

TEST(BoardStateWords, AreListedAsSpelledAndForgottenWithTheirFinds) {
    BoardState state = sampleBoard();
    EXPECT_EQ(state.wordSpelled("DOG"), 2);
    // The tiles from (1, 4) leftwards do read GOD, but only the spellings of listed words are
    // looked up.
    EXPECT_EQ(state.wordSpelled("GOD"), -1);
    // (1, 3) is the O of DOG; the L at (4, 4) belongs to no word.
    EXPECT_TRUE(state.isListedCell({1, 3}));
    EXPECT_FALSE(state.isListedCell({4, 4}));
    state.markFound(0, {{0, 0}, {0, 1}, {0, 2}});
    // The argument is an order of word indices, so the words come out as DOG, CAT, COW.
    const DealtBoard shown = state.dealt({2, 0, 1});
    ASSERT_EQ(shown.words.size(), 3u);
    // Row 1, column 2, then a step of one column and no row, in the order addWord takes it.
    EXPECT_EQ(shown.words[0], (DealtWord{"DOG", 1, 2, 1, 0}));
    EXPECT_EQ(shown.letters[2], "WABC") << "an empty cell adds no letter";
    EXPECT_EQ(state.dealt().words[0].text, "CAT") << "placement order by default";
    state.clearWords();
    EXPECT_EQ(state.wordCount(), 0);
    EXPECT_EQ(state.foundCount(), 0);
    // The find above had used this tile, so this shows that clearing the words frees it again.
    EXPECT_FALSE(state.isUsed({0, 0}));
    EXPECT_EQ(state.letterAt({0, 0}), 'C') << "the letters stay";
}

TEST(BoardStateSelection, OpensAimsAndCloses) {
    BoardState state = sampleBoard();
    // Aiming first must not open a selection that starts or ends at (1, 1).
    state.aimSelection({1, 1});
    EXPECT_FALSE(state.selection()) << "nothing to aim without a selection";
    state.openSelection({0, 0});
    state.aimSelection({0, 2});
    ASSERT_TRUE(state.selection());
    EXPECT_EQ(state.selection()->end, (Cell{0, 2}));
    state.closeSelection();
    EXPECT_FALSE(state.selection());
}

TEST(PickUnfoundWord, DrawsOnlyUnfoundWordsAndNoneWhenAllAreFound) {
    BoardState state = sampleBoard();
    Random random(7);
    const std::vector<int> shown{2, 0, 1};
    state.markFound(1, {});
    std::map<int, int> picks;
    // Two words remain, so about 300 of the 600 draws should fall on each. The bound of 200 leaves
    // wide room for chance, and the fixed seed makes the counts repeat.
    for (int i = 0; i < 600; ++i) ++picks[pickUnfoundWord(state, shown, random)];
    EXPECT_EQ(picks.count(1), 0u);
    EXPECT_GT(picks[0], 200);
    EXPECT_GT(picks[2], 200);
    state.markFound(0, {});
    state.markFound(2, {});
    // -1 means that there is no word to pick, so a caller has to test for it before using the
    // result as an index.
    EXPECT_EQ(pickUnfoundWord(state, shown, random), -1);
}

TEST(PickUnfoundWord, TheDrawPicksAPositionInTheOrderShown) {
    // The same draw names the word at the same position of the list, whatever its index.
    BoardState state = sampleBoard();
    // Equal seeds make both generators draw the same number. The second list is the first
    // reversed, so position 0 gives words 0 and 2, position 1 gives 1 and 1, and position 2 gives
    // 2 and 0: the sum is 2 each time.
    Random a(3), b(3);
    const int first = pickUnfoundWord(state, {0, 1, 2}, a);
    const int second = pickUnfoundWord(state, {2, 1, 0}, b);
    EXPECT_EQ(first + second, 2) << first << " and " << second;
}

// Cells 10 units apart, each square 10.4 units: neighbours overlap by 0.4 units.
GridLayout sampleLayout() { return {3, 4, 5, 5, 10, 10, 10.4, 10.4}; }

// A point is {x, y} while a cell is {row, column}. (44, 34) lies in column 3, which spans 35 to
// 45.4, and in row 2, which spans 25 to 35.4, so it gives (2, 3). No value means that no cell is
// near enough.
struct PickCase {
    const char* name;
    GridPoint point;
    double margin;
    std::optional<Cell> cell;
};

class CellUnderThePointer : public testing::TestWithParam<PickCase> {};

TEST_P(CellUnderThePointer, IsTheSquareHoldingItOrTheNearestWithinTheMargin) {
    const PickCase& c = GetParam();
    EXPECT_EQ(cellAt(sampleLayout(), c.point, c.margin), c.cell);
}

// Column 0 spans 5 to 15.4 and column 1 starts at 15, so x = 15.2 is in both. x = 2 is 3 units
// left of the grid, within the margin of 5, while x = -10 is 15 units away.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellUnderThePointer,
    testing::Values(PickCase{"firstCell", {6, 6}, 0, Cell{0, 0}}, PickCase{"lastCell", {44, 34}, 0, Cell{2, 3}},
                    // Where two squares overlap, the one drawn later (on top) holds the point.
                    PickCase{"overlapGoesToTheLater", {15.2, 6}, 0, Cell{0, 1}},
                    PickCase{"outsideWithinMargin", {2, 6}, 5, Cell{0, 0}},
                    PickCase{"outsideBeyondMargin", {-10, 6}, 5, std::nullopt}),
    [](const testing::TestParamInfo<PickCase>& p) { return p.param.name; });

TEST(RunEndToward, FollowsTheNearestOfEightDirectionsAndStopsAtTheEdge) {
    const GridLayout layout = sampleLayout();
    // From the centre of (1, 1), at (20.2, 20.2) in grid units.
    EXPECT_EQ(runEndToward(layout, {1, 1}, {36, 16}), (Cell{1, 3})) << "two cells east";
    // The pointer is 179.8 units to the right, about 18 cells, but column 3 is the last of four.
    EXPECT_EQ(runEndToward(layout, {1, 1}, {200, 17}), (Cell{1, 3})) << "stops at the edge";
    EXPECT_EQ(runEndToward(layout, {1, 1}, {26, 26}), (Cell{2, 2})) << "one cell south-east";
    // 4.2 units left and 6.2 up still leave a run of one cell, its own start.
    EXPECT_EQ(runEndToward(layout, {1, 1}, {16, 14}), (Cell{1, 1})) << "not far enough to leave the cell";
    // The pointer is 19.8 units down, but row 2 is the last of three, so one step is left.
    EXPECT_EQ(runEndToward(layout, {1, 1}, {20, 40}), (Cell{2, 1})) << "two cells south, cut at the last row";
    // 15.2 units left and 15.8 down. (2, 0) is a corner of the grid, so another diagonal step
    // would leave both the rows and the columns.
    EXPECT_EQ(runEndToward(layout, {1, 1}, {5, 36}), (Cell{2, 0})) << "south-west";
}

}  // namespace
}  // namespace wordSearch
