// BoardScreenKeys: the board screen's keyboard: Escape, the copy chord, the Tab order and the
// grid's cursor.
#pragma once

#include <memory>

#include "libs/ui/KeyScope.h"
#include "platform/display/DisplayObjectContainer.h"

namespace lu {
class LuButton;
}

namespace wordSearch {

class BoardKeyboardCursor;
class BoardScreenController;
class GameAreaController;

/// Over the board screen's key scope:
/// - Escape cancels a selection in progress, else presses the bar's menu button;
/// - Ctrl+C (Cmd+C) copies the board's code;
/// - Tab visits the grid first (its cursor), then the bar (Hint, Finder, Help, Menu), then the
///   rest of the screen (the word list's arrows, the sort switch) in reading order;
/// - the arrows, Space and Return go to the grid's cursor whatever else the ring is on.
class BoardScreenKeys {
public:
    BoardScreenKeys(lu::KeyScope& keys, BoardScreenController& screen, const lu::LuButton& menuButton);
    ~BoardScreenKeys();
    BoardScreenKeys(const BoardScreenKeys&) = delete;
    BoardScreenKeys& operator=(const BoardScreenKeys&) = delete;

    /// The screen has made its board (once, at its first game): the cursor stands on its grid.
    void attachBoard(GameAreaController& board);
    /// The board is about to go (the screen's cleanup): the cursor goes first.
    void detachBoard();
    /// The grid's cursor, once a board is attached (else null).
    BoardKeyboardCursor* cursor() const { return mCursor.get(); }

private:
    lu::KeyScope& mKeys;
    BoardScreenController& mScreen;
    std::shared_ptr<platform::DisplayObject> mGrid;
    std::unique_ptr<BoardKeyboardCursor> mCursor;
};

}  // namespace wordSearch
