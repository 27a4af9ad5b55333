// The overlays in the running application: options, help and the save-slot popup over the
// title and board screens, the sound rules as the managers hear them, and the debug taps.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "support/Showing.h"
#include "libs/events/GameEvent.h"
#include "libs/utils/DebugConsole.h"
#include "platform/display/Stage.h"
#include "platform/services/Audio.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/SavedGameState.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/screens/HelpScreenController.h"
#include "wordSearch/screens/OptionsScreenController.h"
#include "wordSearch/screens/PreGameScreenController.h"
#include "wordSearch/screens/SelectSaveGameSlotPopupController.h"
#include "wordSearch/screens/TitleScreenController.h"

namespace wordSearch::testing {
namespace {

using testSupport::onStage;

// Ticks given to a change of screens before a test clicks on the new one or checks what stayed.
constexpr int TRANSITION_TICKS = 15;
// The limit for waiting on a generated board.
constexpr int BOARD_TICKS = 600;

// Being on the stage is not enough: a node inside a hidden parent still reports itself visible, so
// every ancestor up to the root is asked.
bool shown(const std::shared_ptr<platform::DisplayObject>& node) {
    if (!onStage(node)) return false;
    for (const platform::DisplayObject* n = node.get(); n; n = n->parent())
        if (!n->visible()) return false;
    return true;
}

// Tests call start first, since the other helpers work on the running game. Most steps go through
// real clicks, and the checks read both the display and the managers behind it.
class OverlayFlow : public GameFixture {
protected:
    /// Starts the application over stored sound settings, as an earlier run left them.
    void start(bool soundIsOn = true, double soundVolume = 1, double musicVolume = 0.2) {
        makeRuntime();
        // Writes to the storage the game will use. This has to be saved before addGame, so that
        // the game finds the settings when it starts.
        GameState stored(mRuntime->storage(), nullptr, nullptr);
        stored.setState(GameState::SOUND_IS_ON, soundIsOn);
        stored.setState(GameState::STATE_OF_SOUND_VOLUME, soundVolume);
        stored.setState(GameState::STATE_OF_MUSIC_VOLUME, musicVolume);
        // The settings store writes its file only once a game has been completed, so without this
        // count the save below would leave nothing for the game to read.
        stored.setState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 1);
        stored.save();
        addGame();
        ticks(5);
        activate();
        // A failed ASSERT returns from this helper only; the test that called it carries on.
        ASSERT_EQ(mGame->currentScreen(), mGame->titleScreen());
    }
    void startNewGame() {
        click("TitleScreen/btn_start");
        ticks(TRANSITION_TICKS);
        click("PreGameScreen/btn_continue");
        ticksUntilBoardIsReady(BOARD_TICKS);
        ASSERT_EQ(mGame->currentScreen(), mGame->boardScreen());
    }
    // Raises the board's own event directly, so the test depends on how Game answers it and not on
    // where the board keeps its button.
    void openOptionsFromTheBoard() {
        mGame->boardScreen()->dispatchEvent(lu::GameEvent(BoardScreenController::EVENT_SHOW_IN_GAME_OPTIONS));
    }
    /// Presses on the node at `path`, as a tap on a label.
    void tap(const std::string& path) {
        // The bounds are taken in stage coordinates, which is what the pointer handlers are given.
        // Press and release fall on the same point, so nothing is dragged.
        auto b = node(path)->getBounds(&mRuntime->stage());
        mRuntime->stage().handlePointerDown(b.x + b.width / 2, b.y + b.height / 2);
        mRuntime->stage().handlePointerUp(b.x + b.width / 2, b.y + b.height / 2);
    }
    // The top is the last child of the game itself. A null node, or one nested deeper, is never on
    // top.
    bool onTop(const std::shared_ptr<platform::DisplayObject>& n) const {
        return n && n->parent() == mGame.get() && mGame->getChildIndex(n.get()) == mGame->numChildren() - 1;
    }
    // What the managers really play at. It can differ from the stored volume: with sound switched
    // off this is 0 while the setting keeps its value.
    double effects() const { return mGame->soundManager()->volume(); }
    double music() const { return mGame->musicManager()->volume(); }
    bool soundIsOn() const { return mGame->gameState()->getState(GameState::SOUND_IS_ON).asBool(); }
};

// ---- Options ------------------------------------------------------------------------------------

TEST_F(OverlayFlow, SwitchingSoundOnWithASilentVolumeGivesHalfVolume) {
    start(false, 0, 0.3);
    EXPECT_EQ(effects(), 0);
    click("TitleScreen/btn_options");
    ASSERT_TRUE(shown(node("OptionsScreen/btn_soundOff")));
    click("OptionsScreen/btn_soundOff");
    // The silent volume of 0 is replaced by a half, both here and in the store. The music had a
    // volume of its own, so it comes back at 0.3.
    EXPECT_DOUBLE_EQ(effects(), 0.5);
    EXPECT_DOUBLE_EQ(music(), 0.3);
    EXPECT_DOUBLE_EQ(mGame->gameState()->getState(GameState::STATE_OF_SOUND_VOLUME).asNumber(), 0.5);
    EXPECT_TRUE(soundIsOn());
    EXPECT_TRUE(shown(node("OptionsScreen/btn_soundOn")));

    click("OptionsScreen/btn_soundOn");
    // Switching off silences both managers but leaves the stored 0.5 alone, which is why the next
    // click can bring it back.
    EXPECT_EQ(effects(), 0);
    EXPECT_EQ(music(), 0);
    EXPECT_FALSE(soundIsOn());
    // Back on: the stored volume, now above 0, comes back as it is.
    click("OptionsScreen/btn_soundOff");
    EXPECT_DOUBLE_EQ(effects(), 0.5);
    EXPECT_DOUBLE_EQ(music(), 0.3);
}

TEST_F(OverlayFlow, TheVolumeSliderSetsWhatTheNextClickPlaysAt) {
    start(true, 1);
    click("TitleScreen/btn_options");
    auto& stage = mRuntime->stage();
    auto bar = node("OptionsScreen/mc_soundVolumeSlider/mc_bar")->getBounds(&stage);
    auto thumb = node("OptionsScreen/mc_soundVolumeSlider/mc_thumb")->getBounds(&stage);
    double y = thumb.y + thumb.height / 2;
    stage.handlePointerMove(thumb.x + thumb.width / 2, y);
    stage.handlePointerDown(thumb.x + thumb.width / 2, y);
    // A quarter of the way along the bar stands for a volume of 0.25. The drag keeps the thumb's
    // height throughout.
    stage.handlePointerMove(bar.x + bar.width * 0.25, y);
    stage.handlePointerUp(bar.x + bar.width * 0.25, y);
    EXPECT_DOUBLE_EQ(effects(), 0.25);
    EXPECT_DOUBLE_EQ(mGame->gameState()->getState(GameState::STATE_OF_SOUND_VOLUME).asNumber(), 0.25);
    // Drops the sounds played so far, so that the last record below can only come from the click
    // on the help button.
    mDevice->headlessAudio().clearRecords();
    click("OptionsScreen/btn_help");
    ASSERT_FALSE(mDevice->headlessAudio().records().empty());
    EXPECT_DOUBLE_EQ(mDevice->headlessAudio().records().back().volume, 0.25);
}

TEST_F(OverlayFlow, RestartAndContinueShowExactlyWhileAGameRuns) {
    start();
    // The node is looked up at each call, so the same check serves before, during and after the
    // game.
    auto restartShown = [this] { return shown(node("OptionsScreen/btn_restart")); };
    auto continueShown = [this] { return shown(node("OptionsScreen/btn_back")); };
    click("TitleScreen/btn_options");
    EXPECT_FALSE(restartShown());
    EXPECT_FALSE(continueShown());
    EXPECT_TRUE(shown(node("OptionsScreen/btn_mainMenu")));
    click("OptionsScreen/btn_mainMenu");

    startNewGame();
    openOptionsFromTheBoard();
    EXPECT_TRUE(restartShown());
    EXPECT_TRUE(continueShown());
    // Options take the board off the display, whereas help is laid over it and leaves it there.
    EXPECT_FALSE(onStage(mGame->boardScreen()->getClip()));

    // The main-menu button ends the game; options opened from the title afterwards offer neither.
    click("OptionsScreen/btn_mainMenu");
    // Leaving for the main menu ends the game at once, and that is what hides both buttons the
    // next time options open.
    EXPECT_TRUE(mGame->boardScreen()->isGameOver());
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
    EXPECT_FALSE(onStage(node("OptionsScreen")));
    ticks(TRANSITION_TICKS);
    click("TitleScreen/btn_options");
    EXPECT_FALSE(restartShown());
    EXPECT_FALSE(continueShown());
}

TEST_F(OverlayFlow, ContinueAndRestartPutTheBoardBackOnTop) {
    start();
    startNewGame();
    auto board = mGame->boardScreen()->getClip();
    openOptionsFromTheBoard();
    click("OptionsScreen/btn_back");
    EXPECT_TRUE(onTop(board));
    EXPECT_FALSE(mGame->boardScreen()->isGameOver());
    // The flag would have dropped if continuing had generated the board anew, as it does after the
    // restart below.
    EXPECT_TRUE(mGame->boardScreen()->isDoneGeneratingBoard()) << "the game goes on as it was";

    openOptionsFromTheBoard();
    click("OptionsScreen/btn_restart");
    EXPECT_TRUE(onTop(board));
    EXPECT_FALSE(onStage(node("OptionsScreen")));
    // Read right after the click, before any tick, while the new board is still being generated.
    EXPECT_FALSE(mGame->boardScreen()->isDoneGeneratingBoard()) << "a fresh board is on its way";
    EXPECT_EQ(mGame->currentScreen(), mGame->boardScreen());
}

TEST_F(OverlayFlow, TheHiddenTapsBringTheDebugConsole) {
    start();
    click("TitleScreen/btn_options");
    auto console = Globals::DEBUG_CONSOLE->getClip();
    ASSERT_TRUE(console);
    // The console's clip exists from the start but is not on the display, so its appearance below
    // is the work of the taps.
    EXPECT_FALSE(onStage(console));
    for (char letter : std::string(OptionsScreenController::DEBUG_ACCESS_SEQUENCE))
        tap(letter == 't' ? "OptionsScreen/mc_title" : "OptionsScreen/mc_soundLabel");
    EXPECT_TRUE(Globals::DEBUG_MODE);
    EXPECT_TRUE(onTop(console));
    EXPECT_TRUE(shown(console));
    EXPECT_EQ(console->x(), Game::DEBUG_CONSOLE_X);
    EXPECT_EQ(console->y(), Game::DEBUG_CONSOLE_Y);
    // From now on every change of screen brings it back on top.
    click("OptionsScreen/btn_mainMenu");
    click("TitleScreen/btn_start");
    EXPECT_EQ(mGame->currentScreen(), mGame->preGameScreen());
    // Two screens have changed since the taps, and each was added to the display after the
    // console, so it has to be raised again to remain the last child.
    EXPECT_TRUE(onTop(console));
}

// ---- Help ---------------------------------------------------------------------------------------

TEST_F(OverlayFlow, HelpOverOptionsKeepsItsPageBetweenShowings) {
    start();
    click("TitleScreen/btn_options");
    click("OptionsScreen/btn_help");
    ASSERT_NE(mGame->helpScreen(), nullptr);
    EXPECT_TRUE(onTop(node("HelpScreen")));
    auto demo = node("HelpScreen/mc_help/mc_demo");
    EXPECT_TRUE(shown(demo)) << "the demonstration plays while help is on display";
    // Two presses lead from page 1 to page 3, with 30 ticks for each slide to finish.
    for (int i = 0; i < 2; ++i) {
        click("HelpScreen/btn_next");
        ticks(30);
    }
    click("HelpScreen/btn_back");
    EXPECT_FALSE(onStage(node("HelpScreen")));
    EXPECT_FALSE(demo->visible());
    EXPECT_TRUE(onTop(node("OptionsScreen"))) << "back where help was asked for";

    click("OptionsScreen/btn_mainMenu");
    click("TitleScreen/btn_help");
    // Help opened from the title is the same screen that was closed over options, so it still
    // stands on page 3, with the strip two page widths to the left.
    EXPECT_EQ(mGame->helpScreen()->currentPageNumber(), 3);
    EXPECT_DOUBLE_EQ(mGame->helpScreen()->pagesClip()->x(), -2.0 * Globals::MOVIE_WIDTH);
    // The demonstration belongs to the first page, but being put on the display starts and shows
    // it even while the screen stands on page 3.
    EXPECT_TRUE(shown(demo));
}

TEST_F(OverlayFlow, HelpFromTheBoardLeavesTheGameOnDisplay) {
    start();
    startNewGame();
    mGame->boardScreen()->dispatchEvent(lu::GameEvent(BoardScreenController::EVENT_SHOW_HELP_SCREEN));
    EXPECT_TRUE(onTop(node("HelpScreen")));
    EXPECT_TRUE(onStage(mGame->boardScreen()->getClip()));
    click("HelpScreen/btn_back");
    EXPECT_FALSE(onStage(node("HelpScreen")));
    EXPECT_FALSE(mGame->boardScreen()->isGameOver());
}

// ---- Save-slot popup ----------------------------------------------------------------------------

TEST_F(OverlayFlow, ContinueShowsSavedSlotsAtFullStrengthAndEmptyOnesDimmed) {
    start();
    // An empty object is enough to mark slot 3 as used. It is saved before the popup opens, so
    // that the popup finds it.
    mGame->savedGameState()->saveGame(amf3::Object{}, 3);
    click("TitleScreen/btn_continue");
    auto popup = node("SelectSaveGameSlotPopupDialog");
    ASSERT_TRUE(onTop(popup));
    EXPECT_TRUE(shown(popup));
    for (int slot = 1; slot <= 6; ++slot) {
        auto button = node("SelectSaveGameSlotPopupDialog/btn_slot_" + std::to_string(slot));
        // Only slot 3 is at full strength; the other five are dimmed to 0.2.
        EXPECT_DOUBLE_EQ(button->alpha(), slot == 3 ? 1 : 0.2) << slot;
    }
}

TEST_F(OverlayFlow, AClosedPopupNoLongerLeadsGameIntoASavedGame) {
    start();
    click("TitleScreen/btn_continue");
    click("SelectSaveGameSlotPopupDialog/btn_close");
    EXPECT_FALSE(onStage(node("SelectSaveGameSlotPopupDialog")));
    // The same popup chosen from in save mode, as the board screen opens it: Game stays out.
    mGame->savedGameState()->saveGame(amf3::Object{}, 1);
    auto* popup = mGame->saveSlotPopup();
    popup->showMode(true, true);
    popup->addInto(*mGame);
    click("SelectSaveGameSlotPopupDialog/btn_slot_1");
    EXPECT_FALSE(onStage(mGame->loaderScreen()));
    // The loader stays up for one tick before the outcome is decided, so a load begun by mistake
    // would have shown itself within two.
    ticks(2);
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
    EXPECT_TRUE(mGame->boardScreen()->isGameOver()) << "no game was started";
}

TEST_F(OverlayFlow, AnEmptySlotLeavesTheTitleAfterTheLoaderShowedForOneTick) {
    start();
    click("TitleScreen/btn_continue");
    click("SelectSaveGameSlotPopupDialog/btn_slot_2");
    EXPECT_FALSE(onStage(node("SelectSaveGameSlotPopupDialog")));
    // The loader appears with the click, while the slot is dealt with on the next tick. Nothing
    // was saved in slot 2, so the loader then goes and no game follows.
    ASSERT_TRUE(onTop(mGame->loaderScreen()));
    EXPECT_TRUE(mGame->loaderScreen()->isPlaying());
    ticks(1);
    EXPECT_FALSE(onStage(mGame->loaderScreen()));
    EXPECT_FALSE(mGame->loaderScreen()->isPlaying());
    // Waits as long as a change of screens would take, so that a late switch away from the title
    // would be caught.
    ticks(TRANSITION_TICKS);
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
    EXPECT_TRUE(shown(node("TitleScreen")));
    EXPECT_TRUE(mGame->boardScreen()->isGameOver());
    // The title screen still works: the popup opens again.
    click("TitleScreen/btn_continue");
    EXPECT_TRUE(onTop(node("SelectSaveGameSlotPopupDialog")));
}

}  // namespace
}  // namespace wordSearch::testing
