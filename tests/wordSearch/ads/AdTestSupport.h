// A platform runtime on the headless device with its scripted ad network, for the ad tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libs/events/GameEvent.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/ads/AdController.h"
#include "wordSearch/ads/AdUnitIds.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/services/Random.h"

namespace wordSearch::testing {

/// Units of the network's form; made up, they name no real account.
inline AdUnitIds sampleUnits() {
    AdUnitIds ids;
    ids.ADMOB_PUBLISHER_ID_ANDROID = "ca-app-pub-1111111111111111/1111111111";
    ids.ADMOB_INTERSTITIAL_ID_ANDROID = "ca-app-pub-1111111111111111/2222222222";
    ids.ADMOB_PUBLISHER_ID_IOS = "ca-app-pub-3333333333333333/3333333333";
    ids.ADMOB_INTERSTITIAL_ID_IOS = "ca-app-pub-3333333333333333/4444444444";
    return ids;
}

/// Counts the events of one type that a dispatcher raises.
class EventCounter {
public:
    EventCounter(platform::EventDispatcher& source, const std::string& type) {
        source.addEventListener(type, platform::Listener::function(this, type, [this](platform::Event& e) {
            ++count;
            const auto* game = dynamic_cast<const lu::GameEvent*>(&e);
            hadNotice = hadNotice || (game && game->getParameters() && game->getParameters()->event);
        }));
    }
    int count = 0;
    bool hadNotice = false;  ///< some event carried the network's notice as {event}
};

/// A runtime whose device is a phone with the scripted ad network switched on (or not).
class AdRuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override { makeRuntime(platform::HeadlessConfig::phone(), true); }
    void TearDown() override {
        mRuntime.reset();
        Globals::reset();
        AdController::resetInterstitialCount();
    }
    void makeRuntime(platform::HeadlessConfig config, bool adsSupported) {
        mRuntime.reset();
        config.ads = adsSupported;
        auto device = std::make_unique<platform::HeadlessDevice>(config);
        mDevice = device.get();
        platform::RuntimeOptions options;
        options.assetDir = WS_TEST_ASSET_DIR;
        options.storageDir = ::testing::TempDir();
        mRuntime = std::make_unique<platform::Runtime>(std::move(device), options);
    }
    platform::ScriptedAds& ads() { return mDevice->headlessAds(); }
    int requests(platform::AdRecord::Kind kind) { return ads().count(kind); }
    void ticks(int n) { platform::stepTicks(*mRuntime, *mDevice, n); }
    /// A seed whose first draw from [0, 100) is below (`shows`) or at least (`!shows`) the share
    /// of full-screen requests that may show an ad.
    static uint64_t seedWhoseFirstDraw(bool shows) {
        for (uint64_t seed = 1;; ++seed) {
            wordSearch::Random probe(seed);
            if ((probe.next() * 100 < AdController::PERCENT_SHOWN) == shows) return seed;
        }
    }

    std::unique_ptr<platform::Runtime> mRuntime;
    platform::HeadlessDevice* mDevice = nullptr;
    /// The game's one random source, as the ad controller is given it.
    wordSearch::Random mRandom;
};

}  // namespace wordSearch::testing
