// The tint formula on channels and colours, and its exact application to drawn pixels.
#include <gtest/gtest.h>

#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"
#include "platform/render/Tint.h"
#include "RenderTestSupport.h"

namespace platform {
namespace {

using test::alphaOf;
using test::rectShape;

struct ChannelCase {
    int v, c;
    double s;
    int expected;
};

class TintChannel : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(TintChannel, FollowsTheFormula) {
    const auto& k = GetParam();
    EXPECT_EQ(tintChannel(static_cast<uint8_t>(k.v), static_cast<uint8_t>(k.c), k.s), k.expected)
        << "v=" << k.v << " c=" << k.c << " s=" << k.s;
}

INSTANTIATE_TEST_SUITE_P(Cases, TintChannel, ::testing::Values(
    ChannelCase{200, 100, 0.0, 200},   // no tint
    ChannelCase{200, 100, 1.0, 100},   // solid colour
    ChannelCase{255, 142, 0.35, 216},  // 165.75 + round(49.7) = 215.75
    ChannelCase{255, 230, 0.35, 247},  // round(80.5) = 81 (half away from zero)
    ChannelCase{0, 255, 0.5, 128},     // round(127.5) = 128
    ChannelCase{129, 1, 0.5, 66},      // 64.5 + round(0.5): the offset is rounded on its own
    ChannelCase{10, 255, 0.25, 72},    // 7.5 + 64 = 71.5
    ChannelCase{255, 255, 0.7, 255},   // never above 255
    ChannelCase{0, 0, 0.9, 0}));

TEST(TintColor, LeavesAlphaAndTintsEachChannel) {
    // Sky 8ECAE6 at 35% over white, and over a half-transparent white.
    EXPECT_EQ(tintColor(0xFFFFFFFFu, {0x8ECAE6, 0.35}), 0xFFD8EDF7u);
    EXPECT_EQ(tintColor(0x80FFFFFFu, {0x8ECAE6, 0.35}), 0x80D8EDF7u);
    EXPECT_EQ(tintColor(0x12345678u, {0xFFFFFF, 0}), 0x12345678u);
}

TEST(Premultiplied, RoundTripsOpaqueAndKeepsTransparentAtZero) {
    EXPECT_EQ(unpremultiply(premultiply(0xFF123456u)), 0xFF123456u);
    EXPECT_EQ(premultiply(0x00FFFFFFu), 0u);
    EXPECT_EQ(premultiply(0x80FF0000u), 0x80800000u);
    EXPECT_EQ(unpremultiply(0x80800000u), 0x80FF0000u);
}

TEST(TintPixels, TransformsPremultipliedPixelsThroughTheirColour) {
    uint32_t px[4] = {premultiply(0xFFFFFFFFu), premultiply(0x80FFFFFFu), 0, premultiply(0xFF000000u)};
    tintPixels(reinterpret_cast<unsigned char*>(px), 4, 1, 16, {0x8ECAE6, 0.35});
    EXPECT_EQ(px[0], 0xFFD8EDF7u);
    // Half-transparent white: alpha stays 0x80, the colour is the tinted colour premultiplied.
    EXPECT_EQ(unpremultiply(px[1]) >> 24, 0x80u);
    EXPECT_NEAR(test::redOf(unpremultiply(px[1])), 0xD8, 1);
    EXPECT_EQ(px[2], 0u) << "transparent pixels stay transparent";
    EXPECT_EQ(unpremultiply(px[3]), 0xFF000000u | tintColor(0xFF000000u, {0x8ECAE6, 0.35}));
}

/// A drawn node under a tint, read back from an image.
class TintedDrawing : public ::testing::Test {
protected:
    BitmapData image{20, 20, true, 0};
};

TEST_F(TintedDrawing, OpaqueShapeGetsExactlyTheTintedColour) {
    auto tile = rectShape(0, 0, 20, 20, 0xFFFFFF);
    tile->setTint({0x8ECAE6, 0.35});
    image.draw(*tile);
    EXPECT_EQ(image.getPixel32(10, 10), 0xFFD8EDF7u);
    EXPECT_EQ(image.getPixel32(0, 0), 0xFFD8EDF7u);
}

TEST_F(TintedDrawing, TintOfAContainerReachesEveryDescendant) {
    Sprite root;
    auto inner = std::make_shared<Sprite>();
    inner->addChild(rectShape(0, 0, 10, 20, 0xFF0000));
    root.addChild(inner);
    root.addChild(rectShape(10, 0, 10, 20, 0x0000FF));
    root.setTint({0x00FF00, 0.5});
    image.draw(root);
    EXPECT_EQ(image.getPixel32(5, 5), 0xFF000000u | tintColor(0xFFFF0000u, {0x00FF00, 0.5}));
    EXPECT_EQ(image.getPixel32(15, 5), 0xFF000000u | tintColor(0xFF0000FFu, {0x00FF00, 0.5}));
}

TEST_F(TintedDrawing, NestedTintsApplyInnerFirst) {
    Sprite outer;
    auto inner = rectShape(0, 0, 20, 20, 0x808080);
    inner->setTint({0xFF0000, 0.5});
    outer.addChild(inner);
    outer.setTint({0x0000FF, 0.25});
    image.draw(outer);
    uint32_t expected = tintColor(tintColor(0xFF808080u, {0xFF0000, 0.5}), {0x0000FF, 0.25});
    EXPECT_EQ(image.getPixel32(10, 10), expected);
}

TEST_F(TintedDrawing, AlphaIsUnchangedAndStillMultiplies) {
    auto tile = rectShape(0, 0, 20, 20, 0xFFFFFF);
    tile->setTint({0x000000, 1.0});
    tile->setAlpha(0.5);
    image.draw(*tile);
    uint32_t p = image.getPixel32(10, 10);
    EXPECT_NEAR(alphaOf(p), 128, 1);
    EXPECT_EQ(p & 0xFFFFFF, 0u) << "solid black tint";
}

TEST_F(TintedDrawing, TintedNodeDrawnOverOthersBlendsNormally) {
    // The tinted layer is composited over what is below, not replacing it.
    Sprite root;
    root.addChild(rectShape(0, 0, 20, 20, 0x000000));
    auto top = rectShape(0, 0, 10, 20, 0xFFFFFF);
    top->setTint({0xFF0000, 1.0});
    root.addChild(top);
    image.draw(root);
    EXPECT_EQ(image.getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(image.getPixel32(15, 5), 0xFF000000u);
}

TEST_F(TintedDrawing, TextUnderATintedTileIsTintedToo) {
    // A tile as the board makes it: a white face and a black letter, tinted as one.
    Sprite tile;
    tile.addChild(rectShape(0, 0, 20, 20, 0xFFFFFF));
    auto letter = std::make_shared<TextField>();
    TextFormat fmt;
    fmt.weight = 900;
    fmt.size = 40;  // larger than the tile: its stem covers the middle column solidly
    fmt.color = 0x000000;
    letter->setFormat(fmt);
    letter->setBoxSize(20, 20);
    letter->setText("I");
    letter->setX(-2);
    letter->setY(-14);
    tile.addChild(letter);
    const Tint tint{0x8ECAE6, 0.35};
    tile.setTint(tint);
    image.draw(tile);
    int face = 0, ink = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            uint32_t p = image.getPixel32(x, y);
            if (p == 0xFFD8EDF7u) ++face;
            if (p == tintColor(0xFF000000u, tint)) ++ink;
        }
    EXPECT_GT(face, 100) << "the white face, tinted";
    EXPECT_GT(ink, 10) << "the solid black of the letter, tinted";
}

TEST_F(TintedDrawing, APartlyVisibleTintedNodeIsExactWhereItShows) {
    auto tile = rectShape(0, 0, 20, 20, 0xFFFFFF);
    tile->setTint({0x8ECAE6, 0.35});
    image.draw(*tile, Matrix::translation(-10, 5));
    EXPECT_EQ(image.getPixel32(0, 10), 0xFFD8EDF7u);
    EXPECT_EQ(image.getPixel32(9, 19), 0xFFD8EDF7u);
    EXPECT_EQ(image.getPixel32(10, 10), 0u);
    EXPECT_EQ(image.getPixel32(5, 2), 0u);
}

}  // namespace
}  // namespace platform
