// The boards dealt for a table of seeds and settings, against the recorded readout in
// data/boards.golden.txt: a change to how generation runs (not to its rules) keeps every board.
// Run with WS_RECORD_GOLDEN=1 to write the file anew after a deliberate change of the rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BoardFixture.h"
#include "PuzzleTestSupport.h"
#include "wordSearch/model/board/Letters.h"
#include "wordSearch/model/generation/BoardBuild.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "wordSearch/puzzle/WordController.h"
#include "wordSearch/puzzle/WordListPanelController.h"

namespace wordSearch {
namespace {

const std::filesystem::path GOLDEN = std::filesystem::path(WS_SOURCE_DIR) / "tests" / "wordSearch" / "puzzle" / "data" /
                                     "boards.golden.txt";

const std::vector<std::vector<std::string>> DIRECTION_SETS = {
    {"E", "S", "NE", "SE"}, {"E", "W", "N", "S", "NE", "SE", "SW", "NW"}, {"E"}, {"SW", "N"}};

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ",") + n;
    return out;
}

/// Letters row by row, then one line per hidden word: text, start row and column, step.
std::string readout(const LetterGrid& grid, const PlacedWords& words) {
    std::ostringstream out;
    for (const auto& row : grid.rowTexts()) out << row << "\n";
    for (const PlacedWord& word : words.all()) {
        out << word.letters << " " << word.row << " " << word.column << " " << word.step.x << " " << word.step.y << "\n";
    }
    return out.str();
}

std::string readout(const TileGrid& grid, const WordListPanelController& list) {
    std::ostringstream out;
    for (const auto& row : testing::gridRows(grid)) out << row << "\n";
    for (const auto& word : list.getWordControllers()) {
        const TileController* first = word->getStartingTile();
        out << word->getWord() << " " << first->getRowIndex() << " " << first->getColumnIndex() << " "
            << word->getDirectionX() << " " << word->getDirectionY() << "\n";
    }
    return out.str();
}

/// The player's history for the cases that have one: every fifth word, upper case.
std::vector<std::string> historyOf(const std::string& words) {
    std::vector<std::string> history;
    std::istringstream in(words);
    std::string line;
    for (int i = 0; std::getline(in, line); ++i) {
        if (i % 5 == 0) history.push_back(toUpperCase(line));
    }
    return history;
}

/// Generation and the overlap check on letter grids, with no display.
std::string coreBoards() {
    std::ostringstream out;
    const std::string words = testing::syntheticDictionary(77, 4000);
    const std::vector<std::string> found = historyOf(words);
    const FoundWordSet history(found.begin(), found.end());
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        for (int size : {5, 8, 12, 15, 20}) {
            for (int density : {4, 12, 15}) {
                for (const auto& names : DIRECTION_SETS) {
                    const bool withHistory = (seed + static_cast<uint64_t>(size)) % 2 == 0;
                    wordSearch::Random random(seed * 7919 + static_cast<uint64_t>(size * 31 + density));
                    WordsDictionary dictionary(words, random);
                    BoardBuild build;
                    build.start(dictionary, random, size, size, stepsForDirectionNames(names),
                                BoardGenerator::targetWordCount(size, size, density, dictionary.getNumberOfWords()),
                                withHistory ? &history : nullptr);
                    build.runToEnd();
                    out << "core seed=" << seed << " size=" << size << " density=" << density
                        << " directions=" << joined(names) << " history=" << withHistory << "\n"
                        << readout(build.letters(), build.words());
                }
            }
        }
    }
    return out.str();
}

/// Whole boards through the board's restart and frame ticks, with a found-words history.
std::string gameBoards() {
    std::ostringstream out;
    struct Case { int size; int density; std::vector<std::string> directions; };
    const Case cases[] = {{12, 12, DIRECTION_SETS[0]}, {20, 15, DIRECTION_SETS[1]}, {5, 4, DIRECTION_SETS[2]},
                          {9, 8, DIRECTION_SETS[3]}};
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        for (const Case& c : cases) {
            testing::BoardFixture f(seed);
            for (const auto& word : historyOf(testing::syntheticDictionary(seed, 3000))) {
                f.history->addToNewlyFoundWordsArray(word);
            }
            f.history->moveNewlyFoundWordsToRegularList();
            f.configure(c.size, c.density, c.directions);
            f.buildBoard();
            out << "game seed=" << seed << " size=" << c.size << " density=" << c.density
                << " directions=" << joined(c.directions) << "\n"
                << readout(f.board->getGrid(), f.board->getWordList());
        }
    }
    return out.str();
}

TEST(BoardGolden, TheTableOfSeedsAndSettingsDealsTheRecordedBoards) {
    const std::string boards = coreBoards() + gameBoards();
    if (std::getenv("WS_RECORD_GOLDEN")) {
        std::filesystem::create_directories(GOLDEN.parent_path());
        std::ofstream(GOLDEN, std::ios::binary) << boards;
        GTEST_SKIP() << "recorded " << GOLDEN;
    }
    std::ifstream in(GOLDEN, std::ios::binary);
    ASSERT_TRUE(in) << GOLDEN;
    std::stringstream recorded;
    recorded << in.rdbuf();
    // Line by line, so that a failure names the first board that differs.
    std::istringstream expected(recorded.str()), actual(boards);
    std::string e, a, lastHeader;
    for (int line = 1; std::getline(expected, e); ++line) {
        if (e.rfind("core ", 0) == 0 || e.rfind("game ", 0) == 0) lastHeader = e;
        ASSERT_TRUE(std::getline(actual, a)) << "board output ends early at line " << line;
        ASSERT_EQ(a, e) << "line " << line << " of " << lastHeader;
    }
    EXPECT_FALSE(std::getline(actual, a)) << "more boards than recorded";
}

}  // namespace
}  // namespace wordSearch
