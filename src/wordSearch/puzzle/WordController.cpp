// One hidden word of the board, and the word bar.
#include "wordSearch/puzzle/WordController.h"

#include <algorithm>

#include "platform/events/Event.h"
#include "libs/utils/ClipUtil.h"
#include "wordSearch/model/board/BoardState.h"
#include "wordSearch/puzzle/ClipHelpers.h"
#include "wordSearch/puzzle/TileController.h"

namespace wordSearch {

namespace {

// Sets the field's text smaller, half a unit at a time, until one line of it fits inside the
// box's gutters, or the size reaches `minSize`.
void shrinkToFit(platform::TextField& field, double minSize) {
    // With a box 100 wide, the text is shrunk while it is wider than 96.
    constexpr double GUTTERS = 4;
    constexpr double STEP = 0.5;
    platform::TextFormat format = field.format();
    // The text width is measured again after each new format. The size falls on every pass, so the
    // loop ends at `minSize` at the latest, even if the text is still too wide there. A field
    // already at or below `minSize` is left as it is.
    while (field.textWidth() > field.boxWidth() - GUTTERS && format.size > minSize) {
        // The last step is cut short at the floor: with a minimum of 16, a size of 16.3 becomes 16
        // and not 15.8.
        format.size = std::max(minSize, format.size - STEP);
        field.setFormat(format);
    }
}

}  // namespace

// `state` is kept by reference and read through `index` on later calls, so it must outlive this
// object. Tiles and ticker are set even without an entry: hints and the finder still work then,
// while the marker methods do nothing.
WordController::WordController(const BoardState& state, int index, std::vector<TileController*> tiles,
                               platform::MovieClipPtr entry)
    : mState(state), mIndex(index), mArrayOfTileControllers(std::move(tiles)), mEntry(std::move(entry)),
      mTicker(std::make_shared<platform::Sprite>()) {
    if (!mEntry) return;
    mWordField = lu::ClipUtil::getTextField(mEntry.get(), "textField_word");
    mMarker = lu::ClipUtil::getClip(mEntry.get(), "mc_checkmark");
    if (mWordField) {
        mWordField->setText(getWord());
        // This comes before the marker is laid out, because strike and band take their width from
        // the fitted text.
        shrinkToFit(*mWordField, MIN_WORD_TEXT_SIZE);
    }
    if (mMarker) {
        // A strike line in the marker is fitted to the word it crosses out.
        if (auto strike = mMarker->getChildByName("mc_strike"); strike && mWordField) {
            strike->setX(mWordField->x());
            strike->setY(mWordField->y() + mWordField->boxHeight() / 2);
            strike->setWidth(std::max(1.0, mWordField->textWidth()));
        }
        // The colour band reaches a little past the word on both sides.
        if (auto band = mMarker->getChildByName("mc_colour"); band && mWordField) {
            constexpr double PAD = 6;
            // A word 80 wide at x 10 gets a band from x 4, 92 wide: 6 more on either side.
            band->setX(mWordField->x() - PAD);
            band->setY(mWordField->y() + (mWordField->boxHeight() - band->height()) / 2);
            band->setWidth(std::max(1.0, mWordField->textWidth() + 2 * PAD));
        }
        mMarker->setVisible(false);
        // Read while the marker still sits in its entry. The list later moves it onto the panel
        // and overwrites its x and y, and needs these offsets to place it again. Fractions are cut
        // off.
        mMarkerXPos = static_cast<int>(mMarker->x());
        mMarkerYPos = static_cast<int>(mMarker->y());
    }
    makeDeafToPointer(mEntry);
}

WordController::~WordController() = default;

const std::string& WordController::getWord() const { return mState.word(mIndex).text; }

TileController* WordController::getStartingTile() const {
    return mArrayOfTileControllers.empty() ? nullptr : mArrayOfTileControllers.front();
}

TileController* WordController::getEndingTile() const {
    return mArrayOfTileControllers.empty() ? nullptr : mArrayOfTileControllers.back();
}

// A run going left, from column 5 to column 4, gives -1. One tile has no direction and gives 0, as
// does an empty run.
int WordController::getDirectionX() const {
    if (mArrayOfTileControllers.size() < 2) return 0;
    return mArrayOfTileControllers[1]->getColumnIndex() - mArrayOfTileControllers[0]->getColumnIndex();
}

int WordController::getDirectionY() const {
    if (mArrayOfTileControllers.size() < 2) return 0;
    return mArrayOfTileControllers[1]->getRowIndex() - mArrayOfTileControllers[0]->getRowIndex();
}

// Tiles are compared by address, so another tile with the same letter does not count.
bool WordController::isUsing(const TileController* tile) const {
    for (const TileController* own : mArrayOfTileControllers) {
        if (own == tile) return true;
    }
    return false;
}

// Only the drawing changes here; the found flag that `isSolved` reads is set in the board state by
// the list.
void WordController::markAsSolved() {
    if (mMarker) mMarker->setVisible(true);
}

bool WordController::isSolved() const { return mState.word(mIndex).found; }

int WordController::getFoundSlot() const { return mState.word(mIndex).foundSlot; }

void WordController::setFoundColour(uint32_t colour) {
    if (!mMarker) return;
    if (auto band = mMarker->getChildByName("mc_colour")) band->setTint({colour, 1});
}

void WordController::showHint() {
    // The count is capped at the run's length, and is 0 once `cleanup` has emptied the run. With 3
    // hinted letters, tiles 0 to 2 get rings and tile 2 sparkles.
    const int hinted = std::min(mState.word(mIndex).hintedLetters, static_cast<int>(mArrayOfTileControllers.size()));
    if (hinted <= 0) return;
    for (int i = 0; i < hinted; ++i) mArrayOfTileControllers[static_cast<size_t>(i)]->showHintRing(true);
    mArrayOfTileControllers[static_cast<size_t>(hinted - 1)]->showSparkle(true);
}

void WordController::clearHint() {
    // Only the hinted word has rings; its every tile is cleared, as the state may have let go
    // of the count already.
    for (TileController* tile : mArrayOfTileControllers) tile->showHintRing(false);
}

// The first letter sparkles at once, without waiting for a tick. A call during a sweep starts it
// over from that letter.
void WordController::showFinder() {
    TileController* first = getStartingTile();
    if (!first) return;
    mCurrentFinderTileControllerIndex = 0;
    mShowingFinderFrameCount = 0;
    first->showSparkle(true);
    mIsShowingFinder = true;
    listenToEvent(*mTicker, platform::Event::ENTER_FRAME, platform::Listener(this, &WordController::onFinderFrame));
}

// A four-letter word sparkles at the start and at ticks 7, 14 and 21; tick 28 runs past the last
// tile and ends the sweep.
void WordController::onFinderFrame(platform::Event&) {
    ++mShowingFinderFrameCount;
    if (mShowingFinderFrameCount % FINDER_TICKS_PER_LETTER != 0) return;
    ++mCurrentFinderTileControllerIndex;
    if (mCurrentFinderTileControllerIndex >= static_cast<int>(mArrayOfTileControllers.size())) {
        stopFinder();
        return;
    }
    mArrayOfTileControllers[static_cast<size_t>(mCurrentFinderTileControllerIndex)]->showSparkle(true);
}

void WordController::stopFinder() {
    mIsShowingFinder = false;
    unlistenToEvent(*mTicker, platform::Event::ENTER_FRAME, platform::Listener(this, &WordController::onFinderFrame));
}

// Finder and rings go first, since clearing the rings needs the run of tiles. The marker is taken
// off separately because the list may have moved it out of the entry. The tiles belong to the
// board, so only the pointers to them are dropped.
void WordController::cleanup() {
    stopFinder();
    clearHint();
    lu::ControlledEventDispatcher::cleanup();
    lu::ClipUtil::removeFromParent(mEntry);
    lu::ClipUtil::removeFromParent(mMarker);
    mArrayOfTileControllers.clear();
    mEntry.reset();
    mMarker.reset();
    mWordField.reset();
}

// Without a bar, or without the field in it, `setWord` does nothing and `getWord` gives an empty
// string.
WordBarController::WordBarController(platform::MovieClipPtr bar) : mBar(std::move(bar)) {
    if (!mBar) return;
    makeDeafToPointer(mBar);
    mField = lu::ClipUtil::getTextField(mBar.get(), "textField_highlightedWord");
}

void WordBarController::restart() { setWord(""); }

void WordBarController::setWord(const std::string& text) {
    if (mField) mField->setText(text);
}

std::string WordBarController::getWord() const { return mField ? mField->text() : std::string(); }

void WordBarController::cleanup() {
    // The text is emptied while the field is still held; after the reset there is nothing left to
    // write to.
    setWord("");
    lu::ControlledEventDispatcher::cleanup();
    mBar.reset();
    mField.reset();
}

}  // namespace wordSearch
