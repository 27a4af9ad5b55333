// The setup screen in the flow of a real Game: made once, brought in line with the settings each
// time it shows, and its choices reach the board.
#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "platform/display/TextField.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/screens/PreGameScreenController.h"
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
    std::string sliderText() const {
        auto field = std::dynamic_pointer_cast<platform::TextField>(node("PreGameScreen/mc_gridDensitySlider/textField_value"));
        return field ? field->text() : "";
    }
};

TEST_F(ScreenFlowTest, TheSetupScreenIsMadeOnceAndInLineWithTheSettingsEveryTimeItShows) {
    click("TitleScreen/btn_start");
    auto* setup = mGame->preGameScreen();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(sliderText(), "12");
    click("PreGameScreen/btn_direction_NW");
    click("PreGameScreen/btn_back");
    settle();

    mGame->gameState()->setState(GameState::STATE_NUMBER_OF_ROWS, 9);
    click("TitleScreen/btn_start");
    EXPECT_EQ(mGame->preGameScreen(), setup);
    EXPECT_EQ(sliderText(), "9");
    EXPECT_TRUE(node("PreGameScreen/btn_direction_NW/mc_selected")->visible()) << "the choice was kept";
    settle();

    // The board is built with what the setup screen stored.
    click("PreGameScreen/btn_continue");
    const auto& loader = mGame->boardScreen()->getLoaderClip();
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->parent(), setup->getClip().get()) << "the board's loader shows over the setup screen";
    EXPECT_TRUE(loader->isPlaying());
    ticks(1);
    ASSERT_EQ(mGame->currentScreen(), mGame->boardScreen());
    EXPECT_EQ(mGame->gameState()->getState(GameState::STATE_WORD_DIRECTIONS_ARRAY).asStrings(),
              (std::vector<std::string>{"E", "S", "NE", "SE", "NW"}));
}

}  // namespace
}  // namespace wordSearch::testing
