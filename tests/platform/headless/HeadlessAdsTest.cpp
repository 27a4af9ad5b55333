// The headless ad network: off by default, answers on the next tick, scripted ad screens.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TestScene.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/services/Ads.h"

using namespace platform;
using headlessTest::HeadlessRuntime;

namespace {

/// The types of the notices a network raises, in order.
struct NoticeLog {
    // The listeners hold this, so a log must stay where it was built and outlive the notices that
    // ads raises.
    explicit NoticeLog(AdExtension& ads) {
        for (const char* type : {AdEvent::SCREEN_PRESENTED, AdEvent::SCREEN_DISMISSED, AdEvent::BANNER_LOADED,
                                 AdEvent::BANNER_FAILED, AdEvent::INTERSTITIAL_LOADED, AdEvent::INTERSTITIAL_FAILED})
            ads.addEventListener(type, Listener::function(this, type, [this](Event& e) {
                types.push_back(e.type());
                // Only an AdEvent carries a unit, so units can be shorter than types, and the two
                // need not match index by index.
                if (auto* ad = dynamic_cast<AdEvent*>(&e)) units.push_back(ad->adUnit);
            }));
    }
    std::vector<std::string> types;
    std::vector<std::string> units;
};

HeadlessConfig withAds() {
    HeadlessConfig config;
    config.ads = true;
    return config;
}

}  // namespace

TEST(HeadlessAds, ADeviceHasNoAdNetworkUnlessConfigured) {
    // A back end that says nothing about ads gets the platform's default.
    struct Bare : Device {
        double milliseconds() const override { return 0; }
        AudioDevice& audio() override { return sound; }
        std::string platformVersion() const override { return "LNX"; }
        Point screenResolution() const override { return {}; }
        std::optional<Point> windowSize() const override { return {}; }
        void requestQuit() override {}
        SaveOutcome saveFileDialog(const std::string&, const std::string&) override { return {}; }
        // Bound to the very device it belongs to. Bare leaves ads() alone, so the call below
        // reaches the base class's version.
        HeadlessAudio sound{*this};
    } bare;
    EXPECT_FALSE(bare.ads().isSupported());
    HeadlessDevice plain;
    EXPECT_FALSE(plain.ads().isSupported());
    HeadlessDevice configured(withAds());
    EXPECT_TRUE(configured.ads().isSupported());
}

TEST(HeadlessAds, LoadsAreAnsweredOnTheNextTickAsFillSays) {
    HeadlessRuntime rt(withAds());
    auto& ads = rt.device->headlessAds();
    NoticeLog log(ads);
    ads.createBanner("banner-unit", BannerSize::Standard, BannerPosition::Bottom);
    ads.loadBanner();
    ads.loadInterstitial("full-unit");
    EXPECT_TRUE(log.types.empty()) << "never inside the request";
    // One tick answers both requests, in the order they were made.
    stepTicks(*rt.runtime, *rt.device, 1);
    EXPECT_EQ(log.types, (std::vector<std::string>{AdEvent::BANNER_LOADED, AdEvent::INTERSTITIAL_LOADED}));
    EXPECT_EQ(log.units, (std::vector<std::string>{"banner-unit", "full-unit"}));
    EXPECT_TRUE(ads.isInterstitialReady());
    EXPECT_FALSE(ads.bannerShowing()) << "loaded but not shown";
    ads.showBanner();
    EXPECT_TRUE(ads.bannerShowing());

    // Switched before the two requests, so both of them are refused on the next tick.
    ads.setFill(false);
    ads.loadBanner();
    ads.loadInterstitial("full-unit");
    EXPECT_FALSE(ads.isInterstitialReady()) << "a new load replaces the ready ad";
    stepTicks(*rt.runtime, *rt.device, 1);
    // The refusals keep the order of the requests as well: the banner's comes second from the end,
    // the full-screen ad's last.
    EXPECT_EQ(log.types.back(), AdEvent::INTERSTITIAL_FAILED);
    EXPECT_EQ(log.types[log.types.size() - 2], AdEvent::BANNER_FAILED);
    EXPECT_TRUE(ads.bannerShowing()) << "a failed refresh keeps the banner that was there";
}

TEST(HeadlessAds, AShownFullScreenAdPresentsItsScreenOnceAndIsUsedUp) {
    HeadlessRuntime rt(withAds());
    auto& ads = rt.device->headlessAds();
    NoticeLog log(ads);
    // Nothing is loaded yet, so this raises no notice, but the call is still recorded and counts
    // towards the 2 checked at the end.
    ads.showInterstitial();
    stepTicks(*rt.runtime, *rt.device, 1);
    EXPECT_TRUE(log.types.empty()) << "nothing to show before a load";
    ads.loadInterstitial("full-unit");
    stepTicks(*rt.runtime, *rt.device, 1);
    ads.showInterstitial();
    // The ad is used up by the call itself, before the tick that reports its screen.
    EXPECT_FALSE(ads.isInterstitialReady());
    stepTicks(*rt.runtime, *rt.device, 1);
    EXPECT_EQ(log.types.back(), AdEvent::SCREEN_PRESENTED);
    EXPECT_TRUE(ads.screenPresented());
    // Dismissing raises its notice at once, with no tick in between, unlike showing.
    ads.dismissScreen();
    EXPECT_EQ(log.types.back(), AdEvent::SCREEN_DISMISSED);
    EXPECT_FALSE(ads.screenPresented());
    EXPECT_EQ(ads.count(AdRecord::Kind::ShowInterstitial), 2);
}

TEST(HeadlessAds, AnAbandonedLoadIsNeverAnswered) {
    HeadlessRuntime rt(withAds());
    auto& ads = rt.device->headlessAds();
    NoticeLog log(ads);
    // Both requests are dropped before the tick that would have answered them. The tick must then
    // raise neither a loaded nor a failed notice.
    ads.loadInterstitial("full-unit");
    ads.destroyInterstitial();
    ads.createBanner("banner-unit", BannerSize::Standard, BannerPosition::Top);
    ads.loadBanner();
    ads.destroyBanner();
    stepTicks(*rt.runtime, *rt.device, 1);
    EXPECT_TRUE(log.types.empty());
    EXPECT_FALSE(ads.isInterstitialReady());
}

TEST(HeadlessAds, AnUnsupportedNetworkRecordsButNeverAnswers) {
    // Built without withAds(), so the network stays unsupported.
    HeadlessRuntime rt;
    auto& ads = rt.device->headlessAds();
    NoticeLog log(ads);
    ads.createBanner("banner-unit", BannerSize::SmartBanner, BannerPosition::Bottom);
    ads.loadBanner();
    ads.showBanner();
    ads.loadInterstitial("full-unit");
    // Two ticks, one more than a supported network needs to answer, so a late answer would show as
    // well.
    stepTicks(*rt.runtime, *rt.device, 2);
    EXPECT_TRUE(log.types.empty());
    EXPECT_FALSE(ads.bannerShowing());
    EXPECT_FALSE(ads.isInterstitialReady());
    // One record for each of the four calls above: create, load and show the banner, then load the
    // full-screen ad.
    EXPECT_EQ(ads.records().size(), 4u);
}

TEST(HeadlessAds, TheRunnerSwitchesTheNetworkAndDrivesItsScreens) {
    // Starts without a network, so isSupported() below can only become true through the script's
    // first line.
    HeadlessRuntime rt;
    auto& ads = rt.device->headlessAds();
    NoticeLog log(ads);
    std::ostringstream out, err;
    ScriptRunner runner(*rt.runtime, *rt.device, out, err);
    std::istringstream script("ads network on\nads fill off\nads present\nads dismiss\n");
    ASSERT_EQ(runner.run(script, "ads.txt"), 0) << err.str();
    EXPECT_TRUE(ads.isSupported());
    EXPECT_EQ(log.types, (std::vector<std::string>{AdEvent::SCREEN_PRESENTED, AdEvent::SCREEN_DISMISSED}));
    // Asked for directly and after the script has ended: what the script set on the network must
    // outlast the run.
    ads.loadInterstitial("full-unit");
    stepTicks(*rt.runtime, *rt.device, 1);
    EXPECT_EQ(log.types.back(), AdEvent::INTERSTITIAL_FAILED) << "fill was switched off";

    // In turn: no subcommand, no value, a value that is neither on nor off, a word too many and an
    // unknown subcommand. The same runner takes them all, so a failed script must not stop it from
    // running the next.
    for (const char* bad : {"ads\n", "ads network\n", "ads network maybe\n", "ads present now\n", "ads show\n"}) {
        std::istringstream line(bad);
        EXPECT_EQ(runner.run(line, "bad.txt"), 1) << bad;
    }
}
