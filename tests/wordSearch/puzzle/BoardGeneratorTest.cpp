// Board generation and the overlap check on bare grids: bounds, anchors, placement, fill, rays.
#include <gtest/gtest.h>

#include <set>

#include "PuzzleTestSupport.h"
#include "wordSearch/puzzle/BoardGenerator.h"
#include "wordSearch/puzzle/Letters.h"
#include "wordSearch/puzzle/OverlapChecker.h"
#include "wordSearch/puzzle/WordController.h"
#include "wordSearch/puzzle/WordListPanelController.h"
#include "wordSearch/puzzle/WordsDictionary.h"

namespace wordSearch {
namespace {

using testing::gridRows;
using testing::makeBareGrid;
using testing::setGridRows;

/// One board's worth of logic on a bare grid.
struct Fixture {
    Fixture(int rows, int columns, const std::string& words, uint64_t seed)
        : random(seed), dictionary(words, random), list(nullptr, false, random, nullptr),
          generator(grid, dictionary, list, random), checker(grid, list) {
        makeBareGrid(grid, rows, columns);
    }
    platform::Random random;
    TileGrid grid;
    WordsDictionary dictionary;
    WordListPanelController list;
    BoardGenerator generator;
    OverlapChecker checker;
};

TEST(BoardGeneratorTarget, FollowsGridSizeAndDensityWithinTheLimits) {
    struct Case { int size; double density; int dictionaryWords; int expected; };
    const Case cases[] = {
        {12, 12, 1000, 23}, {5, 4, 1000, 3}, {20, 15, 1000, 48}, {5, 1, 1000, 3}, {20, 15, 10, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardGenerator::targetWordCount(c.size, c.size, c.density, c.dictionaryWords), c.expected)
            << c.size << " d=" << c.density;
    }
}

TEST(BoardGeneratorBounds, MatchTheTableAtTheStartOfTheFirstAttempt) {
    // The first attempt lowers the minimum by one (never below 3) and keeps the maximum at least
    // the minimum; these are the lengths a run asks for first.
    struct Case { int columns; int attempted; int min; int max; };
    const Case cases[] = {
        {5, 0, 3, 5},   {5, 1, 3, 4},   {5, 3, 3, 3},   {5, 8, 3, 3},
        {8, 0, 3, 8},   {8, 1, 3, 7},   {8, 3, 3, 5},   {8, 8, 3, 3},
        {12, 0, 5, 12}, {12, 1, 5, 11}, {12, 3, 5, 9},  {12, 8, 5, 6},  {12, 20, 5, 6},
        {15, 0, 6, 15}, {15, 1, 6, 14}, {15, 3, 5, 12}, {15, 8, 5, 8},  {15, 30, 5, 6},
        {20, 0, 6, 15}, {20, 1, 6, 14}, {20, 3, 5, 13}, {20, 8, 5, 11}, {20, 40, 5, 6},
    };
    for (const Case& c : cases) {
        const LengthBounds b = BoardGenerator::lengthBounds(c.columns, c.attempted);
        const int min = std::max(b.minimum - 1, 3);
        const int max = std::max(b.maximum, min);
        EXPECT_EQ(min, c.min) << "K=" << c.columns << " P=" << c.attempted;
        EXPECT_EQ(max, c.max) << "K=" << c.columns << " P=" << c.attempted;
    }
}

TEST(BoardGeneratorPlacement, TheFirstWordOfADefaultBoardTakesTheWholeWidth) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Fixture f(12, 12, testing::syntheticDictionary(seed, 3000), seed);
        f.generator.start(stepsForDirectionNames({"E", "S", "NE", "SE"}), 23, nullptr);
        ASSERT_TRUE(f.generator.runOnce(0));
        ASSERT_EQ(f.list.getTotalNumberOfWords(), 1);
        EXPECT_EQ(f.list.getWordControllers()[0]->getWord().size(), 12u) << "seed " << seed;
    }
}

TEST(BoardGeneratorPlacement, ASmallBoardShortensItsWordsRunByRun) {
    // 5 × 5: the first run asks for 3 to 5 letters, the second for 3 to 4, the third for 3.
    const size_t longest[] = {5, 4, 3};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Fixture f(5, 5, testing::syntheticDictionary(seed, 3000), seed);
        f.generator.start(stepsForDirectionNames({"E", "S", "NE", "SE"}), 3, nullptr);
        for (int run = 0; run < 3; ++run) {
            const int before = f.list.getTotalNumberOfWords();
            f.generator.runOnce(0);
            if (f.list.getTotalNumberOfWords() == before) continue;
            const size_t length = f.list.getWordControllers().back()->getWord().size();
            EXPECT_GE(length, 3u);
            EXPECT_LE(length, longest[run]) << "run " << run << " seed " << seed;
        }
        EXPECT_TRUE(f.generator.isFinished());
    }
}

TEST(BoardGeneratorPlacement, WithOnlyEastEveryWordReadsLeftToRight) {
    Fixture f(12, 12, testing::syntheticDictionary(7, 3000), 7);
    f.generator.start(stepsForDirectionNames({"E"}), 23, nullptr);
    while (!f.generator.isFinished()) f.generator.runOnce(0);
    ASSERT_GT(f.list.getTotalNumberOfWords(), 5);
    for (const auto& word : f.list.getWordControllers()) {
        EXPECT_EQ(word->getDirectionX(), 1);
        EXPECT_EQ(word->getDirectionY(), 0);
    }
}

TEST(BoardGeneratorPlacement, TheFirstAllowedDirectionDecidesTheAnchorStep) {
    // A lone "A" in the right-hand column. CAT anchors its middle letter on it.
    struct Case { std::vector<std::string> directions; std::vector<std::string> expected; };
    const Case cases[] = {
        // S first: start one row above the A, then down through it.
        {{"S", "E"}, {"......", "......", ".....C", ".....A", ".....T", "......"}},
        // E first: start one column left of the A; E does not fit there, S does.
        {{"E", "S"}, {"......", "......", "......", "....CA", "....A.", "....T."}},
    };
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 10; ++seed) {
            Fixture f(6, 6, "cat", seed);
            f.grid.at(3, 5)->setValue("A");
            f.generator.start(stepsForDirectionNames(c.directions), 3, nullptr);
            ASSERT_TRUE(f.generator.runOnce(0));
            EXPECT_EQ(gridRows(f.grid), c.expected) << c.directions[0] << " seed " << seed;
        }
    }
}

TEST(BoardGeneratorPlacement, APickedWordThatFitsNowhereIsNotMarkedUsed) {
    Fixture f(3, 3, "abcd", 1);
    f.generator.start(stepsForDirectionNames({"E"}), 3, nullptr);
    EXPECT_FALSE(f.generator.runOnce(0));
    EXPECT_EQ(f.dictionary.getNumberOfUnusedWords(), 1);
    EXPECT_EQ(f.generator.wordsAttempted(), 1);
}

TEST(BoardGeneratorPlacement, AWordInsideOrAroundAListedWordIsRejected) {
    Fixture f(8, 8, "catalog\ncat\nlog\ncatalogs", 3);
    f.generator.start(stepsForDirectionNames({"E"}), 4, nullptr);
    while (!f.generator.isFinished()) f.generator.runOnce(0);
    ASSERT_EQ(f.list.getTotalNumberOfWords(), 1);
    EXPECT_TRUE(f.list.getWordControllers()[0]->getWord() == "CATALOG" ||
                f.list.getWordControllers()[0]->getWord() == "CATALOGS" ||
                f.list.getWordControllers()[0]->getWord() == "CAT" ||
                f.list.getWordControllers()[0]->getWord() == "LOG");
    // Whatever came first, nothing containing it or contained in it followed.
}

TEST(BoardGeneratorFill, FillLettersAreAToYAndEveryOneOccurs) {
    Fixture f(20, 20, "", 11);
    std::set<char> seen;
    for (int round = 0; round < 5; ++round) {
        for (const auto& tile : f.grid.tiles()) tile->setValue("");
        const auto blanks = f.generator.fillBlankTiles(0x123456);
        EXPECT_EQ(blanks.size(), 400u);
        for (const auto& tile : f.grid.tiles()) {
            ASSERT_EQ(tile->getValue().size(), 1u);
            const char ch = tile->getValue()[0];
            EXPECT_TRUE(ch >= 'A' && ch <= 'Y') << ch;
            seen.insert(ch);
        }
    }
    EXPECT_EQ(seen.size(), 25u);
}

TEST(BoardGeneratorFill, OnlyEmptyTilesAreFilled) {
    Fixture f(3, 3, "", 2);
    f.grid.at(1, 1)->setValue("Z");
    EXPECT_EQ(f.generator.fillBlankTiles(0).size(), 8u);
    EXPECT_EQ(f.grid.at(1, 1)->getValue(), "Z");
}

TEST(BoardGeneratorProgress, GenerationReportsAtMostSeventyFive) {
    Fixture f(5, 5, testing::syntheticDictionary(3, 500), 3);
    f.generator.start(stepsForDirectionNames({"E", "S"}), 3, nullptr);
    std::vector<int> reports;
    while (!f.generator.isFinished()) {
        f.generator.runOnce(0);
        reports.push_back(f.generator.progress());
    }
    // 1 word of 3 shows 24, not 25, and 2 of 3 shows 49: (2 / 3 * 100) * 0.75 falls just short
    // of 50 in floating point, and the product is truncated.
    EXPECT_EQ(reports, (std::vector<int>{24, 49, 75}));
}

TEST(OverlapCheckerProgress, CountsFromSeventyFiveToOneHundredOverNPlusOneRuns) {
    Fixture f(5, 5, "", 1);
    f.generator.fillBlankTiles(0);
    f.checker.start(stepsForDirectionNames({"E"}));
    std::vector<int> reports;
    int runs = 0;
    while (true) {
        reports.push_back(f.checker.progress());
        ++runs;
        if (!f.checker.runOnce()) break;
    }
    EXPECT_EQ(runs, 26);
    EXPECT_EQ(reports.front(), 75);
    EXPECT_EQ(reports.back(), 100);
    for (size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i], reports[i - 1]);
    // More than 92 per cent examined shows 100: 24 of 25 tiles is 96 per cent -> 99 -> 100.
    EXPECT_EQ(reports[24], 100);
    EXPECT_EQ(reports[23], 98);
}

// ---- The overlap rule ----

/// A 9 × 9 board with CAT listed going `listed`, and an accidental copy written along `copy`.
struct OverlapCase {
    const char* name;
    Step listed;
    Step copy;
    bool broken;
};

class OverlapRule : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapRule, BreaksOnlyCopiesThatCrossTheWordInBothSteps) {
    const OverlapCase& c = GetParam();
    Fixture f(9, 9, "", 5);
    auto placeRun = [&](int row, int column, Step step) {
        std::vector<TileController*> run;
        for (int i = 0; i < 3; ++i) {
            TileController* t = f.grid.at(row + step.y * i, column + step.x * i);
            t->setValue(std::string(1, "CAT"[i]));
            run.push_back(t);
        }
        return run;
    };
    // The listed word from the top left corner, the copy from the lower middle: they never meet.
    f.list.addWord(placeRun(0, 0, c.listed));
    const auto copyRun = placeRun(5, 5, c.copy);
    for (const auto& tile : f.grid.tiles()) {
        if (tile->getValue().empty()) tile->setValue("Q");
    }
    f.checker.start({c.copy});
    while (f.checker.runOnce()) {
    }
    // The new letter is drawn from A to Y; with this seed it is not C again.
    EXPECT_EQ(copyRun[0]->getValue() != "C", c.broken) << c.name;
    // Only the first tile of a copy ever changes, and the listed word is left whole.
    EXPECT_EQ(copyRun[1]->getValue(), "A");
    EXPECT_EQ(copyRun[2]->getValue(), "T");
    EXPECT_EQ(f.list.getWordControllers()[0]->getWord(), "CAT");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapRule,
    ::testing::Values(OverlapCase{"E word, copy N", {1, 0}, {0, -1}, true},
                      OverlapCase{"E word, copy S", {1, 0}, {0, 1}, true},
                      OverlapCase{"E word, copy SW", {1, 0}, {-1, 1}, true},
                      OverlapCase{"E word, copy NW", {1, 0}, {-1, -1}, true},
                      OverlapCase{"E word, copy E", {1, 0}, {1, 0}, false},
                      OverlapCase{"E word, copy W", {1, 0}, {-1, 0}, false},
                      OverlapCase{"E word, copy NE", {1, 0}, {1, -1}, false},
                      OverlapCase{"E word, copy SE", {1, 0}, {1, 1}, false},
                      OverlapCase{"SE word, copy SE", {1, 1}, {1, 1}, false},
                      OverlapCase{"SE word, copy E", {1, 1}, {1, 0}, false},
                      OverlapCase{"SE word, copy S", {1, 1}, {0, 1}, false},
                      OverlapCase{"SE word, copy NE", {1, 1}, {1, -1}, false},
                      OverlapCase{"SE word, copy SW", {1, 1}, {-1, 1}, false},
                      OverlapCase{"SE word, copy W", {1, 1}, {-1, 0}, true},
                      OverlapCase{"SE word, copy N", {1, 1}, {0, -1}, true},
                      OverlapCase{"SE word, copy NW", {1, 1}, {-1, -1}, true}),
    [](const auto& caseInfo) {
        std::string n = caseInfo.param.name;
        for (char& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(OverlapRuleTiles, ACopyStartingOnAListedWordsTileStays) {
    // CAT going E on row 0, and a copy going S from its own C: the word's first tile stays.
    Fixture f(5, 5, "", 1);
    setGridRows(f.grid, {"CATQQ", "AQQQQ", "TQQQQ", "QQQQQ", "QQQQQ"});
    f.list.addWord({f.grid.at(0, 0), f.grid.at(0, 1), f.grid.at(0, 2)});
    f.checker.start(stepsForDirectionNames({"S"}));
    while (f.checker.runOnce()) {
    }
    EXPECT_EQ(gridRows(f.grid)[1], "AQQQQ");
    EXPECT_EQ(f.grid.at(0, 0)->getValue(), "C");

    // A copy going S whose C is the first letter of COW (listed going W) stays too.
    Fixture g(5, 5, "", 1);
    setGridRows(g.grid, {"CATQQ", "QQQQQ", "QQWOC", "QQQQA", "QQQQT"});
    g.list.addWord({g.grid.at(0, 0), g.grid.at(0, 1), g.grid.at(0, 2)});
    g.list.addWord({g.grid.at(2, 4), g.grid.at(2, 3), g.grid.at(2, 2)});
    g.checker.start(stepsForDirectionNames({"S"}));
    while (g.checker.runOnce()) {
    }
    EXPECT_EQ(g.grid.at(2, 4)->getValue(), "C");
}

TEST(OverlapRuleTiles, ARayWithAnEmptyTileIsNeitherMatchedNorChanged) {
    Fixture f(5, 5, "", 1);
    setGridRows(f.grid, {"CATQQ", "C....", "A....", "T....", "....."});
    f.list.addWord({f.grid.at(0, 0), f.grid.at(0, 1), f.grid.at(0, 2)});
    EXPECT_FALSE(f.list.substituteIfWordAlreadyOnList(f.grid.ray(5, {0, 1}), {0, 1}));
    EXPECT_FALSE(f.list.substituteIfWordAlreadyOnList(f.grid.ray(6, {1, 0}), {1, 0}));
    EXPECT_FALSE(f.list.isOnWordsList({f.grid.at(1, 0), f.grid.at(1, 1)}));
}

TEST(OverlapRuleTiles, RaysShorterThanThreeTilesAreNotExamined) {
    // CA is listed going E along the bottom row; copies of it go NW. On the corner diagonal of
    // two cells the copy is never examined; on the diagonal of three cells it is broken.
    struct Case { std::vector<std::string> rows; int row; int column; bool broken; };
    const Case cases[] = {
        {{"QQQAQ", "QQQQC", "QQQQQ", "QQQQQ", "CAQQQ"}, 1, 4, false},
        {{"QQQQQ", "QQQAQ", "QQQQC", "QQQQQ", "CAQQQ"}, 2, 4, true},
    };
    for (const Case& c : cases) {
        Fixture f(5, 5, "", 1);
        setGridRows(f.grid, c.rows);
        f.list.addWord({f.grid.at(4, 0), f.grid.at(4, 1)});
        f.checker.start(stepsForDirectionNames({"NW"}));
        while (f.checker.runOnce()) {
        }
        EXPECT_EQ(f.grid.at(c.row, c.column)->getValue() != "C", c.broken) << c.row;
    }
}

// ---- Whole boards over many seeds ----

TEST(BoardGeneratorProperty, EveryBoardKeepsItsInvariants) {
    const std::vector<std::vector<std::string>> directionSets = {
        {"E", "S", "NE", "SE"}, {"E"}, {"N", "W"}, {"E", "W", "N", "S", "NE", "SE", "SW", "NW"}, {"SW", "NE"}};
    const std::string words = testing::syntheticDictionary(99, 4000);
    int boards = 0;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        for (int size = 5; size <= 20; ++size) {
            for (const auto& names : directionSets) {
                Fixture f(size, size, words, seed * 1000 + static_cast<uint64_t>(size));
                const auto steps = stepsForDirectionNames(names);
                const int target = BoardGenerator::targetWordCount(size, size, 4 + (seed * 3 + size) % 12,
                                                                   f.dictionary.getNumberOfWords());
                f.generator.start(steps, target, nullptr);
                while (!f.generator.isFinished()) {
                    const auto before = gridRows(f.grid);
                    const int count = f.list.getTotalNumberOfWords();
                    f.generator.runOnce(0);
                    if (f.list.getTotalNumberOfWords() == count) continue;
                    // No two neighbouring cells of the new word already held letters.
                    const auto& word = *f.list.getWordControllers().back();
                    bool previousHeld = false;
                    for (const TileController* t : word.getTileControllersArray()) {
                        const bool held =
                            before[static_cast<size_t>(t->getRowIndex())][static_cast<size_t>(t->getColumnIndex())] != '.';
                        ASSERT_FALSE(held && previousHeld) << word.getWord();
                        previousHeld = held;
                    }
                }
                f.generator.fillBlankTiles(0);
                f.checker.start(steps);
                while (f.checker.runOnce()) {
                }
                ++boards;
                const auto& listed = f.list.getWordControllers();
                ASSERT_FALSE(listed.empty());
                for (const auto& word : listed) {
                    // Every word lies along its own straight run in an allowed direction and
                    // still spells a dictionary word there (the check never broke a listed word).
                    const auto& run = word->getTileControllersArray();
                    const Step step{word->getDirectionX(), word->getDirectionY()};
                    EXPECT_NE(std::find(steps.begin(), steps.end(), step), steps.end());
                    for (size_t i = 1; i < run.size(); ++i) {
                        EXPECT_EQ(run[i]->getRowIndex() - run[i - 1]->getRowIndex(), step.y);
                        EXPECT_EQ(run[i]->getColumnIndex() - run[i - 1]->getColumnIndex(), step.x);
                    }
                    EXPECT_NE(words.find(toLowerCase(word->getWord()) + "\n"), std::string::npos) << word->getWord();
                    EXPECT_LE(static_cast<int>(word->getWord().size()), size);
                    // No listed word equals or contains another.
                    for (const auto& other : listed) {
                        if (other == word) continue;
                        EXPECT_EQ(word->getWord().find(other->getWord()), std::string::npos)
                            << word->getWord() << " holds " << other->getWord();
                    }
                }
                // Every tile holds one capital; tiles outside the words only A to Y.
                for (const auto& tile : f.grid.tiles()) {
                    ASSERT_EQ(tile->getValue().size(), 1u);
                    const char ch = tile->getValue()[0];
                    EXPECT_TRUE(ch >= 'A' && ch <= 'Z');
                    if (!f.list.isUsing(tile.get())) {
                        EXPECT_NE(ch, 'Z');
                    }
                }
            }
        }
    }
    EXPECT_EQ(boards, 4 * 16 * 5);
}

}  // namespace
}  // namespace wordSearch
