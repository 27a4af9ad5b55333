// The words of the current board and their list beside the grid: marks, sorting, caching. The
// words themselves, what is found and what is hinted are the board state's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"

namespace platform {
class AssetLibrary;
}  // namespace platform

namespace lu {
class SwipeControl;
}

namespace wordSearch {

class BoardState;
class Random;

class TileController;
class WordController;
class WordListScroller;

/// One listed word as a saved game keeps it.
struct WordSaveRecord {
    std::string word;
    int tileRowIndex = 0;
    int tileColumnIndex = 0;
    int directionX = 0;
    int directionY = 0;
    bool isSolved = false;
    bool operator==(const WordSaveRecord&) const = default;
};

class WordListPanelController : public lu::ControlledEventDispatcher {
public:
    /// Every entry stands at this x inside the panel.
    static constexpr double ENTRY_X = 10;
    /// A found word's entry is scrolled to this far below the top of the visible area.
    static constexpr double SCROLL_MARGIN = 20;
    /// The template of one entry.
    static constexpr const char* ENTRY_TEMPLATE = "WordPanel";
    /// The child of the list's clip that holds `mc_panel` and clips it to its resting area.
    static constexpr const char* VIEW = "mc_view";

    /// Takes `mc_view/mc_panel`, `btn_up` and `btn_down` from `container` (null: a list without
    /// display); shows the words of `state`; entries are made from `library` (null: entries
    /// without clips). Hints and the finder draw their word from `random`.
    WordListPanelController(const platform::MovieClipPtr& container, bool useTouch, BoardState& state,
                            Random& random, const platform::AssetLibrary* library);
    ~WordListPanelController() override;

    /// Lists the word that the run of tiles spells, in the board state and with its entry
    /// below the others.
    void addWord(const std::vector<TileController*>& tiles);
    /// Draws the entries into the cached image, at the stage's contentsScaleFactor, and shows it
    /// in their place; a change of that scale draws them again.
    void finishAddingWord();
    /// Longest word first, then re-lays out and re-caches.
    void sortListByLength();
    /// Ascending text order, then re-lays out and re-caches.
    void sortListByAlphabet();
    /// Comparison by length: 1 when a is shorter, -1 when longer, 0 when equal.
    static int sortByLength(const WordController& a, const WordController& b);
    /// Comparison by text: 1 when a sorts after b, -1 before, 0 equal.
    static int sortByAlphabet(const WordController& a, const WordController& b);
    /// Puts every found word's marker above the image beside its entry.
    void markAsSolvedAfterSorting();
    /// Marks the first word with exactly that text found; false when none has it.
    bool markAsSolved(const std::string& word, bool scroll = true);
    /// The first word with exactly that text, or null.
    WordController* getWordController(const std::string& word) const;
    /// Number of listed words.
    int getTotalNumberOfWords() const;
    /// Number of words found since the last restart.
    int getSolvedNumberOfWords() const;
    /// True when no word is left to find (an empty list counts as all found).
    bool areAllSolved() const;
    /// True when some listed word uses that very tile.
    bool isUsing(const TileController* tile) const;
    /// True when the list is longer than its visible area.
    bool isClipped() const;
    /// Hints a random unfound word (its next letter sparkles, its hinted letters keep rings);
    /// false when all are found. The rings of a word hinted before go, unless the same word
    /// is picked again.
    bool showHint();
    /// The word whose hint rings show, or null.
    const WordController* getHintedWord() const;
    /// Sweeps the letters of a random unfound word; false when all are found.
    bool showFinder();
    /// A random unfound word, or null when all are found.
    WordController* getUnsolvedWordController();
    /// True when the run's letters spell a listed word exactly.
    bool isOnWordsList(const std::vector<TileController*>& tiles) const;
    /// One record per word in display order.
    std::vector<WordSaveRecord> getSaveData() const;
    /// The words in display order.
    const std::vector<std::unique_ptr<WordController>>& getWordControllers() const { return mArrayOfWordControllers; }
    /// The board state's indices of the words in display order.
    std::vector<int> displayOrder() const;
    /// The swipe control of the panel (null without a panel).
    lu::SwipeControl* getSwipeControl() const { return mSwipeControl.get(); }
    /// The panel clip (null without one).
    const platform::MovieClipPtr& getPanelClip() const { return mPanel; }
    /// The arrows and the wheel (null without a panel).
    WordListScroller* getScroller() const { return mScroller.get(); }
    /// Empties the list and returns the panel to its resting position.
    void restart();
    /// Releases the words, the image, the swipe control and the panel.
    void cleanup() override;

private:
    template <class Compare>
    void sortAndRelayout(Compare compare);
    void placeMarker(const WordController& word);
    /// The controller of the board state's word `index`, or null.
    WordController* controllerOf(int index) const;
    double entryHeight() const;
    void releaseCachedImage();
    /// The window's pixels a unit (the stage's contentsScaleFactor; 1 without a runtime).
    static double pixelScale();
    void onContentsScaleChange(platform::Event& event);

    std::unique_ptr<lu::SwipeControl> mSwipeControl;
    platform::MovieClipPtr mPanel;
    BoardState& mState;
    std::vector<std::unique_ptr<WordController>> mArrayOfWordControllers;
    platform::BitmapDataPtr mCachedImage;
    platform::BitmapPtr mCachedImageNode;
    /// The image holds the listed words (not while words are being added, nor after a restart).
    bool mImageShowsTheWords = false;
    double mRestingHeight = 0;
    std::unique_ptr<WordListScroller> mScroller;
    Random& mRandom;
    const platform::AssetLibrary* mLibrary;
};

}  // namespace wordSearch
