// BoardScreenController: the game clock, its pause and resume, the speeds, and the counting of a
// won game in the statistics and the history.
#include "wordSearch/screens/BoardScreenController.h"

#include <algorithm>

#include "platform/services/Timer.h"
#include "wordSearch/ads/BoardScreenAds.h"
#include "wordSearch/model/persistence/BoardSnapshot.h"
#include "wordSearch/model/persistence/CompletedGame.h"
#include "wordSearch/model/persistence/SavedGameState.h"
#include "wordSearch/model/stats/Speeds.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/puzzle/WordListPanelController.h"

namespace wordSearch {

using platform::Event;
using platform::Listener;

// ============================================================================================
// The clock and the speeds
// ============================================================================================

void BoardScreenController::startClock() {
    listenToEvent(*mClockTimer, platform::Timer::TIMER, Listener(this, &BoardScreenController::onClockTick));
    double saved = 0;
    if (mIsContinuingFromSavedGame) {
        if (const auto record = BoardSnapshot::fromValue(mSavedGames.getSaveData(mSaveGameSlotNumberToContinue)))
            saved = record->elapsedTimeMiliseconds;
    }
    mClock.start(saved);
    updateClock();
    scheduleClockTick();
}

void BoardScreenController::stopClock() {
    unlistenToEvent(*mClockTimer, platform::Timer::TIMER, Listener(this, &BoardScreenController::onClockTick));
    mClockTimer->stop();
}

// The banner refresh rides on the clock tick, which keeps running after a win until the next start.
void BoardScreenController::onClockTick(Event&) {
    mAds->refreshBanner();
    updateClock();
    scheduleClockTick();
}

void BoardScreenController::scheduleClockTick() {
    double wait = mAds->millisecondsUntilNextRefresh();
    if (!mHasWon && !mIsGameOver)
        if (const auto next = mClock.millisecondsUntilShownTimeChanges()) wait = std::min(wait, *next);
    mClockTimer->setDelay(std::max(1.0, wait));
    mClockTimer->start();
}

void BoardScreenController::updateClock() {
    if (mHasWon || mIsGameOver) return;
    mClock.update();
}

double BoardScreenController::getElapsedTimeMiliseconds() const { return mClock.getElapsedTimeMiliseconds(); }

void BoardScreenController::handleAppDeactivated() { mClock.pause(); }

void BoardScreenController::handleAppActivated() {
    if (!mClock.isPaused()) return;
    mClock.resume();
    if (!mIsDoneGeneratingBoard) return;
    updateClock();
    if (mClockTimer->running()) scheduleClockTick();
}

int BoardScreenController::boardWords() const { return mGameAreaController ? mGameAreaController->getNumberOfWords() : 0; }

double BoardScreenController::getCurrentGameSpeed() const {
    return gameSpeed(getGameLengthMiliseconds() / 1000.0, boardWords());
}

double BoardScreenController::getPreviousSpeed() const { return averageSpeed(PlayedTotals::read(mSettings)); }

double BoardScreenController::getNewSpeed() const {
    return averageSpeedWith(PlayedTotals::read(mSettings), getGameLengthMiliseconds() / 1000.0, boardWords());
}

void BoardScreenController::storeStatistics() {
    // The new average is taken before any total changes.
    const CompletedGame game{getGameLengthMiliseconds() / 1000.0, boardWords(), getNewSpeed()};
    if (mBeforeCommit) mBeforeCommit(mGameAreaController ? mGameAreaController->getBoardCodeFields() : std::nullopt,
                                     game.seconds);
    game.commit(mSettings, mWordsHistory);
}

// ============================================================================================
// Counting a won game
// ============================================================================================

bool BoardScreenController::isInEndWait() const {
    return mGameAreaController && mIsDoneGeneratingBoard && !mIsGameOver && !mHasWon &&
           mGameAreaController->getWordList().areAllSolved();
}

void BoardScreenController::setGameOver(bool flag) {
    if (flag) countGameLeftInEndWait();
    mIsGameOver = flag;
}

void BoardScreenController::handleAppExiting() { countGameLeftInEndWait(); }

void BoardScreenController::countGameLeftInEndWait() {
    // Every word is found: the game is won, though the popup will not open now. Its length is
    // the clock's at this moment.
    if (!isInEndWait()) return;
    updateClock();
    countWonGame();
}

void BoardScreenController::countWonGame() {
    if (mIsCounted) return;
    mIsCounted = true;
    storeStatistics();
}

}  // namespace wordSearch
