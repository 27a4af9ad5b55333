// Game: the application root. Start-up, the stores, the flow between screens, activation,
// stage scaling and the sound volumes.
#pragma once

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

namespace pugi {
class xml_document;
}
namespace platform {
class FileLoader;
template <class T>
class PreparingFileLoader;
class SoundManager;
class SoundEvent;
}  // namespace platform
namespace lu {
class DebugConsole;
class LuPopupFadeMessage;
class KeyboardNavigation;
class KeyScope;
class ScreenController;
class StartupErrorScreen;
class XMLLoader;
}  // namespace lu

namespace wordSearch {

class AdController;
class BoardDealer;
class BoardScreenController;
class GameState;
class HelpScreenController;
class OptionsScreenController;
class PreGameScreenController;
class SavedGameState;
class SelectSaveGameSlotPopupController;
class StatScreenController;
class TitleScreenController;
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
};

/// The outermost clip. Put it on the stage and it starts the application; it owns every store,
/// screen and manager it creates until it is destroyed.
class Game : public platform::MovieClip {
public:
    /// The configuration document and its fallback path.
    static constexpr const char* GAME_XML_PATH = "game.xml";
    static constexpr const char* GAME_XML_FALLBACK_PATH = "bin/game.xml";
    /// The word list and the bad-word list of the developer export.
    static constexpr const char* DICTIONARY_PATH = "dictionary/dictionaryclean.txt";
    static constexpr const char* FILTER_PATH = "dictionary/filter.txt";
    /// The music track and its registered name.
    static constexpr const char* MUSIC_FILE = "silence.mp3";
    static constexpr const char* MUSIC_NAME = "silenceMusic";
    /// Loop count that keeps the music running for the whole session.
    static constexpr int MUSIC_LOOPS = 9999999;
    /// The text of the loader screen while files load.
    static constexpr const char* LOADING_TEXT = "LOADING";
    /// Where the debug console sits.
    static constexpr double DEBUG_CONSOLE_X = 0;
    static constexpr double DEBUG_CONSOLE_Y = 120;
    /// Raised when start-up cannot go on; the error screen is then up (startupError()).
    static constexpr const char* EVENT_STARTUP_FAILED = "Game.EVENT_STARTUP_FAILED";
    /// Templates without which no game can be shown.
    static constexpr const char* REQUIRED_TEMPLATES[] = {"TitleScreen", "BoardScreen"};
    /// A failed save is told at most this often, in a fading message on top of every screen.
    static constexpr double SAVE_FAILURE_NOTICE_INTERVAL_MILISECONDS = 60 * 1000;
    static constexpr double SAVE_FAILURE_NOTICE_SECONDS = 5;
    static constexpr const char* SAVE_FAILURE_TEXT = "Could not save: ";
    static constexpr double SAVE_FAILURE_NOTICE_MARGIN = 24;
    /// The title of the one-time notice of damaged store files.
    static constexpr const char* DAMAGED_FILES_TITLE = "Saved data could not be read";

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
    GameState* gameState() const { return mGameState.get(); }
    WordsState* wordsState() const { return mWordsState.get(); }
    SavedGameState* savedGameState() const { return mSavedGameState.get(); }
    /// The kept word lists and the dealer of new boards, once restart() has run.
    WordListLibrary* wordLists() const { return mWordLists.get(); }
    BoardDealer* boardDealer() const { return mBoardDealer.get(); }
    /// The dictionary, once loaded.
    WordsDictionary* wordsDictionary() const { return mWordsDictionary.get(); }
    /// The game's one random source, seeded with the runtime's seed when the game starts.
    Random& random() { return mRandom; }
    platform::SoundManager* soundManager() const { return mSoundManager.get(); }
    platform::SoundManager* musicManager() const { return mMusicManager.get(); }
    bool isAppActive() const { return mAppIsActive; }
    /// The keyboard navigation, once on the stage.
    lu::KeyboardNavigation* keyboard() const { return mKeyboard.get(); }
    /// The ad controller of the ad-supported edition, or null (always in the full edition).
    AdController* adController() const { return mAdController.get(); }
    /// The error screen once start-up has failed, or null.
    lu::StartupErrorScreen* startupError() const { return mStartupError.get(); }
    /// The message that tells of a failed save (null when its template is missing).
    lu::LuPopupFadeMessage* saveFailureMessage() const { return mSaveFailureMessage.get(); }

    /// Shows `screen` as the current screen; the outgoing one transitions out. Nothing when it
    /// is already current.
    void transitionTo(lu::ScreenController* screen);
    /// Starts a game on the board screen (a saved one from `slot` when continuing) and shows it.
    void showGameScreen(int32_t slot);
    /// Starts the board of a code and shows it; false (and `message` says why) when the code
    /// cannot be dealt here.
    bool playCode(const std::string& code, std::string& message);

private:
    // Start-up, in the order the completion notices arrive.
    void onAddedToStage(platform::Event& event);
    std::unique_ptr<lu::XMLLoader> loadConfiguration(const std::string& path);
    void onConfigurationLoaded(platform::Event& event);
    void onConfigurationError(platform::Event& event);
    void onFallbackConfigurationError(platform::Event& event);
    void onDictionaryError(platform::Event& event);
    /// Shows the error screen naming `file` and `reason`, writes the same to standard error and
    /// raises EVENT_STARTUP_FAILED; start-up goes no further.
    void failStartup(const std::string& file, const std::string& reason);
    /// Tells of damaged store files at the first title screen, and of failed saves when they happen.
    void watchStores();
    void onSaveFailed(const std::string& file, const std::string& reason);
    void registerSounds();
    void createAdController();
    void onDictionaryLoaded(platform::Event& event);
    void onFilterLoaded(platform::Event& event);
    /// On the platform's exit notice: a game won in the board's end wait counts, then every
    /// store saves.
    void onExiting(platform::Event& event);
    /// The slots, then the statistics and the history in step (PendingWords::save).
    void saveStores();
    void restart();
    /// Acts on the command line's --words and --code once the title screen is up.
    void startLaunch();
    /// Music, ads and the transition around starting a game on the board screen.
    void enterBoardScreen(const std::function<void(BoardScreenController&)>& start);

    // Stage scaling and orientation.
    void onStageResize(platform::Event& event);
    void handleResize();
    void onOrientationChanging(platform::Event& event);

    // Activation.
    void onActivate(platform::Event& event);
    void onDeactivate(platform::Event& event);

    // Sound and music.
    void onMusicLoaded(platform::SoundEvent& event);
    void restartMusic();
    void applyStoredVolumes();
    void onSoundStateChanged(platform::Event& event);
    void onSoundVolumeChanged(platform::Event& event);
    void onMusicVolumeChanged(platform::Event& event);

    // Screens and overlays.
    void showTitleScreen();
    void hideLoaderScreen();
    void attachDebugConsole();
    void saveSettings();

    // Events of the title screen.
    void onStartClicked(platform::Event& event);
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
    void onOptionsBack(platform::Event& event);
    void onOptionsRestart(platform::Event& event);
    void onHelpBack(platform::Event& event);
    void onSaveGameSlotSelected(platform::Event& event);
    void onSaveSlotPopupClosed(platform::Event& event);
    void unlistenToSaveSlotPopup();
    void onContinueSavedGameTick(platform::Event& event);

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

    std::shared_ptr<platform::MovieClip> mLoaderScreen;
    /// The desktop keys of every screen, and the loader screen's scope that holds them back.
    std::unique_ptr<lu::KeyboardNavigation> mKeyboard;
    std::unique_ptr<lu::KeyScope> mLoaderKeys;
    std::shared_ptr<const pugi::xml_document> mXML;
    std::unique_ptr<lu::XMLLoader> mXmlLoader;
    std::unique_ptr<lu::XMLLoader> mXmlFallbackLoader;
    /// Reads the word list and buckets it on a worker thread.
    std::shared_ptr<platform::PreparingFileLoader<WordsDictionary>> mDictionaryLoader;
    std::shared_ptr<platform::FileLoader> mFilterLoader;
    std::unique_ptr<WordsDictionary> mWordsDictionary;
    /// The frame tick, as the settings store uses it.
    RuntimeFrameTicks mFrameTicks;
    Random mRandom;
    std::unique_ptr<GameState> mGameState;
    std::unique_ptr<WordsState> mWordsState;
    std::unique_ptr<SavedGameState> mSavedGameState;
    std::unique_ptr<WordListLibrary> mWordLists;
    std::unique_ptr<BoardDealer> mBoardDealer;
    GameLaunch mLaunch;
    std::unique_ptr<platform::SoundManager> mSoundManager;
    std::unique_ptr<platform::SoundManager> mMusicManager;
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
    std::unique_ptr<lu::StartupErrorScreen> mStartupError;
    std::unique_ptr<lu::LuPopupFadeMessage> mSaveFailureMessage;
    std::optional<double> mLastSaveFailureNotice;
    /// The damaged-file notice for the next title screen ("" when there is none).
    std::string mDamagedFilesNotice;
    lu::ScreenController* mCurrentScreenController = nullptr;
    bool mIsContinuingSavedGame = true;
    int32_t mSaveGameSlotNumberToContinue = -1;
    bool mAppIsActive = false;
};

}  // namespace wordSearch
