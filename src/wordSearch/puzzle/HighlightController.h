// Draws the player's selection as one band over its run of tiles (a miss in a look of its own,
// shaking), and marks found words with bands in the liner's colours.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/Graphics.h"
#include "wordSearch/model/board/Cell.h"
#include "wordSearch/puzzle/FoundWordMarks.h"
#include "wordSearch/puzzle/StrokeLook.h"

namespace platform {
class AssetLibrary;
}

namespace wordSearch {

class TileController;
class TileGrid;

class HighlightController : public lu::ControlledEventDispatcher {
public:
    /// The shake of a failed run: offsets per tick, as parts of the shake's reach.
    static constexpr double SHAKE_OFFSETS[] = {1, -1, 0.8, -0.8, 0.55, -0.55, 0.3, -0.3, 0};
    /// The shake's reach: this part of a tile's width, and never less than SHAKE_MIN_UNITS, so
    /// that it reads on the small tiles of a 20 × 20 board.
    static constexpr double SHAKE_TILE_PART = 0.15;
    static constexpr double SHAKE_MIN_UNITS = 6;
    /// The default templates: the live selection's and the found words'.
    static constexpr const char* DEFAULT_TEMPLATE = "Highlighter";
    static constexpr const char* DEFAULT_LINER_TEMPLATE = "Liner";
    /// The piece of a template whose look a band takes (the lone tile's), and a miss's piece.
    static constexpr const char* LOOK_PIECE = "mc_start_0_0";
    static constexpr const char* MISS_PIECE = "mc_miss";

    /// The band goes into `container`; the looks are the default templates'.
    HighlightController(platform::DisplayObjectContainerPtr container, const platform::AssetLibrary& library);
    ~HighlightController() override;

    /// Where the band goes from the next selection on.
    void setContainerClip(platform::DisplayObjectContainerPtr container);
    /// Gives the tiles by row and column.
    void setGameAreaController(const TileGrid* grid);
    /// Where found words' marks go: the hidden layer drawn over the tiles image.
    void setMarksLayer(platform::DisplayObjectContainerPtr layer);
    /// Takes the live look (and the miss look) from `templateName`, and the found words' look
    /// and colours from `linerTemplate` ("": the default liner): its lone piece, and the
    /// swatches of its hidden `mc_palette` (none: the piece's own colour).
    void reload(const std::string& templateName, const std::string& linerTemplate = "");
    /// Forgets the selection and the found words' marks.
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
    /// Shows the selection as a miss until it goes.
    void showMiss();
    /// One step of the shake of a failed run (`tick` from 1): the band swings left and right,
    /// less each tick, and is back in place from the last tick on.
    void shake(int tick);
    /// Takes the band away and clears the selection.
    void removeHighlighting();
    /// Marks a found word: its tiles become used (and play the matched sparkle unless
    /// restoring), and one band from its first tile to its last goes onto the marks layer in
    /// the liner colour of `colourSlot` (the how-manyth word found, from 0).
    void highlightTiles(const std::vector<TileController*>& tiles, bool restoring, int colourSlot = 0);
    /// The found-word colour (0xRRGGBB) of a slot: the liner palette's colours in turn; without
    /// a palette, nullopt.
    std::optional<uint32_t> linerColour(int colourSlot) const;
    /// The liner palette read at the last reload.
    const std::vector<uint32_t>& linerPalette() const { return mLinerPalette; }
    /// The band that shows the selection.
    const platform::ShapePtr& selectionBand() const { return mBand; }
    /// True while a selection shows.
    bool isShowingSelection() const;
    /// How many tiles the band shows (0 while none shows).
    int tilesShown() const { return isShowingSelection() ? static_cast<int>(mSelectedTiles.size()) : 0; }
    /// True while the selection shows as a miss.
    bool isShowingMiss() const { return mMissShown; }
    /// The found words' marks.
    const FoundWordMarks& marks() const { return mMarks; }
    const StrokeLook& liveLook() const { return mLiveLook; }
    const StrokeLook& missLook() const { return mMissLook; }
    /// Drops the container, the band, the marks, the selection and the board.
    void cleanup() override;

private:
    /// Draws the band for the selected tiles, as a miss or not. `before` holds the cells the
    /// band showed (none when it showed nothing or its look changes): a straight band that
    /// only grows or shrinks at its far end then repaints only there.
    void drawBand(const std::vector<Cell>& before);
    std::vector<Cell> selectedCells() const;
    double tileScale() const;

    const platform::AssetLibrary& mLibrary;
    platform::DisplayObjectContainerPtr mContainer;
    platform::ShapePtr mBand;
    std::vector<TileController*> mSelectedTiles;
    TileController* mStartTile = nullptr;
    const TileGrid* mGrid = nullptr;
    bool mMissShown = false;
    StrokeLook mLiveLook;
    StrokeLook mMissLook;
    std::string mLiveTemplate;
    std::string mLinerTemplate;
    std::vector<uint32_t> mLinerPalette;
    FoundWordMarks mMarks;
};

}  // namespace wordSearch
