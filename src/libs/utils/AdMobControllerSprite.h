// AdMobControllerSprite: the banner provider over the device's ad network extension.
#pragma once

#include <string>

#include "libs/utils/AdControllerSprite.h"

namespace lu {

/// Drives the extension's banner (at the bottom of the screen, where the layout keeps a strip
/// free) and its full-screen ads with the ad units of the device's platform: the iOS units on
/// iOS, the Android units everywhere else.
class AdMobControllerSprite : public AdControllerSprite {
public:
    /// Prepares the banner (hidden until showAd) with the units of this device's platform.
    /// Everything after construction is ignored once the extension has gone.
    AdMobControllerSprite(platform::Stage& stage, platform::AdExtension& extension, const std::string& androidBanner,
                          const std::string& iosBanner, const std::string& androidInterstitial,
                          const std::string& iosInterstitial);
    ~AdMobControllerSprite() override;

    bool isInitialized() const override { return mInitialized; }
    void setAdVisibility(bool visible) override;
    void refreshAd() override;
    void showAd() override;
    void setBannerType(platform::BannerSize type) override;
    void destroyBannerAd() override;
    void hideAd() override;
    void cleanup() override;
    void showInterstitital() override;
    bool isInterstitialAvailable() const override;
    void preloadInterstitial() override;

    /// The units in use on this device.
    const std::string& bannerUnit() const { return mBannerUnit; }
    const std::string& interstitialUnit() const { return mInterstitialUnit; }

private:
    void onBannerLoaded(platform::AdEvent& event);
    void unlisten();
    /// Initialised, and the extension still there.
    bool ready() const { return mInitialized && !mExtensionAlive.expired(); }

    platform::AdExtension& mExtension;
    /// Expires with the extension (the device's), which the provider may outlive at shutdown.
    std::weak_ptr<const void> mExtensionAlive;
    std::string mBannerUnit;
    std::string mInterstitialUnit;
    bool mInitialized = false;
};

}  // namespace lu
