// SdlAudio: real mixing on SDL's dummy driver, and the silent fallback without a device.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/sdl/SdlAudio.h"

namespace platform {
namespace {

// Drives SdlAudio with the driver chosen through an environment variable, which has to be set
// before the object is built. load() gives a handle for a sound, play() takes the handle and gives
// an id for that one playing, and isPlaying(), setVolume() and stop() take the id. A refused load
// or play gives -1. Tests that need real mixing are skipped when audible() is false.
const std::string CLICK = std::string(WS_TEST_ASSET_DIR) + "/sounds/click.wav";

class AudioOnDriver : public ::testing::Test {
protected:
    void useDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    // The variable belongs to the whole process, so it is removed before another test can inherit
    // it.
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(AudioOnDriver, WithoutADeviceEveryCallSucceedsSilently) {
    useDriver("no-such-driver");
    SdlAudio audio;
    EXPECT_FALSE(audio.audible());
    int h = audio.load(CLICK);
    ASSERT_GE(h, 0);
    EXPECT_EQ(audio.load("/nonexistent/sound.wav"), -1) << "a missing file is still reported";
    int a = audio.play(h, "ClickSound", 1, 0);
    int b = audio.play(h, "ClickSound", 0.5, -1);
    EXPECT_GE(a, 0);
    // Each play gets its own id even when neither can be heard, so callers can treat them as they
    // would audible ones.
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio.isPlaying(a));
    audio.setVolume(b, 0.2);
    audio.stop(b);
    // Only one load has succeeded, so h + 1 was never given out.
    EXPECT_EQ(audio.play(h + 1, "Unknown", 1, 0), -1) << "an unknown handle is refused";
}

TEST_F(AudioOnDriver, PlaysStopsAndNeverConfusesReusedMixerChannels) {
    useDriver("dummy");
    SdlAudio audio;
    if (!audio.audible()) GTEST_SKIP() << "SDL's dummy audio driver is not available here";
    int h = audio.load(CLICK);
    ASSERT_GE(h, 0);
    int first = audio.play(h, "ClickSound", 1, -1);  // loops until stopped
    ASSERT_GE(first, 0);
    EXPECT_TRUE(audio.isPlaying(first));
    audio.stop(first);
    EXPECT_FALSE(audio.isPlaying(first));
    // The next sound takes the freed mixer channel; the old id must not reach it.
    int second = audio.play(h, "ClickSound", 1, -1);
    ASSERT_NE(second, first);
    // Both calls use the stale id. If ids were mere channel numbers, they would silence the second
    // sound, which the next check would notice.
    audio.stop(first);
    audio.setVolume(first, 0);
    EXPECT_TRUE(audio.isPlaying(second));
    audio.stop(second);
    EXPECT_FALSE(audio.isPlaying(second));
}

TEST_F(AudioOnDriver, ManySimultaneousSoundsGrowTheMixer) {
    useDriver("dummy");
    SdlAudio audio;
    if (!audio.audible()) GTEST_SKIP() << "SDL's dummy audio driver is not available here";
    int h = audio.load(CLICK);
    ASSERT_GE(h, 0);
    std::vector<int> ids;
    // The plays loop, so all 40 must be active at once. A mixer that refused a play or took over a
    // busy channel would leave one of the ids not playing.
    for (int i = 0; i < 40; ++i) ids.push_back(audio.play(h, "ClickSound", 1, -1));
    for (int id : ids) EXPECT_TRUE(audio.isPlaying(id)) << id;
}

TEST_F(AudioOnDriver, FilesThatAreNotSoundAreRefused) {
    useDriver("dummy");
    SdlAudio audio;
    if (!audio.audible()) GTEST_SKIP() << "SDL's dummy audio driver is not available here";
    EXPECT_EQ(audio.load(std::string(WS_SOURCE_DIR) + "/CMakeLists.txt"), -1);
    EXPECT_EQ(audio.load("/nonexistent/sound.wav"), -1);
    const std::string tiny = ::testing::TempDir() + "/tiny.wav";
    // The temporary stream closes at the end of this statement, so the four bytes are on disk
    // before load() reads them.
    std::ofstream(tiny, std::ios::binary) << "RIFF";
    EXPECT_EQ(audio.load(tiny), -1) << "a file shorter than a sound file's header";
    std::remove(tiny.c_str());
}

// Decoding happens on a worker: a sound file whose data is damaged is found out there, and
// its plays are silent while the sounds loaded around it play.
TEST_F(AudioOnDriver, ADamagedSoundIsSilentAndLeavesTheOthersPlaying) {
    useDriver("dummy");
    SdlAudio audio;
    if (!audio.audible()) GTEST_SKIP() << "SDL's dummy audio driver is not available here";
    const std::string damaged = ::testing::TempDir() + "/damaged.wav";
    {
        // The RIFF and WAVE marks are enough for load(), while the text after "fmt " is no valid
        // format. The bytes contain zeros, so write() gets an explicit length, less the literal's
        // final zero.
        static const char bytes[] = "RIFF\x30\0\0\0WAVEfmt nothing that follows is a sound";
        std::ofstream(damaged, std::ios::binary).write(bytes, sizeof bytes - 1);
    }
    const int before = audio.load(CLICK);
    const int broken = audio.load(damaged);
    const int after = audio.load(CLICK);
    ASSERT_GE(before, 0);
    ASSERT_GE(broken, 0) << "its header is that of a sound file";
    ASSERT_GE(after, 0);
    const int silent = audio.play(broken, "Damaged", 1, -1);
    EXPECT_GE(silent, 0);
    // The play was asked to loop, so it cannot simply have come to its end: false means that it
    // never sounded.
    EXPECT_FALSE(audio.isPlaying(silent));
    for (int handle : {before, after}) {
        const int id = audio.play(handle, "ClickSound", 1, -1);
        EXPECT_TRUE(audio.isPlaying(id)) << handle;
        audio.stop(id);
    }
    std::remove(damaged.c_str());
}

}  // namespace
}  // namespace platform
