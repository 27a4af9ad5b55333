// BoardScreenAds: the board screen's throttled banner refresh, the full-screen ad after a win
// and the "adc" debug command.
#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "libs/utils/AdControllerSprite.h"
#include "libs/utils/DebugConsole.h"
#include "platform/display/MovieClip.h"
#include "wordSearch/ads/BoardScreenAds.h"

namespace wordSearch::testing {
namespace {

using Kind = platform::AdRecord::Kind;

// Drives BoardScreenAds against a real AdController and reads the outcome from the scripted
// network's records, the stored refresh time and the children of a bare clip standing in for the
// board screen. The controller is built from the runtime's stage and the device's ad network, so
// it has to be released before the runtime is torn down or replaced. Tests that need another
// platform therefore reset the controller, call makeRuntime and build a new controller, in that
// order. The ads flag and the interstitial count are shared static state, which the base fixture's
// TearDown resets.
class BoardScreenAdsTest : public AdRuntimeFixture {
protected:
    void SetUp() override {
        AdRuntimeFixture::SetUp();
        Globals::ADS_ENABLED = true;
        mController = std::make_unique<AdController>(mRuntime->stage(), ads(), sampleUnits(), mRandom);
    }
    void TearDown() override {
        // Released before the base class destroys the runtime whose stage and ad network it was
        // built with.
        mController.reset();
        AdRuntimeFixture::TearDown();
    }
    std::shared_ptr<platform::MovieClip> mScreen = std::make_shared<platform::MovieClip>();
    std::unique_ptr<AdController> mController;
};

TEST_F(BoardScreenAdsTest, OneRefreshPerMinuteAndTheFirstAlwaysPasses) {
    BoardScreenAds boardAds(mController.get(), mScreen);
    // At clock 0, less than a minute after the "last" refresh at 0: still the first attempt.
    boardAds.refreshBanner();
    EXPECT_EQ(requests(Kind::LoadBanner), 1);
    // The attempts fall at 30000 and 59999 ms and are both refused. One millisecond later the
    // clock is at 60000, exactly a minute after the refresh at 0, and the attempt passes, so the
    // limit itself counts as elapsed.
    mDevice->advance(30000);
    boardAds.refreshBanner();
    mDevice->advance(29999);
    boardAds.refreshBanner();
    EXPECT_EQ(requests(Kind::LoadBanner), 1) << "two starts less than a minute apart refresh once";
    // Refused attempts leave the stored time alone. If they moved it, the attempt at 60000 would
    // come 1 ms after the last one and be refused too.
    EXPECT_DOUBLE_EQ(boardAds.lastAdRefreshTimeMiliseconds(), 0);
    mDevice->advance(1);
    boardAds.refreshBanner();
    EXPECT_EQ(requests(Kind::LoadBanner), 2);
    EXPECT_DOUBLE_EQ(boardAds.lastAdRefreshTimeMiliseconds(), 60000);
}

TEST_F(BoardScreenAdsTest, AHiddenBannerIsNotRefreshedButTheAttemptStillCounts) {
    BoardScreenAds boardAds(mController.get(), mScreen);
    mController->hideAd();
    mDevice->advance(5000);
    boardAds.refreshBanner();
    EXPECT_EQ(requests(Kind::LoadBanner), 0);
    // The time moves to 5000 although no load was requested: the throttle records the attempt, not
    // its result.
    EXPECT_DOUBLE_EQ(boardAds.lastAdRefreshTimeMiliseconds(), 5000);
}

struct RefreshCase {
    const char* name;
    const char* platformVersion;
    bool adsEnabled;
    bool networkSupported;
    int loads;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BoardRefreshConditions : public BoardScreenAdsTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(BoardRefreshConditions, OnlyPhonesWithAnAdNetworkRefresh) {
    const RefreshCase& c = GetParam();
    platform::HeadlessConfig config = platform::HeadlessConfig::phone();
    config.platformVersion = c.platformVersion;
    // The controller from SetUp belongs to the runtime that makeRuntime is about to destroy, so it
    // goes first.
    mController.reset();
    makeRuntime(config, c.networkSupported);
    Globals::ADS_ENABLED = c.adsEnabled;
    mController = std::make_unique<AdController>(mRuntime->stage(), ads(), sampleUnits(), mRandom);
    BoardScreenAds boardAds(mController.get(), mScreen);
    boardAds.refreshBanner();
    EXPECT_EQ(requests(Kind::LoadBanner), c.loads);
}

// The last two rows each change one condition of the Android row, and the desktop rows keep both
// flags on, so a zero there comes from the platform alone. The names become test name suffixes,
// which is why they hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardRefreshConditions,
    ::testing::Values(RefreshCase{"Android", "AND 14", true, true, 1}, RefreshCase{"IOS", "IOS 17", true, true, 1},
                      RefreshCase{"Desktop", "LNX headless", true, true, 0},
                      RefreshCase{"Windows", "WIN 10", true, true, 0},
                      RefreshCase{"AdsDisabled", "AND 14", false, true, 0},
                      RefreshCase{"NoNetwork", "AND 14", true, false, 0}),
    [](const ::testing::TestParamInfo<RefreshCase>& param) { return std::string(param.param.name); });

TEST_F(BoardScreenAdsTest, AfterAWinAndroidHidesTheBannerBeforeTheFullScreenAd) {
    BoardScreenAds boardAds(mController.get(), mScreen);
    mController->showAd();
    mController->preloadInterstitial();
    ticks(1);
    // Drops the records of the preparation above, so that the two left are those of the win
    // itself.
    ads().clearRecords();
    // Seeded just before the win, so that its draw is the first from this seed and falls within
    // the share that shows an ad; otherwise the test would depend on chance.
    mRandom.seed(seedWhoseFirstDraw(true));
    boardAds.showWonGameAd();
    // An assertion rather than an expectation, because the lines below index both records.
    ASSERT_EQ(ads().records().size(), 2u);
    EXPECT_EQ(ads().records()[0].kind, Kind::HideBanner);
    EXPECT_EQ(ads().records()[1].kind, Kind::ShowInterstitial);
    EXPECT_TRUE(mController->isHiddenByCode());
}

TEST_F(BoardScreenAdsTest, AfterAWinIOSKeepsTheBannerAsItIs) {
    platform::HeadlessConfig config = platform::HeadlessConfig::phone();
    config.platformVersion = "IOS 17";
    mController.reset();
    makeRuntime(config, true);
    Globals::ADS_ENABLED = true;
    mController = std::make_unique<AdController>(mRuntime->stage(), ads(), sampleUnits(), mRandom);
    BoardScreenAds boardAds(mController.get(), mScreen);
    mController->preloadInterstitial();
    ticks(1);
    ads().clearRecords();
    mRandom.seed(seedWhoseFirstDraw(true));
    boardAds.showWonGameAd();
    EXPECT_EQ(requests(Kind::HideBanner), 0);
    EXPECT_EQ(requests(Kind::ShowInterstitial), 1);
    EXPECT_FALSE(mController->isHiddenByCode());
}

TEST_F(BoardScreenAdsTest, WithoutAdsEnabledAWinAsksForNothing) {
    // Switched off after SetUp has built the controller, so a working controller is present and
    // the flag alone must stop the request.
    Globals::ADS_ENABLED = false;
    BoardScreenAds boardAds(mController.get(), mScreen);
    ads().clearRecords();
    boardAds.showWonGameAd();
    EXPECT_TRUE(ads().records().empty());
    EXPECT_EQ(AdController::interstitialCount(), 0);
}

TEST_F(BoardScreenAdsTest, WithoutAControllerNothingHappens) {
    BoardScreenAds boardAds(nullptr, mScreen);
    // The fixture's own controller still exists on the same network; clearing its records leaves
    // only what boardAds might ask for.
    ads().clearRecords();
    boardAds.refreshBanner();
    boardAds.showWonGameAd();
    EXPECT_TRUE(ads().records().empty());
}

/// The debug console raising a command, as its send button does.
void sendCommand(lu::DebugConsole& console, const std::string& command) {
    lu::GameEvent::Parameters parameters;
    parameters.command = command;
    console.dispatchEvent(lu::GameEvent(lu::DebugConsole::EVENT_DEBUG_COMMAND, parameters));
}

struct CommandCase {
    const char* command;
    bool attaches;
};

class AdcCommand : public BoardScreenAdsTest, public ::testing::WithParamInterface<CommandCase> {};

// BoardScreenAds is not handed a console, so the test first makes sure that the local one is the
// shared instance. The console is declared before boardAds and so outlives it.
TEST_P(AdcCommand, PutsTheProviderOnTopOfTheScreen) {
    lu::DebugConsole console(std::make_shared<platform::MovieClip>());
    ASSERT_EQ(lu::DebugConsole::getInstance(), &console);
    BoardScreenAds boardAds(mController.get(), mScreen);
    // A child already on the screen makes the position count: after "adc" the provider must come
    // last, above this clip, while a refused command leaves this clip last.
    mScreen->addChild(std::make_shared<platform::MovieClip>());
    sendCommand(console, GetParam().command);
    const bool onTop = mScreen->numChildren() > 0 &&
                       mScreen->getChildAt(mScreen->numChildren() - 1) == mController->getSprite();
    EXPECT_EQ(onTop, GetParam().attaches);
}

// The rows fit a case-sensitive match on the end of the command: "noadc" attaches the provider,
// "adc2" and "ADC" do not.
INSTANTIATE_TEST_SUITE_P(Commands, AdcCommand,
                         ::testing::Values(CommandCase{"adc", true}, CommandCase{"noadc", true},
                                           CommandCase{"ADC", false}, CommandCase{"adc2", false},
                                           CommandCase{"", false}));

TEST_F(BoardScreenAdsTest, AdcWithoutAControllerChangesNothing) {
    lu::DebugConsole console(std::make_shared<platform::MovieClip>());
    BoardScreenAds boardAds(nullptr, mScreen);
    sendCommand(console, "adc");
    EXPECT_EQ(mScreen->numChildren(), 0);
}

TEST_F(BoardScreenAdsTest, AfterCleanupTheCommandsAreNotHeard) {
    lu::DebugConsole console(std::make_shared<platform::MovieClip>());
    BoardScreenAds boardAds(mController.get(), mScreen);
    // The console and the controller both stay alive, so the silence that follows can only come
    // from the cleanup.
    boardAds.cleanup();
    sendCommand(console, "adc");
    EXPECT_EQ(mScreen->numChildren(), 0);
}

}  // namespace
}  // namespace wordSearch::testing
