// The script runner: its error messages, and each command's effect on a tiny scene.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "TestScene.h"
#include "platform/headless/ScriptRunner.h"

using namespace platform;
using headlessTest::HeadlessRuntime;
using headlessTest::TempDir;

namespace {

// A file that cannot be opened reads as an empty string, so a missing dump shows up as a failed
// search in the text.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

/// Stage ← "Scene" at (100, 50) ← "btn", an 80 × 40 box at (20, 30): stage (120, 80)–(200, 120).
/// Beside it a two-frame clip "face", a text field "label" and an unnamed box.
class RunnerTest : public ::testing::Test {
protected:
    // Builds the scene anew for each test, without a tick or a pointer event, so tick counts and
    // the log start at zero.
    void SetUp() override {
        scene = std::make_shared<Sprite>();
        scene->setName("Scene");
        scene->setX(100);
        scene->setY(50);
        button = headlessTest::box("btn", 20, 30, 80, 40, 0x3366CC);
        // The order of adding fixes the index paths: "btn" is #0 in the scene, and on the stage
        // the scene is #0 and the unnamed box #1.
        scene->addChild(button);
        face = std::make_shared<MovieClip>();
        face->setName("face");
        face->setTimeline(std::make_shared<headlessTest::UpDownTimeline>());
        // Needs the timeline set above, which knows the label. "down" is the second frame, the one
        // the dump test expects.
        face->gotoAndStop("down");
        face->setX(300);
        face->setY(300);
        face->addChild(headlessTest::box("bg", 0, 0, 10, 10, 0x000000));
        scene->addChild(face);
        label = std::make_shared<TextField>();
        label->setName("label");
        // The quotes and the line break are there for the dump, which has to escape them.
        label->setText("Say \"hi\"\n");
        label->setX(500);
        scene->addChild(label);
        h.stage().addChild(scene);
        // With an empty name the box can be reached just by its index.
        h.stage().addChild(headlessTest::box("", 900, 600, 10, 10, 0x00FF00));

        for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK,
                                 MouseEvent::MOUSE_MOVE}) {
            // Writes type@x,y in stage coordinates, cut to whole numbers. Only what reaches the
            // button is logged; events elsewhere leave no entry.
            button->addEventListener(type, Listener::function(this, "mouse", [this](Event& e) {
                auto& m = static_cast<MouseEvent&>(e);
                log.push_back(m.type() + "@" + std::to_string(int(m.stageX)) + "," + std::to_string(int(m.stageY)));
            }));
        }
        for (const char* type : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END}) {
            button->addEventListener(type, Listener::function(this, "touch", [this](Event& e) {
                auto& t = static_cast<TouchEvent&>(e);
                log.push_back(t.type() + "#" + std::to_string(t.touchPointID));
            }));
        }
    }

    // The name given here is the one that error messages carry. Runs in one test share the runner,
    // the runtime and both output streams, so a test that checks a second error clears `err`
    // first.
    int run(const std::string& script) {
        std::istringstream in(script);
        return runner.run(in, "test.txt");
    }
    /// The log without pointer moves.
    std::vector<std::string> presses() const {
        std::vector<std::string> r;
        for (const auto& s : log)
            if (s.rfind(MouseEvent::MOUSE_MOVE, 0) != 0) r.push_back(s);
        return r;
    }

    HeadlessRuntime h;
    std::ostringstream out, err;
    // Built from the members above it, so it has to stay below them.
    ScriptRunner runner{*h.runtime, *h.device, out, err};
    SpritePtr scene, button;
    MovieClipPtr face;
    TextFieldPtr label;
    std::vector<std::string> log;
};

// ---- Errors ----

struct ErrorCase {
    const char* script;
    // Counted from 1, with blank and comment lines included.
    int line;
    const char* message;
};

// The fixture already derives from ::testing::Test, so the parameter comes from the interface
// class; TestWithParam would bring in a second Test base.
class RunnerErrors : public RunnerTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(RunnerErrors, StopTheRunNamingFileAndLine) {
    const ErrorCase& c = GetParam();
    EXPECT_EQ(run(c.script), 1);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(err.str().rfind("test.txt:" + std::to_string(c.line) + ": ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    // In the first row a valid "tick 1" follows the bad line; a count of 0 shows that the run
    // stopped before it.
    EXPECT_EQ(h.runtime->tickCount(), 0u) << "nothing after the bad line runs";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunnerErrors,
    ::testing::Values(
        ErrorCase{"# comment\n\n   \nbogus 1\ntick 1\n", 4, "unknown command 'bogus'"},
        ErrorCase{"tick\n", 1, "tick: missing arguments (usage: tick N)"},
        ErrorCase{"tick x\n", 1, "'x' is not a whole number"},
        ErrorCase{"tick 1.5\n", 1, "'1.5' is not a whole number"},
        ErrorCase{"tick -1\n", 1, "below 0"},
        ErrorCase{"tick 1 2\n", 1, "tick: too many arguments"},
        ErrorCase{"move 1 2\nclick 10\n", 2, "click: missing arguments (usage: click X Y)"},
        ErrorCase{"click 10 y\n", 1, "'y' is not a number"},
        ErrorCase{"press 1 2 3\n", 1, "too many arguments"},
        ErrorCase{"drag 1 2 3\n", 1, "usage: drag X1 Y1 X2 Y2 [STEPS]"},
        ErrorCase{"drag 1 2 3 4 0\n", 1, "below 1"},
        ErrorCase{"touch hover 1 2 3\n", 1, "'hover' is not begin, move or end"},
        ErrorCase{"touch begin one 2 3\n", 1, "'one' is not a whole number"},
        ErrorCase{"wait -5\n", 1, "negative"},
        ErrorCase{"wait soon\n", 1, "not a number"},
        ErrorCase{"resize 0 100\n", 1, "below 1"},
        ErrorCase{"type\n", 1, "type: missing arguments"},
        ErrorCase{"key\n", 1, "key: missing arguments"},
        ErrorCase{"wheel 1\n", 1, "wheel: missing arguments"},
        ErrorCase{"wheel 0 1 5\n", 1, "wheel: give both X and Y, or neither"},
        ErrorCase{"wheel 0 down\n", 1, "wheel: 'down' is not a number"},
        ErrorCase{"dump a b\n", 1, "dump: too many arguments"},
        ErrorCase{"shot\n", 1, "shot: missing arguments"},
        ErrorCase{"activate now\n", 1, "too many arguments"},
        ErrorCase{"quit now\n", 1, "quit: too many arguments"},
        ErrorCase{"click-name Scene/nothing\n", 1, "no node at Scene/nothing"},
        ErrorCase{"click-name Scene//btn\n", 1, "no node at Scene//btn"},
        ErrorCase{"click-name Scene/face/bg/deeper\n", 1, "no node at Scene/face/bg/deeper"},
        ErrorCase{"tap-name Scene/nothing\n", 1, "tap-name: no node at Scene/nothing"},
        ErrorCase{"tap-name\n", 1, "tap-name: missing arguments"},
        ErrorCase{"turn rotatedLeft\n", 1, "turn: a desktop's window does not turn"},
        ErrorCase{"turn sideways\n", 1, "turn: 'sideways' is not default, rotatedLeft, rotatedRight or upsideDown"},
        ErrorCase{"shot /no/such/folder/x.png\n", 1, "shot: cannot write /no/such/folder/x.png"},
        ErrorCase{"shot x.png 200x100 0 0 10\n", 1, "a part of the window is X Y W H, all four"},
        ErrorCase{"shot x.png 200x100 150 0 60 10\n", 1, "the part 60x10 at 150,0 leaves the picture"},
        ErrorCase{"shot x.png 200x100 0 0 0 10\n", 1, "below 1"},
        ErrorCase{"dump /no/such/folder/x.json\n", 1, "dump: cannot write"}));

TEST_F(RunnerTest, ScriptFileErrorsNameTheFile) {
    TempDir dir;
    auto script = dir.path() / "broken.txt";
    std::ofstream(script) << "tick 1\n\nfly 3\n";
    EXPECT_EQ(runner.runFile(script.string()), 1);
    EXPECT_EQ(err.str(), script.string() + ":3: unknown command 'fly'\n");
    EXPECT_EQ(h.runtime->tickCount(), 1u);

    err.str("");
    EXPECT_EQ(runner.runFile((dir.path() / "absent.txt").string()), 1);
    // There is no line to name yet, so the message follows the file's name directly.
    EXPECT_NE(err.str().find("absent.txt: cannot open"), std::string::npos);
}

TEST_F(RunnerTest, DashReadsStandardInput) {
    std::istringstream in("tick 2\nnope\n");
    // Standard input is shared by the whole test program. The old buffer goes back before the
    // checks and before `in` is destroyed, or std::cin would be left with a dead buffer.
    auto* saved = std::cin.rdbuf(in.rdbuf());
    int rc = runner.runFile("-");
    std::cin.rdbuf(saved);
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(err.str(), "<stdin>:2: unknown command 'nope'\n");
    EXPECT_EQ(h.runtime->tickCount(), 2u);
}

// ---- Time ----

TEST_F(RunnerTest, TickAndWaitFollowTheFrameRate) {
    h.stage().setFrameRate(40);
    ASSERT_EQ(run("tick 4\n"), 0);
    EXPECT_NEAR(h.device->milliseconds(), 100, 1e-9);
    h.stage().setFrameRate(60);
    // The new rate applies to the next command: 1000 ms at 60 frames a second is 60 ticks, on top
    // of the four that took 100 ms.
    ASSERT_EQ(run("wait 1000\n"), 0);
    EXPECT_EQ(h.runtime->tickCount(), 4u + 60u);
    EXPECT_NEAR(h.device->milliseconds(), 1100, 1e-6);
}

// ---- Pointer and touch ----

TEST_F(RunnerTest, ClickMovesThereThenPressesAndReleases) {
    ASSERT_EQ(run("click 160 100\n"), 0);
    // The move comes first, so the button is already under the pointer when it is pressed; the
    // click follows the release.
    std::vector<std::string> expected = {"mouseMove@160,100", "mouseDown@160,100", "mouseUp@160,100",
                                         "click@160,100"};
    EXPECT_EQ(log, expected);
}

TEST_F(RunnerTest, PressOnReleaseOffIsNoClick) {
    // The button ends at x = 200, so the release at 400 misses it, and it hears neither mouseUp
    // nor click.
    ASSERT_EQ(run("press 130 90\nrelease 400 90\n"), 0);
    std::vector<std::string> expected = {"mouseDown@130,90"};
    EXPECT_EQ(presses(), expected);
    // The stage still takes note of the release, so the next press starts afresh.
    EXPECT_FALSE(h.stage().pointerDown());
}

TEST_F(RunnerTest, DragPressesMovesInStepsAndReleases) {
    ASSERT_EQ(run("drag 130 90 190 110 4\n"), 0);
    // Four steps from (130, 90) to (190, 110) are 15 and 5 pixels each, and the last lands on the
    // end point. The drag ends on the node it began on, so a click follows.
    std::vector<std::string> expected = {"mouseMove@130,90", "mouseDown@130,90", "mouseMove@145,95",
                                         "mouseMove@160,100", "mouseMove@175,105", "mouseMove@190,110",
                                         "mouseUp@190,110", "click@190,110"};
    EXPECT_EQ(log, expected);
    log.clear();
    ASSERT_EQ(run("drag 130 90 190 90\n"), 0);
    int moves = 0;
    for (const auto& s : log) moves += s.rfind("mouseMove", 0) == 0;
    EXPECT_EQ(moves, 8 + 1);  // eight steps plus the move to the start point
}

TEST_F(RunnerTest, TouchCommandsCarryTheTouchId) {
    ASSERT_EQ(run("touch begin 7 150 100\ntouch move 7 160 100\ntouch end 7 160 100\n"), 0);
    std::vector<std::string> touches;
    // Keeps just the touch entries, so the check says nothing about mouse events that may go with
    // them.
    for (const auto& s : log)
        if (s.rfind("touch", 0) == 0) touches.push_back(s);
    std::vector<std::string> expected = {"touchBegin#7", "touchMove#7", "touchEnd#7"};
    EXPECT_EQ(touches, expected);
}

// ---- click-name ----

TEST_F(RunnerTest, ClickNameClicksTheCentreOfTheNode) {
    // Three ways to name one node: the path from the stage, a bare name found deeper in the tree,
    // and child indexes.
    for (const char* path : {"Scene/btn", "btn", "#0/#0"}) {
        log.clear();
        ASSERT_EQ(run(std::string("click-name ") + path + "\n"), 0) << path << ": " << err.str();
        std::vector<std::string> expected = {"mouseDown@160,100", "mouseUp@160,100", "click@160,100"};
        EXPECT_EQ(presses(), expected) << path;
    }
}

TEST_F(RunnerTest, ClickNameRefusesHiddenAndCoveredNodes) {
    // The button's own flag stays true; hiding its parent is enough to have it refused.
    scene->setVisible(false);
    EXPECT_EQ(run("click-name Scene/btn\n"), 1);
    EXPECT_EQ(err.str(), "test.txt:1: click-name: Scene/btn is not visible\n");
    scene->setVisible(true);

    err.str("");
    // Added last, so it lies on top of the scene and takes the hit at the button's centre.
    h.stage().addChild(headlessTest::box("cover", 0, 0, 1067, 720, 0x000000));
    EXPECT_EQ(run("click-name Scene/btn\n"), 1);
    EXPECT_NE(err.str().find("Scene/btn is covered at (160, 100) by cover"), std::string::npos) << err.str();
    // Covers both refusals: the check comes before the press, so the button heard nothing.
    EXPECT_TRUE(presses().empty());
}

// A finger instead of the mouse: the first touch point begins and ends at the centre; in
// touch-point mode the stage makes the press, release and click of it, as a button hears them.
TEST_F(RunnerTest, TapNameTouchesTheCentreOfTheNodeWithTheFirstFinger) {
    ASSERT_EQ(run("tap-name Scene/btn\n"), 0) << err.str();
    // Outside touch-point mode a tap gives touches and no mouse events.
    EXPECT_EQ(log, (std::vector<std::string>{"touchBegin#0", "touchEnd#0"}));
    log.clear();
    h.stage().setTouchPointMode(true);
    ASSERT_EQ(run("tap-name btn\n"), 0) << err.str();
    EXPECT_EQ(presses(), (std::vector<std::string>{"touchBegin#0", "mouseDown@160,100", "touchEnd#0",
                                                   "mouseUp@160,100", "click@160,100"}));
    h.stage().addChild(headlessTest::box("cover", 0, 0, 1067, 720, 0x000000));
    // Cleared so that the check below sees only what the refused tap sends, which is nothing.
    log.clear();
    EXPECT_EQ(run("tap-name Scene/btn\n"), 1);
    EXPECT_NE(err.str().find("tap-name: Scene/btn is covered at (160, 100) by cover"), std::string::npos) << err.str();
    EXPECT_TRUE(log.empty());
}

// ---- Output ----

TEST_F(RunnerTest, DumpListsEveryNodeWithItsFacts) {
    TempDir dir;
    auto file = dir.path() / "tree.json";
    face->setVisible(false);
    face->setAlpha(0.5);
    // Two ticks at the stage's rate of 40 put the clock at the 50 ms that the dump must show.
    ASSERT_EQ(run("tick 2\ndump " + file.string() + "\n"), 0) << err.str();
    EXPECT_TRUE(out.str().empty());
    std::string json = readFile(file);
    // One node a line: the line of the node at `path`.
    auto entry = [&](const std::string& path) {
        // The closing quote and comma are part of the search, so "Scene/face" does not match the
        // line of "Scene/face/bg".
        size_t at = json.find("{\"path\": \"" + path + "\",");
        if (at == std::string::npos) return std::string("(no entry for " + path + ")");
        return json.substr(at, json.find('\n', at) - at);
    };
    EXPECT_NE(json.find("\"stage\": {\"width\": 1067, \"height\": 720, \"frameRate\": 40, \"timeMs\": 50, "
                        "\"ticks\": 2, \"fullscreen\": false, \"orientation\": \"default\"}"),
              std::string::npos)
        << json;
    // Bounds are in stage coordinates: the scene's (100, 50) plus the button's (20, 30) gives
    // (120, 80).
    EXPECT_EQ(entry("Scene/btn"),
              "{\"path\": \"Scene/btn\", \"kind\": \"Sprite\", \"name\": \"btn\", \"bounds\": {\"x\": 120, "
              "\"y\": 80, \"width\": 80, \"height\": 40}, \"visible\": true, \"shown\": true, \"alpha\": 1},");
    std::string clip = entry("Scene/face");
    EXPECT_NE(clip.find("\"kind\": \"MovieClip\", \"name\": \"face\""), std::string::npos) << clip;
    // Frames count from 1. The extra facts stand at the end of the line, after those that the
    // sprite has too.
    EXPECT_NE(clip.find("\"visible\": false, \"shown\": false, \"alpha\": 0.5, \"frame\": 2, "
                        "\"totalFrames\": 2, \"label\": \"down\"}"),
              std::string::npos)
        << clip;
    // "visible" is the node's own flag and "shown" takes its parents into account, so a child of
    // the hidden clip has true and false.
    EXPECT_NE(entry("Scene/face/bg").find("\"visible\": true, \"shown\": false"), std::string::npos);
    std::string text = entry("Scene/label");
    EXPECT_NE(text.find("\"kind\": \"TextField\""), std::string::npos) << text;
    // The line break is written as an escape, which keeps the node on one line, as `entry` needs.
    EXPECT_NE(text.find("\"text\": \"Say \\\"hi\\\"\\n\"}"), std::string::npos) << text;
    EXPECT_NE(entry("#1").find("\"name\": \"\", \"bounds\": {\"x\": 900, \"y\": 600, \"width\": 10"),
              std::string::npos)
        << json;

    ASSERT_EQ(run("dump\n"), 0);
    // Nothing ran between the two dumps, so the texts are equal to the last byte.
    EXPECT_EQ(out.str(), json);  // without a file it goes to the output
}

TEST_F(RunnerTest, ShotWritesThePng) {
    TempDir dir;
    auto file = dir.path() / "shot.png";
    ASSERT_EQ(run("shot " + file.string() + "\n"), 0) << err.str();
    auto image = BitmapData::fromPng(file.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 1067);
    // The button's centre, in its colour at full alpha: without a size the picture has the stage's
    // scale, so stage coordinates are pixel positions.
    EXPECT_EQ(image->getPixel32(160, 100), 0xFF3366CCu);
}

TEST_F(RunnerTest, AShotOfAPartOfAWindowIsThatPartPixelForPixel) {
    TempDir dir;
    const auto whole = dir.path() / "whole.png", part = dir.path() / "part.png";
    // The part is given in pixels of the 1600x1080 picture, not in stage units: X 200, Y 150, then
    // 300 wide and 120 high.
    ASSERT_EQ(run("shot " + whole.string() + " 1600x1080\nshot " + part.string() + " 1600x1080 200 150 300 120\n"), 0)
        << err.str();
    const auto a = BitmapData::fromPng(whole.string()), b = BitmapData::fromPng(part.string());
    // Stops here if either picture cannot be read, since the lines below use both.
    ASSERT_TRUE(a && b);
    ASSERT_EQ(b->width(), 300);
    ASSERT_EQ(b->height(), 120);
    // Every seventh pixel both ways, 43 × 18 = 774 samples, is compared with the whole picture at
    // an offset of (200, 150). The first difference ends the test.
    for (int y = 0; y < 120; y += 7)
        for (int x = 0; x < 300; x += 7) ASSERT_EQ(b->getPixel32(x, y), a->getPixel32(200 + x, 150 + y)) << x << "," << y;
}

// ---- Keys, notices, quitting ----

TEST_F(RunnerTest, TypeAndKeyReachTheStage) {
    std::vector<std::string> keys;
    for (const char* type : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP, KeyboardEvent::TEXT_INPUT}) {
        h.stage().addEventListener(type, Listener::function(this, "keys", [&](Event& e) {
            auto& k = static_cast<KeyboardEvent&>(e);
            keys.push_back(k.type() + ":" + (k.type() == KeyboardEvent::TEXT_INPUT ? k.text : k.key));
        }));
    }
    // Spaces around the text are dropped and those inside it are kept, and the text arrives as one
    // event. A key gives a down and an up.
    ASSERT_EQ(run("type  hello   world \nkey Return\n"), 0) << err.str();
    std::vector<std::string> expected = {"textInput:hello   world", "keyDown:Return", "keyUp:Return"};
    EXPECT_EQ(keys, expected);
}

// Modifier prefixes are taken off the name; a name may hold spaces, and "+" alone is a key.
TEST_F(RunnerTest, KeyChordsCarryTheirModifiers) {
    std::vector<std::string> seen;
    h.stage().addEventListener(KeyboardEvent::KEY_DOWN, Listener::function(this, "keys", [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        const auto& m = k.modifiers;
        // The modifiers are written in a fixed order, whatever their order in the script.
        seen.push_back(k.key + (m.shift ? " shift" : "") + (m.ctrl ? " ctrl" : "") + (m.alt ? " alt" : "") +
                       (m.command ? " cmd" : "") + (k.repeat ? " repeat" : ""));
    }));
    // In "Shift++" the first plus ends the prefix and the second is the key. "Keypad Enter" stays
    // one name, so the rest of the line is a single argument.
    ASSERT_EQ(run("key Shift+Tab\nkey Ctrl+Alt+Q\nkey Cmd+Q\nkey Keypad Enter\nkey +\nkey Shift++\nkey F11\n"), 0)
        << err.str();
    EXPECT_EQ(seen, (std::vector<std::string>{"Tab shift", "Q ctrl alt", "Q cmd", "Keypad Enter", "+", "+ shift",
                                              "F11"}));
}

// The wheel goes to the node under the pointer and bubbles; with X Y the pointer moves first.
TEST_F(RunnerTest, WheelReachesTheNodeUnderThePointer) {
    std::vector<std::string> seen;
    // Makes a listener for each place. `who` is copied into it because the parameter is gone once
    // record() returns, while `seen` is shared by reference.
    auto record = [&](const char* who) {
        return [&seen, who](Event& e) {
            auto& w = static_cast<platform::MouseEvent&>(e);
            // Times ten before the cut to a whole number keeps one decimal: -1.5 is written as
            // -15.
            seen.push_back(std::string(who) + " " + std::to_string(int(w.deltaX * 10)) + " " +
                           std::to_string(int(w.deltaY * 10)) + " at " + std::to_string(int(w.stageX)));
        };
    };
    h.stage().addEventListener(platform::MouseEvent::MOUSE_WHEEL, Listener::function(this, "stage", record("stage")));
    button->addEventListener(platform::MouseEvent::MOUSE_WHEEL, Listener::function(this, "btn", record("btn")));
    // The second command has no position and goes to the button again, where the first left the
    // pointer. At (900, 600) lies the unnamed box, so just the stage hears the third, through
    // bubbling.
    ASSERT_EQ(run("wheel 0 -1.5 150 100\nwheel 0.5 2\nwheel 0 1 900 600\n"), 0) << err.str();
    EXPECT_EQ(seen, (std::vector<std::string>{"btn 0 -15 at 150", "stage 0 -15 at 150", "btn 5 20 at 150",
                                              "stage 5 20 at 150", "stage 0 10 at 900"}));
}

TEST_F(RunnerTest, NoticesReachStageAndApplication) {
    std::vector<std::string> notices;
    auto note = [&](const char* who) {
        return [&notices, who](Event& e) { notices.push_back(std::string(who) + ":" + e.type()); };
    };
    for (const char* type : {Event::ACTIVATE, Event::DEACTIVATE}) {
        h.runtime->application().addEventListener(type, Listener::function(this, "app", note("app")));
        h.stage().addEventListener(type, Listener::function(this, "stage", note("stage")));
    }
    h.stage().addEventListener(Event::RESIZE, Listener::function(this, "stage", note("stage")));
    ASSERT_EQ(run("deactivate\nactivate\nresize 800 600\n"), 0) << err.str();
    // Looks for single notices, so the test does not fix their order or forbid further ones.
    auto has = [&](const std::string& s) { return std::find(notices.begin(), notices.end(), s) != notices.end(); };
    EXPECT_TRUE(has("app:deactivate"));
    EXPECT_TRUE(has("stage:deactivate"));
    EXPECT_TRUE(has("app:activate"));
    EXPECT_TRUE(has("stage:resize"));
    EXPECT_TRUE(h.runtime->application().isActive());
    // The command changes the device's window as well as telling the stage.
    EXPECT_EQ(*h.device->windowSize(), (Point{800, 600}));
}

TEST_F(RunnerTest, QuitRunsTheExitNoticeAndEndsTheRun) {
    int exiting = 0;
    h.runtime->application().addEventListener(
        Event::EXITING, Listener::function(this, "exit", [&](Event&) { ++exiting; }));
    // Nothing after "quit" is read as a command: the run returns 0 in spite of "bogus", and the
    // five ticks do not happen.
    EXPECT_EQ(run("tick 1\nquit\ntick 5\nbogus\n"), 0);
    EXPECT_EQ(exiting, 1);
    EXPECT_TRUE(h.device->quitRequested());
    EXPECT_EQ(h.runtime->tickCount(), 1u);
}

TEST_F(RunnerTest, TheApplicationQuittingEndsTheRun) {
    // Calls exit() from inside a command, while the click is being delivered.
    button->addEventListener(MouseEvent::CLICK, Listener::function(this, "quitButton", [this](Event&) {
        h.runtime->application().exit();
    }));
    // The runner sees the quit before it takes the next line, so no tick runs, and the run counts
    // as a success.
    EXPECT_EQ(run("click-name Scene/btn\ntick 3\n"), 0);
    EXPECT_EQ(h.runtime->tickCount(), 0u);
}

// ---- Extra commands ----

TEST_F(RunnerTest, RegisteredCommandsRunWithCheckedArguments) {
    std::vector<std::string> calls;
    // The two numbers are the fewest and the most arguments. The runner checks them before it
    // calls the handler, which may therefore rely on them.
    runner.registerCommand("board", "board [FILE]", 0, 1, [&](const ScriptCommand& c) {
        calls.push_back(std::to_string(c.line) + ":" + c.optional(0).value_or("-"));
        // The handler writes only the message; the runner puts the file and line in front and ends
        // the run with 1.
        if (c.optional(0) == "bad") throw ScriptError("board: cannot show bad");
        // The index names the argument that may hold a file. It is absent in the first run, so the
        // text goes to `out`.
        runner.emit(c, 0, "{\"rows\": 0}\n");
    });
    EXPECT_TRUE(runner.hasCommand("board"));
    EXPECT_EQ(run("board\n# note\nboard a b\n"), 1);
    EXPECT_EQ(err.str(), "test.txt:3: board: too many arguments (usage: board [FILE])\n");
    EXPECT_EQ(out.str(), "{\"rows\": 0}\n");

    err.str("");
    EXPECT_EQ(run("\nboard bad\n"), 1);
    EXPECT_EQ(err.str(), "test.txt:2: board: cannot show bad\n");
    std::vector<std::string> expected = {"1:-", "2:bad"};
    EXPECT_EQ(calls, expected);
}

TEST(RunnerOnAPhone, ResizeChangesTheScreenAndTheStageFollowsInNoScale) {
    HeadlessRuntime h(HeadlessConfig::phone());
    h.stage().setScaleMode(ScaleMode::NoScale);
    std::ostringstream out, err;
    ScriptRunner runner(*h.runtime, *h.device, out, err);
    // A resize to portrait is accepted here, although a device profile must give its longer side
    // first.
    std::istringstream script("resize 800 1280\ndump\n");
    ASSERT_EQ(runner.run(script, "phone.txt"), 0) << err.str();
    EXPECT_EQ(h.runtime->application().screenResolution(), (Point{800, 1280}));
    // A phone still has no window after the resize; the new size went to the screen alone.
    EXPECT_FALSE(h.runtime->application().windowSize());
    EXPECT_NE(out.str().find("\"stage\": {\"width\": 800, \"height\": 1280"), std::string::npos) << out.str();
    // Without a size of its own the picture takes that of the stage, so it has followed the resize
    // too.
    EXPECT_EQ(renderStage(h.stage())->width(), 800);
}

// A turn of a phone held landscape: the stage asks first (here a listener refuses upside down);
// a turn it takes to the other landscape side keeps the screen, one to portrait swaps its sides
// and announces the new size.
struct TurnCase {
    const char* turn;
    const char* orientation;  ///< the stage's orientation afterwards
    Point screen;             ///< the screen afterwards
    // Those heard after the announcement at the start.
    int resizes;
};

class RunnerTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(RunnerTurns, AskTheStageAndTurnTheScreenWhenAllowed) {
    const TurnCase& c = GetParam();
    HeadlessRuntime h(HeadlessConfig::phone());
    h.stage().setScaleMode(ScaleMode::NoScale);
    // Comes before the listeners, so its resize is not counted. It also gives the stage the
    // phone's starting orientation, "rotatedRight", which a refused turn leaves in place.
    announceSurface(*h.runtime, *h.device);
    int resizes = 0;
    h.stage().addEventListener(Event::RESIZE, Listener::function(&resizes, "count", [&](Event&) { ++resizes; }));
    h.stage().addEventListener(StageOrientationEvent::ORIENTATION_CHANGING,
                               Listener::function(&resizes, "refuse", [](Event& e) {
                                   // Preventing the default is how a listener refuses the turn;
                                   // the event carries the orientation asked for.
                                   if (static_cast<StageOrientationEvent&>(e).afterOrientation == "upsideDown")
                                       e.preventDefault();
                               }));
    std::ostringstream out, err;
    ScriptRunner runner(*h.runtime, *h.device, out, err);
    std::istringstream script(std::string("turn ") + c.turn + "\ndump\n");
    // A refused turn is no script error: the run goes on to the dump and returns 0.
    ASSERT_EQ(runner.run(script, "turn.txt"), 0) << err.str();
    EXPECT_EQ(h.stage().orientation(), c.orientation);
    EXPECT_EQ(h.device->config().screenResolution, c.screen);
    // In NoScale the stage's width is the screen's, so a turn to portrait shows up here as 800.
    EXPECT_EQ(h.stage().stageWidth(), c.screen.x);
    EXPECT_EQ(resizes, c.resizes);
    EXPECT_NE(out.str().find(std::string("\"orientation\": \"") + c.orientation + "\""), std::string::npos)
        << out.str();
}

// From 1280x800, "default" swaps the sides to 800x1280 with one resize. "rotatedRight" is where
// the phone already is, and "upsideDown" is refused, so both leave everything as it was. The
// function at the end names each test after its turn, so the turns must differ.
INSTANTIATE_TEST_SUITE_P(Table, RunnerTurns,
                         ::testing::Values(TurnCase{"rotatedLeft", "rotatedLeft", {1280, 800}, 0},
                                           TurnCase{"rotatedRight", "rotatedRight", {1280, 800}, 0},
                                           TurnCase{"default", "default", {800, 1280}, 1},
                                           TurnCase{"upsideDown", "rotatedRight", {1280, 800}, 0}),
                         [](const auto& p) { return std::string(p.param.turn); });
