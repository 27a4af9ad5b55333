// Making a board's tiles and their bare image, ahead of Play in budgeted frame jobs or at once.
#include "wordSearch/puzzle/TilePreparer.h"

#include <algorithm>
#include <cstdlib>

#include "libs/utils/ClipUtil.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/events/Event.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/puzzle/ClipHelpers.h"

namespace wordSearch {

namespace {

constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

std::string templateOrDefault(const platform::AssetLibrary& library, const std::string& name, const char* fallback) {
    return !name.empty() && library.has(name) ? name : fallback;
}

}  // namespace

TilePreparer::TilePreparer(const platform::AssetLibrary& library)
    : mLibrary(library), mClock(std::make_shared<platform::Sprite>()) {}

TilePreparer::~TilePreparer() = default;

TilePlan TilePreparer::plan(const platform::Rectangle& area, const BoardLook& look, int rows, int columns) const {
    if (!mTileMeasure) {
        // Only measured: its sparkles must not play (and redraw) for ever off screen.
        mTileMeasure = mLibrary.instantiate(DEFAULT_TILE_TEMPLATE);
        stopAllClips(mTileMeasure);
    }
    TilePlan p;
    const auto hotspot = mTileMeasure ? mTileMeasure->getChildByName("mc_hotspot") : nullptr;
    const double hotspotW = hotspot ? hotspot->width() : 1, hotspotH = hotspot ? hotspot->height() : 1;
    // The scale follows the height and the number of rows only.
    const int measureH = std::max(1, static_cast<int>(hotspotH));
    p.scale = (area.height - GRID_HEIGHT_ALLOWANCE) / (measureH * std::max(1, rows));
    p.width = static_cast<int>(hotspotW * p.scale);
    p.height = static_cast<int>(hotspotH * p.scale);
    p.x0 = static_cast<int>(area.width / 2 - p.width * columns / 2.0);
    p.y0 = static_cast<int>(area.height / 2 - p.height * rows / 2.0);

    p.key.rows = rows;
    p.key.columns = columns;
    // A colour containing "none" is no tint; so is none at all (a settings file without the key).
    if (!look.gridColor.empty() && look.gridColor.find("none") == std::string::npos) {
        double strength = std::atoi(look.gridTint.c_str()) / 100.0;
        if (strength == 0) strength = 0.35;
        p.key.tint = platform::Tint{parseHexColor(look.gridColor), strength};
    }
    p.key.tileTemplate = templateOrDefault(mLibrary, look.tileSetName, DEFAULT_TILE_TEMPLATE);
    p.highlighterTemplate = templateOrDefault(mLibrary, look.highlighterName, DEFAULT_HIGHLIGHTER_TEMPLATE);
    // A liner named as the live highlighter itself (the default pair of earlier versions)
    // would draw found words like the selection: those get the default liner.
    p.linerTemplate = look.highlightLinerName == p.highlighterTemplate
                              ? std::string(DEFAULT_LINER_TEMPLATE)
                              : templateOrDefault(mLibrary, look.highlightLinerName, DEFAULT_LINER_TEMPLATE);
    return p;
}

std::unique_ptr<TileController> TilePreparer::makeTile(const TilePlan& plan, int row, int column) const {
    const double s = plan.scale;
    const int x = plan.x0 + column * plan.width, y = plan.y0 + row * plan.height;
    auto clip = mLibrary.instantiate(plan.key.tileTemplate);
    if (!clip) clip = std::make_shared<platform::MovieClip>();
    clip->setScaleX(s);
    clip->setScaleY(s);
    auto tile = std::make_unique<TileController>();
    // The field's place inside the template, read before the tile takes it over.
    const auto field = lu::ClipUtil::getTextField(clip.get(), "textField_letter");
    const double fieldX = field ? field->x() : 0, fieldY = field ? field->y() : 0;
    tile->setTileClip(clip);
    tile->setPosition(x, y);
    tile->setRowAndColumnIndex(row, column);
    tile->setValue("");
    if (plan.key.tint) clip->setTint(*plan.key.tint);
    if (field) {
        // The letters are drawn into an image of their own: the field leaves the tile.
        lu::ClipUtil::removeFromParent(field);
        field->setX(x + fieldX * s);
        field->setY(y + fieldY * s);
        field->setScaleX(s);
        field->setScaleY(s);
    }
    return tile;
}

void TilePreparer::prepare(const TilePlan& plan, const platform::Rectangle& area, double pixelScale,
                           platform::Quality quality) {
    if (!holds(plan)) {
        drop();
        mPlan = plan;
    }
    if (mImage && (mPixelScale != pixelScale || mQuality != quality || !(mArea == area))) {
        mImage.reset();
        mDrawn = 0;
    }
    mArea = area;
    mPixelScale = pixelScale;
    mQuality = quality;
    if (isReady(plan)) return;
    mPreparing = true;
    listenToEvent(*mClock, platform::Event::ENTER_FRAME, platform::Listener(this, &TilePreparer::onFrame));
}

bool TilePreparer::holds(const TilePlan& plan) const {
    return mPlan && mPlan->key == plan.key && mPlan->scale == plan.scale && mPlan->x0 == plan.x0 &&
           mPlan->y0 == plan.y0;
}

bool TilePreparer::isReady(const TilePlan& plan) const {
    return holds(plan) && mTiles.size() == static_cast<size_t>(plan.key.rows * plan.key.columns) &&
           mImage && mDrawn == mTiles.size();
}

bool TilePreparer::step() {
    if (!mPlan) return false;
    const size_t count = static_cast<size_t>(mPlan->key.rows * mPlan->key.columns);
    if (mTiles.size() < count) {
        const int i = static_cast<int>(mTiles.size());
        mTiles.push_back(makeTile(*mPlan, i / mPlan->key.columns, i % mPlan->key.columns));
        return true;
    }
    if (!mImage) mImage = platform::BitmapData::atScale(mArea.width, mArea.height, mPixelScale, false, OPAQUE_BLACK);
    if (mDrawn < mTiles.size()) {
        // One tile at a time, bottom first: the same pixels as the whole layer drawn at once.
        const auto& clip = mTiles[mDrawn]->getContainerDisplayObject();
        if (clip) mImage->draw(*clip, clip->localMatrix(), mQuality);
        ++mDrawn;
        return mDrawn < mTiles.size();
    }
    return false;
}

void TilePreparer::onFrame(platform::Event&) {
    const double started = now();
    bool more = true;
    do {
        more = step();
    } while (more && now() - started < mBudgetMs);
    if (more) return;
    mPreparing = false;
    unlistenToEvent(*mClock, platform::Event::ENTER_FRAME, platform::Listener(this, &TilePreparer::onFrame));
}

PreparedTiles TilePreparer::take(const TilePlan& plan, double pixelScale, platform::Quality quality) {
    PreparedTiles out;
    const bool same = holds(plan);
    if (!same) drop();
    const size_t count = static_cast<size_t>(plan.key.rows * plan.key.columns);
    if (same) {
        // What the jobs had not got to yet is made now, and drawn when the image is for this
        // window (what is left costs less than the whole image drawn again).
        while (mTiles.size() < count) step();
        const bool imageFits = mPixelScale == pixelScale && mQuality == quality;
        if (imageFits) {
            while (step()) {}
            out.bareImage = mImage;
            out.quality = mQuality;
        }
        out.tiles = std::move(mTiles);
    } else {
        out.tiles.reserve(count);
        for (size_t i = 0; i < count; ++i)
            out.tiles.push_back(makeTile(plan, static_cast<int>(i) / plan.key.columns, static_cast<int>(i) % plan.key.columns));
    }
    drop();
    return out;
}

void TilePreparer::drop() {
    unlistenToEvent(*mClock, platform::Event::ENTER_FRAME, platform::Listener(this, &TilePreparer::onFrame));
    mPreparing = false;
    for (const auto& tile : mTiles) tile->cleanup();
    mTiles.clear();
    mImage.reset();
    mDrawn = 0;
    mPlan.reset();
}

void TilePreparer::setBudget(double milliseconds, std::function<double()> clock) {
    mBudgetMs = milliseconds;
    mBudgetClock = std::move(clock);
}

double TilePreparer::now() const { return mBudgetClock ? mBudgetClock() : platform::getTimer(); }

void TilePreparer::cleanup() {
    drop();
    lu::ControlledEventDispatcher::cleanup();
}

}  // namespace wordSearch
