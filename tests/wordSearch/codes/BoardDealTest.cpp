// Dealing a board as data gives exactly the board the screen builds frame by frame, whatever the
// settings and the history say.
#include <gtest/gtest.h>

#include "../puzzle/BoardFixture.h"
#include "wordSearch/model/codes/BoardDeal.h"

namespace wordSearch::testing {
namespace {

/// The board's letters and its words (text and run) in placement order.
DealtBoard readBoard(const GameAreaController& board) {
    DealtBoard out;
    out.rows = board.getNumberOfRows();
    out.columns = board.getNumberOfColumns();
    for (int row = 0; row < out.rows; ++row) {
        std::string line;
        for (int column = 0; column < out.columns; ++column) line += board.getTileControllerAtRowAndColumn(row, column)->getValue();
        out.letters.push_back(line);
    }
    for (const WordSaveRecord& w : board.getWordList().getSaveData())
        out.words.push_back({w.word, w.tileRowIndex, w.tileColumnIndex, w.directionX, w.directionY});
    return out;
}

BoardCodeFields fields(uint32_t seed, int size, int density, std::vector<std::string> directions) {
    BoardCodeFields f;
    f.seed = seed;
    f.size = size;
    f.density = density;
    f.directions = std::move(directions);
    return f;
}

TEST(BoardDeal, TheDealtDataIsTheBoardOnScreen) {
    BoardFixture f(7);
    // Settings and history that would steer an ordinary board differently.
    f.configure(9, 5, {"W"});
    const std::vector<BoardCodeFields> cases = {
        fields(1, 12, 12, {"E", "S", "NE", "SE"}), fields(99, 5, 4, {"E"}), fields(123456, 20, 15, {"NW", "E", "S"}),
        fields(BoardCodeFields::SEED_MASK, 8, 9, {"S", "E"})};
    for (BoardCodeFields c : cases) {
        c.fingerprint = f.dictionary->fingerprint();
        f.board->setNextDeal({c, nullptr});
        f.buildBoard();
        ASSERT_TRUE(f.board->isReady());
        const DealtBoard onScreen = readBoard(*f.board);
        const DealtBoard dealt = dealBoard(c, *f.dictionary);
        EXPECT_EQ(onScreen.rows, c.size);
        EXPECT_EQ(dealt.letters, onScreen.letters);
        EXPECT_EQ(dealt.words, onScreen.words);
        EXPECT_GE(dealt.words.size(), 3u);
        EXPECT_EQ(f.board->getBoardCodeFields(), c);
        EXPECT_EQ(f.board->getBoardCode(), BoardCode::encode(c).value());
    }
}

TEST(BoardDeal, AnOrdinaryBoardsCodeDealsItAgainWhateverTheHistory) {
    BoardFixture f(11);
    f.configure(10, 10, {"E", "S", "SE"});
    f.buildBoard();
    const DealtBoard first = readBoard(*f.board);
    const auto code = f.board->getBoardCodeFields();
    ASSERT_TRUE(code);
    EXPECT_EQ(code->size, 10);
    EXPECT_EQ(code->directions, (std::vector<std::string>{"E", "S", "SE"}));
    // Every word of this board is now in the history: the same code still deals the same board.
    for (const auto& word : f.words()) f.history->addToNewlyFoundWordsArray(word->getWord());
    f.history->moveNewlyFoundWordsToRegularList();
    f.board->setNextDeal({*code, nullptr});
    f.buildBoard();
    EXPECT_EQ(readBoard(*f.board).letters, first.letters);
    EXPECT_EQ(dealBoard(*code, *f.dictionary).letters, first.letters);
}

TEST(BoardDeal, NewBoardsDrawNewSeeds) {
    BoardFixture f(12);
    f.configure(8, 8, {"E", "S"});
    f.buildBoard();
    const auto a = f.board->getBoardCode();
    f.buildBoard();
    EXPECT_NE(f.board->getBoardCode(), a);
}

}  // namespace
}  // namespace wordSearch::testing
