// BoardScreenController: the game clock, its pause while the application is inactive, the
// speed figures and the lifetime statistics stored when a won game is closed.
#include <algorithm>
#include <cmath>

#include "libs/utils/ClipUtil.h"
#include "libs/utils/Util.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Timer.h"
#include "wordSearch/ads/BoardScreenAds.h"
#include "wordSearch/model/persistence/BoardSnapshot.h"
#include "wordSearch/model/persistence/CompletedGame.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/SavedGameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/screens/BoardScreenController.h"

namespace wordSearch {

using platform::Event;
using platform::Listener;

namespace {

/// A stored statistic; unset counts as 0.
double statistic(const GameState& settings, const char* key) { return settings.getState(key).asNumber(0); }

}  // namespace

double BoardScreenController::now() const { return platform::getTimer(); }

void BoardScreenController::startClock() {
    listenToEvent(*mClockTimer, platform::Timer::TIMER, Listener(this, &BoardScreenController::onClockTick));
    mStartTimeMiliseconds = now();
    if (mIsContinuingFromSavedGame) {
        if (const auto record = BoardSnapshot::fromValue(mSavedGames.getSaveData(mSaveGameSlotNumberToContinue)))
            mStartTimeMiliseconds -= record->elapsedTimeMiliseconds;
    }
    // A board that becomes ready while the application is inactive starts counting when the
    // application comes back.
    if (mIsPaused) mPauseTimeMiliseconds = now();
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
    if (!mHasWon && !mIsGameOver && !mIsPaused) {
        // The shown time changes when the length reaches the next whole second; a microsecond
        // more keeps rounding from waking it just before, for a second wake.
        const double length = std::max(0.0, getElapsedTimeMiliseconds());
        wait = std::min(wait, (std::floor(length / 1000) + 1) * 1000 - length + 0.001);
    }
    mClockTimer->setDelay(std::max(1.0, wait));
    mClockTimer->start();
}

void BoardScreenController::updateClock() {
    if (mHasWon || mIsGameOver || mIsPaused) return;
    mGameLengthMiliseconds = static_cast<int32_t>(now() - mStartTimeMiliseconds);
    if (mGameLengthMiliseconds < 0) {
        // A clock that went backwards starts again from zero instead of showing a negative time.
        mStartTimeMiliseconds = now();
        mGameLengthMiliseconds = 0;
    }
    const std::string text = lu::Util::getTimeStringFromMiliseconds(mGameLengthMiliseconds);
    if (text == mLastTimeString) return;
    if (mClockField) mClockField->setText(text);
    mLastTimeString = text;
}

double BoardScreenController::getElapsedTimeMiliseconds() const { return now() - mStartTimeMiliseconds; }

void BoardScreenController::handleAppDeactivated() {
    if (mIsPaused) return;
    if (mIsDoneGeneratingBoard) mPauseTimeMiliseconds = now();
    mIsPaused = true;
}

void BoardScreenController::handleAppActivated() {
    if (!mIsPaused) return;
    mIsPaused = false;
    if (!mIsDoneGeneratingBoard) return;
    mStartTimeMiliseconds += now() - mPauseTimeMiliseconds;
    updateClock();
    if (mClockTimer->running()) scheduleClockTick();
}

// Speeds in seconds per word. N: words on this board; L: this game's length in seconds;
// S and W: the stored seconds and words of all won games before it.

double BoardScreenController::getCurrentGameSpeed() const {
    const int words = mGameAreaController ? mGameAreaController->getNumberOfWords() : 0;
    return words > 0 ? mGameLengthMiliseconds / 1000.0 / words : 0;
}

double BoardScreenController::getPreviousSpeed() const {
    const double seconds = statistic(mSettings, GameState::STATE_TOTAL_NUMBER_OF_SECONDS_PLAYING);
    const double words = statistic(mSettings, GameState::STATE_TOTAL_NUMBER_OF_WORDS_EVER_FOUND_INCLUDING_DUPLICATES);
    return words > 0 ? seconds / words : 0;
}

double BoardScreenController::getNewSpeed() const {
    const double seconds = statistic(mSettings, GameState::STATE_TOTAL_NUMBER_OF_SECONDS_PLAYING);
    const double words = statistic(mSettings, GameState::STATE_TOTAL_NUMBER_OF_WORDS_EVER_FOUND_INCLUDING_DUPLICATES);
    const int boardWords = mGameAreaController ? mGameAreaController->getNumberOfWords() : 0;
    const double total = words + boardWords;
    return total > 0 ? (seconds + mGameLengthMiliseconds / 1000.0) / total : 0;
}

void BoardScreenController::storeStatistics() {
    // The new average is taken before any total changes.
    const CompletedGame game{mGameLengthMiliseconds / 1000.0,
                             mGameAreaController ? mGameAreaController->getNumberOfWords() : 0, getNewSpeed()};
    game.commit(mSettings, mWordsHistory);
}

}  // namespace wordSearch
