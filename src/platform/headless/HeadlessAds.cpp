// The headless ad network: request records, answers on the next tick, scripted ad screens.
#include "platform/headless/HeadlessAds.h"

#include <algorithm>

#include "platform/runtime/Device.h"
#include "platform/runtime/Runtime.h"

namespace platform {

// A posted answer checks this flag before it runs, so one still queued at this point does nothing.
ScriptedAds::~ScriptedAds() { *mAlive = false; }

// Requests call this before any check, so unsupported or ignored ones are logged too.
void ScriptedAds::record(AdRecord::Kind kind, const std::string& adUnit) {
    mRecords.push_back({kind, adUnit, mClock.milliseconds()});
}

int ScriptedAds::count(AdRecord::Kind kind) const {
    return int(std::count_if(mRecords.begin(), mRecords.end(), [kind](const AdRecord& r) { return r.kind == kind; }));
}

// Without a runtime the answer runs inside the request itself, so listeners hear it before the
// request returns.
void ScriptedAds::later(std::function<void()> fn) {
    if (!Runtime::exists()) {
        fn();
        return;
    }
    // A posted answer must not reach a network that has gone in the meantime.
    Runtime::current().post([alive = std::weak_ptr<bool>(mAlive), fn = std::move(fn)] {
        if (auto flag = alive.lock(); flag && *flag) fn();
    });
}

// A new banner replaces the old one's state and starts hidden and unloaded, so it needs both
// loadBanner and showBanner before bannerShowing is true.
void ScriptedAds::createBanner(const std::string& adUnit, BannerSize size, BannerPosition position) {
    record(AdRecord::Kind::CreateBanner, adUnit);
    if (!mSupported) return;
    mBannerCreated = true;
    mBannerVisible = false;
    mBannerLoaded = false;
    mBannerUnit = adUnit;
    mBannerSize = size;
    mBannerPosition = position;
}

void ScriptedAds::setBannerSize(BannerSize size) {
    record(AdRecord::Kind::SetBannerSize);
    if (mBannerCreated) mBannerSize = size;
}

void ScriptedAds::loadBanner() {
    record(AdRecord::Kind::LoadBanner);
    if (!mSupported || !mBannerCreated) return;
    // The outcome is fixed at request time: a setFill(false) after this call still lets this load
    // succeed.
    const bool fill = mFill;
    later([this, fill] {
        // The banner may be destroyed while the answer waits; then neither event is raised.
        if (!mBannerCreated) return;
        if (fill) mBannerLoaded = true;
        AdEvent event(fill ? AdEvent::BANNER_LOADED : AdEvent::BANNER_FAILED, mBannerUnit, fill ? "" : "no fill");
        dispatchEvent(event);
    });
}

// Showing may come before the load is answered; the banner then counts as showing once it has
// loaded.
void ScriptedAds::showBanner() {
    record(AdRecord::Kind::ShowBanner);
    if (mBannerCreated) mBannerVisible = true;
}

// The loaded state stays, so a later showBanner needs no new load.
void ScriptedAds::hideBanner() {
    record(AdRecord::Kind::HideBanner);
    mBannerVisible = false;
}

void ScriptedAds::destroyBanner() {
    record(AdRecord::Kind::DestroyBanner);
    mBannerCreated = false;
    mBannerVisible = false;
    mBannerLoaded = false;
}

void ScriptedAds::loadInterstitial(const std::string& adUnit) {
    record(AdRecord::Kind::LoadInterstitial, adUnit);
    if (!mSupported) return;
    mInterstitialUnit = adUnit;
    mInterstitialReady = false;
    const bool fill = mFill;
    const int generation = mInterstitialGeneration;
    later([this, fill, generation, adUnit] {
        // A load made at generation 0 and followed by destroyInterstitial finds 1 here and ends
        // without an event.
        if (generation != mInterstitialGeneration) return;
        // Set before the dispatch, so a listener can call showInterstitial straight from the
        // loaded event.
        mInterstitialReady = fill;
        AdEvent event(fill ? AdEvent::INTERSTITIAL_LOADED : AdEvent::INTERSTITIAL_FAILED, adUnit,
                      fill ? "" : "no fill");
        dispatchEvent(event);
    });
}

void ScriptedAds::showInterstitial() {
    record(AdRecord::Kind::ShowInterstitial);
    if (!mInterstitialReady) return;
    // An ad shows once; the next one has to be loaded again.
    mInterstitialReady = false;
    // Readiness was cleared above, not in this callback, so a second show before the tick presents
    // nothing.
    later([this] { presentScreen(); });
}

void ScriptedAds::destroyInterstitial() {
    record(AdRecord::Kind::DestroyInterstitial);
    ++mInterstitialGeneration;
    mInterstitialReady = false;
}

void ScriptedAds::presentScreen() {
    mScreenPresented = true;
    AdEvent event(AdEvent::SCREEN_PRESENTED, {});
    dispatchEvent(event);
}

void ScriptedAds::dismissScreen() {
    // The state changes before listeners run, so they already see the screen as gone.
    mScreenPresented = false;
    AdEvent event(AdEvent::SCREEN_DISMISSED, {});
    dispatchEvent(event);
}

}  // namespace platform
