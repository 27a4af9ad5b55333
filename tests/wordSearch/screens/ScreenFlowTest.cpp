// The setup and statistics screens in the flow of a real Game: title → setup → board, setup → back
// → title, title → statistics → title.
#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "platform/display/TextField.h"
#include "wordSearch/persistence/GameState.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/screens/PreGameScreenController.h"
#include "wordSearch/screens/StatScreenController.h"
#include "wordSearch/screens/TitleScreenController.h"

namespace wordSearch::testing {
namespace {

class ScreenFlowTest : public GameFixture {
protected:
    void SetUp() override {
        startGame();
        activate();
        ASSERT_EQ(mGame->currentScreen(), mGame->titleScreen());
    }
    /// Ticks past the outgoing screen's transition.
    void settle() { ticks(30); }
    bool onDisplay(const std::string& path) const {
        auto n = node(path);
        return n && n->stage();
    }
};

TEST_F(ScreenFlowTest, StartLeadsToTheSetupScreenAndBackToTheTitle) {
    click("TitleScreen/btn_start");
    ASSERT_NE(mGame->preGameScreen(), nullptr);
    EXPECT_EQ(mGame->currentScreen(), mGame->preGameScreen());
    settle();
    EXPECT_FALSE(onDisplay("TitleScreen"));
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(node("PreGameScreen/mc_gridDensitySlider/textField_value"))->text(),
              "12");

    click("PreGameScreen/btn_back");
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
    settle();
    EXPECT_FALSE(onDisplay("PreGameScreen"));

    // The same setup screen comes back, in line with the settings.
    auto* setup = mGame->preGameScreen();
    mGame->gameState()->setState(GameState::STATE_NUMBER_OF_ROWS, 9);
    click("TitleScreen/btn_start");
    EXPECT_EQ(mGame->preGameScreen(), setup);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(node("PreGameScreen/mc_gridDensitySlider/textField_value"))->text(),
              "9");
}

TEST_F(ScreenFlowTest, ContinueStartsANewBoardWithTheChosenSetup) {
    click("TitleScreen/btn_start");
    settle();
    click("PreGameScreen/btn_direction_NW");
    click("PreGameScreen/btn_continue");
    EXPECT_EQ(mGame->currentScreen(), mGame->preGameScreen()) << "the board comes one tick later";
    ticks(1);
    ASSERT_NE(mGame->boardScreen(), nullptr);
    EXPECT_EQ(mGame->currentScreen(), mGame->boardScreen());
    EXPECT_EQ(mGame->gameState()->getState(GameState::STATE_WORD_DIRECTIONS_ARRAY).asStrings(),
              (std::vector<std::string>{"E", "S", "NE", "SE", "NW"}));
    settle();
    EXPECT_TRUE(onDisplay("BoardScreen"));
    EXPECT_FALSE(onDisplay("PreGameScreen"));
}

TEST_F(ScreenFlowTest, StatisticsOpenFromTheTitleAndCloseToIt) {
    mGame->gameState()->setState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 2);
    mGame->titleScreen()->update();
    click("TitleScreen/btn_stat");
    ASSERT_NE(mGame->statScreen(), nullptr);
    EXPECT_EQ(mGame->currentScreen(), mGame->statScreen());
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(node("StatScreen/textField_numberOfGamesCompleted"))->text(),
              "2");
    settle();
    click("StatScreen/btn_close");
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
    settle();
    EXPECT_FALSE(onDisplay("StatScreen"));
}

}  // namespace
}  // namespace wordSearch::testing
