// One cell of the letter grid: its clip, grid place, letter, free flag, sparkles and hint ring.
#include "wordSearch/puzzle/TileController.h"

#include "platform/events/Event.h"
#include "libs/utils/ClipUtil.h"
#include "wordSearch/model/board/BoardState.h"
#include "wordSearch/puzzle/ClipHelpers.h"

namespace wordSearch {

// Shows one cell of the board state and runs the animations laid over it. The letter and the used
// mark are read from and written to the state through the cell's row and column, so both must be
// set before values are exchanged. setTileClip splits the template clip into the letter, which
// stays inside, and overlays, which are placed over the tile and attached to the highlight layer
// when shown. Frame listeners take the sparkles away again, and the matched one may then ask the
// board for a redraw.
TileController::TileController() = default;

TileController::~TileController() = default;

void TileController::setGameAreaController(TileOwner* board) { mBoard = board; }

void TileController::setTileClip(platform::MovieClipPtr tileClip) {
    mTileClip = std::move(tileClip);
    // The position may have been stored before a clip existed, so it is applied here.
    mTileClip->setX(mXPosition);
    mTileClip->setY(mYPosition);
    mTileClip->gotoAndStop(1);

    mSparkle = lu::ClipUtil::getClip(mTileClip.get(), "mc_sparkle");
    mMatchedSparkle = lu::ClipUtil::getClip(mTileClip.get(), "mc_matchedSparkle");
    mHintRing = lu::ClipUtil::getClip(mTileClip.get(), "mc_hintRing");
    // Children are looked up by name while still inside the clip, so this must precede the
    // detaching below. The hotspot is kept after that because the tile's size is measured from it.
    mHotspot = mTileClip->getChildByName("mc_hotspot");
    mLetterField = lu::ClipUtil::getTextField(mTileClip.get(), "textField_letter");

    // The overlays live on the board's shared layers, not inside the tile clip.
    for (const auto& node : {platform::DisplayObjectPtr(mSparkle), mHotspot, platform::DisplayObjectPtr(mMatchedSparkle),
                             platform::DisplayObjectPtr(mHintRing)}) {
        lu::ClipUtil::removeFromParent(node);
    }
    // The template may lack some overlays, hence the null test here and in the show methods.
    for (const auto& clip : {mSparkle, mMatchedSparkle, mHintRing}) {
        if (clip) clip->stop();
    }

    // The board finds the tile under the pointer by position; no part of a tile is a target.
    for (const auto& node : {platform::DisplayObjectPtr(mTileClip), platform::DisplayObjectPtr(mLetterField),
                             platform::DisplayObjectPtr(mSparkle), platform::DisplayObjectPtr(mMatchedSparkle),
                             platform::DisplayObjectPtr(mHintRing)}) {
        makeDeafToPointer(node);
    }

    // The state may already hold a letter when the clip arrives, so the field is filled from it.
    if (mLetterField) mLetterField->setText(getValue());
    resetOverlays();
}

void TileController::resetOverlays() {
    // Dropping the request first means a sparkle cut short here leads to no redraw of the board.
    mShouldSignalCache = false;
    showSparkle(false);
    showMatchedSparkle(false);
    removeAllOverlays();
}

void TileController::resetForNewBoard() {
    setValue("");
    setFree(true, false);
    if (mTileClip) {
        mTileClip->setAlpha(1);
        mTileClip->gotoAndStop(1);
    }
    // setFree(true) leaves a running sparkle alone, so the overlays need their own reset.
    resetOverlays();
}

void TileController::setPosition(int x, int y) {
    mXPosition = x;
    mYPosition = y;
    if (mTileClip) {
        mTileClip->setX(x);
        mTileClip->setY(y);
    }
}

void TileController::setRowAndColumnIndex(int row, int column) {
    mRowIndex = row;
    mColumnIndex = column;
}

double TileController::hotspotWidth() const { return mHotspot ? mHotspot->width() : 0; }

double TileController::hotspotHeight() const { return mHotspot ? mHotspot->height() : 0; }

// A hotspot 64 units wide at scale 0.5 gives 32 grid units; without a hotspot the size is 0.
double TileController::getWidth() const { return hotspotWidth() * getScalingFactor(); }

double TileController::getHeight() const { return hotspotHeight() * getScalingFactor(); }

double TileController::getHalfHeight() const { return hotspotHeight() / 2 * getScalingFactor(); }

// The horizontal scale also serves for the height, so a tile clip must be scaled evenly.
double TileController::getScalingFactor() const { return mTileClip ? mTileClip->scaleX() : 1; }

void TileController::setValue(const std::string& value) {
    // An empty string is stored as the null character, which getValue turns back into an empty
    // string.
    if (mState) mState->setLetter(cell(), value.empty() ? '\0' : value.front());
    if (mLetterField) mLetterField->setText(value);
}

std::string TileController::getValue() const {
    const char letter = mState ? mState->letterAt(cell()) : '\0';
    return letter == '\0' ? std::string() : std::string(1, letter);
}

bool TileController::isFree() const { return !mState || !mState->isUsed(cell()); }

void TileController::setTextColor(uint32_t color) {
    if (mLetterField) mLetterField->setTextColor(color);
}

void TileController::setHighlighterLayer(const platform::DisplayObjectContainerPtr& layer) { mHighlightLayer = layer; }

namespace {

// An overlay sits over its tile as the tile clip does (it was made inside it).
void placeOver(platform::DisplayObject& overlay, const platform::MovieClipPtr& tileClip) {
    if (!tileClip) return;
    overlay.setX(tileClip->x());
    overlay.setY(tileClip->y());
    overlay.setScaleX(tileClip->scaleX());
    overlay.setScaleY(tileClip->scaleY());
}

}  // namespace

// The state is updated before either return, so a restored word is marked used without its
// animation. Placement is taken from the clip each time, since the tile may have moved or been
// rescaled since the last show.
void TileController::setFree(bool free, bool restoring) {
    if (mState) mState->setUsed(cell(), !free);
    if (free) return;
    if (restoring || !mMatchedSparkle) return;
    placeOver(*mMatchedSparkle, mTileClip);
    showMatchedSparkle(true);
    // The layer is held weakly, so a tile never keeps it alive; once the layer is gone, nothing is
    // attached.
    if (auto layer = mHighlightLayer.lock()) layer->addChild(mMatchedSparkle);
}

void TileController::showSparkle(bool on) {
    if (!mSparkle) return;
    if (!on) {
        // The listener goes before the clip stops, so no later frame event reaches a sparkle that
        // is off.
        unlistenToEvent(*mSparkle, platform::Event::ENTER_FRAME, platform::Listener(this, &TileController::onSparkleFrame));
        lu::ClipUtil::removeFromParent(mSparkle);
        mSparkle->stop();
        return;
    }
    placeOver(*mSparkle, mTileClip);
    if (auto layer = mHighlightLayer.lock()) layer->addChild(mSparkle);
    mSparkle->gotoAndPlay(1);
    listenToEvent(*mSparkle, platform::Event::ENTER_FRAME, platform::Listener(this, &TileController::onSparkleFrame));
}

void TileController::onSparkleFrame(platform::Event&) {
    // Removed on its next-to-last frame, so the burst never shows its empty last frame.
    if (mSparkle->currentFrame() == mSparkle->totalFrames() - 1) showSparkle(false);
}

// Switching on starts the clip but does not attach it; setFree places it and adds it to the layer.
// Switching off detaches it as well.
void TileController::showMatchedSparkle(bool on) {
    if (!mMatchedSparkle) return;
    if (!on) {
        unlistenToEvent(*mMatchedSparkle, platform::Event::ENTER_FRAME,
                        platform::Listener(this, &TileController::onMatchedSparkleFrame));
        mMatchedSparkle->stop();
        lu::ClipUtil::removeFromParent(mMatchedSparkle);
        mMatchedSparkle->setVisible(false);
        return;
    }
    mMatchedSparkle->gotoAndPlay(1);
    mMatchedSparkle->setVisible(true);
    listenToEvent(*mMatchedSparkle, platform::Event::ENTER_FRAME,
                  platform::Listener(this, &TileController::onMatchedSparkleFrame));
}

// Frames before the last are ignored. The sparkle is taken away before the board is called, so
// isStillDoingMatchedHighlight is already false for this tile during the redraw. The flag is
// cleared before the call too, so one request gives one redraw.
void TileController::onMatchedSparkleFrame(platform::Event&) {
    if (mMatchedSparkle->currentFrame() != mMatchedSparkle->totalFrames()) return;
    showMatchedSparkle(false);
    if (mShouldSignalCache) {
        mShouldSignalCache = false;
        if (mBoard) mBoard->recacheAfterUncoveringWord();
    }
}

// The request waits until the sparkle reaches its last frame, and resetOverlays cancels it.
void TileController::setShouldSignalCacheAfterMatchedSparkleAnimation() { mShouldSignalCache = true; }

// With 12 frames this holds on frames 1 to 11 and ends on frame 12, and it is false whenever the
// clip has no parent.
bool TileController::isStillDoingMatchedHighlight() const {
    return mMatchedSparkle && mMatchedSparkle->parent() &&
           mMatchedSparkle->currentFrame() < mMatchedSparkle->totalFrames();
}

// The ring has no frame listener, so it stays until it is switched off or the overlays are
// removed.
void TileController::showHintRing(bool on) {
    if (!mHintRing) return;
    if (!on) {
        lu::ClipUtil::removeFromParent(mHintRing);
        return;
    }
    placeOver(*mHintRing, mTileClip);
    // Hidden in the template, so that pictures made of tiles (the setup previews) leave it out.
    mHintRing->setVisible(true);
    if (auto layer = mHighlightLayer.lock()) layer->addChild(mHintRing);
}

bool TileController::isShowingHintRing() const { return mHintRing && mHintRing->parent(); }

// Only detaches and hides: listeners stay and clips are not stopped, which is why resetOverlays
// switches both sparkles off first.
void TileController::removeAllOverlays() {
    lu::ClipUtil::removeFromParent(mSparkle);
    lu::ClipUtil::removeFromParent(mHintRing);
    if (mMatchedSparkle) {
        mMatchedSparkle->setVisible(false);
        lu::ClipUtil::removeFromParent(mMatchedSparkle);
    }
}

// Display objects are detached and subscriptions released while the pointers are still held; the
// pointers are dropped last. The letter and the used mark remain in the board state.
void TileController::cleanup() {
    removeAllOverlays();
    if (mTileClip) {
        lu::ClipUtil::removeFromParent(mTileClip);
        lu::ClipUtil::removeAllChildren(mTileClip.get(), true);
        mTileClip->stop();
    }
    lu::ControlledEventDispatcher::cleanup();
    for (const auto& clip : {mSparkle, mMatchedSparkle, mHintRing}) {
        if (clip) {
            lu::ClipUtil::removeFromParent(clip);
            clip->stop();
        }
    }
    lu::ClipUtil::removeFromParent(mLetterField);
    mBoard = nullptr;
    mTileClip.reset();
    mHotspot.reset();
    mLetterField.reset();
    mSparkle.reset();
    mMatchedSparkle.reset();
    mHintRing.reset();
    mHighlightLayer.reset();
}

}  // namespace wordSearch
