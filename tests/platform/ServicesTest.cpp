// Tweens, timers, application files, sounds and the application's notices.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <ctime>

#include <chrono>
#include <fstream>
#include <future>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/services/Audio.h"
#include "platform/services/Files.h"
#include "platform/services/Timer.h"
#include "platform/services/Tween.h"
#include "TestDevice.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Time here is the test device's clock, which moves only when a test moves it: rt.tick() adds 25
// ms and runs the runtime once, rt.tick(n) does so n times. Expected times are therefore exact
// multiples of 25, and nothing depends on the speed of the machine except the worker thread of the
// preparing loaders.
class ServicesTest : public platformTest::PlatformTest {
protected:
    void writeAsset(const std::string& rel, const std::string& bytes) {
        fs::path p = rt.root / "assets" / rel;
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before a loader opens the file. Binary mode keeps them as given.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::vector<std::string> folderEntries(const fs::path& dir) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

// ---- Tween ----

TEST_F(ServicesTest, TweenMovesLinearlyAndEndsAtItsEndTimeWithTheTargetValue) {
    auto node = std::make_shared<Sprite>();
    auto tween = Tween::start(node, Tween::Property::Alpha, 1, 0, 0.1);  // 100 ms, ticks of 25 ms
    // The start value is applied at once, not at the first tick.
    EXPECT_DOUBLE_EQ(node->alpha(), 1);
    std::vector<double> finishedAt;
    tween->addEventListener(Event::MOTION_FINISH, Listener::function(this, "end", [&](Event& e) {
        EXPECT_EQ(e.target(), tween.get());
        finishedAt.push_back(rt.device->now);
    }));
    rt.tick();
    // 25 of 100 ms have passed, a quarter of the way from 1 to 0. Two ticks later it is three
    // quarters, hence 0.25.
    EXPECT_DOUBLE_EQ(node->alpha(), 0.75);
    rt.tick(2);
    EXPECT_DOUBLE_EQ(node->alpha(), 0.25);
    EXPECT_TRUE(finishedAt.empty());
    rt.tick();
    EXPECT_EQ(finishedAt, (std::vector<double>{100}));
    EXPECT_DOUBLE_EQ(node->alpha(), 0);
    EXPECT_FALSE(tween->isPlaying());
    // Further ticks must not send the end notice again.
    rt.tick(3);
    EXPECT_EQ(finishedAt.size(), 1u);
}

TEST_F(ServicesTest, TweenOverOddTimeStepsLandsExactlyOnItsEndValue) {
    auto node = std::make_shared<Sprite>();
    auto tween = Tween::start(node, Tween::Property::X, 10, 20, 0.25);
    for (int i = 0; i < 7; ++i) {
        // Steps of 37 ms never meet 250 exactly. The sixth tick is at 222 ms, where x is 18.88,
        // and the seventh at 259 ms, where plain interpolation would give 20.36; the tween has to
        // stop at the end value instead.
        rt.device->now += 37;
        rt.runtime->tick();
    }
    EXPECT_EQ(node->x(), 20);
    EXPECT_FALSE(tween->isPlaying());
}

TEST_F(ServicesTest, StoppedTweenSendsNoEndNotice) {
    auto node = std::make_shared<Sprite>();
    auto tween = Tween::start(node, Tween::Property::Y, 0, 100, 0.1);
    int ends = 0;
    tween->addEventListener(Event::MOTION_FINISH, Listener::function(this, "end", [&](Event&) { ++ends; }));
    rt.tick();
    tween->stop();
    rt.tick(10);
    EXPECT_EQ(ends, 0);
    // The node stays where the stop caught it, a quarter of the way; it neither goes back nor
    // jumps to the end.
    EXPECT_DOUBLE_EQ(node->y(), 25);
}

TEST_F(ServicesTest, RuntimeKeepsARunningTweenAlive) {
    auto node = std::make_shared<Sprite>();
    int ends = 0;
    {
        // The block's end drops the test's only reference to the tween while it is still running.
        // Its end after 50 ms is reached on the second tick.
        auto tween = Tween::start(node, Tween::Property::X, 0, 1, 0.05);
        tween->addEventListener(Event::MOTION_FINISH, Listener::function(this, "end", [&](Event&) { ++ends; }));
    }
    rt.tick(2);
    EXPECT_EQ(ends, 1);
}

// ---- Timer ----

TEST_F(ServicesTest, TimerFiresAtTheFirstTickOnOrAfterItsDueTimeThenEveryDelay) {
    Timer timer(60);
    std::vector<double> fires;
    timer.addEventListener(Timer::TIMER, Listener::function(this, "t", [&](Event&) { fires.push_back(rt.device->now); }));
    timer.start();
    EXPECT_DOUBLE_EQ(rt.runtime->nextTimerDue(), 60);
    EXPECT_FALSE(rt.runtime->hasFrameWork()) << "a waiting timer lets the loop sleep until it is due";
    rt.tick(8);  // ticks at 25, 50, ... 200
    // Due times follow the timer's own schedule, not the moment it last fired. Counted from the
    // firing at 75, the second would be due at 135 and come at 150 instead of 125.
    EXPECT_EQ(fires, (std::vector<double>{75, 125, 200})) << "due at 60, 120, 180";
    timer.stop();
    rt.tick(8);
    EXPECT_EQ(fires.size(), 3u);
    // Infinity stands for no timer waiting, so the loop has no due time to wake for.
    EXPECT_EQ(rt.runtime->nextTimerDue(), std::numeric_limits<double>::infinity());
}

TEST_F(ServicesTest, OneShotTimerStopsAfterItsCountAndStartsAgainFromNow) {
    Timer timer(30, 1);
    int fires = 0;
    timer.addEventListener(Timer::TIMER, Listener::function(this, "t", [&](Event&) { ++fires; }));
    timer.start();
    rt.tick(4);
    EXPECT_EQ(fires, 1);
    EXPECT_FALSE(timer.running());
    timer.start();  // at 100: due at 130
    // This tick is at 125, still before 130; the next one at 150 fires. A timer that kept its old
    // schedule would already have fired here.
    rt.tick(1);
    EXPECT_EQ(fires, 1);
    rt.tick(1);
    EXPECT_EQ(fires, 2);
}

TEST_F(ServicesTest, TimerListenersMayRestartStopOrDestroyTimers) {
    auto other = std::make_unique<Timer>(10);
    int otherFires = 0;
    other->addEventListener(Timer::TIMER, Listener::function(this, "o", [&](Event&) { ++otherFires; }));
    // Both timers are due by the first tick, this one at 5 and the other at 10, so this listener
    // runs first and can destroy the other while its turn is still pending.
    Timer first(5, 1);
    std::vector<double> fires;
    first.addEventListener(Timer::TIMER, Listener::function(this, "f", [&](Event&) {
        fires.push_back(rt.device->now);
        other.reset();       // due in the same tick, gone before its turn
        first.setDelay(40);  // a one-shot started again from its own notice
        // Restarted at 25 with a delay of 40, it is due at 65 and fires at the tick at 75. It then
        // starts once more, for 115, which the three ticks do not reach.
        first.start();
    }));
    first.start();
    other->start();
    rt.tick(3);
    EXPECT_EQ(otherFires, 0);
    EXPECT_EQ(fires, (std::vector<double>{25, 75}));
}

// ---- Application files ----

TEST_F(ServicesTest, FileLoaderDeliversOnTheNextTick) {
    writeAsset("data/game.xml", "<game/>");
    FileLoader ok("data/game.xml"), missing("nope.xml");
    std::vector<std::string> log;
    for (FileLoader* l : {&ok, &missing}) {
        for (const char* type : {Event::COMPLETE, Event::IO_ERROR}) {
            l->addEventListener(type, Listener::function(this, type, [&log, l](Event& e) {
                log.push_back(l->path() + ":" + e.type());
            }));
        }
    }
    ok.load();
    // A file that cannot be opened is not reported here either; its error waits for the tick and
    // keeps its place after the loader started before it.
    missing.load();
    EXPECT_TRUE(log.empty()) << "never inside load()";
    rt.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"data/game.xml:complete", "nope.xml:ioError"}));
    EXPECT_EQ(ok.data(), "<game/>");
    // A second tick shows that each load sends its notice only once.
    rt.tick();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ServicesTest, ClosedOrDestroyedLoaderSendsNothing) {
    writeAsset("a.txt", "a");
    int notices = 0;
    FileLoader closed("a.txt");
    closed.addEventListener(Event::COMPLETE, Listener::function(this, "n", [&](Event&) { ++notices; }));
    closed.load();
    // The file exists, so only the closing can explain the silence; the same holds for the loader
    // below, which is destroyed with its notice still pending.
    closed.close();
    {
        FileLoader gone("a.txt");
        gone.addEventListener(Event::COMPLETE, Listener::function(this, "n", [&](Event&) { ++notices; }));
        gone.load();
    }
    rt.tick();
    EXPECT_EQ(notices, 0);
}

// A loader that also parses: the work runs on a worker, its notice keeps its place among plain
// loaders' notices and brings the result, even when the work finishes late.
TEST_F(ServicesTest, PreparingLoaderDeliversItsWorkInTheLoadersOrder) {
    writeAsset("a.txt", "a");
    writeAsset("words.txt", "alpha\nbeta\ngamma");
    std::vector<std::string> log;
    std::thread::id workedOn;
    std::promise<void> gate;
    // A shared_future can be copied, so the lambda may hold its own copy and stay copyable itself;
    // a plain future could only be moved.
    std::shared_future<void> opened = gate.get_future().share();
    FileLoader first("a.txt"), last("a.txt");
    PreparingFileLoader<std::vector<std::string>> words("words.txt", [&, opened](const std::string& text) {
        workedOn = std::this_thread::get_id();
        opened.wait();  // late on purpose: the notice must wait for it
        auto lines = std::make_unique<std::vector<std::string>>();
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines->push_back(line);
        return lines;
    });
    std::unique_ptr<std::vector<std::string>> got;
    first.addEventListener(Event::COMPLETE, Listener::function(this, "first", [&](Event&) { log.push_back("first"); }));
    last.addEventListener(Event::COMPLETE, Listener::function(this, "last", [&](Event&) { log.push_back("last"); }));
    words.addEventListener(Event::COMPLETE, Listener::function(this, "words", [&](Event&) {
        log.push_back("words");
        got = words.takePrepared();
    }));
    first.load();
    words.load();
    last.load();
    // The gate is opened from a second thread because the main thread is by then inside tick(),
    // waiting for the work. Opening it on the main thread after the tick would block forever.
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.set_value();
    });
    rt.tick();
    // Must come before the thread object goes out of scope: destroying a std::thread that is still
    // joinable ends the program.
    opener.join();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "words", "last"}));
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, (std::vector<std::string>{"alpha", "beta", "gamma"}));
    EXPECT_NE(workedOn, std::this_thread::get_id()) << "the work runs on a worker thread";
    // The listener has already moved the result out, so ownership has passed to the test and a
    // second call yields null.
    EXPECT_FALSE(words.takePrepared()) << "taken once";
}

TEST_F(ServicesTest, PreparingLoaderOfAMissingOrClosedFileBringsNothing) {
    writeAsset("a.txt", "a");
    int completes = 0, errors = 0;
    const auto count = [](const std::string& text) { return std::make_unique<int>(static_cast<int>(text.size())); };
    PreparingFileLoader<int> missing("nope.txt", count), closed("a.txt", count);
    for (FileLoader* l : {static_cast<FileLoader*>(&missing), static_cast<FileLoader*>(&closed)}) {
        l->addEventListener(Event::COMPLETE, Listener::function(this, "c", [&](Event&) { ++completes; }));
        l->addEventListener(Event::IO_ERROR, Listener::function(this, "e", [&](Event&) { ++errors; }));
    }
    missing.load();
    closed.load();
    closed.close();
    {
        // Destroyed while its work may still run.
        PreparingFileLoader<int> gone("a.txt", count);
        // The block ends right after the load, so the destructor meets work that may be waiting,
        // running or done; no notice may follow in any of these cases.
        gone.load();
    }
    rt.tick();
    EXPECT_EQ(completes, 0);
    // The one error is for the file that does not exist. The closed loader sends neither an error
    // nor a completion.
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(missing.takePrepared());
    EXPECT_FALSE(closed.takePrepared()) << "a closed load brings nothing";
}

// ---- Sounds ----

TEST_F(ServicesTest, SoundManagerPlaysStopsAndSetsOneVolume) {
    writeAsset("sounds/click.wav", "RIFF");
    writeAsset("sounds/music.ogg", "OggS");
    // Library files sit in assets/library/; their sound files are named from the asset folder.
    rt.runtime->library().loadText(R"(<library><sound name="ClickSound" file="sounds/click.wav"/></library>)",
                                   "sounds.xml", rt.root / "assets" / "library");
    SoundManager sm;
    EXPECT_TRUE(sm.addLibrarySound("ClickSound", "click"));
    EXPECT_FALSE(sm.addLibrarySound("ClickSound", "click")) << "a taken name is refused";
    // A name that the library does not know is refused and leaves nothing behind under the alias,
    // as the next check shows.
    EXPECT_FALSE(sm.addLibrarySound("NoSuchSound", "other"));
    EXPECT_FALSE(sm.hasSound("other"));

    std::vector<std::string> loaded;
    sm.addEventListener(Event::SOUND_LOAD_COMPLETE, Listener::function(this, "loaded", [&](Event& e) {
        loaded.push_back(static_cast<SoundEvent&>(e).soundName);
    }));
    // Success is returned at once, but the load notice comes only with the next tick, so a
    // listener added before that tick still gets it.
    EXPECT_TRUE(sm.addExternalSound("sounds/music.ogg", "music"));
    EXPECT_TRUE(loaded.empty());
    rt.tick();
    EXPECT_EQ(loaded, (std::vector<std::string>{"music"}));

    sm.setVolume(0.5);
    sm.playSound("click");
    sm.playSound("music", 0, 999);
    // An unknown name is passed over without a record, which is why only two are expected below.
    sm.playSound("unknown");
    // A reference to the device's own list, so records made by later calls appear in it and
    // clear() empties the real one.
    auto& rec = rt.device->sound.records;
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].label, "click");
    EXPECT_EQ(rec[0].volume, 0.5);
    EXPECT_EQ(rec[1].loops, 999);

    // With the click over, only the music is still playing, so the volume change must produce a
    // single record.
    rt.device->sound.finish(0);  // the click has played out
    rec.clear();
    sm.setVolume(0.25);
    ASSERT_EQ(rec.size(), 1u) << "only playing sounds are told";
    EXPECT_EQ(rec[0].kind, SoundRecord::Kind::Volume);
    EXPECT_EQ(rec[0].label, "music");
    sm.stopSound("music");
    EXPECT_EQ(rec.back().kind, SoundRecord::Kind::Stop);
    EXPECT_TRUE(rt.device->sound.playing.empty());
}

TEST_F(ServicesTest, SoundVolumeStaysBetweenSilentAndFull) {
    SoundManager sm;
    struct Case {
        double asked, kept;
    };
    // NaN fails every comparison, so an ordinary clamp would let it through; it has to end up
    // silent. Infinity is cut to full volume like any other value above 1.
    for (const Case& c : {Case{-0.5, 0}, Case{0.3, 0.3}, Case{7, 1}, Case{std::nan(""), 0},
                          Case{std::numeric_limits<double>::infinity(), 1}}) {
        sm.setVolume(c.asked);
        EXPECT_EQ(sm.volume(), c.kept) << "asked " << c.asked;
    }
}

// ---- Application ----

TEST_F(ServicesTest, ApplicationNoticesReachApplicationAndStage) {
    std::vector<std::string> log;
    Application& app = rt.runtime->application();
    for (const char* type : {Event::ACTIVATE, Event::DEACTIVATE, Event::EXITING}) {
        app.addEventListener(type, Listener::function(this, type, [&](Event& e) { log.push_back("app:" + e.type()); }));
        // The same log serves both listeners, which shows that the application hears of a change
        // before the stage does.
        rt.stage().addEventListener(type, Listener::function(this, type, [&](Event& e) { log.push_back("stage:" + e.type()); }));
    }
    app.handleDeactivate();
    EXPECT_FALSE(app.isActive());
    app.handleActivate();
    app.exit();
    // The second exit asks the device to quit again, hence two requests, but the exiting notice
    // goes out once, and to the application only.
    app.exit();
    EXPECT_EQ(log, (std::vector<std::string>{"app:deactivate", "stage:deactivate", "app:activate", "stage:activate",
                                             "app:exiting"}));
    EXPECT_EQ(rt.device->quitRequests, 2);
    // Only the three-letter platform prefix is compared; the rest of the version string is left
    // open.
    EXPECT_EQ(app.platformVersion().substr(0, 3), "LNX");
}

}  // namespace
}  // namespace platform
