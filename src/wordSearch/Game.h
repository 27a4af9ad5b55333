// Game: the application root; it makes the stores and the screens and routes between the screens.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/events/Event.h"
#include "wordSearch/model/services/Random.h"
#include "wordSearch/services/RuntimeFrameTicks.h"

namespace platform {
class SoundManager;
}  // namespace platform
namespace lu {
class DebugConsole;
class LuPopupFadeMessage;
class KeyboardNavigation;
class KeyScope;
class ScreenController;
class StartupErrorScreen;
}  // namespace lu

namespace wordSearch {

class AdController;
class BoardDealer;
class BoardScreenController;
class BoardSourceController;
class GameState;
class HelpScreenController;
class OptionsScreenController;
class PreGameScreenController;
class SavedGameState;
class SelectSaveGameSlotPopupController;
class SoundControl;
class StageFitter;
class StartupLoader;
class StatScreenController;
class LeavingGuard;
class SlotContinuer;
class GameStores;
class TitleScreenController;
class TodaysBoard;
class WordListLibrary;
class WordsDictionary;
class WordsState;

/// What the command line asks the game to start with.
struct GameLaunch {
    /// A board code to play at once (`--code`); empty for the title screen.
    std::string code;
    /// A player's word list to keep and choose (`--words`): its name and text.
    std::string wordsName;
    std::optional<std::string> wordsText;
    /// Today's board of the day to play at once (`--daily`).
    bool daily = false;
    /// A theme to choose for new boards (`--theme`), by its name; empty for none.
    std::string theme;
};

/// The outermost clip. Put it on the stage and it starts the application; it owns every store,
/// screen and manager it creates until it is destroyed. Game decides what is shown; the files
/// of start-up come through its StartupLoader, the sound through its SoundControl, the stores'
/// troubles through its StoreWatch, and the stage's fit through its StageFitter.
class Game : public platform::MovieClip {
public:
    /// The text of the loader screen while files load.
    static constexpr const char* LOADING_TEXT = "LOADING";
    /// Where the debug console sits.
    static constexpr double DEBUG_CONSOLE_X = 0;
    static constexpr double DEBUG_CONSOLE_Y = 120;
    /// Raised when start-up cannot go on; the error screen is then up (startupError()).
    static constexpr const char* EVENT_STARTUP_FAILED = "Game.EVENT_STARTUP_FAILED";

    explicit Game(GameLaunch launch = {});
    ~Game() override;

    // ---- What tests and the runner may look at ----
    /// The screen shown by the last transitionTo, or null.
    lu::ScreenController* currentScreen() const { return mCurrentScreenController; }
    /// The title screen once it has been shown, or null.
    TitleScreenController* titleScreen() const { return mTitleScreenController.get(); }
    /// The board screen once restart() has made it, or null.
    BoardScreenController* boardScreen() const { return mBoardScreenController.get(); }
    /// The setup and statistics screens once each has been shown, or null.
    PreGameScreenController* preGameScreen() const { return mPreGameScreenController.get(); }
    StatScreenController* statScreen() const { return mStatScreenController.get(); }
    /// The options and help overlays once each has been shown, or null.
    OptionsScreenController* optionsScreen() const { return mOptionsScreenController.get(); }
    HelpScreenController* helpScreen() const { return mHelpScreenController.get(); }
    /// The one save-slot popup (shared with the board screen), once restart() has made it.
    SelectSaveGameSlotPopupController* saveSlotPopup() const { return mSelectSaveGameSlotPopupController.get(); }
    /// The loader screen clip (null when its template is missing).
    const std::shared_ptr<platform::MovieClip>& loaderScreen() const { return mLoaderScreen; }
    /// The stores, once restart() has run.
    GameState* gameState() const;
    WordsState* wordsState() const;
    SavedGameState* savedGameState() const;
    /// The dictionary, once loaded.
    WordsDictionary* wordsDictionary() const;
    /// The game's one random source, seeded with the runtime's seed when the game starts.
    Random& random() { return mRandom; }
    /// The effects and music managers, from the moment Game is on the stage.
    platform::SoundManager* soundManager() const;
    platform::SoundManager* musicManager() const;
    bool isAppActive() const { return mAppIsActive; }
    /// The keyboard navigation, once on the stage.
    lu::KeyboardNavigation* keyboard() const { return mKeyboard.get(); }
    /// The ad controller of the ad-supported edition, or null (always in the full edition).
    AdController* adController() const { return mAdController.get(); }
    /// The questions before leaving a game or starting it again, once restart() has run.
    LeavingGuard* leavingGuard() const { return mLeaving.get(); }
    /// The error screen once start-up has failed, or null.
    lu::StartupErrorScreen* startupError() const;
    /// The message that tells of a failed save, once restart() has run (null when its template
    /// is missing).
    lu::LuPopupFadeMessage* saveFailureMessage() const;

    /// Shows `screen` as the current screen; the outgoing one transitions out. Nothing when it
    /// is already current.
    void transitionTo(lu::ScreenController* screen);
    /// Starts a game on the board screen (a saved one from `slot` when continuing) and shows it.
    void showGameScreen(int32_t slot);
    /// Starts the board of a code and shows it; false (and `message` says why) when the code
    /// cannot be dealt here.
    bool playCode(const std::string& code, std::string& message);
    /// Shows today's board of the day: to play, or to look at once it is done.
    void playTodaysBoard();

private:
    // Start-up, in the order the loader's notices arrive.
    void onAddedToStage(platform::Event& event);
    void onConfigurationLoaded(platform::Event& event);
    void createAdController();
    void onDictionaryLoaded(platform::Event& event);
    /// Shows the loader's error screen and raises EVENT_STARTUP_FAILED; start-up goes no further.
    void onStartupFailed(platform::Event& event);
    /// On the platform's exit notice: a game won in the board's end wait counts, then every
    /// store saves.
    void onExiting(platform::Event& event);
    void restart();
    /// Acts on the command line's --theme, --words and --code once the title screen is up.
    void startLaunch();
    /// The setup screen for a new game (not a continued one); its word source's popups, if shown.
    BoardSourceController* showNewGameSetup();
    /// Music, ads and the transition around starting a game on the board screen.
    void enterBoardScreen(const std::function<void(BoardScreenController&)>& start);

    // Activation.
    void onActivate(platform::Event& event);
    void onDeactivate(platform::Event& event);

    // The sound switch and the sliders, carried out by the SoundControl.
    void onSoundStateChanged(platform::Event& event);
    void onSoundVolumeChanged(platform::Event& event);
    void onMusicVolumeChanged(platform::Event& event);

    // Screens and overlays.
    void showTitleScreen();
    void hideLoaderScreen();
    void attachDebugConsole();
    void saveSettings();
    /// Saves the settings at the next tick, after the frame this one draws.
    void saveSettingsAfterThisFrame();

    // Events of the title screen.
    void onStartClicked(platform::Event& event);
    void onDailyClicked(platform::Event& event);
    void onContinueClicked(platform::Event& event);
    void onStatClicked(platform::Event& event);
    void onOptionsClicked(platform::Event& event);
    void onShowHelp(platform::Event& event);
    void onQuitClicked(platform::Event& event);
    void onLinkClicked(platform::Event& event);
    void onSaveDictionaryClicked(platform::Event& event);
    void onAddDebugConsole(platform::Event& event);

    // Events of the board screen.
    void onBoardRestartClicked(platform::Event& event);
    /// Deals the board on the board screen again and shows it (Restart, from the board or the options).
    void restartBoard();
    void onGotoMainMenu(platform::Event& event);
    void onWonGame(platform::Event& event);

    // The setup and statistics screens and their events.
    void showPreGameScreen();
    void showStatScreen();
    void onPreGameBack(platform::Event& event);
    void onPreGameContinue(platform::Event& event);
    void onStatClose(platform::Event& event);
    void onPlayCodeClicked(platform::Event& event);

    // The options and help overlays, the save-slot popup and the continue-a-saved-game path.
    /// A board exists and its game is not over.
    bool isGameInProgress() const;
    void showOptionsScreen();
    void showHelpScreen();
    void showSaveSlotPopup();
    /// Plays the game saved in `slot`, chosen in Continue's popup.
    void continueSlot(int slot);
    /// The user asks to close: a game worth saving asks first.
    void onClosing(platform::Event& event);
    void onOptionsBack(platform::Event& event);
    void onOptionsRestart(platform::Event& event);
    void onHelpBack(platform::Event& event);

    /// An event name and the handler it leads to; each screen subscribes its table.
    struct Route {
        const char* event;
        void (Game::*handler)(platform::Event&);
    };
    void subscribeRoutes(platform::EventDispatcher& screen, const std::vector<Route>& routes);
    /// The screen in `slot`, made the first time from `templateName` (controller arguments
    /// after the clip) and subscribed to `routes`; null when the library lacks the template.
    template <class Screen, class... Args>
    Screen* makeScreen(std::unique_ptr<Screen>& slot, const char* templateName,
                       const std::vector<Route>& routes, Args&&... args);
    static const std::vector<Route> TITLE_ROUTES;
    static const std::vector<Route> BOARD_ROUTES;
    static const std::vector<Route> PREGAME_ROUTES;
    static const std::vector<Route> STAT_ROUTES;
    static const std::vector<Route> OPTIONS_ROUTES;
    static const std::vector<Route> HELP_ROUTES;

    std::unique_ptr<StageFitter> mStageFitter;
    std::shared_ptr<platform::MovieClip> mLoaderScreen;
    /// The desktop keys of every screen, and the loader screen's scope that holds them back.
    std::unique_ptr<lu::KeyboardNavigation> mKeyboard;
    std::unique_ptr<lu::KeyScope> mLoaderKeys;
    /// The frame tick, as the settings store uses it.
    RuntimeFrameTicks mFrameTicks;
    Random mRandom;
    /// Holds the configuration and the dictionary for as long as the game runs.
    std::unique_ptr<StartupLoader> mLoader;
    std::unique_ptr<SoundControl> mSound;
    /// Continue's popup and the chosen game; the questions before leaving a game.
    std::unique_ptr<SlotContinuer> mContinuer;
    std::unique_ptr<LeavingGuard> mLeaving;
    /// The settings, the history and the slots (null before restart()).
    std::unique_ptr<GameStores> mStores;
    std::unique_ptr<WordListLibrary> mWordLists;
    std::unique_ptr<BoardDealer> mBoardDealer;
    std::unique_ptr<TodaysBoard> mTodaysBoard;
    GameLaunch mLaunch;
    std::unique_ptr<lu::DebugConsole> mDebugConsole;
    /// Declared before the screens that hold it, so that it outlives them.
    std::unique_ptr<AdController> mAdController;
    std::unique_ptr<TitleScreenController> mTitleScreenController;
    std::unique_ptr<BoardScreenController> mBoardScreenController;
    std::unique_ptr<PreGameScreenController> mPreGameScreenController;
    std::unique_ptr<StatScreenController> mStatScreenController;
    std::unique_ptr<OptionsScreenController> mOptionsScreenController;
    std::unique_ptr<HelpScreenController> mHelpScreenController;
    std::unique_ptr<SelectSaveGameSlotPopupController> mSelectSaveGameSlotPopupController;
    lu::ScreenController* mCurrentScreenController = nullptr;
    bool mIsContinuingSavedGame = true;
    bool mAppIsActive = false;
    /// A save of the settings waits for the next tick.
    bool mSettingsSavePosted = false;
};

}  // namespace wordSearch
