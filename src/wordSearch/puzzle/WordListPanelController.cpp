// The words of the current board and their list beside the grid: rules, marks, sorting, caching.
#include "wordSearch/puzzle/WordListPanelController.h"

#include <algorithm>

#include "etc/SwipeControl.h"
#include "libs/utils/ClipUtil.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/model/board/BoardState.h"
#include "wordSearch/model/board/SelectionJudge.h"
#include "wordSearch/model/services/Random.h"
#include "wordSearch/puzzle/ClipHelpers.h"
#include "wordSearch/puzzle/TileController.h"
#include "wordSearch/puzzle/WordController.h"
#include "wordSearch/puzzle/WordListScroller.h"

namespace wordSearch {

// Without a container, view or panel there is no swipe control, scroller or image, but words are
// still added, found and hinted through the state.
WordListPanelController::WordListPanelController(const platform::MovieClipPtr& container, bool useTouch,
                                                 BoardState& state, Random& random,
                                                 const platform::AssetLibrary* library)
    : mState(state), mRandom(random), mLibrary(library) {
    std::shared_ptr<platform::DisplayObjectContainer> view;
    if (container) {
        view = lu::ClipUtil::getChild<platform::DisplayObjectContainer>(container.get(), VIEW);
        if (view) mPanel = lu::ClipUtil::getClip(view.get(), "mc_panel");
    }
    if (mPanel) {
        // Taken before any entry is added. `isClipped` later compares the grown panel with this
        // height.
        mRestingHeight = mPanel->height();
        // The view shows the panel's resting area only: entries scrolled out of it are neither
        // drawn nor hit, and the list's size stays the panel's however long the list grows.
        view->setScrollRect(mPanel->getBounds(view.get()));
        mSwipeControl = std::make_unique<lu::SwipeControl>(mPanel, mRestingHeight, useTouch);
        mScroller = std::make_unique<WordListScroller>(container, mPanel, *mSwipeControl, mRestingHeight);
        if (platform::Runtime::exists())
            listenToEvent(platform::Runtime::current().stage(), platform::Event::CONTENTS_SCALE_CHANGE,
                          platform::Listener(this, &WordListPanelController::onContentsScaleChange));
    }
}

WordListPanelController::~WordListPanelController() = default;

// One height serves all rows: that of the first word in display order that has an entry, or 0 when
// none has.
double WordListPanelController::entryHeight() const {
    for (const auto& word : mArrayOfWordControllers) {
        if (word->getClip()) return word->getClip()->height();
    }
    return 0;
}

// Adds one word to the state and the panel. `finishAddingWord` must follow the last call, to draw
// the entries into the image and set up scrolling.
void WordListPanelController::addWord(const std::vector<TileController*>& tiles) {
    const Cell start = tiles.empty() ? Cell{} : tiles.front()->cell();
    const Step step = tiles.size() < 2 ? Step{} : stepBetween(start, tiles[1]->cell());
    // The state must hold the word before its controller is built, since the constructor reads the
    // text for the entry. The index stays the word's link to the state however the list is sorted.
    const int index = mState.addWord(start, step, static_cast<int>(tiles.size()));
    // Until `finishAddingWord` runs again, a change of window scale must not redraw a half-built
    // list.
    mImageShowsTheWords = false;
    platform::MovieClipPtr entry = mLibrary ? mLibrary->instantiate(ENTRY_TEMPLATE) : nullptr;
    auto word = std::make_unique<WordController>(mState, index, tiles, entry);
    if (entry) {
        // The first word has no earlier entry to ask, so it uses its own height. With rows 20
        // high, the fourth word lands at y 60.
        const double height = mArrayOfWordControllers.empty() ? entry->height() : entryHeight();
        entry->setX(ENTRY_X);
        entry->setY(static_cast<double>(mArrayOfWordControllers.size()) * height);
        if (mPanel) mPanel->addChild(entry);
    }
    mArrayOfWordControllers.push_back(std::move(word));
}

double WordListPanelController::pixelScale() {
    return platform::Runtime::exists() ? platform::Runtime::current().stage().contentsScaleFactor() : 1;
}

void WordListPanelController::onContentsScaleChange(platform::Event&) {
    // An image exists only if `finishAddingWord` found a panel, so `mPanel` is used below without
    // a test.
    if (!mImageShowsTheWords || !mCachedImage || mCachedImage->pixelScale() == pixelScale()) return;
    // The entries go back where they stand and are drawn again, at the window's new scale.
    for (const auto& word : mArrayOfWordControllers) {
        if (const auto& entry = word->getClip()) {
            entry->setVisible(true);
            mPanel->addChild(entry);
        }
    }
    finishAddingWord();
}

void WordListPanelController::releaseCachedImage() {
    lu::ClipUtil::removeFromParent(mCachedImageNode);
    mCachedImageNode.reset();
    mCachedImage.reset();
}

// Replaces the live entries on the panel by one picture of them. Entries must be visible and on
// the panel when this is called, or they are missing from the picture; that is why sorting and a
// scale change put them back first.
void WordListPanelController::finishAddingWord() {
    // The old picture has to leave the panel first, or it would be measured and drawn into the new
    // one.
    releaseCachedImage();
    if (!mPanel) return;
    // Markers stay live above the image, so they are not drawn into it.
    for (const auto& word : mArrayOfWordControllers) lu::ClipUtil::removeFromParent(word->getSolvedMarker());
    const platform::Rectangle bounds = mPanel->localBounds();
    // The right and bottom edges are used, not the width and height, because the image starts at
    // the panel's origin: content from x 10 that is 200 wide needs 210. An empty panel still gives
    // 1 by 1.
    const int width = std::max(1, static_cast<int>(bounds.right()));
    const int height = std::max(1, static_cast<int>(bounds.bottom()));
    // Made at the window's pixel scale, as the board's images are, so that the words are as sharp
    // as a direct draw.
    mCachedImage = platform::BitmapData::atScale(width, height, pixelScale(), true, 0);
    // With the identity matrix the picture keeps the panel's coordinates, so the node at 0, 0
    // covers the places where the entries stood.
    mCachedImage->draw(*mPanel, platform::Matrix{}, platform::Quality::Best);
    for (const auto& word : mArrayOfWordControllers) {
        if (const auto& entry = word->getClip()) {
            entry->setVisible(false);
            entry->stop();
            // The entries leave the display but keep their x and y, which `placeMarker` and a
            // later redraw rely on.
            lu::ClipUtil::removeFromParent(entry);
        }
    }
    mCachedImageNode = std::make_shared<platform::Bitmap>(mCachedImage, true);
    // Made for a window's scale, it is copied 1:1 to whole pixels wherever the list scrolls to, so
    // it stays sharp. At the design's own scale it is drawn where the list lies, so that the
    // pictures of the design size keep their pixels.
    mCachedImageNode->setPixelSnapping(mCachedImage->pixelScale() != 1);
    mPanel->addChild(mCachedImageNode);
    mImageShowsTheWords = true;
    // The markers were taken off above; those of found words return now, after the image node, so
    // that they lie on top of it.
    markAsSolvedAfterSorting();
    if (mScroller) {
        mScroller->setLineHeight(entryHeight());
        mScroller->updateArrows();
    }
}

// A positive result puts `a` after `b`, so longer words come first: CAT against HORSE gives 1.
int WordListPanelController::sortByLength(const WordController& a, const WordController& b) {
    const size_t la = a.getWord().size(), lb = b.getWord().size();
    if (la < lb) return 1;
    if (la > lb) return -1;
    return 0;
}

// Goes by character values, so capitals sort before small letters.
int WordListPanelController::sortByAlphabet(const WordController& a, const WordController& b) {
    const int c = a.getWord().compare(b.getWord());
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

// Orders the controllers, gives each entry its new row and has the picture drawn again. `compare`
// returns a negative number when its first word comes first.
template <class Compare>
void WordListPanelController::sortAndRelayout(Compare compare) {
    // The sort is stable: sorting by alphabet and then by length leaves words of equal length in
    // alphabetical order. Only the controllers move; the state's word indexes stay as they are.
    std::stable_sort(mArrayOfWordControllers.begin(), mArrayOfWordControllers.end(),
                     [&](const auto& a, const auto& b) { return compare(*a, *b) < 0; });
    const double height = entryHeight();
    for (size_t i = 0; i < mArrayOfWordControllers.size(); ++i) {
        if (const auto& entry = mArrayOfWordControllers[i]->getClip()) {
            entry->setVisible(true);
            entry->setX(ENTRY_X);
            // The row is the position in the whole list, so a word without an entry leaves its row
            // blank.
            entry->setY(static_cast<double>(i) * height);
            if (mPanel) mPanel->addChild(entry);
        }
    }
    finishAddingWord();
}

void WordListPanelController::sortListByLength() { sortAndRelayout(&WordListPanelController::sortByLength); }

void WordListPanelController::sortListByAlphabet() { sortAndRelayout(&WordListPanelController::sortByAlphabet); }

// The marker moves from the entry to the panel, so the entry's own position is added: an entry at
// y 60 with the marker at 5 inside it gives 65.
void WordListPanelController::placeMarker(const WordController& word) {
    const auto& marker = word.getSolvedMarker();
    const auto& entry = word.getClip();
    if (!marker || !entry || !mPanel) return;
    marker->setX(entry->x() + word.getMarkerXPos());
    marker->setY(entry->y() + word.getMarkerYPos());
    mPanel->addChild(marker);
}

void WordListPanelController::markAsSolvedAfterSorting() {
    for (const auto& word : mArrayOfWordControllers) {
        if (word->isSolved()) placeMarker(*word);
    }
}

// The result tells whether the word is on the list, not whether it was newly found: a word already
// solved gives true and changes nothing.
bool WordListPanelController::markAsSolved(const std::string& text, bool scroll) {
    WordController* word = getWordController(text);
    if (!word) return false;
    if (!word->isSolved()) {
        // Read before `markFound`, as the state may let go of the hint when the word is found.
        const bool wasHinted = mState.hintedWord() == word->index();
        // The run's cells are marked used by whoever judged the find.
        mState.markFound(word->index(), {});
        word->markAsSolved();
        if (wasHinted) word->clearHint();
        placeMarker(*word);
        if (isClipped() && scroll && mSwipeControl && word->getClip()) {
            // Scrolls to a little above the entry, not to its very top edge.
            mSwipeControl->scrollToY(word->getClip()->y() - SCROLL_MARGIN);
        }
    }
    return true;
}

// If two words have the same text, the first in display order is returned.
WordController* WordListPanelController::getWordController(const std::string& text) const {
    for (const auto& word : mArrayOfWordControllers) {
        if (word->getWord() == text) return word.get();
    }
    return nullptr;
}

int WordListPanelController::getTotalNumberOfWords() const { return static_cast<int>(mArrayOfWordControllers.size()); }

int WordListPanelController::getSolvedNumberOfWords() const { return mState.foundCount(); }

// An empty list counts as solved, since 0 - 0 is 0.
bool WordListPanelController::areAllSolved() const { return getTotalNumberOfWords() - getSolvedNumberOfWords() <= 0; }

// Gives state indexes from top to bottom: three words may read 2, 0, 1 after a sort.
std::vector<int> WordListPanelController::displayOrder() const {
    std::vector<int> order;
    for (const auto& word : mArrayOfWordControllers) order.push_back(word->index());
    return order;
}

// Searches by state index, because sorting makes a word's position in the array differ from it. An
// index that no controller has gives null, which callers take as no such word.
WordController* WordListPanelController::controllerOf(int index) const {
    for (const auto& word : mArrayOfWordControllers)
        if (word->index() == index) return word.get();
    return nullptr;
}

const WordController* WordListPanelController::getHintedWord() const { return controllerOf(mState.hintedWord()); }

bool WordListPanelController::isUsing(const TileController* tile) const {
    return std::any_of(mArrayOfWordControllers.begin(), mArrayOfWordControllers.end(),
                       [&](const auto& word) { return word->isUsing(tile); });
}

bool WordListPanelController::isClipped() const { return mPanel && mPanel->height() > mRestingHeight; }

WordController* WordListPanelController::getUnsolvedWordController() {
    return controllerOf(pickUnfoundWord(mState, displayOrder(), mRandom));
}

// The previous word's rings are cleared before `hint` changes which word the state calls hinted.
// `hint` in turn comes before the word's own `showHint`, which reads the letter count from the
// state.
bool WordListPanelController::showHint() {
    WordController* word = getUnsolvedWordController();
    if (!word) return false;
    if (WordController* hinted = controllerOf(mState.hintedWord()); hinted && hinted != word) hinted->clearHint();
    mState.hint(word->index());
    word->showHint();
    return true;
}

// Unlike a hint, the sweep leaves the state's hinted word and letters untouched.
bool WordListPanelController::showFinder() {
    WordController* word = getUnsolvedWordController();
    if (!word) return false;
    word->showFinder();
    return true;
}

// The tiles are judged by the text their cells spell, not by matching them to a word's own run. No
// text gives false, and index 0 is a valid word.
bool WordListPanelController::isOnWordsList(const std::vector<TileController*>& tiles) const {
    std::vector<Cell> cells;
    for (const TileController* tile : tiles) cells.push_back(tile->cell());
    const auto text = mState.spell(cells);
    return text && mState.wordSpelled(*text) >= 0;
}

// Records follow the display order, so a sorted list is saved as sorted. The values are given by
// position: text, start row and column, step x and y, found.
std::vector<WordSaveRecord> WordListPanelController::getSaveData() const {
    std::vector<WordSaveRecord> records;
    for (const auto& controller : mArrayOfWordControllers) {
        const ListedWord& word = mState.word(controller->index());
        records.push_back({word.text, word.start.row, word.start.column, word.step.x, word.step.y, word.found});
    }
    return records;
}

void WordListPanelController::restart() {
    mImageShowsTheWords = false;
    // The controllers are cleaned up before the state's words are cleared, because they hold
    // indexes into those words.
    for (const auto& word : mArrayOfWordControllers) word->cleanup();
    mArrayOfWordControllers.clear();
    mState.clearWords();
    if (mSwipeControl) mSwipeControl->restart();
    if (mScroller) mScroller->updateArrows();
}

// `restart` comes first, as it still uses the swipe control and scroller. The scroller was built
// on the swipe control, so it goes before it, and the image node leaves the panel before the panel
// itself is let go.
void WordListPanelController::cleanup() {
    restart();
    if (mScroller) mScroller->cleanup();
    mScroller.reset();
    releaseCachedImage();
    if (mSwipeControl) mSwipeControl->cleanup();
    lu::ControlledEventDispatcher::cleanup();
    lu::ClipUtil::removeFromParent(mPanel);
    mSwipeControl.reset();
    mPanel.reset();
}

}  // namespace wordSearch
