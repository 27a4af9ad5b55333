// BoardScreenAds: the throttled banner refresh, the full-screen ad after a win, "adc"/"noadc".
#include "wordSearch/ads/BoardScreenAds.h"

#include "libs/events/GameEvent.h"
#include "libs/utils/AdControllerSprite.h"
#include "libs/utils/DebugConsole.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/Globals.h"
#include "wordSearch/ads/AdController.h"

namespace wordSearch {

using platform::Listener;

// Keeps the controller as a plain pointer and the screen as a weak one, so this object prolongs
// the life of neither. The listener is bound to `this`, which is why cleanup() has to end the
// listening.
BoardScreenAds::BoardScreenAds(AdController* adController, std::shared_ptr<platform::DisplayObjectContainer> screen)
    : mAdController(adController), mScreen(screen) {
    listenToEvent(lu::DebugConsole::getInstance(), lu::DebugConsole::EVENT_DEBUG_COMMAND,
                  Listener(this, &BoardScreenAds::onDebugCommand));
}

BoardScreenAds::~BoardScreenAds() = default;

void BoardScreenAds::refreshBanner() {
    const double now = platform::getTimer();
    // The time test is skipped for the first attempt, which may come within the first minute
    // of the clock.
    if (mHasAttemptedRefresh && now - mLastAdRefreshTimeMiliseconds < Globals::AD_REFRESH_TIME_MILISECONDS) return;
    // The attempt is recorded before the checks for ads and device, so an attempt that places no
    // ad still uses up the interval.
    mHasAttemptedRefresh = true;
    mLastAdRefreshTimeMiliseconds = now;
    if (!Globals::ADS_ENABLED || !Globals::isMobile()) return;
    placeAd(mAdController, [](AdController& ads) {
        if (ads.isSupported()) ads.refreshAd();
    });
}

double BoardScreenAds::millisecondsUntilNextRefresh() const {
    if (!mHasAttemptedRefresh) return 0;
    // Mirrors the time test in refreshBanner(). With an interval of 60000, a last attempt at 5000
    // and the clock at 25000, 40000 is left; a negative remainder becomes 0.
    const double left = mLastAdRefreshTimeMiliseconds + Globals::AD_REFRESH_TIME_MILISECONDS - platform::getTimer();
    return left > 0 ? left : 0;
}

void BoardScreenAds::showWonGameAd() {
    if (!Globals::ADS_ENABLED) return;
    const bool ios = Globals::isIOS();
    placeAd(mAdController, [ios](AdController& ads) {
        if (!ios) ads.hideAd();
        ads.showInterstitital(true);
    });
}

void BoardScreenAds::onDebugCommand(platform::Event& event) {
    // An event of another type gives null here and is ignored, as is a game event without a
    // command.
    const auto* gameEvent = dynamic_cast<const lu::GameEvent*>(&event);
    const auto* parameters = gameEvent ? gameEvent->getParameters() : nullptr;
    if (!parameters || !parameters->command) return;
    if (*parameters->command != COMMAND_ADC && *parameters->command != COMMAND_NOADC) return;
    // The locked pointer keeps the screen alive until the handler returns; a screen already gone
    // ends the command quietly.
    auto screen = mScreen.lock();
    if (!screen || !mAdController || !mAdController->getSprite()) return;
    screen->addChild(mAdController->getSprite());
}

void BoardScreenAds::cleanup() {
    // A debug command handled after this point stops at the null test in onDebugCommand().
    mAdController = nullptr;
    lu::ControlledEventDispatcher::cleanup();
}

}  // namespace wordSearch
