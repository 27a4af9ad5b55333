// The game on the headless phone through the runner, as `--device phone` plays it: Android's Back
// key does what Escape does on every screen and popup, and on the title it is the Quit button's,
// where the title shows Quit; a turn of the device keeps the game landscape.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "GameFixture.h"
#include "libs/ui/LuTooltip.h"
#include "platform/headless/ScriptRunner.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/screens/BoardSourceController.h"
#include "wordSearch/screens/EndGamePopupController.h"
#include "wordSearch/screens/HelpScreenController.h"
#include "wordSearch/screens/OptionsMenuController.h"
#include "wordSearch/screens/OptionsScreenController.h"
#include "wordSearch/screens/PreGameScreenController.h"
#include "wordSearch/screens/SelectSaveGameSlotPopupController.h"
#include "wordSearch/screens/StatScreenController.h"
#include "wordSearch/screens/TitleScreenController.h"
#include "wordSearch/shell/LeavingGuard.h"

namespace wordSearch::testing {
namespace {

/// A Game on the headless phone (or tablet) as `--device` starts it, driven by touches and keys
/// through the runner.
class Phone : public GameFixture {
protected:
    // Takes the device as a parameter so that a derived fixture can start the same way on another
    // one. The title must be the current screen before any test begins.
    void startOn(platform::HeadlessConfig device) {
        startGame(std::move(device));
        platform::announceSurface(*mRuntime, *mDevice);
        activate();
        ASSERT_EQ(mGame->currentScreen(), mGame->titleScreen());
    }
    void SetUp() override { startOn(platform::HeadlessConfig::phone()); }
    // Each script gets a runner of its own, while the game and the device keep their state from
    // one call to the next.
    void run(const std::string& script) {
        std::ostringstream out, err;
        platform::ScriptRunner runner(*mRuntime, *mDevice, out, err);
        std::istringstream in(script);
        // A script that fails is reported with the runner's own error text. The ASSERT ends run()
        // only, so the calling test goes on to its next line.
        ASSERT_EQ(runner.run(in, "back.txt"), 0) << err.str();
    }
    // Ticks after the tap so that the screen change it may start is over before the caller looks
    // at the result.
    void tap(const std::string& path) { run("tap-name " + path + "\ntick " + std::to_string(TRANSITION_TICKS) + "\n"); }
    void back() { run("key Back\ntick " + std::to_string(TRANSITION_TICKS) + "\n"); }
    // A screen controller may still be null before its screen is first opened, which counts as not
    // showing.
    bool showing(lu::ScreenController* screen) const { return screen && onStage(screen->getClip()); }
    // A display object has a stage only while it hangs in the display tree, so a clip that was
    // taken off counts as closed. Being static, it can be called from lambdas that capture
    // nothing, as the title's overlay table does.
    static bool onStage(const std::shared_ptr<platform::DisplayObject>& node) { return node && node->stage(); }
    /// Setup, then the board by Play, built, its tooltips closed by Back.
    void startBoard() {
        // Start goes through tap() with its ticks, but Continue is run alone, because
        // ticksUntilBoardIsReady() does the ticking from there.
        tap("TitleScreen/btn_start");
        run("tap-name PreGameScreen/btn_continue\n");
        ticksUntilBoardIsReady(BOARD_TICKS);
        ASSERT_EQ(mGame->currentScreen(), mGame->boardScreen());
        auto& board = *mGame->boardScreen();
        // At most two presses, one for each tooltip, and none once both are gone: a Back too many
        // would open the in-game menu, and the tests count on starting with it closed.
        for (int i = 0; i < 2 && (shown(board.firstGameTooltip().getClip()) || shown(board.scrollTooltip().getClip())); ++i)
            back();
        ASSERT_FALSE(shown(board.firstGameTooltip().getClip())) << "Back closes the first game's tooltip";
        ASSERT_FALSE(shown(board.scrollTooltip().getClip())) << "and the word list's";
    }
};

// ---- The title ----

TEST_F(Phone, BackOnTheTitleQuitsAsTheQuitButtonDoes) {
    // Counts the EXITING events, since Back must both announce the exit exactly once and ask the
    // device to quit.
    int exiting = 0;
    mRuntime->application().addEventListener(platform::Event::EXITING,
                                             platform::Listener::function(this, "exit", [&](platform::Event&) { ++exiting; }));
    run("key Back\n");
    EXPECT_EQ(exiting, 1);
    EXPECT_TRUE(mDevice->quitRequested());
}

// Replaces SetUp and does not call the one of Phone, so the game is started once, on the tablet.
class IPad : public Phone {
protected:
    void SetUp() override { startOn(platform::HeadlessConfig::tablet()); }
};

// The counterpart of the phone's test: with no Quit button on the title, Back has nothing to stand
// for and must leave the game where it is.
TEST_F(IPad, BackOnTheTitleWithoutQuitDoesNothing) {
    ASSERT_FALSE(shown(node("TitleScreen/btn_quit"))) << "iOS shows no Quit";
    run("key Back\ntick 15\n");
    EXPECT_FALSE(mDevice->quitRequested());
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
}

struct TitleOverlay {
    const char* opener;
    // Asked once after the tap and once after Back. The game is passed in, and the controllers of
    // the two screens are fetched anew and checked for null on each call.
    std::function<bool(const Game&)> open;
};

TEST_F(Phone, BackLeavesEachOverlayAndPopupOfTheTitleForTheTitle) {
    const TitleOverlay overlays[] = {
        {"TitleScreen/btn_options", [](const Game& g) { return g.optionsScreen() && onStage(g.optionsScreen()->getClip()); }},
        {"TitleScreen/btn_help", [](const Game& g) { return g.helpScreen() && onStage(g.helpScreen()->getClip()); }},
        {"TitleScreen/btn_continue", [](const Game& g) { return shown(g.saveSlotPopup()->getClip()); }},
    };
    // The rounds run on one game, so each needs the Back before it to have returned to the title,
    // where the next opener is.
    for (const auto& overlay : overlays) {
        SCOPED_TRACE(overlay.opener);
        tap(overlay.opener);
        ASSERT_TRUE(overlay.open(*mGame));
        back();
        EXPECT_FALSE(overlay.open(*mGame));
        EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
        // Back on the bare title quits, so a press handled by both the overlay and the title would
        // show up here.
        EXPECT_FALSE(mDevice->quitRequested()) << "Back left the overlay only";
    }
}

// ---- The setup screen ----

TEST_F(Phone, BackOnTheSetupScreenClosesEachPopupFirstThenGoesBackToTheTitle) {
    tap("TitleScreen/btn_start");
    // Fetched after the tap and checked to be the current screen before the lambdas below keep the
    // pointer.
    auto* setup = mGame->preGameScreen();
    ASSERT_EQ(mGame->currentScreen(), setup);
    using Popup = PreGameScreenController::Popup;
    // Each opener is a path below PreGameScreen, paired with the question whether its popup is
    // open. The two board source popups are asked through boardSource(), the other three through
    // the setup screen itself.
    const std::pair<std::string, std::function<bool()>> popups[] = {
        {std::string(PreGameScreenController::TEXT_COLOR_POPUP) + "/btn_open",
         [setup] { return setup->isPopupOpen(Popup::TextColor); }},
        {std::string(PreGameScreenController::GRID_COLOR_POPUP) + "/btn_open",
         [setup] { return setup->isPopupOpen(Popup::GridColor); }},
        {std::string(PreGameScreenController::HIGHLIGHTER_POPUP) + "/btn_open",
         [setup] { return setup->isPopupOpen(Popup::Highlighter); }},
        {BoardSourceController::SOURCE_BUTTON, [setup] { return setup->boardSource().isSourcePopupOpen(); }},
        {BoardSourceController::CODE_BUTTON, [setup] { return setup->boardSource().isCodePopupOpen(); }},
    };
    for (const auto& [opener, open] : popups) {
        SCOPED_TRACE(opener);
        tap("PreGameScreen/" + opener);
        ASSERT_TRUE(open());
        back();
        EXPECT_FALSE(open());
        EXPECT_EQ(mGame->currentScreen(), setup) << "only the popup closed";
    }
    // No popup is open any more, so the same key now acts on the screen itself.
    back();
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
}

// ---- The board ----

TEST_F(Phone, BackOnTheBoardOpensAndClosesTheMenuAndLeavesItsOverlaysAndQuestions) {
    startBoard();
    auto& screen = *mGame->boardScreen();
    // startBoard() has already closed the tooltips, so this press reaches the board and not a
    // tooltip.
    back();
    ASSERT_TRUE(screen.optionsMenu().isVisible()) << "Back on the board opens the in-game menu";
    back();
    EXPECT_FALSE(screen.optionsMenu().isVisible()) << "and closes it";

    const std::string menu = std::string("BoardScreen/mc_options/") + OptionsMenuController::BUTTONS_CLIP + "/";
    // Pairs a menu button with a check of what it opens. Quit and Restart share one check, because
    // both raise their question through the leaving guard.
    struct Case {
        std::string opener;  ///< tapped with the menu open
        std::function<bool()> open;
    };
    const Case cases[] = {
        {OptionsMenuController::MORE_OPTIONS, [this] { return showing(mGame->optionsScreen()); }},
        {OptionsMenuController::HELP, [this] { return showing(mGame->helpScreen()); }},
        {OptionsMenuController::SAVE, [this] { return shown(mGame->saveSlotPopup()->getClip()); }},
        {OptionsMenuController::QUIT, [this] { return mGame->leavingGuard()->isAsking(); }},
        {OptionsMenuController::RESTART, [this] { return mGame->leavingGuard()->isAsking(); }},
    };
    // A game past ten seconds is worth keeping: leaving it, or starting it again, asks first.
    run("wait 11000\n");
    // For the two questions Back has to act as Cancel: the board stays and the game is not over,
    // so the next round can go on with the same game.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        back();
        // The buttons tapped next belong to the menu, so there is no point in going on without it.
        ASSERT_TRUE(screen.optionsMenu().isVisible());
        tap(menu + c.opener);
        ASSERT_TRUE(c.open());
        back();
        EXPECT_FALSE(c.open());
        EXPECT_EQ(mGame->currentScreen(), mGame->boardScreen());
        EXPECT_TRUE(showing(mGame->boardScreen())) << "the board is shown again";
        EXPECT_FALSE(screen.isGameOver()) << "the game goes on";
        // Some rounds may end with the menu still open. It is closed here, since the Back that
        // starts the next round would otherwise close it instead of opening it.
        if (screen.optionsMenu().isVisible()) back();
    }
}

// ---- The end of a game ----

TEST_F(Phone, BackClosesTheEndGamePopupAnswersTheStatisticsQuestionSafelyAndLeavesThem) {
    startBoard();
    auto& screen = *mGame->boardScreen();
    // The popup is opened directly, which spares the test from solving a whole board.
    screen.showEndGamePopup();
    ASSERT_TRUE(shown(screen.endGamePopup().getClip()));
    back();
    ASSERT_EQ(mGame->currentScreen(), mGame->statScreen()) << "Back closed the end-game popup";
    // Reads the state anew at each call. The total of 1 before the question gives the test
    // something to lose: if Back answered Yes, the second reading would no longer be 1.
    auto games = [this] { return mGame->gameState()->getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber(); };
    ASSERT_EQ(games(), 1);
    tap(std::string("StatScreen/") + StatScreenController::CLEAR_BUTTON);
    back();
    EXPECT_EQ(games(), 1) << "Back answers No";
    EXPECT_EQ(mGame->currentScreen(), mGame->statScreen()) << "and only closes the question";
    // The question took the Back before this one, so this press is the first to reach the
    // statistics screen.
    back();
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen()) << "Back leaves the statistics";
    EXPECT_FALSE(mDevice->quitRequested());
}

// ---- Turning the device ----

// Turned to portrait, the game refuses and nothing moves; turned to the other landscape side it
// goes along, and the screen, the layout and the picture stay as they were.
TEST_F(Phone, ATurnToPortraitIsRefusedAndOneToTheOtherLandscapeSideChangesNothingShown) {
    auto& stage = mRuntime->stage();
    // Taken before the first turn and compared after each one, so that small shifts cannot add up
    // unnoticed.
    const auto before = platform::renderStage(stage);
    const double scale = mGame->scaleX(), x = mGame->x();
    // 800 is the height of the phone's 1280 by 800 screen, which gives a scale of about 1.11.
    EXPECT_DOUBLE_EQ(scale, 800.0 / 720) << "the phone's layout";
    // Names the side the device is turned to and the orientation the stage must report afterwards.
    // The two differ where the turn is refused.
    struct Turn {
        const char* to;
        const char* orientation;
    };
    // The order matters. Both portrait turns must leave the stage at rotatedRight, the side it is
    // already on. Then rotatedLeft is accepted, and the last turn goes back to rotatedRight.
    for (const Turn& t : {Turn{"default", "rotatedRight"}, Turn{"upsideDown", "rotatedRight"},
                          Turn{"rotatedLeft", "rotatedLeft"}, Turn{"rotatedRight", "rotatedRight"}}) {
        SCOPED_TRACE(t.to);
        run(std::string("turn ") + t.to + "\ntick 2\n");
        EXPECT_EQ(stage.orientation(), t.orientation);
        EXPECT_EQ(mDevice->config().screenResolution, (platform::Point{1280, 800})) << "the screen did not turn";
        EXPECT_DOUBLE_EQ(mGame->scaleX(), scale);
        EXPECT_DOUBLE_EQ(mGame->x(), x);
        const auto after = platform::renderStage(stage);
        // The loops below read both pictures at the same coordinates, so the widths have to agree
        // first.
        ASSERT_EQ(after->width(), before->width());
        // Counts differences on a grid of every eighth pixel each way, one pixel in 64, which
        // keeps the comparison quick over four turns.
        int differing = 0;
        for (int py = 0; py < after->height(); py += 8)
            for (int px = 0; px < after->width(); px += 8) differing += after->getPixel32(px, py) != before->getPixel32(px, py);
        EXPECT_EQ(differing, 0) << "the title looks as it did";
    }
}

}  // namespace
}  // namespace wordSearch::testing
