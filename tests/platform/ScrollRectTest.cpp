// Scroll rectangles: the content offset, clipped bounds and sizes, and hit tests outside them.
#include <gtest/gtest.h>

#include <string>

#include "TestDevice.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace platform {
namespace {

// A view at (100, 50) showing 100 x 40 of a 100 x 200 list of five 40-unit rows (row i at y 40 i).
class ScrollRectTest : public platformTest::PlatformTest {
protected:
    // Places the view at stage (100, 50) and cuts it to its first 40 units, so only row0 shows at
    // the start. Unscrolled, row i covers stage y from 50 + 40i to 90 + 40i, and the expected
    // numbers in these tests follow from that.
    void SetUp() override {
        view = std::make_shared<Sprite>();
        view->setName("view");
        view->setX(100);
        view->setY(50);
        list = std::make_shared<Sprite>();
        list->setName("list");
        for (int i = 0; i < 5; ++i) {
            auto row = std::make_shared<Sprite>();
            row->setName("row" + std::to_string(i));
            row->setY(40.0 * i);
            row->graphics().beginFill(0x336699);
            row->graphics().drawRect(0, 0, 100, 40);
            list->addChild(row);
        }
        view->addChild(list);
        rt.stage().addChild(view);
        view->setScrollRect(Rectangle{0, 0, 100, 40});
    }
    // Turns the hit node into its name so that cases can compare plain strings. A null target
    // becomes "none", so no node in these tests may carry that name.
    std::string targetAt(double x, double y) {
        DisplayObject* t = rt.stage().hitTarget(x, y);
        return t ? t->name() : "none";
    }

    std::shared_ptr<Sprite> view, list;
};

TEST_F(ScrollRectTest, BoundsAndSizeAreCutToTheRectangle) {
    EXPECT_EQ(view->localBounds(), (Rectangle{0, 0, 100, 40}));
    EXPECT_EQ(view->getBounds(nullptr), (Rectangle{100, 50, 100, 40}));
    EXPECT_DOUBLE_EQ(view->height(), 40);
    EXPECT_DOUBLE_EQ(list->height(), 200) << "the clipped node's subtree keeps its own size";
    // Scale applies to the clipped height: 40 times 2 is 80. Setting the height to 40 then gives a
    // scale of 40 / 40 = 1, where the full 200 units of the list would have given 0.2.
    view->setScaleY(2);
    EXPECT_DOUBLE_EQ(view->height(), 80);
    view->setHeight(40);
    EXPECT_DOUBLE_EQ(view->scaleY(), 1) << "setHeight scales from the clipped size";
    // The list ends at y 200 and this rectangle starts at 500. The bounds are the overlap of the
    // two, not the rectangle itself, so they are empty.
    view->setScrollRect(Rectangle{0, 500, 100, 40});
    EXPECT_TRUE(view->localBounds().isEmpty()) << "a rectangle beside the content leaves nothing";
    view->setScrollRect(std::nullopt);
    EXPECT_EQ(view->localBounds(), (Rectangle{0, 0, 100, 200}));
}

TEST_F(ScrollRectTest, TheOffsetScrollsTheContentUnderTheNodesPosition) {
    view->setScrollRect(Rectangle{0, 80, 100, 40});
    // The content's point (0, 80) stands at the view's position.
    EXPECT_EQ(view->localToGlobal({0, 80}), (Point{100, 50}));
    // Stage (110, 60) lies (10, 10) from the view's position, and adding the scroll offset (0, 80)
    // gives (10, 90).
    EXPECT_EQ(view->globalToLocal({110, 60}), (Point{10, 90}));
    // row2 starts at 80 in the list, so the offset cancels it out: 50 + 80 - 80 puts its top at
    // stage y 50.
    EXPECT_EQ(list->getChildByName("row2")->getBounds(nullptr), (Rectangle{100, 50, 100, 40}));
    EXPECT_EQ(view->getBounds(nullptr), (Rectangle{100, 50, 100, 40}));
    // Local bounds are in content coordinates and so move with the offset, while the stage bounds
    // above stay where the view stands.
    EXPECT_EQ(view->localBounds(), (Rectangle{0, 80, 100, 40}));
    EXPECT_EQ(view->x(), 100) << "the position itself is unchanged";
}

struct ScrollHitCase {
    const char* name;
    double scrollY;  // the rectangle's y; it is 100 x 40
    double x, y;     // stage point
    const char* target;
};

class ScrollRectHitTest : public ScrollRectTest, public ::testing::WithParamInterface<ScrollHitCase> {};

// Checks the search from the stage and the node's own hitTestPoint against the same case, since
// both must respect the rectangle.
TEST_P(ScrollRectHitTest, OnlyTheShownPartTakesHits) {
    view->setScrollRect(Rectangle{0, GetParam().scrollY, 100, 40});
    EXPECT_EQ(targetAt(GetParam().x, GetParam().y), GetParam().target);
    const bool hit = std::string(GetParam().target) != "none";
    EXPECT_EQ(view->hitTestPoint(GetParam().x, GetParam().y), hit);
}

// A stage y maps to content y as y - 50 + scrollY, and the row is that value divided by 40. At
// scroll 60, stage y 85 gives 95, which is row2, and 55 gives 65, which is row1. At scroll 40,
// stage y 45 gives 35, inside row0 but above the rectangle, so nothing is hit. Stage y 90
// unscrolled gives exactly 40, which the rectangle no longer includes.
INSTANTIATE_TEST_SUITE_P(
    ScrollRect, ScrollRectHitTest,
    ::testing::Values(ScrollHitCase{"Inside", 0, 150, 70, "row0"},
                      ScrollHitCase{"BelowTheRectangleOverAHiddenRow", 0, 150, 110, "none"},
                      ScrollHitCase{"AboveTheRectangle", 40, 150, 45, "none"},
                      ScrollHitCase{"ScrolledRowTakesTheHit", 40, 150, 70, "row1"},
                      ScrollHitCase{"HalfScrolledLowerRow", 60, 150, 85, "row2"},
                      ScrollHitCase{"HalfScrolledUpperRow", 60, 150, 55, "row1"},
                      ScrollHitCase{"BottomEdgeIsOutside", 0, 150, 90, "none"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScrollRectTest, AHiddenRowDoesNotCoverWhatLiesBelowTheView) {
    auto under = std::make_shared<Sprite>();
    under->setName("under");
    under->graphics().beginFill(0xFF0000);
    under->graphics().drawRect(100, 100, 100, 100);
    // Index 0 puts this sprite beneath the view. At stage (150, 110) it is overlaid by row1
    // (content y 60), which the rectangle hides, so the hit must fall through. Once the rectangle
    // is removed, row1 takes the same point.
    rt.stage().addChildAt(under, 0);
    EXPECT_EQ(targetAt(150, 110), "under");
    view->setScrollRect(std::nullopt);
    EXPECT_EQ(targetAt(150, 110), "row1");
}

TEST_F(ScrollRectTest, ALeafClipsItsOwnContent) {
    auto field = std::make_shared<TextField>();
    field->setName("field");
    field->setBoxSize(200, 30);
    field->setX(400);
    rt.stage().addChild(field);
    // Local x 50 to 150 now appears at stage x 400 to 500. The point at 450 is local 100 and hits;
    // 520 is local 170, still within the 200-unit box but outside the rectangle.
    field->setScrollRect(Rectangle{50, 0, 100, 30});
    EXPECT_EQ(field->getBounds(nullptr), (Rectangle{400, 0, 100, 30}));
    EXPECT_EQ(targetAt(450, 10), "field");
    EXPECT_EQ(targetAt(520, 10), "none");
}

// The revision is shared by all display objects, so it is compared with a value read just before,
// not with a fixed number. The first call repeats the rectangle from SetUp and must leave it
// alone.
TEST_F(ScrollRectTest, ChangesMoveTheRevisionAndRepeatsDoNot) {
    uint64_t before = DisplayObject::displayRevision();
    view->setScrollRect(Rectangle{0, 0, 100, 40});
    EXPECT_EQ(DisplayObject::displayRevision(), before);
    view->setScrollRect(Rectangle{0, 1, 100, 40});
    EXPECT_NE(DisplayObject::displayRevision(), before);
    // Reads the baseline again, as the previous change has already moved the revision and would
    // hide a removal that failed to.
    before = DisplayObject::displayRevision();
    view->setScrollRect(std::nullopt);
    EXPECT_NE(DisplayObject::displayRevision(), before);
}

}  // namespace
}  // namespace platform
