// The game clock: the platform's millisecond clock less the time the application was away.
#include "wordSearch/screens/GameClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "libs/utils/Util.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Runtime.h"

namespace wordSearch {

GameClock::GameClock(std::shared_ptr<platform::TextField> field) : mClockField(std::move(field)) {}

double GameClock::now() { return platform::getTimer(); }

void GameClock::reset() {
    mIsStarted = false;
    mIsPaused = false;
}

void GameClock::start(double elapsedMiliseconds) {
    mIsStarted = true;
    mStartTimeMiliseconds = now() - elapsedMiliseconds;
    // A board that becomes ready while the application is inactive starts counting when the
    // application comes back.
    if (mIsPaused) mPauseTimeMiliseconds = now();
}

void GameClock::pause() {
    if (mIsPaused) return;
    if (mIsStarted) mPauseTimeMiliseconds = now();
    mIsPaused = true;
}

void GameClock::resume() {
    if (!mIsPaused) return;
    mIsPaused = false;
    if (!mIsStarted) return;
    mStartTimeMiliseconds += now() - mPauseTimeMiliseconds;
}

void GameClock::update() {
    if (mIsPaused) return;
    mGameLengthMiliseconds = static_cast<int32_t>(now() - mStartTimeMiliseconds);
    if (mGameLengthMiliseconds < 0) {
        mStartTimeMiliseconds = now();
        mGameLengthMiliseconds = 0;
    }
    showLength();
}

void GameClock::show(double gameLengthMiliseconds) {
    mIsStarted = false;
    const double longest = std::numeric_limits<int32_t>::max();
    mGameLengthMiliseconds = static_cast<int32_t>(std::clamp(gameLengthMiliseconds, 0.0, longest));
    showLength();
}

void GameClock::showLength() {
    const std::string text = lu::Util::getTimeStringFromMiliseconds(mGameLengthMiliseconds);
    if (text == mLastTimeString) return;
    if (mClockField) mClockField->setText(text);
    mLastTimeString = text;
}

double GameClock::getElapsedTimeMiliseconds() const { return now() - mStartTimeMiliseconds; }

std::optional<double> GameClock::millisecondsUntilShownTimeChanges() const {
    if (!mIsStarted || mIsPaused) return std::nullopt;
    // The shown time changes when the length reaches the next whole second; a microsecond more
    // keeps rounding from waking it just before, for a second wake.
    const double length = std::max(0.0, getElapsedTimeMiliseconds());
    return (std::floor(length / 1000) + 1) * 1000 - length + 0.001;
}

}  // namespace wordSearch
