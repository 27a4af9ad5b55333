// TitleScreenController: the title screen, the hub between games; it only raises events.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "libs/ui/ScreenController.h"

namespace platform {
class SoundManager;
}
namespace lu {
class LuButton;
class SimpleDialog;
}

namespace wordSearch {

class GameState;

/// Wraps a clip of the `TitleScreen` template. Each button raises its own event; the
/// application root decides what follows.
class TitleScreenController : public lu::ScreenController {
public:
    static constexpr const char* EVENT_START_BUTTON_CLICKED = "EVENT_START_BUTTON_CLICKED";
    static constexpr const char* EVENT_DAILY_BUTTON_CLICKED = "EVENT_DAILY_BUTTON_CLICKED";
    static constexpr const char* EVENT_CONTINUE_BUTTON_CLICKED = "EVENT_CONTINUE_BUTTON_CLICKED";
    static constexpr const char* EVENT_OPTIONS_BUTTON_CLICKED = "EVENT_OPTIONS_BUTTON_CLICKED";
    static constexpr const char* EVENT_STAT_BUTTON_CLICKED = "EVENT_STAT_BUTTON_CLICKED";
    static constexpr const char* EVENT_SHOW_HELP_SCREEN = "EVENT_SHOW_HELP_SCREEN";

    /// Template children used by the screen.
    static constexpr const char* START_BUTTON = "btn_start";
    /// Today's board, and beside it the day's time once it is done.
    static constexpr const char* DAILY_BUTTON = "btn_daily";
    static constexpr const char* DAILY_TIME_FIELD = "textField_dailyTime";
    static constexpr const char* CONTINUE_BUTTON = "btn_continue";
    static constexpr const char* OPTIONS_BUTTON = "btn_options";
    static constexpr const char* STAT_BUTTON = "btn_stat";
    static constexpr const char* HELP_BUTTON = "btn_help";
    static constexpr const char* QUIT_BUTTON = "btn_quit";
    static constexpr const char* LINK_BUTTON = "btn_link";
    static constexpr const char* SAVE_DICTIONARY_BUTTON = "btn_saveDictionary";
    static constexpr const char* LITE_BADGE = "mc_lite";

    /// Makes the nine buttons (clicks play through `soundManager`) and applies the fixed
    /// visibility rules: the export button only with the developer switch, no quit button on
    /// iOS, the "lite" badge only in the ad-supported edition, pinned to the visible top-right
    /// corner (the layout bounds) at every window size.
    TitleScreenController(std::shared_ptr<platform::MovieClip> clip, GameState& gameState,
                          platform::SoundManager* soundManager);
    ~TitleScreenController() override;

    /// Shows the statistics button once a game has been completed, hides it otherwise; shows
    /// today's time beside the board of the day once it is done (today: the runtime's date).
    void update();
    /// The text beside the board of the day's button: the day's time once it is done, else none.
    static std::string dailyTimeText(const GameState& settings, std::chrono::year_month_day today);
    /// The button over the template child `name` (inert when the template lacks it); null for
    /// a name that is not one of the nine.
    lu::LuButton* button(const std::string& name) const;
    /// Shows `message` under `title` in a message box with an OK button over the screen.
    void showNotice(const std::string& title, const std::string& message);
    /// The notice's message box once one has been shown, or null.
    lu::SimpleDialog* notice() const { return mNotice.get(); }
    /// Releases the buttons, the notice and the clip.
    void cleanup() override;

private:
    struct ButtonEvent {
        const char* child;
        std::unique_ptr<lu::LuButton> button;
        const char* event;
    };
    void onButtonClicked(platform::Event& event);
    /// Puts the lite badge where the template has it, moved to the visible top-right corner.
    void pinLiteBadge();
    void onStageResize(platform::Event& event);

    GameState* mGameState;
    platform::SoundManager* mSoundManager;
    std::vector<ButtonEvent> mButtons;
    std::unique_ptr<lu::SimpleDialog> mNotice;
    std::shared_ptr<platform::DisplayObject> mLiteBadge;
    double mLiteBadgeDesignX = 0;
    double mLiteBadgeDesignY = 0;
};

}  // namespace wordSearch
