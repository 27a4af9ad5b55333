// The advertising extension: banner and full-screen ads of an ad network, and its notices.
#pragma once

#include <string>

#include "platform/events/EventDispatcher.h"

namespace platform {

/// A notice of the ad network extension. Notices arrive on the application thread.
class AdEvent : public Event {
public:
    /// An ad's screen has been presented over the application (a full-screen ad, or the page
    /// that a tapped banner opens).
    static constexpr const char* SCREEN_PRESENTED = "adScreenPresented";
    /// That screen has been dismissed; the application is in front again.
    static constexpr const char* SCREEN_DISMISSED = "adScreenDismissed";
    /// A requested banner has arrived, or could not be had.
    static constexpr const char* BANNER_LOADED = "adBannerLoaded";
    static constexpr const char* BANNER_FAILED = "adBannerFailed";
    /// A requested full-screen ad is ready, or could not be had.
    static constexpr const char* INTERSTITIAL_LOADED = "adInterstitialLoaded";
    static constexpr const char* INTERSTITIAL_FAILED = "adInterstitialFailed";

    AdEvent(std::string type, std::string unit, std::string why = {})
        : Event(std::move(type)), adUnit(std::move(unit)), error(std::move(why)) {}

    /// The ad-unit identifier the notice is about (empty for screen notices of unknown origin).
    std::string adUnit;
    /// Why a load failed; empty otherwise.
    std::string error;
};

/// The banner's kind: the network's standard strip, or a smart banner as wide as the screen.
enum class BannerSize { Standard, SmartBanner };
/// Where the network draws the banner over the application.
enum class BannerPosition { Top, Bottom };

/// What a back end offers of an ad network. The network draws its banner and full-screen ads
/// itself, over the application's display; the game only asks and listens.
class AdExtension : public EventDispatcher {
public:
    /// False on a device without an ad network: then every request is ignored.
    virtual bool isSupported() const = 0;
    /// Prepares the banner of `adUnit`; it stays hidden until showBanner().
    virtual void createBanner(const std::string& adUnit, BannerSize size, BannerPosition position) = 0;
    virtual void setBannerSize(BannerSize size) = 0;
    /// Requests a new banner; BANNER_LOADED or BANNER_FAILED follows on a later tick.
    virtual void loadBanner() = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    /// Releases the banner.
    virtual void destroyBanner() = 0;
    /// Starts loading a full-screen ad of `adUnit`; INTERSTITIAL_LOADED or INTERSTITIAL_FAILED
    /// follows on a later tick.
    virtual void loadInterstitial(const std::string& adUnit) = 0;
    /// Whether a loaded full-screen ad is ready to show.
    virtual bool isInterstitialReady() const = 0;
    /// Shows the ready full-screen ad (SCREEN_PRESENTED follows, SCREEN_DISMISSED when the
    /// player closes it); nothing when none is ready. An ad shows once.
    virtual void showInterstitial() = 0;
    /// Releases the full-screen ad, ready or loading.
    virtual void destroyInterstitial() = 0;
};

/// The extension of a device without an ad network: unsupported, every request ignored, no
/// notices ever.
class NoAdExtension : public AdExtension {
public:
    bool isSupported() const override { return false; }
    void createBanner(const std::string&, BannerSize, BannerPosition) override {}
    void setBannerSize(BannerSize) override {}
    void loadBanner() override {}
    void showBanner() override {}
    void hideBanner() override {}
    void destroyBanner() override {}
    void loadInterstitial(const std::string&) override {}
    bool isInterstitialReady() const override { return false; }
    void showInterstitial() override {}
    void destroyInterstitial() override {}
};

}  // namespace platform
