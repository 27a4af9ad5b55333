// Draws the player's selection as a chain of pieces and marks found words on the tiles' liners.
#include "wordSearch/puzzle/HighlightController.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "platform/assets/AssetLibrary.h"
#include "platform/display/Graphics.h"
#include "libs/utils/ClipUtil.h"
#include "wordSearch/puzzle/ClipHelpers.h"
#include "wordSearch/puzzle/TileController.h"
#include "wordSearch/puzzle/TileGrid.h"

namespace wordSearch {

namespace {

Cell cellOf(const TileController& tile) { return tile.cell(); }

}  // namespace

std::vector<std::string> pieceStates(const std::vector<Cell>& cells, bool straight) {
    std::vector<std::string> states(cells.size(), "start_0_0");
    if (!straight || cells.size() < 2) return states;
    const size_t last = cells.size() - 1;
    states[0] = "start_" + stepStateSuffix(stepBetween(cells[0], cells[1]));
    for (size_t j = 1; j < last; ++j) states[j] = "d_" + stepStateSuffix(stepBetween(cells[j - 1], cells[j]));
    // Both ends point into the line.
    const Step back = stepBetween(cells[last], cells[last - 1]);
    states[last] = "start_" + stepStateSuffix(back);
    return states;
}

HighlightController::HighlightController(platform::DisplayObjectContainerPtr container,
                                         const platform::AssetLibrary& library)
    : mLibrary(library), mContainer(std::move(container)) {
    fillPool(DEFAULT_TEMPLATE);
}

HighlightController::~HighlightController() = default;

void HighlightController::fillPool(const std::string& templateName) {
    for (const auto& piece : mPool) lu::ClipUtil::removeFromParent(piece);
    mPool.clear();
    for (int i = 0; i < POOL_SIZE; ++i) {
        auto piece = mLibrary.instantiate(templateName);
        if (!piece) piece = mLibrary.instantiate(DEFAULT_TEMPLATE);
        if (!piece) piece = std::make_shared<platform::MovieClip>();  // an inert piece: nothing to show
        piece->stop();
        makeDeafToPointer(piece);
        mPool.push_back(std::move(piece));
    }
}

void HighlightController::setContainerClip(platform::DisplayObjectContainerPtr container) {
    mContainer = std::move(container);
}

void HighlightController::setGameAreaController(const TileGrid* grid) { mGrid = grid; }

namespace {

// The fill colours of a liner template's swatches, mc_colour1, mc_colour2, ... in order.
std::vector<uint32_t> readPalette(const platform::AssetLibrary& library, const std::string& linerTemplate) {
    std::vector<uint32_t> colours;
    const auto liner = linerTemplate.empty() ? nullptr : library.instantiate(linerTemplate);
    const auto palette = liner ? lu::ClipUtil::getChild<platform::DisplayObjectContainer>(liner.get(), "mc_palette")
                               : nullptr;
    for (int i = 1; palette; ++i) {
        auto swatch = std::dynamic_pointer_cast<platform::Shape>(palette->getChildByName("mc_colour" + std::to_string(i)));
        if (!swatch || swatch->graphics().paths().empty()) break;
        colours.push_back(swatch->graphics().paths().front().fill.color);
    }
    return colours;
}

}  // namespace

void HighlightController::reload(const std::string& templateName, const std::string& linerTemplate) {
    // The pieces of the same template serve again (restart has put them away).
    if (templateName != mPoolTemplate || mPool.empty()) {
        mPoolTemplate = templateName;
        fillPool(templateName);
    }
    mLinerPalette = readPalette(mLibrary, linerTemplate);
}

std::optional<uint32_t> HighlightController::linerColour(int colourSlot) const {
    if (mLinerPalette.empty()) return std::nullopt;
    const auto n = static_cast<int>(mLinerPalette.size());
    return mLinerPalette[static_cast<size_t>(((colourSlot % n) + n) % n)];
}

void HighlightController::restart() {
    mStartTile = nullptr;
    mPiecesInUse = 0;
    for (const auto& piece : mPool) {
        hideAllChildren(*piece);
        lu::ClipUtil::removeFromParent(piece);
    }
    mSelectedTiles.clear();
}

void HighlightController::startHighlighting(TileController* tile) {
    mStartTile = tile;
    highlightTo(tile);
}

void HighlightController::placePiece(int index, const TileController& tile, double scale) {
    const auto& piece = mPool[static_cast<size_t>(index)];
    if (mContainer) mContainer->addChild(piece);
    piece->setScaleX(scale);
    piece->setScaleY(scale);
    piece->setX(tile.getXPosition());
    piece->setY(tile.getYPosition());
}

void HighlightController::highlightTo(TileController* tile) {
    mSelectedTiles.clear();
    if (!mStartTile || !tile || !mGrid) return;
    const double scale = mStartTile->getScalingFactor();
    int placed = 0;
    for (const Cell& cell : traceSelection(cellOf(*mStartTile), cellOf(*tile))) {
        TileController* cellTile = mGrid->at(cell.row, cell.column);
        if (!cellTile || placed >= POOL_SIZE) continue;
        placePiece(placed++, *cellTile, scale);
        mSelectedTiles.push_back(cellTile);
    }
    for (int i = placed; i < mPiecesInUse; ++i) lu::ClipUtil::removeFromParent(mPool[static_cast<size_t>(i)]);
    mPiecesInUse = placed;
    updateLook();
}

bool HighlightController::isValidHighlight() const {
    if (mSelectedTiles.empty()) return false;
    return isStraightRun(cellOf(*mSelectedTiles.front()), cellOf(*mSelectedTiles.back()));
}

void HighlightController::showOnlyState(platform::MovieClip& piece, const std::string& state) {
    hideAllChildren(piece);
    if (auto child = piece.getChildByName("mc_" + state)) child->setVisible(true);
}

void HighlightController::updateLook() {
    std::vector<Cell> cells;
    for (const TileController* tile : mSelectedTiles) cells.push_back(cellOf(*tile));
    const auto states = pieceStates(cells, isValidHighlight());
    for (size_t j = 0; j < states.size(); ++j) showOnlyState(*mPool[j], states[j]);
}

std::string HighlightController::getHighlightedWord() const {
    std::string word;
    for (const TileController* tile : mSelectedTiles) word += tile->getValue();
    return word;
}

void HighlightController::shake(int tick) {
    constexpr int steps = static_cast<int>(std::size(SHAKE_OFFSETS));
    const double offset = tick >= 1 && tick <= steps ? SHAKE_OFFSETS[tick - 1] : 0;
    for (size_t j = 0; j < mSelectedTiles.size() && j < static_cast<size_t>(mPiecesInUse); ++j) {
        const TileController& tile = *mSelectedTiles[j];
        mPool[j]->setX(tile.getXPosition() + offset * tile.getWidth());
    }
}

void HighlightController::removeHighlighting() {
    for (int i = 0; i < mPiecesInUse; ++i) lu::ClipUtil::removeFromParent(mPool[static_cast<size_t>(i)]);
    mPiecesInUse = 0;
    mSelectedTiles.clear();
}

void HighlightController::highlightTiles(const std::vector<TileController*>& tiles, bool restoring, int colourSlot) {
    // The pieces are drawn in the palette's first colour; other slots tint them (solid tint:
    // exactly the slot's colour, the piece's own opacity kept).
    const auto colour = linerColour(colourSlot);
    const bool tinted = colour && *colour != mLinerPalette.front();
    std::vector<Cell> cells;
    for (const TileController* tile : tiles) cells.push_back(cellOf(*tile));
    // Callers pass found words only: no straightness test here.
    const auto states = pieceStates(cells, true);
    for (size_t j = 0; j < tiles.size(); ++j) {
        TileController& tile = *tiles[j];
        tile.setFree(false, restoring);
        const auto& liner = tile.getHighlighterClip();
        if (liner) {
            liner->setVisible(true);
            // Added to what the liner already shows, so crossing words keep each other's pieces.
            if (auto child = liner->getChildByName("mc_" + states[j])) {
                child->setVisible(true);
                child->setTint(tinted ? platform::Tint{*colour, 1} : platform::Tint{});
            }
        }
        if (j > 0 && j + 1 == tiles.size() && !restoring) tile.setShouldSignalCacheAfterMatchedSparkleAnimation();
    }
}

void HighlightController::cleanup() {
    removeHighlighting();
    for (const auto& piece : mPool) lu::ClipUtil::removeFromParent(piece);
    mPool.clear();
    mContainer.reset();
    mStartTile = nullptr;
    mGrid = nullptr;
    lu::ControlledEventDispatcher::cleanup();
}

}  // namespace wordSearch
