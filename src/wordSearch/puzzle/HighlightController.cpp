// Draws the player's selection as one band over its run of tiles and marks found words.
#include "wordSearch/puzzle/HighlightController.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "libs/utils/ClipUtil.h"
#include "platform/assets/AssetLibrary.h"
#include "wordSearch/puzzle/TileController.h"
#include "wordSearch/puzzle/TileGrid.h"

namespace wordSearch {

namespace {

/// A miss in a template that has no miss piece: its own band in red.
constexpr uint32_t MISS_FALLBACK_FILL = 0xE53935;
constexpr uint32_t MISS_FALLBACK_OUTLINE = 0xB3261E;

platform::Point cornerOf(const TileController& tile) { return {tile.getXPosition(), tile.getYPosition()}; }

// Looks only at the two end cells and keeps only the signs of the step between them, so runs of
// different lengths along one line compare equal in drawBand.
Step directionOf(const std::vector<Cell>& cells) {
    return cells.size() < 2 ? Step{} : signOf(stepBetween(cells.front(), cells.back()));
}

// The fill colours of a liner template's swatches, mc_colour1, mc_colour2, ... in order.
std::vector<uint32_t> readPalette(const platform::DisplayObjectContainer& liner) {
    std::vector<uint32_t> colours;
    const auto palette = lu::ClipUtil::getChild<platform::DisplayObjectContainer>(&liner, "mc_palette");
    // Numbering starts at 1 and stops at the first missing or empty swatch: with mc_colour1,
    // mc_colour2 and mc_colour4 present, two colours are read. Without a palette clip the loop
    // never runs.
    for (int i = 1; palette; ++i) {
        auto swatch = std::dynamic_pointer_cast<platform::Shape>(palette->getChildByName("mc_colour" + std::to_string(i)));
        if (!swatch || swatch->graphics().paths().empty()) break;
        colours.push_back(swatch->graphics().paths().front().fill.color);
    }
    return colours;
}

}  // namespace

HighlightController::HighlightController(platform::DisplayObjectContainerPtr container,
                                         const platform::AssetLibrary& library)
    : mLibrary(library), mContainer(std::move(container)), mBand(std::make_shared<platform::Shape>()) {
    mBand->setMouseEnabled(false);
    reload(DEFAULT_TEMPLATE);
}

HighlightController::~HighlightController() = default;

// A band already on display stays under its old parent until drawBand next runs and moves it.
void HighlightController::setContainerClip(platform::DisplayObjectContainerPtr container) {
    mContainer = std::move(container);
}

// The grid is held as a plain pointer, so it must stay alive until cleanup() or another call here
// replaces it. While it is null, highlightTo can only clear the selection.
void HighlightController::setGameAreaController(const TileGrid* grid) { mGrid = grid; }

void HighlightController::setMarksLayer(platform::DisplayObjectContainerPtr layer) {
    mMarks.setLayer(std::move(layer));
}

void HighlightController::reload(const std::string& templateName, const std::string& linerTemplate) {
    const std::string liner = linerTemplate.empty() ? DEFAULT_LINER_TEMPLATE : linerTemplate;
    // Read once for a pair of templates: every board of the same look reuses them.
    if (templateName != mLiveTemplate || mLiveLook.empty()) {
        // The requested name is remembered even when the default template stands in for it, so
        // asking again for an absent template does not load anything once a look has been read.
        mLiveTemplate = templateName;
        auto live = mLibrary.has(templateName) ? mLibrary.instantiate(templateName) : nullptr;
        if (!live) live = mLibrary.instantiate(DEFAULT_TEMPLATE);
        mLiveLook = live ? readStrokeLook(*live, LOOK_PIECE) : StrokeLook{};
        mMissLook = live ? readStrokeLook(*live, MISS_PIECE) : StrokeLook{};
        if (mMissLook.empty()) {
            // The copy keeps everything else of the live look, so a miss differs from the
            // selection only in its two colours.
            mMissLook = mLiveLook;
            mMissLook.fill = MISS_FALLBACK_FILL;
            mMissLook.outline = MISS_FALLBACK_OUTLINE;
        }
    }
    if (liner != mLinerTemplate || mMarks.look().empty()) {
        mLinerTemplate = liner;
        auto clip = mLibrary.has(liner) ? mLibrary.instantiate(liner) : nullptr;
        mLinerPalette = clip ? readPalette(*clip) : std::vector<uint32_t>{};
        mMarks.setLook(clip ? readStrokeLook(*clip, LOOK_PIECE) : StrokeLook{});
    }
}

std::optional<uint32_t> HighlightController::linerColour(int colourSlot) const {
    if (mLinerPalette.empty()) return std::nullopt;
    const auto n = static_cast<int>(mLinerPalette.size());
    // In C++ the remainder of a negative number is negative, hence the second step. With 5
    // colours, slot 7 gives 2, and slot -1 gives -1, then 4.
    return mLinerPalette[static_cast<size_t>(((colourSlot % n) + n) % n)];
}

void HighlightController::restart() {
    mStartTile = nullptr;
    removeHighlighting();
    mMarks.clear();
}

// The start tile must be set first, because highlightTo traces from it. Tracing to the same tile
// opens the selection.
void HighlightController::startHighlighting(TileController* tile) {
    mStartTile = tile;
    highlightTo(tile);
}

std::vector<Cell> HighlightController::selectedCells() const {
    std::vector<Cell> cells;
    for (const TileController* tile : mSelectedTiles) cells.push_back(tile->cell());
    return cells;
}

double HighlightController::tileScale() const { return mStartTile ? mStartTile->getScalingFactor() : 1; }

void HighlightController::highlightTo(TileController* tile) {
    // Taken before the list is cleared, since both calls read mSelectedTiles. It stays empty when
    // the band is not on display, which forces a full redraw.
    const std::vector<Cell> before = isShowingSelection() ? selectedCells() : std::vector<Cell>{};
    mSelectedTiles.clear();
    if (!mStartTile || !tile || !mGrid) {
        removeHighlighting();
        return;
    }
    for (const Cell& cell : traceSelection(mStartTile->cell(), tile->cell())) {
        if (TileController* cellTile = mGrid->at(cell.row, cell.column)) mSelectedTiles.push_back(cellTile);
    }
    if (mSelectedTiles.empty()) {
        removeHighlighting();
        return;
    }
    // The pointer moved within the last tile: the band stays as it is.
    if (!before.empty() && before == selectedCells()) return;
    drawBand(before);
}

// Needs at least one selected tile. An empty "before" asks for a full repaint, as showMiss does
// because the colour changes along the whole band.
void HighlightController::drawBand(const std::vector<Cell>& before) {
    const std::vector<Cell> cells = selectedCells();
    std::vector<platform::Point> corners;
    for (const TileController* tile : mSelectedTiles) corners.push_back(cornerOf(*tile));
    const bool straight = isValidHighlight();
    const StrokeLook& look = mMissShown ? mMissLook : mLiveLook;
    const double scale = tileScale();
    // A straight band from the same tile, along the same line, changes only between its old
    // and new far ends: only that part repaints (a drag along a long diagonal stays cheap).
    const bool sameLine = !before.empty() && before.front() == cells.front() && straight &&
                          isStraightRun(before.front(), before.back()) &&
                          (before.size() == 1 || cells.size() == 1 || directionOf(before) == directionOf(cells));
    // If the far end moves from column 4 to column 6 of a row, the changed area spans columns 4 to
    // 6. A single cell has no direction, so it counts as lying on the same line as any straight
    // run from it.
    if (sameLine && mBand->parent()) {
        const TileController* oldEnd = mGrid->at(before.back().row, before.back().column);
        const platform::Rectangle changed = bandArea(cornerOf(*oldEnd), corners.back(), look, scale);
        drawRun(mBand->graphicsChangingWithin(changed), corners, straight, look, scale);
    } else {
        drawRun(mBand->graphics(), corners, straight, look, scale);
    }
    // Attached only when the parent differs, so a drag does not add the band again at each step.
    if (mContainer && mBand->parent() != mContainer.get()) mContainer->addChild(mBand);
}

bool HighlightController::isShowingSelection() const { return !mSelectedTiles.empty() && mBand->parent(); }

bool HighlightController::isValidHighlight() const {
    if (mSelectedTiles.empty()) return false;
    return isStraightRun(mSelectedTiles.front()->cell(), mSelectedTiles.back()->cell());
}

// Letters follow the selection from its start, so C-A-T dragged from the T reads "TAC".
std::string HighlightController::getHighlightedWord() const {
    std::string word;
    for (const TileController* tile : mSelectedTiles) word += tile->getValue();
    return word;
}

void HighlightController::showMiss() {
    if (mMissShown || mSelectedTiles.empty()) return;
    // Stays set until removeHighlighting, so any redraw before then keeps the miss look.
    mMissShown = true;
    drawBand({});
}

void HighlightController::shake(int tick) {
    if (mSelectedTiles.empty()) return;
    constexpr int steps = static_cast<int>(std::size(SHAKE_OFFSETS));
    // Ticks count from 1, so tick 1 reads the first offset. Past the last one the part is 0 and
    // the band rests in its place.
    const double part = tick >= 1 && tick <= steps ? SHAKE_OFFSETS[tick - 1] : 0;
    const double reach = std::max(SHAKE_MIN_UNITS, SHAKE_TILE_PART * mSelectedTiles.front()->getWidth());
    mBand->setX(part * reach);
}

void HighlightController::removeHighlighting() {
    lu::ClipUtil::removeFromParent(mBand);
    // A selection can be closed in the middle of a shake. The band is reused, so without this the
    // next one would appear shifted sideways.
    mBand->setX(0);
    mBand->graphics().clear();
    mMissShown = false;
    mSelectedTiles.clear();
}

void HighlightController::highlightTiles(const std::vector<TileController*>& tiles, bool restoring, int colourSlot) {
    for (size_t j = 0; j < tiles.size(); ++j) {
        TileController& tile = *tiles[j];
        tile.setFree(false, restoring);
        // Only the last tile of a newly found word of two or more tiles gets this, so it is asked
        // for once per word and not for restored ones.
        if (j > 0 && j + 1 == tiles.size() && !restoring) tile.setShouldSignalCacheAfterMatchedSparkleAnimation();
    }
    if (tiles.empty()) return;
    // Callers pass found words only: no straightness test here.
    const TileController& first = *tiles.front();
    const TileController& last = *tiles.back();
    // The mark is described by its two end tiles alone. Without a palette it takes the liner's own
    // fill colour.
    mMarks.add({first.cell(), cornerOf(first)}, {last.cell(), cornerOf(last)}, first.getScalingFactor(),
               linerColour(colourSlot).value_or(mMarks.look().fill));
}

// The marks are cleared while their layer is still set, and the base class cleanup runs last.
void HighlightController::cleanup() {
    removeHighlighting();
    mMarks.clear();
    mMarks.setLayer(nullptr);
    mContainer.reset();
    mStartTile = nullptr;
    mGrid = nullptr;
    lu::ControlledEventDispatcher::cleanup();
}

}  // namespace wordSearch
