// SoundControl: the effects and music managers, the music track, and the volumes the settings ask for.
#pragma once

#include <memory>

namespace platform {
class SoundEvent;
class SoundManager;
}  // namespace platform

namespace wordSearch {

class GameState;

/// Owns the two sound managers for the whole run and carries out every volume rule: the volumes
/// of a fresh start, the sound switch, the options' sliders and the silence while the
/// application is inactive. The settings store is read once it exists (useSettings).
class SoundControl {
public:
    /// The music track and its registered name.
    static constexpr const char* MUSIC_FILE = "silence.mp3";
    static constexpr const char* MUSIC_NAME = "silenceMusic";
    /// Loop count that keeps the music running for the whole session.
    static constexpr int MUSIC_LOOPS = 9999999;

    /// Makes both managers and publishes them as Globals::SOUND_MANAGER and MUSIC_MANAGER.
    SoundControl();
    /// Withdraws them from Globals when they are still the published ones.
    ~SoundControl();
    SoundControl(const SoundControl&) = delete;
    SoundControl& operator=(const SoundControl&) = delete;

    platform::SoundManager& effects() const { return *mEffects; }
    platform::SoundManager& music() const { return *mMusic; }

    /// Registers the music track, which starts playing when its file has loaded, then the effects.
    void registerSounds();
    /// Stops the music and plays it again from its beginning.
    void restartMusic();

    /// Takes the settings store (it outlives this use) and sets the volumes of a fresh start:
    /// the effects at the stored volume when sound is on, else silent; the music at its stored
    /// volume whatever the switch says.
    void useSettings(GameState& settings);
    /// The stored switch changed: both stored volumes when it is on, silence when it is off.
    void applySoundSwitch();
    /// A slider moved: the volume changes now and in the settings.
    void setEffectsVolume(double volume);
    void setMusicVolume(double volume);
    /// The application went inactive: both managers fall silent.
    void mute();
    /// The application is active again: the stored volumes come back when sound is on.
    void unmute();

private:
    void onMusicLoaded(platform::SoundEvent& event);
    bool soundIsOn() const;
    void applyStoredVolumes();

    std::unique_ptr<platform::SoundManager> mEffects;
    std::unique_ptr<platform::SoundManager> mMusic;
    GameState* mSettings = nullptr;
};

}  // namespace wordSearch
