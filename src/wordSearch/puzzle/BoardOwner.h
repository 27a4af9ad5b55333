// What the board asks of the screen that owns it: progress text, game-over state, the end popup,
// and the in-game menu's state.
#pragma once

#include <string>

namespace wordSearch {

class BoardOwner {
public:
    virtual ~BoardOwner() = default;
    /// Shows a loader message ("37% GENERATED") while the board is built.
    virtual void updateLoaderProgressMessage(const std::string& text) = 0;
    /// True while no game runs; the board then refuses new selections.
    virtual bool isGameOver() const = 0;
    /// The last word has been found (called once per won board, after the end wait).
    virtual void showEndGamePopup() = 0;
    /// True while the in-game menu covers the board; the board then refuses new selections.
    virtual bool isInGameMenuVisible() const = 0;
    /// The in-game menu offers dim or undim as the setting "isDimOn" says.
    virtual void updateInGameMenuDimState() = 0;
    /// Milliseconds of play on this board so far (kept in a saved game).
    virtual double getElapsedTimeMiliseconds() const = 0;
};

}  // namespace wordSearch
