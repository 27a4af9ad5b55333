// AdMobControllerSprite: banner and full-screen ads through the ad network extension.
#include "libs/utils/AdMobControllerSprite.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/Runtime.h"

namespace lu {

using platform::AdEvent;
using platform::Listener;

namespace {

// Turns the banner and full-screen operations into calls on a shared ad extension. The constructor
// picks the ad units for the device, subscribes to the banner's load event and creates the banner;
// later operations first ask ready() before they reach the extension. The flags are partly kept
// apart from that check, so some record a request even when nothing could be sent. The extension
// is held by reference, with a lifetime token to tell whether it still exists.
bool deviceIsIOS() {
    if (!platform::Runtime::exists()) return false;
    // Only the first three characters count, in either case: "iOS 17" gives "IOS" and matches,
    // "Android" gives "AND" and doesn't. A shorter string is taken whole and can't match. Without
    // a runtime the answer is false, which selects the Android units.
    std::string head = platform::Runtime::current().application().platformVersion().substr(0, 3);
    // Going through unsigned char matters, as std::toupper is undefined for negative values other
    // than EOF.
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return head == "IOS";
}

}  // namespace

AdMobControllerSprite::AdMobControllerSprite(platform::Stage& stage, platform::AdExtension& extension,
                                             const std::string& androidBanner, const std::string& iosBanner,
                                             const std::string& androidInterstitial,
                                             const std::string& iosInterstitial)
    : AdControllerSprite(stage, androidBanner), mExtension(extension), mExtensionAlive(extension.lifetimeToken()) {
    const bool ios = deviceIsIOS();
    mBannerUnit = ios ? iosBanner : androidBanner;
    mInterstitialUnit = ios ? iosInterstitial : androidInterstitial;
    // Subscribed before the banner is created, so that a load event raised during creation isn't
    // missed.
    mExtension.addEventListener(AdEvent::BANNER_LOADED, Listener(this, &AdMobControllerSprite::onBannerLoaded));
    // The bottom strip is the one the stage layout keeps free of the game.
    mExtension.createBanner(mBannerUnit, platform::BannerSize::Standard, platform::BannerPosition::Bottom);
    mInitialized = true;
}

AdMobControllerSprite::~AdMobControllerSprite() { unlisten(); }

void AdMobControllerSprite::unlisten() {
    // A reference can't show that its object is gone, so the token is asked first. The destructor
    // relies on this when the extension was destroyed earlier.
    if (mExtensionAlive.expired()) return;
    mExtension.removeEventListener(AdEvent::BANNER_LOADED, Listener(this, &AdMobControllerSprite::onBannerLoaded));
}

void AdMobControllerSprite::setAdVisibility(bool visible) {
    // Recorded before the readiness check, so isAdVisible() gives the last visibility passed here,
    // not proof that a banner is on screen. mIsHiddenByCode is left alone; only showAd() and
    // hideAd() change it.
    mIsAdVisible = visible;
    if (!ready()) return;
    if (visible)
        mExtension.showBanner();
    else
        mExtension.hideBanner();
}

void AdMobControllerSprite::refreshAd() {
    if (ready()) mExtension.loadBanner();
}

void AdMobControllerSprite::showAd() {
    AdControllerSprite::showAd();
    if (!ready()) return;
    // Set only when the request can reach the extension, and not taken back by hiding or
    // destroying the banner.
    mHasShownFirstAd = true;
    setAdVisibility(true);
}

void AdMobControllerSprite::setBannerType(platform::BannerSize type) {
    if (ready()) mExtension.setBannerSize(type);
}

void AdMobControllerSprite::destroyBannerAd() {
    if (!ready()) return;
    mExtension.destroyBanner();
    // isAdReceived() is false from here until another BANNER_LOADED event arrives.
    mAdReceived = false;
}

void AdMobControllerSprite::hideAd() {
    AdControllerSprite::hideAd();
    if (ready()) setAdVisibility(false);
}

void AdMobControllerSprite::cleanup() {
    if (!ready()) return;
    // The listener goes first, so no load event can set mAdReceived again during the teardown.
    // mInitialized is cleared last, after destroyBannerAd(), which makes its own ready() check.
    unlisten();
    destroyBannerAd();
    mExtension.destroyInterstitial();
    mInitialized = false;
}

void AdMobControllerSprite::showInterstitital() {
    if (isInterstitialAvailable()) mExtension.showInterstitial();
}

bool AdMobControllerSprite::isInterstitialAvailable() const {
    return ready() && mExtension.isInterstitialReady();
}

void AdMobControllerSprite::preloadInterstitial() {
    // A ready ad stays: loading again would throw it away unseen.
    if (ready() && !mExtension.isInterstitialReady()) mExtension.loadInterstitial(mInterstitialUnit);
}

// A failed refresh is not listened to: the banner that was there stays, only the request is lost.
void AdMobControllerSprite::onBannerLoaded(AdEvent&) { mAdReceived = true; }

}  // namespace lu
