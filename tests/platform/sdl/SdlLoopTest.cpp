// The SDL loop on SDL's dummy video driver: input mapping, notices, quitting, redraw policy.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <unistd.h>
#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/DeviceOrientation.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlDevice.h"
#include "support/ScopedEnv.h"

namespace platform {
namespace {

/// A runtime on an offscreen SDL window of the given size, with a sprite over the whole
/// design space that records what reaches it.
class SdlLoopTest : public ::testing::Test {
protected:
    // The driver names have to be in the environment before the device is made, since SDL reads
    // them as it starts. The tests push their events after this call, when SDL's queue and the
    // window exist.
    void start(int w, int h, ScaleMode mode = ScaleMode::ShowAll) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SdlWindowOptions window;
        window.width = w;
        window.height = h;
        std::unique_ptr<Device> device;
        try {
            device = makeSdlDevice(window);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no dummy SDL video: " << e.what();
        }
        // Taken before the device is moved into the runtime, which owns it from then on. The
        // pointer is good only as long as mRuntime lives.
        mDevice = dynamic_cast<SdlDevice*>(device.get());
        RuntimeOptions options;
        options.assetDir = WS_TEST_ASSET_DIR;
        options.storageDir = mStorage;
        std::filesystem::create_directories(mStorage);
        mRuntime = std::make_unique<Runtime>(std::move(device), options);
        Stage& stage = mRuntime->stage();
        stage.setScaleMode(mode);
        stage.setFrameRate(60);
        // The pad is larger than the stage of these tests, so a press inside the window has
        // something to hit wherever it lands.
        mPad = std::make_shared<Sprite>();
        mPad->graphics().beginFill(0xFF0000);
        mPad->graphics().drawRect(0, 0, 4000, 4000);
        mPad->graphics().endFill();
        stage.addChild(mPad);
        // Mouse events are stored with the id -1 and touches with their own id, which starts at 0,
        // so a test can tell them apart by the sign.
        auto record = [this](Event& e) {
            if (auto* m = dynamic_cast<MouseEvent*>(&e)) mPointer.push_back({m->type(), {m->stageX, m->stageY}, -1});
            if (auto* t = dynamic_cast<TouchEvent*>(&e))
                mPointer.push_back({t->type(), {t->stageX, t->stageY}, t->touchPointID});
        };
        for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, TouchEvent::TOUCH_BEGIN,
                                 TouchEvent::TOUCH_END})
            mPad->addEventListener(type, Listener::function(this, type, record));
    }

    // The runtime goes before its storage folder is deleted and before the driver names are taken
    // out of the environment, so nothing still runs that could use them. mDevice must not be used
    // after the reset.
    void TearDown() override {
        mPad.reset();
        mRuntime.reset();
        std::error_code ec;
        std::filesystem::remove_all(mStorage, ec);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }

    // SDL copies the event into its queue, so the local copy may end here. The result is 1 only
    // when the event was queued; a filtered event gives 0 and an error a negative number.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // The position is in window coordinates, not stage units; turning one into the other is what
    // the mapping tests check.
    void pushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(mDevice->window());
        push(e);
    }
    // SDL gives finger positions as fractions of the window, so 0.5 is the middle whatever the
    // size.
    void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    void pushQuit() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        push(e);
    }
    /// Runs the loop until `ticks` frame ticks have passed, then exits as the application would.
    int runTicks(int ticks, std::function<void(int)> each = {}) {
        // Shared because the listener stays on the stage after this function has returned; a plain
        // local would be gone while the listener still referred to it.
        auto counter = std::make_shared<int>(0);
        mRuntime->stage().addEventListener(Event::ENTER_FRAME, Listener::function(this, "ticks", [=, this](Event&) {
            ++*counter;
            if (each) each(*counter);
            if (*counter == ticks) mRuntime->application().exit();
        }));
        return runSdlLoop(*mRuntime);
    }

    struct Seen {
        std::string type;
        Point at;
        int id;
    };
    // The process id keeps test programs that run at the same time out of each other's storage.
    std::filesystem::path mStorage =
        std::filesystem::temp_directory_path() / ("ws_sdl_loop_" + std::to_string(::getpid()));
    SdlDevice* mDevice = nullptr;
    std::unique_ptr<Runtime> mRuntime;
    std::shared_ptr<Sprite> mPad;
    std::vector<Seen> mPointer;
};

TEST_F(SdlLoopTest, WindowCloseRaisesExitingOnceAndEndsTheLoop) {
    start(1067, 720);
    int exiting = 0;
    mRuntime->application().addEventListener(Event::EXITING,
                                             Listener::function(this, "exit", [&](Event&) { ++exiting; }));
    // Queued before the loop starts, so the loop finds it waiting and ends without needing a tick
    // count.
    pushQuit();
    EXPECT_EQ(runSdlLoop(*mRuntime), 0);
    EXPECT_EQ(exiting, 1);
}

// The close button is a request: a game that cancels it (to ask "Save this game first?") keeps
// running; one that does not ends the loop.
TEST_F(SdlLoopTest, TheCloseButtonAsksTheApplicationWhichMayCancelIt) {
    start(1067, 720);
    int closing = 0;
    // The listener holds this by reference, so changing it in the fifth tick decides how the
    // second close is answered.
    bool cancel = true;
    mRuntime->application().addEventListener(Event::CLOSING, Listener::function(this, "close", [&](Event& e) {
        ++closing;
        if (cancel) e.preventDefault();
    }));
    auto pushClose = [this] {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        e.window.windowID = SDL_GetWindowID(mDevice->window());
        push(e);
    };
    pushClose();
    int ticksRun = 0;
    // The first close is cancelled; at the fifth tick a second one is let through.
    EXPECT_EQ(runTicks(50, [&](int tick) {
                  ticksRun = tick;
                  // By this tick the close queued before the loop has been handled, so exactly one
                  // question must have been asked.
                  if (tick == 5) {
                      EXPECT_EQ(closing, 1) << "the first close was not asked";
                      cancel = false;
                      pushClose();
                  }
              }),
              0);
    EXPECT_EQ(closing, 2);
    EXPECT_GE(ticksRun, 5) << "a cancelled close ended the loop";
    EXPECT_LT(ticksRun, 50) << "the close let through did not end the loop";
}

// A window size, a click in window coordinates and the stage point where it must arrive.
struct MappingCase {
    int windowW, windowH;
    int clickX, clickY;
    double stageX, stageY;
};

class MouseMapping : public SdlLoopTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(MouseMapping, PointerEventsArriveInStageCoordinates) {
    const auto& k = GetParam();
    start(k.windowW, k.windowH);
    pushMouse(SDL_MOUSEBUTTONDOWN, k.clickX, k.clickY);
    pushMouse(SDL_MOUSEBUTTONUP, k.clickX, k.clickY);
    // SDL's queue keeps its order, so the press and the release are handled before the quit ends
    // the loop.
    pushQuit();
    runSdlLoop(*mRuntime);
    ASSERT_EQ(mPointer.size(), 2u);
    EXPECT_EQ(mPointer[0].type, MouseEvent::MOUSE_DOWN);
    EXPECT_NEAR(mPointer[0].at.x, k.stageX, 0.01);
    EXPECT_NEAR(mPointer[0].at.y, k.stageY, 0.01);
    EXPECT_EQ(mPointer[1].type, MouseEvent::MOUSE_UP);
}

// The stage keeps its shape and is centred. At 1267 by 720 the scale stays 1, since the height
// allows no more, and (1267 - 1067) / 2 = 100 pixels are left on either side, so a click at 150 is
// stage 50. At 2134 by 1440 the scale is 2 and 200 becomes 100.
INSTANTIATE_TEST_SUITE_P(Cases, MouseMapping, ::testing::Values(
    MappingCase{1067, 720, 100, 50, 100, 50},     // the design size
    MappingCase{2134, 1440, 200, 100, 100, 50},   // twice as large
    MappingCase{1267, 720, 150, 60, 50, 60},      // 100-pixel bars left and right
    MappingCase{1067, 920, 50, 150, 50, 50}));    // 100-pixel bars above and below

TEST_F(SdlLoopTest, AReleaseOutsideTheWindowReachesTheStage) {
    // While the button is held the loop captures the mouse, so the release of a drag that left
    // the window arrives, at a point off the window, and is delivered there.
    start(1067, 720);
    std::vector<Point> ups;
    // The listener is on the stage because the pad begins at 0 and cannot be under a point at -30.
    mRuntime->stage().addEventListener(MouseEvent::MOUSE_UP, Listener::function(this, "up", [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        ups.push_back({m.stageX, m.stageY});
    }));
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    pushMouse(SDL_MOUSEBUTTONUP, -30, 900);
    pushQuit();
    runSdlLoop(*mRuntime);
    ASSERT_EQ(ups.size(), 1u);
    // The window has the design size, so the scale is 1 and the numbers pass unchanged. They must
    // not be pulled back to the window's edge.
    EXPECT_NEAR(ups[0].x, -30, 0.01);
    EXPECT_NEAR(ups[0].y, 900, 0.01);
}

TEST_F(SdlLoopTest, NoScaleStageIsTheWindowsPixelSize) {
    // Without scaling a window pixel is a stage unit, so the click at 700, 500 keeps its numbers
    // and the stage takes on the window's 800 by 600.
    start(800, 600, ScaleMode::NoScale);
    pushMouse(SDL_MOUSEBUTTONDOWN, 700, 500);
    pushQuit();
    runSdlLoop(*mRuntime);
    EXPECT_EQ(mRuntime->stage().stageWidth(), 800);
    EXPECT_EQ(mRuntime->stage().stageHeight(), 600);
    ASSERT_EQ(mPointer.size(), 1u);
    EXPECT_NEAR(mPointer[0].at.x, 700, 0.01);
    EXPECT_NEAR(mPointer[0].at.y, 500, 0.01);
}

TEST_F(SdlLoopTest, TouchesGetSmallIdsAndStageCoordinates) {
    start(1067, 720);
    // The first finger gets id 0 and the second id 1. Lifting the first frees 0, and the third
    // finger takes it while 1 is still held. SDL's own ids, such as 987654321, do not reach the
    // stage.
    pushFinger(SDL_FINGERDOWN, 987654321, 0.5f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 42, 0.25f, 0.25f);
    pushFinger(SDL_FINGERUP, 987654321, 0.5f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 7, 0.75f, 0.75f);  // takes the freed id
    pushQuit();
    runSdlLoop(*mRuntime);
    std::vector<Seen> touches;
    // Leaves out mouse records, which carry -1, so that only touches are counted.
    for (const auto& s : mPointer)
        if (s.id >= 0) touches.push_back(s);
    ASSERT_EQ(touches.size(), 4u);
    EXPECT_EQ(touches[0].type, TouchEvent::TOUCH_BEGIN);
    EXPECT_EQ(touches[0].id, 0);
    // Half of 1067 is 533.5 and half of 720 is 360.
    EXPECT_NEAR(touches[0].at.x, 533.5, 0.01);
    EXPECT_NEAR(touches[0].at.y, 360, 0.01);
    EXPECT_EQ(touches[1].id, 1);
    EXPECT_EQ(touches[2].type, TouchEvent::TOUCH_END);
    EXPECT_EQ(touches[2].id, 0);
    EXPECT_EQ(touches[3].id, 0);
}

TEST_F(SdlLoopTest, KeysTextAndFocusReachStageAndApplication) {
    start(1067, 720);
    std::vector<std::string> seen;
    // Text is preferred where there is some, so one function serves both kinds of event: a key
    // press is noted by its key name and a text input by its characters.
    auto recordKey = [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        seen.push_back(e.type() + ":" + (k.text.empty() ? k.key : k.text));
    };
    Stage& stage = mRuntime->stage();
    stage.addEventListener(KeyboardEvent::KEY_DOWN, Listener::function(this, "down", recordKey));
    stage.addEventListener(KeyboardEvent::TEXT_INPUT, Listener::function(this, "text", recordKey));
    auto& app = mRuntime->application();
    app.addEventListener(Event::DEACTIVATE, Listener::function(this, "de", [&](Event&) { seen.push_back("deactivate"); }));
    app.addEventListener(Event::ACTIVATE, Listener::function(this, "ac", [&](Event&) { seen.push_back("activate"); }));

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    push(e);
    // The same event is pushed again with another key. That works because push takes its own copy.
    e.key.keysym.sym = SDLK_AC_BACK;
    push(e);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // The two bytes are one letter in UTF-8 and have to arrive together. snprintf keeps within
    // SDL's fixed buffer and closes the text with a zero.
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "\xC3\xA9");
    push(t);
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.windowID = SDL_GetWindowID(mDevice->window());
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(w);
    w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(w);
    pushQuit();
    runSdlLoop(*mRuntime);
    std::vector<std::string> expected = {"keyDown:Return", "keyDown:Back", "textInput:\xC3\xA9", "deactivate",
                                         "activate"};
    // The window's own focus events at start-up may come first; ours are the last five.
    ASSERT_GE(seen.size(), expected.size());
    // Compared from the end, so extra notices at the front do not matter, while the order of the
    // five still does.
    EXPECT_EQ(std::vector<std::string>(seen.end() - 5, seen.end()), expected);
}

// Modifiers and auto-repeat travel with the key; the wheel reaches the node under the pointer
// with SDL's precise (trackpad) amounts.
TEST_F(SdlLoopTest, KeyModifiersRepeatAndTheWheelReachTheStage) {
    start(1067, 720);
    std::vector<std::string> seen;
    Stage& stage = mRuntime->stage();
    stage.addEventListener(KeyboardEvent::KEY_DOWN, Listener::function(this, "down", [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        seen.push_back(k.key + (k.modifiers.shift ? "+shift" : "") + (k.modifiers.ctrl ? "+ctrl" : "") +
                       (k.modifiers.alt ? "+alt" : "") + (k.modifiers.command ? "+cmd" : "") +
                       (k.repeat ? " again" : ""));
    }));
    mPad->addEventListener(MouseEvent::MOUSE_WHEEL, Listener::function(this, "wheel", [&](Event& e) {
        auto& w = static_cast<MouseEvent&>(e);
        seen.push_back("wheel " + std::to_string(w.deltaX) + " " + std::to_string(w.deltaY));
    }));
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_TAB;
    // The left shift is used here and the right ctrl for the next key; the stage's modifiers do
    // not say which side was pressed.
    e.key.keysym.mod = KMOD_LSHIFT;
    push(e);
    e.key.keysym.sym = SDLK_q;
    e.key.keysym.mod = KMOD_RCTRL;
    e.key.repeat = 1;
    push(e);
    e.key.keysym.sym = SDLK_RETURN;
    e.key.keysym.mod = KMOD_LALT | KMOD_LGUI;
    // The event is reused, so the repeat mark from the key before has to be cleared or Return
    // would be noted as "again".
    e.key.repeat = 0;
    push(e);
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.windowID = SDL_GetWindowID(mDevice->window());
    // The whole-number amount differs from the precise one on purpose: a result of 1 instead of
    // 0.25 would show that the wrong field was read.
    w.wheel.y = 1;
    w.wheel.preciseY = 0.25f;
    w.wheel.preciseX = -1;
    push(w);
    pushQuit();
    runSdlLoop(*mRuntime);
    EXPECT_EQ(seen, (std::vector<std::string>{"Tab+shift", "Q+ctrl again", "Return+alt+cmd",
                                              "wheel -1.000000 0.250000"}));
}

// A turn of the display is the stage's orientation-changing notice, which the application may
// refuse; the window's new size that comes with it is the stage's resize notice.
TEST_F(SdlLoopTest, TurnsOfTheDisplayAndTheWindowsNewSizeReachTheStageAsItsNotices) {
    start(1280, 800, ScaleMode::NoScale);
    Stage& stage = mRuntime->stage();
    std::vector<std::string> seen;
    stage.addEventListener(StageOrientationEvent::ORIENTATION_CHANGING,
                           Listener::function(this, "turn", [&](Event& e) {
                               auto& turn = static_cast<StageOrientationEvent&>(e);
                               seen.push_back("turn " + turn.beforeOrientation + ">" + turn.afterOrientation);
                               // Refuses a turn to an upright position. The stage then keeps its
                               // old orientation, which the next notice shows as its starting
                               // point.
                               if (!StageOrientationEvent::isSideways(turn.afterOrientation)) e.preventDefault();
                           }));
    stage.addEventListener(Event::RESIZE, Listener::function(this, "resize", [&](Event&) {
        seen.push_back("resize " + std::to_string(int(stage.stageWidth())) + "x" +
                       std::to_string(int(stage.stageHeight())));
    }));
    // Turns are matched by display number, so the events have to name the display that this window
    // is on.
    const int display = SDL_GetWindowDisplayIndex(mDevice->window());
    const auto pushTurn = [&](int onDisplay, Uint32 event, SDL_DisplayOrientation to) {
        SDL_Event e{};
        e.type = SDL_DISPLAYEVENT;
        e.display.display = static_cast<Uint32>(onDisplay);
        e.display.event = static_cast<Uint8>(event);
        e.display.data1 = to;
        push(e);
    };
    int tick = 0;
    mRuntime->stage().addEventListener(Event::ENTER_FRAME, Listener::function(this, "act", [&](Event&) {
        // Acts once, in the second tick, when the resize notice of the start has already been
        // noted.
        if (++tick != 2) return;
        pushTurn(display, SDL_DISPLAYEVENT_ORIENTATION, SDL_ORIENTATION_LANDSCAPE_FLIPPED);
        pushTurn(display, SDL_DISPLAYEVENT_ORIENTATION, SDL_ORIENTATION_PORTRAIT);  // refused
        pushTurn(display, SDL_DISPLAYEVENT_ORIENTATION, SDL_ORIENTATION_UNKNOWN);   // no notice
        pushTurn(display + 1, SDL_DISPLAYEVENT_ORIENTATION, SDL_ORIENTATION_LANDSCAPE);  // another display
        pushTurn(display, SDL_DISPLAYEVENT_CONNECTED, SDL_ORIENTATION_LANDSCAPE);
        pushTurn(display, SDL_DISPLAYEVENT_ORIENTATION, SDL_ORIENTATION_LANDSCAPE);
        // The new size is made with SDL's own call, so the resize notice comes from a real change
        // of the window and not from a pushed event.
        SDL_SetWindowSize(mDevice->window(), 1200, 800);
    }));
    // Six ticks leave several after the second one, in which the turns and the new size can be
    // handled.
    runTicks(6);
    // Of the six display events three give a notice. The flipped landscape is rotatedLeft; the
    // portrait is asked about and refused, so the last turn starts from rotatedLeft again and ends
    // at rotatedRight. The unknown orientation, the other display and the connection notice leave
    // no entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"resize 1280x800", "turn default>rotatedLeft",
                                              "turn rotatedLeft>default", "turn rotatedLeft>rotatedRight",
                                              "resize 1200x800"}));
    EXPECT_EQ(stage.orientation(), "rotatedRight");
}

TEST(SdlMobileHints, PhonesAndTabletsKeepToLandscapeAndAndroidKeepsItsBackButton) {
    using Hints = std::vector<std::pair<std::string, std::string>>;
    // Copied into strings so that the comparison goes by the text and the order of the hints, not
    // by the addresses of literals.
    const auto hints = [](const char* platform) {
        Hints out;
        for (const auto& [hint, value] : mobileHints(platform)) out.emplace_back(hint, value);
        return out;
    };
    EXPECT_EQ(hints("Android"), (Hints{{SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight"},
                                       {SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1"}}));
    EXPECT_EQ(hints("iOS"), (Hints{{SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight"}}));
    for (const char* desktop : {"Linux", "Windows", "Mac OS X", ""}) EXPECT_TRUE(hints(desktop).empty()) << desktop;
    // This desktop's own SDL is left as it was.
    applyMobileHints();
    // SDL answers null for a hint that nobody has set, so null here means that applyMobileHints
    // added nothing on a desktop.
    EXPECT_EQ(SDL_GetHint(SDL_HINT_ORIENTATIONS), nullptr);
    EXPECT_EQ(SDL_GetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON), nullptr);
}

TEST_F(SdlLoopTest, AnIdleScreenIsDrawnOnlyAtStart) {
    start(1067, 720);
    // Nothing changes during these ten ticks. A loop that drew in each of them would present about
    // ten frames, well over the limit of three below.
    runTicks(10);
    EXPECT_GE(mDevice->presentedFrames(), 1u);
    EXPECT_LE(mDevice->presentedFrames(), 3u) << "start-up, expose and resize at most";
}

TEST_F(SdlLoopTest, AChangingScreenIsDrawnEveryTick) {
    start(1067, 720);
    auto pad = mPad;
    // The position differs in each tick, from 1 to 10, so there is something new to draw each
    // time. The check asks for nine because the tenth tick also asks for the exit.
    runTicks(10, [pad](int n) { pad->setX(n); });
    EXPECT_GE(mDevice->presentedFrames(), 9u);
}

TEST_F(SdlLoopTest, EachFrameShowsInTheWindowsPixelsWhereSomethingMoved) {
    start(1067, 720);  // the design size: a stage unit is a pixel
    // A marker that moves: each frame repaints only its old and new places, and the window's
    // own pixels (the software renderer's framebuffer) show both.
    auto marker = std::make_shared<Shape>();
    marker->graphics().beginFill(0x00FF00);
    marker->graphics().drawRect(0, 0, 100, 720);
    marker->graphics().endFill();
    mRuntime->stage().addChild(marker);
    std::vector<std::pair<uint32_t, uint32_t>> seen;
    SDL_Window* window = mDevice->window();
    runTicks(6, [&](int n) {
        // The move is made before this tick's drawing, so the pixels read below still show the
        // place set in the tick before.
        marker->setX(n * 40);
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        ASSERT_TRUE(surface);
        // The pixels are read as 32-bit values, which is right only for a surface with four bytes
        // to a pixel.
        ASSERT_EQ(surface->format->BytesPerPixel, 4);
        // The pitch is the length of a row in bytes, so the row is found on a byte pointer before
        // the cast, and x then counts whole pixels. The mask drops the top byte, which is not part
        // of the colour.
        auto at = [&](int x, int y) {
            return reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(surface->pixels) +
                                                     y * surface->pitch)[x] & 0xFFFFFF;
        };
        // What the last frame showed: the marker was drawn at x = (n - 1) * 40.
        if (n >= 3) seen.push_back({at(5, 50), at((n - 1) * 40 + 3, 50)});
    });
    // Samples are taken from the third tick on: there the marker stands at 80, so x = 5 is
    // uncovered and x = 83 is inside it. Without this check an empty list would pass the loop
    // below unnoticed.
    ASSERT_FALSE(seen.empty());
    for (const auto& [left, marked] : seen) {
        EXPECT_EQ(left, 0xFF0000u) << "the pad, where the marker has left";
        EXPECT_EQ(marked, 0x00FF00u) << "the marker, where the last frame put it";
    }
}

TEST_F(SdlLoopTest, TheFramePaceFollowsTheStageFrameRate) {
    start(1067, 720);
    // Replaces the 60 frames a second that start has set, so the pace measured is one changed
    // after the device was made.
    mRuntime->stage().setFrameRate(40);
    double t0 = 0, t1 = 0;
    // Nine ticks enclose eight periods. At 40 frames a second one is 1000 / 40 = 25 ms, together
    // 200 ms, and the 2 ms taken off for rounding make the limit 198 ms.
    runTicks(9, [&](int n) {
        if (n == 1) t0 = mDevice->milliseconds();
        if (n == 9) t1 = mDevice->milliseconds();
    });
    // Eight periods of 25 ms at the least (a slow machine may take longer, never shorter).
    EXPECT_GE(t1 - t0, 8 * 25 - 2);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST_F(SdlLoopTest, DeviceFactsComeFromSdl) {
    start(1067, 720);
    std::string version = mDevice->platformVersion();
    ASSERT_GE(version.size(), 3u);
    // The version begins with three capital letters that name the system. The cast matters because
    // isupper is undefined for a negative char.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isupper(static_cast<unsigned char>(version[static_cast<size_t>(i)]))) << version;
#ifdef __linux__
    EXPECT_EQ(version.rfind("LNX ", 0), 0u) << version;
#endif
    auto size = mDevice->windowSize();
    ASSERT_TRUE(size);
    EXPECT_EQ(size->x, 1067);
    EXPECT_EQ(size->y, 720);
    double t0 = mDevice->milliseconds();
    // A real pause, so that the clock must have moved on even if its steps are coarse.
    SDL_Delay(5);
    EXPECT_GT(mDevice->milliseconds(), t0);
}

TEST(SdlStorageFolder, IsTheGamesPreferenceFolderElseStorageInTheWorkingFolder) {
    using testSupport::ScopedEnv;
    const auto data = std::filesystem::path(::testing::TempDir()) / ("ws-pref-" + std::to_string(getpid()));
    // Clears what an earlier run may have left, so that the folder found below was made by this
    // one.
    std::filesystem::remove_all(data);
    {
        // On Linux SDL builds its preference path from this variable, which keeps the test out of
        // the user's real data folder.
        ScopedEnv xdg("XDG_DATA_HOME", data.c_str());
        const auto folder = defaultStorageFolder();
        // The empty last part gives the expected path a closing slash like SDL's, and both sides
        // are normalised so that a doubled slash makes no difference.
        EXPECT_EQ(folder.lexically_normal(), (data / "lu" / "wordSearch" / "").lexically_normal());
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << "SDL makes the folder";
    }
    {
        // Both variables have to be missing: without XDG_DATA_HOME SDL turns to HOME, and only
        // without either does it give no path.
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        EXPECT_EQ(defaultStorageFolder(), std::filesystem::current_path() / "storage")
            << "no home folder: the working folder keeps the files";
    }
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace platform
