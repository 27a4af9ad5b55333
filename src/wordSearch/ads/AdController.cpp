// AdController: banner requests, the full-screen throttle, and the pause while an ad is up.
#include "wordSearch/ads/AdController.h"

#include "libs/events/GameEvent.h"
#include "libs/utils/AdMobControllerSprite.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Ads.h"
#include "wordSearch/ads/AdUnitIds.h"
#include "wordSearch/model/services/Random.h"

namespace wordSearch {

using platform::AdEvent;
using platform::Listener;

AdController::AdController(platform::Stage& stage, platform::AdExtension& extension, const AdUnitIds& units,
                           Random& random)
    : mStage(stage), mExtension(extension), mRandom(random) {
    if (!mExtension.isSupported()) return;
    mSprite = std::make_shared<lu::AdMobControllerSprite>(
        mStage, mExtension, units.ADMOB_PUBLISHER_ID_ANDROID, units.ADMOB_PUBLISHER_ID_IOS,
        units.ADMOB_INTERSTITIAL_ID_ANDROID, units.ADMOB_INTERSTITIAL_ID_IOS);
    mSprite->setBannerType(platform::BannerSize::SmartBanner);
    listenToEvent(mExtension, AdEvent::SCREEN_PRESENTED, Listener(this, &AdController::onScreenPresented));
    listenToEvent(mExtension, AdEvent::SCREEN_DISMISSED, Listener(this, &AdController::onScreenDismissed));
}

// The provider releases its banner and full-screen ad, unless the device has gone already.
AdController::~AdController() {
    if (mSprite) mSprite->cleanup();
}

void AdController::refreshAd() {
    if (!mIsHiddenByCode && mSprite) mSprite->refreshAd();
}

void AdController::showAd() {
    mIsHiddenByCode = false;
    if (mSprite) mSprite->showAd();
}

void AdController::hideAd() {
    mIsHiddenByCode = true;
    if (mSprite) mSprite->hideAd();
}

void AdController::preloadInterstitial() {
    if (mSprite) mSprite->preloadInterstitial();
}

bool AdController::countInterstitialAttempt(int32_t& count, double& lastMiliseconds, double nowMs,
                                            const std::function<double()>& draw, bool allowPrimary) {
    if (count >= COUNT_RESET_FROM && nowMs - lastMiliseconds > COUNT_RESET_AFTER_MILISECONDS) count = COUNT_RESET_VALUE;
    // The draw comes last, so a refused request takes nothing from the game's one random source.
    if (!allowPrimary || count >= COUNT_LIMIT || draw() >= PERCENT_SHOWN) return false;
    ++count;
    lastMiliseconds = nowMs;
    return true;
}

void AdController::showInterstitital(bool /*withExtras*/, bool allowPrimary) {
    try {
        auto& runtime = platform::Runtime::current();
        const auto draw = [this] { return mRandom.next() * 100; };
        if (!countInterstitialAttempt(mAdMobInterstitialCount, mTimeInMilisecondsSinceLastAdMobInterstitial,
                                      runtime.getTimer(), draw, allowPrimary))
            return;
        // A counted attempt without a ready ad shows nothing; it still counts.
        if (mSprite && mSprite->isInterstitialAvailable()) mSprite->showInterstitital();
    } catch (...) {
        // An ad that cannot be shown never stops the game.
    }
}

void AdController::cleanup() {
    if (mSprite) {
        mSprite->cleanup();
        mSprite.reset();
    }
    lu::ControlledEventDispatcher::cleanup();
}

void AdController::raise(const char* type, const AdEvent& notice) {
    lu::GameEvent::Parameters parameters;
    parameters.event = std::make_shared<AdEvent>(notice);
    lu::GameEvent event(type, std::move(parameters));
    dispatchEvent(event);
}

void AdController::onScreenPresented(AdEvent& event) {
    raise(EVENT_AD_BANNER_ACTION_BEGIN, event);
    mIsPausingForAd = true;
}

void AdController::onScreenDismissed(AdEvent& event) {
    // A dismissal without a presentation before it raises nothing: pause and resume pair up.
    if (!mIsPausingForAd) return;
    mIsPausingForAd = false;
    raise(EVENT_AD_BANNER_ACTION_FINISHED, event);
}

}  // namespace wordSearch
