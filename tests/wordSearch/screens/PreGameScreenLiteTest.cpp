// The setup screen in the ad-supported edition: its smaller default grid and its own grid-colour popup.
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "wordSearch/model/Edition.h"
#include "wordSearch/screens/PreGameScreenController.h"

namespace wordSearch::testing {
namespace {

class PreGameScreenLiteTest : public ScreenTest {};

TEST_F(PreGameScreenLiteTest, DefaultsShowNineAndTheEditionsGridColourPopup) {
    ASSERT_TRUE(kIsLiteEdition);
    Globals::IS_LITE_VERSION = kIsLiteEdition;  // as the application root sets it at start
    placeScreen("PreGameScreen");
    PreGameScreenController screen(screenClip, *gameState, nullptr, &sounds());
    screen.update();
    EXPECT_EQ(textAt("mc_gridDensitySlider/textField_value"), "9");
    EXPECT_FALSE(platform::findByPath(*screenClip, "mc_gridColorPopup"));
    clickAt("mc_gridColorPopupUnderground/mc_selected");
    EXPECT_TRUE(screen.isPopupOpen(PreGameScreenController::Popup::GridColor));
    clickAt("mc_gridColorPopupUnderground/btn_gridColor_CDB4DBtint45_classTileLavender");
    EXPECT_EQ(gameState->getState(GameState::STATE_GRID_COLOR).asString(), "CDB4DB");
    EXPECT_EQ(gameState->getState(GameState::STATE_TILE_SET_NAME).asString(), "TileLavender");
    screen.cleanup();
}

}  // namespace
}  // namespace wordSearch::testing
