// The flow between the screens that Game shows, through the real screens and templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "support/Showing.h"
#include "libs/events/GameEvent.h"
#include "libs/utils/DebugConsole.h"
#include "platform/services/Audio.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/codes/BoardDeal.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/SavedGameState.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "wordSearch/screens/BoardSourceController.h"
#include "wordSearch/puzzle/BoardLayers.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/puzzle/TilePreparer.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/screens/BoardSourceController.h"
#include "wordSearch/screens/OptionsScreenController.h"
#include "wordSearch/screens/PreGameScreenController.h"
#include "wordSearch/screens/StatScreenController.h"
#include "wordSearch/screens/TitleScreenController.h"
#include "wordSearch/shell/SoundControl.h"

namespace wordSearch::testing {
namespace {

using testSupport::onStage;

using platform::SoundRecord;

constexpr const char* SETTINGS_FILE = "wordSearch.dat1.1.dat";
// A transition out takes 0.25 s: 10 ticks at 40 frames a second, with room to spare.
constexpr int TRANSITION_TICKS = 15;
// Enough ticks for a default board to be generated at 60 frames a second.
constexpr int BOARD_TICKS = 600;

// Every test begins on the title screen of an active game. The board screen's events are mostly
// raised directly, while the other screens are worked by clicks on their templates.
class GameFlow : public GameFixture {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests may take the title
    // screen as given.
    void SetUp() override {
        startGame();
        activate();
        ASSERT_EQ(mGame->currentScreen(), mGame->titleScreen());
    }
    // Counts how often the music was started since the records were last cleared. It is a running
    // total, so a test notes it before a step and expects one more afterwards.
    int musicPlays() const {
        int n = 0;
        for (const auto& r : mDevice->headlessAudio().records())
            n += r.kind == SoundRecord::Kind::Play && r.label == SoundControl::MUSIC_NAME;
        return n;
    }
    /// The board screen raises one of its events, as its menu or end-game popup would.
    void boardRaises(const char* event) { mGame->boardScreen()->dispatchEvent(lu::GameEvent(event)); }
    /// Title → setup → board, and the board built.
    void startNewGame() {
        // The setup screen must have finished coming in before its button is clicked, hence the
        // wait between the two clicks.
        click("TitleScreen/btn_start");
        ticks(TRANSITION_TICKS);
        click("PreGameScreen/btn_continue");
        ticksUntilBoardIsReady(BOARD_TICKS);
        // The board may be ready before the setup screen's transition is over. These ticks let
        // that screen leave the stage, which callers check directly after this helper.
        ticks(TRANSITION_TICKS);
        ASSERT_EQ(mGame->currentScreen(), mGame->boardScreen());
        ASSERT_TRUE(mGame->boardScreen()->isDoneGeneratingBoard());
    }
};

// The current screen changes with the click itself, but the old screen's clip leaves the stage
// only when its transition ends. Both moments are checked in each direction.
TEST_F(GameFlow, StartLeadsToTheSetupScreenAndBackToTheTitle) {
    click("TitleScreen/btn_start");
    ASSERT_NE(mGame->preGameScreen(), nullptr);
    EXPECT_EQ(mGame->currentScreen(), mGame->preGameScreen());
    EXPECT_TRUE(onStage(node("TitleScreen"))) << "the outgoing screen stays for its transition";
    ticks(TRANSITION_TICKS);
    EXPECT_FALSE(onStage(node("TitleScreen")));
    EXPECT_TRUE(onStage(node("PreGameScreen")));

    // Noted after the way out, so that only the return to the title is counted.
    int plays = musicPlays();
    click("PreGameScreen/btn_back");
    ticks(TRANSITION_TICKS);
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
    EXPECT_TRUE(onStage(node("TitleScreen")));
    EXPECT_FALSE(onStage(node("PreGameScreen")));
    EXPECT_EQ(musicPlays(), plays + 1) << "the title screen restarts the music";
}

TEST_F(GameFlow, SetupContinueStartsANewGameOnTheBoardScreen) {
    int plays = musicPlays();
    startNewGame();
    EXPECT_FALSE(mGame->boardScreen()->isContinuingFromSavedGame());
    EXPECT_FALSE(mGame->boardScreen()->isGameOver());
    EXPECT_EQ(musicPlays(), plays + 1) << "a game screen restarts the music";
    EXPECT_FALSE(onStage(node("PreGameScreen")));
}

TEST_F(GameFlow, MainMenuFromTheBoardEndsTheGameAndShowsTheTitle) {
    startNewGame();
    // The event is handled during the dispatch: the game is over and the title is current before
    // any tick passes. Only the board's clip needs the transition to go.
    boardRaises(Globals::EVENT_GOTO_MAIN_MENU_BUTTON_CLICKED);
    EXPECT_TRUE(mGame->boardScreen()->isGameOver());
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
    ticks(TRANSITION_TICKS);
    EXPECT_FALSE(onStage(mGame->boardScreen()->getClip()));
}

TEST_F(GameFlow, AWonGameLeadsToTheStatisticsAndThenTheTitle) {
    startNewGame();
    // Starting the game has already played the music once, so the count is taken after it to see
    // the statistics screen's own start.
    int plays = musicPlays();
    boardRaises(Globals::EVENT_WON_GAME);
    ASSERT_NE(mGame->statScreen(), nullptr);
    EXPECT_EQ(mGame->currentScreen(), mGame->statScreen());
    EXPECT_EQ(musicPlays(), plays + 1);
    ticks(TRANSITION_TICKS);
    click("StatScreen/btn_close");
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
}

TEST_F(GameFlow, StatisticsFromTheTitleOnceAGameIsCompleted) {
    // The count is written straight into the settings, which spares playing a whole game to get
    // the statistics button.
    mGame->gameState()->setState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 1);
    // Back to the title through the setup screen, so that the title updates its buttons.
    click("TitleScreen/btn_start");
    ticks(TRANSITION_TICKS);
    click("PreGameScreen/btn_back");
    ticks(TRANSITION_TICKS);
    EXPECT_TRUE(stored(SETTINGS_FILE)) << "each change of screen saves the settings";
    // click() would send the pointer to a hidden button as well, so the button's visibility is
    // asserted first.
    ASSERT_TRUE(node("TitleScreen/btn_stat")->visible());
    click("TitleScreen/btn_stat");
    EXPECT_EQ(mGame->currentScreen(), mGame->statScreen());
    ticks(TRANSITION_TICKS);
    click("StatScreen/btn_close");
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
}

TEST_F(GameFlow, BoardRestartStartsANewBoardOnTop) {
    startNewGame();
    boardRaises(BoardScreenController::EVENT_RESTART_GAME_BUTTON_CLICKED);
    auto clip = mGame->boardScreen()->getClip();
    // The last child is drawn on top: with four children the board's clip has to be at index 3.
    EXPECT_EQ(mGame->getChildIndex(clip.get()), mGame->numChildren() - 1);
    // No tick has passed since the event, so the restart itself must take back the old board's
    // ready state. Without that, the wait below could end on the old board.
    EXPECT_FALSE(mGame->boardScreen()->isDoneGeneratingBoard()) << "a new board is being built";
    ticksUntilBoardIsReady(BOARD_TICKS);
    EXPECT_TRUE(mGame->boardScreen()->isDoneGeneratingBoard());
    EXPECT_EQ(mGame->currentScreen(), mGame->boardScreen());
}

// One switch silences both managers, but each has its own volume. After switching on again the
// sound takes the 0.8 set here, while the music returns to 0.2, a value this test never sets.
TEST_F(GameFlow, TheSoundSwitchOfTheBoardReachesBothManagers) {
    startNewGame();
    // The event carries no value, so the setting has to be changed before it is raised.
    mGame->gameState()->setState(GameState::SOUND_IS_ON, false);
    boardRaises(Globals::EVENT_SOUND_STATE_CHANGED);
    EXPECT_EQ(mGame->soundManager()->volume(), 0);
    EXPECT_EQ(mGame->musicManager()->volume(), 0);
    mGame->gameState()->setState(GameState::SOUND_IS_ON, true);
    mGame->gameState()->setState(GameState::STATE_OF_SOUND_VOLUME, 0.8);
    boardRaises(Globals::EVENT_SOUND_STATE_CHANGED);
    EXPECT_DOUBLE_EQ(mGame->soundManager()->volume(), 0.8);
    EXPECT_DOUBLE_EQ(mGame->musicManager()->volume(), 0.2);
}

TEST_F(GameFlow, DeactivationPausesTheBoardClock) {
    startNewGame();
    double before = mGame->boardScreen()->getElapsedTimeMiliseconds();
    deactivate();
    EXPECT_TRUE(mGame->boardScreen()->isPaused());
    // Moves the clock on by 60000 ms while the board is paused. If that time counted, the
    // difference at the end would be far above the 1000 ms allowed.
    mDevice->advance(60000);
    ticks(3);
    activate();
    EXPECT_FALSE(mGame->boardScreen()->isPaused());
    // The minute and the three slow ticks while inactive do not count.
    EXPECT_LT(mGame->boardScreen()->getElapsedTimeMiliseconds() - before, 1000);
}

TEST_F(GameFlow, InDebugModeTheConsoleComesOnTopAtEveryScreenChange) {
    auto* console = Globals::DEBUG_CONSOLE;
    ASSERT_NE(console, nullptr);
    auto clip = console->getClip();
    EXPECT_FALSE(onStage(clip)) << "hidden outside debug mode";
    // The flag is set before the click because it is the screen change that brings the console
    // onto the stage.
    Globals::DEBUG_MODE = true;
    click("TitleScreen/btn_start");
    EXPECT_EQ(clip->parent(), mGame.get());
    EXPECT_EQ(mGame->getChildIndex(clip.get()), mGame->numChildren() - 1);
    EXPECT_EQ(clip->x(), Game::DEBUG_CONSOLE_X);
    EXPECT_EQ(clip->y(), Game::DEBUG_CONSOLE_Y);
}

// ---- Overlays ---------------------------------------------------------------------------------

bool onTop(const Game& game, const std::shared_ptr<platform::DisplayObject>& node) {
    // True only for a direct child of the Game with the highest index. A null node, or one nested
    // deeper, is not on top.
    return node && node->parent() == &game && game.getChildIndex(node.get()) == game.numChildren() - 1;
}

TEST_F(GameFlow, OptionsOverTheTitleLeaveByTheMainMenuWithoutATransition) {
    click("TitleScreen/btn_options");
    ASSERT_NE(mGame->optionsScreen(), nullptr);
    EXPECT_TRUE(onTop(*mGame, node("OptionsScreen")));
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen()) << "an overlay never becomes current";
    // No game is running: neither restart nor continue (the back button) is offered.
    EXPECT_FALSE(node("OptionsScreen/btn_restart")->visible());
    EXPECT_FALSE(node("OptionsScreen/btn_back")->visible());
    click("OptionsScreen/btn_mainMenu");
    // An overlay closes at once. The wait is there for the title, which would be gone by now if
    // closing had started its transition.
    ticks(TRANSITION_TICKS);
    EXPECT_FALSE(onStage(node("OptionsScreen")));
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
    EXPECT_TRUE(onStage(node("TitleScreen"))) << "a transition out would have taken it away";
}

TEST_F(GameFlow, OptionsDuringAGameTakeTheBoardAwayAndPutItBack) {
    startNewGame();
    // The clip is held here because node() searches below the Game and can't find the board once
    // it is taken off.
    auto board = mGame->boardScreen()->getClip();
    boardRaises(BoardScreenController::EVENT_SHOW_IN_GAME_OPTIONS);
    EXPECT_FALSE(onStage(board));
    EXPECT_TRUE(onTop(*mGame, node("OptionsScreen")));
    EXPECT_TRUE(node("OptionsScreen/btn_restart")->visible());
    // Going back puts the same clip on the stage again within the click, with no tick in between.
    click("OptionsScreen/btn_back");
    EXPECT_TRUE(onStage(board));
    EXPECT_FALSE(onStage(node("OptionsScreen")));

    boardRaises(BoardScreenController::EVENT_SHOW_IN_GAME_OPTIONS);
    // Restarting from the options has to do two things at once: close the overlay with the board
    // back on top, and begin a new board.
    click("OptionsScreen/btn_restart");
    EXPECT_TRUE(onTop(*mGame, board));
    EXPECT_FALSE(onStage(node("OptionsScreen")));
    EXPECT_FALSE(mGame->boardScreen()->isDoneGeneratingBoard()) << "a new board is being built";
    ticksUntilBoardIsReady(BOARD_TICKS);
    EXPECT_TRUE(mGame->boardScreen()->isDoneGeneratingBoard());
}

// The events are dispatched as the options screen would raise them, without dragging a slider. The
// two values differ, 0.3 and 0.6, so that a mix-up of sound and music would show.
TEST_F(GameFlow, OptionsVolumeEventsSetTheManagersAndTheSettings) {
    click("TitleScreen/btn_options");
    lu::GameEvent::Parameters sound;
    sound.value = 0.3;
    mGame->optionsScreen()->dispatchEvent(lu::GameEvent(OptionsScreenController::EVENT_SOUND_VOLUME_CHANGED, sound));
    EXPECT_DOUBLE_EQ(mGame->soundManager()->volume(), 0.3);
    EXPECT_DOUBLE_EQ(mGame->gameState()->getState(GameState::STATE_OF_SOUND_VOLUME).asNumber(), 0.3);
    lu::GameEvent::Parameters music;
    music.value = 0.6;
    mGame->optionsScreen()->dispatchEvent(lu::GameEvent(OptionsScreenController::EVENT_MUSIC_VOLUME_CHANGED, music));
    EXPECT_DOUBLE_EQ(mGame->musicManager()->volume(), 0.6);
    EXPECT_DOUBLE_EQ(mGame->gameState()->getState(GameState::STATE_OF_MUSIC_VOLUME).asNumber(), 0.6);
}

TEST_F(GameFlow, SwitchingSoundOnAtVolumeZeroPlaysAtHalfVolume) {
    // Both settings are stored before the options open, since the screen shows the switch as it
    // finds it then.
    mGame->gameState()->setState(GameState::SOUND_IS_ON, false);
    mGame->gameState()->setState(GameState::STATE_OF_SOUND_VOLUME, 0);
    click("TitleScreen/btn_options");
    // The options screen shows the switch as it is stored; the other face is hidden.
    click("OptionsScreen/btn_soundOn");
    EXPECT_TRUE(mGame->gameState()->getState(GameState::SOUND_IS_ON).asBool());
    // With the volume at 0, switching on alone would stay silent, so 0.5 is both applied and
    // stored. The music keeps its own 0.2.
    EXPECT_DOUBLE_EQ(mGame->soundManager()->volume(), 0.5);
    EXPECT_DOUBLE_EQ(mGame->gameState()->getState(GameState::STATE_OF_SOUND_VOLUME).asNumber(), 0.5);
    EXPECT_DOUBLE_EQ(mGame->musicManager()->volume(), 0.2);
    // Clicks made before the change are dropped, so that only the one below can satisfy the check.
    mDevice->headlessAudio().clearRecords();
    click("OptionsScreen/btn_mainMenu");
    bool clicked = false;
    // Each matching record overwrites the result, so the last button click decides. Comparing with
    // == is exact here because 0.5 has an exact binary form.
    for (const auto& r : mDevice->headlessAudio().records())
        if (r.kind == SoundRecord::Kind::Play && r.label == "clickButton") clicked = r.volume == 0.5;
    EXPECT_TRUE(clicked) << "a button click plays at the new volume";
}

// Help is an overlay like the options: it lies over the title, which stays the current screen, and
// closes without a wait.
TEST_F(GameFlow, HelpOverTheTitleAndBack) {
    click("TitleScreen/btn_help");
    ASSERT_NE(mGame->helpScreen(), nullptr);
    EXPECT_TRUE(onTop(*mGame, node("HelpScreen")));
    click("HelpScreen/btn_back");
    EXPECT_FALSE(onStage(node("HelpScreen")));
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
}

TEST_F(GameFlow, ContinueWithAnEmptySlotShowsTheLoaderForOneTickOnly) {
    click("TitleScreen/btn_continue");
    ASSERT_NE(mGame->saveSlotPopup(), nullptr);
    ASSERT_TRUE(onTop(*mGame, node("SelectSaveGameSlotPopupDialog")));
    click("SelectSaveGameSlotPopupDialog/btn_slot_1");
    // Checked before any tick, since the loader is gone again after the next one.
    EXPECT_TRUE(onStage(mGame->loaderScreen())) << "the loader shows before a saved board is rebuilt";
    ticks(1);
    EXPECT_FALSE(onStage(mGame->loaderScreen()));
    // Time enough for a wrongly started transition to take the title away; the checks below show
    // that nothing was started.
    ticks(TRANSITION_TICKS);
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
    EXPECT_TRUE(onStage(node("TitleScreen")));
}

TEST_F(GameFlow, ContinueWithASavedSlotRebuildsThatBoard) {
    startNewGame();
    // Saved while the board is still in play, as the main menu event below ends the game. Slot 2
    // is the one that btn_slot_2 opens.
    mGame->savedGameState()->saveGame(mGame->boardScreen()->board()->getSaveData(), 2);
    boardRaises(Globals::EVENT_GOTO_MAIN_MENU_BUTTON_CLICKED);
    ticks(TRANSITION_TICKS);
    click("TitleScreen/btn_continue");
    click("SelectSaveGameSlotPopupDialog/btn_slot_2");
    // Rebuilding starts one tick after the click, behind the loader, so the board screen is
    // current only now.
    ticks(1);
    EXPECT_EQ(mGame->currentScreen(), mGame->boardScreen());
    EXPECT_TRUE(mGame->boardScreen()->isContinuingFromSavedGame());
    ticksUntilBoardIsReady(BOARD_TICKS);
    EXPECT_TRUE(mGame->boardScreen()->isDoneGeneratingBoard());
    EXPECT_FALSE(onStage(node("SelectSaveGameSlotPopupDialog")));
}

// The next board's tiles are readied only while the setup screen shows: back on the title, its
// clicks and keys plan nothing.
TEST_F(GameFlow, TheNextBoardIsReadiedOnlyWhileTheSetupScreenShows) {
    click("TitleScreen/btn_start");
    ticks(TRANSITION_TICKS);
    // The board screen already exists while the setup screen shows, before any game was started,
    // because it is what readies the tiles.
    ASSERT_TRUE(mGame->boardScreen());
    EXPECT_TRUE(mGame->boardScreen()->isPreparingNextBoard());
    click("PreGameScreen/btn_back");
    ticks(TRANSITION_TICKS);
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
    EXPECT_FALSE(mGame->boardScreen()->isPreparingNextBoard()) << "still watching the title's input";
    // A second visit must begin the readying again, so stopping it on the way back may not be
    // final.
    click("TitleScreen/btn_start");
    ticks(TRANSITION_TICKS);
    EXPECT_TRUE(mGame->boardScreen()->isPreparingNextBoard());
}

}  // namespace
}  // namespace wordSearch::testing

namespace wordSearch::testing {
namespace {

/// The setup screen's code field, typed into as a player would.
class PlayACode : public GameFlow {
protected:
    // Builds a valid code for a board of the given size and seed, with the other fields from the
    // current settings. The fingerprint is that of the loaded dictionary, so the dictionary must
    // have arrived. The result of encode is used unchecked, so only sizes that can be encoded may
    // be passed.
    std::string codeOf(int size, uint32_t seed) {
        BoardCodeFields fields = boardFieldsFromSettings(*mGame->gameState());
        fields.size = size;
        fields.seed = seed;
        fields.fingerprint = mGame->wordsDictionary()->fingerprint();
        return *BoardCode::encode(fields);
    }
    // The assertion leaves only this helper. Callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // the test as well.
    void openSetup() {
        click("TitleScreen/btn_start");
        ticks(TRANSITION_TICKS);
        ASSERT_EQ(mGame->currentScreen(), mGame->preGameScreen());
    }
    // The text goes to the stage and not to a field, so the popup has to give its code field the
    // focus when it opens. After a refused code no board becomes ready, and the wait can run to
    // its limit.
    void typeAndPlay(const std::string& code) {
        click("PreGameScreen/btn_playCode");
        mRuntime->stage().handleTextInput(code);
        click("PreGameScreen/mc_codePopup/btn_codePlay");
        ticksUntilBoardIsReady(BOARD_TICKS);
    }
};

TEST_F(PlayACode, DealsItsBoardWithoutTouchingTheSettingsAndRestartDealsItAgain) {
    // The settings say 7 and the code says 15, so the number of rows tells which of the two dealt
    // the board.
    mGame->gameState()->setState(GameState::STATE_NUMBER_OF_ROWS, 7);
    mGame->gameState()->setState(GameState::STATE_NUMBER_OF_COLUMNS, 7);
    ASSERT_NO_FATAL_FAILURE(openSetup());
    const std::string code = codeOf(15, 4321);
    typeAndPlay(code);
    ASSERT_EQ(mGame->currentScreen(), mGame->boardScreen());
    // This reference is used through the restart and the next game, so the board screen must keep
    // the same board object.
    GameAreaController& board = *mGame->boardScreen()->board();
    EXPECT_EQ(board.getNumberOfRows(), 15);
    EXPECT_EQ(board.getBoardCode(), code);
    EXPECT_EQ(mGame->gameState()->getState(GameState::STATE_NUMBER_OF_ROWS).asInt(), 7);
    // A copy, because the restart deals into the same board and a reference would compare the new
    // letters with themselves.
    const auto letters = board.getDealtBoard().letters;
    boardRaises(BoardScreenController::EVENT_RESTART_GAME_BUTTON_CLICKED);
    ticksUntilBoardIsReady(BOARD_TICKS);
    EXPECT_EQ(board.getDealtBoard().letters, letters);
    // Back to the setup screen: its Play deals an ordinary board from the settings again.
    boardRaises(Globals::EVENT_GOTO_MAIN_MENU_BUTTON_CLICKED);
    ticks(TRANSITION_TICKS);
    ASSERT_NO_FATAL_FAILURE(openSetup());
    click("PreGameScreen/btn_continue");
    ticksUntilBoardIsReady(BOARD_TICKS);
    // The played code must not stick: an ordinary Play goes by the settings, with 7 rows again.
    EXPECT_EQ(board.getNumberOfRows(), 7);
    EXPECT_NE(board.getBoardCode(), code);
}

TEST_F(PlayACode, ACodeCopiedFromUnderABoardIsPastedWithItsLabelAndPlayed) {
    ASSERT_NO_FATAL_FAILURE(openSetup());
    const std::string code = codeOf(9, 77);
    // The clipboard holds the label and the code together, as a player would copy them from under
    // a board.
    mDevice->setClipboardText(BoardScreenController::BOARD_CODE_LABEL + code);
    click("PreGameScreen/btn_playCode");
    platform::KeyModifiers ctrl;
    ctrl.ctrl = true;
    // The paste comes through the keyboard path, with the popup's field expected to have the focus
    // already.
    mRuntime->stage().handleKeyDown("V", ctrl);
    auto field = std::dynamic_pointer_cast<platform::TextField>(node("PreGameScreen/mc_codePopup/textField_code"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), code) << "the label is cut, so that the code fits its field";
    click("PreGameScreen/mc_codePopup/btn_codePlay");
    ticksUntilBoardIsReady(BOARD_TICKS);
    ASSERT_EQ(mGame->currentScreen(), mGame->boardScreen());
    EXPECT_EQ(mGame->boardScreen()->board()->getBoardCode(), code);
}

TEST_F(PlayACode, ARefusedCodeDealsNothing) {
    ASSERT_NO_FATAL_FAILURE(openSetup());
    std::string typo = codeOf(12, 99);
    // Changes the first character whatever it is: an A becomes B and anything else becomes A, so
    // the code is never left as it was.
    typo[0] = typo[0] == 'A' ? 'B' : 'A';
    typeAndPlay(typo);
    EXPECT_EQ(mGame->currentScreen(), mGame->preGameScreen());
    // The popup stays open, so that the player can correct the code.
    EXPECT_TRUE(mGame->preGameScreen()->boardSource().isCodePopupOpen());
    EXPECT_FALSE(mGame->boardScreen()->board());  // no board was ever started
}

// ---- Play: the board readied on the setup screen ----

/// The stage's change since the last look covers the whole design area.
bool wholeStageChanged(platform::Stage& stage) {
    // One rectangle has to cover the whole design area by itself; several that cover it only
    // together give false. Taking the area also clears it, so the next call reports only later
    // changes.
    for (const auto& r : stage.takeChangedArea().rects)
        if (r.x <= 0 && r.y <= 0 && r.right() >= stage.designWidth() && r.bottom() >= stage.designHeight()) return true;
    return false;
}

TEST_F(GameFlow, PlayShowsTheBoardThatTheSetupScreenReadiedAtTheNextTick) {
    platform::Stage& stage = mRuntime->stage();
    click("TitleScreen/btn_start");
    ticks(TRANSITION_TICKS);
    // The preparer belongs to the board screen, which lasts from game to game, so this reference
    // still serves for the second game below.
    TilePreparer& preparer = mGame->boardScreen()->tilePreparer();
    EXPECT_FALSE(preparer.isPreparing()) << "the headless clock stands still: all made in one tick";

    // The grid's size changed on the setup screen: the tiles are readied again, for 20 x 20.
    auto thumb = node("PreGameScreen/mc_gridDensitySlider/mc_thumb");
    ASSERT_TRUE(thumb);
    const platform::Rectangle t = thumb->getBounds(&stage);
    // Drags the thumb from its centre to 1000 units right of its left edge, far enough to end at
    // the largest grid, which the check for 20 rows relies on.
    stage.handlePointerMove(t.x + t.width / 2, t.y + t.height / 2);
    stage.handlePointerDown(t.x + t.width / 2, t.y + t.height / 2);
    stage.handlePointerMove(t.x + 1000, t.y + t.height / 2);
    stage.handlePointerUp(t.x + 1000, t.y + t.height / 2);
    ticks(1);
    EXPECT_EQ(mGame->boardScreen()->board(), nullptr) << "no board before the first Play";

    click("PreGameScreen/btn_continue");
    ticks(1);  // the setup screen shows the loader for a tick
    ASSERT_TRUE(mGame->boardScreen()->isDoneGeneratingBoard()) << "the board is ready within that tick";
    const GameAreaController& board = *mGame->boardScreen()->board();
    EXPECT_EQ(board.getNumberOfRows(), 20);
    // Zero draws of bare tiles means that the board took over the image made on the setup screen
    // instead of drawing its tiles afresh.
    EXPECT_EQ(board.getLayers().bareTileDraws(), 0) << "the readied tiles' image served";

    // The setup screen, hidden under the board, leaves the display without repainting it.
    wholeStageChanged(stage);
    // The look just before this emptied the changed area, so what is found after these ticks comes
    // from the setup screen's leaving and not from the board's arrival.
    ticks(TRANSITION_TICKS);
    EXPECT_FALSE(onStage(node("PreGameScreen")));
    EXPECT_FALSE(wholeStageChanged(stage)) << "no change of the whole picture when the setup screen goes";

    // The next game of the same size and look keeps the board's tiles: nothing is readied.
    click("BoardScreen/mc_tooltip/btn_close");
    boardRaises(Globals::EVENT_GOTO_MAIN_MENU_BUTTON_CLICKED);
    ticks(TRANSITION_TICKS);
    click("TitleScreen/btn_start");
    ticks(TRANSITION_TICKS);
    // Size and look are unchanged since the last game, so there must be nothing to make. After the
    // slider moved there was.
    EXPECT_FALSE(preparer.isPreparing());
    click("PreGameScreen/btn_continue");
    ticks(1);
    ASSERT_TRUE(mGame->boardScreen()->isDoneGeneratingBoard());
    EXPECT_EQ(mGame->boardScreen()->board()->getLayers().bareTileDraws(), 0) << "the kept bare tiles served";
}

}  // namespace
}  // namespace wordSearch::testing
