// The full edition's application root on a device that has an ad network: it places nothing.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "libs/events/GameEvent.h"
#include "libs/utils/DebugConsole.h"
#include "wordSearch/Globals.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/screens/TitleScreenController.h"

namespace wordSearch::testing {
namespace {

// Runs the full game on a headless phone and checks that neither play, the network's own notices
// nor the debug command brings up an ad. SetUp leaves each test on the title screen, from where it
// drives the game with clicks, events and ticks. The outcome is read from the scripted network's
// records, the stage's frame rate or the children of the board screen's clip. A click that changes
// the screen needs ticks after it, so that the next click finds its button.
constexpr int TRANSITION_TICKS = 15;

class AdGameFull : public GameFixture {
protected:
    void SetUp() override {
        platform::HeadlessConfig config = platform::HeadlessConfig::phone();
        // The network is present on purpose: an empty record list then comes from the edition, not
        // from a device without ads.
        config.ads = true;
        makeRuntime(config);
        addGame();
        mRuntime->stage().handleResize(1280, 800);
        ticks(5);
        activate();
        ticks(1);
        ASSERT_EQ(mGame->currentScreen(), static_cast<lu::ScreenController*>(mGame->titleScreen()));
    }
    platform::ScriptedAds& ads() { return mDevice->headlessAds(); }
};

TEST_F(AdGameFull, NoControllerAndNoRequestThroughTitleSetupBoardAndStatistics) {
    EXPECT_FALSE(Globals::ADS_ENABLED);
    EXPECT_EQ(mGame->adController(), nullptr);
    click("TitleScreen/btn_start");
    ticks(TRANSITION_TICKS);
    click("PreGameScreen/btn_continue");
    auto& board = *mGame->boardScreen();
    // Generation is spread over ticks; the cap of 2000 turns a board that never finishes into a
    // failed assertion instead of a hang.
    for (int i = 0; i < 2000 && !board.isDoneGeneratingBoard(); ++i) ticks(1);
    ASSERT_TRUE(board.isDoneGeneratingBoard());
    // The clock runs past the refresh interval.
    mDevice->advance(120000);
    ticks(5);
    board.dispatchEvent(lu::GameEvent(Globals::EVENT_WON_GAME));
    ticks(TRANSITION_TICKS);
    mGame->titleScreen()->dispatchEvent(lu::GameEvent(TitleScreenController::EVENT_STAT_BUTTON_CLICKED));
    // The records are never cleared in this test, so requests made during start-up would fail it
    // too.
    EXPECT_TRUE(ads().records().empty());
}

TEST_F(AdGameFull, TheNetworksNoticesDoNotPauseTheGame) {
    ads().presentScreen();
    EXPECT_TRUE(mGame->isAppActive());
    EXPECT_EQ(mRuntime->stage().frameRate(), Globals::FRAME_RATE);
}

TEST_F(AdGameFull, AdcChangesNothingOnTheBoardScreen) {
    click("TitleScreen/btn_start");
    ticks(TRANSITION_TICKS);
    click("PreGameScreen/btn_continue");
    ticks(5);
    const auto& screen = mGame->boardScreen()->getClip();
    const int children = screen->numChildren();
    const auto top = screen->getChildAt(children - 1);
    lu::GameEvent::Parameters parameters;
    parameters.command = "adc";
    ASSERT_NE(lu::DebugConsole::getInstance(), nullptr);
    lu::DebugConsole::getInstance()->dispatchEvent(lu::GameEvent(lu::DebugConsole::EVENT_DEBUG_COMMAND, parameters));
    // The count catches an added child; the comparison below catches an existing child moved to
    // the top.
    EXPECT_EQ(screen->numChildren(), children);
    EXPECT_EQ(screen->getChildAt(children - 1), top);
}

}  // namespace
}  // namespace wordSearch::testing
