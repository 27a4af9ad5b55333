// BoardDimmer: the dim switch's countdown, and the board dimmed at its end.
#include "wordSearch/screens/BoardDimmer.h"

#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/puzzle/GameAreaController.h"

namespace wordSearch {

using platform::Event;
using platform::Listener;

BoardDimmer::BoardDimmer(platform::MovieClipPtr clip, GameState& settings, std::function<void(bool)> showWait,
                         std::function<GameAreaController*()> board)
    : mClip(std::move(clip)), mSettings(settings), mShowWait(std::move(showWait)), mBoard(std::move(board)) {}

void BoardDimmer::start(bool on) {
    mShowWait(true);
    // The setting is stored at once, so it stays changed even if stop() drops the countdown.
    mSettings.setState(GameState::STATE_DIM_IS_ON, on);
    mTarget = on;
    mCount = COUNTDOWN;
    if (mClip) listenToEvent(*mClip, Event::ENTER_FRAME, Listener(this, &BoardDimmer::onFrame));
}

void BoardDimmer::onFrame(Event&) {
    // From 5, five ticks bring the count to 0 and return; the sixth makes it -1 and goes on.
    if (--mCount >= 0) return;
    stop();
    // The board is asked for only now, so one built during the wait is the one dimmed; with none,
    // only the stored setting changes.
    if (GameAreaController* board = mBoard()) board->enableDim(mTarget);
    mShowWait(false);
}

// Leaves the loader as it is: only a finished countdown calls mShowWait(false).
void BoardDimmer::stop() {
    if (mClip) unlistenToEvent(*mClip, Event::ENTER_FRAME, Listener(this, &BoardDimmer::onFrame));
}

void BoardDimmer::cleanup() {
    stop();
    lu::ControlledEventDispatcher::cleanup();
}

}  // namespace wordSearch
