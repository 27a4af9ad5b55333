// LuSlider through real pointer input: reading back, dragging, ends, release and removal.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "../support/HeadlessFixture.h"
#include "WidgetTemplates.h"
#include "libs/ui/KeyboardNavigation.h"
#include "libs/ui/LuSlider.h"
#include "libs/utils/ClipUtil.h"
#include "platform/display/Graphics.h"

namespace {

using lu::ClipUtil;
using lu::LuSlider;

// Drives a slider with simulated pointer input and keys, and checks the thumb position, the value
// read back, the value text and the events raised. build() puts the clip in a scaled holder on the
// stage, creates the slider and starts recording; the drag helpers then turn bar units into stage
// points, so the same steps work at any scale or position. The helpers use the clip and thumb, so
// a test that does not call build() must set those first. The value is read from where the thumb
// stands, and setting it in code is silent, while dragging reports each move.
class SliderTest : public luTest::HeadlessTest {
protected:
    /// A slider with a bar of `barWidth`, its clip at (x, y) inside a holder scaled by `scale`.
    void build(int barWidth, double scale = 1, double x = 100, double y = 300) {
        // The counter gives each call its own symbol name, Slider0, then Slider1, so that a second
        // build in one test does not reuse the first one's name.
        std::string name = "Slider" + std::to_string(mBuilt++);
        loadLibrary(luTest::sliderLibrary(name, barWidth));
        holder = std::make_shared<platform::Sprite>();
        holder->setScaleX(scale);
        holder->setScaleY(scale);
        // The holder is on the stage before the slider is created; the opposite order has its own
        // test with LateSlider.
        stage().addChild(holder);
        clip = make(name);
        clip->setX(x);
        clip->setY(y);
        holder->addChild(clip);
        slider = std::make_unique<LuSlider>(clip);
        recorder.watch(*slider, LuSlider::EVENT_VALUE_CHANGED);
        thumb = ClipUtil::getClip(clip.get(), "mc_thumb");
    }
    /// The stage point of a point on the bar's axis, `along` units from its left end.
    platform::Point onBar(double along) const { return clip->localToGlobal({along, 0}); }
    platform::Point thumbCentre() const { return thumb->localToGlobal({0, 0}); }
    std::string valueText() const { return ClipUtil::getTextField(clip.get(), "textField_value")->text(); }
    std::vector<double> reported() const {
        std::vector<double> out;
        // An event without a value becomes NaN, which equals nothing, not even itself, so a
        // comparison with expected values fails instead of passing by chance.
        for (const auto& e : recorder.events) out.push_back(e.params && e.params->value ? *e.params->value : NAN);
        return out;
    }
    /// Presses the thumb's centre and moves the pointer to `along` units on the bar.
    void dragTo(double along) {
        // The thumb is located at the time of the call, so a second drag in one test presses it
        // where the first one left it.
        auto t = thumbCentre();
        press(t.x, t.y);
        auto p = onBar(along);
        move(p.x, p.y);
    }

    std::shared_ptr<platform::Sprite> holder;
    std::shared_ptr<platform::MovieClip> clip;
    std::shared_ptr<platform::MovieClip> thumb;
    std::unique_ptr<LuSlider> slider;
    luTest::EventRecorder recorder;

private:
    int mBuilt = 0;
};

// ---- Reading back every whole value of the game's ranges ----

struct ReadBackCase {
    double min, max;
    int barWidth;
    // GoogleTest prints a failing parameter through this operator.
    friend std::ostream& operator<<(std::ostream& os, const ReadBackCase& c) {
        return os << c.min << ".." << c.max << " on a bar of " << c.barWidth;
    }
};

class SliderReadBack : public SliderTest, public ::testing::WithParamInterface<ReadBackCase> {};

TEST_P(SliderReadBack, EveryWholeValueReadsBackExactly) {
    const auto& c = GetParam();
    build(c.barWidth);
    slider->setMinMaxValue(c.min, c.max);
    // Reading rounds up, so a thumb placed a hair too far right through floating-point error would
    // read one too high. Trying every whole value on several widths guards against that.
    for (int v = int(c.min); v <= int(c.max); ++v) {
        slider->setValue(v);
        EXPECT_EQ(slider->getValue(), v) << "range " << c.min << ".." << c.max << " bar " << c.barWidth;
        EXPECT_EQ(valueText(), std::to_string(v));
    }
    EXPECT_TRUE(recorder.events.empty());  // setValue raises nothing
}

// Some widths give whole steps, such as 300 / 15 = 20 units for 5..20, and others fractional ones,
// such as 313 / 15, about 20.87, where rounding errors are likelier.
INSTANTIATE_TEST_SUITE_P(
    GameRanges, SliderReadBack,
    ::testing::Values(ReadBackCase{5, 20, 150}, ReadBackCase{5, 20, 237}, ReadBackCase{5, 20, 300},
                      ReadBackCase{5, 20, 313}, ReadBackCase{4, 15, 150}, ReadBackCase{4, 15, 199},
                      ReadBackCase{4, 15, 300}, ReadBackCase{4, 15, 331}, ReadBackCase{0, 100, 150},
                      ReadBackCase{0, 100, 247}, ReadBackCase{0, 100, 300}, ReadBackCase{0, 100, 333},
                      ReadBackCase{0, 100, 1000}),
    [](const auto& param) {
        const auto& c = param.param;
        // Test names may hold only letters, digits and underscores and must be unique, hence names
        // like From5To20Bar150.
        return "From" + std::to_string(int(c.min)) + "To" + std::to_string(int(c.max)) + "Bar" +
               std::to_string(c.barWidth);
    });

TEST_F(SliderTest, SetValueMovesTheThumbAndShowsTheValue) {
    build(300);
    slider->setMinMaxValue(5, 20);
    slider->setValue(12);
    EXPECT_EQ(valueText(), "12");
    EXPECT_EQ(slider->getValue(), 12);
    // 12 lies 7 steps above 5 in a span of 15, so the thumb stands at 140 of 300.
    EXPECT_NEAR(thumb->x(), 7.0 / 15 * 300, 1e-9);
}

TEST_F(SliderTest, ValuesOutsideTheRangeAreNotClamped) {
    build(300);
    slider->setMinMaxValue(5, 20);
    slider->setValue(25);
    // 25 is 20 steps up in a span of 15, which puts the thumb at 400, beyond the bar's 300.
    // Reading back uses the same scale and gives 25 again.
    EXPECT_GT(thumb->x(), 300);
    EXPECT_EQ(slider->getValue(), 25);
}

TEST_F(SliderTest, TheRangeChangesNothingUntilTheNextSet) {
    build(300);
    slider->setValue(50);
    slider->setMinMaxValue(0, 10);
    EXPECT_EQ(valueText(), "50");
    // The thumb stays where 50 put it under the initial range, 50 / 100 of 300, until a value is
    // set again.
    EXPECT_DOUBLE_EQ(thumb->x(), 150);
}

TEST_F(SliderTest, RoundingGoesUpFromTheLeftEnd) {
    build(300);
    slider->setMinMaxValue(5, 20);
    EXPECT_EQ(slider->getValue(), 5);  // the thumb starts at the left end
    // The value is the minimum plus the covered steps rounded up: 1 / 300 x 15 = 0.05 becomes 1,
    // so 5 + 1 = 6.
    dragTo(1);                         // the smallest step right already reads 6
    EXPECT_EQ(slider->getValue(), 6);
    dragTo(20);  // one fifteenth of the bar
    EXPECT_EQ(slider->getValue(), 6);
    // 20 units are exactly one step and still read 6; 20.5 are 1.025 steps, which round up to 2
    // and read 7.
    dragTo(20.5);
    EXPECT_EQ(slider->getValue(), 7);
}

// ---- Dragging ----

struct DragEndCase {
    double scale;
    double clipX;
    friend std::ostream& operator<<(std::ostream& os, const DragEndCase& c) {
        return os << "scale " << c.scale << " at x " << c.clipX;
    }
};

class SliderDragEnds : public SliderTest, public ::testing::WithParamInterface<DragEndCase> {};

TEST_P(SliderDragEnds, DraggingPastEitherEndStopsAtIt) {
    build(300, GetParam().scale, GetParam().clipX);
    slider->setMinMaxValue(5, 20);
    // The pointer goes far left of the bar, but the thumb stops at 0, which reads as the minimum.
    dragTo(-400);
    EXPECT_EQ(slider->getValue(), 5);
    EXPECT_DOUBLE_EQ(thumb->x(), 0);
    auto far = onBar(900);
    move(far.x, far.y + 40);  // also off the bar vertically
    EXPECT_EQ(slider->getValue(), 20);
    EXPECT_DOUBLE_EQ(thumb->x(), 300);
    EXPECT_LE(std::abs(thumb->y()), 1.0);  // y held within one unit of its start
    release(far.x, far.y);
    // Two moves, two events, each carrying the value after the thumb was held to the bar.
    EXPECT_EQ(reported(), (std::vector<double>{5, 20}));
    EXPECT_EQ(valueText(), "20");
}

// Cases are named by index because a scale such as 1.5 contains a dot, which a test name cannot
// hold.
INSTANTIATE_TEST_SUITE_P(Layouts, SliderDragEnds,
                         ::testing::Values(DragEndCase{1, 100}, DragEndCase{1.5, 40}, DragEndCase{0.5, 300}),
                         [](const auto& param) { return "Layout" + std::to_string(param.index); });

TEST_F(SliderTest, EveryMoveReportsTheValueEvenWhenUnchanged) {
    build(300);
    slider->setMinMaxValue(0, 100);
    dragTo(150);
    auto p = onBar(150);
    move(p.x, p.y + 0.5);
    move(p.x, p.y);
    // One event comes from the move inside dragTo and one from each of the two moves after it,
    // though the value stays at 50.
    EXPECT_EQ(reported(), (std::vector<double>{50, 50, 50}));
    EXPECT_EQ(valueText(), "50");
}

TEST_F(SliderTest, TheThumbKeepsItsOffsetFromThePointer) {
    build(300);
    slider->setMinMaxValue(0, 100);
    auto t = thumbCentre();
    // The 6 units between pointer and thumb origin last for the whole drag, so a pointer at 106
    // puts the thumb at 100.
    press(t.x + 6, t.y);  // pressed right of the thumb's origin
    auto p = onBar(106);
    move(p.x, p.y);
    EXPECT_DOUBLE_EQ(thumb->x(), 100);
}

TEST_F(SliderTest, MovingWithoutPressingTheThumbRaisesNothing) {
    build(300);
    auto p = onBar(150);
    move(p.x, p.y);
    // The thumb is still at the left end, so this press at 150 hits the bar alone and the thumb
    // does not jump to it.
    press(p.x, p.y);  // a press on the bar does nothing
    auto q = onBar(200);
    move(q.x, q.y);
    release(q.x, q.y);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FALSE(slider->isDragging());
}

TEST_F(SliderTest, ReleasingOffTheSliderEndsTheDrag) {
    build(300);
    slider->setMinMaxValue(0, 100);
    dragTo(90);
    EXPECT_TRUE(slider->isDragging());
    release(1000, 700);  // far from the slider
    EXPECT_FALSE(slider->isDragging());
    size_t before = recorder.events.size();
    auto p = onBar(200);
    move(p.x, p.y);
    EXPECT_EQ(recorder.events.size(), before);
    // The thumb stays at 90 of 300, which is 30 on a range of 0..100; the later move to 200 leaves
    // it there.
    EXPECT_EQ(slider->getValue(), 30);
}

TEST_F(SliderTest, ReleasingOverAnotherNodeEndsTheDrag) {
    build(300);
    auto cover = std::make_shared<platform::Sprite>();
    cover->graphics().beginFill(0xff0000);
    cover->graphics().drawRect(0, 0, 100, 100);
    cover->setX(800);
    cover->setY(50);
    stage().addChild(cover);
    dragTo(90);
    // This release lands on the cover, not on the slider or the empty stage, and must end the drag
    // all the same.
    release(850, 100);
    EXPECT_FALSE(slider->isDragging());
    auto p = onBar(200);
    move(p.x, p.y);
    EXPECT_EQ(recorder.events.size(), 1u);
}

TEST_F(SliderTest, ASliderTakenOffTheDisplayDuringADragRaisesNothingMore) {
    build(300);
    dragTo(90);
    ASSERT_EQ(recorder.events.size(), 1u);
    // Removal itself has to end the drag: the release below happens while the clip is off the
    // display.
    holder->removeChild(clip.get());
    auto p = onBar(200);
    move(p.x, p.y);
    release(p.x, p.y);
    EXPECT_EQ(recorder.events.size(), 1u);
    // Put back, it listens again, but only a new press starts a drag.
    holder->addChild(clip);
    // Were the old drag still alive, this move would raise a second event.
    move(p.x + 5, p.y);
    EXPECT_EQ(recorder.events.size(), 1u);
    dragTo(250);
    EXPECT_EQ(recorder.events.size(), 2u);
}

TEST_F(SliderTest, ASliderAddedToTheDisplayLaterStillDrags) {
    loadLibrary(luTest::sliderLibrary("LateSlider", 300));
    clip = make("LateSlider");
    // The slider is created while its clip has no stage, so whatever it needs from the stage has
    // to be picked up when the clip is added.
    slider = std::make_unique<LuSlider>(clip);
    recorder.watch(*slider, LuSlider::EVENT_VALUE_CHANGED);
    thumb = ClipUtil::getClip(clip.get(), "mc_thumb");
    clip->setX(100);
    clip->setY(300);
    stage().addChild(clip);
    dragTo(150);
    EXPECT_EQ(reported(), (std::vector<double>{50}));
}

TEST_F(SliderTest, AHiddenSliderTakesNoInput) {
    build(300);
    slider->show(false);
    dragTo(150);
    EXPECT_TRUE(recorder.events.empty());
    slider->setVisibility(true);
    // Lets go of the pointer pressed while the slider was hidden, so that the next dragTo begins
    // with a new press.
    release(0, 0);
    dragTo(150);
    EXPECT_EQ(recorder.events.size(), 1u);
}

TEST_F(SliderTest, TheValueFieldCanBeHidden) {
    build(300);
    slider->showValueTextField(false);
    EXPECT_FALSE(ClipUtil::getTextField(clip.get(), "textField_value")->visible());
    slider->showValueTextField(true);
    EXPECT_TRUE(ClipUtil::getTextField(clip.get(), "textField_value")->visible());
}

TEST_F(SliderTest, WithoutAValueFieldEverythingElseWorks) {
    // The last argument leaves the value field out of the clip.
    loadLibrary(luTest::sliderLibrary("NoFieldSlider", 300, false));
    clip = make("NoFieldSlider");
    clip->setX(100);
    clip->setY(300);
    stage().addChild(clip);
    slider = std::make_unique<LuSlider>(clip);
    recorder.watch(*slider, LuSlider::EVENT_VALUE_CHANGED);
    thumb = ClipUtil::getClip(clip.get(), "mc_thumb");
    slider->setValue(40);
    slider->showValueTextField(false);
    EXPECT_EQ(slider->getValue(), 40);
    dragTo(300);
    EXPECT_EQ(reported(), (std::vector<double>{100}));
}

TEST_F(SliderTest, AfterCleanupNothingIsRaised) {
    build(300);
    auto t = thumbCentre();
    slider->cleanup();
    press(t.x, t.y);
    auto p = onBar(150);
    move(p.x, p.y);
    release(p.x, p.y);
    EXPECT_TRUE(recorder.events.empty());
    // Cleanup must also take the listener off the stage, which outlives the slider.
    EXPECT_FALSE(stage().hasEventListener(platform::MouseEvent::MOUSE_MOVE));
    // A second cleanup must do no harm.
    slider->cleanup();
}

TEST_F(SliderTest, AClipWithoutThumbOrBarIsInert) {
    loadLibrary(luTest::WIDGET_LIBRARY);
    auto other = place("TestFadeMessage", 100, 100);
    LuSlider inert(other);
    inert.setMinMaxValue(5, 20);
    inert.setValue(10);
    // With no thumb to hold a position, the value reads as the minimum, whatever was set.
    EXPECT_EQ(inert.getValue(), 5);
    click(150, 120);
    // A null clip is accepted too, and each of these calls simply does nothing.
    LuSlider none(nullptr);
    none.setValue(3);
    none.show(true);
    none.cleanup();
}

// ---- The keyboard: a slider is a stop of its screen's keys ----

struct SliderKeyCase {
    double min, max, from;
    const char* key;
    double to;  ///< the value after the key; an event only when it differs from `from`
};

TEST_F(SliderTest, KeysMoveAFocusedSliderByStepsPagesAndToItsEnds) {
    // Arrows move by 1. A page is 2 for a span of 15, 1 for 11 and 10 for 100, which fits a tenth
    // of the span rounded to a whole number. Steps stop at the ends, so PageUp from 19 gives 20,
    // not 21.
    const SliderKeyCase cases[] = {
        {5, 20, 12, "Right", 13},      {5, 20, 12, "Left", 11},      {5, 20, 12, "PageUp", 14},
        {5, 20, 12, "PageDown", 10},  {5, 20, 12, "Home", 5},       {5, 20, 12, "End", 20},
        {5, 20, 20, "Right", 20},      {5, 20, 5, "Left", 5},        {5, 20, 19, "PageUp", 20},
        {4, 15, 10, "PageUp", 11},    {0, 100, 50, "PageDown", 40}, {0, 100, 100, "End", 100},
    };
    build(300);
    lu::KeyScope keys(holder);
    keys.addStop(*slider);
    lu::KeyboardNavigation navigation(stage());
    auto pressKey = [this](const char* name) {
        stage().handleKeyDown(name, {}, false);
        stage().handleKeyUp(name, {});
    };
    // Keys reach the slider only once it has the focus, and Tab gives it that.
    pressKey("Tab");
    ASSERT_EQ(navigation.focused(), clip) << "the slider is the scope's one stop";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " from " + std::to_string(c.from) +
                     ", " + c.key);
        slider->setMinMaxValue(c.min, c.max);
        slider->setValue(c.from);
        // Drops the previous case's events, so that only this key's event is counted.
        recorder.events.clear();
        pressKey(c.key);
        EXPECT_EQ(slider->getValue(), c.to);
        EXPECT_EQ(valueText(), std::to_string(static_cast<int>(c.to)));
        EXPECT_EQ(reported(), c.to == c.from ? std::vector<double>{} : std::vector<double>{c.to});
    }
    // Held keys go on stepping; the ring surrounds the bar and the thumb, which it follows.
    slider->setMinMaxValue(0, 100);
    slider->setValue(0);
    // One press and two repeats with no key-up between them make three steps, from 0 to 3.
    stage().handleKeyDown("Right", {}, false);
    stage().handleKeyDown("Right", {}, true);
    stage().handleKeyDown("Right", {}, true);
    EXPECT_EQ(slider->getValue(), 3);
    const auto ring = navigation.ring()->area();
    const auto bar = ClipUtil::getClip(clip.get(), "mc_bar")->getBounds(&stage());
    const auto knob = thumb->getBounds(&stage());
    // At 3 the thumb sits near the left end, so the outer edges of bar and thumb together set the
    // ring's area.
    EXPECT_DOUBLE_EQ(ring.x, std::min(bar.x, knob.x));
    EXPECT_DOUBLE_EQ(ring.right(), std::max(bar.right(), knob.right()));
    EXPECT_DOUBLE_EQ(ring.bottom(), std::max(bar.bottom(), knob.bottom()));
    // A slider that is hidden, or cleaned up, is no stop.
    slider->show(false);
    EXPECT_TRUE(navigation.focusables(keys).empty());
    slider->show(true);
    slider->cleanup();
    EXPECT_TRUE(navigation.focusables(keys).empty());
}

}  // namespace
