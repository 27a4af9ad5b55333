// One cell of the letter grid as drawn: its clip, grid place and its sparkles and hint ring; its
// letter and whether a found word covers it are the board state's, shown here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "wordSearch/model/board/Cell.h"

namespace wordSearch {

class BoardState;

/// What a tile asks of its board: a redraw of the cached tiles image once the matched sparkle
/// of a word's last tile has ended.
class TileOwner {
public:
    virtual ~TileOwner() = default;
    /// Draws the found words' marks into the cached tiles image.
    virtual void recacheAfterUncoveringWord() = 0;
};

class TileController : public lu::ControlledEventDispatcher {
public:
    TileController();
    ~TileController() override;

    /// Stores the back reference to the owning board (may be null in tests).
    void setGameAreaController(TileOwner* board);
    /// The board state whose cell this tile shows (at its row and column).
    void setBoardState(BoardState* state) { mState = state; }
    /// Takes the tile clip as drawing and container; detaches the overlays and the hotspot,
    /// switches pointer input off.
    void setTileClip(platform::MovieClipPtr tileClip);
    /// Stores the top-left corner in grid coordinates and moves the clip there.
    void setPosition(int x, int y);
    /// Stores the grid coordinates.
    void setRowAndColumnIndex(int row, int column);
    /// Row, -1 until set.
    int getRowIndex() const { return mRowIndex; }
    /// Column, -1 until set.
    int getColumnIndex() const { return mColumnIndex; }
    /// The grid cell (row, column).
    Cell cell() const { return {mRowIndex, mColumnIndex}; }
    /// The cell's left edge in grid coordinates.
    double getXPosition() const { return mXPosition; }
    /// The cell's top edge in grid coordinates.
    double getYPosition() const { return mYPosition; }
    /// Hotspot width times the tile scale.
    double getWidth() const;
    /// Hotspot height times the tile scale.
    double getHeight() const;
    /// Half the hotspot height times the tile scale.
    double getHalfHeight() const;
    /// The tile clip's horizontal scale (1 without a clip).
    double getScalingFactor() const;
    /// Sets the cell's letter in the board state and shows it ("" for an empty cell).
    void setValue(const std::string& value);
    /// The cell's letter; "" for an empty cell (and without a board state).
    std::string getValue() const;
    /// Colour (0xRRGGBB) of the letter.
    void setTextColor(uint32_t color);
    /// The tile clip (null before setTileClip).
    const platform::MovieClipPtr& getContainerDisplayObject() const { return mTileClip; }
    /// The letter field (null when the template lacks one).
    const platform::TextFieldPtr& getContentDisplayObject() const { return mLetterField; }
    /// The hint sparkle clip.
    const platform::MovieClipPtr& getSparkleClip() const { return mSparkle; }
    /// The matched sparkle clip.
    const platform::MovieClipPtr& getMatchedSparkleClip() const { return mMatchedSparkle; }
    /// The on-screen layer for sparkles.
    void setHighlighterLayer(const platform::DisplayObjectContainerPtr& layer);
    /// True until a found word covers the cell.
    bool isFree() const;
    /// free false: marks the cell used and (unless restoring) plays the matched sparkle. free
    /// true only marks it free. (The found word's mark is the highlighter's.)
    void setFree(bool free, bool restoring);
    /// Plays the hint sparkle from its first frame, or takes it away.
    void showSparkle(bool on = true);
    /// Plays the matched sparkle from its first frame, or takes it away.
    void showMatchedSparkle(bool on = true);
    /// The end of the matched sparkle will ask the board for a redraw.
    void setShouldSignalCacheAfterMatchedSparkleAnimation();
    /// True while the matched sparkle is attached and before its last frame.
    bool isStillDoingMatchedHighlight() const;
    /// Shows the ring of a hinted letter on the highlight layer, or takes it away.
    void showHintRing(bool on = true);
    /// True while the hint ring is shown.
    bool isShowingHintRing() const;
    /// The hint ring clip (null when the tile set has none).
    const platform::MovieClipPtr& getHintRingClip() const { return mHintRing; }
    /// Detaches the sparkle and the hint ring; hides and detaches the matched sparkle.
    void removeAllOverlays();
    /// Back to a tile of a new board, keeping its clips: no letter, free, fully opaque, no
    /// overlay showing or playing.
    void resetForNewBoard();
    /// Releases the clip, the overlays and every subscription.
    void cleanup() override;

private:
    /// Nothing signalled, every overlay stopped and detached.
    void resetOverlays();
    void onSparkleFrame(platform::Event& event);
    void onMatchedSparkleFrame(platform::Event& event);
    double hotspotWidth() const;
    double hotspotHeight() const;

    TileOwner* mBoard = nullptr;
    BoardState* mState = nullptr;
    platform::MovieClipPtr mTileClip;
    platform::DisplayObjectPtr mHotspot;
    platform::TextFieldPtr mLetterField;
    platform::MovieClipPtr mSparkle;
    platform::MovieClipPtr mMatchedSparkle;
    platform::MovieClipPtr mHintRing;
    std::weak_ptr<platform::DisplayObjectContainer> mHighlightLayer;
    int mRowIndex = -1;
    int mColumnIndex = -1;
    double mXPosition = 0;
    double mYPosition = 0;
    bool mShouldSignalCache = false;
};

}  // namespace wordSearch
