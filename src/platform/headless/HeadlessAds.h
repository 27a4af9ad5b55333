// The headless ad network: records what the game asks of it and lets a test drive its notices.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Ads.h"

namespace platform {

class Device;

/// One request that reached the headless ad network.
struct AdRecord {
    enum class Kind {
        CreateBanner, SetBannerSize, LoadBanner, ShowBanner, HideBanner, DestroyBanner,
        LoadInterstitial, ShowInterstitial, DestroyInterstitial
    } kind;
    std::string adUnit;  ///< the unit named by the request (CreateBanner, LoadInterstitial)
    double atMs = 0;
};

/// A scriptable ad network for tests and the runner.
///
/// Unsupported unless told otherwise, so that a game on the headless back end places no ads
/// by default. Load requests are answered on the next frame tick (as a network answers later),
/// with success while `fill` is on and a "no fill" failure while it is off. Showing a ready
/// full-screen ad presents its screen on the next tick; the test dismisses it with
/// dismissScreen(). presentScreen() stands for the player tapping the banner.
class ScriptedAds : public AdExtension {
public:
    /// `clock` supplies the time stamped on each record.
    explicit ScriptedAds(const Device& clock) : mClock(clock) {}
    ~ScriptedAds() override;

    bool isSupported() const override { return mSupported; }
    void createBanner(const std::string& adUnit, BannerSize size, BannerPosition position) override;
    void setBannerSize(BannerSize size) override;
    void loadBanner() override;
    void showBanner() override;
    void hideBanner() override;
    void destroyBanner() override;
    void loadInterstitial(const std::string& adUnit) override;
    bool isInterstitialReady() const override { return mInterstitialReady; }
    void showInterstitial() override;
    void destroyInterstitial() override;

    /// Whether the device has the network (off at start).
    void setSupported(bool supported) { mSupported = supported; }
    /// Whether later load requests succeed (on at start).
    void setFill(bool fill) { mFill = fill; }
    /// Raises SCREEN_PRESENTED now (the player tapped the banner, say).
    void presentScreen();
    /// Raises SCREEN_DISMISSED now, whether or not a screen is up.
    void dismissScreen();

    /// Every request in call order.
    const std::vector<AdRecord>& records() const { return mRecords; }
    void clearRecords() { mRecords.clear(); }
    /// How many requests of `kind` were made.
    int count(AdRecord::Kind kind) const;
    /// A banner exists, has loaded and is shown.
    bool bannerShowing() const { return mBannerCreated && mBannerVisible && mBannerLoaded; }
    bool bannerCreated() const { return mBannerCreated; }
    BannerSize bannerSize() const { return mBannerSize; }
    BannerPosition bannerPosition() const { return mBannerPosition; }
    const std::string& bannerUnit() const { return mBannerUnit; }
    /// An ad's screen is over the application.
    bool screenPresented() const { return mScreenPresented; }

private:
    void record(AdRecord::Kind kind, const std::string& adUnit = {});
    /// Runs `fn` on the next frame tick (at once without a running platform).
    void later(std::function<void()> fn);

    const Device& mClock;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    bool mSupported = false;
    bool mFill = true;
    bool mBannerCreated = false;
    bool mBannerVisible = false;
    bool mBannerLoaded = false;
    BannerSize mBannerSize = BannerSize::Standard;
    BannerPosition mBannerPosition = BannerPosition::Bottom;
    std::string mBannerUnit;
    std::string mInterstitialUnit;
    /// Bumped by destroyInterstitial, so that an answer to an abandoned load is dropped.
    int mInterstitialGeneration = 0;
    bool mInterstitialReady = false;
    bool mScreenPresented = false;
    std::vector<AdRecord> mRecords;
};

}  // namespace platform
