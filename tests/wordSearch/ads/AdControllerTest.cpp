// AdController: the full-screen throttle, banner requests and the pause notices, over the
// scripted ad network of the headless device.
#include <gtest/gtest.h>

#include <stdexcept>

#include "AdTestSupport.h"
#include "libs/utils/AdMobControllerSprite.h"

namespace wordSearch::testing {
namespace {

using platform::AdRecord;
using Kind = platform::AdRecord::Kind;

// ---- The throttle as a rule ----

struct ThrottleCase {
    const char* name;
    // Attempts counted before the call.
    int32_t count;
    // Time of the last counted attempt in milliseconds, or -1 when there has been none.
    double lastMs;
    double nowMs;
    // What the random draw returns if it is asked for. Below 90 the attempt may be counted, from
    // 90 on it is not.
    double draw;
    bool allowPrimary;
    bool counted;
    int32_t countAfter;
    double lastAfter;
    // Whether the draw was asked for at all. Attempts refused earlier, by the limit or by
    // allowPrimary, must not use up a random number.
    bool drawTaken;
};

class InterstitialThrottle : public ::testing::TestWithParam<ThrottleCase> {};

// The function changes the count and the time through its arguments, so the case is copied into
// locals and these are compared afterwards. The lambda notes that it was called, which tells a
// refusal by the draw from one made before it.
TEST_P(InterstitialThrottle, CountsAndSetsBack) {
    const ThrottleCase& c = GetParam();
    int32_t count = c.count;
    double last = c.lastMs;
    bool drawn = false;
    const bool counted = AdController::countInterstitialAttempt(count, last, c.nowMs, [&] {
        drawn = true;
        return c.draw;
    }, c.allowPrimary);
    EXPECT_EQ(counted, c.counted);
    EXPECT_EQ(count, c.countAfter);
    EXPECT_DOUBLE_EQ(last, c.lastAfter);
    EXPECT_EQ(drawn, c.drawTaken);
}

// The set-back comes first: with a count of 5 or more and over 120000 ms since the last counted
// attempt, the count drops to 2. At 55 with times 0 and 120001 it becomes 2, the draw of 0 passes,
// and the result is 3 with the time 120001. At exactly 120000 nothing is set back and 55 stays
// refused. If the draw fails or primary is not allowed after a set-back, the 2 stays and the time
// does not move.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialThrottle,
    ::testing::Values(
        ThrottleCase{"FirstRequest", 0, -1, 1000, 10, true, true, 1, 1000, true},
        ThrottleCase{"DrawJustBelowTheShare", 0, -1, 1000, 89.999, true, true, 1, 1000, true},
        ThrottleCase{"DrawAtTheShareIsNotCounted", 0, -1, 1000, 90, true, false, 0, -1, true},
        ThrottleCase{"PrimaryNotAllowed", 0, -1, 1000, 0, false, false, 0, -1, false},
        ThrottleCase{"FiftyFifthIsCounted", 54, 500, 1000, 0, true, true, 55, 1000, true},
        ThrottleCase{"AtTheLimitWithinTwoMinutes", 55, 500, 1000, 0, true, false, 55, 500, false},
        ThrottleCase{"AtTheLimitExactlyTwoMinutesLater", 55, 0, 120000, 0, true, false, 55, 0, false},
        ThrottleCase{"AtTheLimitMoreThanTwoMinutesLater", 55, 0, 120001, 0, true, true, 3, 120001, true},
        ThrottleCase{"BelowFiveIsNeverSetBack", 4, 0, 500000, 0, true, true, 5, 500000, true},
        ThrottleCase{"FiveIsSetBack", 5, 0, 500000, 0, true, true, 3, 500000, true},
        ThrottleCase{"SetBackStaysWhenTheDrawFails", 55, 0, 200000, 95, true, false, 2, 0, true},
        ThrottleCase{"SetBackStaysWhenPrimaryIsNotAllowed", 55, 0, 200000, 0, false, false, 2, 0, false}),
    [](const ::testing::TestParamInfo<ThrottleCase>& param) { return std::string(param.param.name); });

// Carries one count and one time through a whole run, where the cases above each look at a single
// call. The 55 attempts end at 55000 ms, which is the time the pause is measured from.
TEST(InterstitialThrottleBurst, TheFiftyFifthIsTheLastUntilAPauseOfTwoMinutes) {
    int32_t count = 0;
    double last = -1;
    // 0 is below the share of 90, so the draw never refuses and only the limit and the clock
    // decide.
    const auto lucky = [] { return 0.0; };
    // One request a second, each one counted while the limit allows.
    for (int i = 1; i <= 55; ++i)
        ASSERT_TRUE(AdController::countInterstitialAttempt(count, last, i * 1000.0, lucky, true)) << i;
    EXPECT_FALSE(AdController::countInterstitialAttempt(count, last, 56000, lucky, true));
    // Refused requests do not move the time: two minutes after the last counted one is enough.
    EXPECT_FALSE(AdController::countInterstitialAttempt(count, last, 55000 + 120000, lucky, true));
    // One millisecond past the two minutes sets the count back to 2, and this attempt makes it 3.
    EXPECT_TRUE(AdController::countInterstitialAttempt(count, last, 55000 + 120001, lucky, true));
    EXPECT_EQ(count, 3);
}

// ---- The controller over the scripted network ----

using AdControllerTest = AdRuntimeFixture;

// Building the controller is enough to create the banner with its unit, size and place. It stays
// hidden until the game asks for it.
TEST_F(AdControllerTest, ASupportedNetworkGetsASmartBannerAtTheBottom) {
    AdController controller(mRuntime->stage(), ads(), sampleUnits(), mRandom);
    ASSERT_TRUE(controller.isSupported());
    ASSERT_TRUE(controller.getSprite());
    EXPECT_TRUE(ads().bannerCreated());
    EXPECT_EQ(ads().bannerUnit(), sampleUnits().ADMOB_PUBLISHER_ID_ANDROID);
    EXPECT_EQ(ads().bannerSize(), platform::BannerSize::SmartBanner);
    EXPECT_EQ(ads().bannerPosition(), platform::BannerPosition::Bottom);
    EXPECT_FALSE(ads().bannerShowing()) << "the banner waits for showAd";
}

struct UnitCase {
    // The start of this text decides, in capitals or small letters: "IOS 17" and "ios 16" get the
    // iOS units, while "AND 14" and "LNX headless" get the Android ones.
    const char* platformVersion;
    bool ios;
};

class AdUnitsByPlatform : public AdRuntimeFixture, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(AdUnitsByPlatform, TheDevicePlatformChoosesTheUnits) {
    platform::HeadlessConfig config = platform::HeadlessConfig::phone();
    config.platformVersion = GetParam().platformVersion;
    // Must come before the controller is built, since the controller is given the stage and the ad
    // network of the current runtime. The second argument says whether there is a network.
    makeRuntime(config, true);
    const AdUnitIds units = sampleUnits();
    AdController controller(mRuntime->stage(), ads(), units, mRandom);
    controller.preloadInterstitial();
    const bool ios = GetParam().ios;
    EXPECT_EQ(ads().bannerUnit(), ios ? units.ADMOB_PUBLISHER_ID_IOS : units.ADMOB_PUBLISHER_ID_ANDROID);
    // Fatal, because the next check reads the last record, which has to be this load for its unit
    // to mean anything.
    ASSERT_EQ(requests(Kind::LoadInterstitial), 1);
    EXPECT_EQ(ads().records().back().adUnit,
              ios ? units.ADMOB_INTERSTITIAL_ID_IOS : units.ADMOB_INTERSTITIAL_ID_ANDROID);
}

INSTANTIATE_TEST_SUITE_P(Platforms, AdUnitsByPlatform,
                         ::testing::Values(UnitCase{"AND 14", false}, UnitCase{"IOS 17", true},
                                           UnitCase{"ios 16", true}, UnitCase{"LNX headless", false}));

// Walks through the public calls with no provider behind them: each has to return quietly and
// leave the network's records empty.
TEST_F(AdControllerTest, WithoutANetworkThereIsNoProviderAndNoRequest) {
    makeRuntime(platform::HeadlessConfig::phone(), false);
    AdController controller(mRuntime->stage(), ads(), sampleUnits(), mRandom);
    EventCounter begins(controller, AdController::EVENT_AD_BANNER_ACTION_BEGIN);
    EXPECT_FALSE(controller.isSupported());
    EXPECT_FALSE(controller.getSprite());
    controller.refreshAd();
    controller.showAd();
    controller.preloadInterstitial();
    controller.showInterstitital(true);
    controller.hideAd();
    // Raised on the network itself, to show that the controller did not subscribe to it.
    ads().presentScreen();
    EXPECT_TRUE(ads().records().empty());
    EXPECT_EQ(begins.count, 0) << "nobody listens to a network that is not there";
}

// hideAd() sets a flag that makes refreshAd() return without a request, and showAd() clears it.
// The final total of 2 also shows that showAd() sends no request of its own and that the refreshes
// skipped while hidden are not made up for.
TEST_F(AdControllerTest, RefreshesWhileHiddenByTheGameRequestNothing) {
    AdController controller(mRuntime->stage(), ads(), sampleUnits(), mRandom);
    controller.refreshAd();
    EXPECT_EQ(requests(Kind::LoadBanner), 1);
    controller.hideAd();
    EXPECT_TRUE(controller.isHiddenByCode());
    controller.refreshAd();
    controller.refreshAd();
    EXPECT_EQ(requests(Kind::LoadBanner), 1);
    controller.showAd();
    EXPECT_FALSE(controller.isHiddenByCode());
    controller.refreshAd();
    EXPECT_EQ(requests(Kind::LoadBanner), 2);
}

TEST_F(AdControllerTest, AShownBannerAppearsOnceItHasLoaded) {
    AdController controller(mRuntime->stage(), ads(), sampleUnits(), mRandom);
    controller.refreshAd();
    // Called before the banner has loaded, so the wish to show it has to be kept until the answer
    // arrives with the tick below.
    controller.showAd();
    EXPECT_FALSE(controller.getSprite()->isAdReceived()) << "the answer comes on a later tick";
    ticks(1);
    EXPECT_TRUE(controller.getSprite()->isAdReceived());
    EXPECT_TRUE(ads().bannerShowing());
    controller.hideAd();
    EXPECT_FALSE(ads().bannerShowing());
}

// The controller remembers that it is pausing and raises the finish only in that state, so a game
// paused by the first event is resumed exactly once.
TEST_F(AdControllerTest, ScreenNoticesBecomeBeginAndFinishedInPairs) {
    AdController controller(mRuntime->stage(), ads(), sampleUnits(), mRandom);
    EventCounter begins(controller, AdController::EVENT_AD_BANNER_ACTION_BEGIN);
    EventCounter finishes(controller, AdController::EVENT_AD_BANNER_ACTION_FINISHED);

    ads().dismissScreen();
    EXPECT_EQ(finishes.count, 0) << "a dismissal with nothing presented raises nothing";

    ads().presentScreen();
    EXPECT_EQ(begins.count, 1);
    EXPECT_TRUE(begins.hadNotice);
    EXPECT_TRUE(controller.isPausingForAd());
    ads().dismissScreen();
    EXPECT_EQ(finishes.count, 1);
    EXPECT_TRUE(finishes.hadNotice);
    EXPECT_FALSE(controller.isPausingForAd());
    // The pause is already over, so a second dismissal must not raise another finish.
    ads().dismissScreen();
    EXPECT_EQ(finishes.count, 1);
}

TEST_F(AdControllerTest, AReadyFullScreenAdIsShownAndPresentsItsScreen) {
    AdController controller(mRuntime->stage(), ads(), sampleUnits(), mRandom);
    EventCounter begins(controller, AdController::EVENT_AD_BANNER_ACTION_BEGIN);
    controller.preloadInterstitial();
    // Loading is answered on a tick. Without it the ad would not be available yet.
    ticks(1);
    ASSERT_TRUE(controller.getSprite()->isInterstitialAvailable());
    controller.preloadInterstitial();
    EXPECT_EQ(requests(Kind::LoadInterstitial), 1) << "a ready ad is kept, not loaded again";

    // Seeded right before the attempt, so that the throttle's draw is the first one taken from the
    // generator and is sure to pass.
    mRandom.seed(seedWhoseFirstDraw(true));
    controller.showInterstitital(true);
    // The count belongs to the class and not to this controller, so the exact 1 needs it to be 0
    // when the test begins.
    EXPECT_EQ(AdController::interstitialCount(), 1);
    EXPECT_DOUBLE_EQ(controller.lastInterstitialTimeMiliseconds(), mDevice->milliseconds());
    EXPECT_EQ(requests(Kind::ShowInterstitial), 1);
    // The network presents its screen a tick after the request to show, and only then does the
    // begin event come.
    ticks(1);
    EXPECT_EQ(begins.count, 1);
    EXPECT_TRUE(ads().screenPresented());
}

// The throttle is passed before the ad's readiness matters, so an attempt is counted even though
// no show request follows.
TEST_F(AdControllerTest, AnAttemptWithoutAReadyAdIsCountedButShowsNothing) {
    AdController controller(mRuntime->stage(), ads(), sampleUnits(), mRandom);
    mRandom.seed(seedWhoseFirstDraw(true));
    controller.showInterstitital();
    EXPECT_EQ(AdController::interstitialCount(), 1);
    EXPECT_EQ(requests(Kind::ShowInterstitial), 0);
}

TEST_F(AdControllerTest, AnUnluckyDrawShowsNothingAndIsNotCounted) {
    AdController controller(mRuntime->stage(), ads(), sampleUnits(), mRandom);
    // An ad is made ready first, so that the draw is the only thing left that can hold it back.
    controller.preloadInterstitial();
    ticks(1);
    mRandom.seed(seedWhoseFirstDraw(false));
    controller.showInterstitital();
    EXPECT_EQ(AdController::interstitialCount(), 0);
    EXPECT_EQ(requests(Kind::ShowInterstitial), 0);
    // The ad was not used up and can serve a later attempt.
    EXPECT_TRUE(controller.getSprite()->isInterstitialAvailable());
}

// The first controller is gone at the end of the block and its count lives on. The time of the
// last ad belongs to each controller, so the second starts at -1.
TEST_F(AdControllerTest, TheCountIsSharedByEveryController) {
    mRandom.seed(seedWhoseFirstDraw(true));
    {
        AdController first(mRuntime->stage(), ads(), sampleUnits(), mRandom);
        first.showInterstitital();
    }
    AdController second(mRuntime->stage(), ads(), sampleUnits(), mRandom);
    EXPECT_EQ(AdController::interstitialCount(), 1);
    EXPECT_DOUBLE_EQ(second.lastInterstitialTimeMiliseconds(), -1);
}

// After cleanup the controller behaves as if it had no network: it reports no support, hears no
// notices and sends no requests.
TEST_F(AdControllerTest, CleanupReleasesTheAdsAndStopsListening) {
    AdController controller(mRuntime->stage(), ads(), sampleUnits(), mRandom);
    EventCounter begins(controller, AdController::EVENT_AD_BANNER_ACTION_BEGIN);
    controller.cleanup();
    EXPECT_EQ(requests(Kind::DestroyBanner), 1);
    EXPECT_EQ(requests(Kind::DestroyInterstitial), 1);
    EXPECT_FALSE(controller.isSupported());
    ads().presentScreen();
    EXPECT_EQ(begins.count, 0);
    controller.refreshAd();
    EXPECT_EQ(requests(Kind::LoadBanner), 0);
}

/// A network whose full-screen ads fail with an exception when shown.
class ThrowingAds : public platform::NoAdExtension {
public:
    // Supported and ready are both answered with true, so that the attempt gets as far as
    // showInterstitial().
    bool isSupported() const override { return true; }
    bool isInterstitialReady() const override { return true; }
    void showInterstitial() override { throw std::runtime_error("the network is gone"); }
};

TEST_F(AdControllerTest, AFailingFullScreenAdIsSwallowed) {
    // Declared before the controller, so it is destroyed after it and outlives the reference the
    // controller was given.
    ThrowingAds network;
    AdController controller(mRuntime->stage(), network, sampleUnits(), mRandom);
    mRandom.seed(seedWhoseFirstDraw(true));
    EXPECT_NO_THROW(controller.showInterstitital(true));
    // The attempt was counted before the network threw, and the failure does not take it back.
    EXPECT_EQ(AdController::interstitialCount(), 1);
}

}  // namespace
}  // namespace wordSearch::testing
