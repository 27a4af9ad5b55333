// The board's four layers and its two cached images (tiles with found-word liners, letters).
#include "wordSearch/puzzle/BoardLayers.h"

#include "libs/utils/ClipUtil.h"

namespace wordSearch {

namespace {

constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

platform::SpritePtr makeLayer() {
    auto layer = std::make_shared<platform::Sprite>();
    layer->setX(BoardLayers::ORIGIN_OFFSET);
    layer->setY(BoardLayers::ORIGIN_OFFSET);
    layer->setMouseEnabled(false);
    layer->setMouseChildren(false);
    return layer;
}

int pixels(double v) { return std::max(1, static_cast<int>(v)); }

}  // namespace

BoardLayers::BoardLayers(platform::DisplayObjectContainerPtr gameArea, platform::Rectangle area)
    : mGameArea(std::move(gameArea)), mArea(area), mTilesLayer(makeLayer()), mContentLayer(makeLayer()),
      mPermanentHighlightLayer(makeLayer()), mHighlightLayer(makeLayer()) {}

BoardLayers::~BoardLayers() = default;

void BoardLayers::emptyAll() {
    for (const auto& layer : {mTilesLayer, mContentLayer, mPermanentHighlightLayer, mHighlightLayer}) {
        lu::ClipUtil::removeAllChildren(layer.get(), true);
    }
}

platform::BitmapPtr BoardLayers::show(platform::BitmapPtr node, const platform::BitmapDataPtr& data) {
    if (!node) node = std::make_shared<platform::Bitmap>(data, true);
    node->setBitmapData(data);
    node->setSmoothing(true);
    node->setX(ORIGIN_OFFSET);
    node->setY(ORIGIN_OFFSET);
    node->setMouseEnabled(false);
    if (mGameArea) mGameArea->addChild(node);
    return node;
}

void BoardLayers::cacheLetters(platform::Quality quality) {
    if (!mLettersImage) {
        mLettersImage = std::make_shared<platform::BitmapData>(pixels(mArea.width), pixels(mArea.height), true, 0);
    } else {
        mLettersImage->fillRect({0, 0, static_cast<double>(mLettersImage->width()),
                                 static_cast<double>(mLettersImage->height())}, 0);
    }
    mLettersImage->draw(*mContentLayer, platform::Matrix{}, quality);
    mLettersImageNode = show(mLettersImageNode, mLettersImage);
    lu::ClipUtil::removeFromParent(mContentLayer);
}

void BoardLayers::clearToBlack(platform::BitmapDataPtr& image) const {
    if (!image) {
        image = std::make_shared<platform::BitmapData>(pixels(mArea.width), pixels(mArea.height), false, OPAQUE_BLACK);
    } else {
        image->fillRect({0, 0, static_cast<double>(image->width()), static_cast<double>(image->height())},
                        OPAQUE_BLACK);
    }
}

void BoardLayers::recacheTiles(platform::Quality quality) {
    clearToBlack(mBareTilesImage);
    mBareTilesImage->draw(*mTilesLayer, platform::Matrix{}, quality);
    // Filled from the bare image with the liners by drawPermanentHighlights.
    clearToBlack(mTilesImage);
    mTilesImageNode = show(mTilesImageNode, mTilesImage);
    // Bottom to top: tiles image, live highlights, letters image.
    if (mGameArea) {
        mGameArea->addChild(mHighlightLayer);
        if (mLettersImageNode) mGameArea->addChild(mLettersImageNode);
    }
    lu::ClipUtil::removeFromParent(mContentLayer);
    lu::ClipUtil::removeFromParent(mPermanentHighlightLayer);
}

void BoardLayers::drawPermanentHighlights(platform::Quality quality) {
    if (!mTilesImage || !mBareTilesImage) return;
    mTilesImage->draw(*std::make_shared<platform::Bitmap>(mBareTilesImage, false));
    mTilesImage->draw(*mPermanentHighlightLayer, platform::Matrix{}, quality);
}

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
