// One cell of the letter grid: its clip, grid place, letter, free flag and three overlays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace wordSearch {

/// What a tile asks of its board: a redraw of the cached tiles image once the matched sparkle
/// of a word's last tile has ended.
class TileOwner {
public:
    virtual ~TileOwner() = default;
    /// Draws the found-word liners into the cached tiles image.
    virtual void recacheAfterUncoveringWord() = 0;
};

class TileController : public lu::ControlledEventDispatcher {
public:
    TileController();
    ~TileController() override;

    /// Stores the back reference to the owning board (may be null in tests).
    void setGameAreaController(TileOwner* board);
    /// Takes the tile clip as drawing and container, and the liner clip made from the liner
    /// template; detaches the overlays and the hotspot, switches pointer input off.
    void setTileClip(platform::MovieClipPtr tileClip, platform::MovieClipPtr liner);
    /// Stores the top-left corner in grid coordinates and moves the clip there.
    void setPosition(int x, int y);
    /// Stores the grid coordinates.
    void setRowAndColumnIndex(int row, int column);
    /// Row, -1 until set.
    int getRowIndex() const { return mRowIndex; }
    /// Column, -1 until set.
    int getColumnIndex() const { return mColumnIndex; }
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
    /// Sets the letter ("" for an empty cell).
    void setValue(const std::string& value);
    /// The letter; "" for an empty cell.
    const std::string& getValue() const { return mValue; }
    /// Colour (0xRRGGBB) of the letter.
    void setTextColor(uint32_t color);
    /// The tile clip (null before setTileClip).
    const platform::MovieClipPtr& getContainerDisplayObject() const { return mTileClip; }
    /// The letter field (null when the template lacks one).
    const platform::TextFieldPtr& getContentDisplayObject() const { return mLetterField; }
    /// The found-word liner clip.
    const platform::MovieClipPtr& getHighlighterClip() const { return mLiner; }
    /// The hint sparkle clip.
    const platform::MovieClipPtr& getSparkleClip() const { return mSparkle; }
    /// The matched sparkle clip.
    const platform::MovieClipPtr& getMatchedSparkleClip() const { return mMatchedSparkle; }
    /// The on-screen layer for sparkles.
    void setHighlighterLayer(const platform::DisplayObjectContainerPtr& layer);
    /// The off-screen layer whose content is drawn into the tiles image.
    void setPermanentHighlighterLayer(const platform::DisplayObjectContainerPtr& layer);
    /// True until a found word covers the cell.
    bool isFree() const { return mIsFree; }
    /// free false: marks the tile used, shows the liner and (unless restoring) the matched
    /// sparkle. free true only sets the flag. The liner stays on the permanent layer, which
    /// is never shown: every redraw of the tiles image draws it once.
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
    /// Detaches the sparkle, the hint ring and the liner; hides and detaches the matched sparkle.
    void removeAllOverlays();
    /// Releases the clip, the overlays and every subscription.
    void cleanup() override;

private:
    void onSparkleFrame(platform::Event& event);
    void onMatchedSparkleFrame(platform::Event& event);
    double hotspotWidth() const;
    double hotspotHeight() const;

    TileOwner* mBoard = nullptr;
    platform::MovieClipPtr mTileClip;
    platform::DisplayObjectPtr mHotspot;
    platform::TextFieldPtr mLetterField;
    platform::MovieClipPtr mSparkle;
    platform::MovieClipPtr mMatchedSparkle;
    platform::MovieClipPtr mHintRing;
    platform::MovieClipPtr mLiner;
    std::weak_ptr<platform::DisplayObjectContainer> mHighlightLayer;
    std::weak_ptr<platform::DisplayObjectContainer> mPermanentHighlightLayer;
    std::string mValue;
    int mRowIndex = -1;
    int mColumnIndex = -1;
    double mXPosition = 0;
    double mYPosition = 0;
    bool mIsFree = true;
    bool mShouldSignalCache = false;
};

}  // namespace wordSearch
