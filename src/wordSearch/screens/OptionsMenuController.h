// OptionsMenuController: the in-game menu over the board; it reports the pressed button by name
// and closes, and the board screen carries the command out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libs/events/ControlledEventDispatcher.h"
#include "libs/ui/KeyScope.h"
#include "libs/ui/LuButton.h"
#include "platform/display/MovieClip.h"

namespace platform {
class SoundManager;
}

namespace wordSearch {

class GameState;

/// Works on the board screen's `mc_options` clip, whose child `mc_options` holds the buttons.
class OptionsMenuController : public lu::ControlledEventDispatcher {
public:
    /// Raised for every pressed button, with the button's instance name under `data`.
    static constexpr const char* EVENT_OPTION_BUTTON_CLICKED = "EVENT_OPTION_BUTTON_CLICKED";
    /// The inner clip that holds the buttons, and the optional arrow hidden on open and close.
    static constexpr const char* BUTTONS_CLIP = "mc_options";
    static constexpr const char* CLOSE_ARROW = "mc_closeButtonArrow";
    /// The button names, as the template and the commands know them.
    static constexpr const char* HINT = "btn_hint";
    static constexpr const char* FINDER = "btn_finder";
    static constexpr const char* DIM_ON = "btn_dimOn";
    static constexpr const char* DIM_OFF = "btn_dimOff";
    static constexpr const char* SOUND_ON = "btn_soundOn";
    static constexpr const char* SOUND_OFF = "btn_soundOff";
    static constexpr const char* SAVE = "btn_save";
    static constexpr const char* RESTART = "btn_restart";
    static constexpr const char* HELP = "btn_help";
    static constexpr const char* MORE_OPTIONS = "btn_moreOptions";
    static constexpr const char* QUIT = "btn_quit";
    static constexpr const char* CLOSE = "btn_close";
    static constexpr const char* SCRAMBLE = "btn_scramble";
    static constexpr const char* REVEAL_PICTURE = "btn_revealPicture";
    static constexpr const char* BEVEL = "btn_bevel";

    /// Makes the fifteen buttons (clicks play through `soundManager`), starts closed, hides
    /// `btn_bevel` and brings the dim and sound pairs up to date with `settings`.
    OptionsMenuController(std::shared_ptr<platform::MovieClip> menuClip, GameState& settings,
                          platform::SoundManager* soundManager);
    ~OptionsMenuController() override;

    /// Visible and on top of its parent, or invisible and off the display.
    void show(bool flag = true);
    /// Shows the menu with the dim and sound pairs up to date.
    void openMenu();
    /// Hides the menu and asks the settings store to save.
    void closeMenu();
    /// Whether the menu clip is visible (the board refuses grid input meanwhile).
    bool isVisible() const;
    bool isOpen() const { return mIsOpen; }
    /// Offers undim while "isDimOn" is true, dim otherwise.
    void updateDimState();
    /// Offers sound off while "soundIsOn" is true, sound on otherwise.
    void updateSoundState();
    /// The button over the child `name`, or null for a name that is not one of the fifteen.
    lu::LuButton* button(const std::string& name) const;
    /// The outer menu clip (null once cleaned up).
    const std::shared_ptr<platform::MovieClip>& getClip() const { return mClip; }
    /// Drops every listener, cleans up and drops every button.
    void cleanup() override;

private:
    void onButtonClicked(platform::Event& event);
    /// Shows and enables one of a pair, hides and disables the other.
    void offer(const char* shown, const char* hidden);
    void hideCloseArrow();

    std::shared_ptr<platform::MovieClip> mClip;
    /// While open, Escape and Return close the menu as its close button does.
    lu::KeyScope mKeys;
    std::weak_ptr<platform::DisplayObjectContainer> mParent;
    GameState& mSettings;
    std::vector<std::unique_ptr<lu::LuButton>> mButtons;
    std::shared_ptr<platform::DisplayObject> mCloseArrow;
    bool mIsOpen = false;
};

}  // namespace wordSearch
