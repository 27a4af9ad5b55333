// The options overlay: the sound switch and slider, the way back into the game or to the title
// screen, and the debug access taps.
#include "wordSearch/screens/OptionsScreenController.h"

#include "libs/events/GameEvent.h"
#include "libs/ui/LuButton.h"
#include "libs/ui/LuSlider.h"
#include "libs/utils/ClipUtil.h"
#include "libs/utils/DebugConsole.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/persistence/GameState.h"

namespace wordSearch {

namespace {

/// The navigation buttons and what their click raises; a save of the settings comes first where
/// the flag says so.
struct ButtonRoute {
    const char* child;
    const char* event;
    bool savesFirst;
};
constexpr ButtonRoute NAVIGATION[] = {
    {OptionsScreenController::BACK_BUTTON, OptionsScreenController::EVENT_BACK_BUTTON_CLICKED, true},
    {OptionsScreenController::RESTART_BUTTON, OptionsScreenController::EVENT_RESTART_GAME_BUTTON_CLICKED, true},
    {OptionsScreenController::MAIN_MENU_BUTTON, Globals::EVENT_GOTO_MAIN_MENU_BUTTON_CLICKED, true},
    {OptionsScreenController::HELP_BUTTON, OptionsScreenController::EVENT_SHOW_HELP_SCREEN, false},
    {OptionsScreenController::LINK_BUTTON, Globals::EVENT_LINK_BUTTON_CLICKED, false},
};

/// The tap targets of the debug access sequence and the letter each records.
struct TapLetter {
    const char* child;
    char letter;
};
constexpr TapLetter TAP_LETTERS[] = {
    {OptionsScreenController::TITLE, 't'},
    {OptionsScreenController::SOUND_LABEL, 's'},
    {OptionsScreenController::MUSIC_LABEL, 'm'},
};

constexpr double SLIDER_SCALE = 100;
/// The volume given when sound is switched on while the stored volume is silent.
constexpr double SWITCH_ON_VOLUME = 0.5;

}  // namespace

OptionsScreenController::OptionsScreenController(std::shared_ptr<platform::MovieClip> clip, GameState& gameState,
                                                 platform::SoundManager* soundManager)
    : lu::ScreenController(std::move(clip)), mGameState(&gameState) {
    const auto* root = getClip().get();
    auto makeButton = [&](const std::shared_ptr<platform::MovieClip>& child) {
        auto made = std::make_unique<lu::LuButton>(child, soundManager);
        listenToEvent(*made, lu::LuButton::EVENT_BUTTON_CLICKED,
                      platform::Listener(this, &OptionsScreenController::onButtonClicked));
        return made;
    };

    for (const char* child : {SOUND_ON_BUTTON, SOUND_OFF_BUTTON})
        mButtons.push_back({child, makeButton(lu::ClipUtil::getClip(root, child))});
    for (const auto& route : NAVIGATION)
        mButtons.push_back({route.child, makeButton(lu::ClipUtil::getClip(root, route.child))});
    for (int i = 0; i < root->numChildren(); ++i) {
        auto child = std::dynamic_pointer_cast<platform::MovieClip>(root->getChildAt(i));
        if (child && child->name().find(TILE_SET_BUTTON) != std::string::npos)
            mTileSetButtons.push_back(makeButton(child));
    }

    mSoundVolumeSlider = std::make_unique<lu::LuSlider>(lu::ClipUtil::getClip(root, SOUND_VOLUME_SLIDER));
    mMusicVolumeSlider = std::make_unique<lu::LuSlider>(lu::ClipUtil::getClip(root, MUSIC_VOLUME_SLIDER));
    listenToEvent(*mSoundVolumeSlider, lu::LuSlider::EVENT_VALUE_CHANGED,
                  platform::Listener(this, &OptionsScreenController::onSoundVolumeChanged));
    listenToEvent(*mMusicVolumeSlider, lu::LuSlider::EVENT_VALUE_CHANGED,
                  platform::Listener(this, &OptionsScreenController::onMusicVolumeChanged));

    for (const auto& tap : TAP_LETTERS) {
        auto target = root->getChildByName(tap.child);
        if (!target) continue;  // a template without the title has no title tap target
        listenToEvent(*target, platform::MouseEvent::MOUSE_DOWN,
                      platform::Listener(this, &OptionsScreenController::onTapTargetPressed));
        mTapTargets.push_back({target, tap.letter});
    }

    // Music has no control of its own on this screen, and there are no other applications to
    // lead to.
    mMusicVolumeSlider->setVisibility(false);
    for (const char* hidden : {MUSIC_LABEL, MORE_GAMES_HEADER})
        if (auto node = root->getChildByName(hidden)) node->setVisible(false);
    for (int i = 1; i <= MORE_GAMES_BUTTON_COUNT; ++i) {
        auto link = std::make_unique<lu::LuButton>(
            lu::ClipUtil::getClip(root, MORE_GAMES_BUTTON + std::to_string(i)), soundManager);
        link->setVisible(false);
        mMoreGamesButtons.push_back(std::move(link));
    }
    // Back to the game when one runs, else to the main menu (the back button shows only then).
    mKeys.setBack([this] { lu::KeyScope::pressFirstShown({button(BACK_BUTTON), button(MAIN_MENU_BUTTON)}); });
    // Tab starts at the sound switch (whichever face shows), not at the help button above it.
    mKeys.setFirst({button(SOUND_ON_BUTTON)->getClip(), button(SOUND_OFF_BUTTON)->getClip()});
    mKeys.addStop(*mSoundVolumeSlider);
    mKeys.addStop(*mMusicVolumeSlider);
}

OptionsScreenController::~OptionsScreenController() = default;

bool OptionsScreenController::soundIsOn() const { return mGameState->getState(GameState::SOUND_IS_ON).asBool(); }

void OptionsScreenController::saveSettings() { mGameState->save(); }

void OptionsScreenController::setSoundVolume(double volume) {
    mSoundVolumeSlider->setValue(volume * SLIDER_SCALE);
    // A silent volume reads as sound off. A volume above 0 does not switch sound back on: the
    // stored volume stays when the player switches sound off, and turning it on again is theirs.
    if (!(volume > 0)) mGameState->setState(GameState::SOUND_IS_ON, false);
    updateSoundState();
}

void OptionsScreenController::setMusicVolume(double volume) { mMusicVolumeSlider->setValue(volume * SLIDER_SCALE); }

void OptionsScreenController::showRestartButton(bool show) { button(RESTART_BUTTON)->setVisible(show); }

void OptionsScreenController::showContinueButton(bool show) { button(BACK_BUTTON)->setVisible(show); }

void OptionsScreenController::update() {
    updateSoundState();
    auto chosen = mGameState->getState(GameState::STATE_HIGHLIGHT_SET_NAME);
    const std::string prefix = TILE_SET_BUTTON;
    for (auto& tileSet : mTileSetButtons) {
        std::string name = tileSet->getName();
        auto at = name.find(prefix);
        std::string suffix = at == std::string::npos ? "" : name.substr(at + prefix.size());
        tileSet->setSelected(chosen.isString() && chosen.asString() == suffix);
    }
}

void OptionsScreenController::updateSoundState() {
    bool on = soundIsOn();
    auto* onButton = button(SOUND_ON_BUTTON);
    auto* offButton = button(SOUND_OFF_BUTTON);
    onButton->setVisible(on);
    onButton->setEnabled(on);
    offButton->setVisible(!on);
    offButton->setEnabled(!on);
}

lu::LuButton* OptionsScreenController::button(const std::string& name) const {
    for (const auto& entry : mButtons)
        if (name == entry.child) return entry.button.get();
    return nullptr;
}

void OptionsScreenController::onButtonClicked(lu::GameEvent& event) {
    const auto* parameters = event.getParameters();
    if (!parameters || !parameters->button) return;
    std::string name = parameters->button->getName();
    if (name == SOUND_ON_BUTTON) return onSoundOnButtonClicked();
    if (name == SOUND_OFF_BUTTON) return onSoundOffButtonClicked();
    for (const auto& route : NAVIGATION) {
        if (name != route.child) continue;
        if (route.savesFirst) saveSettings();
        dispatchEvent(lu::GameEvent(route.event));
        return;
    }
    // A tile-set button only shows the chosen tile set; its click is just the click sound.
}

void OptionsScreenController::onSoundOnButtonClicked() {
    mGameState->setState(GameState::SOUND_IS_ON, false);
    auto alive = lifetimeToken();
    dispatchEvent(lu::GameEvent(Globals::EVENT_SOUND_STATE_CHANGED));
    if (!alive.expired()) updateSoundState();
}

void OptionsScreenController::onSoundOffButtonClicked() {
    mGameState->setState(GameState::SOUND_IS_ON, true);
    auto alive = lifetimeToken();
    if (!(mGameState->getState(GameState::STATE_OF_SOUND_VOLUME).asNumber() > 0)) {
        setSoundVolume(SWITCH_ON_VOLUME);
        raise(EVENT_SOUND_VOLUME_CHANGED, SWITCH_ON_VOLUME);
        if (alive.expired()) return;
    }
    dispatchEvent(lu::GameEvent(Globals::EVENT_SOUND_STATE_CHANGED));
    if (!alive.expired()) updateSoundState();
}

void OptionsScreenController::onSoundVolumeChanged(lu::GameEvent& event) {
    const auto* parameters = event.getParameters();
    double volume = parameters && parameters->value ? *parameters->value / SLIDER_SCALE : 0;
    auto alive = lifetimeToken();
    raise(EVENT_SOUND_VOLUME_CHANGED, volume);
    if (alive.expired()) return;
    // Dragging to 0 shows the sound as off and dragging up from 0 as on, without a state event:
    // the volume event has already set what is heard.
    mGameState->setState(GameState::SOUND_IS_ON, volume > 0);
    updateSoundState();
}

void OptionsScreenController::onMusicVolumeChanged(lu::GameEvent& event) {
    const auto* parameters = event.getParameters();
    raise(EVENT_MUSIC_VOLUME_CHANGED, parameters && parameters->value ? *parameters->value / SLIDER_SCALE : 0);
}

void OptionsScreenController::raise(const char* type, double value) {
    lu::GameEventParameters parameters;
    parameters.value = value;
    dispatchEvent(lu::GameEvent(type, parameters));
}

void OptionsScreenController::onTapTargetPressed(platform::MouseEvent& event) {
    for (const auto& target : mTapTargets) {
        if (target.clip.get() != event.currentTarget()) continue;
        mRecordedTaps += target.letter;
        checkIfDebugShouldBeEnabled();
        return;
    }
}

bool OptionsScreenController::checkIfDebugShouldBeEnabled() {
    if (mRecordedTaps.find(DEBUG_ACCESS_SEQUENCE) == std::string::npos) return false;
    Globals::DEBUG_MODE = true;
    dispatchEvent(lu::GameEvent(lu::DebugConsole::EVENT_ADD_DEBUG_CONSOLE_TO_SCREEN));
    return true;
}

void OptionsScreenController::cleanup() {
    for (auto& entry : mButtons) entry.button->cleanup();
    for (auto& tileSet : mTileSetButtons) tileSet->cleanup();
    for (auto& link : mMoreGamesButtons) link->cleanup();
    mSoundVolumeSlider->cleanup();
    mMusicVolumeSlider->cleanup();
    mTapTargets.clear();
    lu::ScreenController::cleanup();
}

}  // namespace wordSearch
