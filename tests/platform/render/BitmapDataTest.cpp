// BitmapData: fills, un-premultiplied reads, opaque images, PNG files.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "platform/display/Stage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Graphics.h"
#include "RenderTestSupport.h"

namespace platform {
namespace {

struct FillCase {
    bool transparent;
    uint32_t fill;
    uint32_t expected;
};

class Fills : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fills, ReadBackUnpremultiplied) {
    const auto& k = GetParam();
    BitmapData img(4, 4, k.transparent, k.fill);
    EXPECT_EQ(img.getPixel32(2, 2), k.expected);
    BitmapData later(4, 4, k.transparent, 0);
    later.fillRect({0, 0, 4, 4}, k.fill);
    EXPECT_EQ(later.getPixel32(3, 3), k.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Fills, ::testing::Values(
    FillCase{true, 0x00000000u, 0x00000000u},
    FillCase{true, 0xFF336699u, 0xFF336699u},
    FillCase{true, 0x80FF0000u, 0x80FF0000u},
    FillCase{true, 0x40FFFFFFu, 0x40FFFFFFu},
    FillCase{false, 0x00336699u, 0xFF336699u},   // opaque images ignore the fill's alpha
    FillCase{false, 0x00000000u, 0xFF000000u}));

TEST(BitmapData, FillRectReplacesOnlyItsWholePixels) {
    BitmapData img(10, 10, true, 0xFFFFFFFFu);
    img.fillRect({2.5, 2.5, 3, 3}, 0x00000000u);  // covers pixels 2..5
    EXPECT_EQ(img.getPixel32(2, 2), 0u);
    EXPECT_EQ(img.getPixel32(5, 5), 0u);
    EXPECT_EQ(img.getPixel32(6, 6), 0xFFFFFFFFu);
    EXPECT_EQ(img.getPixel32(1, 1), 0xFFFFFFFFu);
}

TEST(BitmapData, OutsideTheImageReadsZero) {
    BitmapData img(3, 3, false, 0xFFFFFFFFu);
    EXPECT_EQ(img.getPixel32(-1, 0), 0u);
    EXPECT_EQ(img.getPixel32(3, 0), 0u);
    EXPECT_EQ(img.getPixel32(0, 3), 0u);
}

TEST(BitmapData, PngRoundTripKeepsPixelsAndTransparency) {
    auto dir = std::filesystem::temp_directory_path() / ("ws_render_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = (dir / "img.png").string();
    BitmapData img(5, 4, true, 0);
    img.fillRect({0, 0, 2, 4}, 0xFF102030u);
    img.fillRect({2, 0, 1, 4}, 0x80FF0000u);
    ASSERT_TRUE(img.savePng(file));
    auto back = BitmapData::fromPng(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 4);
    EXPECT_TRUE(back->transparent());
    EXPECT_EQ(back->getPixel32(1, 1), 0xFF102030u);
    EXPECT_EQ(back->getPixel32(2, 1), 0x80FF0000u);
    EXPECT_EQ(back->getPixel32(4, 3), 0u);

    BitmapData opaque(3, 3, false, 0xFF00FF00u);
    ASSERT_TRUE(opaque.savePng((dir / "opaque.png").string()));
    auto ob = BitmapData::fromPng((dir / "opaque.png").string());
    ASSERT_TRUE(ob);
    EXPECT_FALSE(ob->transparent());
    EXPECT_EQ(ob->getPixel32(1, 1), 0xFF00FF00u);
    std::filesystem::remove_all(dir);
}

TEST(BitmapData, FromPngRefusesMissingAndBrokenFiles) {
    EXPECT_EQ(BitmapData::fromPng("/nonexistent/none.png"), nullptr);
    EXPECT_EQ(BitmapData::fromPng(std::string(WS_SOURCE_DIR) + "/CMakeLists.txt"), nullptr);
}

TEST(BitmapData, DrawingMarksTheBitmapsThatShowItChanged) {
    auto img = std::make_shared<BitmapData>(4, 4, true, 0);
    auto stage = std::make_shared<Stage>(100, 100);
    auto shown = std::make_shared<Bitmap>(img);
    shown->setX(10);
    stage->addChild(shown);
    stage->takeChangedArea();
    auto before = DisplayObject::displayRevision();
    img->draw(*test::rectShape(0, 0, 4, 4, 0xFFFFFF));
    EXPECT_NE(DisplayObject::displayRevision(), before);
    auto area = stage->takeChangedArea();
    ASSERT_FALSE(area.rects.empty());
    EXPECT_EQ(area.rects.front(), (Rectangle{10, 0, 4, 4}));

    // The same image shown only off the display changes nothing on screen.
    stage->removeChild(shown.get());
    stage->takeChangedArea();
    before = DisplayObject::displayRevision();
    img->fillRect({0, 0, 1, 1}, 0);
    EXPECT_EQ(DisplayObject::displayRevision(), before);
    EXPECT_FALSE(stage->hasChangedArea());

    // A bitmap that dies first leaves the image without a dangling viewer.
    stage->addChild(shown);
    stage->removeChild(shown.get());
    shown.reset();
    img->fillRect({0, 0, 1, 1}, 0);
}

TEST(BitmapData, DrawAddsOverWhatIsThere) {
    BitmapData img(4, 4, false, 0xFF0000FFu);
    img.draw(*test::rectShape(0, 0, 2, 4, 0xFF0000, 0.5));
    uint32_t p = img.getPixel32(0, 0);
    EXPECT_NEAR(test::redOf(p), 128, 1);
    EXPECT_NEAR(test::blueOf(p), 127, 1);
    EXPECT_EQ(img.getPixel32(3, 0), 0xFF0000FFu);
}

TEST(BitmapData, SizeBeyondWhatCanBeAllocatedGivesAnEmptyImage) {
    // Wider than any image surface may be: the image is empty instead of pointing nowhere.
    BitmapData huge(40000, 2, true, 0xFF336699);
    EXPECT_EQ(huge.width(), 0);
    EXPECT_EQ(huge.height(), 0);
    EXPECT_EQ(huge.getPixel32(0, 0), 0u);
    huge.fillRect({0, 0, 1, 1}, 0xFFFFFFFF);
    // Shown in a tree, it neither covers anything nor spoils the drawing beside it.
    auto node = std::make_shared<Bitmap>(std::make_shared<BitmapData>(40000, 2));
    EXPECT_TRUE(node->localBounds().isEmpty());
    Sprite tree;
    tree.addChild(node);
    auto square = std::make_shared<Shape>();
    square->graphics().beginFill(0xFF0000);
    square->graphics().drawRect(0, 0, 4, 4);
    tree.addChild(square);
    BitmapData out(4, 4, true, 0);
    out.draw(tree);
    EXPECT_EQ(out.getPixel32(2, 2), 0xFFFF0000u);
}

TEST(BitmapNode, BoundsFollowItsData) {
    Bitmap b;
    EXPECT_TRUE(b.localBounds().isEmpty());
    b.setBitmapData(std::make_shared<BitmapData>(7, 3));
    EXPECT_EQ(b.localBounds(), (Rectangle{0, 0, 7, 3}));
    EXPECT_TRUE(b.hitTestLocal({6.5, 2.5}));
    EXPECT_FALSE(b.hitTestLocal({7.5, 1}));
}

}  // namespace
}  // namespace platform
