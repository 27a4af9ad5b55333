// BoardDimmer: the in-game menu's dim switch, carried out after a short wait with the loader up.
#pragma once

#include <cstdint>
#include <functional>

#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/MovieClip.h"

namespace wordSearch {

class GameAreaController;
class GameState;

class BoardDimmer : public lu::ControlledEventDispatcher {
public:
    /// Frame ticks counted down (from this value, applied below 0) before a dim change shows.
    static constexpr int32_t COUNTDOWN = 5;

    /// Counts on the frame ticks of `clip`; `showWait(true)` puts the loader up while the wait
    /// lasts and `showWait(false)` takes it down; `board` is the board to dim (null: none yet).
    BoardDimmer(platform::MovieClipPtr clip, GameState& settings, std::function<void(bool)> showWait,
                std::function<GameAreaController*()> board);

    /// Stores the dim setting and dims the board (or not) once the countdown has run.
    void start(bool on);
    /// Drops a countdown that is running.
    void stop();
    void cleanup() override;

private:
    void onFrame(platform::Event& event);

    platform::MovieClipPtr mClip;
    GameState& mSettings;
    std::function<void(bool)> mShowWait;
    std::function<GameAreaController*()> mBoard;
    int32_t mCount = 0;
    bool mTarget = false;
};

}  // namespace wordSearch
