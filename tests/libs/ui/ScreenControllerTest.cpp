// ScreenController: transitions on platform time, and the screen's own children.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "../support/HeadlessFixture.h"
#include "WidgetTemplates.h"
#include "libs/ui/ScreenController.h"

namespace {

// Checks when a controller hides, removes and restores its clip around timed transitions, and how
// it handles child nodes and a document. Every test starts with a fresh controller over a clip
// that is not yet on the stage, so a test that needs a parent adds the clip itself. Time advances
// through ticks, and the removal is due 250 ms after transitionOut.
class ScreenTest : public luTest::HeadlessTest {
protected:
    ScreenTest() {
        loadLibrary(luTest::WIDGET_LIBRARY);
        clip = make("TestScreen");
        screen = std::make_unique<lu::ScreenController>(clip);
    }
    std::shared_ptr<platform::MovieClip> clip;
    std::unique_ptr<lu::ScreenController> screen;
};

TEST_F(ScreenTest, ConstructionStopsTheClipOnItsFirstFrame) {
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(screen->getClip(), clip);
}

TEST_F(ScreenTest, TransitionOutTakesTheClipOffAfterAQuarterSecond) {
    stage().addChild(clip);
    screen->transitionOut();
    EXPECT_FALSE(clip->visible()) << "hidden under the incoming screen from the start";
    ticks(9);  // 225 ms at 40 ticks per second
    EXPECT_EQ(clip->parent(), &stage());
    EXPECT_DOUBLE_EQ(clip->alpha(), 1.0);  // nothing visible changes
    // The tenth tick completes 10 x 25 = 250 ms, and the clip leaves its parent.
    ticks(1);
    EXPECT_EQ(clip->parent(), nullptr);
    // The clip survives and can be shown again.
    stage().addChild(clip);
    // transitionOut left the clip hidden, so transitionIn has to make it visible again.
    screen->transitionIn();
    EXPECT_TRUE(clip->visible());
    ticks(20);
    EXPECT_EQ(clip->parent(), &stage());
}

TEST_F(ScreenTest, TheEndFollowsPlatformTimeNotTicks) {
    stage().setFrameRate(60);
    stage().addChild(clip);
    screen->transitionOut();
    ticks(14);  // 233 ms
    EXPECT_EQ(clip->parent(), &stage());
    // The fifteenth tick falls right on 250 ms, where rounding could decide, so the check waits
    // for the sixteenth, at about 267 ms. Counting ten ticks instead of time would have ended at
    // 167 ms.
    ticks(2);  // past 250 ms
    EXPECT_EQ(clip->parent(), nullptr);
}

TEST_F(ScreenTest, TransitionOutOfAClipAlreadyTakenOffIsQuiet) {
    stage().addChild(clip);
    screen->transitionOut();
    // The clip goes before the 250 ms are up, so the end of the transition, within the 300 ms run
    // below, finds no parent.
    stage().removeChild(clip.get());
    ticks(12);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(screen->outsideSubscriptionCount(), 0u);
}

TEST_F(ScreenTest, AScreenBroughtBackDuringItsTransitionOutStays) {
    stage().addChild(clip);
    screen->transitionOut();
    ticks(4);
    // Only 100 ms have passed, so the removal is still pending; unless transitionIn cancels it,
    // the clip would go during the 20 ticks below.
    screen->transitionIn();
    stage().addChild(clip);
    ticks(20);
    EXPECT_EQ(clip->parent(), &stage());
}

TEST_F(ScreenTest, FinishedTransitionsLeaveNoSubscription) {
    stage().addChild(clip);
    screen->transitionIn();
    ticks(10);
    EXPECT_EQ(screen->outsideSubscriptionCount(), 0u);
}

TEST_F(ScreenTest, CleanupStopsPendingTransitions) {
    stage().addChild(clip);
    screen->transitionOut();
    // Cleanup drops the pending removal but leaves the clip on its parent.
    screen->cleanup();
    ticks(20);
    EXPECT_EQ(clip->parent(), &stage());
}

TEST_F(ScreenTest, ChildrenGoOnTopAndRemoveFromParentIsQuietWithout) {
    auto overlay = std::make_shared<platform::Sprite>();
    screen->addChild(overlay);
    EXPECT_EQ(clip->getChildAt(clip->numChildren() - 1), overlay);
    screen->removeChild(overlay.get());
    EXPECT_EQ(overlay->parent(), nullptr);
    screen->removeFromParent();  // no parent: nothing
    stage().addChild(clip);
    screen->removeFromParent();
    EXPECT_EQ(clip->parent(), nullptr);
}

/// A screen that records the document given to it.
class ConfiguredScreen : public lu::ScreenController {
public:
    using ScreenController::ScreenController;
    // Returns the raw pointer, so the test can tell the very same document from a copy.
    const pugi::xml_document* document() const { return mXML.get(); }
};

TEST_F(ScreenTest, InitializeKeepsTheDocument) {
    ConfiguredScreen configured(make("TestScreen"));
    EXPECT_EQ(configured.document(), nullptr);
    auto doc = std::make_shared<pugi::xml_document>();
    doc->load_string("<game/>");
    configured.initialize(doc);
    EXPECT_EQ(configured.document(), doc.get());
}

}  // namespace
