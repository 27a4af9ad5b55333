// BitmapData: fills, un-premultiplied reads, opaque images, PNG files.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "platform/display/Stage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Graphics.h"
#include "platform/render/Renderer.h"
#include "platform/render/StageFrame.h"
#include "RenderTestSupport.h"

namespace platform {
namespace {

// One fill colour, as 0xAARRGGBB, and the value a read must give back for it. The same case drives
// both ways of filling an image, so the constructor and fillRect have to agree.
struct FillCase {
    bool transparent;
    uint32_t fill;
    uint32_t expected;
};

class Fills : public ::testing::TestWithParam<FillCase> {};

// A read must return the colour as it was given, not scaled by its alpha. Half-transparent red
// 0x80FF0000 has to come back with red at 0xFF; a premultiplied read would give 0x80800000.
TEST_P(Fills, ReadBackUnpremultiplied) {
    const auto& k = GetParam();
    BitmapData img(4, 4, k.transparent, k.fill);
    EXPECT_EQ(img.getPixel32(2, 2), k.expected);
    // This image starts at 0, so the expected colour, and for opaque images the full alpha too,
    // can only come through fillRect.
    BitmapData later(4, 4, k.transparent, 0);
    later.fillRect({0, 0, 4, 4}, k.fill);
    EXPECT_EQ(later.getPixel32(3, 3), k.expected);
}

// The colours with partial alpha use only channel values 0 and 255, which survive scaling by alpha
// and back without a rounding error, so the test can ask for equality.
INSTANTIATE_TEST_SUITE_P(Cases, Fills, ::testing::Values(
    FillCase{true, 0x00000000u, 0x00000000u},
    FillCase{true, 0xFF336699u, 0xFF336699u},
    FillCase{true, 0x80FF0000u, 0x80FF0000u},
    FillCase{true, 0x40FFFFFFu, 0x40FFFFFFu},
    FillCase{false, 0x00336699u, 0xFF336699u},   // opaque images ignore the fill's alpha
    FillCase{false, 0x00000000u, 0xFF000000u}));

// A fractional rectangle grows outwards to whole pixels: from 2.5 to 5.5 it touches pixels 2 to 5
// and clears them in full, without partial coverage at the edges. The fill also has to replace,
// since blending a fully transparent colour over white would leave the white as it was.
TEST(BitmapData, FillRectReplacesOnlyItsWholePixels) {
    BitmapData img(10, 10, true, 0xFFFFFFFFu);
    img.fillRect({2.5, 2.5, 3, 3}, 0x00000000u);  // covers pixels 2..5
    EXPECT_EQ(img.getPixel32(2, 2), 0u);
    EXPECT_EQ(img.getPixel32(5, 5), 0u);
    EXPECT_EQ(img.getPixel32(6, 6), 0xFFFFFFFFu);
    EXPECT_EQ(img.getPixel32(1, 1), 0xFFFFFFFFu);
}

// The image is opaque white, so each pixel inside it reads with alpha 255 and a 0 can only mean
// outside. Valid coordinates run from 0 to 2, which makes 3 the first one beyond the edge.
TEST(BitmapData, OutsideTheImageReadsZero) {
    BitmapData img(3, 3, false, 0xFFFFFFFFu);
    EXPECT_EQ(img.getPixel32(-1, 0), 0u);
    EXPECT_EQ(img.getPixel32(3, 0), 0u);
    EXPECT_EQ(img.getPixel32(0, 3), 0u);
}

TEST(BitmapData, PngRoundTripKeepsPixelsAndTransparency) {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    auto dir = std::filesystem::temp_directory_path() / ("ws_render_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = (dir / "img.png").string();
    BitmapData img(5, 4, true, 0);
    // Columns 0 and 1 become opaque, column 2 half transparent, and columns 3 and 4 stay empty, so
    // the three reads after loading cover each kind of alpha.
    img.fillRect({0, 0, 2, 4}, 0xFF102030u);
    img.fillRect({2, 0, 1, 4}, 0x80FF0000u);
    ASSERT_TRUE(img.savePng(file));
    auto back = BitmapData::fromPng(file);
    // A failed load gives a null pointer, so the test must stop here before it reads through it.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 4);
    EXPECT_TRUE(back->transparent());
    EXPECT_EQ(back->getPixel32(1, 1), 0xFF102030u);
    EXPECT_EQ(back->getPixel32(2, 1), 0x80FF0000u);
    EXPECT_EQ(back->getPixel32(4, 3), 0u);

    // The second file checks the other value of the flag: an image saved without transparency must
    // load as opaque, so the flag has to survive the file.
    BitmapData opaque(3, 3, false, 0xFF00FF00u);
    ASSERT_TRUE(opaque.savePng((dir / "opaque.png").string()));
    auto ob = BitmapData::fromPng((dir / "opaque.png").string());
    ASSERT_TRUE(ob);
    EXPECT_FALSE(ob->transparent());
    EXPECT_EQ(ob->getPixel32(1, 1), 0xFF00FF00u);
    std::filesystem::remove_all(dir);
}

// Both a path that does not exist and a readable file that is no PNG give null, so callers can
// tell a failed load from an image.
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
    // Adding the bitmap to the stage marks an area of its own. Taking it here empties the record,
    // so what is found after the draw comes from the draw alone.
    stage->takeChangedArea();
    // The revision is shared by all display objects, so the test only asks whether it moved, not
    // by how much.
    auto before = DisplayObject::displayRevision();
    img->draw(*test::rectShape(0, 0, 4, 4, 0xFFFFFF));
    EXPECT_NE(DisplayObject::displayRevision(), before);
    auto area = stage->takeChangedArea();
    ASSERT_FALSE(area.rects.empty());
    // The image's own area (0, 0, 4, 4) arrives in stage units, moved by the bitmap's x of 10.
    EXPECT_EQ(area.rects.front(), (Rectangle{10, 0, 4, 4}));

    // The same image shown only off the display changes nothing on screen.
    stage->removeChild(shown.get());
    // Removing the bitmap changes the screen as well, so its area is taken and the revision read
    // anew before the image is touched.
    stage->takeChangedArea();
    before = DisplayObject::displayRevision();
    img->fillRect({0, 0, 1, 1}, 0);
    EXPECT_EQ(DisplayObject::displayRevision(), before);
    EXPECT_FALSE(stage->hasChangedArea());

    // A bitmap that dies first leaves the image without a dangling viewer.
    stage->addChild(shown);
    stage->removeChild(shown.get());
    // The stage has already let go of the bitmap, so this drops the test's own reference while the
    // image lives on. The fill after it has no expectation: it must simply run without reaching
    // for the bitmap that is gone.
    shown.reset();
    img->fillRect({0, 0, 1, 1}, 0);
}

// Drawing blends over the old pixels, where fillRect replaces them. Red at alpha 0.5 over blue
// leaves half of each, 0.5 × 255 = 127.5, hence the tolerance of 1. Column 3 lies outside the
// shape and keeps its exact blue.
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
    // Filling an image without pixels must do nothing; there is no result to check beyond getting
    // past this line.
    huge.fillRect({0, 0, 1, 1}, 0xFFFFFFFF);
    // Shown in a tree, it neither covers anything nor spoils the drawing beside it.
    auto node = std::make_shared<Bitmap>(std::make_shared<BitmapData>(40000, 2));
    EXPECT_TRUE(node->localBounds().isEmpty());
    Sprite tree;
    // The empty bitmap is drawn before the square, so if it upset the drawing state, the square's
    // pixel would show it.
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
    // Hits are tested in the bitmap's own units against the 7 × 3 area. The second point has a
    // valid y, so its x of 7.5 alone makes it miss.
    EXPECT_TRUE(b.hitTestLocal({6.5, 2.5}));
    EXPECT_FALSE(b.hitTestLocal({7.5, 1}));
}


// ---- Images kept at a pixel scale ----

TEST(ScaledBitmapData, HasTheUnitsTimesTheScaleInPixelsAndShowsAtTheUnitsSize) {
    struct Case { double w, h, scale; int pixelsW, pixelsH; double keptScale; };
    // Pixel sizes round down, so 40.9 units at scale 1 give 40 pixels, while 620 × 1.1 must give
    // 682 despite 1.1 having no exact binary form. For 0.2 × 2 = 0.4 rounding down would give 0,
    // which the minimum prevents.
    const Case cases[] = {
        {40, 20, 1.5, 60, 30, 1.5}, {40.9, 20, 1, 40, 20, 1}, {620, 10, 1.1, 682, 11, 1.1},
        {0.2, 5, 2, 1, 10, 2},  // at least a pixel
        {40, 20, 0, 40, 20, 1}, {40, 20, std::nan(""), 40, 20, 1},  // no usable scale: 1
    };
    for (const Case& c : cases) {
        const auto data = BitmapData::atScale(c.w, c.h, c.scale);
        EXPECT_EQ(data->width(), c.pixelsW) << c.w << " at " << c.scale;
        EXPECT_EQ(data->height(), c.pixelsH) << c.h << " at " << c.scale;
        EXPECT_EQ(data->pixelScale(), c.keptScale);
        Bitmap node(data);
        // The shown size follows from the whole pixels, not from the size asked for: 40.9 units at
        // scale 1 show 40 wide, and 0.2 units at scale 2 show 1 / 2 = 0.5 wide.
        EXPECT_DOUBLE_EQ(node.localBounds().width, c.pixelsW / c.keptScale);
    }
    // Fills and draws take units.
    const auto data = BitmapData::atScale(40, 20, 1.5, true, 0);
    // Units 10 to 20 times 1.5 are pixels 15 to 30, the end excluded, so the reads at 14 and 30
    // sit just outside the fill and those at 15 and 29 just inside.
    data->fillRect({10, 0, 10, 20}, 0xFF00FF00);
    EXPECT_EQ(data->getPixel32(14, 5), 0u);
    EXPECT_EQ(data->getPixel32(15, 5), 0xFF00FF00u);
    EXPECT_EQ(data->getPixel32(29, 5), 0xFF00FF00u);
    EXPECT_EQ(data->getPixel32(30, 5), 0u);
    // The corner (30, 10) lands on pixel (45, 15). It falls on a pixel boundary, so the diagonal
    // neighbour (44, 14) gets no ink at all.
    data->draw(*test::rectShape(30, 10, 10, 10, 0xFF0000));
    EXPECT_EQ(data->getPixel32(45, 15), 0xFFFF0000u);
    EXPECT_EQ(data->getPixel32(44, 14), 0u);
}

/// Antialiased edges at fractions of a pixel: a disc, a frame and a bar.
std::shared_ptr<Sprite> edgyScene() {
    auto scene = std::make_shared<Sprite>();
    auto disc = std::make_shared<Shape>();
    disc->graphics().beginFill(0x3366CC, 0.8);
    disc->graphics().drawCircle(12.3, 9.7, 7.1);
    disc->graphics().endFill();
    scene->addChild(disc);
    auto frame = std::make_shared<Shape>();
    frame->graphics().lineStyle(1.3, 0xAA2200);
    frame->graphics().drawRect(22.2, 3.4, 14.5, 11.1);
    scene->addChild(frame);
    // The bar spans x 2.6 to 35.9 and y 16.3 to 19, so the point (20, 17.6) lies well inside it.
    // The resampling test relies on that for its solid colour.
    scene->addChild(test::rectShape(2.6, 16.3, 33.3, 2.7, 0x11AA44));
    return scene;
}

/// The largest difference of a channel between two images of one size.
int largestDifference(const BitmapData& a, const BitmapData& b) {
    int largest = 0;
    // The loop walks the size of the first image. A smaller second image would read as 0 beyond
    // its edge and count as different there.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {0, 8, 16, 24}) {
                const int p = static_cast<int>((a.getPixel32(x, y) >> shift) & 0xFF);
                const int q = static_cast<int>((b.getPixel32(x, y) >> shift) & 0xFF);
                largest = std::max(largest, std::abs(p - q));
            }
    return largest;
}

TEST(ScaledBitmapData, DrawnAtItsScaleItIsACopyOfADirectDrawOnWholePixels) {
    struct Case {
        const char* what;
        Matrix shown;        ///< where the bitmap is drawn (its units to the target's pixels)
        bool snapping;
        Matrix directly;     ///< where a direct draw of the scene gives the same pixels
    };
    // With snapping, the offset 30.4 becomes 30 and 12.6 becomes 13. The scale 1.5007 is about
    // 0.05 % above 1.5, which over the image's 60 pixels adds only 0.03 of a pixel, so a plain
    // copy may stand in for it.
    const Case cases[] = {
        {"whole pixels", {1.5, 0, 0, 1.5, 30, 12}, false, {1.5, 0, 0, 1.5, 30, 12}},
        {"snapped to the nearest pixels", {1.5, 0, 0, 1.5, 30.4, 12.6}, true, {1.5, 0, 0, 1.5, 30, 13}},
        {"a scale within 0.1 %, snapped", {1.5007, 0, 0, 1.5007, 30, 12}, true, {1.5, 0, 0, 1.5, 30, 12}},
    };
    const auto scene = edgyScene();
    const auto image = BitmapData::atScale(40, 20, 1.5);
    image->draw(*scene);
    for (const Case& c : cases) {
        Bitmap node(image);
        node.setPixelSnapping(c.snapping);
        BitmapData shown(100, 50, true, 0), direct(100, 50, true, 0);
        shown.draw(node, c.shown);
        direct.draw(*scene, c.directly);
        // Only a pixel-for-pixel copy gives a difference of 0; resampling would change the
        // antialiased edges.
        EXPECT_EQ(largestDifference(shown, direct), 0) << c.what;
    }
}

TEST(ScaledBitmapData, DrawnAtAnotherScaleOrBetweenPixelsItIsResampledInPlace) {
    const auto scene = edgyScene();
    const auto image = BitmapData::atScale(40, 20, 1.5);
    image->draw(*scene);
    struct Case { const char* what; Matrix shown; bool snapping; };
    const Case cases[] = {
        {"three times its units", {3, 0, 0, 3, 5, 5}, true},
        {"between pixels, not snapping", {1.5, 0, 0, 1.5, 30.5, 12}, false},
    };
    for (const Case& c : cases) {
        Bitmap node(image);
        node.setPixelSnapping(c.snapping);
        BitmapData shown(200, 100, true, 0), direct(200, 100, true, 0), copied(200, 100, true, 0);
        shown.draw(node, c.shown);
        direct.draw(*scene, c.shown);
        // Where the scene is solid, the picture is too; the ink covers the scene's area.
        const Point inBar = c.shown.apply({20, 17.6});
        // The point lands on (65, 57.8) in the first case and (60.5, 38.4) in the second, both
        // inside the bar, where resampling has only one colour to mix.
        EXPECT_EQ(shown.getPixel32(int(inBar.x), int(inBar.y)), 0xFF11AA44u) << c.what;
        const int ink = test::inkedPixels(shown, 0, 0, 200, 100, 128);
        const int directInk = test::inkedPixels(direct, 0, 0, 200, 100, 128);
        // Only pixels with alpha above 128 count, so softer edges largely cancel out and the area
        // stays within 5 %.
        EXPECT_NEAR(ink, directInk, directInk * 0.05) << c.what;
        // Not a copy at the nearest whole pixels: the edges are resampled.
        Matrix nearest = c.shown;
        // Rounding x is enough, as both cases have a whole y offset: 30.5 becomes 31, and 5 stays
        // 5.
        nearest.tx = std::round(nearest.tx);
        copied.draw(*scene, nearest);
        EXPECT_GT(largestDifference(shown, copied), 8) << c.what;
    }
}

TEST(ScaledBitmapData, ACachedBitmapDrawnAsACopyKeepsNoSecondImage) {
    auto stage = std::make_shared<Stage>(100, 50);
    const auto image = BitmapData::atScale(40, 20, 2);
    image->draw(*edgyScene());
    auto node = std::make_shared<Bitmap>(image);
    node->setCacheAsBitmap(true);
    node->setPixelSnapping(true);
    // At scale 2 this is pixel 20.6, so the bitmap can only be drawn as a copy because snapping is
    // on.
    node->setX(10.3);
    stage->addChild(node);
    StageFrame frame;
    ASSERT_TRUE(frame.resize(200, 100));  // scale 2: a copy
    frame.draw(*stage);
    // The node asks to be cached, but its image already has the frame's scale, so a cache would
    // only hold the same pixels twice.
    EXPECT_EQ(node->renderCache(), nullptr);
    ASSERT_TRUE(frame.resize(300, 150));  // scale 3: drawn scaled once, then copied
    frame.draw(*stage);
    EXPECT_NE(node->renderCache(), nullptr);
}

}  // namespace
}  // namespace platform
