// The widgets over the game's own widget templates, driven by pointer and keyboard input, so that
// the children the code looks for are the ones the art provides.
#include <gtest/gtest.h>

#include "../support/HeadlessFixture.h"
#include "libs/ui/LuButton.h"
#include "libs/ui/LuPopupFadeMessage.h"
#include "libs/ui/LuSlider.h"
#include "libs/ui/LuTooltip.h"
#include "libs/ui/SimpleDialog.h"
#include "libs/utils/ClipUtil.h"
#include "libs/utils/DebugConsole.h"

namespace {

using lu::ClipUtil;

// Loads the art library from assets/library under the source tree and puts a real widget over a
// clip made from it in each test. Input then goes through the headless stage, and the tests read
// back frame labels, text, visibility, parents, recorded events and sounds. Child names such as
// btn_yes or mc_thumb are looked up in the art itself, so renaming a child there breaks the
// matching test. A clip has to be on the stage before it is pressed, and the recorder has to watch
// the widget before the input whose events are counted.
class RealTemplatesTest : public luTest::HeadlessTest {
protected:
    RealTemplatesTest() { library().loadFolder(std::filesystem::path(WS_SOURCE_DIR) / "assets" / "library"); }
};

TEST_F(RealTemplatesTest, PrimaryButtonShowsDownAndClicks) {
    auto holder = std::make_shared<platform::Sprite>();
    stage().addChild(holder);
    auto clip = make("PrimaryButton");
    clip->setName("btn_start");
    clip->setX(300);
    clip->setY(300);
    holder->addChild(clip);
    lu::LuButton button(clip, &sounds());
    luTest::EventRecorder r;
    r.watch(button, lu::LuButton::EVENT_BUTTON_CLICKED);
    // Taken after the clip is placed, because the press, the release and the move away all reuse
    // this one stage point.
    auto c = centreOf(*clip);
    press(c.x, c.y);
    EXPECT_EQ(clip->currentLabel(), "down");
    release(c.x, c.y);
    EXPECT_EQ(clip->currentLabel(), "over") << "the pointer is still over it";
    move(c.x + 400, c.y);
    EXPECT_EQ(clip->currentLabel(), "up");
    // Counted after the whole press, release and leave, so a second click raised by any of those
    // steps would show here.
    ASSERT_EQ(r.count(lu::LuButton::EVENT_BUTTON_CLICKED), 1u);
    EXPECT_EQ(r.events[0].params->button->getName(), "btn_start");
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"clickButton"}));
}

TEST_F(RealTemplatesTest, PopupDialogAnswersYes) {
    auto container = std::make_shared<platform::Sprite>();
    stage().addChild(container);
    lu::SimpleDialog dialog(make("PopupDialog"), &sounds());
    // The test does not add the dialog's clip to the stage itself; the container has to be set
    // before show so that the dialog has somewhere to appear.
    dialog.setContainerDisplayObject(container);
    luTest::EventRecorder r;
    r.watch(dialog, lu::SimpleDialog::EVENT_DIALOG_BUTTON_CLICKED);
    dialog.show(true, "Reset Stats", "Are you sure?", lu::SimpleDialog::YES_NO_DIALOG);
    auto clip = dialog.getClip();
    EXPECT_TRUE(ClipUtil::getClip(clip.get(), "btn_yes")->visible());
    EXPECT_TRUE(ClipUtil::getClip(clip.get(), "btn_no")->visible());
    EXPECT_FALSE(ClipUtil::getClip(clip.get(), "btn_ok")->visible());
    clickNode(*ClipUtil::getClip(clip.get(), "btn_yes"));
    // The assertion ends the test on a wrong count, so events[0] is not read from an empty list.
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].params->button->getName(), "btn_yes");
    EXPECT_EQ(clip->parent(), nullptr);
}

TEST_F(RealTemplatesTest, SliderDragsAcrossItsBar) {
    auto clip = place("Slider", 200, 400);
    lu::LuSlider slider(clip);
    slider.setMinMaxValue(5, 20);
    slider.setValue(12);
    EXPECT_EQ(ClipUtil::getTextField(clip.get(), "textField_value")->text(), "12");
    luTest::EventRecorder r;
    r.watch(slider, lu::LuSlider::EVENT_VALUE_CHANGED);
    auto thumb = ClipUtil::getClip(clip.get(), "mc_thumb");
    auto t = thumb->localToGlobal({0, 0});
    press(t.x, t.y);
    // A point far to the right in the clip's own units: the thumb stops at the bar's end, so the
    // value is the maximum, 20, without the test knowing the width of the bar in the art.
    auto end = clip->localToGlobal({1000, 0});
    move(end.x, end.y);
    release(end.x, end.y);
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(*r.events[0].params->value, 20);
}

TEST_F(RealTemplatesTest, TooltipClosesByItsButton) {
    auto home = std::make_shared<platform::Sprite>();
    stage().addChild(home);
    auto clip = make("Tooltip");
    home->addChild(clip);
    lu::LuTooltip tooltip(clip, &sounds());
    tooltip.show(true);
    // Lets the shown tooltip run for two frames, so that the stopped clip at the end is the result
    // of the close button.
    ticks(2);
    luTest::EventRecorder r;
    r.watch(tooltip, lu::LuDialog::EVENT_DIALOG_CLOSED);
    clickNode(*ClipUtil::getClip(clip.get(), "btn_close"));
    EXPECT_EQ(r.events.size(), 1u);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(RealTemplatesTest, FadeMessageIsDismissedByAPress) {
    auto parent = std::make_shared<platform::Sprite>();
    stage().addChild(parent);
    auto clip = make("FadeMessage");
    parent->addChild(clip);
    lu::LuPopupFadeMessage message(clip);
    message.showMessageAndFadeOut("Game saved", 3);
    EXPECT_EQ(ClipUtil::getTextField(clip.get(), "textField_message")->text(), "Game saved");
    // No tick has run since the message was shown, so the 3 second fade cannot be what hides it.
    pressNode(*clip);
    EXPECT_FALSE(message.isVisible());
}

TEST_F(RealTemplatesTest, DebugConsoleTakesATypedCommand) {
    lu::DebugConsole console(make("DebugConsoleClip"));
    auto clip = console.getClip();
    console.addTo(stage());
    console.setPosition(0, 120);
    luTest::EventRecorder r;
    r.watch(console, lu::DebugConsole::EVENT_DEBUG_COMMAND);
    auto command = ClipUtil::getTextField(clip.get(), "textField_command");
    EXPECT_FALSE(command->visible());  // folded at construction
    clickNode(*clip->getChildByName("btn_toggle"));
    // A hidden field could not be clicked below, so the test ends here if the console did not
    // unfold.
    ASSERT_TRUE(command->visible());
    // The click puts the field in focus, and the typed text goes to the focused field.
    clickNode(*command);
    // The blanks around the word check the trimming: the event must carry "adc" alone.
    stage().handleTextInput("  adc ");
    clickNode(*clip->getChildByName("btn_doCommand"));
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].params->command, "adc");
    EXPECT_EQ(command->text(), "");
    clickNode(*clip->getChildByName("btn_toggle2"));
    EXPECT_FALSE(command->visible());
}

}  // namespace
