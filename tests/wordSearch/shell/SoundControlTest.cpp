// The sound control on its own: the volumes each rule gives both managers, and what is stored.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "../GameFixture.h"
#include "platform/services/Audio.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/shell/SoundControl.h"

namespace wordSearch::testing {
namespace {

/// The stored switch and volumes a run starts with.
struct Stored {
    bool soundIsOn;
    double sound;
    double music;
};

// One row of the table: the settings to start from, an optional action, then the four volumes to
// expect. The managers are read while the control lives, the stored volumes after it has ended.
struct VolumeCase {
    const char* label;
    Stored stored;
    /// What happens after the settings have been taken (may change the settings first).
    std::function<void(SoundControl&, GameState&)> act;
    // What the managers play at. Switching off or muting brings these to 0 while the stored
    // volumes below keep their values.
    double effectsVolume, musicVolume;
    /// The stored volumes afterwards.
    double storedSound, storedMusic;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a case instead of
// its raw bytes.
void PrintTo(const VolumeCase& c, std::ostream* out) { *out << c.label; }

class SoundControlVolumes : public GameFixture, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SoundControlVolumes, FollowTheSwitchTheSlidersAndActivation) {
    makeRuntime();
    const VolumeCase& c = GetParam();
    GameState settings(mRuntime->storage());
    // All three values are stored before useSettings(), so the control meets them as a run would
    // find them at its start.
    settings.setState(GameState::SOUND_IS_ON, c.stored.soundIsOn);
    settings.setState(GameState::STATE_OF_SOUND_VOLUME, c.stored.sound);
    settings.setState(GameState::STATE_OF_MUSIC_VOLUME, c.stored.music);
    {
        // The inner scope ends the control before the stored volumes are checked and the settings
        // cleaned up, so the settings outlive the control that was given them.
        SoundControl sound;
        sound.useSettings(settings);
        // Rows that test the start alone leave the action empty, and calling an empty
        // std::function would throw.
        if (c.act) c.act(sound, settings);
        EXPECT_DOUBLE_EQ(sound.effects().volume(), c.effectsVolume);
        EXPECT_DOUBLE_EQ(sound.music().volume(), c.musicVolume);
    }
    EXPECT_DOUBLE_EQ(settings.getState(GameState::STATE_OF_SOUND_VOLUME).asNumber(), c.storedSound);
    EXPECT_DOUBLE_EQ(settings.getState(GameState::STATE_OF_MUSIC_VOLUME).asNumber(), c.storedMusic);
    settings.cleanup();
}

// The new value is stored first, because applySoundSwitch() takes no argument and has to find it
// in the settings. The other way round it would apply the old value.
void switchTo(bool on, SoundControl& sound, GameState& settings) {
    settings.setState(GameState::SOUND_IS_ON, on);
    sound.applySoundSwitch();
}

// Every row stores 0.7 for effects and 0.4 for music. The numbers at the end of a row are effects,
// music, stored effects and stored music. The switch acts differently by moment: off at the start
// silences the effects only (0 and 0.4), while switching off later silences both.
INSTANTIATE_TEST_SUITE_P(
    Rules, SoundControlVolumes,
    ::testing::Values(
        // A fresh start: the music keeps its volume whatever the switch says.
        VolumeCase{"startWithSoundOn", {true, 0.7, 0.4}, {}, 0.7, 0.4, 0.7, 0.4},
        VolumeCase{"startWithSoundOff", {false, 0.7, 0.4}, {}, 0, 0.4, 0.7, 0.4},
        VolumeCase{"switchedOff", {true, 0.7, 0.4},
                   [](SoundControl& s, GameState& g) { switchTo(false, s, g); }, 0, 0, 0.7, 0.4},
        VolumeCase{"switchedOn", {false, 0.7, 0.4},
                   [](SoundControl& s, GameState& g) { switchTo(true, s, g); }, 0.7, 0.4, 0.7, 0.4},
        VolumeCase{"inactiveThenActiveWithSoundOn", {true, 0.7, 0.4},
                   [](SoundControl& s, GameState&) {
                       s.mute();
                       s.unmute();
                   },
                   0.7, 0.4, 0.7, 0.4},
        VolumeCase{"inactiveWithSoundOn", {true, 0.7, 0.4}, [](SoundControl& s, GameState&) { s.mute(); }, 0, 0,
                   0.7, 0.4},
        VolumeCase{"inactiveThenActiveWithSoundOff", {false, 0.7, 0.4},
                   [](SoundControl& s, GameState&) {
                       // Unmuting looks at the switch. With sound off both managers stay at 0, so
                       // the music does not return to the 0.4 it had before the mute.
                       s.mute();
                       s.unmute();
                   },
                   0, 0, 0.7, 0.4},
        VolumeCase{"effectsSlider", {true, 0.7, 0.4}, [](SoundControl& s, GameState&) { s.setEffectsVolume(0.3); },
                   0.3, 0.4, 0.3, 0.4},
        VolumeCase{"musicSlider", {true, 0.7, 0.4}, [](SoundControl& s, GameState&) { s.setMusicVolume(0.1); }, 0.7,
                   0.1, 0.7, 0.1},
        // The slider's volume is what the switch brings back later.
        VolumeCase{"effectsSliderThenSwitchOffAndOn", {true, 0.7, 0.4},
                   [](SoundControl& s, GameState& g) {
                       // The slider stores 0.3 as well as playing it. Switching off then gives 0
                       // and switching on reads 0.3 back, not the 0.7 of the start.
                       s.setEffectsVolume(0.3);
                       switchTo(false, s, g);
                       switchTo(true, s, g);
                   },
                   0.3, 0.4, 0.3, 0.4}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(SoundControl, BeforeTheSettingsOnlyTheSlidersChangeAVolume) {
    platform::Runtime runtime(std::make_unique<platform::HeadlessDevice>(), {});
    {
        SoundControl sound;
        // Constructing the control is enough to publish both managers through Globals; no settings
        // are needed for that.
        EXPECT_EQ(Globals::SOUND_MANAGER, &sound.effects());
        EXPECT_EQ(Globals::MUSIC_MANAGER, &sound.music());
        sound.mute();
        sound.unmute();
        EXPECT_EQ(sound.effects().volume(), 0) << "no settings say that sound is on";
        sound.setEffectsVolume(0.5);
        sound.setMusicVolume(0.25);
        // Without settings there is no switch to follow, so this has to leave the 0.5 and 0.25 of
        // the sliders as they are.
        sound.applySoundSwitch();
        EXPECT_DOUBLE_EQ(sound.effects().volume(), 0.5);
        EXPECT_DOUBLE_EQ(sound.music().volume(), 0.25);
    }
    // The control's scope has closed here, so its destructor has to have taken both pointers back;
    // otherwise they would point at managers that no longer exist.
    EXPECT_EQ(Globals::SOUND_MANAGER, nullptr) << "no manager is left published after its end";
    EXPECT_EQ(Globals::MUSIC_MANAGER, nullptr);
}

}  // namespace
}  // namespace wordSearch::testing
