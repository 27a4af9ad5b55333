// LuButton through real pointer input: looks, events, sound, dimming, hiding and cleanup.
#include <gtest/gtest.h>

#include <functional>

#include "../support/HeadlessFixture.h"
#include "WidgetTemplates.h"
#include "libs/ui/LuButton.h"
#include "libs/utils/ClipUtil.h"

namespace {

using lu::LuButton;

// Drives one button on a headless stage and checks the frame label it shows, the events it raises
// and the sounds it plays. The fixture places a template panel, wraps its child clip in a button
// and subscribes a recorder to the down and clicked events. Pointer calls go in at stage
// coordinates, so the panel has to be on the stage before a hit can land. The tests then compare
// the clip, the recorder and the sound log, which start afresh with each test. Some tests build a
// second button, over another child or over none.
class ButtonTest : public luTest::HeadlessTest {
protected:
    ButtonTest() {
        loadLibrary(luTest::WIDGET_LIBRARY);
        panel = place("TestPanel", 100, 100);
        clip = lu::ClipUtil::getClip(panel.get(), "btn_yes");
        // sounds() creates the manager and registers "clickButton" on this first call, so an empty
        // play list later means that the button stayed silent, not that the sound was absent.
        button = std::make_unique<LuButton>(clip, &sounds());
        recorder.watch(*button, LuButton::EVENT_BUTTON_DOWN);
        recorder.watch(*button, LuButton::EVENT_BUTTON_CLICKED);
    }
    // btn_yes spans (150, 150) to (250, 190) on the stage.
    static constexpr double CX = 200, CY = 170;

    std::string frameLabel() const { return clip->currentFrameLabel(); }

    // Members are destroyed in reverse order, so the recorder goes before the button it watches,
    // and both go before the base class drops the sounds and the runtime.
    std::shared_ptr<platform::MovieClip> panel;
    std::shared_ptr<platform::MovieClip> clip;
    std::unique_ptr<LuButton> button;
    luTest::EventRecorder recorder;
};

// The clip is stopped on frame 1 with its marker hidden, which gives the other tests a known
// start. Switching mouseChildren off goes with the caption and marker tests below, where a hit on
// a child has to count for the button.
TEST_F(ButtonTest, ConstructionPreparesTheClip) {
    EXPECT_EQ(button->getName(), "btn_yes");
    EXPECT_TRUE(clip->buttonMode());
    EXPECT_FALSE(clip->mouseChildren());
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(lu::ClipUtil::getClip(clip.get(), "mc_selected")->visible());
    // The button leaves the clip where the template put it.
    EXPECT_EQ(clip->parent(), panel.get());
}

TEST_F(ButtonTest, PressThenReleaseIsAClick) {
    press(CX, CY);
    EXPECT_EQ(frameLabel(), "down");
    EXPECT_EQ(recorder.types(), (std::vector<std::string>{LuButton::EVENT_BUTTON_DOWN}));
    // The sound belongs to the completed click, so a press alone leaves the list empty; it has one
    // entry after the release.
    EXPECT_TRUE(playedSounds().empty());
    release(CX, CY);
    // The pointer is still over it: a mouse shows the hover face again.
    EXPECT_EQ(frameLabel(), "over");
    EXPECT_EQ(recorder.types(),
              (std::vector<std::string>{LuButton::EVENT_BUTTON_DOWN, LuButton::EVENT_BUTTON_CLICKED}));
    for (const auto& e : recorder.events) {
        ASSERT_TRUE(e.params.has_value());
        EXPECT_EQ(e.params->button, button.get());
        EXPECT_EQ(e.target, button.get());
    }
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"clickButton"}));
}

TEST_F(ButtonTest, PressLeaveAndReleaseElsewhereIsNoClick) {
    press(CX, CY);
    EXPECT_EQ(frameLabel(), "down");
    // (400, 320) lies outside the button's 100 by 40 area. Leaving with the pointer held resets
    // the face at once, and the later release there must not complete the click.
    move(CX + 200, CY + 150);
    EXPECT_EQ(frameLabel(), "up");
    release(CX + 200, CY + 150);
    EXPECT_EQ(frameLabel(), "up");
    EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_CLICKED), 0u);
    EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_DOWN), 1u);
    EXPECT_TRUE(playedSounds().empty());
}

TEST_F(ButtonTest, PressElsewhereAndReleaseOnTheButtonIsNoClick) {
    // A click needs its press on the same button, so a release that merely ends here raises
    // neither event. The hover face comes back because the pointer is no longer held.
    press(CX + 200, CY + 150);
    move(CX, CY);
    release(CX, CY);
    EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_CLICKED), 0u);
    EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_DOWN), 0u);
    EXPECT_EQ(frameLabel(), "over") << "released over it, the button shows its hover face";
}

TEST_F(ButtonTest, HoveringShowsTheOverFaceAndTheHandAndRaisesNothing) {
    move(CX, CY);
    EXPECT_TRUE(device->handCursor());
    EXPECT_EQ(frameLabel(), "over");
    EXPECT_TRUE(button->isHovered());
    // A move within the bounds, to (210, 170), must neither change the face nor raise an event.
    move(CX + 10, CY);
    EXPECT_EQ(frameLabel(), "over");
    EXPECT_TRUE(recorder.events.empty());
    move(CX + 300, CY + 200);
    EXPECT_FALSE(device->handCursor());
    EXPECT_EQ(frameLabel(), "up");
    EXPECT_FALSE(button->isHovered());
}

// Where no hover face may show: a touch device, a finger, a dimmed button, a drag from elsewhere.
TEST_F(ButtonTest, NoHoverFaceOnTouchDevicesForFingersForDimmedButtonsOrDuringADrag) {
    // The flag is changed after the button was built, so the button has to consult it when the
    // pointer arrives and not keep a value from construction.
    device->config().mobile = true;
    move(CX, CY);
    EXPECT_EQ(frameLabel(), "up") << "touch device";
    click(CX, CY);
    EXPECT_EQ(frameLabel(), "up") << "touch device, after a tap";
    // Takes the pointer off the button, so that the next move onto it is a fresh entry under the
    // desktop setting.
    move(CX + 300, CY + 200);
    device->config().mobile = false;

    button->setEnabled(false);
    move(CX, CY);
    EXPECT_EQ(frameLabel(), "up") << "dimmed";
    // No pointer movement happens between these calls: setEnabled itself has to pick the face from
    // where the pointer already is, "over" when enabled and "up" when dimmed.
    button->setEnabled(true);
    EXPECT_EQ(frameLabel(), "over") << "undimmed under the pointer";
    button->setEnabled(false);
    EXPECT_EQ(frameLabel(), "up") << "dimmed under the pointer";
    button->setEnabled(true);
    move(CX + 300, CY + 200);

    // A tap on a desktop's touch screen (the stage makes pointer events of it).
    stage().setTouchPointMode(true);
    stage().handleTouch("begin", 1, CX, CY);
    stage().handleTouch("end", 1, CX, CY);
    // The count covers the whole test: one click from the tap in touch device mode and one from
    // this touch.
    EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_CLICKED), 2u);
    EXPECT_EQ(frameLabel(), "up") << "a finger leaves no hover face";
    move(CX + 300, CY + 200);

    // The pointer stays held from (500, 370) onto the button, which is what tells this drag from
    // plain hovering.
    press(CX + 300, CY + 200);
    move(CX, CY);
    EXPECT_EQ(frameLabel(), "up") << "a drag from elsewhere passing over it";
}

TEST_F(ButtonTest, AClickOnTheCaptionIsAClickOfTheButton) {
    button->setLabel("Continue");
    auto label = lu::ClipUtil::getTextField(clip.get(), "textField_label");
    EXPECT_EQ(label->text(), "Continue");
    clickNode(*label);
    EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_CLICKED), 1u);
}

TEST_F(ButtonTest, AClickOnTheSelectionMarkerIsAClickOfTheButton) {
    button->setSelected(true);
    auto marker = lu::ClipUtil::getClip(clip.get(), "mc_selected");
    EXPECT_TRUE(marker->visible());
    clickNode(*marker);
    EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_CLICKED), 1u);
    button->setSelected(false);
    EXPECT_FALSE(marker->visible());
}

// Dimming changes the look to an opacity of 0.2 but does not block input: the press face, both
// events and the sound all still come. Code that needs a dead button must hide it or clean it up.
TEST_F(ButtonTest, ADimmedButtonStillTakesClicks) {
    button->setEnabled(false);
    EXPECT_DOUBLE_EQ(clip->alpha(), 0.2);
    press(CX, CY);
    EXPECT_EQ(frameLabel(), "down");
    release(CX, CY);
    EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_DOWN), 1u);
    EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_CLICKED), 1u);
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"clickButton"}));
}

TEST_F(ButtonTest, EnablingRestoresOpacityAndTheRestingLook) {
    press(CX, CY);  // left showing "down"
    button->setEnabled(false);
    EXPECT_EQ(frameLabel(), "down");  // dimming leaves the frame alone
    button->setEnabled(true);
    EXPECT_DOUBLE_EQ(clip->alpha(), 1.0);
    EXPECT_EQ(frameLabel(), "over") << "at rest under the pointer";
    move(CX + 300, CY + 200);
    EXPECT_EQ(frameLabel(), "up");
}

TEST_F(ButtonTest, AHiddenButtonCannotBeClicked) {
    button->setVisible(false);
    EXPECT_FALSE(button->isVisible());
    click(CX, CY);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(playedSounds().empty());
}

TEST_F(ButtonTest, TheSoundPlaysBeforeAnyListenerRuns) {
    // The hook lets the test body supply the reaction, since a listener has to be a method of a
    // dispatcher object.
    struct Hider : lu::ControlledEventDispatcher {
        void onClicked(platform::Event&) { hook(); }
        std::function<void()> hook;
    } hider;
    // 99 matches no expected count, so the check below also fails if the listener never ran.
    size_t soundsAtClick = 99;
    hider.hook = [&] {
        soundsAtClick = playedSounds().size();
        // Hiding the button from inside its own click must hold; nothing the button does after the
        // dispatch may show it again.
        button->setVisible(false);
    };
    hider.listenToEvent(*button, LuButton::EVENT_BUTTON_CLICKED, platform::Listener(&hider, &Hider::onClicked));
    click(CX, CY);
    EXPECT_EQ(soundsAtClick, 1u);
    EXPECT_FALSE(clip->visible());
}

TEST_F(ButtonTest, WithoutASoundPlayerClicksAreSilent) {
    auto bare = lu::ClipUtil::getClip(panel.get(), "btn_bare");
    // The null manager belongs to this button alone. The fixture's manager exists and would have
    // logged a play, so the empty list shows that the click was silent.
    LuButton silent(bare, nullptr);
    luTest::EventRecorder r;
    r.watch(silent, LuButton::EVENT_BUTTON_CLICKED);
    clickNode(*bare);
    EXPECT_EQ(r.count(LuButton::EVENT_BUTTON_CLICKED), 1u);
    EXPECT_TRUE(playedSounds().empty());
    // A clip without a marker or a caption ignores them.
    silent.setSelected(true);
    silent.setLabel("ignored");
}

TEST_F(ButtonTest, TheOverHandlerShowsTheOverFrame) {
    // The handler is called directly with a made-up event and the stage pointer never moves, so
    // the frame change comes from the handler itself.
    platform::MouseEvent e(platform::MouseEvent::MOUSE_OVER, CX, CY, false);
    button->onMouseOver(e);
    EXPECT_EQ(frameLabel(), "over");
}

TEST_F(ButtonTest, AfterCleanupNoEventIsRaised) {
    // Cleanup drops the button's hold on its clip, hence the null clip and the empty name, while
    // the clip stays on the stage where a click can still land on it.
    button->cleanup();
    EXPECT_EQ(button->getClip(), nullptr);
    EXPECT_EQ(button->getName(), "");
    click(CX, CY);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(playedSounds().empty());
    // The clip stays in the display tree until its owner removes it.
    EXPECT_EQ(clip->parent(), panel.get());
    button->cleanup();  // a second call is harmless
}

TEST_F(ButtonTest, MovingTheButtonMovesItsClip) {
    button->setX(400);
    button->setY(300);
    EXPECT_EQ(clip->x(), 400);
    EXPECT_EQ(clip->y(), 300);
    click(CX, CY);
    EXPECT_TRUE(recorder.events.empty());
    // The position is relative to the panel: panel 100 + button 400 + half the width 50 gives x
    // 550, and 100 + 300 + 20 gives y 420. The old centre, clicked before, must no longer hit.
    click(100 + 400 + 50, 100 + 300 + 20);
    EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_CLICKED), 1u);
}

// ---- A button over a missing template child stays inert ----

TEST_F(ButtonTest, AButtonOverAnAbsentChildIsInert) {
    // A child that the template lacks gives a button without a clip. Each setter must then do
    // nothing, and isVisible() stays false even after setVisible(true).
    LuButton inert(lu::ClipUtil::getClip(panel.get(), "btn_missing"), &sounds());
    EXPECT_EQ(inert.getName(), "");
    EXPECT_FALSE(inert.isVisible());
    EXPECT_EQ(inert.getClip(), nullptr);
    EXPECT_FALSE(inert.outsideSubscriptionCount().has_value());
    inert.setVisible(true);
    inert.setEnabled(false);
    inert.setEnabled(true);
    inert.setSelected(true);
    inert.setLabel("x");
    inert.setX(10);
    inert.setY(10);
    inert.gotoUpState();
    inert.gotoDownState();
    inert.cleanup();
    EXPECT_FALSE(inert.isVisible());
}

// ---- Button families: the name identifies the button ----

TEST_F(ButtonTest, ListenersTellButtonsApartByName) {
    auto bare = lu::ClipUtil::getClip(panel.get(), "btn_bare");
    LuButton other(bare, &sounds());
    struct NameLog : lu::ControlledEventDispatcher {
        // Takes the game event type directly, so the record is read without a cast. Clicked events
        // carry their button, so the pointer is followed unchecked.
        void onClicked(lu::GameEvent& e) { names.push_back(e.getParameters()->button->getName()); }
        std::vector<std::string> names;
    } log;
    log.listenToEvent(*button, LuButton::EVENT_BUTTON_CLICKED, platform::Listener(&log, &NameLog::onClicked));
    log.listenToEvent(other, LuButton::EVENT_BUTTON_CLICKED, platform::Listener(&log, &NameLog::onClicked));
    // Clicked in the opposite order to the subscriptions, so the log must follow the clicks.
    clickNode(*bare);
    click(CX, CY);
    EXPECT_EQ(log.names, (std::vector<std::string>{"btn_bare", "btn_yes"}));
    EXPECT_EQ(std::string(LuButton::PREFIX), "btn_");
}

}  // namespace
