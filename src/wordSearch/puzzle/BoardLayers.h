// The board's four layers and its two cached images (tiles with found-word liners, letters).
#pragma once

#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/geom/Geometry.h"

namespace wordSearch {

class BoardLayers {
public:
    /// The margin between `mc_gameArea`'s corner and the grid's origin.
    static constexpr double ORIGIN_OFFSET = 50;

    /// The grid's area in a game-area clip: its size less the margins, from the margin's corner.
    static platform::Rectangle areaOf(const platform::DisplayObject* gameArea);

    /// Creates the layers for a game area of `area`'s size less the margins.
    BoardLayers(platform::DisplayObjectContainerPtr gameArea, platform::Rectangle area);
    ~BoardLayers();

    /// The tile clips (drawn into the tiles image, never shown).
    const platform::SpritePtr& tilesLayer() const { return mTilesLayer; }
    /// The letter fields (drawn into the letters image once per board, never shown).
    const platform::SpritePtr& contentLayer() const { return mContentLayer; }
    /// The liners of used tiles (drawn over the tiles image, never shown).
    const platform::SpritePtr& permanentHighlightLayer() const { return mPermanentHighlightLayer; }
    /// The selection pieces and sparkles (shown between the two images).
    const platform::SpritePtr& highlightLayer() const { return mHighlightLayer; }
    /// The game-area rectangle (grid coordinates start at its corner).
    const platform::Rectangle& area() const { return mArea; }

    /// Empties every layer, children and their children.
    void emptyAll();
    /// Takes what is left off the two highlight layers (the tiles and letters stay).
    void emptyHighlights();
    /// Draws the content layer into the letters image and shows the image instead. The images
    /// are kept at `pixelScale` pixels a unit (the stage's contentsScaleFactor), so that they
    /// show as 1:1 copies of their pixels, sharp at any window size.
    void cacheLetters(platform::Quality quality, double pixelScale);
    /// Redraws the tiles image from the tiles layer and stacks image, highlight layer and
    /// letters image on top of the game area. With `tilesAsLastDrawn` (the tile clips look as
    /// at the last redraw), the bare tiles of that redraw serve again when drawn at `quality`
    /// and `pixelScale`.
    void recacheTiles(platform::Quality quality, double pixelScale, bool tilesAsLastDrawn = false);
    /// Takes `image` as the bare tiles, drawn at `quality` from the tiles layer as it is now
    /// (elsewhere, ahead of time); false (and nothing taken) without one.
    bool adoptBareTiles(platform::BitmapDataPtr image, platform::Quality quality);
    /// How often the tile clips have been drawn into the bare tiles image.
    int bareTileDraws() const { return mBareTileDraws; }
    /// Draws the tiles image afresh: the tiles as last drawn, then the permanent highlight
    /// layer over them, so each liner is drawn once however often this runs.
    void drawPermanentHighlights(platform::Quality quality);
    /// The tiles image (null before the first redraw).
    const platform::BitmapDataPtr& tilesImage() const { return mTilesImage; }
    /// The letters image (null before the first caching).
    const platform::BitmapDataPtr& lettersImage() const { return mLettersImage; }
    /// Releases the images and takes every layer and image off the display.
    void release();

private:
    platform::BitmapPtr show(platform::BitmapPtr node, const platform::BitmapDataPtr& data);
    /// `image` cleared to `argb`, made anew when there is none or it has another scale.
    void clear(platform::BitmapDataPtr& image, double pixelScale, bool transparent, uint32_t argb) const;

    platform::DisplayObjectContainerPtr mGameArea;
    platform::Rectangle mArea;
    platform::SpritePtr mTilesLayer;
    platform::SpritePtr mContentLayer;
    platform::SpritePtr mPermanentHighlightLayer;
    platform::SpritePtr mHighlightLayer;
    platform::BitmapDataPtr mTilesImage;
    platform::BitmapDataPtr mBareTilesImage;  ///< the tiles alone, the base of every redraw
    platform::Quality mBareQuality = platform::Quality::Best;
    int mBareTileDraws = 0;
    platform::BitmapDataPtr mLettersImage;
    platform::BitmapPtr mTilesImageNode;
    platform::BitmapPtr mLettersImageNode;
};

}  // namespace wordSearch
