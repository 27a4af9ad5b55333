// Board generation and the overlap check on letter grids: bounds, anchors, placement, fill, rays.
#include <gtest/gtest.h>

#include <set>

#include "../ModelTestSupport.h"
#include "wordSearch/model/board/Letters.h"
#include "wordSearch/model/generation/BoardGenerator.h"
#include "wordSearch/model/generation/LetterGrid.h"
#include "wordSearch/model/generation/OverlapChecker.h"
#include "wordSearch/model/generation/PlacedWords.h"
#include "wordSearch/model/words/WordsDictionary.h"

namespace wordSearch {
namespace {

/// One board's worth of logic on a letter grid.
struct Fixture {
    Fixture(int rows, int columns, const std::string& words, uint64_t seed)
        : random(seed), dictionary(words, random), grid(rows, columns),
          generator(grid, list, dictionary, random), checker(grid, list, random) {
        list.reset(grid.size());
    }
    /// Lists a word whose letters already stand on the grid from (row, column) going `step`.
    void listWord(int row, int column, Step step, int length) {
        std::string letters;
        for (int i = 0; i < length; ++i) letters.push_back(grid.at(row + step.y * i, column + step.x * i));
        list.add({letters, row, column, step}, grid);
    }
    wordSearch::Random random;
    WordsDictionary dictionary;
    LetterGrid grid;
    PlacedWords list;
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

/// The dictionary as a word source that writes down the lengths every draw asks for.
class RecordingSource : public WordSource {
public:
    explicit RecordingSource(WordsDictionary& words) : mWords(words) {}
    int getNumberOfWords() const override { return mWords.getNumberOfWords(); }
    int getNumberOfUnusedWords() const override { return mWords.getNumberOfUnusedWords(); }
    void markWordAsUsed(const std::string& word) override { mWords.markWordAsUsed(word); }
    void restart() override { mWords.restart(); }
    std::optional<std::string> drawUnusedWord(int minLength, int maxLength, const FoundWordSet* excluded,
                                              Random& random) override {
        asked.push_back({minLength, maxLength});
        return mWords.drawUnusedWord(minLength, maxLength, excluded, random);
    }
    uint32_t fingerprint() const override { return mWords.fingerprint(); }
    bool countsTowardHistory() const override { return true; }

    std::vector<std::pair<int, int>> asked;

private:
    WordsDictionary& mWords;
};

TEST(BoardGeneratorBounds, TheFirstDrawOfEachRunAsksForTheTablesLengths) {
    // Columns K and words attempted P before the run; the lengths the run's first draw asks for.
    struct Case { int columns; int attempted; int min; int max; };
    const Case cases[] = {
        {5, 0, 3, 5},   {5, 1, 3, 4},   {5, 3, 3, 3},   {5, 8, 3, 3},
        {8, 0, 3, 8},   {8, 1, 3, 7},   {8, 3, 3, 5},   {8, 8, 3, 3},
        {12, 0, 5, 12}, {12, 1, 5, 11}, {12, 3, 5, 9},  {12, 8, 5, 6},  {12, 20, 5, 6},
        {15, 0, 6, 15}, {15, 1, 6, 14}, {15, 3, 5, 12}, {15, 8, 5, 8},  {15, 30, 5, 6},
        {20, 0, 6, 15}, {20, 1, 6, 14}, {20, 3, 5, 13}, {20, 8, 5, 11}, {20, 40, 5, 6},
    };
    wordSearch::Random random(5);
    WordsDictionary dictionary(testing::syntheticDictionary(5, 4000), random);
    for (const Case& c : cases) {
        RecordingSource source(dictionary);
        source.restart();
        LetterGrid grid(c.columns, c.columns);
        PlacedWords list;
        list.reset(grid.size());
        BoardGenerator generator(grid, list, source, random);
        generator.start(stepsForDirectionNames({"E", "S", "NE", "SE"}), 48, nullptr);
        for (int run = 0; run < c.attempted; ++run) generator.runOnce();
        source.asked.clear();
        generator.runOnce();
        ASSERT_FALSE(source.asked.empty()) << "K=" << c.columns << " P=" << c.attempted;
        EXPECT_EQ(source.asked.front(), std::make_pair(c.min, c.max)) << "K=" << c.columns << " P=" << c.attempted;
    }
}

TEST(BoardGeneratorPlacement, TheFirstWordOfADefaultBoardTakesTheWholeWidth) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Fixture f(12, 12, testing::syntheticDictionary(seed, 3000), seed);
        f.generator.start(stepsForDirectionNames({"E", "S", "NE", "SE"}), 23, nullptr);
        ASSERT_TRUE(f.generator.runOnce());
        ASSERT_EQ(f.list.count(), 1);
        EXPECT_EQ(f.list.all()[0].letters.size(), 12u) << "seed " << seed;
    }
}

TEST(BoardGeneratorPlacement, ASmallBoardShortensItsWordsRunByRun) {
    // 5 × 5: the first run asks for 3 to 5 letters, the second for 3 to 4, the third for 3.
    const size_t longest[] = {5, 4, 3};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Fixture f(5, 5, testing::syntheticDictionary(seed, 3000), seed);
        f.generator.start(stepsForDirectionNames({"E", "S", "NE", "SE"}), 3, nullptr);
        for (int run = 0; run < 3; ++run) {
            const int before = f.list.count();
            f.generator.runOnce();
            if (f.list.count() == before) continue;
            const size_t length = f.list.all().back().letters.size();
            EXPECT_GE(length, 3u);
            EXPECT_LE(length, longest[run]) << "run " << run << " seed " << seed;
        }
        EXPECT_TRUE(f.generator.isFinished());
    }
}

TEST(BoardGeneratorPlacement, WithOnlyEastEveryWordReadsLeftToRight) {
    Fixture f(12, 12, testing::syntheticDictionary(7, 3000), 7);
    f.generator.start(stepsForDirectionNames({"E"}), 23, nullptr);
    while (!f.generator.isFinished()) f.generator.runOnce();
    ASSERT_GT(f.list.count(), 5);
    for (const PlacedWord& word : f.list.all()) EXPECT_EQ(word.step, (Step{1, 0}));
}

TEST(BoardGeneratorPlacement, AWordTakesTheStartWhereItCrossesMostLetters) {
    // CAT going E can cross C and T on row 2 (two letters), or the A on row 4 (one).
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        Fixture f(6, 6, "cat", seed);
        f.grid.setRowTexts({"......", "......", "C.T...", "......", ".....A", "......"});
        f.generator.start(stepsForDirectionNames({"E"}), 3, nullptr);
        ASSERT_TRUE(f.generator.runOnce());
        EXPECT_EQ(f.grid.rowTexts()[2], "CAT...") << "seed " << seed;
        EXPECT_EQ(f.list.all().back(), (PlacedWord{"CAT", 2, 0, {1, 0}})) << "seed " << seed;
    }
}

TEST(BoardGeneratorPlacement, TheDirectionHoldingFewestWordsIsTriedFirst) {
    // Two words already run E and none S: with nothing to cross, the next word goes S.
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        Fixture f(8, 8, "owl", seed);
        f.grid.setRowTexts({"EMU.....", "........", "........", "........", "........", "........", "........",
                            ".....YAK"});
        f.listWord(0, 0, {1, 0}, 3);
        f.listWord(7, 5, {1, 0}, 3);
        f.generator.start(stepsForDirectionNames({"E", "S"}), 3, nullptr);
        ASSERT_TRUE(f.generator.runOnce());
        EXPECT_EQ(f.list.all().back().step, (Step{0, 1})) << "seed " << seed;
    }
}

TEST(BoardGeneratorPlacement, APickedWordThatFitsNowhereIsNotMarkedUsed) {
    Fixture f(3, 3, "abcd", 1);
    f.generator.start(stepsForDirectionNames({"E"}), 3, nullptr);
    EXPECT_FALSE(f.generator.runOnce());
    EXPECT_EQ(f.dictionary.getNumberOfUnusedWords(), 1);
    EXPECT_EQ(f.generator.wordsAttempted(), 1);
}

TEST(BoardGeneratorPlacement, AWordInsideOrAroundAListedWordIsRejected) {
    Fixture f(8, 8, "catalog\ncat\nlog\ncatalogs", 3);
    f.generator.start(stepsForDirectionNames({"E"}), 4, nullptr);
    while (!f.generator.isFinished()) f.generator.runOnce();
    ASSERT_EQ(f.list.count(), 1);
    const std::string& only = f.list.all()[0].letters;
    EXPECT_TRUE(only == "CATALOG" || only == "CATALOGS" || only == "CAT" || only == "LOG") << only;
    // Whatever came first, nothing containing it or contained in it followed.
}

TEST(BoardGeneratorFill, FillLettersAreAToYAndEveryOneOccurs) {
    Fixture f(20, 20, "", 11);
    std::set<char> seen;
    for (int round = 0; round < 5; ++round) {
        f.grid.reset(20, 20);
        const auto blanks = f.generator.fillBlankCells();
        EXPECT_EQ(blanks.size(), 400u);
        for (int i = 0; i < f.grid.size(); ++i) {
            const char ch = f.grid.at(i);
            EXPECT_TRUE(ch >= 'A' && ch <= 'Y') << ch;
            seen.insert(ch);
        }
    }
    EXPECT_EQ(seen.size(), 25u);
}

TEST(BoardGeneratorFill, OnlyEmptyTilesAreFilled) {
    Fixture f(3, 3, "", 2);
    f.grid.set(f.grid.indexOf(1, 1), 'Z');
    EXPECT_EQ(f.generator.fillBlankCells(), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8}));
    EXPECT_EQ(f.grid.at(1, 1), 'Z');
}

TEST(BoardGeneratorProgress, GenerationReportsAtMostSeventyFive) {
    Fixture f(5, 5, testing::syntheticDictionary(3, 500), 3);
    f.generator.start(stepsForDirectionNames({"E", "S"}), 3, nullptr);
    std::vector<int> reports;
    while (!f.generator.isFinished()) {
        f.generator.runOnce();
        reports.push_back(f.generator.progress());
    }
    // 1 word of 3 shows 24, not 25, and 2 of 3 shows 49: (2 / 3 * 100) * 0.75 falls just short
    // of 50 in floating point, and the product is truncated.
    EXPECT_EQ(reports, (std::vector<int>{24, 49, 75}));
}

TEST(OverlapCheckerProgress, CountsFromSeventyFiveToOneHundredOverNPlusOneRuns) {
    Fixture f(5, 5, "", 1);
    f.generator.fillBlankCells();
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
    auto writeCat = [&](int row, int column, Step step) {
        for (int i = 0; i < 3; ++i) f.grid.set(f.grid.indexOf(row + step.y * i, column + step.x * i), "CAT"[i]);
    };
    // The listed word from the top left corner, the copy from the lower middle: they never meet.
    writeCat(0, 0, c.listed);
    f.listWord(0, 0, c.listed, 3);
    writeCat(5, 5, c.copy);
    for (int i = 0; i < f.grid.size(); ++i) {
        if (f.grid.at(i) == LetterGrid::EMPTY) f.grid.set(i, 'Q');
    }
    f.checker.start({c.copy});
    while (f.checker.runOnce()) {
    }
    // The new letter is drawn from A to Y; with this seed it is not C again.
    EXPECT_EQ(f.grid.at(5, 5) != 'C', c.broken) << c.name;
    // Only the first cell of a copy ever changes, and the listed word is left whole.
    EXPECT_EQ(f.grid.at(5 + c.copy.y, 5 + c.copy.x), 'A');
    EXPECT_EQ(f.grid.at(5 + 2 * c.copy.y, 5 + 2 * c.copy.x), 'T');
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.grid.at(c.listed.y * i, c.listed.x * i), "CAT"[i]);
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
    // CAT going E on row 0, and a copy going S from its own C: the word's first cell stays.
    Fixture f(5, 5, "", 1);
    f.grid.setRowTexts({"CATQQ", "AQQQQ", "TQQQQ", "QQQQQ", "QQQQQ"});
    f.listWord(0, 0, {1, 0}, 3);
    f.checker.start(stepsForDirectionNames({"S"}));
    while (f.checker.runOnce()) {
    }
    EXPECT_EQ(f.grid.rowTexts()[1], "AQQQQ");
    EXPECT_EQ(f.grid.at(0, 0), 'C');

    // A copy going S whose C is the first letter of COW (listed going W) stays too.
    Fixture g(5, 5, "", 1);
    g.grid.setRowTexts({"CATQQ", "QQQQQ", "QQWOC", "QQQQA", "QQQQT"});
    g.listWord(0, 0, {1, 0}, 3);
    g.listWord(2, 4, {-1, 0}, 3);
    g.checker.start(stepsForDirectionNames({"S"}));
    while (g.checker.runOnce()) {
    }
    EXPECT_EQ(g.grid.at(2, 4), 'C');
}

TEST(OverlapRuleTiles, ARayWithAnEmptyCellIsNeitherMatchedNorChanged) {
    Fixture f(5, 5, "", 1);
    f.grid.setRowTexts({"CATQQ", "C....", "A....", "T....", "....."});
    f.listWord(0, 0, {1, 0}, 3);
    EXPECT_FALSE(f.checker.substituteIfWordAlreadyOnList(5, {0, 1}));
    EXPECT_FALSE(f.checker.substituteIfWordAlreadyOnList(6, {1, 0}));
    EXPECT_EQ(f.grid.rowTexts(), (std::vector<std::string>{"CATQQ", "C....", "A....", "T....", "....."}));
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
        f.grid.setRowTexts(c.rows);
        f.listWord(4, 0, {1, 0}, 2);
        f.checker.start(stepsForDirectionNames({"NW"}));
        while (f.checker.runOnce()) {
        }
        EXPECT_EQ(f.grid.at(c.row, c.column) != 'C', c.broken) << c.row;
    }
}

TEST(PlacedWordsRules, NoWordEqualToOrInsideOrAroundAListedWordMayJoin) {
    LetterGrid grid(1, 7);
    grid.setRowTexts({"CATALOG"});
    PlacedWords list;
    list.reset(grid.size());
    list.add({"CATALOG", 0, 0, {1, 0}}, grid);
    struct Case { const char* word; bool portion; bool conflicting; };
    const Case cases[] = {{"CAT", true, false}, {"LOG", true, false}, {"CATALOG", true, true},
                          {"CATALOGS", false, true}, {"DOG", false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(list.containsPortionOf(c.word), c.portion) << c.word;
        EXPECT_EQ(list.isConflicting(c.word), c.conflicting) << c.word;
    }
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(list.uses(i));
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
                    const LetterGrid before = f.grid;
                    const int count = f.list.count();
                    f.generator.runOnce();
                    if (f.list.count() == count) continue;
                    // No two neighbouring cells of the new word already held letters.
                    const PlacedWord& word = f.list.all().back();
                    bool previousHeld = false;
                    for (int i = 0; i < word.length(); ++i) {
                        const bool held =
                            before.at(word.row + word.step.y * i, word.column + word.step.x * i) != LetterGrid::EMPTY;
                        ASSERT_FALSE(held && previousHeld) << word.letters;
                        previousHeld = held;
                    }
                }
                f.generator.fillBlankCells();
                f.checker.start(steps);
                while (f.checker.runOnce()) {
                }
                ++boards;
                const auto& listed = f.list.all();
                ASSERT_FALSE(listed.empty());
                for (const PlacedWord& word : listed) {
                    // Every word lies along its own straight run in an allowed direction and
                    // still spells a dictionary word there (the check never broke a listed word).
                    EXPECT_NE(std::find(steps.begin(), steps.end(), word.step), steps.end());
                    std::string onGrid;
                    for (int i = 0; i < word.length(); ++i) {
                        onGrid.push_back(f.grid.at(word.row + word.step.y * i, word.column + word.step.x * i));
                    }
                    EXPECT_EQ(onGrid, word.letters);
                    EXPECT_NE(words.find(toLowerCase(word.letters) + "\n"), std::string::npos) << word.letters;
                    EXPECT_LE(word.length(), size);
                    // No listed word equals or contains another.
                    for (const PlacedWord& other : listed) {
                        if (&other == &word) continue;
                        EXPECT_EQ(word.letters.find(other.letters), std::string::npos)
                            << word.letters << " holds " << other.letters;
                    }
                }
                // Every cell holds one capital; cells outside the words only A to Y.
                for (int i = 0; i < f.grid.size(); ++i) {
                    const char ch = f.grid.at(i);
                    EXPECT_TRUE(ch >= 'A' && ch <= 'Z');
                    if (!f.list.uses(i)) {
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
