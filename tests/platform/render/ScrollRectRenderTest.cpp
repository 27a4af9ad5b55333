// Drawing through scroll rectangles: the clip, the content offset, nesting, tints and the root.
#include <gtest/gtest.h>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "RenderTestSupport.h"

namespace platform {
namespace {

using test::inkedPixels;
using test::rectShape;

// A view at (10, 10) over a 40 x 40 content of four 10-unit bands: red, green, blue, white.
class ScrollRectDraw : public ::testing::Test {
protected:
    void SetUp() override {
        const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
        for (int i = 0; i < 4; ++i) view->addChild(rectShape(0, 10.0 * i, 40, 10, colours[i]));
        view->setX(10);
        view->setY(10);
        root.addChild(view);
    }
    BitmapData image{60, 60, true, 0};
    Sprite root;
    std::shared_ptr<Sprite> view = std::make_shared<Sprite>();
};

struct ClipCase {
    const char* name;
    Rectangle scroll;
    int inked;                  // pixels drawn in the whole image
    int probeX, probeY;         // an image pixel
    uint32_t probe;             // its colour
};

class ScrollRectClip : public ScrollRectDraw, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ScrollRectClip, OnlyTheRectangleIsDrawnAtTheViewsPosition) {
    view->setScrollRect(GetParam().scroll);
    image.draw(root);
    EXPECT_EQ(inkedPixels(image, 0, 0, 60, 60), GetParam().inked);
    EXPECT_EQ(image.getPixel32(GetParam().probeX, GetParam().probeY), GetParam().probe);
}

INSTANTIATE_TEST_SUITE_P(
    ScrollRect, ScrollRectClip,
    ::testing::Values(
        // Without scrolling: the top 15 units, red then half of green.
        ClipCase{"ClipOnly", {0, 0, 40, 15}, 40 * 15, 20, 22, 0xFF00FF00u},
        ClipCase{"ClipOnlyBelowIsEmpty", {0, 0, 40, 15}, 40 * 15, 20, 26, 0u},
        // Scrolled by 20: the blue band stands at the view's top.
        ClipCase{"ScrolledDown", {0, 20, 40, 10}, 40 * 10, 20, 12, 0xFF0000FFu},
        ClipCase{"ScrolledLeftPartOnly", {25, 30, 10, 10}, 10 * 10, 15, 15, 0xFFFFFFFFu},
        // A rectangle reaching past the content shows only the content.
        ClipCase{"LargerThanTheContent", {0, 30, 60, 60}, 40 * 10, 49, 19, 0xFFFFFFFFu},
        ClipCase{"Empty", {0, 0, 0, 10}, 0, 20, 12, 0u}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScrollRectDraw, NestedRectanglesClipToTheirOverlap) {
    view->setScrollRect(Rectangle{0, 0, 40, 30});
    auto inner = std::make_shared<Sprite>();
    inner->addChild(rectShape(0, 0, 40, 40, 0x000000));
    inner->setX(20);
    inner->setY(20);
    inner->setScrollRect(Rectangle{0, 0, 40, 40});
    view->addChild(inner);
    image.draw(root);
    // inner covers view units 20..40 x 20..30 (the view's clip), so image 30..50 x 30..40.
    EXPECT_EQ(image.getPixel32(35, 35), 0xFF000000u);
    EXPECT_EQ(image.getPixel32(35, 45), 0u);
    EXPECT_EQ(image.getPixel32(55, 35), 0u);
    EXPECT_EQ(inkedPixels(image, 0, 0, 60, 60), 40 * 30);
}

TEST_F(ScrollRectDraw, ClipFollowsTheViewsScale) {
    view->setScrollRect(Rectangle{0, 10, 20, 10});
    view->setScaleX(2);
    image.draw(root);
    EXPECT_EQ(inkedPixels(image, 0, 0, 60, 60), 40 * 10);
    EXPECT_EQ(image.getPixel32(49, 15), 0xFF00FF00u);
    EXPECT_EQ(image.getPixel32(51, 15), 0u);
}

TEST_F(ScrollRectDraw, ATintedViewIsTintedAndClipped) {
    view->setScrollRect(Rectangle{0, 0, 40, 10});
    view->setTint({0x000000, 1});
    image.draw(root);
    EXPECT_EQ(image.getPixel32(20, 15), 0xFF000000u);
    EXPECT_EQ(inkedPixels(image, 0, 0, 60, 60), 40 * 10);
}

TEST_F(ScrollRectDraw, TheDrawnRootsOwnRectangleIsIgnoredLikeItsTransform) {
    root.setScrollRect(Rectangle{0, 0, 5, 5});
    image.draw(root);
    EXPECT_EQ(inkedPixels(image, 0, 0, 60, 60), 40 * 40);
}

}  // namespace
}  // namespace platform
