// AdControllerSprite: the base of the banner providers, a display node with inert ad operations.
#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/services/Ads.h"

namespace platform {
class Stage;
}

namespace lu {

/// A banner provider. This base places no ads: every operation keeps only the flags; a
/// provider over an ad network overrides them.
class AdControllerSprite : public platform::Sprite {
public:
    /// `identifier` names the ad unit; the base ignores it.
    AdControllerSprite(platform::Stage& stage, const std::string& identifier);
    ~AdControllerSprite() override;

    /// Whether a banner has arrived.
    virtual bool isAdReceived() const { return mAdReceived; }
    /// Whether ads can be asked for at all.
    virtual bool isAdAvailable() const { return true; }
    /// Whether the provider has set itself up with its network.
    virtual bool isInitialized() const { return false; }
    /// Shows or hides the banner without recording it as the system's choice.
    virtual void setAdVisibility(bool /*visible*/) {}
    /// Requests a new banner.
    virtual void refreshAd() {}
    /// Shows the banner.
    virtual void showAd() { mIsHiddenByCode = false; }
    /// Chooses the banner's kind.
    virtual void setBannerType(platform::BannerSize /*type*/) {}
    /// Releases the banner.
    virtual void destroyBannerAd() {}
    /// Hides the banner.
    virtual void hideAd() { mIsHiddenByCode = true; }
    /// Releases everything the provider holds of its network.
    virtual void cleanup() {}
    /// A developer view of the provider, or null.
    virtual std::shared_ptr<platform::DisplayObject> getDebugUI() { return nullptr; }
    /// Shows the loaded full-screen ad.
    virtual void showInterstitital() {}
    /// Whether a loaded full-screen ad is ready to show.
    virtual bool isInterstitialAvailable() const { return false; }
    /// Starts loading a full-screen ad.
    virtual void preloadInterstitial() {}
    /// Shows the network's page of more applications.
    virtual void showMoreApps() {}
    /// Whether that page can be shown.
    virtual bool isMoreAppAvailable() const { return false; }

    bool isAdVisible() const { return mIsAdVisible; }
    bool hasShownFirstAd() const { return mHasShownFirstAd; }
    bool isHiddenByCode() const { return mIsHiddenByCode; }

protected:
    platform::Stage& mStage;
    bool mIsAdVisible = true;
    bool mHasShownFirstAd = false;
    bool mAdReceived = false;
    bool mIsHiddenByCode = false;
};

}  // namespace lu
