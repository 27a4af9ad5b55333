// The board's selection input: nearest tile, mouse and touch handling, matching, the release
// and end-of-game waits, and the hint requests.
#include <algorithm>
#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/services/Audio.h"
#include "wordSearch/persistence/WordsState.h"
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
// Nearest tile
// ============================================================================================

TileController* GameAreaController::getClosestTileController(platform::Point stagePoint) const {
    const platform::Point onStage{std::trunc(stagePoint.x), std::trunc(stagePoint.y)};
    const platform::Point local = mLayers->highlightLayer()->globalToLocal(onStage);
    return mGrid.closestTile(static_cast<int>(local.x), static_cast<int>(local.y));
}

// ============================================================================================
// Begin, extend, judge
// ============================================================================================

bool GameAreaController::handleTileControllerClicked(platform::Point stagePoint) {
    if (mOwner.isInGameMenuVisible() || mOwner.isGameOver() || mIsDragging) return false;
    TileController* tile = getClosestTileController(stagePoint);
    if (!tile) return false;
    mIsDragging = true;
    mStartOfTouchTileController = tile;
    playSound("clickGrid");
    mHighlighter->startHighlighting(tile);
    mWordBar->setWord(mHighlighter->getHighlightedWord());
    return true;
}

bool GameAreaController::handleMouseMove(platform::Point stagePoint) {
    if (!mIsDragging) return false;
    TileController* tile = getClosestTileController(stagePoint);
    if (!tile) return false;
    mHighlighter->highlightTo(tile);
    mWordBar->setWord(mHighlighter->getHighlightedWord());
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
    const std::vector<TileController*> tiles = mHighlighter->getHighlighterTileControllersArray();
    if (tiles.size() == 1) return false;
    if (areHighlightedTilesFree(tiles)) {
        mArrayOfHighlightedTileControllers.clear();
        for (TileController* tile : tiles) {
            if (std::find(mArrayOfHighlightedTileControllers.begin(), mArrayOfHighlightedTileControllers.end(), tile) ==
                mArrayOfHighlightedTileControllers.end()) {
                mArrayOfHighlightedTileControllers.push_back(tile);
            }
        }
        if (isHighlightedWordOnWordsList() && mHighlighter->isValidHighlight()) {
            mHighlighter->highlightTiles(mArrayOfHighlightedTileControllers, false);
            const std::string word = getHighlightedWord();
            mWordList->markAsSolved(word, true);
            // Words of a player's own list stay out of the dictionary's history.
            if (mCountsTowardHistory) mWordsHistory.addToNewlyFoundWordsArray(word);
            playSound("match");
            updateCounter();
            if (mWordList->getTotalNumberOfWords() <= mWordList->getSolvedNumberOfWords()) startEndGameWait();
            mHighlighter->removeHighlighting();
            return true;
        }
        mWordBar->setWord("");
    }
    startWaitingToReleaseTouch();
    return false;
}

// ============================================================================================
// Release wait
// ============================================================================================

void GameAreaController::startWaitingToReleaseTouch() {
    mTouchReleaseCoundDown = RELEASE_WAIT_TICKS;
    listenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onReleaseWaitFrame));
}

void GameAreaController::stopReleaseWait() {
    unlistenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onReleaseWaitFrame));
}

void GameAreaController::onReleaseWaitFrame(Event&) {
    --mTouchReleaseCoundDown;
    if (mTouchReleaseCoundDown > 0) return;
    releaseTouchAfterWaiting();
    // A wait that the judgement above asked for ends with this one.
    stopReleaseWait();
}

void GameAreaController::releaseTouchAfterWaiting() {
    if (getHighlightLength() > 1) handleTileControllerReleased();
    mHighlighter->removeHighlighting();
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
    if (mIsDragging) {
        handleTileControllerReleased();
        mIsDragging = false;
        return;
    }
    handleTileControllerClicked({e.stageX, e.stageY});
}

void GameAreaController::onMouseUp(MouseEvent&) {
    // With one tile the selection stays open: click the first letter, then the last.
    if (getHighlightLength() > 1) {
        handleTileControllerReleased();
        mIsDragging = false;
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
    if (!mIsDragging) {
        handleTileControllerClicked(point);
        mFirstTouchMiliseconds = now();
        return;
    }
    if (getHighlightLength() != 1) return;
    // The second touch of tap-then-tap: the line between the two taps is judged at once.
    TileController* tile = getClosestTileController(point);
    if (!tile) return;
    mHighlighter->highlightTo(tile);
    mWordBar->setWord(mHighlighter->getHighlightedWord());
    if (handleTileControllerReleased()) {
        mIsDragging = false;
        releaseTouchAfterWaiting();
    }
}

void GameAreaController::onTouchMove(TouchEvent& e) {
    e.stopPropagation();
    if (now() - mFirstTouchMiliseconds < TAP_WINDOW_MS) return;
    stopReleaseWait();
    handleMouseMove({e.stageX, e.stageY});
}

void GameAreaController::onTouchEnd(TouchEvent& e) {
    e.stopPropagation();
    if (!mIsDragging) return;
    if (getHighlightLength() < TAP_MAX_TILES && now() - mFirstTouchMiliseconds < TAP_WINDOW_MS) {
        // A tap: keep the start tile alone selected for the second tap.
        mHighlighter->highlightTo(mStartOfTouchTileController);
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

}  // namespace wordSearch
