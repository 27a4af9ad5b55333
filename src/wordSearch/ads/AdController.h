// AdController: the one object through which the game asks for banner and full-screen ads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "libs/events/ControlledEventDispatcher.h"

namespace platform {
class AdEvent;
class AdExtension;
class Stage;
}  // namespace platform
namespace lu {
class AdControllerSprite;
}

namespace wordSearch {

class Random;

struct AdUnitIds;

/// Drives the banner provider and turns the network's notices that an ad has taken over the
/// screen into EVENT_AD_BANNER_ACTION_BEGIN / _FINISHED, on which the application pauses and
/// resumes. Without an ad network on the device there is no provider and every request does
/// nothing.
class AdController : public lu::ControlledEventDispatcher {
public:
    /// An ad's screen has come over the application ({event}: the network's notice).
    static constexpr const char* EVENT_AD_BANNER_ACTION_BEGIN = "EVENT_AD_BANNER_ACTION_BEGIN";
    /// That screen has gone again ({event}: the network's notice).
    static constexpr const char* EVENT_AD_BANNER_ACTION_FINISHED = "EVENT_AD_BANNER_ACTION_FINISHED";

    /// Full-screen throttle: the counter is set back to COUNT_RESET_VALUE once it has reached
    /// COUNT_RESET_FROM and a request comes more than COUNT_RESET_AFTER_MILISECONDS after the last
    /// counted one; requests stop showing ads at COUNT_LIMIT; PERCENT_SHOWN of the requests
    /// below the limit are counted and may show an ad.
    static constexpr int32_t COUNT_RESET_FROM = 5;
    static constexpr int32_t COUNT_RESET_VALUE = 2;
    static constexpr double COUNT_RESET_AFTER_MILISECONDS = 1000 * 60 * 2;
    static constexpr int32_t COUNT_LIMIT = 55;
    static constexpr double PERCENT_SHOWN = 90;

    /// Creates the banner provider over `extension` with `units` when the extension is supported
    /// (smart-banner kind), and listens to its screen notices. `stage` is handed to the provider.
    /// The full-screen ad's share is drawn from `random`, the game's one random source.
    AdController(platform::Stage& stage, platform::AdExtension& extension, const AdUnitIds& units, Random& random);
    ~AdController() override;

    /// True when there is a banner provider.
    bool isSupported() const { return mSprite != nullptr; }
    /// The banner provider, or null.
    const std::shared_ptr<lu::AdControllerSprite>& getSprite() const { return mSprite; }
    /// Requests a new banner, unless the banner is hidden by the game.
    void refreshAd();
    /// Shows the banner.
    void showAd();
    /// Hides the banner; refreshes are ignored until showAd().
    void hideAd();
    /// Starts loading a full-screen ad.
    void preloadInterstitial();
    /// A full-screen ad, if the throttle lets this request through and one is ready. Every error
    /// is swallowed. `withExtras` has no effect.
    void showInterstitital(bool withExtras = false, bool allowPrimary = true);
    /// Cleans the provider up and drops it, then the base cleanup.
    void cleanup() override;

    bool isHiddenByCode() const { return mIsHiddenByCode; }
    bool isPausingForAd() const { return mIsPausingForAd; }
    /// The class-wide count of full-screen attempts.
    static int32_t interstitialCount() { return mAdMobInterstitialCount; }
    /// The clock at the last counted attempt (−1 before any).
    double lastInterstitialTimeMiliseconds() const { return mTimeInMilisecondsSinceLastAdMobInterstitial; }

    /// One full-screen request against the throttle state at clock `nowMs`: true when it is
    /// counted (the state is updated) and a ready ad may be shown. `draw` gives a number from
    /// [0, 100) and is called only when the request gets as far as the draw.
    static bool countInterstitialAttempt(int32_t& count, double& lastMiliseconds, double nowMs,
                                         const std::function<double()>& draw, bool allowPrimary);
    /// Puts the class-wide count back to 0 (tests, a second Game in one run).
    static void resetInterstitialCount() { mAdMobInterstitialCount = 0; }

private:
    void onScreenPresented(platform::AdEvent& event);
    void onScreenDismissed(platform::AdEvent& event);
    void raise(const char* type, const platform::AdEvent& notice);

    static inline int32_t mAdMobInterstitialCount = 0;

    platform::Stage& mStage;
    platform::AdExtension& mExtension;
    Random& mRandom;
    std::shared_ptr<lu::AdControllerSprite> mSprite;
    bool mIsHiddenByCode = false;
    bool mIsPausingForAd = false;
    double mTimeInMilisecondsSinceLastAdMobInterstitial = -1;
};

/// Runs `call` on `ads` when there is a controller (the ad-supported edition); whatever the call
/// throws is swallowed, since an ad never stops the game.
template <class Call>
void placeAd(AdController* ads, Call&& call) {
    if (!ads) return;
    try {
        call(*ads);
    } catch (...) {
    }
}

}  // namespace wordSearch
