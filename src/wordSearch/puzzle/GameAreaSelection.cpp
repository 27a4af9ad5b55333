// The board's selection input: nearest tile, mouse and touch handling, matching, the release
// and end-of-game waits, and the hint requests.
#include <algorithm>
#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/services/Audio.h"
#include "wordSearch/model/board/SelectionJudge.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/puzzle/BoardLayers.h"
#include "wordSearch/puzzle/BoardOwner.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/puzzle/HighlightController.h"
#include "wordSearch/puzzle/WordController.h"
#include "wordSearch/puzzle/WordListPanelController.h"

namespace wordSearch {

using platform::Event;
using platform::Listener;
using platform::MouseEvent;
using platform::TouchEvent;

double GameAreaController::now() const { return platform::Runtime::current().getTimer(); }

void GameAreaController::playSound(const char* name) {
    if (mSounds) mSounds->playSound(name);
}

// ============================================================================================
// The tile under the pointer
// ============================================================================================

platform::Point GameAreaController::toGrid(platform::Point stagePoint) const {
    return mLayers->highlightLayer()->globalToLocal(stagePoint);
}

TileController* GameAreaController::getClosestTileController(platform::Point stagePoint) const {
    if (mGrid.size() == 0) return nullptr;
    const platform::Point point = toGrid(stagePoint);
    const auto cell = cellAt(mGridLayout, {point.x, point.y}, mGridLayout.width * PRESS_MARGIN_TILES);
    return cell ? tileOf(*cell) : nullptr;
}

void GameAreaController::openSelectionAt(TileController* tile) {
    mStartOfTouchTileController = tile;
    mState.openSelection(tile->cell());
    mHighlighter->startHighlighting(tile);
}

void GameAreaController::aimSelectionAt(TileController* tile) {
    mState.aimSelection(tile->cell());
    mHighlighter->highlightTo(tile);
}

void GameAreaController::aimAt(platform::Point stagePoint) {
    if (!mStartOfTouchTileController) return;
    const platform::Point point = toGrid(stagePoint);
    aimSelectionAt(tileOf(runEndToward(mGridLayout, mStartOfTouchTileController->cell(), {point.x, point.y})));
    mWordBar->setWord(mHighlighter->getHighlightedWord());
}

// ============================================================================================
// Begin, extend, judge
// ============================================================================================

bool GameAreaController::handleTileControllerClicked(platform::Point stagePoint) {
    if (mOwner.isInGameMenuVisible() || mOwner.isGameOver() || mIsDragging) return false;
    TileController* tile = getClosestTileController(stagePoint);
    if (!tile) return false;
    // A failed run still shaking goes now: its wait must not act on the new selection.
    finishPendingRelease();
    mIsDragging = true;
    playSound("clickGrid");
    openSelectionAt(tile);
    mWordBar->setWord(mHighlighter->getHighlightedWord());
    return true;
}

bool GameAreaController::handleMouseMove(platform::Point stagePoint) {
    if (!mIsDragging || !mStartOfTouchTileController) return false;
    aimAt(stagePoint);
    return true;
}

bool GameAreaController::areHighlightedTilesFree(const std::vector<TileController*>& tiles) {
    return std::any_of(tiles.begin(), tiles.end(), [](const TileController* t) { return t->isFree(); });
}

int GameAreaController::getHighlightLength() const {
    return mHighlighter ? static_cast<int>(mHighlighter->getHighlighterTileControllersArray().size()) : 0;
}

std::string GameAreaController::getHighlightedWord() const {
    std::string word;
    for (const TileController* tile : mArrayOfHighlightedTileControllers) word += tile->getValue();
    return word;
}

bool GameAreaController::isHighlightedWordOnWordsList() const {
    return mWordList->isOnWordsList(mArrayOfHighlightedTileControllers);
}

int GameAreaController::getNumberOfWords() const { return mWordList->getTotalNumberOfWords(); }

bool GameAreaController::isWordListPanelClipped() const { return mWordList->isClipped(); }

bool GameAreaController::handleTileControllerReleased() {
    const auto& selection = mState.selection();
    if (!selection) return false;
    const SelectionRules rules{mSettings.getState(GameState::STATE_WORDS_FROM_EITHER_END).asBool()};
    const Judgement judgement = judgeSelection(mState, selection->start, selection->end, rules);
    if (judgement.outcome == Judgement::Outcome::Lone) return false;
    const std::vector<TileController*> tiles = tilesOf(judgement.cells);
    if (areHighlightedTilesFree(tiles)) {
        mArrayOfHighlightedTileControllers = tiles;
        if (judgement.outcome == Judgement::Outcome::Find) {
            const std::string word = mState.word(judgement.word).text;
            markWordFound(word, mArrayOfHighlightedTileControllers, false);
            // Words of a player's own list stay out of the dictionary's history.
            if (mCountsTowardHistory) mWordsHistory.addToNewlyFoundWordsArray(word);
            playSound("match");
            updateCounter();
            if (mWordList->getTotalNumberOfWords() <= mWordList->getSolvedNumberOfWords()) startEndGameWait();
            mHighlighter->removeHighlighting();
            return true;
        }
    }
    mWordBar->setWord("");
    startShowingMiss();
    return false;
}

void GameAreaController::markWordFound(const std::string& text, const std::vector<TileController*>& tiles,
                                       bool restoring) {
    mWordList->markAsSolved(text, !restoring);
    // The word keeps the colour of its first find, also when a copy of it is found later.
    WordController* word = mWordList->getWordController(text);
    const int slot = word ? word->getFoundSlot() : 0;
    mHighlighter->highlightTiles(tiles, restoring, slot);
    if (const auto colour = mHighlighter->linerColour(slot); colour && word) word->setFoundColour(*colour);
}

// ============================================================================================
// Release wait: a lifted finger's grace, then a failed run's shake
// ============================================================================================

void GameAreaController::startReleaseWait(bool runJudged) {
    mTouchReleaseCoundDown = RELEASE_WAIT_TICKS;
    mReleasePending = true;
    mPendingRunJudged = runJudged;
    listenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onReleaseWaitFrame));
}

void GameAreaController::startWaitingToReleaseTouch() { startReleaseWait(false); }

void GameAreaController::startShowingMiss() {
    playSound("badClick");
    mHighlighter->showMiss();
    startReleaseWait(true);
}

void GameAreaController::stopReleaseWait() {
    mReleasePending = false;
    unlistenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onReleaseWaitFrame));
}

void GameAreaController::onReleaseWaitFrame(Event&) {
    --mTouchReleaseCoundDown;
    if (mPendingRunJudged) mHighlighter->shake(RELEASE_WAIT_TICKS - mTouchReleaseCoundDown);
    if (mTouchReleaseCoundDown > 0) return;
    releaseTouchAfterWaiting();
}

void GameAreaController::releaseTouchAfterWaiting() {
    if (mReleasePending && !mPendingRunJudged && getHighlightLength() > 1) {
        // A lifted finger's run gets its judgement now; a miss then shakes before it goes.
        stopReleaseWait();
        mIsDragging = false;
        if (!handleTileControllerReleased()) return;
    }
    stopReleaseWait();
    // A lone tile held still and lifted leaves nothing in the bar.
    if (getHighlightLength() == 1) mWordBar->setWord("");
    closeSelection();
}

void GameAreaController::finishPendingRelease() {
    if (!mReleasePending) return;
    if (mPendingRunJudged) {
        stopReleaseWait();
        closeSelection();
        return;
    }
    // A lifted finger's run is judged before anything new starts; its miss goes at once.
    releaseTouchAfterWaiting();
    if (mReleasePending) {
        stopReleaseWait();
        closeSelection();
    }
}

void GameAreaController::closeSelection() {
    mHighlighter->removeHighlighting();
    mState.closeSelection();
    mStartOfTouchTileController = nullptr;
    mIsDragging = false;
}

// ============================================================================================
// End-of-game wait
// ============================================================================================

void GameAreaController::startEndGameWait() {
    listenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onEndGameWaitFrame));
}

void GameAreaController::onEndGameWaitFrame(Event&) {
    ++mEndGameWaitFrameCount;
    if (mEndGameWaitFrameCount <= END_GAME_WAIT_TICKS) return;
    unlistenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onEndGameWaitFrame));
    mOwner.showEndGamePopup();
}

// ============================================================================================
// Mouse mode
// ============================================================================================

void GameAreaController::onMouseDown(MouseEvent& e) {
    if (!mIsDragging) {
        handleTileControllerClicked({e.stageX, e.stageY});
        return;
    }
    // The second click of click-then-click.
    judgeSecondPoint();
}

void GameAreaController::judgeSecondPoint() {
    mIsDragging = false;
    if (getHighlightLength() > 1 && handleTileControllerReleased()) {
        closeSelection();
        return;
    }
    // On the tile chosen first it only closes; a miss shakes before it goes.
    if (!mReleasePending) {
        closeSelection();
        mWordBar->setWord("");
    }
}

void GameAreaController::onStageMouseUp(MouseEvent&) {
    // Heard at the stage: a release over the word list, or outside the window while the back
    // end holds the pointer, ends a drag as a release over the grid does. With one tile the
    // selection stays open: click the first letter, then the last.
    if (mIsDragging && getHighlightLength() > 1) {
        mIsDragging = false;
        if (handleTileControllerReleased()) closeSelection();
    }
}

void GameAreaController::onMouseMove(MouseEvent& e) {
    handleMouseMove({e.stageX, e.stageY});
    e.stopPropagation();
}

// ============================================================================================
// Touch mode
// ============================================================================================

void GameAreaController::onTouchBegin(TouchEvent& e) {
    e.stopPropagation();
    const platform::Point point{e.stageX, e.stageY};
    // A new touch ends what a lifted finger left waiting: judged now, then gone.
    if (mReleasePending) finishPendingRelease();
    if (!mIsDragging) {
        handleTileControllerClicked(point);
        mFirstTouchMiliseconds = now();
        return;
    }
    if (getHighlightLength() != 1) return;
    // The second touch of tap-then-tap: the straight line toward it is judged at once.
    if (!getClosestTileController(point)) return;
    aimAt(point);
    judgeSecondPoint();
}

void GameAreaController::onTouchMove(TouchEvent& e) {
    e.stopPropagation();
    if (!mIsDragging || now() - mFirstTouchMiliseconds < TAP_WINDOW_MS) return;
    // The finger came back before its wait ended: the drag goes on.
    if (mReleasePending && !mPendingRunJudged) stopReleaseWait();
    handleMouseMove({e.stageX, e.stageY});
}

void GameAreaController::onTouchEnd(TouchEvent& e) {
    e.stopPropagation();
    if (!mIsDragging || mReleasePending) return;
    if (getHighlightLength() < TAP_MAX_TILES && now() - mFirstTouchMiliseconds < TAP_WINDOW_MS) {
        // A tap: keep the start tile alone selected for the second tap.
        aimSelectionAt(mStartOfTouchTileController);
        mWordBar->setWord(mHighlighter->getHighlightedWord());
        return;
    }
    startWaitingToReleaseTouch();
}

// ============================================================================================
// Hints
// ============================================================================================

void GameAreaController::showHint() { mWordList->showHint(); }

void GameAreaController::showFinder() { mWordList->showFinder(); }

// ============================================================================================
// Cancelling from the keyboard
// ============================================================================================

bool GameAreaController::cancelSelection() {
    if (!mIsDragging) return false;
    stopReleaseWait();
    mHighlighter->removeHighlighting();
    mState.closeSelection();
    mWordBar->setWord("");
    mStartOfTouchTileController = nullptr;
    mIsDragging = false;
    return true;
}

}  // namespace wordSearch
