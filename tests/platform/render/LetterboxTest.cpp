// The letterbox fit of the design space into window pixels, and its inverse for input.
#include <gtest/gtest.h>

#include "platform/render/Letterbox.h"

namespace platform {
namespace {

struct FitCase {
    double pixelW, pixelH;
    double scale, offsetX, offsetY;
};

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, KeepsProportionAndCentres) {
    const auto& k = GetParam();
    Letterbox lb = fitLetterbox(1067, 720, k.pixelW, k.pixelH);
    EXPECT_DOUBLE_EQ(lb.scale, k.scale);
    EXPECT_DOUBLE_EQ(lb.offsetX, k.offsetX);
    EXPECT_DOUBLE_EQ(lb.offsetY, k.offsetY);
    EXPECT_LE(lb.offsetX + lb.width, k.pixelW + 0.5);
    EXPECT_LE(lb.offsetY + lb.height, k.pixelH + 0.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, Fit, ::testing::Values(
    FitCase{1067, 720, 1, 0, 0},           // the design size
    FitCase{2134, 1440, 2, 0, 0},          // high-DPI window of the default size
    FitCase{1920, 1080, 1.5, 160, 0},      // wider: bars left and right (1600.5 wide)
    FitCase{1067, 1440, 1, 0, 360},        // taller: bars above and below
    FitCase{533.5, 360, 0.5, 0, 0}));

TEST(Fit, StageAndPixelMapsAreInverse) {
    Letterbox lb = fitLetterbox(1067, 720, 1920, 1200);
    for (Point p : {Point{0, 0}, Point{1067, 720}, Point{533.5, 100}}) {
        Point px = lb.toPixels().apply(p);
        Point back = lb.toStage(px);
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
    }
    // A click in the left bar lies left of the stage.
    EXPECT_LT(lb.toStage({10, 600}).x, 0);
    // The window's centre is the stage's centre.
    Point c = lb.toStage({960, 600});
    EXPECT_NEAR(c.x, 533.5, 0.5);
    EXPECT_NEAR(c.y, 360, 0.5);
}

TEST(Fit, DegenerateSizesGiveTheIdentity) {
    for (auto [w, h] : {std::pair{0.0, 720.0}, std::pair{1067.0, 0.0}, std::pair{-5.0, -5.0}}) {
        Letterbox lb = fitLetterbox(1067, 720, w, h);
        EXPECT_EQ(lb.scale, 1);
        EXPECT_EQ(lb.offsetX, 0);
        EXPECT_EQ(lb.offsetY, 0);
    }
}

}  // namespace
}  // namespace platform
