// Boards dealt from their parameters alone, and the JSON lines of a batch.
#include <gtest/gtest.h>

#include <sstream>

#include "PuzzleTestSupport.h"
#include "wordSearch/puzzle/WordsDictionary.h"
#include "wordSearch/puzzle/generation/DealtBoard.h"

namespace wordSearch {
namespace {

// Checks that a dealt board follows from its parameters and that a batch writes the same boards,
// one JSON line each. Both tests compare the text of toJson, so a difference in any field it
// writes shows up. The dictionary gets a random source of its own, which must not influence a
// deal: the same parameters are dealt twice around other uses of that dictionary, and batch lines
// are matched with boards dealt singly from the seed that boardSeedInBatch gives.
TEST(DealtBoard, TheSameParametersDealTheSameBoardWhateverCameBefore) {
    platform::Random unused(3);
    WordsDictionary dictionary(testing::syntheticDictionary(5, 3000), unused);
    const BoardParameters parameters{77, 10, 12, {"E", "S", "SW"}};
    const std::string first = DealtBoard(parameters, dictionary).toJson();
    // Other boards in between, and draws from the dictionary's own source, change nothing.
    DealtBoard other({78, 15, 9, {"N"}}, dictionary);
    dictionary.getRandomUnusedWord(3, 8);
    EXPECT_EQ(DealtBoard(parameters, dictionary).toJson(), first);
    EXPECT_NE(DealtBoard({78, 10, 12, {"E", "S", "SW"}}, dictionary).toJson(), first);
}

TEST(DealtBoard, ABatchLineIsTheBoardOfItsOwnSeedAndParameters) {
    platform::Random unused(3);
    WordsDictionary dictionary(testing::syntheticDictionary(6, 3000), unused);
    // The seed 0 is never dealt: the batch takes its own seed, 1234, as a separate argument, and
    // the loop below overwrites this field for each board.
    const BoardParameters options{0, 8, 10, {"NE", "W"}};
    std::ostringstream out;
    writeBoardBatch(out, options, 1234, 4, dictionary);
    std::istringstream lines(out.str());
    std::string line;
    for (uint64_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(std::getline(lines, line));
        BoardParameters parameters = options;
        parameters.seed = boardSeedInBatch(1234, i);
        const DealtBoard board(parameters, dictionary);
        EXPECT_EQ(line, board.toJson()) << i;
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the line begins with this text.
        EXPECT_EQ(line.rfind("{\"seed\":" + std::to_string(parameters.seed) +
                                 ",\"size\":8,\"density\":10,\"directions\":[\"NE\",\"W\"],\"wordSource\":\"dictionary\"",
                             0),
                  0u)
            << line;
        // Each run in the line, as the board holds it.
        for (const PlacedWord& word : board.words().all()) {
            const std::string run = "{\"row\":" + std::to_string(word.row) + ",\"column\":" + std::to_string(word.column) +
                                    ",\"direction\":\"" + std::string(directionName(word.step)) +
                                    "\",\"length\":" + std::to_string(word.length()) + "}";
            EXPECT_NE(line.find(run), std::string::npos) << run;
        }
    }
    // A fifth read must fail, so the batch wrote exactly the four lines asked for.
    EXPECT_FALSE(std::getline(lines, line));
    EXPECT_NE(boardSeedInBatch(1234, 0), boardSeedInBatch(1234, 1));
    EXPECT_NE(boardSeedInBatch(1234, 0), boardSeedInBatch(1235, 0));
}

}  // namespace
}  // namespace wordSearch
