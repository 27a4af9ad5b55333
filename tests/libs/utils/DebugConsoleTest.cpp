// DebugConsole through real pointer and keyboard input: folding, typing, sending and clearing.
#include <gtest/gtest.h>

#include "../support/HeadlessFixture.h"
#include "libs/utils/ClipUtil.h"
#include "libs/utils/DebugConsole.h"

namespace {

using lu::ClipUtil;
using lu::DebugConsole;

// Parts shown in the template are hidden by the fold at construction, and the other way round.
const char* const CONSOLE_LIBRARY = R"(<library>
  <template name="TestConsole">
    <clip name="mc_bgr" visible="false"><shape name="bg"><rect w="480" h="150" fill="#000000"/></shape></clip>
    <text name="textField_debug" w="400" h="100" text="old output"/>
    <text name="textField_command" type="input" y="110" w="300" h="24"/>
    <clip name="btn_toggle" x="420"><shape name="s"><rect w="40" h="40" fill="#444444"/></shape></clip>
    <clip name="btn_toggle2" x="420" y="50" visible="false"><shape name="s"><rect w="40" h="40" fill="#444444"/></shape></clip>
    <clip name="btn_doCommand" x="310" y="110"><shape name="s"><rect w="40" h="24" fill="#448844"/></shape></clip>
    <clip name="btn_clear" x="360" y="110"><shape name="s"><rect w="40" h="24" fill="#884444"/></shape></clip>
    <clip name="btn_pause" x="420" y="100"><shape name="s"><rect w="40" h="40" fill="#444488"/></shape></clip>
  </template>
  <template name="TestMinimalConsole">
    <text name="textField_debug" w="400" h="100"/>
    <clip name="btn_toggle" x="420"><shape name="s"><rect w="40" h="40" fill="#444444"/></shape></clip>
  </template>
</library>)";

// Puts a full console on the stage, already folded by its constructor, and drives it by pointer
// and text input. Tests read the outcome back from the clip's parts and from the recorded command
// events. A test that needs the command line or the buttons beside it has to call unfold() first.
class ConsoleTest : public luTest::HeadlessTest {
protected:
    ConsoleTest() {
        // The library has to be loaded before make() can build a template from it, and the console
        // needs the finished clip.
        loadLibrary(CONSOLE_LIBRARY);
        clip = make("TestConsole");
        console = std::make_unique<DebugConsole>(clip);
        console->addTo(stage());
        // The hide test reads this 120 back from the clip's y.
        console->setPosition(0, 120);
        recorder.watch(*console, DebugConsole::EVENT_DEBUG_COMMAND);
    }
    std::shared_ptr<platform::DisplayObject> part(const char* name) const { return clip->getChildByName(name); }
    std::shared_ptr<platform::TextField> field(const char* name) const { return ClipUtil::getTextField(clip.get(), name); }
    // Aims at the part's current centre instead of calling the console. By the template's numbers
    // the middle of btn_toggle is 440, 20 in the clip, so 440, 140 on the stage after the move by
    // 120. The part must exist, as the pointer is not checked.
    void pressPart(const char* name) {
        auto c = centreOf(*part(name));
        press(c.x, c.y);
        release(c.x, c.y);
    }
    void unfold() { pressPart("btn_toggle"); }
    /// Clicks into the command line and types `text` there.
    void type(const std::string& text) {
        // The press comes first because typed text reaches the field only after it has been
        // pressed. The field must be unfolded by then.
        pressPart("textField_command");
        stage().handleTextInput(text);
    }
    std::vector<std::string> commands() const {
        std::vector<std::string> out;
        // An event without a command shows up as "?", which keeps it apart from a command that was
        // sent but is empty.
        for (const auto& e : recorder.events) out.push_back(e.params && e.params->command ? *e.params->command : "?");
        return out;
    }

    // Members are destroyed in reverse order: the recorder goes first, then the console it
    // watches, then the clip the console works on.
    std::shared_ptr<platform::MovieClip> clip;
    std::unique_ptr<DebugConsole> console;
    luTest::EventRecorder recorder;
};

// The parts whose visibility flips on a fold. btn_toggle is left out because it stays visible in
// both states. The names must exist in TestConsole, since the tests dereference the parts
// unchecked.
const char* const FOLDING_PARTS[] = {"textField_debug", "textField_command", "btn_toggle2", "btn_doCommand",
                                     "btn_clear",       "btn_pause",         "mc_bgr"};

// Folding inverts a part's visible flag rather than setting it to false, so the two parts the
// template hides come out shown.
TEST_F(ConsoleTest, ConstructionFoldsEveryPartButTheToggle) {
    EXPECT_EQ(DebugConsole::getInstance(), console.get());
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_FALSE(part("textField_debug")->visible());
    EXPECT_FALSE(part("textField_command")->visible());
    EXPECT_FALSE(part("btn_doCommand")->visible());
    EXPECT_FALSE(part("btn_clear")->visible());
    EXPECT_FALSE(part("btn_pause")->visible());
    EXPECT_TRUE(part("btn_toggle2")->visible());  // hidden in the template
    EXPECT_TRUE(part("mc_bgr")->visible());       // hidden in the template
    EXPECT_TRUE(part("btn_toggle")->visible());
}

TEST_F(ConsoleTest, EachTogglePressInvertsEveryPart) {
    // The folded state is recorded first and later states are compared with it. For
    // textField_debug that runs false, true, false: inverting twice leads back to the start.
    std::map<std::string, bool> folded;
    for (const char* name : FOLDING_PARTS) folded[name] = part(name)->visible();
    pressPart("btn_toggle2");  // shown while folded, it unfolds too
    for (const char* name : FOLDING_PARTS) EXPECT_NE(part(name)->visible(), folded[name]) << name;
    EXPECT_TRUE(part("btn_toggle")->visible());
    // The first press hid btn_toggle2 along with the flip, so the way back goes through
    // btn_toggle.
    pressPart("btn_toggle");
    for (const char* name : FOLDING_PARTS) EXPECT_EQ(part(name)->visible(), folded[name]) << name;
    EXPECT_TRUE(part("btn_toggle")->visible());
}

struct CommandCase {
    const char* typed;
    const char* sent;
    // The quotes make leading and trailing blanks visible in the test's output.
    friend std::ostream& operator<<(std::ostream& os, const CommandCase& c) { return os << '"' << c.typed << '"'; }
};

// ConsoleTest already brings the test base class, so the parameter comes from WithParamInterface;
// TestWithParam would add a second such base.
class ConsoleCommands : public ConsoleTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ConsoleCommands, ATypedCommandIsSentTrimmedAndTheLineEmptied) {
    unfold();
    type(GetParam().typed);
    // The field still holds the text as typed, which shows that trimming happens on sending. For "
    // adc  " the field keeps both pairs of blanks while the event carries "adc".
    EXPECT_EQ(field("textField_command")->text(), GetParam().typed);
    pressPart("btn_doCommand");
    EXPECT_EQ(commands(), (std::vector<std::string>{GetParam().sent}));
    EXPECT_EQ(field("textField_command")->text(), "");
}

// Blanks inside a command survive, as in "two words ". The last two cases expect one event with an
// empty command, so a blank line is still sent and not swallowed.
INSTANTIATE_TEST_SUITE_P(Trimming, ConsoleCommands,
                         ::testing::Values(CommandCase{"  adc  ", "adc"}, CommandCase{"noadc", "noadc"},
                                           CommandCase{"\tadc", "adc"}, CommandCase{"two words ", "two words"},
                                           CommandCase{"   ", ""}, CommandCase{"", ""}));

TEST_F(ConsoleTest, TypingGoesIntoTheCommandLineOnlyOnceItIsPressed) {
    unfold();
    // No field has been pressed yet, so this text must not turn up in the command line.
    stage().handleTextInput("lost");
    EXPECT_EQ(field("textField_command")->text(), "");
    type("adcx");
    // Backspace takes the x off "adcx", and the command sent next must be the edited text.
    stage().handleKeyDown("Backspace");
    EXPECT_EQ(field("textField_command")->text(), "adc");
    pressPart("btn_doCommand");
    EXPECT_EQ(commands(), (std::vector<std::string>{"adc"}));
}

TEST_F(ConsoleTest, ClearEmptiesOutputAndCommandLine) {
    unfold();
    type("half typed");
    // Both fields hold text at this point, "old output" from the template and the half-typed
    // command, so finding them empty is the button's doing. The command is dropped without being
    // sent.
    pressPart("btn_clear");
    EXPECT_EQ(field("textField_command")->text(), "");
    EXPECT_EQ(field("textField_debug")->text(), "");
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(ConsoleTest, PauseFlipsItsFlag) {
    unfold();
    EXPECT_FALSE(console->isPaused());
    pressPart("btn_pause");
    EXPECT_TRUE(console->isPaused());
    pressPart("btn_pause");
    EXPECT_FALSE(console->isPaused());
}

TEST_F(ConsoleTest, FoldedButtonsTakeNoPress) {
    // The console is still folded here. The hidden button's centre can be worked out all the same,
    // and a press there must send no command.
    auto c = centreOf(*part("btn_doCommand"));
    press(c.x, c.y);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(ConsoleTest, TraceTextChangesNothingOnScreen) {
    unfold();
    // One text goes through the static call to the current instance, the other straight to the
    // object. Neither reaches the output field, whereas clear() does empty it.
    DebugConsole::traceMe("hello");
    console->traceLine("world");
    EXPECT_EQ(field("textField_debug")->text(), "old output");
    console->clear();
    EXPECT_EQ(field("textField_debug")->text(), "");
}

TEST_F(ConsoleTest, ASecondConsoleLeavesTheFirstAsTheInstance) {
    // The second console gets a clip of its own, so that its untouched state can be told from the
    // folded first one.
    auto otherClip = make("TestConsole");
    DebugConsole second(otherClip);
    EXPECT_EQ(DebugConsole::getInstance(), console.get());
    // The second one does nothing: no fold, no subscriptions.
    EXPECT_TRUE(otherClip->getChildByName("textField_debug")->visible());
    // The optional is empty, which is different from a count of zero.
    EXPECT_FALSE(second.outsideSubscriptionCount().has_value());
    second.hide();
    // This would move the clip to x 5 if the console had taken hold of it.
    second.setPosition(5, 5);
    EXPECT_EQ(otherClip->x(), 0);
}

TEST_F(ConsoleTest, HideTakesTheClipOffAndAddToDoesNotShowIt) {
    EXPECT_EQ(clip->y(), 120);
    console->hide();
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_FALSE(clip->visible());
    auto root = std::make_shared<platform::Sprite>();
    // Without another child in the container the clip would be on top whatever addTo() did.
    root->addChild(std::make_shared<platform::Sprite>());
    console->addTo(*root);
    EXPECT_TRUE(ClipUtil::isOnTop(clip.get()));
    EXPECT_FALSE(clip->visible());
}

TEST_F(ConsoleTest, CleanupDetachesTheButtons) {
    unfold();
    // A command is waiting in the field and the buttons are visible, so the missing event below
    // shows that the button was detached.
    type("adc");
    console->cleanup();
    EXPECT_EQ(field("textField_debug")->text(), "");
    pressPart("btn_doCommand");
    pressPart("btn_toggle");
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(part("btn_doCommand")->visible());  // the toggle no longer folds
}

TEST_F(ConsoleTest, DestroyingTheInstanceClearsIt) {
    // The recorder outlives the console it watched here. With the instance gone, a trace has
    // nowhere to go and must do nothing, and the next console built takes the free place.
    console.reset();
    EXPECT_EQ(DebugConsole::getInstance(), nullptr);
    DebugConsole::traceMe("nobody listens");
    DebugConsole next(make("TestConsole"));
    EXPECT_EQ(DebugConsole::getInstance(), &next);
}

TEST(DebugConsoleAlone, TraceBeforeAnyConsoleIsHarmless) {
    // This must hold before the trace, or the call would reach a live console and the case without
    // one would go untested.
    ASSERT_EQ(DebugConsole::getInstance(), nullptr);
    DebugConsole::traceMe("early");
}

// Does not build on ConsoleTest, because the console made there would already be the instance and
// one made here would stay inert.
class MinimalConsoleTest : public luTest::HeadlessTest {};

TEST_F(MinimalConsoleTest, OptionalPartsMayBeMissing) {
    loadLibrary(CONSOLE_LIBRARY);
    auto clip = make("TestMinimalConsole");
    DebugConsole console(clip);
    console.addTo(stage());
    EXPECT_FALSE(clip->getChildByName("textField_debug")->visible());
    auto toggle = clip->getChildByName("btn_toggle");
    // The fold and the unfold both have to cope with the absent parts, and so does the cleanup at
    // the end.
    clickNode(*toggle);
    EXPECT_TRUE(clip->getChildByName("textField_debug")->visible());
    console.cleanup();
}

TEST_F(MinimalConsoleTest, NoClipMakesNoConsole) {
    // A console without a clip must not claim the instance.
    DebugConsole console(nullptr);
    EXPECT_EQ(DebugConsole::getInstance(), nullptr);
}

}  // namespace
