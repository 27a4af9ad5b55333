// The ad-supported edition's application root with the scripted ad network: where the banner
// shows and hides, the full-screen ad after a won game, and the pause while an ad is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameFixture.h"
#include "support/Showing.h"
#include "libs/events/GameEvent.h"
#include "libs/utils/AdControllerSprite.h"
#include "libs/utils/DebugConsole.h"
#include "platform/display/Stage.h"
#include "platform/services/Audio.h"
#include "PlaySupport.h"
#include "wordSearch/ads/AdController.h"
#include "wordSearch/ads/BoardScreenAds.h"
#include "wordSearch/Globals.h"
#include "wordSearch/shell/LeavingGuard.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/screens/BoardReadout.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/screens/EndGamePopupController.h"
#include "wordSearch/screens/StatScreenController.h"
#include "wordSearch/screens/TitleScreenController.h"

namespace wordSearch::testing {
namespace {

using testSupport::onStage;

using Kind = platform::AdRecord::Kind;

// A transition out takes 0.25 s: 10 ticks at 40 frames a second, with room to spare.
constexpr int TRANSITION_TICKS = 15;

class AdGameLite : public GameFixture {
protected:
    void TearDown() override { AdController::resetInterstitialCount(); }
    /// Starts the game on a device with the scripted ad network; a phone is laid out at 1280 × 800.
    void start(bool phone, bool network = true) {
        platform::HeadlessConfig config = phone ? platform::HeadlessConfig::phone() : platform::HeadlessConfig{};
        config.ads = network;
        makeRuntime(config);
        addGame();
        if (phone) mRuntime->stage().handleResize(1280, 800);
        ticks(5);
        activate();
        ticks(1);
        ASSERT_EQ(mGame->currentScreen(), static_cast<lu::ScreenController*>(mGame->titleScreen()));
    }
    platform::ScriptedAds& ads() { return mDevice->headlessAds(); }
    int requests(Kind kind) { return ads().count(kind); }
    /// The records of the kinds the placement is about, in order.
    std::vector<Kind> placements() {
        std::vector<Kind> kinds;
        for (const auto& r : ads().records())
            if (r.kind == Kind::LoadBanner || r.kind == Kind::ShowBanner || r.kind == Kind::HideBanner ||
                r.kind == Kind::LoadInterstitial || r.kind == Kind::ShowInterstitial)
                kinds.push_back(r.kind);
        return kinds;
    }
    BoardScreenController& board() { return *mGame->boardScreen(); }
    void startNewGame() {
        click("TitleScreen/btn_start");
        ticks(TRANSITION_TICKS);
        playFromTheSetupScreen();
    }
    void playFromTheSetupScreen() {
        click("PreGameScreen/btn_continue");
        for (int i = 0; i < 2000 && !board().isDoneGeneratingBoard(); ++i) ticks(1);
        ASSERT_TRUE(board().isDoneGeneratingBoard());
    }
    /// Drags across every listed word and waits for the end-game popup.
    void winTheBoard() {
        closeBoardTooltips();
        ASSERT_TRUE(dragEveryWord(mRuntime->stage(), *board().board(), [&] { ticks(2); }));
        const auto popup = board().endGamePopup().getClip();
        for (int i = 0; i < 400 && !onStage(popup); ++i) ticks(1);
        ASSERT_TRUE(onStage(popup));
        // The popup's counter runs before its close button is there to be pressed.
        ticks(200);
    }
    static uint64_t luckySeed() {
        for (uint64_t seed = 1;; ++seed) {
            wordSearch::Random probe(seed);
            if (probe.next() * 100 < AdController::PERCENT_SHOWN) return seed;
        }
    }
};

TEST_F(AdGameLite, TheTitleRefreshesTheBannerPreloadsAFullScreenAdAndShowsTheBanner) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_NE(mGame->adController(), nullptr);
    EXPECT_TRUE(mGame->adController()->isSupported());
    EXPECT_EQ(placements(), (std::vector<Kind>{Kind::LoadBanner, Kind::LoadInterstitial, Kind::ShowBanner}));
    EXPECT_EQ(ads().bannerSize(), platform::BannerSize::SmartBanner);
    EXPECT_TRUE(ads().bannerShowing());
    EXPECT_TRUE(ads().isInterstitialReady());
}

TEST_F(AdGameLite, TheBannerShowsOnTheSetupScreenAndHidesForTheWholeGame) {
    ASSERT_NO_FATAL_FAILURE(start(true));
    ads().clearRecords();
    click("TitleScreen/btn_start");
    EXPECT_EQ(placements(), (std::vector<Kind>{Kind::ShowBanner}));
    ticks(TRANSITION_TICKS);
    ASSERT_NO_FATAL_FAILURE(playFromTheSetupScreen());
    // The board's refresh at the start is attempted, but the game has just hidden the banner.
    EXPECT_EQ(placements(), (std::vector<Kind>{Kind::ShowBanner, Kind::HideBanner}));
    EXPECT_FALSE(ads().bannerShowing());
    EXPECT_TRUE(mGame->adController()->isHiddenByCode());
    EXPECT_GT(board().ads().lastAdRefreshTimeMiliseconds(), 0);

    // Two minutes of play: the clock's refreshes keep being ignored while the banner is hidden.
    mDevice->advance(120000);
    ticks(5);
    EXPECT_EQ(requests(Kind::LoadBanner), 0);

    // Back on the title screen the refresh comes before the banner is shown again, so it is
    // still ignored; the banner shows.
    board().dispatchEvent(lu::GameEvent(Globals::EVENT_GOTO_MAIN_MENU_BUTTON_CLICKED));
    answerLeaving(LeavingGuard::DONT_SAVE);
    EXPECT_EQ(requests(Kind::LoadBanner), 0);
    EXPECT_EQ(placements().back(), Kind::ShowBanner);
    EXPECT_TRUE(ads().bannerShowing());
}

TEST_F(AdGameLite, StatisticsFromTheTitleShowTheBannerButNotAfterAWin) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    ads().clearRecords();
    mGame->titleScreen()->dispatchEvent(lu::GameEvent(TitleScreenController::EVENT_STAT_BUTTON_CLICKED));
    EXPECT_EQ(placements(), (std::vector<Kind>{Kind::ShowBanner}));
    EXPECT_EQ(mGame->currentScreen(), static_cast<lu::ScreenController*>(mGame->statScreen()));
}

TEST_F(AdGameLite, AnAdScreenPausesTheApplicationOnceUntilItIsDismissed) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_NO_FATAL_FAILURE(startNewGame());
    closeBoardTooltips();
    ASSERT_TRUE(mGame->isAppActive());
    const double playedBefore = board().getElapsedTimeMiliseconds();
    ASSERT_GT(mGame->musicManager()->volume(), 0);

    ads().presentScreen();
    EXPECT_FALSE(mGame->isAppActive());
    EXPECT_TRUE(board().isPaused());
    EXPECT_EQ(mRuntime->stage().frameRate(), Globals::INACTIVE_FRAME_RATE);
    EXPECT_EQ(mGame->soundManager()->volume(), 0);
    EXPECT_EQ(mGame->musicManager()->volume(), 0);
    EXPECT_TRUE(stored("wordSearchWordStates.dat1.1.dat")) << "the stores are saved as on deactivation";

    // The ad stays up for a minute; the platform's own deactivate changes nothing more.
    deactivate();
    mDevice->advance(60000);
    ticks(2);
    ads().dismissScreen();
    EXPECT_TRUE(mGame->isAppActive());
    EXPECT_FALSE(board().isPaused());
    EXPECT_EQ(mRuntime->stage().frameRate(), Globals::FRAME_RATE);
    EXPECT_GT(mGame->musicManager()->volume(), 0);
    EXPECT_LT(board().getElapsedTimeMiliseconds() - playedBefore, 3000) << "the time under the ad is not played";

    // A second dismissal without a new presentation is not a second resume, nor a pause.
    mRuntime->stage().setFrameRate(Globals::QUICKJOB_FRAME_RATE);
    ads().dismissScreen();
    EXPECT_EQ(mRuntime->stage().frameRate(), Globals::QUICKJOB_FRAME_RATE);
    EXPECT_TRUE(mGame->isAppActive());
}

TEST_F(AdGameLite, AWonGameBringsAFullScreenAdBeforeTheStatistics) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_NO_FATAL_FAILURE(startNewGame());
    ASSERT_NO_FATAL_FAILURE(winTheBoard());
    ads().clearRecords();
    mGame->random().seed(luckySeed());
    click("BoardScreen/mc_endGamePopup/btn_close");
    EXPECT_EQ(mGame->currentScreen(), static_cast<lu::ScreenController*>(mGame->statScreen()));
    EXPECT_EQ(placements(), (std::vector<Kind>{Kind::HideBanner, Kind::ShowInterstitial}));
    EXPECT_EQ(AdController::interstitialCount(), 1);
    ticks(1);
    EXPECT_TRUE(ads().screenPresented());
    EXPECT_FALSE(mGame->isAppActive());
    ads().dismissScreen();
    EXPECT_TRUE(mGame->isAppActive());
    EXPECT_EQ(mRuntime->stage().frameRate(), Globals::FRAME_RATE);
}

TEST_F(AdGameLite, WithoutANetworkTheControllerExistsButAsksForNothing) {
    ASSERT_NO_FATAL_FAILURE(start(true, false));
    ASSERT_NE(mGame->adController(), nullptr);
    EXPECT_FALSE(mGame->adController()->isSupported());
    ASSERT_NO_FATAL_FAILURE(startNewGame());
    EXPECT_TRUE(ads().records().empty());
    ads().presentScreen();
    EXPECT_TRUE(mGame->isAppActive());
}

TEST_F(AdGameLite, TheAdcCommandPutsTheProviderOnTheBoardScreen) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_NO_FATAL_FAILURE(startNewGame());
    auto* console = lu::DebugConsole::getInstance();
    ASSERT_NE(console, nullptr);
    lu::GameEvent::Parameters parameters;
    parameters.command = "adc";
    console->dispatchEvent(lu::GameEvent(lu::DebugConsole::EVENT_DEBUG_COMMAND, parameters));
    const auto& screen = board().getClip();
    ASSERT_GT(screen->numChildren(), 0);
    EXPECT_EQ(screen->getChildAt(screen->numChildren() - 1), mGame->adController()->getSprite());
}

}  // namespace
}  // namespace wordSearch::testing
