// The ad-supported edition of the application root: banner reserve and the lite badge.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"
#include "platform/display/Bitmap.h"
#include "wordSearch/Globals.h"

namespace wordSearch::testing {
namespace {

using GameLiteTest = GameFixture;

// The 800 pixel height is not all given to the design: 1.0625 is 765 / 720, so 35 pixels stay free
// below it. The design is then 1067 * 1.0625 = 1133.69 pixels wide, and half of what the whole
// part leaves, (1280 - 1133) / 2, is the 73.5 of x. With y at 0, the bottom bound of 720 falls on
// pixel 765, just above the strip.
TEST_F(GameLiteTest, PhoneKeepsTheBannerStripFree) {
    platform::HeadlessConfig config = platform::HeadlessConfig::phone();
    config.screenResolution = {1280, 800};
    makeRuntime(config);
    addGame();
    mRuntime->stage().handleResize(1280, 800);
    EXPECT_TRUE(Globals::IS_LITE_VERSION);
    EXPECT_TRUE(Globals::ADS_ENABLED);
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
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->visible());
}

/// Whether a window pixel shows the ribbon's face (@primary, #F2A541), give or take smoothing.
bool isRibbon(uint32_t argb) {
    // The mask drops the channels left above the wanted one after the shift, and the cast to int
    // keeps the difference from wrapping when the channel is the smaller number. For 0xA5 (165)
    // the values 153 to 177 pass.
    auto near = [](uint32_t channel, int want) { return std::abs(static_cast<int>(channel & 0xFF) - want) <= 12; };
    return near(argb >> 16, 0xF2) && near(argb >> 8, 0xA5) && near(argb, 0x41);
}

/// The window's pixels that the ribbon must cover: on the top row and down the right column, 80
/// design units from the corner (the band crosses each edge between 51 and 110 units from it).
void expectRibbonAcrossTheCorner(platform::Stage& stage, int w, int h, const char* when) {
    const auto image = platform::renderStage(stage, std::pair{w, h});
    // The smaller ratio is the scale at which the whole design fits. At 1920x1080 it is 1.5, not
    // 1.8, so 80 units are 120 pixels and the probes are (1799, 0) and (1919, 120).
    const double scale = std::min(w / 1067.0, h / 720.0);
    const int along = static_cast<int>(std::lround(80 * scale));
    EXPECT_TRUE(isRibbon(image->getPixel32(w - 1 - along, 0)))
        << when << " " << w << "x" << h << ": the top row shows " << std::hex << image->getPixel32(w - 1 - along, 0);
    EXPECT_TRUE(isRibbon(image->getPixel32(w - 1, along)))
        << when << " " << w << "x" << h << ": the right column shows " << std::hex << image->getPixel32(w - 1, along);
}

struct WindowShape {
    int width, height;
};
// The design's own shape, two wider ones, then two narrower ones, the last in portrait.
constexpr WindowShape WINDOW_SHAPES[] = {{1067, 720}, {1920, 1080}, {2560, 1080}, {800, 600}, {600, 900}};

TEST_F(GameLiteTest, TheRibbonCrossesTheWindowsTopRightCornerInWindowsOfEveryShape) {
    for (const auto& shape : WINDOW_SHAPES) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        platform::HeadlessConfig config;
        config.windowSize = platform::Point{double(shape.width), double(shape.height)};
        startGame(config);
        ASSERT_NE(mGame->titleScreen(), nullptr);
        auto badge = node("TitleScreen/mc_lite");
        ASSERT_TRUE(badge);
        EXPECT_DOUBLE_EQ(badge->x(), Globals::RIGHT_X);
        EXPECT_DOUBLE_EQ(badge->y(), Globals::TOP_Y);
        expectRibbonAcrossTheCorner(mRuntime->stage(), shape.width, shape.height, "started in");
        // The next pass calls startGame() again, so this run is taken down first, the Game before
        // the runtime it runs on. The bounds in Globals are static and would otherwise carry over.
        mRuntime->stage().removeChild(mGame.get());
        mGame.reset();
        mRuntime.reset();
        Globals::reset();
        std::filesystem::remove_all(mAssets);
    }
}

// One Game lives through the whole list here, so a badge placed just once at start-up would miss
// the corner from the second shape on.
TEST_F(GameLiteTest, TheRibbonFollowsTheWindowWhenItChangesSize) {
    startGame();
    for (const auto& shape : WINDOW_SHAPES) {
        mDevice->config().windowSize = platform::Point{double(shape.width), double(shape.height)};
        mRuntime->stage().handleResize(shape.width, shape.height);
        expectRibbonAcrossTheCorner(mRuntime->stage(), shape.width, shape.height, "resized to");
    }
}

}  // namespace
}  // namespace wordSearch::testing
