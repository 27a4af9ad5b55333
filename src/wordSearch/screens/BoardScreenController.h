// BoardScreenController: the in-game screen. It runs one game from start to end: the loader
// while the board is built, the game clock, the menu bar and the in-game menu with their
// commands, the end-game popup and the lifetime speed statistics.
//
// Sections of the implementation:
//   BoardScreenController.cpp — construction, game start, board ready, the end-game popup, menu
//                               and bar commands, sort switch, cleanup
//   BoardScreenClock.cpp      — the game clock, pause and resume, speeds, counting a won game
//   BoardScreenSharing.cpp    — the board's code on the clipboard, printing the board
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>

#include "libs/amf3/Value.h"
#include "libs/ui/ScreenController.h"
#include "wordSearch/model/codes/BoardDeal.h"
#include "wordSearch/model/codes/UnseenFirstDeal.h"
#include "wordSearch/puzzle/BoardOwner.h"
#include "wordSearch/screens/GameClock.h"
#include "wordSearch/screens/EndGamePopupController.h"
#include "wordSearch/services/RuntimeFrameTicks.h"

namespace platform {
class SoundManager;
class Stage;
class TextField;
class Timer;
}  // namespace platform
namespace lu {
class LuButton;
class LuMenuContainer;
class LuPopupFadeMessage;
class LuTooltip;
}  // namespace lu

namespace wordSearch {

class AdController;
class BoardDealer;
class BoardDimmer;
class BoardScreenAds;
class BoardSlotSaver;
class BoardTips;
class NextBoardTiles;
class BoardScreenKeys;
class GameAreaController;
class TilePreparer;
class GameState;
class OptionsMenuController;
class Random;
class SavedGameState;
class SelectSaveGameSlotPopupController;
class WordsDictionary;
class WordsState;

class BoardScreenController : public lu::ScreenController, public BoardOwner, public GameSpeeds {
public:
    /// Raised by the menu's restart button.
    static constexpr const char* EVENT_RESTART_GAME_BUTTON_CLICKED =
        "BoardScreenController.EVENT_RESTART_GAME_BUTTON_CLICKED";
    /// Raised by the menu's "more options" button.
    static constexpr const char* EVENT_SHOW_IN_GAME_OPTIONS = "EVENT_SHOW_IN_GAME_OPTIONS";
    /// Raised by the help buttons of the bar and the menu.
    static constexpr const char* EVENT_SHOW_HELP_SCREEN = "EVENT_SHOW_HELP_SCREEN";
    /// The text field that shows the board's code, and the words before the code.
    static constexpr const char* BOARD_CODE_FIELD = "textField_boardCode";
    static constexpr const char* BOARD_CODE_LABEL = "BOARD ";
    /// The text field over the grid that names a themed board's theme, and the heading before it.
    static constexpr const char* BOARD_TITLE_FIELD = "textField_boardTitle";
    static constexpr const char* BOARD_TITLE_HEADING = "Word Search";
    /// Told when Ctrl+C (Cmd+C) has put the board's code on the clipboard.
    static constexpr const char* CODE_COPIED_TEXT = "Board code copied: paste it to a friend";
    static constexpr double CODE_COPIED_MESSAGE_SECONDS = 2;
    /// Told when Ctrl+C is pressed on a board without a code: one dealt around the player's
    /// found words, or another (a game saved without one).
    static constexpr const char* NO_CODE_AROUND_FOUND_WORDS_TEXT =
        "No code: dealt around your found words";
    static constexpr const char* NO_CODE_TEXT = "This board has no code";
    static constexpr double NO_CODE_MESSAGE_SECONDS = 3;
    /// Loader texts.
    static constexpr const char* LOADING_TEXT = "LOADING";
    static constexpr const char* PLEASE_WAIT_TEXT = "PLEASE WAIT";
    /// Before the percentage of the search for a board of unseen words.
    static constexpr const char* CHOOSING_WORDS_TEXT = "CHOOSING NEW WORDS ";
    /// Play time after which leaving a game asks whether to save it first.
    static constexpr double LEAVE_QUESTION_AFTER_MILISECONDS = 10 * 1000;
    /// How long the note over a finished board stays.
    static constexpr double FINISHED_NOTE_SECONDS = 6;
    /// How long the message about a board with too few words stays.
    static constexpr double TOO_FEW_WORDS_MESSAGE_SECONDS = 8;
    /// The message shown when a board holds `words`, fewer than a board needs.
    static std::string tooFewWordsText(int words);

    /// Builds the screen over a clip of the `BoardScreen` template. The stores, the sound
    /// manager and the dictionary are shared and must outlive the screen, as must the ad
    /// controller of the ad-supported edition (null in the full edition) and the save-slot popup
    /// (null: the menu's save does nothing).
    BoardScreenController(std::shared_ptr<platform::MovieClip> clip, GameState& settings, WordsState& wordsHistory,
                          SavedGameState& savedGames, platform::SoundManager* soundManager, platform::Stage& stage,
                          WordsDictionary& dictionary, Random& random, AdController* adController = nullptr,
                          SelectSaveGameSlotPopupController* saveSlotPopup = nullptr,
                          BoardDealer* dealer = nullptr);
    ~BoardScreenController() override;

    // ---- Starting a game ----
    /// Starts a game: a new board, or the board saved in `slot` when `continuing`.
    void startLevel(std::shared_ptr<const pugi::xml_document> config, bool continuing, int32_t slot);
    /// Starts a new game on the board of a code (restart deals the same board again).
    void startCodedLevel(BoardDeal deal);
    /// Shows the board of `deal` finished, to look at: every word found, `gameLengthMiliseconds`
    /// on the clock and `note` in the fade message. Nothing can be selected and nothing counts.
    void startFinishedLevel(BoardDeal deal, double gameLengthMiliseconds, std::string note);
    /// Told as a won game is committed, before its statistics are written (so that what it adds
    /// to the settings goes in the same write): the board's code fields, if any, and the game's
    /// length in seconds.
    using BeforeCommit = std::function<void(const std::optional<BoardCodeFields>& board, double seconds)>;
    void setBeforeCommit(BeforeCommit beforeCommit) { mBeforeCommit = std::move(beforeCommit); }
    /// The current board's code as shown ("BOARD K7QF-…"), or empty.
    std::string boardCodeText() const;
    /// Why the current board has no code (what Ctrl+C says), or empty when it has one.
    std::string noCodeText() const;
    /// The title of the current board's theme, or empty for a board of another word source.
    std::string boardThemeTitle() const;
    /// What the title field shows: "Word Search · Animals" for a themed board, else nothing.
    std::string boardTitleText() const;
    /// Ctrl+C (Cmd+C): puts boardCodeText() on the clipboard and says so (or says why the board
    /// has no code).
    void copyBoardCode();
    /// Starts again the same way as the last start.
    void restart();
    /// Readies the tiles of the board that Play would start (the size and look the settings
    /// hold), in frame jobs while the setup screen shows; each press or key after this looks at
    /// the settings again, until the next start. Nothing to do when the last board's tiles serve.
    /// The first of those ticks also draws the screen once, off the display, as the window will
    /// show it under `parentToStage` (its parent's matrix when shown): the backdrop's image and
    /// the texts' layouts are then ready for the board's first frame (once per window size).
    void prepareNextBoard(const platform::Matrix& parentToStage = {});
    /// Stops that work (the setup screen left for the title): the tiles made so far are kept.
    void stopPreparingNextBoard();
    bool isPreparingNextBoard() const;
    /// What readies the next board's tiles.
    TilePreparer& tilePreparer() const;
    /// Shows the loader on top of the screen's parent with `message`, or hides it.
    void showLoader(bool show, const std::string& message);
    /// The loader clip (lent to the setup screen).
    const std::shared_ptr<platform::MovieClip>& getLoaderClip() const { return mLoader; }

    // ---- What the board asks of its screen ----
    void updateLoaderProgressMessage(const std::string& text) override;
    bool isGameOver() const override { return mIsGameOver; }
    /// The game is won: the clock freezes and the end-game popup opens (nothing once the game is over).
    void showEndGamePopup() override;
    bool isInGameMenuVisible() const override;
    void updateInGameMenuDimState() override;

    /// Ends the game (true) or lets it run. A game left in the wait after its last find is won
    /// all the same: it counts (without its popup) before it ends.
    void setGameOver(bool flag);
    /// The application is ending: a game in the wait after its last find counts first.
    void handleAppExiting();
    bool hasWon() const { return mHasWon; }
    bool isPaused() const { return mClock.isPaused(); }
    bool isDoneGeneratingBoard() const { return mIsDoneGeneratingBoard; }
    bool isContinuingFromSavedGame() const { return mIsContinuingFromSavedGame; }

    /// Writes the current board's sheet and its answer page as a PDF through the platform's
    /// save-file dialog, and says in the fade message where it went (or why it did not); false
    /// when there is no ready board, the dialog was cancelled or the file was not written.
    bool printBoard();
    /// Opens the save-slot popup (over `over`, else over the screen's parent) to save the game
    /// in play; `saved` runs once it is saved.
    void openSaveSlotPopup(std::function<void()> saved = {}, platform::DisplayObjectContainer* over = nullptr);
    /// True while a game is played that leaving would lose something of: a word found, or more
    /// than LEAVE_QUESTION_AFTER_MILISECONDS on its clock, since it was last kept in a slot.
    bool hasGameWorthSaving() const;

    // ---- Menu bar ----
    /// Opens the in-game menu.
    void onOptionsButtonClicked();
    /// Raises EVENT_SHOW_IN_GAME_OPTIONS.
    void onOptionsButtonOnPopupClicked();

    // ---- Clock and speeds ----
    /// Milliseconds of play on this board so far (inactive time not counted).
    double getElapsedTimeMiliseconds() const override;
    /// The game length as the clock last computed it; frozen once the game is won.
    int32_t getGameLengthMiliseconds() const { return mClock.getGameLengthMiliseconds(); }
    double getCurrentGameSpeed() const override;
    double getPreviousSpeed() const override;
    double getNewSpeed() const override;
    /// The application became inactive: the clock pauses.
    void handleAppDeactivated();
    /// The application became active again: the clock goes on where it stopped.
    void handleAppActivated();

    // ---- Parts, for the application root, the runner and tests ----
    /// The board, once the first game has started building it (null before).
    GameAreaController* board() const { return mGameAreaController.get(); }
    OptionsMenuController& optionsMenu() const { return *mOptionsMenuController; }
    lu::LuMenuContainer& menuContainer() const { return *mMenuContainer; }
    EndGamePopupController& endGamePopup() const { return *mEndGamePopupController; }
    lu::LuTooltip& firstGameTooltip() const;
    lu::LuTooltip& scrollTooltip() const;
    lu::LuPopupFadeMessage& fadeMessage() const { return *mPopupFadeMessage; }
    /// The screen's ad calls (inert without an ad controller).
    BoardScreenAds& ads() const { return *mAds; }
    /// The screen's keys: Escape, copy, the Tab order and the grid's cursor.
    BoardScreenKeys& keyboard() const { return *mKeyboard; }

    /// Releases every owned part, stops the clock and the dim countdown, then the base cleanup.
    void cleanup() override;

protected:
    /// The screen has left the display: back to the normal frame rate.
    void onTransitionOutFinished(platform::Event& event) override;

private:
    /// The children of the screen that the board draws in, hidden while a board is built.
    static constexpr const char* BOARD_PARTS[] = {"mc_gameArea", "mc_wordBar", "mc_wordListPanel",
                                                  "textField_numberOfWordsSolved", "btn_sortByLength",
                                                  "btn_sortByAlphabet"};
    void showBoardParts(bool show);

    // Game start and board ready (BoardScreenController.cpp).
    void onStartBoardFrame(platform::Event& event);
    /// Makes the board (the first time) and starts its build.
    void startBoard();
    /// Restarts the board, with `deal` for a new board when given.
    void startBoard(std::optional<BoardDeal> deal);
    void onBoardGenerationComplete(platform::Event& event);
    /// Shows the loader on top and animates it, keeping its text.
    void revealLoader();
    void putLoaderOnTop();
    // Commands.
    void onOptionButtonClicked(platform::Event& event);
    void onButtonClicked(platform::Event& event);
    void onEndGamePopupClosed(platform::Event& event);
    /// A game is played on a ready board that still has words to find.
    bool isGameStillPlayed() const;
    /// The game as it stands now is kept in a slot.
    void markProgressKept();
    /// The board's snapshot for a slot while its game is worth keeping.
    std::optional<amf3::Value> snapshotWorthKeeping() const;
    void carryOut(const std::string& command);
    void showSortedByLength(bool byLength);
    void dispatch(const char* type);
    // Clock and statistics.
    void startClock();
    void stopClock();
    void onClockTick(platform::Event& event);
    void updateClock();
    /// Sets the clock's timer for the next change of the shown time (or, with the clock
    /// frozen or paused, for the next banner refresh).
    void scheduleClockTick();
    void storeStatistics();
    /// Counts the won game in the statistics and the history, once per game.
    void countWonGame();
    /// True between the last find and the end-game popup.
    bool isInEndWait() const;
    /// A game left in its end wait (quit, restart, exit) counts, with the clock as it stands.
    void countGameLeftInEndWait();
    /// Words on the current board (0 before it is built).
    int boardWords() const;

    GameState& mSettings;
    WordsState& mWordsHistory;
    SavedGameState& mSavedGames;
    platform::SoundManager* mSoundManager;
    platform::Stage& mStage;
    WordsDictionary& mDictionary;
    Random& mRandom;
    BoardDealer* mDealer;  ///< not owned; null: boards dealt from the settings by the board itself
    std::optional<BoardDeal> mCodeDeal;
    /// A finished board to look at: its game length and note (startFinishedLevel).
    std::optional<std::pair<double, std::string>> mFinished;
    BeforeCommit mBeforeCommit;
    /// The search for an ordinary new board while it runs over the frame ticks.
    std::shared_ptr<UnseenFirstDeal> mNewBoardSearch;
    RuntimeFrameTicks mTicks;

    std::shared_ptr<platform::MovieClip> mLoader;
    /// The loader takes the keys while it shows (wherever it is lent).
    lu::KeyScope mLoaderKeys;
    std::unique_ptr<GameAreaController> mGameAreaController;
    /// The next board's tiles, readied while the setup screen shows.
    std::unique_ptr<NextBoardTiles> mNextTiles;
    /// Declared after the board: its cursor goes before the board it watches.
    std::unique_ptr<BoardScreenKeys> mKeyboard;
    std::unique_ptr<BoardScreenAds> mAds;
    /// The in-game menu's dim switch and its wait.
    std::unique_ptr<BoardDimmer> mDimmer;
    GameClock mClock;
    /// The finds and the play time of the game when it was last kept in a slot.
    int mKeptFinds = 0;
    double mKeptMiliseconds = 0;
    /// Saves the board into the slot picked in the shared popup (none: no saving).
    std::unique_ptr<BoardSlotSaver> mSlotSaver;
    /// Wakes the clock when its text changes, once a second, rather than on every frame tick.
    std::unique_ptr<platform::Timer> mClockTimer;
    std::unique_ptr<lu::LuMenuContainer> mMenuContainer;
    std::unique_ptr<OptionsMenuController> mOptionsMenuController;
    std::unique_ptr<EndGamePopupController> mEndGamePopupController;
    std::unique_ptr<lu::LuPopupFadeMessage> mPopupFadeMessage;
    std::unique_ptr<BoardTips> mTips;
    std::unique_ptr<lu::LuButton> mOptionsButton;
    std::unique_ptr<lu::LuButton> mHelpButton;
    std::unique_ptr<lu::LuButton> mFinderButton;
    std::unique_ptr<lu::LuButton> mHintButton;
    std::unique_ptr<lu::LuButton> mNewGameButton;
    std::unique_ptr<lu::LuButton> mSortByAlphabetButton;
    std::unique_ptr<lu::LuButton> mSortByLengthButton;

    bool mIsGameOver = true;
    bool mHasWon = false;
    /// The current game has been counted (it never is twice).
    bool mIsCounted = false;
    bool mIsDoneGeneratingBoard = false;
    bool mIsContinuingFromSavedGame = false;
    int32_t mSaveGameSlotNumberToContinue = -1;
};

}  // namespace wordSearch
