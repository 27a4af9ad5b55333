// LuTooltip, LuPopupFadeMessage and LuAnimatedCounter on the headless frame tick and pointer.
#include <gtest/gtest.h>

#include <ostream>

#include "../support/HeadlessFixture.h"
#include "WidgetTemplates.h"
#include "libs/ui/LuAnimatedCounter.h"
#include "libs/ui/LuPopupFadeMessage.h"
#include "libs/ui/LuTooltip.h"
#include "libs/utils/ClipUtil.h"

namespace {

using lu::ClipUtil;

// Runs the tooltip, the fade message and the animated counter on headless ticks of 25 ms. The
// tooltip and message tests put their clip under a shared parent sprite, since both widgets leave
// that parent when hidden and return to it when shown. The counter tests need no display and read
// the text field after each tick. Expected opacities and texts follow from the number of ticks, so
// a changed frame rate or step changes the numbers here.
class WidgetTest : public luTest::HeadlessTest {
protected:
    WidgetTest() {
        loadLibrary(luTest::WIDGET_LIBRARY);
        parent = std::make_shared<platform::Sprite>();
        stage().addChild(parent);
    }
    std::shared_ptr<platform::MovieClip> inParent(const std::string& name, double x, double y) {
        auto clip = make(name);
        clip->setX(x);
        clip->setY(y);
        parent->addChild(clip);
        return clip;
    }
    std::shared_ptr<platform::Sprite> parent;
};

// ---- Tooltip ----

TEST_F(WidgetTest, ATooltipAnimatesOnlyWhileShown) {
    auto clip = inParent("TestTooltip", 200, 200);
    lu::LuTooltip tooltip(clip, &sounds());
    EXPECT_FALSE(clip->isPlaying());  // stopped at construction
    // Hiding takes the clip off its parent, so the next call shows that the tooltip remembers
    // where to go back.
    tooltip.show(false);
    tooltip.show(true);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clip->parent(), parent.get());
    ticks(3);
    // Frame 1 plus three ticks.
    EXPECT_EQ(clip->currentFrame(), 4);
    tooltip.show(false);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->parent(), nullptr);
    ticks(2);
    // The two ticks while hidden moved nothing, so the next showing goes on to frame 5.
    EXPECT_EQ(clip->currentFrame(), 4);
    tooltip.show(true);  // plays on from where it stopped
    ticks(1);
    EXPECT_EQ(clip->currentFrame(), 5);
}

TEST_F(WidgetTest, ATooltipsCloseButtonHidesAndStopsIt) {
    auto clip = inParent("TestTooltip", 200, 200);
    lu::LuTooltip tooltip(clip, &sounds());
    luTest::EventRecorder r;
    r.watch(tooltip, lu::LuDialog::EVENT_DIALOG_CLOSED);
    tooltip.show(true);
    clickNode(*ClipUtil::getClip(clip.get(), "btn_close"));
    EXPECT_EQ(r.count(lu::LuDialog::EVENT_DIALOG_CLOSED), 1u);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->parent(), nullptr);
}

// ---- Fade message ----

class FadeTest : public WidgetTest {
protected:
    FadeTest() {
        // Something under the message, so that putting it back "on top" can be checked.
        clip = inParent("TestFadeMessage", 300, 300);
        // Added after the clip, this sprite starts out above it, so isOnTop holds only once
        // showing the message has moved it up.
        parent->addChild(std::make_shared<platform::Sprite>());
        message = std::make_unique<lu::LuPopupFadeMessage>(clip);
    }
    std::string text() const { return ClipUtil::getTextField(clip.get(), "textField_message")->text(); }
    std::shared_ptr<platform::MovieClip> clip;
    std::unique_ptr<lu::LuPopupFadeMessage> message;
};

TEST_F(FadeTest, ShowsAtOnceAndFadesOutOverTheGivenTime) {
    // The text inside takes no pointer events of its own, so a press on it arrives at the clip.
    EXPECT_FALSE(clip->mouseChildren());
    message->showMessageAndFadeOut("Saved", 1.0);
    EXPECT_EQ(text(), "Saved");
    EXPECT_TRUE(message->isVisible());
    EXPECT_DOUBLE_EQ(clip->alpha(), 1.0);
    EXPECT_TRUE(ClipUtil::isOnTop(clip.get()));
    ticks(20);  // 0.5 s at 40 ticks per second
    // Half of the 1 second has gone, so the opacity is 1 - 0.5.
    EXPECT_NEAR(clip->alpha(), 0.5, 1e-9);
    EXPECT_TRUE(message->isVisible());
    ticks(20);
    EXPECT_FALSE(message->isVisible());
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->parent(), nullptr);
}

TEST_F(FadeTest, RestartingMidFadeStartsAgainFromFullOpacity) {
    message->showMessageAndFadeOut("First", 1.0);
    ticks(30);  // 0.75 s: alpha 0.25
    message->showMessageAndFadeOut("Second", 2.0);
    EXPECT_EQ(text(), "Second");
    EXPECT_DOUBLE_EQ(clip->alpha(), 1.0);
    ticks(20);  // the first fade would have ended here: it must not hide the message
    EXPECT_TRUE(message->isVisible());
    // 0.5 s of the new 2 seconds: 1 - 0.25. The first fade had 10 ticks left, so it would have
    // hidden the message by now if the restart had not stopped it.
    EXPECT_NEAR(clip->alpha(), 0.75, 1e-9);
    // Together with the 20 ticks before, 80 ticks or the full 2 seconds.
    ticks(60);
    EXPECT_FALSE(message->isVisible());
    EXPECT_EQ(clip->parent(), nullptr);
}

TEST_F(FadeTest, APressDismissesWhenAllowed) {
    message->showMessageAndFadeOut("Tap to close", 5.0);
    EXPECT_TRUE(message->isDismissalAllowed());
    auto centre = centreOf(*clip);
    message->allowDismissal(false);
    press(centre.x, centre.y);
    // Lets go of the ignored press, so that the next one is a press of its own.
    release(centre.x, centre.y);
    EXPECT_TRUE(message->isVisible());
    message->allowDismissal();
    press(centre.x, centre.y);
    EXPECT_FALSE(message->isVisible());
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->parent(), nullptr);
    // The message left the display while the pointer was down; the release that follows must cause
    // no trouble.
    release(centre.x, centre.y);
    // The stopped fade does not come back.
    ticks(250);
    // 250 ticks are 6.25 s, past the 5 s the fade would have taken.
    EXPECT_FALSE(clip->visible());
}

TEST_F(FadeTest, APressOnTheTextCountsAsAPressOnTheMessage) {
    message->showMessageAndFadeOut("Tap the text", 5.0);
    pressNode(*ClipUtil::getTextField(clip.get(), "textField_message"));
    EXPECT_FALSE(message->isVisible());
}

TEST_F(FadeTest, HideStopsTheFadeAndShowingAgainWorks) {
    message->showMessageAndFadeOut("One", 1.0);
    ticks(10);
    message->hide();
    EXPECT_FALSE(message->isVisible());
    EXPECT_EQ(clip->parent(), nullptr);
    message->showMessageAndFadeOut("Two", 1.0);
    EXPECT_EQ(clip->parent(), parent.get());
    // 0.975 s of the second message. If the 10 ticks of the first still counted, it would already
    // be gone; the 40th tick ends it.
    ticks(39);
    EXPECT_TRUE(message->isVisible());
    ticks(1);
    EXPECT_FALSE(message->isVisible());
}

TEST_F(FadeTest, CleanupStopsListeningAndFading) {
    message->showMessageAndFadeOut("Bye", 1.0);
    message->cleanup();
    auto centre = centreOf(*clip);
    press(centre.x, centre.y);
    // 1.5 s, longer than the fade, so both the press and the fade have had their chance to hide
    // the clip.
    ticks(60);
    // Nothing drives the clip any more: it stays as the cleanup left it.
    EXPECT_TRUE(clip->visible());
    EXPECT_EQ(clip->parent(), parent.get());
    // After the cleanup, showing is ignored and hiding must do no harm.
    message->showMessageAndFadeOut("ignored", 1.0);
    message->hide();
    EXPECT_FALSE(message->isVisible());
}

// ---- Animated counter ----

struct CountCase {
    const char* name;
    int from, to;
    // Its length is also the number of ticks the counter may run: it has to stop on the tick that
    // writes the last entry.
    std::vector<std::string> shown;  ///< the text after each tick until the counter stops
    friend std::ostream& operator<<(std::ostream& os, const CountCase& c) { return os << c.name; }
};

class CounterSequence : public luTest::HeadlessTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CounterSequence, ShowsExactlyTheseValuesAndStops) {
    const auto& c = GetParam();
    auto field = std::make_shared<platform::TextField>();
    field->setText("before");
    lu::LuAnimatedCounter counter(field);
    counter.start(c.from, c.to);
    EXPECT_EQ(field->text(), "before");  // nothing is written before the first tick
    std::vector<std::string> seen;
    for (size_t i = 0; i < c.shown.size(); ++i) {
        // Checked before each tick, so stopping too early is reported with its tick; the check
        // after the loop catches stopping too late.
        EXPECT_TRUE(counter.isCounting()) << "stopped early, before tick " << i + 1;
        ticks(1);
        seen.push_back(field->text());
    }
    EXPECT_EQ(seen, c.shown);
    EXPECT_FALSE(counter.isCounting());
    field->setText("after");
    ticks(5);
    EXPECT_EQ(field->text(), "after");  // stopped: no more writes
}

// The first tick writes the start, then the text moves by one every two ticks, and the last tick
// jumps to the target: 0 to 10 shows 6 on the 13th tick and 10 on the 14th. In these cases a
// distance d takes the larger of 2 and 2d - 6 ticks: 14 for 10, 8 for 7, and 2 for 4 or less, even
// for zero. Counting down mirrors counting up.
INSTANTIATE_TEST_SUITE_P(
    Counts, CounterSequence,
    ::testing::Values(
        CountCase{"ZeroToTen", 0, 10, {"0", "1", "1", "2", "2", "3", "3", "4", "4", "5", "5", "6", "6", "10"}},
        CountCase{"ZeroToTwo", 0, 2, {"0", "2"}},
        CountCase{"FiveToZero", 5, 0, {"5", "4", "4", "0"}},
        CountCase{"ZeroToZero", 0, 0, {"0", "0"}},
        CountCase{"ZeroToFour", 0, 4, {"0", "4"}},
        CountCase{"ZeroToFive", 0, 5, {"0", "1", "1", "5"}},
        CountCase{"TenToThree", 10, 3, {"10", "9", "9", "8", "8", "7", "7", "3"}},
        CountCase{"NegativeToPositive", -3, 3, {"-3", "-2", "-2", "-1", "-1", "3"}}),
    [](const auto& param) { return std::string(param.param.name); });

class CounterTest : public luTest::HeadlessTest {};

TEST_F(CounterTest, AStartWhileCountingRestartsTheCount) {
    auto field = std::make_shared<platform::TextField>();
    lu::LuAnimatedCounter counter(field);
    counter.start(0, 10);
    ticks(6);
    // Six ticks show 0, 1, 1, 2, 2, 3.
    EXPECT_EQ(field->text(), "3");
    counter.start(0, 2);
    // The restart begins with its own start value and takes two ticks, with nothing left of the
    // count to 10.
    ticks(1);
    EXPECT_EQ(field->text(), "0");
    ticks(1);
    EXPECT_EQ(field->text(), "2");
    EXPECT_FALSE(counter.isCounting());
}

TEST_F(CounterTest, CleanupStopsTheCount) {
    auto field = std::make_shared<platform::TextField>();
    lu::LuAnimatedCounter counter(field);
    counter.start(0, 10);
    ticks(3);
    counter.cleanup();
    // Compared with whatever is shown at the cleanup: the counter neither goes on nor jumps to its
    // target.
    std::string shown = field->text();
    ticks(20);
    EXPECT_EQ(field->text(), shown);
    EXPECT_FALSE(counter.isCounting());
}

TEST_F(CounterTest, ACounterWithoutATextFieldIsInert) {
    lu::LuAnimatedCounter counter(nullptr);
    counter.start(0, 10);
    ticks(3);
    // With nowhere to write, start does not leave a count running.
    EXPECT_FALSE(counter.isCounting());
}

}  // namespace
