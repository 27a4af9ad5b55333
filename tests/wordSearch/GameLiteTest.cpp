// The ad-supported edition of the application root: banner reserve and the lite badge.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "wordSearch/Globals.h"

namespace wordSearch::testing {
namespace {

using GameLiteTest = GameFixture;

TEST_F(GameLiteTest, PhoneKeepsTheBannerStripFree) {
    platform::HeadlessConfig config = platform::HeadlessConfig::phone();
    config.screenResolution = {1280, 800};
    makeRuntime(config);
    addGame();
    mRuntime->stage().handleResize(1280, 800);
    EXPECT_TRUE(Globals::IS_LITE_VERSION);
    EXPECT_TRUE(Globals::ADS_ENABLED);
    // At this scale the 720 units of height take 765 of the 800 pixels, so 35 stay free below a
    // root that sits at y 0. Across, 1067 units take 1133 whole pixels, and half of the remaining
    // 147 gives x 73.5.
    EXPECT_DOUBLE_EQ(mGame->scaleX(), 1.0625);
    EXPECT_DOUBLE_EQ(mGame->x(), 73.5);
    EXPECT_DOUBLE_EQ(mGame->y(), 0);
    EXPECT_NEAR(Globals::TOP_Y, 0, 1e-9);
    EXPECT_NEAR(Globals::BOTTOM_Y, 720, 1e-9);
}

TEST_F(GameLiteTest, TitleScreenShowsTheLiteBadge) {
    startGame();
    ASSERT_NE(mGame->titleScreen(), nullptr);
    auto badge = node("TitleScreen/mc_lite");
    // The badge must exist before its visibility is read.
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->visible());
}

}  // namespace
}  // namespace wordSearch::testing
