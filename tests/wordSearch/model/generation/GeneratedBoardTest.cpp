// Boards dealt from their parameters alone, and the JSON lines of a batch.
#include <gtest/gtest.h>

#include <sstream>

#include "../ModelTestSupport.h"
#include "wordSearch/model/codes/BoardCode.h"
#include "wordSearch/model/codes/BoardDeal.h"
#include "wordSearch/model/codes/GeneratedBoard.h"
#include "wordSearch/model/words/WordsDictionary.h"

namespace wordSearch {
namespace {

// Checks that a board follows from its parameters and dictionary alone, whichever way it is dealt.
// A board is built directly, through its decoded code, or as a line of a batch, and the results
// are compared as JSON text or as letters and words. Each test builds its own synthetic dictionary
// from fixed arguments, so the tests share no state.
TEST(GeneratedBoard, TheSameParametersDealTheSameBoardWhateverCameBefore) {
    wordSearch::Random unused(3);
    WordsDictionary dictionary(testing::syntheticDictionary(5, 3000), unused);
    const BoardCodeFields parameters{77, 10, 12, {"E", "S", "SW"}};
    const std::string first = GeneratedBoard(parameters, dictionary).toJson();
    // Other boards in between, and draws from the dictionary's own source, change nothing.
    GeneratedBoard other({78, 15, 9, {"N"}}, dictionary);
    dictionary.getRandomUnusedWord(3, 8);
    EXPECT_EQ(GeneratedBoard(parameters, dictionary).toJson(), first);
    EXPECT_NE(GeneratedBoard({78, 10, 12, {"E", "S", "SW"}}, dictionary).toJson(), first);
}

TEST(GeneratedBoard, ItsCodeDealsTheSameBoardAsTheGame) {
    wordSearch::Random unused(3);
    WordsDictionary dictionary(testing::syntheticDictionary(5, 3000), unused);
    for (uint64_t i = 0; i < 6; ++i) {
        // Sizes run from 9 to 14 while density and directions stay fixed, so the codes differ in
        // both seed and size.
        const BoardCodeFields parameters{boardSeedInBatch(99, i), 9 + static_cast<int>(i), 12, {"SE", "E", "N"}};
        const GeneratedBoard generated(parameters, dictionary);
        const auto code = generated.code();
        ASSERT_TRUE(code) << i;
        const BoardCodeResult read = BoardCode::decode(*code);
        ASSERT_TRUE(read.fields) << *code << ": " << read.message;
        // The code carries only the low 16 bits of the dictionary's fingerprint, so the full value
        // is masked first: 0x12345678 would compare as 0x5678.
        EXPECT_EQ(read.fields->fingerprint, dictionary.fingerprint() & 0xFFFFu);
        const DealtBoard dealt = dealBoard(*read.fields, dictionary);
        EXPECT_EQ(dealt.letters, generated.letters().rowTexts()) << *code;
        // Equal counts are required before the loop below, which indexes both lists together and
        // so also checks that the words come in the same order.
        ASSERT_EQ(dealt.words.size(), generated.words().all().size()) << *code;
        for (size_t w = 0; w < dealt.words.size(); ++w) EXPECT_EQ(dealt.words[w].text, generated.words().all()[w].letters);
    }
    // A seed wider than a code holds has no code (nor does --generate deal one).
    EXPECT_FALSE(GeneratedBoard({BoardCodeFields::SEED_MASK + 1, 10, 12, {"E"}}, dictionary).code());
}

TEST(GeneratedBoard, ABatchLineIsTheBoardOfItsOwnSeedAndParameters) {
    wordSearch::Random unused(3);
    WordsDictionary dictionary(testing::syntheticDictionary(6, 3000), unused);
    // The seed 0 is only a placeholder: each line is expected to carry the seed derived from the
    // batch seed 1234 and its index.
    const BoardCodeFields options{0, 8, 10, {"NE", "W"}};
    std::ostringstream out;
    writeBoardBatch(out, options, 1234, 4, dictionary);
    std::istringstream lines(out.str());
    std::string line;
    for (uint64_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(std::getline(lines, line));
        BoardCodeFields parameters = options;
        parameters.seed = boardSeedInBatch(1234, i);
        const GeneratedBoard board(parameters, dictionary);
        EXPECT_EQ(line, board.toJson()) << i;
        // rfind with position 0 can match only at the start of the line, so a result of 0 means
        // the line begins with this text. That pins the order of the leading keys as well as their
        // values.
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
            // Searched for anywhere in the line, so this does not depend on where or in what order
            // the runs are listed.
            EXPECT_NE(line.find(run), std::string::npos) << run;
        }
    }
    // A fifth read must fail: four boards give exactly four lines, with no blank line after them.
    EXPECT_FALSE(std::getline(lines, line));
    EXPECT_NE(boardSeedInBatch(1234, 0), boardSeedInBatch(1234, 1));
    EXPECT_NE(boardSeedInBatch(1234, 0), boardSeedInBatch(1235, 0));
}

}  // namespace
}  // namespace wordSearch
