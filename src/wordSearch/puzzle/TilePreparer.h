// Makes a board's tiles (clips, letter fields) and draws their bare image: ahead of Play,
// in frame jobs within a time budget, for the size and look the setup screen shows, or at once.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "wordSearch/puzzle/BoardLook.h"
#include "wordSearch/puzzle/TileController.h"

namespace platform {
class AssetLibrary;
}

namespace wordSearch {

/// What a board's tiles are made for; a board with the same key keeps them.
struct TileKey {
    int rows = 0;
    int columns = 0;
    std::string tileTemplate;
    std::optional<platform::Tint> tint;
    bool operator==(const TileKey&) const = default;
};

/// Where a board's tiles go and what they are made of, for a game area and a look.
struct TilePlan {
    TileKey key;
    /// The live selection's template and the found words'.
    std::string highlighterTemplate;
    std::string linerTemplate;
    /// The tiles' scale, size and the grid's corner, in grid coordinates.
    double scale = 1;
    int width = 0, height = 0, x0 = 0, y0 = 0;
};

/// A board's tiles in row-major order, positioned, off every layer, and the image of them bare
/// (null when it was not drawn, or not for the pixel scale and quality asked).
struct PreparedTiles {
    std::vector<std::unique_ptr<TileController>> tiles;
    platform::BitmapDataPtr bareImage;
    platform::Quality quality = platform::Quality::Best;
};

class TilePreparer : public lu::ControlledEventDispatcher {
public:
    static constexpr const char* DEFAULT_TILE_TEMPLATE = "Tile";
    static constexpr const char* DEFAULT_HIGHLIGHTER_TEMPLATE = "Highlighter";
    static constexpr const char* DEFAULT_LINER_TEMPLATE = "Liner";
    /// The grid is this much shorter than the game area, so that it never touches its edge.
    static constexpr double GRID_HEIGHT_ALLOWANCE = 5;
    /// Milliseconds of a frame tick that preparing may take (at least one tile a tick).
    static constexpr double BUDGET_MS = 4;

    explicit TilePreparer(const platform::AssetLibrary& library);
    ~TilePreparer() override;

    /// The tiles of a `rows` × `columns` board in a game area of `area` (grid coordinates start
    /// at its corner), in `look`: templates the library lacks fall back to the defaults.
    TilePlan plan(const platform::Rectangle& area, const BoardLook& look, int rows, int columns) const;
    /// Starts making the tiles of `plan` and their bare image (`area`'s size at `pixelScale`,
    /// drawn at `quality`) in frame jobs; what is already made for the same plan is kept.
    void prepare(const TilePlan& plan, const platform::Rectangle& area, double pixelScale, platform::Quality quality);
    /// True while the frame jobs have work left.
    bool isPreparing() const { return mPreparing; }
    /// True when everything of `plan` is made, its image included.
    bool isReady(const TilePlan& plan) const;
    /// The tiles of `plan`: those prepared, finished now where the jobs had not got to, or all
    /// made now. The image comes along when it was drawn for `pixelScale` and `quality`.
    PreparedTiles take(const TilePlan& plan, double pixelScale, platform::Quality quality);
    /// Drops what was prepared and stops the jobs.
    void drop();
    /// The time a tick may spend, and the clock that measures it (empty: the platform's).
    void setBudget(double milliseconds, std::function<double()> clock = {});

    void cleanup() override;

private:
    /// True when the tiles kept are for `plan`: its tile set and look, and the same placement.
    bool holds(const TilePlan& plan) const;
    std::unique_ptr<TileController> makeTile(const TilePlan& plan, int row, int column) const;
    /// Makes the next tile, or draws the next one into the image; false when all is done.
    bool step();
    void onFrame(platform::Event& e);
    double now() const;

    const platform::AssetLibrary& mLibrary;
    /// Measured only (the default tile's hotspot sets every tile set's grid).
    mutable platform::MovieClipPtr mTileMeasure;
    /// Ticks the jobs: a node of its own, which hears ENTER_FRAME off the display.
    platform::SpritePtr mClock;
    std::optional<TilePlan> mPlan;
    std::vector<std::unique_ptr<TileController>> mTiles;
    platform::BitmapDataPtr mImage;
    platform::Rectangle mArea;
    double mPixelScale = 1;
    platform::Quality mQuality = platform::Quality::Best;
    size_t mDrawn = 0;
    bool mPreparing = false;
    double mBudgetMs = BUDGET_MS;
    std::function<double()> mBudgetClock;
};

}  // namespace wordSearch
