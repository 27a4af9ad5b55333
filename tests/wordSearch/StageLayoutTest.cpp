// Fitting the design space to phones, tablets and desktop windows.
#include <gtest/gtest.h>

#include "wordSearch/StageLayout.h"

namespace wordSearch {
namespace {

// Checks how computeStageLayout fits a 1067 by 720 design space to a screen. Each mobile row gives
// a screen and the expected root scale, root offset and visible top and bottom in design units;
// the one parameterised test feeds it in and compares. The desktop tests build their facts by hand
// and expect no root transform, just bounds that grow past the design on both sides. No state is
// shared between the tests.
struct MobileCase {
    const char* label;
    platform::Point screen;
    bool lite;
    double scale, rootX, rootY, topY, bottomY;
};

void PrintTo(const MobileCase& c, std::ostream* os) { *os << c.label; }

class MobileLayout : public ::testing::TestWithParam<MobileCase> {};

TEST_P(MobileLayout, ScalesAndCentresTheRoot) {
    const auto& c = GetParam();
    StageFacts facts;
    // A phone reports its stage in either orientation; the longer side is the width.
    facts.stageWidth = c.screen.y;
    // Width and height are swapped against the screen on purpose, so a layout that trusted the
    // stage's orientation would fail each row.
    facts.stageHeight = c.screen.x;
    facts.mobile = true;
    facts.lite = c.lite;
    facts.screenResolution = c.screen;
    StageLayout layout = computeStageLayout(facts);
    // Stops the test here when there is no root, because the lines below dereference the optional.
    ASSERT_TRUE(layout.root.has_value());
    EXPECT_NEAR(layout.root->scale, c.scale, 1e-3);
    EXPECT_DOUBLE_EQ(layout.root->x, c.rootX);
    EXPECT_DOUBLE_EQ(layout.root->y, c.rootY);
    EXPECT_NEAR(layout.bounds.topY, c.topY, 0.01);
    EXPECT_NEAR(layout.bounds.bottomY, c.bottomY, 0.01);
    EXPECT_EQ(layout.bounds.leftX, 0);
    EXPECT_FALSE(layout.bounds.rightX.has_value()) << "a phone leaves the right edge alone";
    EXPECT_DOUBLE_EQ(layout.bounds.scalingFactor, layout.root->scale);
}

// Scale is the smaller of width / 1067 and height / 720, and the scaled size is cut to whole
// pixels before centring. For 1280x800: 800 / 720 = 1.111, 1067 * 1.111 = 1185.6, cut to 1185, so
// rootX = (1280 - 1185) / 2 = 47.5.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, MobileLayout,
    ::testing::Values(
        MobileCase{"phone1280x800", {1280, 800}, false, 800.0 / 720, 47.5, 0, 0, 720},
        MobileCase{"tablet2048x1536", {2048, 1536}, false, 2048.0 / 1067, 0, 77.5, -40.38, 759.87},
        MobileCase{"lite1280x800", {1280, 800}, true, 1.0625, 73.5, 0, 0, 720},
        MobileCase{"designProportions", {1067 * 2, 720 * 2}, false, 2, 0, 0, 0, 720},
        // Wider than the design: bars at the sides, and still a left edge of 0.
        MobileCase{"wide2400x1000", {2400, 1000}, false, 1000.0 / 720, 459.5, 0, 0, 720}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(DesktopLayout, WindowOf1600x900GivesSideBounds) {
    StageFacts facts;
    facts.screenResolution = {1920, 1080};
    facts.windowSize = platform::Point{1600, 900};
    StageLayout layout = computeStageLayout(facts);
    EXPECT_FALSE(layout.root.has_value()) << "the platform scales a desktop window";
    // 900 / 720 gives a scale of 1.25, and 1067 * 1.25 = 1333.75 is cut to 1333. The side bar is
    // (1600 - 1333) / 2 = 133.5 pixels, or 106.8 design units.
    EXPECT_NEAR(layout.bounds.leftX, -106.8, 1e-9);
    ASSERT_TRUE(layout.bounds.rightX.has_value());
    EXPECT_NEAR(*layout.bounds.rightX, 1173.2, 1e-9);
    EXPECT_NEAR(layout.bounds.topY, 0, 1e-9);
    EXPECT_NEAR(layout.bounds.bottomY, 720, 1e-9);
    EXPECT_EQ(layout.bounds.scalingFactor, 1);
}

TEST(DesktopLayout, WithoutWindowUsesTheScreenUnscaled) {
    StageFacts facts;
    facts.screenResolution = {1267, 820};
    StageLayout layout = computeStageLayout(facts);
    // The spare 200 by 100 pixels are split evenly: 100 units at each side, 50 above and below.
    EXPECT_NEAR(layout.bounds.leftX, -100, 1e-9);
    EXPECT_NEAR(*layout.bounds.rightX, 1167, 1e-9);
    EXPECT_NEAR(layout.bounds.topY, -50, 1e-9);
    EXPECT_NEAR(layout.bounds.bottomY, 770, 1e-9);
}

TEST(DesktopLayout, WindowsKeepsTheStageSizeInsteadOfTheScreen) {
    StageFacts facts;
    facts.windows = true;
    facts.stageWidth = 1067;
    facts.stageHeight = 720;
    // Much larger than the stage, so bounds taken from the screen by mistake would miss by far.
    facts.screenResolution = {3000, 2000};
    StageLayout layout = computeStageLayout(facts);
    EXPECT_NEAR(layout.bounds.leftX, 0, 1e-9);
    EXPECT_NEAR(*layout.bounds.rightX, 1067, 1e-9);
    EXPECT_NEAR(layout.bounds.bottomY, 720, 1e-9);
}

TEST(DesktopLayout, AnEmptyWindowIsIgnored) {
    StageFacts facts;
    facts.screenResolution = {1067, 720};
    // A 0 by 0 window would give a scale of 0, so the layout has to fall back to the screen, here
    // exactly the design size.
    facts.windowSize = platform::Point{0, 0};
    StageLayout layout = computeStageLayout(facts);
    EXPECT_NEAR(layout.bounds.leftX, 0, 1e-9);
    EXPECT_NEAR(layout.bounds.bottomY, 720, 1e-9);
}

}  // namespace
}  // namespace wordSearch
