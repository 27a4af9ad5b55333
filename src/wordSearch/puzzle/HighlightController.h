// Draws the player's selection as a chain of pieces and marks found words on the tiles' liners.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "wordSearch/model/board/Cell.h"

namespace platform {
class AssetLibrary;
}

namespace wordSearch {

class TileController;
class TileGrid;

/// The piece state of every cell of a run ("start_1_0", "d_1_0", "start_0_0", ...), for a
/// straight run; every piece shows "start_0_0" when `straight` is false.
std::vector<std::string> pieceStates(const std::vector<Cell>& cells, bool straight);

class HighlightController : public lu::ControlledEventDispatcher {
public:
    /// Selection pieces kept ready; a selection never needs more than 27.
    static constexpr int POOL_SIZE = 40;
    /// The shake of a failed run: offsets per tick, in tile widths.
    static constexpr double SHAKE_OFFSETS[] = {0.09, -0.09, 0.07, -0.07, 0.05, -0.05, 0.03, -0.03, 0};
    /// The default highlighter template.
    static constexpr const char* DEFAULT_TEMPLATE = "Highlighter";

    /// Pool := 40 clips of `Highlighter`; pieces go into `container`.
    HighlightController(platform::DisplayObjectContainerPtr container, const platform::AssetLibrary& library);
    ~HighlightController() override;

    /// Where pieces placed from now on go.
    void setContainerClip(platform::DisplayObjectContainerPtr container);
    /// Gives the tiles by row and column.
    void setGameAreaController(const TileGrid* grid);
    /// Replaces the pool with 40 clips of `templateName`, and takes the found-word colours from
    /// the swatches of `linerTemplate`'s hidden `mc_palette` (none: each liner as drawn).
    void reload(const std::string& templateName, const std::string& linerTemplate = "");
    /// Forgets the selection and hides and detaches every piece.
    void restart();
    /// Starts a selection at a tile.
    void startHighlighting(TileController* tile);
    /// Rebuilds the selection from the start tile to `tile`.
    void highlightTo(TileController* tile);
    /// True when the first and last selected tiles share a row, a column or a diagonal.
    bool isValidHighlight() const;
    /// The selected tiles' letters joined in order.
    std::string getHighlightedWord() const;
    /// The selected tiles.
    const std::vector<TileController*>& getHighlighterTileControllersArray() const { return mSelectedTiles; }
    /// One step of the shake of a failed run (`tick` from 1): the pieces swing left and right
    /// around their tiles, less each tick, and are back in place from the last tick on.
    void shake(int tick);
    /// Detaches the pieces in use and clears the selection.
    void removeHighlighting();
    /// Marks a found word on its tiles' liners (and plays the matched sparkle unless restoring),
    /// in the liner colour of `colourSlot` (the how-manyth word found, from 0).
    void highlightTiles(const std::vector<TileController*>& tiles, bool restoring, int colourSlot = 0);
    /// The found-word colour (0xRRGGBB) of a slot: the liner palette's colours in turn; without
    /// a palette, nullopt.
    std::optional<uint32_t> linerColour(int colourSlot) const;
    /// The liner palette read at the last reload.
    const std::vector<uint32_t>& linerPalette() const { return mLinerPalette; }
    /// The pool's clips (piece j draws selected tile j).
    const std::vector<platform::MovieClipPtr>& pieces() const { return mPool; }
    /// How many pieces the last drawing placed.
    int piecesInUse() const { return mPiecesInUse; }
    /// Drops the container, the pool, the selection and the board.
    void cleanup() override;

    /// Shows only the child "mc_" + state of a piece.
    static void showOnlyState(platform::MovieClip& piece, const std::string& state);

private:
    void fillPool(const std::string& templateName);
    void placePiece(int index, const TileController& tile, double scale);
    void updateLook();

    const platform::AssetLibrary& mLibrary;
    platform::DisplayObjectContainerPtr mContainer;
    std::vector<platform::MovieClipPtr> mPool;
    /// The template the pool was last filled from by reload ("" before).
    std::string mPoolTemplate;
    std::vector<TileController*> mSelectedTiles;
    TileController* mStartTile = nullptr;
    int mPiecesInUse = 0;
    const TileGrid* mGrid = nullptr;
    std::vector<uint32_t> mLinerPalette;
};

}  // namespace wordSearch
