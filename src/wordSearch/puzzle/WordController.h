// One hidden word of the board as drawn: its run of tiles, its entry on the word list, the hint
// and the finder. Its text, found state and hinted letters are the board state's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace wordSearch {

class BoardState;
class TileController;

class WordController : public lu::ControlledEventDispatcher {
public:
    /// Frame ticks between two letters of the finder's sweep.
    static constexpr int FINDER_TICKS_PER_LETTER = 7;
    /// The smallest text size a long word on the list is set in to fit its box.
    static constexpr double MIN_WORD_TEXT_SIZE = 16;

    /// Shows listed word `index` of `state`: keeps the run (first letter first; the board owns
    /// the tiles) and the entry clip made from `WordPanel` (null: the word has no entry and
    /// stays invisible on the list).
    WordController(const BoardState& state, int index, std::vector<TileController*> tiles,
                   platform::MovieClipPtr entry);
    ~WordController() override;

    /// The word as the tiles spell it.
    const std::string& getWord() const;
    /// Its index among the board state's words (placement order).
    int index() const { return mIndex; }
    /// The word's own run of tiles.
    const std::vector<TileController*>& getTileControllersArray() const { return mArrayOfTileControllers; }
    /// The first tile, or null without tiles.
    TileController* getStartingTile() const;
    /// The last tile, or null without tiles.
    TileController* getEndingTile() const;
    /// Column step from the first tile to the second: -1, 0 or 1.
    int getDirectionX() const;
    /// Row step from the first tile to the second: -1, 0 or 1 (rows grow down).
    int getDirectionY() const;
    /// True when that very tile is one of the word's tiles.
    bool isUsing(const TileController* tile) const;
    /// Shows the solved marker; calling it again changes nothing.
    void markAsSolved();
    /// True once the word has been found.
    bool isSolved() const;
    /// The solved marker, for the list to re-parent and place (null without an entry).
    const platform::MovieClipPtr& getSolvedMarker() const { return mMarker; }
    /// The marker's x inside the entry, as the template places it.
    int getMarkerXPos() const { return mMarkerXPos; }
    /// The marker's y inside the entry, as the template places it.
    int getMarkerYPos() const { return mMarkerYPos; }
    /// The entry clip (null without one).
    const platform::MovieClipPtr& getClip() const { return mEntry; }
    /// Which found word this was (0 for the first found on the board), -1 until found.
    int getFoundSlot() const;
    /// Colours the entry's marker band (`mc_checkmark/mc_colour`) in its liner's colour.
    void setFoundColour(uint32_t colour);
    /// Shows the board state's hinted letters: the last one sparkles, and every one keeps a ring.
    void showHint();
    /// Takes the rings away.
    void clearHint();
    /// Sparkles the letters one after another, one every 7 frame ticks.
    void showFinder();
    /// True while a finder sweep runs.
    bool isShowingFinder() const { return mIsShowingFinder; }
    /// Stops the finder, drops listeners, takes entry and marker off the display.
    void cleanup() override;

private:
    void onFinderFrame(platform::Event& event);
    void stopFinder();

    const BoardState& mState;
    int mIndex;
    std::vector<TileController*> mArrayOfTileControllers;
    platform::MovieClipPtr mEntry;
    /// Off-display node whose frame tick drives the finder sweep.
    platform::SpritePtr mTicker;
    platform::MovieClipPtr mMarker;
    platform::TextFieldPtr mWordField;
    int mMarkerXPos = 0;
    int mMarkerYPos = 0;
    int mCurrentFinderTileControllerIndex = 0;
    int mShowingFinderFrameCount = 0;
    bool mIsShowingFinder = false;
};

/// The line of text above the grid that shows the letters under the player's drag.
class WordBarController : public lu::ControlledEventDispatcher {
public:
    /// Keeps the bar clip (mouse input off) and finds `textField_highlightedWord`.
    explicit WordBarController(platform::MovieClipPtr bar);
    /// Empties the text.
    void restart();
    /// Shows that text unchanged; "" empties the bar.
    void setWord(const std::string& text);
    /// The text shown now.
    std::string getWord() const;
    /// Drops listeners and the clip, empties the text.
    void cleanup() override;

private:
    platform::MovieClipPtr mBar;
    platform::TextFieldPtr mField;
};

}  // namespace wordSearch
