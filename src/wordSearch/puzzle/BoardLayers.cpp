// The board's four layers and its two cached images (tiles with found-word liners, letters).
#include "wordSearch/puzzle/BoardLayers.h"

#include "libs/utils/ClipUtil.h"

namespace wordSearch {

namespace {

constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

// The offset puts a layer's (0, 0) on the grid's corner, so what is placed in it uses grid
// coordinates. With both mouse switches off, neither the layer nor its children take pointer
// events.
platform::SpritePtr makeLayer() {
    auto layer = std::make_shared<platform::Sprite>();
    layer->setX(BoardLayers::ORIGIN_OFFSET);
    layer->setY(BoardLayers::ORIGIN_OFFSET);
    layer->setMouseEnabled(false);
    layer->setMouseChildren(false);
    return layer;
}

}  // namespace

platform::Rectangle BoardLayers::areaOf(const platform::DisplayObject* gameArea) {
    const double w = gameArea ? gameArea->width() : 0;
    const double h = gameArea ? gameArea->height() : 0;
    // The margin is taken off both sides: a clip of 600 by 500 gives an area of 500 by 400 at (50,
    // 50).
    return {ORIGIN_OFFSET, ORIGIN_OFFSET, w - 2 * ORIGIN_OFFSET, h - 2 * ORIGIN_OFFSET};
}

BoardLayers::BoardLayers(platform::DisplayObjectContainerPtr gameArea, platform::Rectangle area)
    : mGameArea(std::move(gameArea)), mArea(area), mTilesLayer(makeLayer()), mContentLayer(makeLayer()),
      mPermanentHighlightLayer(makeLayer()), mHighlightLayer(makeLayer()) {}

BoardLayers::~BoardLayers() = default;

void BoardLayers::emptyAll() {
    for (const auto& layer : {mTilesLayer, mContentLayer, mPermanentHighlightLayer, mHighlightLayer}) {
        lu::ClipUtil::removeAllChildren(layer.get(), true);
    }
}

void BoardLayers::emptyHighlights() {
    // Unlike emptyAll this passes false, so the children are taken off without being emptied
    // themselves.
    for (const auto& layer : {mPermanentHighlightLayer, mHighlightLayer}) lu::ClipUtil::removeAllChildren(layer.get(), false);
}

// The node is made on the first call and reused afterwards, so the caller must store the result.
// Adding it again moves it to the top of the game area, which is why the order of calls sets the
// stacking.
platform::BitmapPtr BoardLayers::show(platform::BitmapPtr node, const platform::BitmapDataPtr& data) {
    if (!node) node = std::make_shared<platform::Bitmap>(data, true);
    node->setBitmapData(data);
    node->setSmoothing(true);
    // At the window's scale the image is copied to whole pixels as it is, sharp. Scaled
    // otherwise (a root the game scales itself), it is drawn to the window once, then copied:
    // the scaling filter is the dearest part of a frame.
    node->setPixelSnapping(true);
    node->setCacheAsBitmap(true);
    node->setX(ORIGIN_OFFSET);
    node->setY(ORIGIN_OFFSET);
    node->setMouseEnabled(false);
    if (mGameArea) mGameArea->addChild(node);
    return node;
}

void BoardLayers::clear(platform::BitmapDataPtr& image, double pixelScale, bool transparent, uint32_t argb) const {
    // An image of the right scale is wiped and reused, which saves an allocation per redraw;
    // another scale needs another number of pixels, hence a new image.
    if (!image || image->pixelScale() != pixelScale) {
        image = platform::BitmapData::atScale(mArea.width, mArea.height, pixelScale, transparent, argb);
    } else {
        image->fillRect({0, 0, mArea.width, mArea.height}, argb);
    }
}

void BoardLayers::cacheLetters(platform::Quality quality, double pixelScale) {
    // Cleared to transparent, so the tiles and highlights beneath show between the letters.
    clear(mLettersImage, pixelScale, true, 0);
    // The identity matrix leaves out the layer's own offset: the grid's corner lands on the
    // image's (0, 0), and show() puts the offset back on the node.
    mLettersImage->draw(*mContentLayer, platform::Matrix{}, quality);
    mLettersImageNode = show(mLettersImageNode, mLettersImage);
    lu::ClipUtil::removeFromParent(mContentLayer);
}

void BoardLayers::recacheTiles(platform::Quality quality, double pixelScale, bool tilesAsLastDrawn) {
    // The bare tiles are redrawn if any one condition fails: the clips changed, no image exists
    // yet, or quality or scale differ. An image taken by adoptBareTiles can pass this test and
    // spare the draw.
    if (!tilesAsLastDrawn || !mBareTilesImage || quality != mBareQuality ||
        mBareTilesImage->pixelScale() != pixelScale) {
        clear(mBareTilesImage, pixelScale, false, OPAQUE_BLACK);
        mBareTilesImage->draw(*mTilesLayer, platform::Matrix{}, quality);
        mBareQuality = quality;
        ++mBareTileDraws;
    }
    // Filled whole from the bare image, with the liners, by drawPermanentHighlights.
    if (!mTilesImage || mTilesImage->pixelScale() != pixelScale) clear(mTilesImage, pixelScale, false, OPAQUE_BLACK);
    // This lifts the tiles image above everything in the game area, so the highlight layer and the
    // letters must be added again after it.
    mTilesImageNode = show(mTilesImageNode, mTilesImage);
    // Bottom to top: tiles image, live highlights, letters image.
    if (mGameArea) {
        mGameArea->addChild(mHighlightLayer);
        if (mLettersImageNode) mGameArea->addChild(mLettersImageNode);
    }
    // Both layers are seen through the images; left on display they would be drawn a second time.
    lu::ClipUtil::removeFromParent(mContentLayer);
    lu::ClipUtil::removeFromParent(mPermanentHighlightLayer);
}

// The draw count stays as it is, since no clips are drawn here. The quality is recorded so that
// the next recacheTiles can tell whether the image serves; its scale is read from the image
// itself.
bool BoardLayers::adoptBareTiles(platform::BitmapDataPtr image, platform::Quality quality) {
    if (!image) return false;
    mBareTilesImage = std::move(image);
    mBareQuality = quality;
    return true;
}

void BoardLayers::drawPermanentHighlights(platform::Quality quality) {
    if (!mTilesImage || !mBareTilesImage) return;
    // The opaque bare tiles cover the whole image, wiping the liners of the last run; without
    // this, translucent liners would grow denser with every call.
    mTilesImage->draw(*std::make_shared<platform::Bitmap>(mBareTilesImage, false));
    mTilesImage->draw(*mPermanentHighlightLayer, platform::Matrix{}, quality);
}

// The nodes leave the display before their pointers are dropped, as the game area would otherwise
// keep them alive. The game area goes last, and show() and recacheTiles() skip adding children
// once it is null.
void BoardLayers::release() {
    lu::ClipUtil::removeFromParent(mTilesImageNode);
    lu::ClipUtil::removeFromParent(mLettersImageNode);
    mTilesImageNode.reset();
    mLettersImageNode.reset();
    mTilesImage.reset();
    mBareTilesImage.reset();
    mLettersImage.reset();
    for (const auto& layer : {mTilesLayer, mContentLayer, mPermanentHighlightLayer, mHighlightLayer}) {
        lu::ClipUtil::removeFromParent(layer);
        lu::ClipUtil::removeAllChildren(layer.get(), true);
    }
    mGameArea.reset();
}

}  // namespace wordSearch
