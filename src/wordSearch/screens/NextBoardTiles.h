// NextBoardTiles: readies the next board's tiles while the setup screen shows, for the size and
// look its settings hold, and draws the board screen once ahead of Play.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "platform/geom/Geometry.h"

namespace platform {
class Stage;
}

namespace wordSearch {

class GameAreaController;
class GameState;
class TilePreparer;

class NextBoardTiles : public lu::ControlledEventDispatcher {
public:
    /// Readies tiles for the board screen `screen` from `settings`; `board` gives the board made
    /// so far (none before the first game), whose tiles may serve the next one.
    NextBoardTiles(platform::Stage& stage, GameState& settings, platform::MovieClipPtr screen,
                   std::function<const GameAreaController*()> board);
    ~NextBoardTiles() override;

    /// Starts (and follows the settings: after each click, key or change of the window's scale,
    /// the next tick reads them again). `parentToStage` is the board screen's parent's matrix.
    void start(const platform::Matrix& parentToStage);
    /// Stops following the settings (a board is being started, or the screen goes).
    void stop();
    /// True between start() and stop(): settings changes are being watched.
    bool isWatching() const { return mWatching; }
    TilePreparer& preparer() const { return *mPreparer; }
    void cleanup() override;

private:
    void onSettingsMaybeChanged(platform::Event& event);
    void onPrepareFrame(platform::Event& event);
    /// Draws the board screen once through the window's matrix, so that its cached images and
    /// text layouts are ready for the first board's frame.
    void drawAheadOfPlay();

    platform::Stage& mStage;
    GameState& mSettings;
    platform::MovieClipPtr mScreen;
    std::function<const GameAreaController*()> mBoard;
    std::unique_ptr<TilePreparer> mPreparer;
    bool mWatching = false;
    /// The parent's matrix, and the window size and scale the board screen was last drawn for.
    platform::Matrix mParentToStage;
    std::optional<std::pair<platform::Point, double>> mDrawnAheadFor;
};

}  // namespace wordSearch
