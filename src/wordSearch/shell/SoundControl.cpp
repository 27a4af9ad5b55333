// SoundControl: the effects and music managers, the music track, and the volumes the settings ask for.
#include "wordSearch/shell/SoundControl.h"

#include "platform/services/Audio.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/persistence/GameState.h"

namespace wordSearch {

namespace {

/// The effects, in the order they are registered: (name, sound template).
struct EffectSound {
    const char* name;
    const char* templateName;
};
// One template may serve several names: "click1b" and "clickGrid" both play ClickSound.
constexpr EffectSound EFFECT_SOUNDS[] = {
    {"click1b", "ClickSound"},   {"match", "MatchSound"},         {"bing", "BingSound"},
    {"win", "WinSound"},         {"clickGrid", "ClickSound"},     {"badClick", "BadClickSound"},
    {"clickButton", "ClickButtonSound"},
};

}  // namespace

SoundControl::SoundControl()
    : mEffects(std::make_unique<platform::SoundManager>()), mMusic(std::make_unique<platform::SoundManager>()) {
    // Globals gets plain pointers while this object keeps ownership, so they are valid only as
    // long as it lives.
    Globals::SOUND_MANAGER = mEffects.get();
    Globals::MUSIC_MANAGER = mMusic.get();
}

SoundControl::~SoundControl() {
    // The comparison leaves the pointers alone when another SoundControl has published its own
    // managers since.
    if (Globals::SOUND_MANAGER == mEffects.get()) Globals::SOUND_MANAGER = nullptr;
    if (Globals::MUSIC_MANAGER == mMusic.get()) Globals::MUSIC_MANAGER = nullptr;
}

void SoundControl::registerSounds() {
    // The listener goes on before the track is added, so that the load notice cannot be missed.
    mMusic->addEventListener(platform::Event::SOUND_LOAD_COMPLETE,
                             platform::Listener(this, &SoundControl::onMusicLoaded));
    mMusic->addExternalSound(MUSIC_FILE, MUSIC_NAME);
    for (const auto& sound : EFFECT_SOUNDS) mEffects->addLibrarySound(sound.templateName, sound.name);
}

void SoundControl::onMusicLoaded(platform::SoundEvent& event) {
    // The notice carries the name of the sound that loaded; any other name must not start the
    // track over.
    if (event.soundName == MUSIC_NAME) restartMusic();
}

void SoundControl::restartMusic() {
    mMusic->stopSound(MUSIC_NAME);
    mMusic->playSound(MUSIC_NAME, 0, MUSIC_LOOPS);
}

// With effects stored at 0.8, music at 0.5 and the switch off, this sets 0.0 and 0.5, whereas
// applySoundSwitch() would set both to 0.
void SoundControl::useSettings(GameState& settings) {
    mSettings = &settings;
    mEffects->setVolume(soundIsOn() ? settings.getState(GameState::STATE_OF_SOUND_VOLUME).asNumber() : 0.0);
    mMusic->setVolume(settings.getState(GameState::STATE_OF_MUSIC_VOLUME).asNumber());
}

// False as well while there are no settings, which is what lets unmute() be called before
// useSettings().
bool SoundControl::soundIsOn() const { return mSettings && mSettings->getState(GameState::SOUND_IS_ON).asBool(); }

// Needs mSettings: applySoundSwitch() checks it directly and unmute() through soundIsOn().
void SoundControl::applyStoredVolumes() {
    mEffects->setVolume(mSettings->getState(GameState::STATE_OF_SOUND_VOLUME).asNumber());
    mMusic->setVolume(mSettings->getState(GameState::STATE_OF_MUSIC_VOLUME).asNumber());
}

void SoundControl::applySoundSwitch() {
    if (!mSettings) return;
    if (soundIsOn()) {
        applyStoredVolumes();
    } else {
        mute();
    }
}

// Before useSettings() the manager's volume changes but nothing is stored, so useSettings() later
// replaces it with the stored one.
void SoundControl::setEffectsVolume(double volume) {
    mEffects->setVolume(volume);
    if (mSettings) mSettings->setState(GameState::STATE_OF_SOUND_VOLUME, volume);
}

void SoundControl::setMusicVolume(double volume) {
    mMusic->setVolume(volume);
    if (mSettings) mSettings->setState(GameState::STATE_OF_MUSIC_VOLUME, volume);
}

// Touches the managers only. The stored volumes stay as they are, and unmute() reads them back.
void SoundControl::mute() {
    mEffects->setVolume(0);
    mMusic->setVolume(0);
}

void SoundControl::unmute() {
    // With the switch off nothing is changed, so what mute() silenced stays silent.
    if (soundIsOn()) applyStoredVolumes();
}

}  // namespace wordSearch
