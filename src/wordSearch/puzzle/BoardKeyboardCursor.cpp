// The board's keyboard cursor: moving, the cursor tile's square, and the selection by keys.
#include "wordSearch/puzzle/BoardKeyboardCursor.h"

#include <algorithm>

#include "wordSearch/puzzle/BoardLayers.h"
#include "wordSearch/puzzle/BoardOwner.h"
#include "wordSearch/puzzle/GameAreaController.h"

namespace wordSearch {

namespace {

/// The step of an arrow key (rows, columns), or none.
std::optional<Cell> arrowStep(const std::string& key) {
    if (key == "Left") return Cell{0, -1};
    if (key == "Right") return Cell{0, 1};
    if (key == "Up") return Cell{-1, 0};
    if (key == "Down") return Cell{1, 0};
    return std::nullopt;
}

// The three names are alternatives for one action; whether a press opens or ends a selection is
// decided in focusKey by the drag state, not by the key.
bool isSelectKey(const std::string& key) { return key == "Space" || key == "Return" || key == "Keypad Enter"; }

}  // namespace

BoardKeyboardCursor::BoardKeyboardCursor(GameAreaController& board, BoardOwner& owner,
                                         std::shared_ptr<platform::DisplayObject> grid)
    : mBoard(board), mOwner(owner), mGrid(grid) {
    listenToEvent(mBoard, GameAreaController::EVENT_BOARD_GENERATION_COMPLETE,
                  platform::Listener(this, &BoardKeyboardCursor::onBoardReady));
}

BoardKeyboardCursor::~BoardKeyboardCursor() = default;

// Boards can differ in size, so a cell kept from the previous one could lie outside the new grid;
// row 0, column 0 exists on any board that canFocus accepts.
void BoardKeyboardCursor::onBoardReady(platform::Event&) { mCell = {0, 0}; }

// The row and column checks also protect focusKey: with no rows or columns its clamp would get an
// upper bound of -1, below the lower bound of 0, which std::clamp does not allow.
bool BoardKeyboardCursor::canFocus() const {
    return mBoard.isReady() && mBoard.getNumberOfRows() > 0 && mBoard.getNumberOfColumns() > 0 &&
           !mOwner.isGameOver() && !mOwner.isInGameMenuVisible();
}

platform::Point BoardKeyboardCursor::centreOnStage() const {
    const GridLayout& layout = mBoard.getGridLayout();
    // The layout gives the tile's top-left corner in grid coordinates, so half a tile is added
    // each way; the highlight layer, whose origin is the grid's corner, then converts the point to
    // the stage.
    const platform::Point centre{layout.left(mCell) + layout.width / 2, layout.top(mCell) + layout.height / 2};
    return mBoard.getLayers().highlightLayer()->localToGlobal(centre);
}

platform::Rectangle BoardKeyboardCursor::focusArea() const {
    if (!canFocus()) return FocusStop::focusArea();
    const GridLayout& layout = mBoard.getGridLayout();
    const auto& layer = mBoard.getLayers().highlightLayer();
    // Both corners are converted, and the size is taken from their difference, so the square comes
    // out in stage units even when the board is shown scaled.
    const platform::Point topLeft = layer->localToGlobal({layout.left(mCell), layout.top(mCell)});
    const platform::Point bottomRight =
        layer->localToGlobal({layout.left(mCell) + layout.width, layout.top(mCell) + layout.height});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

bool BoardKeyboardCursor::focusKey(const std::string& key, bool repeat) {
    if (!canFocus()) return false;
    if (const auto step = arrowStep(key)) {
        // At column 9 of 10, Right gives clamp(10, 0, 9) = 9: the cursor stays put, yet the key
        // still counts as handled.
        mCell = {std::clamp(mCell.row + step->row, 0, mBoard.getNumberOfRows() - 1),
                 std::clamp(mCell.column + step->column, 0, mBoard.getNumberOfColumns() - 1)};
        // An open selection follows the cursor as it would follow the pointer.
        if (mBoard.isDragging()) mBoard.handleMouseMove(centreOnStage());
        return true;
    }
    if (!isSelectKey(key)) return false;
    // A held key neither opens nor ends a second selection.
    if (repeat) return true;
    // The drag state is the board's own, so a selection opened with the pointer can be ended by
    // key.
    if (mBoard.isDragging())
        mBoard.judgeSecondPoint();
    else
        mBoard.handleTileControllerClicked(centreOnStage());
    return true;
}

}  // namespace wordSearch
