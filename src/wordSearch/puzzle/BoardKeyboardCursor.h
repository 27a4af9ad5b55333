// The board's keyboard cursor: a focus stop over the grid that moves tile by tile and makes
// selections through the same operations as the pointer.
#pragma once

#include <memory>
#include <string>

#include "libs/events/ControlledEventDispatcher.h"
#include "libs/ui/FocusStop.h"
#include "platform/events/Event.h"
#include "platform/geom/Geometry.h"
#include "wordSearch/model/board/Cell.h"

namespace wordSearch {

class BoardOwner;
class GameAreaController;

/// At every board that becomes ready the cursor stands on the top-left tile; the focus ring
/// draws it once a key has been used. The arrows move it one tile and stop at the edges. Space
/// or Return opens a selection at it, as a press on that tile does; the arrows then aim the
/// selection at the cursor, snapped to a straight run as a drag is; Space or Return again ends
/// and judges it, as a second click does. (Escape, the screen's, cancels it.)
class BoardKeyboardCursor : public lu::ControlledEventDispatcher, public lu::FocusStop {
public:
    /// `grid` is the node the board draws in (`mc_gameArea`): the stop's place in the Tab order.
    BoardKeyboardCursor(GameAreaController& board, BoardOwner& owner, std::shared_ptr<platform::DisplayObject> grid);
    ~BoardKeyboardCursor() override;

    /// The tile the cursor stands on.
    Cell cell() const { return mCell; }

    std::shared_ptr<platform::DisplayObject> focusNode() const override { return mGrid.lock(); }
    /// The cursor tile's square.
    platform::Rectangle focusArea() const override;
    /// While a board is ready and in play, with the in-game menu closed.
    bool canFocus() const override;
    bool focusKey(const std::string& key, bool repeat) override;

private:
    void onBoardReady(platform::Event& event);
    /// The cursor's tile centre on the stage: where the pointer would press it.
    platform::Point centreOnStage() const;

    GameAreaController& mBoard;
    BoardOwner& mOwner;
    std::weak_ptr<platform::DisplayObject> mGrid;
    Cell mCell;
};

}  // namespace wordSearch
