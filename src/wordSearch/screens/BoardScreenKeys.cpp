// BoardScreenKeys: the board screen's key actions, its Tab order and the grid's cursor.
#include "wordSearch/screens/BoardScreenKeys.h"

#include "libs/ui/LuButton.h"
#include "libs/ui/LuMenuContainer.h"
#include "wordSearch/puzzle/BoardKeyboardCursor.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/screens/BoardScreenController.h"

namespace wordSearch {

namespace {
// Sets up the screen's key scope once in the constructor, then puts the grid's cursor into it when
// the board arrives through attachBoard. The grid clip found in the constructor serves both as the
// first Tab panel and as the clip handed to the cursor.
constexpr const char* GRID = "mc_gameArea";
}

BoardScreenKeys::BoardScreenKeys(lu::KeyScope& keys, BoardScreenController& screen, const lu::LuButton& menuButton)
    : mKeys(keys), mScreen(screen) {
    const lu::LuButton* menu = &menuButton;
    mKeys.setBack([this, menu] {
        // The board is looked up at each press because it can still be null here. A press that
        // cancels a selection is used up, so the menu stays closed.
        if (GameAreaController* board = mScreen.board(); board && board->cancelSelection()) return;
        lu::KeyScope::pressFirstShown({menu});
    });
    mKeys.setKey(lu::KeyScope::COPY, [this] { mScreen.copyBoardCode(); });
    if (const auto& clip = mScreen.getClip()) mGrid = clip->getChildByName(GRID);
    mKeys.setPanels({mGrid, mScreen.menuContainer().getBar()});
    mKeys.setFirst({mGrid});
}

BoardScreenKeys::~BoardScreenKeys() = default;

void BoardScreenKeys::attachBoard(GameAreaController& board) {
    mCursor = std::make_unique<BoardKeyboardCursor>(board, mScreen, mGrid);
    mKeys.addStop(*mCursor);
    mKeys.setDefaultStop(mCursor.get());
}

void BoardScreenKeys::detachBoard() { mCursor.reset(); }

}  // namespace wordSearch
