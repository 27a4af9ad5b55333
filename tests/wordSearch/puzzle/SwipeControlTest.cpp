// Swipe scrolling: following the pointer, the bounds, the glide, the auto-scroll, touch take-over.
#include <gtest/gtest.h>

#include "PuzzleTestSupport.h"
#include "etc/SwipeControl.h"
#include "platform/display/Graphics.h"

namespace lu {
namespace {

/// A clip of a given height at (100, 100) on the stage, scrolled in a 300-unit area.
struct SwipeFixture {
    explicit SwipeFixture(double height, bool touch = false) {
        clip = std::make_shared<platform::MovieClip>();
        auto shape = std::make_shared<platform::Shape>();
        shape->graphics().beginFill(0x336699);
        shape->graphics().drawRect(0, 0, 200, height);
        shape->graphics().endFill();
        clip->addChild(shape);
        clip->setX(100);
        clip->setY(100);
        world.stage().addChild(clip);
        swipe = std::make_unique<SwipeControl>(clip, 300, touch);
    }
    void press(double y) {
        world.stage().handlePointerMove(150, y);
        world.stage().handlePointerDown(150, y);
    }
    void move(double y) { world.stage().handlePointerMove(150, y); }
    void release(double y) { world.stage().handlePointerUp(150, y); }

    wordSearch::testing::HeadlessWorld world;
    platform::MovieClipPtr clip;
    std::unique_ptr<SwipeControl> swipe;
};

TEST(SwipeControl, FollowsThePointerOneToOne) {
    SwipeFixture f(1000);
    f.press(300);
    f.move(200);
    f.world.ticks(1);
    EXPECT_DOUBLE_EQ(f.clip->y(), 0);  // up by 100
    f.move(230);
    f.world.ticks(1);
    EXPECT_DOUBLE_EQ(f.clip->y(), 30);
}

TEST(SwipeControl, NeverLeavesItsBounds) {
    {
        // Up: the bottom stops 40 units above the bottom of the visible area (100 + 300 - 40 - 600).
        SwipeFixture f(600);
        f.press(650);
        f.move(150);
        f.world.ticks(1);
        EXPECT_DOUBLE_EQ(f.clip->y(), -240);
    }
    {
        // Down from the resting place: it stays there.
        SwipeFixture f(600);
        f.press(200);
        f.move(600);
        f.world.ticks(1);
        EXPECT_DOUBLE_EQ(f.clip->y(), 100);
    }
}

TEST(SwipeControl, LeavingTheClipEndsThePressAndItGlides) {
    SwipeFixture f(1000);
    f.press(300);
    f.move(200);
    f.world.ticks(1);
    f.world.stage().handlePointerMove(600, 200);  // off the clip to the right
    EXPECT_FALSE(f.swipe->isMouseDown());
    f.world.ticks(1);
    EXPECT_DOUBLE_EQ(f.clip->y(), -100);  // the last velocity, once more
}

TEST(SwipeControl, AClipAsTallAsTheAreaMovesUpAtMostFortyUnits) {
    SwipeFixture f(300);
    f.press(300);
    f.move(100);
    f.world.ticks(1);
    EXPECT_DOUBLE_EQ(f.clip->y(), 60);
}

TEST(SwipeControl, AReleaseGlidesWithAVelocityLosingOneUnitPerTick) {
    SwipeFixture f(3000);
    f.press(400);
    f.world.ticks(1);
    f.move(380);
    f.world.ticks(1);  // 20 units this tick
    EXPECT_DOUBLE_EQ(f.clip->y(), 80);
    f.release(380);
    f.world.ticks(30);
    // 20 more on the first tick after release, then 19, 18, ... 1.
    EXPECT_DOUBLE_EQ(f.clip->y(), 80 - 210);
    EXPECT_FALSE(f.swipe->isDragging());
}

TEST(SwipeControl, ScrollToYEasesToTheTargetAndIsIgnoredDuringAPress) {
    SwipeFixture f(2000);
    f.swipe->scrollToY(500);
    f.world.ticks(1);
    EXPECT_DOUBLE_EQ(f.clip->y(), 100 - 500.0 / 5);
    f.world.ticks(100);
    EXPECT_NEAR(f.clip->y(), -400, 1);
    EXPECT_FALSE(f.swipe->isAutoScrolling());
    f.swipe->scrollToY(0);
    f.world.ticks(100);
    EXPECT_NEAR(f.clip->y(), 100, 1);
    f.press(300);
    const double held = f.clip->y();
    f.swipe->scrollToY(800);
    f.world.ticks(20);
    EXPECT_DOUBLE_EQ(f.clip->y(), held);
}

TEST(SwipeControl, ATargetBeyondTheEndEasesToTheEndAndStopsThere) {
    SwipeFixture f(2000);
    f.world.ticks(1);
    f.swipe->scrollToY(1990);  // the last word's place: below it the list has too little to fill the area
    f.world.ticks(100);
    const double end = f.clip->y();
    EXPECT_LT(end, 100 - 1600) << "the end of the list is shown";
    EXPECT_FALSE(f.swipe->isAutoScrolling()) << "the ease ends at the bound instead of chasing the target";
    const uint64_t revision = platform::DisplayObject::displayRevision();
    f.world.ticks(40);
    EXPECT_EQ(platform::DisplayObject::displayRevision(), revision) << "an idle list changes nothing";
    EXPECT_DOUBLE_EQ(f.clip->y(), end);
    f.swipe->scrollToY(-500);  // beyond the top: back to rest
    f.world.ticks(100);
    EXPECT_DOUBLE_EQ(f.clip->y(), 100);
    EXPECT_FALSE(f.swipe->isAutoScrolling());
}

TEST(SwipeControl, ASecondFingerTakesThePressOver) {
    SwipeFixture f(2000, true);
    auto& stage = f.world.stage();
    stage.handleTouch("begin", 1, 150, 300);
    stage.handleTouch("begin", 2, 160, 300);
    stage.handleTouch("move", 1, 150, 200);
    f.world.ticks(1);
    EXPECT_DOUBLE_EQ(f.clip->y(), 100);  // the first finger no longer drags
    stage.handleTouch("end", 1, 150, 200);
    EXPECT_TRUE(f.swipe->isMouseDown());
    stage.handleTouch("move", 2, 160, 250);
    f.world.ticks(1);
    EXPECT_DOUBLE_EQ(f.clip->y(), 50);
    stage.handleTouch("end", 2, 160, 250);
    EXPECT_FALSE(f.swipe->isMouseDown());
}

TEST(SwipeControl, RestartReturnsToTheRestingPlace) {
    SwipeFixture f(2000);
    f.swipe->scrollToY(300);
    f.world.ticks(5);
    f.swipe->restart();
    EXPECT_DOUBLE_EQ(f.clip->y(), 100);
    f.world.ticks(5);
    EXPECT_DOUBLE_EQ(f.clip->y(), 100);
}

}  // namespace
}  // namespace lu
