// OptionsScreenController: the options overlay. It sets the sound and leads back into the game,
// to a fresh game or to the title screen; it also holds the hidden switch of the debug mode.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libs/events/GameEvent.h"
#include "libs/ui/ScreenController.h"

namespace platform {
class SoundManager;
}
namespace lu {
class LuButton;
class LuSlider;
}  // namespace lu

namespace wordSearch {

class GameState;

/// Wraps a clip of the `OptionsScreen` template. It changes only the sound-on setting itself;
/// volumes, restarts and screen changes are the application root's, on the events raised here.
class OptionsScreenController : public lu::ScreenController {
public:
    static constexpr const char* EVENT_SOUND_VOLUME_CHANGED = "EVENT_SOUND_VOLUME_CHANGED";
    static constexpr const char* EVENT_MUSIC_VOLUME_CHANGED = "EVENT_MUSIC_VOLUME_CHANGED";
    static constexpr const char* EVENT_BACK_BUTTON_CLICKED = "EVENT_BACK_BUTTON_CLICKED";
    static constexpr const char* EVENT_RESTART_GAME_BUTTON_CLICKED = "EVENT_RESTART_GAME_BUTTON_CLICKED";
    static constexpr const char* EVENT_SHOW_HELP_SCREEN = "EVENT_SHOW_HELP_SCREEN";
    /// Declared for the tile-set buttons; never raised (they only show the choice).
    static constexpr const char* EVENT_SWAP_TILE_SET = "EVENT_SWAP_TILE_SET";

    /// Template children used by the screen.
    static constexpr const char* SOUND_ON_BUTTON = "btn_soundOn";
    static constexpr const char* SOUND_OFF_BUTTON = "btn_soundOff";
    static constexpr const char* SOUND_VOLUME_SLIDER = "mc_soundVolumeSlider";
    static constexpr const char* MUSIC_VOLUME_SLIDER = "mc_musicVolumeSlider";
    static constexpr const char* BACK_BUTTON = "btn_back";
    static constexpr const char* RESTART_BUTTON = "btn_restart";
    static constexpr const char* MAIN_MENU_BUTTON = "btn_mainMenu";
    static constexpr const char* HELP_BUTTON = "btn_help";
    static constexpr const char* LINK_BUTTON = "btn_link";
    static constexpr const char* TILE_SET_BUTTON = "btn_tileSet";
    static constexpr const char* TITLE = "mc_title";
    static constexpr const char* SOUND_LABEL = "mc_soundLabel";
    static constexpr const char* MUSIC_LABEL = "mc_musicLabel";
    static constexpr const char* MORE_GAMES_HEADER = "mc_moreGamesHeader";
    /// The four buttons to other applications: "btn_moreGames1" to "btn_moreGames4".
    static constexpr const char* MORE_GAMES_BUTTON = "btn_moreGames";
    static constexpr int MORE_GAMES_BUTTON_COUNT = 4;

    /// The taps that switch the debug mode on, one letter per tap target (title 't', sound
    /// label 's', music label 'm'), found anywhere in the taps recorded so far.
    static constexpr const char* DEBUG_ACCESS_SEQUENCE = "ttsstst";

    /// Makes the buttons, the two volume sliders (0 to 100) and the tap targets, and hides the
    /// music slider and label and the links to other applications. Clicks play through
    /// `soundManager`.
    OptionsScreenController(std::shared_ptr<platform::MovieClip> clip, GameState& gameState,
                            platform::SoundManager* soundManager);
    ~OptionsScreenController() override;

    /// Moves the sound slider to volume × 100 (volume 0 to 1) and refreshes the sound buttons.
    /// A volume of 0 stores the sound as off.
    void setSoundVolume(double volume);
    /// Moves the music slider to volume × 100.
    void setMusicVolume(double volume);
    /// Shows or hides the restart button.
    void showRestartButton(bool show);
    /// Shows or hides the continue button (btn_back).
    void showContinueButton(bool show);
    /// Refreshes the sound buttons and marks the tile-set button of the stored "highlightSetName".
    void update();
    /// Sound on: btn_soundOn shown, btn_soundOff hidden and dimmed; sound off: the reverse.
    void updateSoundState();
    /// Whether the recorded taps hold the debug access sequence; switches the debug mode on and
    /// raises EVENT_ADD_DEBUG_CONSOLE_TO_SCREEN when they do.
    bool checkIfDebugShouldBeEnabled();

    /// The button over the template child `name` (inert when the template lacks it), or null for
    /// a name the screen does not use.
    lu::LuButton* button(const std::string& name) const;
    /// The tile-set buttons, in the order of the clip's children.
    const std::vector<std::unique_ptr<lu::LuButton>>& tileSetButtons() const { return mTileSetButtons; }
    /// The sound and music sliders.
    lu::LuSlider& soundVolumeSlider() const { return *mSoundVolumeSlider; }
    lu::LuSlider& musicVolumeSlider() const { return *mMusicVolumeSlider; }
    /// The taps recorded so far.
    const std::string& recordedTaps() const { return mRecordedTaps; }

    /// Cleans up every button and both sliders, then the screen base.
    void cleanup() override;

private:
    struct NamedButton {
        const char* child;
        std::unique_ptr<lu::LuButton> button;
    };
    struct TapTarget {
        std::shared_ptr<platform::DisplayObject> clip;
        char letter;
    };

    bool soundIsOn() const;
    void saveSettings();
    void onButtonClicked(lu::GameEvent& event);
    void onSoundOnButtonClicked();
    void onSoundOffButtonClicked();
    void onSoundVolumeChanged(lu::GameEvent& event);
    void onMusicVolumeChanged(lu::GameEvent& event);
    void onTapTargetPressed(platform::MouseEvent& event);
    void raise(const char* type, double value);

    GameState* mGameState;
    std::vector<NamedButton> mButtons;
    std::vector<std::unique_ptr<lu::LuButton>> mTileSetButtons;
    std::vector<std::unique_ptr<lu::LuButton>> mMoreGamesButtons;
    std::unique_ptr<lu::LuSlider> mSoundVolumeSlider;
    std::unique_ptr<lu::LuSlider> mMusicVolumeSlider;
    std::vector<TapTarget> mTapTargets;
    std::string mRecordedTaps;
};

}  // namespace wordSearch
