// The headless device: manual clock, tick lengths by frame rate, recorded sound, save dialog, PNGs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "TestScene.h"
#include "platform/headless/DeviceProfile.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/services/Audio.h"

using namespace platform;
using headlessTest::HeadlessRuntime;
using headlessTest::TempDir;

namespace {

// The unnamed stream is closed at the end of the statement, so the bytes are on disk before a test
// loads the file. Binary mode keeps them unchanged, and a file already at the path is replaced.
void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Lowest byte first, as RIFF stores its numbers: 8000 is 0x1F40 and becomes 40 1F 00 00. The
// braces build the string from four chars, so zero bytes stay in it.
std::string le32(uint32_t v) {
    return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

// A mono 8-bit PCM WAV of `ms` milliseconds at 8000 Hz, with an extra chunk before "data".
std::string wav(int ms) {
    // At 8000 one-byte samples a second, a millisecond takes 8 bytes: wav(100) holds 800.
    uint32_t dataSize = 8 * uint32_t(ms);
    // The lengths are given because the literals hold zero bytes; without them the string would
    // end at the first one. The fields are format 1 (PCM), one channel, 8000 samples and 8000
    // bytes a second, one byte a frame and 8 bits a sample.
    std::string fmt = "fmt " + le32(16) + std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(8000) +
                      std::string("\x01\x00\x08\x00", 4);
    // The size field says 3 but four bytes follow, since RIFF chunks start at even offsets. A
    // reader that skips just the stated size lands on the pad byte and misses "data".
    std::string list = "LIST" + le32(3) + std::string("abc\0", 4);  // odd size: padded
    // Unsigned 8-bit samples rest at 0x80, so the sound is silence.
    std::string data = "data" + le32(dataSize) + std::string(dataSize, '\x80');
    std::string body = "WAVE" + fmt + list + data;
    // The outer size leaves out "RIFF" and the size field itself. For wav(100) it is 4 + 24 + 12 +
    // 808 = 848.
    return "RIFF" + le32(uint32_t(body.size())) + body;
}

}  // namespace

TEST(HeadlessClock, MovesOnlyForwardWhenTold) {
    HeadlessDevice device;
    EXPECT_EQ(device.milliseconds(), 0);
    device.advance(12.5);
    // A negative or zero step leaves the clock as it was, so the sum stays at 12.5.
    device.advance(-100);
    device.advance(0);
    EXPECT_DOUBLE_EQ(device.milliseconds(), 12.5);
}

TEST(HeadlessClock, RuntimeTimerReadsTheDeviceClock) {
    HeadlessRuntime h;
    h.device->advance(40);
    // The free function is given no runtime, so it has to find the one that `h` set up; both ways
    // of asking must give the same time.
    EXPECT_DOUBLE_EQ(getTimer(), 40);
    EXPECT_DOUBLE_EQ(h.runtime->getTimer(), 40);
}

struct TickCase {
    double fps;
    int ticks;
    // Equals ticks × 1000 / fps.
    double expectedMs;
};

class TickLength : public ::testing::TestWithParam<TickCase> {};

TEST_P(TickLength, EachTickAdvancesOneFrameAtTheStageRate) {
    HeadlessRuntime h;
    h.stage().setFrameRate(GetParam().fps);
    stepTicks(*h.runtime, *h.device, GetParam().ticks);
    // 1000/60 has no exact binary form, so the summed ticks may miss 50 by a rounding error; hence
    // the tolerance.
    EXPECT_NEAR(h.device->milliseconds(), GetParam().expectedMs, 1e-6);
    EXPECT_EQ(h.runtime->tickCount(), uint64_t(GetParam().ticks));
}

// At 40 frames a second a tick is 25 ms, so four make 100; at 1 it is a full second. The last row
// checks that zero ticks move neither the clock nor the count.
INSTANTIATE_TEST_SUITE_P(Rates, TickLength,
                         ::testing::Values(TickCase{40, 4, 100}, TickCase{60, 3, 50}, TickCase{1, 2, 2000},
                                           TickCase{40, 0, 0}));

TEST(HeadlessTicks, RateChangedDuringATickSetsTheNextTicksLength) {
    HeadlessRuntime h;
    h.stage().setFrameRate(40);
    auto node = std::make_shared<Sprite>();
    int seen = 0;
    // The node is never added to the stage, yet it hears both frames: ENTER_FRAME does not depend
    // on being on display. The rate changes while the first tick is running.
    node->addEventListener(Event::ENTER_FRAME, Listener::function(node.get(), "slow", [&](Event&) {
        if (++seen == 1) h.stage().setFrameRate(1);
    }));
    stepTicks(*h.runtime, *h.device, 2);
    EXPECT_EQ(seen, 2);
    // The first tick keeps the 25 ms it started with; the second is the first to use the new rate
    // and lasts 1000 ms.
    EXPECT_NEAR(h.device->milliseconds(), 25 + 1000, 1e-6);
    EXPECT_EQ(h.device->frameRate(), 1);  // the runtime passes rate changes to the device
}

TEST(HeadlessTicks, WaitTicksUntilTheTimeHasPassed) {
    HeadlessRuntime h;
    h.stage().setFrameRate(60);
    EXPECT_EQ(waitMs(*h.runtime, *h.device, 1000), 60);  // 60 × 1000/60 despite rounding
    EXPECT_EQ(waitMs(*h.runtime, *h.device, 0), 0);
    EXPECT_EQ(waitMs(*h.runtime, *h.device, 1), 1);  // a part of a tick is a whole tick
    h.stage().setFrameRate(40);
    // 60 ms is 2.4 ticks of 25 ms, rounded up to 3.
    EXPECT_EQ(waitMs(*h.runtime, *h.device, 60), 3);
}

// ---- Audio ----

class HeadlessAudioTest : public ::testing::Test {
protected:
    HeadlessDevice device;
    // Refers to an object reached through `device`, so `device` has to be declared above it:
    // members are initialised in the order of their declaration.
    HeadlessAudio& audio = device.headlessAudio();
    TempDir dir;
    // Puts the bytes into the temporary folder and returns the path in the form that load() takes.
    // The folder belongs to the fixture, so every test starts with an empty one.
    std::string file(const std::string& name, const std::string& bytes) {
        auto p = dir.path() / name;
        writeFile(p, bytes);
        return p.string();
    }
};

TEST_F(HeadlessAudioTest, LoadAcceptsOnlyReadableSoundFiles) {
    struct Case {
        const char* name;
        std::string bytes;
        // Whether load() is to return a handle, that is, a number of 0 or more.
        bool loads;
    } cases[] = {
        {"a.wav", wav(100), true},
        {"b.ogg", std::string("OggS\0\x02", 6) + std::string(30, '\0'), true},
        {"c.mp3", "ID3\x04" + std::string(30, '\0'), true},
        {"d.mp3", std::string("\xFF\xFB\x90\x00", 4) + std::string(30, '\0'), true},
        {"e.wav", "hello, not a sound", false},
        {"f.wav", "", false},
        {"g.ogg", "RIFF", false},
    };
    // The start of the contents counts, not just the name: d.mp3 has no ID3 tag but opens with an
    // MPEG frame header, while g.ogg has a sound's extension and only four bytes of another
    // format.
    for (const auto& c : cases) EXPECT_EQ(audio.load(file(c.name, c.bytes)) >= 0, c.loads) << c.name;
    EXPECT_EQ(audio.load((dir.path() / "missing.wav").string()), -1);
    EXPECT_EQ(audio.load(dir.path().string()), -1);  // a folder is no sound
    // The four accepted files are listed; the three refused ones, the missing one and the folder
    // leave no entry.
    EXPECT_EQ(audio.loadedFiles().size(), 4u);
}

TEST_F(HeadlessAudioTest, RecordsPlayStopAndVolumeWithTheClockTime) {
    int h = audio.load(file("m.ogg", "OggS" + std::string(30, '\0')));
    device.advance(250);
    int ch = audio.play(h, "music", 0.5, -1);
    ASSERT_GE(ch, 0);
    device.advance(100);
    audio.setVolume(ch, 0.25);
    audio.stop(ch);
    audio.stop(ch + 100);        // unknown channels leave no record
    // A handle that load() did not give out yields -1 and, as the count of three below shows, no
    // record either.
    EXPECT_EQ(audio.play(h + 7, "x", 1, 0), -1);

    const auto& r = audio.records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, SoundRecord::Kind::Play);
    EXPECT_EQ(r[0].label, "music");
    // Halves and quarters are exact in binary, so the volumes can be compared without a tolerance.
    EXPECT_EQ(r[0].volume, 0.5);
    EXPECT_EQ(r[0].loops, -1);
    EXPECT_EQ(r[0].atMs, 250);
    EXPECT_EQ(r[1].kind, SoundRecord::Kind::Volume);
    EXPECT_EQ(r[1].volume, 0.25);
    // Each record carries the clock at the time of its call: 250 for the play, then 250 + 100 for
    // the volume and the stop.
    EXPECT_EQ(r[1].atMs, 350);
    EXPECT_EQ(r[2].kind, SoundRecord::Kind::Stop);
    // stop() was given just the channel, so the label comes from what the device remembered at
    // play().
    EXPECT_EQ(r[2].label, "music");
    EXPECT_FALSE(audio.isPlaying(ch));
}

TEST_F(HeadlessAudioTest, WavChannelsEndAfterTheirLengthTimesThePlays) {
    int h = audio.load(file("click.wav", wav(100)));
    // The last argument counts repeats after the first play: 0 lasts 100 ms, 2 lasts 3 × 100 = 300
    // ms, and -1 has no end.
    int once = audio.play(h, "click", 1, 0);
    int thrice = audio.play(h, "click", 1, 2);
    int endless = audio.play(h, "click", 1, -1);
    device.advance(99);
    EXPECT_TRUE(audio.isPlaying(once));
    // The end is exclusive: at 99 ms the channel still plays, at exactly 100 ms it does not.
    device.advance(1);
    EXPECT_FALSE(audio.isPlaying(once));
    EXPECT_TRUE(audio.isPlaying(thrice));
    // The clock now stands at 300 ms, where the third play ends.
    device.advance(200);
    EXPECT_FALSE(audio.isPlaying(thrice));
    EXPECT_TRUE(audio.isPlaying(endless));
}

TEST_F(HeadlessAudioTest, ALongRunKeepsTheLatestRecordsAndForgetsEndedChannels) {
    // A game plays sounds for hours in one headless run: neither the log nor the channels grow.
    int h = audio.load(file("click.wav", wav(100)));
    int music = audio.play(h, "music", 1, -1);
    int stopped = audio.play(h, "stopped", 1, -1);
    audio.stop(stopped);
    for (int i = 0; i < 3000; ++i) {
        audio.play(h, "click" + std::to_string(i), 1, 0);
        // Longer than the 100 ms click, so each click has run out before the next one starts and
        // its channel can be forgotten.
        device.advance(150);
    }
    EXPECT_EQ(audio.records().size(), HeadlessAudio::MAX_RECORDS);
    EXPECT_EQ(audio.records().back().label, "click2999");
    // The log drops its oldest entries first. The records of "music" and "stopped" are gone along
    // with the early clicks, so the front is the click that lies MAX_RECORDS before the end.
    EXPECT_EQ(audio.records().front().label, "click" + std::to_string(3000 - HeadlessAudio::MAX_RECORDS));
    // The last click ran out 50 ms ago but is still counted, so a channel may be known after its
    // sound has ended. The stopped one is gone, although it was endless.
    EXPECT_EQ(audio.knownChannels(), 2u) << "the endless music and the last click";
    EXPECT_TRUE(audio.isPlaying(music));
    // The music's play record has long left the log, but its channel lives on. Since unknown
    // channels leave no record, the new entry proves that the log's limit does not touch the
    // channels.
    audio.setVolume(music, 0.5);
    EXPECT_EQ(audio.records().back().kind, SoundRecord::Kind::Volume);
}

TEST(HeadlessAudioRuntime, SoundManagerPlaysLibrarySoundsThroughTheDevice) {
    HeadlessRuntime h;
    // The folder must be loaded first, because addLibrarySound() finds "ClickSound" in the
    // runtime's library. From then on the sound goes by its second name, "click".
    h.runtime->library().loadFolder(std::filesystem::path(WS_TEST_ASSET_DIR) / "library");
    SoundManager sounds;
    ASSERT_TRUE(sounds.addLibrarySound("ClickSound", "click"));
    sounds.setVolume(0.5);
    sounds.playSound("click");
    const auto& r = h.device->headlessAudio().records();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.back().kind, SoundRecord::Kind::Play);
    EXPECT_EQ(r.back().label, "click");
    // The volume was set on the manager before the play, so the record shows that it is handed on
    // to the device with the play itself.
    EXPECT_EQ(r.back().volume, 0.5);
}

// ---- Device facts and the save dialog ----

TEST(HeadlessDeviceFacts, DesktopByDefaultPhoneOnRequest) {
    HeadlessDevice desktop;
    EXPECT_EQ(desktop.platformVersion(), "LNX headless");
    EXPECT_FALSE(desktop.isMobile());
    // Must hold before the next line reads the optional's value.
    ASSERT_TRUE(desktop.windowSize());
    EXPECT_EQ(*desktop.windowSize(), (Point{1067, 720}));

    HeadlessRuntime phone(HeadlessConfig::phone());
    Application& app = phone.runtime->application();
    EXPECT_EQ(app.platformVersion(), "AND 14");
    EXPECT_TRUE(app.isMobile());
    EXPECT_EQ(app.screenResolution(), (Point{1280, 800}));
    EXPECT_FALSE(app.windowSize());
}

// The profiles of --device: the named kinds, a screen of one's own, and what is refused.
struct ProfileCase {
    const char* text;
    const char* platform;  ///< nullptr: refused
    // Left empty in the refused rows, where it is not looked at.
    Point screen;
    // A part of the expected message, looked for anywhere in it; read just for refused rows.
    const char* error;
};

class DeviceProfiles : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(DeviceProfiles, NameAPhoneOrATabletHeldLandscape) {
    const ProfileCase& c = GetParam();
    std::string error;
    const auto config = deviceProfile(c.text, error);
    // A refused profile gives no config but fills `error`. The return keeps the checks below from
    // reading a config that is not there.
    if (!c.platform) {
        EXPECT_FALSE(config);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->platformVersion, c.platform);
    EXPECT_EQ(config->screenResolution, c.screen);
    EXPECT_TRUE(config->mobile);
    EXPECT_FALSE(config->windowSize) << "no window on a phone or tablet";
    EXPECT_EQ(config->orientation, "rotatedRight");
}

// The rows sit at the edges of the rules: a square counts as landscape, 8193 is one over the
// limit, names are case-sensitive, and a portrait size is refused with the swapped one offered in
// the message.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceProfiles,
    ::testing::Values(ProfileCase{"phone", "AND 14", {1280, 800}, ""},
                      ProfileCase{"tablet", "IOS 17", {2048, 1536}, ""},
                      ProfileCase{"phone=2400x1080", "AND 14", {2400, 1080}, ""},
                      ProfileCase{"tablet=1024x1024", "IOS 17", {1024, 1024}, ""},
                      ProfileCase{"desktop", nullptr, {}, "expects phone, tablet"},
                      ProfileCase{"Phone", nullptr, {}, "not 'Phone'"},
                      ProfileCase{"phone=", nullptr, {}, "WxH"},
                      ProfileCase{"phone=1280x800x2", nullptr, {}, "not '1280x800x2'"},
                      ProfileCase{"phone=8193x800", nullptr, {}, "from 1 to 8192"},
                      ProfileCase{"tablet=1536x2048", nullptr, {}, "longer side first (2048x1536)"}));

// What the back end says as it starts: the orientation, then the surface's size as a resize.
TEST(HeadlessDeviceFacts, TheSurfaceIsAnnouncedAsTheSdlLoopAnnouncesIt) {
    struct Case {
        HeadlessConfig config;
        Point surface;
        const char* orientation;
    };
    HeadlessConfig window;
    window.windowSize = Point{1600, 900};
    for (const Case& c : {Case{HeadlessConfig::tablet(), {2048, 1536}, "rotatedRight"},
                          Case{window, {1600, 900}, "default"}}) {
        HeadlessRuntime h(c.config);
        // In this mode the stage's width and height follow the surface, so the listener can read
        // the announced size from the stage.
        h.stage().setScaleMode(ScaleMode::NoScale);
        std::vector<Point> resizes;
        h.stage().addEventListener(Event::RESIZE, Listener::function(&resizes, "resize", [&](Event&) {
            resizes.push_back({h.stage().stageWidth(), h.stage().stageHeight()});
        }));
        announceSurface(*h.runtime, *h.device);
        // The comparison covers the count as well: one resize, and the stage already has its new
        // size when the listener hears it.
        EXPECT_EQ(resizes, std::vector<Point>{c.surface});
        EXPECT_EQ(h.stage().orientation(), c.orientation);
    }
}

TEST(HeadlessDeviceFacts, QuitIsRecorded) {
    HeadlessRuntime h;
    int exiting = 0;
    h.runtime->application().addEventListener(
        Event::EXITING, Listener::function(&exiting, "count", [&](Event&) { ++exiting; }));
    EXPECT_FALSE(h.device->quitRequested());
    h.runtime->application().exit();
    // The notice goes out within exit(), so the count is there without a tick.
    EXPECT_EQ(exiting, 1);
    EXPECT_TRUE(h.device->quitRequested());
}

TEST(HeadlessSaveDialog, WritesIntoTheFolderUnderTheNameOnly) {
    TempDir dir;
    HeadlessConfig config;
    // The folder does not exist yet; the first save has to make it.
    config.saveFolder = dir.path() / "exports";
    HeadlessDevice device(config);
    ASSERT_TRUE(device.saveFileDialog("dict.txt", "apple\npear\n"));
    std::ifstream in(dir.path() / "exports" / "dict.txt");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "apple\npear\n");
    // A name with folders cannot leave the save folder.
    ASSERT_TRUE(device.saveFileDialog("../../escape.txt", "x"));
    // Just the last part of the name is used, so the file lands beside dict.txt.
    EXPECT_EQ(*device.lastSavedFile(), dir.path() / "exports" / "escape.txt");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.txt"));
    // ".." names no file, so the save fails instead of picking some other name.
    EXPECT_EQ(device.saveFileDialog("..", "x").status, SaveOutcome::Status::Failed);
    // A folder that cannot be made says why.
    std::ofstream(dir.path() / "a-file") << "x";
    // The folder is read from the config at each save, so the change takes effect on the same
    // device. A plain file stands where the folder should be.
    device.config().saveFolder = dir.path() / "a-file";
    const SaveOutcome refused = device.saveFileDialog("dict.txt", "x");
    EXPECT_EQ(refused.status, SaveOutcome::Status::Failed);
    EXPECT_EQ(refused.error, "Not a directory");
}

TEST(HeadlessSaveDialog, WithoutAFolderTheDialogIsCancelled) {
    HeadlessDevice device;
    // Having no folder counts as the user closing the dialog, not as a failure.
    EXPECT_EQ(device.saveFileDialog("dict.txt", "x").status, SaveOutcome::Status::Cancelled);
    EXPECT_FALSE(device.lastSavedFile());
}

// ---- Snapshots ----

TEST(HeadlessSnapshot, StageRendersAtDesignSizeIntoAPng) {
    HeadlessRuntime h;
    h.stage().addChild(headlessTest::box("red", 100, 50, 40, 20, 0xFF0000));
    auto hidden = headlessTest::box("hidden", 300, 50, 40, 20, 0x00FF00);
    hidden->setVisible(false);
    h.stage().addChild(hidden);
    TempDir dir;
    auto file = dir.path() / "stage.png";
    ASSERT_TRUE(saveStagePng(h.stage(), file));
    auto image = BitmapData::fromPng(file.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 1067);
    EXPECT_EQ(image->height(), 720);
    // The sample lies 10 pixels inside the box's corner at (100, 50). Pixels read as alpha, red,
    // green, blue, so opaque red is FFFF0000.
    EXPECT_EQ(image->getPixel32(110, 60), 0xFFFF0000u);
    EXPECT_EQ(image->getPixel32(310, 60), 0xFF000000u);  // background: invisible nodes are not drawn
    // Unlike the save dialog, saveStagePng() does not make a missing folder; it returns false.
    EXPECT_FALSE(saveStagePng(h.stage(), dir.path() / "no-such-folder" / "x.png"));
}

TEST(HeadlessSnapshot, AWindowsPictureIsMadeAtTheWindowsScaleAndTheStageKeepsItsOwn) {
    HeadlessRuntime h;
    // Stands for an image kept at the stage's scale: made again at each change of it.
    std::vector<double> madeAt;
    h.stage().addEventListener(Event::CONTENTS_SCALE_CHANGE, Listener::function(&madeAt, "scale", [&](Event&) {
        madeAt.push_back(h.stage().contentsScaleFactor());
    }));
    EXPECT_EQ(renderStage(h.stage(), std::pair{1601, 1080})->width(), 1601);
    // The scale is the smaller of 1601/1067 and 1080/720, so 1.5. The stage takes it for the
    // picture and goes back to 1 afterwards, which makes two notices.
    EXPECT_EQ(madeAt, (std::vector<double>{1.5, 1}));
    EXPECT_EQ(h.stage().contentsScaleFactor(), 1);
    renderStage(h.stage());
    renderStage(h.stage(), std::pair{1067, 720});
    EXPECT_EQ(madeAt.size(), 2u) << "the design size: no change";
}

TEST(HeadlessOpenDialog, AnswersAsScriptedThenCancels) {
    TempDir dir;
    {
        std::ofstream(dir.path() / "words.txt") << "apple\npear\n";
        std::ofstream big(dir.path() / "big.txt");
        // One byte over the limit. The stream closes at the end of the block, so the whole file is
        // on disk before the dialog looks at its size.
        big << std::string(Device::MAX_OPENED_FILE + 1, 'a');
    }
    std::filesystem::create_directory(dir.path() / "folder");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    HeadlessDevice device;
    // The answers queue up and each dialog takes the next one. An empty optional scripts a cancel,
    // so the order here must match the table below.
    device.scriptOpenFile(dir.path() / "words.txt");
    device.scriptOpenFile(std::nullopt);
    for (const char* name : {"missing.txt", "big.txt", "folder", "fifo"}) device.scriptOpenFile(dir.path() / name);
    device.scriptNoOpenDialog();
    const auto first = device.openFileDialog("Choose a list");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.file.name, "words.txt");
    EXPECT_EQ(first.file.contents, "apple\npear\n");
    using Status = OpenOutcome::Status;
    const struct {
        Status status;
        const char* error;
    } then[] = {
        {Status::Cancelled, ""},
        // Chosen but not read (a FIFO would hang a plain read): why, and no contents.
        {Status::Failed, "cannot be read: No such file or directory"},
        {Status::Failed, "is larger than 256 KB"},
        {Status::Failed, "is a folder"},
        {Status::Failed, "is not a regular file"},
        {Status::NoDialog, ""},
        {Status::Cancelled, ""},  // nothing scripted
    };
    for (const auto& t : then) {
        const OpenOutcome answer = device.openFileDialog("again");
        EXPECT_EQ(answer.status, t.status) << t.error;
        EXPECT_EQ(answer.error, t.error);
        EXPECT_EQ(answer.file.contents, "");
    }
    // One title from the first call and seven from the loop: a title is kept whatever the answer
    // was.
    EXPECT_EQ(device.openFileTitles().size(), 8u);
    EXPECT_EQ(device.openFileTitles().front(), "Choose a list");
}
