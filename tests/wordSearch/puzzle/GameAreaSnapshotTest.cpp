// Saved games: the board's record, and a board rebuilt from it exactly as it was saved.
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace wordSearch {
namespace {

using testing::BoardFixture;
using testing::gridRows;

struct Listed {
    std::string text;
    bool found;
    bool operator==(const Listed&) const = default;
};

std::vector<Listed> listed(const BoardFixture& f) {
    std::vector<Listed> out;
    for (const auto& w : f.words()) out.push_back({w->getWord(), w->isSolved()});
    return out;
}

TEST(GameAreaSnapshot, AContinuedBoardIsTheSavedOneWithItsFoundWords) {
    BoardFixture f(51);
    f.configure(10, 10, {"E", "S", "NE", "SE"});
    f.buildBoard();
    f.find(*f.words()[0]);
    f.find(*f.words()[2]);
    f.world.ticks(30);
    f.board->sortByAlphabet();
    f.owner.elapsedMs = 83000;
    const auto letters = gridRows(f.board->getGrid());
    const auto words = listed(f);
    const amf3::Value record = f.board->getSaveData();
    ASSERT_TRUE(record.object());
    EXPECT_EQ(record.object()->find("elapsedTimeMiliseconds")->asNumber(), 83000);
    EXPECT_EQ(record.object()->find("boardContent")->asString().size(), 100u);
    f.savedGames->saveGame(record, 2);

    // A different board in between, then the saved one again.
    f.configure(6, 6, {"E"});
    f.buildBoard();
    f.owner.messages.clear();
    const int ticks = f.buildBoard(true, 2);
    // 100 letters, 20 a tick, then one word a tick; no overlap check, no progress numbers.
    EXPECT_EQ(ticks, 5 + static_cast<int>(words.size()));
    EXPECT_TRUE(f.owner.messages.empty());
    EXPECT_EQ(gridRows(f.board->getGrid()), letters);
    EXPECT_EQ(listed(f), words);  // in the order shown when saved
    EXPECT_EQ(f.board->getWordList().getSolvedNumberOfWords(), 2);
    auto counter = std::dynamic_pointer_cast<platform::TextField>(f.screen->getChildByName("textField_numberOfWordsSolved"));
    EXPECT_EQ(counter->text(), "2/" + std::to_string(words.size()));
    for (const auto& w : f.words()) {
        for (const TileController* tile : w->getTileControllersArray()) {
            if (w->isSolved()) {
                EXPECT_FALSE(tile->isFree());
            }
            EXPECT_FALSE(tile->isStillDoingMatchedHighlight());
        }
    }
    // The dictionary's used list stays empty for a rebuilt board.
    EXPECT_EQ(f.dictionary->getNumberOfUnusedWords(), f.dictionary->getNumberOfWords());
    // And the rest of the words can still be found.
    for (const auto& w : f.words()) {
        if (!w->isSolved()) f.find(*w);
    }
    EXPECT_TRUE(f.board->getWordList().areAllSolved());
}

TEST(GameAreaSnapshot, AContinuedBoardKeepsTheLookOfItsSlot) {
    BoardFixture f(52);
    f.configure(6, 6, {"E"});
    f.settings->setState(GameState::STATE_GRID_COLOR, "B7E4C7");
    f.settings->setState(GameState::STATE_TILE_SET_NAME, "TileMint");
    f.buildBoard();
    f.savedGames->saveGame(f.board->getSaveData(), 1);
    f.settings->setState(GameState::STATE_GRID_COLOR, "nonec1");
    f.settings->setState(GameState::STATE_TILE_SET_NAME, "Tile");
    f.buildBoard(true, 1);
    EXPECT_EQ(f.board->getGrid().at(0)->getContainerDisplayObject()->tint().color, 0xB7E4C7u);
    const amf3::Value again = f.board->getSaveData();
    EXPECT_EQ(again.object()->find("gridColorString")->asString(), "B7E4C7");
    EXPECT_EQ(again.object()->find("tileSetName")->asString(), "TileMint");
}

TEST(GameAreaSnapshot, ADamagedRecordStartsANewBoardInstead) {
    BoardFixture f(53);
    f.configure(6, 6, {"E"});
    f.buildBoard();
    const amf3::Object good = *f.board->getSaveData().object();
    const std::string content = good.find("boardContent")->asString();
    // Letters short of the grid; a word running off the grid; a slot that holds nothing.
    amf3::Object shortContent = good;
    shortContent.set("boardContent", content.substr(0, 30));
    amf3::Object offGrid = good;
    amf3::Array words = *good.find("wordsData")->array();
    amf3::Object wordOff = *words.dense[0].object();
    wordOff.set("tileColumnIndex", 5);
    wordOff.set("directionX", 1);
    wordOff.set("directionY", 0);
    words.dense.push_back(wordOff);
    offGrid.set("wordsData", words);
    f.savedGames->saveGame(shortContent, 3);
    f.savedGames->saveGame(offGrid, 4);
    for (int slot : {3, 4, 9}) {
        f.owner.messages.clear();
        f.buildBoard(true, slot);
        // Generated afresh: progress numbers, a full grid, a list of its own.
        EXPECT_FALSE(f.owner.messages.empty()) << slot;
        EXPECT_EQ(f.board->getGrid().size(), 36);
        EXPECT_GT(f.board->getWordList().getTotalNumberOfWords(), 0);
        for (const auto& tile : f.board->getGrid().tiles()) EXPECT_EQ(tile->getValue().size(), 1u);
    }
}

TEST(GameAreaSnapshot, AContinuedBoardColoursItsFoundWordsInTheManyColourHighlighter) {
    BoardFixture f(52);
    f.configure(12, 10, {"E", "S", "NE", "SE"});
    f.settings->setState(GameState::STATE_HIGHLIGHTER_NAME, "HighlighterMulti");
    f.settings->setState(GameState::STATE_HIGHLIGHT_LINER_NAME, "LinerMulti");
    f.buildBoard();
    for (int i : {1, 3, 4}) f.find(*f.words()[static_cast<size_t>(i)]);
    f.world.ticks(30);
    f.savedGames->saveGame(f.board->getSaveData(), 1);
    f.buildBoard(true, 1);
    // The found words take the palette's colours one after another, in the slot's order, on
    // their liners and their list entries.
    const auto& palette = f.board->getHighlighter()->linerPalette();
    ASSERT_EQ(palette.size(), 10u);
    int slot = 0;
    for (const auto& w : f.words()) {
        if (!w->isSolved()) continue;
        EXPECT_EQ(w->getFoundSlot(), slot);
        const auto band = w->getSolvedMarker()->getChildByName("mc_colour");
        EXPECT_EQ(band->tint().color, palette[static_cast<size_t>(slot)]);
        const TileController& second = *w->getTileControllersArray()[1];
        const uint32_t pixel = f.board->getLayers().tilesImage()->getPixel32(
            static_cast<int>(second.getXPosition() + second.getWidth() / 2),
            static_cast<int>(second.getYPosition() + second.getHeight() / 2));
        EXPECT_EQ(pixel & 0xFFFFFF, palette[static_cast<size_t>(slot)]) << w->getWord();
        ++slot;
    }
    EXPECT_EQ(slot, 3);
}

}  // namespace
}  // namespace wordSearch
