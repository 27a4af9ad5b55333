// The board from the keyboard, through the headless runner on the real Game: the cursor, the
// selection it makes as a drag would, the board screen's Tab order, and whole games played from
// the title to the statistics and back with keys alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "libs/ui/FocusRing.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/puzzle/BoardKeyboardCursor.h"
#include "wordSearch/puzzle/BoardLayers.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/puzzle/WordController.h"
#include "wordSearch/puzzle/WordListPanelController.h"
#include "wordSearch/screens/BoardScreenKeys.h"
#include "wordSearch/screens/EndGamePopupController.h"
#include "wordSearch/screens/OptionsMenuController.h"
#include "wordSearch/screens/PreGameScreenController.h"
#include "wordSearch/screens/StatScreenController.h"
#include "wordSearch/screens/TitleScreenController.h"

namespace wordSearch::testing {
namespace {

/// The arrow keys that take the cursor from `from` to `to`: rows first, then columns.
std::string arrowsBetween(Cell from, Cell to) {
    std::string keys;
    for (int i = 0; i < std::abs(to.row - from.row); ++i) keys += to.row > from.row ? "key Down\n" : "key Up\n";
    for (int i = 0; i < std::abs(to.column - from.column); ++i)
        keys += to.column > from.column ? "key Right\n" : "key Left\n";
    return keys;
}

/// The keys that find every listed word, in placement order, from the cursor at `cursor`: to the
/// first letter, Space, to the last letter, Space. `cursor` ends on the last word's last letter.
std::string keysFindingEveryWord(const BoardState& state, Cell& cursor) {
    std::string keys;
    for (const ListedWord& word : state.words()) {
        const Cell last = word.cellAt(word.length() - 1);
        keys += arrowsBetween(cursor, word.start) + "key Space\n" + arrowsBetween(word.start, last) + "key Space\n";
        cursor = last;
    }
    return keys;
}

class BoardKeys : public DesktopInput {
protected:
    void SetUp() override {
        DesktopInput::SetUp();
        startNewGameByKeys();
        board = mGame->boardScreen()->board();
        ASSERT_NE(board, nullptr);
        cursor = mGame->boardScreen()->keyboard().cursor();
        ASSERT_NE(cursor, nullptr);
    }
    /// The square of a tile on the stage.
    platform::Rectangle square(Cell cell) const {
        const auto& layout = board->getGridLayout();
        const auto& layer = board->getLayers().highlightLayer();
        const auto a = layer->localToGlobal({layout.left(cell), layout.top(cell)});
        const auto b = layer->localToGlobal({layout.left(cell) + layout.width, layout.top(cell) + layout.height});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    std::string letters(Cell from, int count) const {
        std::string text;
        for (int i = 0; i < count; ++i) text += board->getState().letterAt({from.row, from.column + i});
        return text;
    }
    std::string bar() const { return board->getWordBar().getWord(); }

    GameAreaController* board = nullptr;
    BoardKeyboardCursor* cursor = nullptr;
};

TEST_F(BoardKeys, ArrowsMoveACursorDrawnAsTheFocusRingThatStopsAtTheEdges) {
    EXPECT_EQ(cursor->cell(), (Cell{0, 0})) << "a ready board's cursor stands on the top-left tile";
    EXPECT_FALSE(keys().ringShown()) << "and is not drawn before a key is used";
    const int last = board->getNumberOfRows() - 1;
    struct Case {
        std::string keys;
        Cell cell;
    };
    const Case cases[] = {
        {"key Right\n", {0, 1}},
        {"key Left\nkey Left\nkey Up\n", {0, 0}},  // the top-left corner holds it
        {"key Down\nkey Down\nkey Right\n", {2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        run(c.keys);
        EXPECT_EQ(cursor->cell(), c.cell);
        ASSERT_TRUE(keys().ringShown());
        EXPECT_EQ(keys().focused(), cursor->focusNode()) << "the focus is on the grid";
        EXPECT_EQ(keys().ring()->area(), square(c.cell)) << "the ring surrounds the cursor's tile";
    }
    std::string far;
    for (int i = 0; i < 25; ++i) far += "key Down\nkey Right\n";
    run(far);
    EXPECT_EQ(cursor->cell(), (Cell{last, last})) << "the bottom-right corner holds it";
    EXPECT_FALSE(board->isDragging()) << "moving selects nothing";

    // A pointer press takes the ring away; the cursor stays where it was for the next key.
    run("click 3 3\n");
    EXPECT_FALSE(keys().ringShown());
    run("key Up\n");
    EXPECT_TRUE(keys().ringShown());
    EXPECT_EQ(cursor->cell(), (Cell{last - 1, last}));
}

TEST_F(BoardKeys, SpaceOpensASelectionTheArrowsAimLikeADragAndSpaceJudgesIt) {
    run("key Space\n");
    ASSERT_TRUE(board->isDragging()) << "Space opens a selection at the cursor";
    EXPECT_EQ(board->getHighlightLength(), 1);
    EXPECT_EQ(bar(), letters({0, 0}, 1)) << "the word bar shows the letters, as with the mouse";
    run("key Right\nkey Right\nkey Right\n");
    EXPECT_EQ(board->getHighlightLength(), 4);
    EXPECT_EQ(bar(), letters({0, 0}, 4));
    // Off the straight lines the run snaps as a drag's does: one row down of three across is
    // nearest to across.
    run("key Down\n");
    EXPECT_EQ(cursor->cell(), (Cell{1, 3}));
    EXPECT_EQ(board->getHighlightLength(), 4);
    EXPECT_EQ(bar(), letters({0, 0}, 4));
    run("key Down\nkey Down\n");
    EXPECT_EQ(board->getState().selection()->end, (Cell{3, 3})) << "three down of three across is the diagonal";
    run("key Escape\n");
    EXPECT_FALSE(board->isDragging()) << "Escape cancels it";
    EXPECT_EQ(bar(), "");
    EXPECT_FALSE(mGame->boardScreen()->optionsMenu().isVisible()) << "and does nothing else";

    // Space twice on one tile closes the selection, as a second click on it does.
    run("key Space\nkey Space\n");
    EXPECT_FALSE(board->isDragging());
    EXPECT_EQ(bar(), "");

    // A word: found as a drag over it would be.
    const ListedWord word = board->getState().word(0);
    Cell at = cursor->cell();
    const Cell end = word.cellAt(word.length() - 1);
    run(arrowsBetween(at, word.start) + "key Space\n" + arrowsBetween(word.start, end));
    EXPECT_EQ(bar(), word.text);
    mDevice->headlessAudio().clearRecords();
    run("key Space\ntick 2\n");
    EXPECT_TRUE(board->getState().word(0).found);
    EXPECT_EQ(board->getState().foundCount(), 1);
    EXPECT_FALSE(board->isDragging());
    bool matched = false;
    for (const auto& record : mDevice->headlessAudio().records()) matched |= record.label == "match";
    EXPECT_TRUE(matched) << "with the match sound";
    EXPECT_EQ(cursor->cell(), end) << "the cursor stays on the last letter";

    // The same run again: all its tiles are used, so it is a miss that shakes and goes.
    run(arrowsBetween(end, word.start) + "key Space\n" + arrowsBetween(word.start, end) + "key Space\n");
    EXPECT_TRUE(board->isReleasePending()) << "a miss stays a moment";
    run("tick 12\n");
    EXPECT_FALSE(board->isReleasePending());
    EXPECT_EQ(board->getHighlightLength(), 0);
    EXPECT_EQ(board->getState().foundCount(), 1);
}

TEST_F(BoardKeys, TheGridIsTheFirstTabStopThenTheBarAndTheArrowsAlwaysComeBackToIt) {
    const auto order = focusOrder();
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 5),
              (std::vector<std::string>{"mc_gameArea", "btn_hint", "btn_finder", "btn_help", "btn_options"}));
    EXPECT_EQ(order.back(), "btn_sortByLength") << "the word list's controls come last";
    run("key Tab\n");
    EXPECT_EQ(focusedName(), "mc_gameArea");
    EXPECT_EQ(keys().ring()->area(), square({0, 0})) << "the first Tab shows the cursor";
    run("key Tab\n");
    EXPECT_EQ(focusedName(), "btn_hint");
    run("key Right\n");
    EXPECT_EQ(focusedName(), "mc_gameArea") << "an arrow brings the focus back to the grid";
    EXPECT_EQ(cursor->cell(), (Cell{0, 1}));
    run("key Tab\nkey Return\n");
    EXPECT_EQ(focusedName(), "btn_hint");
    EXPECT_FALSE(board->isDragging()) << "Return on Hint presses Hint";
    EXPECT_GE(board->getState().hintedWord(), 0);

    // Under the menu the grid takes no keys; closed again, the ring is back at the grid.
    run("key Escape\ntick 1\n");
    ASSERT_TRUE(mGame->boardScreen()->optionsMenu().isVisible());
    run("key Right\n");
    EXPECT_EQ(cursor->cell(), (Cell{0, 1}));
    EXPECT_FALSE(cursor->canFocus());
    run("key Escape\ntick 1\n");
    EXPECT_FALSE(mGame->boardScreen()->optionsMenu().isVisible());
    EXPECT_EQ(focusedName(), "mc_gameArea") << "the ring comes back to the screen's first stop";
}

TEST_F(BoardKeys, APointerSelectionShowsNoCursor) {
    const auto from = board->tileCentreOnStage(*board->getTileControllerAtRowAndColumn(0, 0));
    const auto to = board->tileCentreOnStage(*board->getTileControllerAtRowAndColumn(0, 3));
    std::ostringstream drag;
    drag << "drag " << from.x << " " << from.y << " " << to.x << " " << to.y << " 4\ntick 12\n";
    run(drag.str());
    EXPECT_FALSE(keys().ringShown());
    EXPECT_EQ(keys().ring()->stage(), nullptr) << "no cursor is drawn for the mouse";
}

// ---- Whole games with keys alone ----

struct WholeGameCase {
    int size;
    const char* setupKeys;  ///< on the setup screen, before Play
};

class BoardKeysWholeGame : public DesktopInput, public ::testing::WithParamInterface<WholeGameCase> {};

TEST_P(BoardKeysWholeGame, FromTheTitleToTheStatisticsAndBack) {
    const auto& c = GetParam();
    run("key Return\ntick 15\n");
    ASSERT_EQ(mGame->currentScreen(), mGame->preGameScreen());
    run(std::string(c.setupKeys) + "key Return\ntick " + std::to_string(BOARD_TICKS) + "\n");
    ASSERT_EQ(mGame->currentScreen(), mGame->boardScreen());
    auto& screen = *mGame->boardScreen();
    ASSERT_TRUE(screen.isDoneGeneratingBoard());
    // The first game's tooltips, closed from the keyboard too.
    for (int i = 0; i < 2 && (shown(screen.firstGameTooltip().getClip()) || shown(screen.scrollTooltip().getClip())); ++i)
        run("key Return\ntick 1\n");
    ASSERT_FALSE(shown(screen.firstGameTooltip().getClip()));
    ASSERT_FALSE(shown(screen.scrollTooltip().getClip()));
    auto* board = screen.board();
    ASSERT_EQ(board->getNumberOfRows(), c.size);
    const BoardState& state = board->getState();
    ASSERT_GE(state.wordCount(), 3);

    Cell at = screen.keyboard().cursor()->cell();
    run(keysFindingEveryWord(state, at) + "tick " + std::to_string(GameAreaController::END_GAME_WAIT_TICKS + 5) + "\n");
    EXPECT_EQ(state.foundCount(), state.wordCount()) << "every word found by keys";
    ASSERT_TRUE(shown(screen.endGamePopup().getClip())) << "the end-game popup";
    run("key Return\ntick 15\n");
    ASSERT_EQ(mGame->currentScreen(), mGame->statScreen());
    EXPECT_EQ(mGame->gameState()->getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber(), 1);
    run("key Return\ntick 15\n");
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
}

INSTANTIATE_TEST_SUITE_P(BoardKeys, BoardKeysWholeGame,
                         ::testing::Values(WholeGameCase{5, "key Tab\nkey Tab\nkey Tab\nkey Home\n"},
                                           WholeGameCase{12, ""}),
                         [](const auto& p) { return std::to_string(p.param.size) + "x" + std::to_string(p.param.size); });

}  // namespace
}  // namespace wordSearch::testing
