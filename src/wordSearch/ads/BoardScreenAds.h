// BoardScreenAds: the board screen's ad calls (banner refresh, full-screen ad after a win, "adc").
#pragma once

#include <memory>

#include "libs/events/ControlledEventDispatcher.h"

namespace platform {
class DisplayObjectContainer;
}

namespace wordSearch {

class AdController;

/// Owned by the board screen. Without an ad controller (the full edition) nothing it does has
/// any effect.
class BoardScreenAds : public lu::ControlledEventDispatcher {
public:
    /// Debug console commands that put the banner provider's node on top of the screen.
    static constexpr const char* COMMAND_ADC = "adc";
    static constexpr const char* COMMAND_NOADC = "noadc";

    /// `adController` may be null and must outlive this object; `screen` is the board screen's
    /// clip. Listens to the debug console's commands when there is a console.
    BoardScreenAds(AdController* adController, std::shared_ptr<platform::DisplayObjectContainer> screen);
    ~BoardScreenAds() override;

    /// At every game start and clock tick: at most one attempt per AD_REFRESH_TIME_MILISECONDS
    /// (the first always passes); an attempt refreshes the banner when ads are enabled, the
    /// device is a phone or tablet and the controller has a provider.
    void refreshBanner();
    /// After a won game: a full-screen ad (on devices other than iOS the banner is hidden first).
    void showWonGameAd();
    /// Milliseconds until the next attempt can pass the time test; 0 when one can now.
    double millisecondsUntilNextRefresh() const;
    /// The clock at the last refresh attempt; 0 before the first.
    double lastAdRefreshTimeMiliseconds() const { return mLastAdRefreshTimeMiliseconds; }
    /// Stops listening to the console and drops the controller.
    void cleanup() override;

private:
    void onDebugCommand(platform::Event& event);

    AdController* mAdController;
    std::weak_ptr<platform::DisplayObjectContainer> mScreen;
    double mLastAdRefreshTimeMiliseconds = 0;
    bool mHasAttemptedRefresh = false;
};

}  // namespace wordSearch
