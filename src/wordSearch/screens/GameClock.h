// The board screen's game clock: its zero, its pause while the application is inactive, and the
// time shown in `textField_time`, written only when it changes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class TextField;
}

namespace wordSearch {

class GameClock {
public:
    /// Shows the time in `field` (null: the clock counts without showing).
    explicit GameClock(std::shared_ptr<platform::TextField> field);

    /// A new board is on its way: not counting, not paused.
    void reset();
    /// The board is ready: counting starts from `elapsedMiliseconds` already played (a continued
    /// game). Started while paused, it counts from the resume.
    void start(double elapsedMiliseconds);
    /// The application became inactive: inactive time is never counted.
    void pause();
    /// The application is active again: the clock goes on where it stopped.
    void resume();
    bool isPaused() const { return mIsPaused; }

    /// Works out the game length and shows it, unless paused. A length that comes out negative
    /// (a clock that went backwards) starts the clock again from zero.
    void update();
    /// Shows a game length that does not run (a board finished before), without counting.
    void show(double gameLengthMiliseconds);
    /// Now minus the clock's zero, at the moment of the call.
    double getElapsedTimeMiliseconds() const;
    /// The game length as update() last computed it.
    int32_t getGameLengthMiliseconds() const { return mGameLengthMiliseconds; }
    /// Milliseconds until the shown time next changes, or nullopt while paused or not started.
    std::optional<double> millisecondsUntilShownTimeChanges() const;

private:
    static double now();
    /// Writes the game length into the field when its text changed.
    void showLength();

    std::shared_ptr<platform::TextField> mClockField;
    bool mIsStarted = false;
    bool mIsPaused = false;
    double mStartTimeMiliseconds = 0;
    double mPauseTimeMiliseconds = 0;
    int32_t mGameLengthMiliseconds = 0;
    std::string mLastTimeString;
};

}  // namespace wordSearch
