// Frames from 1, labels, navigation, the per-tick advance of playing clips and the tick order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDevice.h"
#include "platform/display/MovieClip.h"
#include "platform/services/Tween.h"

namespace platform {
namespace {

// Null except while the tick order test runs. It points at a local vector of that test, so it has
// to be set back to null before the vector goes away.
std::vector<std::string>* gTickLog = nullptr;

// Five frames labelled "up" (1), "down" (3), "over" (4); each frame shows the child "f<N>".
class FiveFrames : public Timeline {
public:
    explicit FiveFrames(bool loops = true) : mLoops(loops) {}
    int totalFrames() const override { return 5; }
    const std::vector<FrameLabel>& labels() const override { return mLabels; }
    // Sets the visibility of every child by name, so the result depends only on the frame number
    // and not on the frame shown before. Jumping from 5 to 2 gives the same picture as stepping
    // there.
    void apply(MovieClip& clip, int frame) const override {
        for (const auto& c : clip.children()) c->setVisible(c->name() == "f" + std::to_string(frame));
        if (gTickLog) gTickLog->push_back("timeline");
    }
    bool loops() const override { return mLoops; }

private:
    // Frames 2 and 5 have no label of their own. This lets the tests tell the label in force apart
    // from a label on the exact frame.
    std::vector<FrameLabel> mLabels{{"up", 1}, {"down", 3}, {"over", 4}};
    bool mLoops;
};

// The children are added before the timeline is set, so that showing the first frame finds them.
// Without that, all five would stay visible until the next frame change.
std::shared_ptr<MovieClip> makeClip(bool loops = true) {
    auto clip = std::make_shared<MovieClip>();
    for (int f = 1; f <= 5; ++f) {
        auto child = std::make_shared<Sprite>();
        child->setName("f" + std::to_string(f));
        clip->addChild(child);
    }
    clip->setTimeline(std::make_shared<FiveFrames>(loops));
    return clip;
}

// Reads the frame from what is visible, independently of currentFrame: "f3" gives 3. With nothing
// visible it returns 0, which is no valid frame. With several visible, the topmost one decides.
int shownFrame(const MovieClip& clip) {
    int shown = 0;
    for (const auto& c : clip.children()) {
        if (c->visible()) shown = std::stoi(c->name().substr(1));
    }
    return shown;
}

class MovieClipTest : public platformTest::PlatformTest {};

TEST_F(MovieClipTest, StartsOnFrameOneStoppedAndShowsIt) {
    auto clip = makeClip();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->totalFrames(), 5);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(shownFrame(*clip), 1);
    EXPECT_EQ(clip->currentLabel(), "up");
    // Without a timeline, a clip counts as having one frame and no label.
    MovieClip bare;
    EXPECT_EQ(bare.totalFrames(), 1);
    EXPECT_EQ(bare.currentLabel(), "");
}

struct GotoCase {
    const char* name;
    std::function<void(MovieClip&)> op;
    int frame;
    bool playing;
    // The label in force is the nearest one at or before the frame, while the frame label must sit
    // on the frame itself. Frame 2 therefore has "up" for the first and an empty string for the
    // second.
    const char* label;       // currentLabel
    const char* frameLabel;  // currentFrameLabel
};

// The platform fixture is already a test class, so the parameter support comes from the interface
// alone. TestWithParam would bring in a second test base.
class GotoTest : public platformTest::PlatformTest, public ::testing::WithParamInterface<GotoCase> {};

TEST_P(GotoTest, FrameLabelAndPlayState) {
    auto clip = makeClip();
    // Starting on frame 2 and not on the default 1 makes "nothing changed" visible, and leaves
    // room to step both ways.
    clip->gotoAndStop(2);
    GetParam().op(*clip);
    EXPECT_EQ(clip->currentFrame(), GetParam().frame);
    EXPECT_EQ(shownFrame(*clip), GetParam().frame);
    EXPECT_EQ(clip->isPlaying(), GetParam().playing);
    EXPECT_EQ(clip->currentLabel(), GetParam().label);
    EXPECT_EQ(clip->currentFrameLabel(), GetParam().frameLabel);
}

// Numbers outside 1 to 5 are clamped (9 goes to 5, 0 to 1), but an unknown label is ignored
// completely: the frame stays at 2 and gotoAndPlay does not start the clip. nextFrame and
// prevFrame move one step and leave the clip stopped.
INSTANTIATE_TEST_SUITE_P(
    MovieClip, GotoTest,
    ::testing::Values(
        GotoCase{"StopByNumber", [](MovieClip& c) { c.gotoAndStop(4); }, 4, false, "over", "over"},
        GotoCase{"StopByLabel", [](MovieClip& c) { c.gotoAndStop("down"); }, 3, false, "down", "down"},
        GotoCase{"PlayByNumber", [](MovieClip& c) { c.gotoAndPlay(5); }, 5, true, "over", ""},
        GotoCase{"PlayByLabel", [](MovieClip& c) { c.gotoAndPlay("over"); }, 4, true, "over", "over"},
        GotoCase{"LabelBeforeUnlabelledFrame", [](MovieClip&) {}, 2, false, "up", ""},
        GotoCase{"NumberAboveRangeClamps", [](MovieClip& c) { c.gotoAndStop(9); }, 5, false, "over", ""},
        GotoCase{"NumberBelowRangeClamps", [](MovieClip& c) { c.gotoAndStop(0); }, 1, false, "up", "up"},
        GotoCase{"UnknownLabelChangesNothing", [](MovieClip& c) { c.gotoAndStop("nope"); }, 2, false, "up", ""},
        GotoCase{"UnknownLabelDoesNotPlay", [](MovieClip& c) { c.gotoAndPlay("nope"); }, 2, false, "up", ""},
        GotoCase{"PlayKeepsFrame", [](MovieClip& c) { c.play(); }, 2, true, "up", ""},
        GotoCase{"StopAfterPlay", [](MovieClip& c) { c.play(); c.stop(); }, 2, false, "up", ""},
        GotoCase{"NextFrame", [](MovieClip& c) { c.nextFrame(); }, 3, false, "down", "down"},
        GotoCase{"PrevFrame", [](MovieClip& c) { c.prevFrame(); }, 1, false, "up", "up"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MovieClipTest, FrameOfLabel) {
    auto clip = makeClip();
    EXPECT_EQ(clip->frameOfLabel("down"), 3);
    // Frames count from 1, so 0 can stand for a label that does not exist.
    EXPECT_EQ(clip->frameOfLabel("missing"), 0);
}

TEST_F(MovieClipTest, PlayingClipAdvancesOneFramePerTickAndLoops) {
    auto clip = makeClip();
    rt.stage().addChild(clip);
    clip->play();
    std::vector<int> frames;
    // Six ticks on five frames pass the end once: from 1 the clip reaches 5 on the fourth tick,
    // wraps to 1 on the fifth and shows 2 on the sixth.
    for (int i = 0; i < 6; ++i) {
        rt.tick();
        frames.push_back(clip->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 1, 2}));
    clip->stop();
    rt.tick();
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(MovieClipTest, ClipThatDoesNotLoopRestsOnItsLastFrame) {
    auto clip = makeClip(false);
    rt.stage().addChild(clip);
    clip->gotoAndPlay(3);
    // Two ticks take the clip from 3 to 5. The other three would show any wrap to frame 1, and the
    // clip must also have stopped by itself.
    rt.tick(5);
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(MovieClipTest, ClipsOffTheDisplayHoldTheirFrameAndDeadOnesAreForgotten) {
    auto onStage = makeClip();
    rt.stage().addChild(onStage);
    auto offStage = makeClip();
    // A playing clip inside a dialog that was taken off the display.
    auto dialog = std::make_shared<Sprite>();
    auto inDialog = makeClip();
    dialog->addChild(inDialog);
    rt.stage().addChild(dialog);
    auto doomed = makeClip();
    rt.stage().addChild(doomed);
    // All four are started while their objects exist, and two of them leave the stage afterwards.
    // Being set to play is thus not enough to advance: the clip must also be on the display when
    // the tick comes.
    for (auto* c : {onStage.get(), offStage.get(), inDialog.get(), doomed.get()}) c->play();
    rt.stage().removeChild(dialog.get());
    rt.stage().removeChild(doomed.get());
    // Releases the last reference to a clip that is still playing. The next tick must skip it
    // without touching the destroyed object.
    doomed.reset();
    rt.tick();
    EXPECT_EQ(onStage->currentFrame(), 2);
    EXPECT_EQ(offStage->currentFrame(), 1);
    EXPECT_EQ(inDialog->currentFrame(), 1);
    EXPECT_TRUE(inDialog->isPlaying()) << "still playing: it goes on once shown again";
    rt.stage().addChild(dialog);
    rt.tick();
    // The clip continues from the frame it held: 1 becomes 2, and the tick it missed is not made
    // up.
    EXPECT_EQ(inDialog->currentFrame(), 2);
    EXPECT_EQ(onStage->currentFrame(), 3);
}

TEST_F(MovieClipTest, EnterFrameReachesListenersOnAndOffDisplayUntilRemoved) {
    auto onStage = std::make_shared<Sprite>();
    rt.stage().addChild(onStage);
    auto offStage = std::make_shared<Sprite>();
    int onCount = 0, offCount = 0;
    // Kept in a variable because the same listener is passed to removeEventListener below.
    auto onListener = Listener::function(this, "on", [&](Event&) { ++onCount; });
    onStage->addEventListener(Event::ENTER_FRAME, onListener);
    offStage->addEventListener(Event::ENTER_FRAME, Listener::function(this, "off", [&](Event&) { ++offCount; }));
    rt.tick(2);
    EXPECT_EQ(onCount, 2);
    // Unlike timelines, this event also reaches nodes that are not on the stage.
    EXPECT_EQ(offCount, 2);
    onStage->removeEventListener(Event::ENTER_FRAME, onListener);
    offStage.reset();  // dies while registered
    rt.tick();
    EXPECT_EQ(onCount, 2);
    EXPECT_EQ(offCount, 2);
}

TEST_F(MovieClipTest, EnterFrameFollowsSubscriptionOrderAndResubscribingCountsOnce) {
    std::vector<std::shared_ptr<Sprite>> nodes;
    std::string order;
    for (char n : std::string("abc")) {
        auto node = std::make_shared<Sprite>();
        // The letter is captured by value, since the loop variable is gone when the tick runs the
        // listener.
        node->addEventListener(Event::ENTER_FRAME, Listener::function(this, std::string(1, n), [&order, n](Event&) { order += n; }));
        nodes.push_back(node);
    }
    // "a" leaves and comes back twice: it is now the latest subscriber, and only once.
    auto a = Listener::function(this, "a", [&order](Event&) { order += 'a'; });
    for (int i = 0; i < 2; ++i) {
        nodes[0]->removeEventListener(Event::ENTER_FRAME, a);
        nodes[0]->addEventListener(Event::ENTER_FRAME, a);
    }
    rt.tick();
    EXPECT_EQ(order, "bca");
}

TEST_F(MovieClipTest, FrameJobThatStopsItselfRunsOnce) {
    auto node = std::make_shared<Sprite>();
    int runs = 0;
    // Declared first with an empty body so that the real listener, assigned next, can capture the
    // variable by reference and remove itself through it.
    auto job = Listener::function(this, "job", [&](Event&) {});
    // The node is captured as a raw pointer because it holds this listener. A shared pointer would
    // keep both alive for good.
    job = Listener::function(this, "job", [&, n = node.get()](Event&) {
        n->removeEventListener(Event::ENTER_FRAME, job);
        ++runs;
    });
    node->addEventListener(Event::ENTER_FRAME, job);
    // Three ticks are run so that a removal that failed during dispatch would show up as a second
    // or third run.
    rt.tick(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(MovieClipTest, TickRunsNoticesThenTweensThenTimelinesThenEnterFrame) {
    std::vector<std::string> log;
    // Set before makeClip, so showing the first frame already writes an entry. The clear just
    // before the tick removes it.
    gTickLog = &log;
    auto clip = makeClip();
    rt.stage().addChild(clip);
    clip->play();
    auto node = std::make_shared<Sprite>();
    node->addEventListener(Event::ENTER_FRAME, Listener::function(this, "ef", [&](Event&) { log.push_back("enterFrame"); }));
    // The duration is short enough to end within the first tick, so its finish notice falls in the
    // same tick as the other entries.
    auto tween = Tween::start(node, Tween::Property::X, 0, 10, 0.01);
    tween->addEventListener(Event::MOTION_FINISH, Listener::function(this, "tw", [&](Event&) { log.push_back("tween"); }));
    rt.runtime->post([&] { log.push_back("posted"); });
    log.clear();
    rt.tick();
    // Unhooks the log before the test returns, since later timelines would otherwise write to a
    // destroyed vector.
    gTickLog = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "tween", "timeline", "enterFrame"}));
}

TEST_F(MovieClipTest, NoticePostedDuringATickWaitsForTheNext) {
    int runs = 0;
    rt.runtime->post([&] {
        ++runs;
        // Posted while the queue is being worked through, so it has to wait for the next tick.
        // Running it at once would let a notice that keeps posting itself hold up the tick
        // forever.
        rt.runtime->post([&] { ++runs; });
    });
    rt.tick();
    EXPECT_EQ(runs, 1);
    rt.tick();
    EXPECT_EQ(runs, 2);
}

TEST_F(MovieClipTest, ShowingTheSameFrameLeavesTheDisplayIdle) {
    auto clip = makeClip();
    rt.stage().addChild(clip);
    clip->gotoAndStop(3);
    uint64_t before = DisplayObject::displayRevision();
    clip->gotoAndStop(3);
    // "down" is the label of frame 3, so this asks for the current frame by its other name and
    // must not count as a change either.
    clip->gotoAndStop("down");
    EXPECT_EQ(DisplayObject::displayRevision(), before);
    clip->gotoAndStop(4);
    EXPECT_NE(DisplayObject::displayRevision(), before);
}

/// A large still backdrop and a small dot that stays put on frames 1 and 2 and moves on frame 3.
class DotTimeline : public Timeline {
public:
    int totalFrames() const override { return 3; }
    const std::vector<FrameLabel>& labels() const override { return mLabels; }
    void apply(MovieClip& clip, int frame) const override {
        // Frames 1 and 2 both set x to 10. Setting an equal value is no change, so going between
        // them leaves the display as it was. A clip without a child named "dot" is left alone.
        if (auto dot = clip.getChildByName("dot")) dot->setX(frame == 3 ? 40 : 10);
    }

private:
    std::vector<FrameLabel> mLabels;
};

TEST_F(MovieClipTest, AFrameChangesOnScreenOnlyWhatItsTimelineMoves) {
    auto clip = std::make_shared<MovieClip>();
    clip->addChild(platformTest::filledSprite("backdrop", 0, 0, 500, 400));
    clip->addChild(platformTest::filledSprite("dot", 10, 10, 10, 10));
    clip->setTimeline(std::make_shared<DotTimeline>());
    rt.stage().addChild(clip);
    // Joining the stage has marked the clip's area as changed, so that is taken first and only the
    // frame changes are measured.
    rt.stage().takeChangedArea();

    // Taken once and used for both comparisons: frame 2 must leave the revision at this value, and
    // frame 3 must move it.
    const uint64_t before = DisplayObject::displayRevision();
    clip->gotoAndStop(2);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(DisplayObject::displayRevision(), before) << "a frame that moves nothing changes nothing on screen";
    EXPECT_TRUE(rt.stage().takeChangedArea().empty());

    clip->gotoAndStop(3);
    EXPECT_NE(DisplayObject::displayRevision(), before);
    const auto changed = rt.stage().takeChangedArea();
    // An empty list would let the loop below pass without checking anything, so the test stops
    // here in that case.
    ASSERT_FALSE(changed.empty());
    // The backdrop covers 500 by 400, so noting the whole clip would fail these limits at once.
    // One unit of slack on each side allows for a slightly widened rectangle.
    for (const auto& r : changed.rects) {
        // Where the dot was (10..20) and where it went (40..50), not the backdrop it moves over.
        EXPECT_TRUE(r.x >= 10 - 1 && r.right() <= 50 + 1 && r.y >= 10 - 1 && r.bottom() <= 20 + 1)
            << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

}  // namespace
}  // namespace platform
