// The board: builds a grid frame by frame, takes the player's selections, finds words, keeps
// the cached drawing, and tells its screen when the last word is found.
//
// Sections of the implementation:
//   GameAreaController.cpp  — construction, restart and layout, the build jobs, completion,
//                             caching and dim, cleanup
//   GameAreaSelection.cpp   — nearest tile, selection by mouse and touch, matching, the release
//                             and end-of-game waits, hints
//   GameAreaSnapshot.cpp    — the saved-game record, and rebuilding a board from one
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/amf3/Value.h"
#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/events/Event.h"
#include "wordSearch/model/board/BoardState.h"
#include "wordSearch/model/board/CellPicker.h"
#include "wordSearch/model/board/Direction.h"
#include "wordSearch/model/codes/BoardDeal.h"
#include "wordSearch/model/generation/BoardBuild.h"
#include "wordSearch/model/persistence/BoardSnapshot.h"
#include "wordSearch/model/services/Random.h"
#include "wordSearch/puzzle/BoardLook.h"
#include "wordSearch/puzzle/TileController.h"
#include "wordSearch/puzzle/TileGrid.h"
#include "wordSearch/puzzle/TilePreparer.h"

namespace platform {
class AssetLibrary;
class SoundManager;
class Stage;
}  // namespace platform

namespace wordSearch {

class Random;

class BoardLayers;
class BoardOwner;
class GameState;
class HighlightController;
class SavedGameState;
class WordBarController;
class WordListPanelController;
class WordsDictionary;
class WordsState;

class GameAreaController : public lu::ControlledEventDispatcher, public TileOwner {
public:
    /// Raised once per board when it is ready for play.
    static constexpr const char* EVENT_BOARD_GENERATION_COMPLETE = "EVENT_BOARD_GENERATION_COMPLETE";
    /// Frame ticks a failed selection stays on screen (shaking), and ticks a lifted finger
    /// has to come back before its drag is judged.
    static constexpr int RELEASE_WAIT_TICKS = 10;
    /// A press this far (in tile widths) outside every tile still picks the nearest tile.
    static constexpr double PRESS_MARGIN_TILES = 0.5;
    /// A touch shorter than this (milliseconds) is a tap.
    static constexpr double TAP_WINDOW_MS = 300;
    /// A tap leaves fewer tiles than this selected.
    static constexpr int TAP_MAX_TILES = 3;
    /// The end popup is shown once the count of ticks after the last word exceeds this.
    static constexpr int END_GAME_WAIT_TICKS = 60;
    /// Word bar prompts before the first drag.
    static constexpr const char* PROMPT_TOUCH = "TOUCH AND SWIPE THE GRIDS";
    static constexpr const char* PROMPT_MOUSE = "CLICK AND DRAG ACROSS WORD";
    /// Opacity of a tile that no listed word uses while dimming is on.
    static constexpr double DIMMED_ALPHA = 0.25;

    /// Tiles given their letters per frame tick while a saved board is rebuilt.
    static constexpr int REBUILD_TILES_PER_TICK = 20;
    /// Milliseconds of a frame tick that building a new board may take; the steps of one tick
    /// run until this has passed (at least one step a tick).
    static constexpr double BUILD_BUDGET_MS = 4;

    /// Builds the board on the screen clip's `mc_gameArea`, `mc_wordBar`, `mc_wordListPanel`
    /// and `textField_numberOfWordsSolved`. Sounds may be null (silent board); without the
    /// slots store a continued start builds a new board.
    GameAreaController(platform::MovieClipPtr screenClip, GameState& settings, WordsState& wordsHistory,
                       platform::SoundManager* sounds, WordsDictionary& dictionary, Random& random, BoardOwner& owner,
                       SavedGameState* savedGames = nullptr);
    ~GameAreaController() override;

    /// Starts a board: a new one (generation, then the overlap check) or, when `continuing`,
    /// the one saved in `slot` (rebuilt as saved). A slot without a record, or with one that
    /// cannot be rebuilt (BoardSnapshot::inconsistency), starts a new board.
    void restart(bool continuing = false, int slot = -1);
    /// What the next new board is dealt from (a code, a player's list, a chosen seed). Used by
    /// the next restart that builds a new board; without one, the board is dealt from the
    /// settings and the dictionary with a seed drawn from the game's random source.
    void setNextDeal(BoardDeal deal) { mNextDeal = std::move(deal); }
    /// The fields of the current board's code (a continued board: those it was saved with, if
    /// any).
    const std::optional<BoardCodeFields>& getBoardCodeFields() const { return mBoardCode; }
    /// The current board's code as text, or empty when it has none.
    std::string getBoardCode() const;
    /// True when the current board was dealt around the player's found words (it has no code).
    bool isDealtAroundFoundWords() const { return mDealtAroundFoundWords; }
    /// The board as plain data: letters, and the words with their runs in placement order.
    DealtBoard getDealtBoard() const;
    /// True when finds on this board join the found-words history (not on a player's list).
    bool countsTowardHistory() const { return mCountsTowardHistory; }
    /// The snapshot of this board for a save slot: look, letters, words and elapsed time.
    amf3::Value getSaveData() const;
    /// The tile of a cell, or null outside the grid.
    TileController* getTileControllerAtRowAndColumn(int row, int column) const;
    /// The first tile in row-major order holding `letter`, or null.
    TileController* getTileControllerContainingThisLetter(const std::string& letter) const;
    /// The time a tick may spend building a board, and the clock that measures it (empty: the
    /// platform's millisecond clock). A budget of 0 builds one step a tick.
    void setBuildBudget(double milliseconds, std::function<double()> clock = {});
    /// Runs the new board's build job once now, as its next frame tick would (nothing when no
    /// new board is being built): a start that has shown its loader already need not wait.
    void buildNow();
    /// Where new tiles come from: one that may have readied them before Play (not owned; null:
    /// the board's own, which makes them when asked).
    void setTilePreparer(TilePreparer* preparer);
    /// The game area that the tiles are laid out in (grid coordinates start at its corner).
    const platform::Rectangle& gameArea() const;
    /// True when the board holds tiles made for `key`, which the next board of that key keeps.
    bool holdsTilesFor(const TileKey& key) const { return mGrid.size() > 0 && key == mTileLayout; }

    // ---- Completion and caching ----
    /// Caches the letters, attaches grid input and raises EVENT_BOARD_GENERATION_COMPLETE.
    void dispatchGameReadySignal();
    /// Longest word first.
    void sortByLength();
    /// Alphabetical order.
    void sortByAlphabet();
    /// Redraws the tiles image and the found-word liners.
    void recacheBitmaps();
    /// Draws the liners of used tiles into the tiles image.
    void recacheAfterUncoveringWord() override;
    /// Dims every tile no listed word uses (on) or none (off), then redraws.
    void enableDim(bool on);
    /// Marks every word still to find as found on its run, as a saved game's finds are restored
    /// (no sound, no sparkle, nothing for the history), then redraws: a finished board to look at.
    void showEveryWordFound();

    // ---- Selection ----
    /// The tile under a stage point: the one whose square holds it, else the nearest one
    /// within half a tile; null farther out.
    TileController* getClosestTileController(platform::Point stagePoint) const;
    /// Opens a selection at the tile under the point; false when refused. A failed run still
    /// on screen goes at once.
    bool handleTileControllerClicked(platform::Point stagePoint);
    /// Re-aims the open selection: the straight run from the start tile in the direction
    /// nearest the pointer, as far as the pointer reaches along it.
    bool handleMouseMove(platform::Point stagePoint);
    /// Judges the highlighted run; true when it was a find. A miss plays "badClick" and
    /// shakes the run for the release wait before it goes.
    bool handleTileControllerReleased();
    /// Starts (or restarts) the wait of a lifted finger: the run is judged when it ends.
    void startWaitingToReleaseTouch();
    /// Judges a run that has not been judged yet; a run judged already (or a lone tile) is
    /// removed and the selection closed.
    void releaseTouchAfterWaiting();
    /// True while a failed run is shown or a lifted finger's run waits for its judgement.
    bool isReleasePending() const { return mReleasePending; }
    /// Number of tiles the highlighter holds.
    int getHighlightLength() const;
    /// The letters of the judged run, joined.
    std::string getHighlightedWord() const;
    /// True when at least one of the tiles is free.
    static bool areHighlightedTilesFree(const std::vector<TileController*>& tiles);
    /// True when the judged run spells a listed word.
    bool isHighlightedWordOnWordsList() const;
    /// Number of listed words.
    int getNumberOfWords() const;
    /// True when the word list is longer than its visible area.
    bool isWordListPanelClipped() const;
    /// True while a selection is open.
    bool isDragging() const { return mIsDragging; }
    /// Closes an open selection without judging it (Escape): the highlight and the word bar
    /// clear. False when none was open.
    bool cancelSelection();
    /// Ends the open selection as a second click does: judged when it holds more than one tile
    /// (a miss shakes before it goes), else closed with the word bar emptied.
    void judgeSecondPoint();

    // ---- Hints ----
    /// Sparkles the first letter of a random unfound word.
    void showHint();
    /// Sweeps a sparkle along a random unfound word.
    void showFinder();

    // ---- Read-outs for the screen, the runner and tests ----
    int getNumberOfRows() const { return mGrid.rows(); }
    int getNumberOfColumns() const { return mGrid.columns(); }
    const TileGrid& getGrid() const { return mGrid; }
    /// The board in play as data: letters, words, finds, hints and the selection.
    const BoardState& getState() const { return mState; }
    /// Where the tiles lie in the grid's units.
    const GridLayout& getGridLayout() const { return mGridLayout; }
    /// The new board being dealt (or the last one dealt), on its letter grid.
    const BoardBuild& getBuild() const { return mBuild; }
    WordListPanelController& getWordList() const { return *mWordList; }
    HighlightController* getHighlighter() const { return mHighlighter.get(); }
    WordBarController& getWordBar() const { return *mWordBar; }
    const BoardLayers& getLayers() const { return *mLayers; }
    /// The stage point at the centre of a tile.
    platform::Point tileCentreOnStage(const TileController& tile) const;
    /// True in touch mode (Android and iOS).
    bool isTouchMode() const { return mIsTouchMode; }
    /// The target word count of the current board.
    int getTargetWordCount() const { return mTargetWordCount; }
    /// True once the current board is ready for play.
    bool isReady() const { return mIsReady; }

    /// Stops every job and releases the layers, images, words, highlighter, tiles and bar.
    void cleanup() override;

private:
    // Layout and build (GameAreaController.cpp).
    void layOutGrid(int rows, int columns, const BoardLook& look);
    BoardLook lookFromSettings() const;
    void stopBuildJobs();
    void onBuildFrame(platform::Event& e);
    void showBuiltBoard();
    double buildClockNow() const;
    void reportProgress(int percent);
    void updateCounter();
    void attachGridInput();
    void recacheBitmaps(bool tilesAsLastDrawn);
    platform::Quality defaultQuality() const;
    /// The stage's pixels a unit, at which the two images are kept.
    static double pixelScale();
    /// The window's scale changed: a shown board makes its two images again at the new one.
    void onContentsScaleChange(platform::Event& e);

    // Snapshot (GameAreaSnapshot.cpp).
    std::optional<BoardSnapshot> usableSlotRecord(int slot) const;
    static BoardLook lookFromRecord(const BoardSnapshot& record);
    void startRebuilding(const BoardSnapshot& record);
    void onRebuildLettersFrame(platform::Event& e);
    void onRebuildWordsFrame(platform::Event& e);

    // Selection (GameAreaSelection.cpp).
    void onMouseDown(platform::MouseEvent& e);
    void onStageMouseUp(platform::MouseEvent& e);
    void onMouseMove(platform::MouseEvent& e);
    void onTouchBegin(platform::TouchEvent& e);
    void onTouchMove(platform::TouchEvent& e);
    void onTouchEnd(platform::TouchEvent& e);
    void onReleaseWaitFrame(platform::Event& e);
    void stopReleaseWait();
    void startReleaseWait(bool runJudged);
    void startShowingMiss();
    void markWordFound(const std::string& text, const std::vector<TileController*>& tiles, bool restoring);
    void closeSelection();
    void finishPendingRelease();
    platform::Point toGrid(platform::Point stagePoint) const;
    /// The tile of a cell (null outside the grid) and the tiles of cells, in order.
    TileController* tileOf(Cell cell) const { return mGrid.at(cell.row, cell.column); }
    std::vector<TileController*> tilesOf(const std::vector<Cell>& cells) const;
    /// Opens the selection at `tile`, or aims it at `tile`, in the state and on the highlighter.
    void openSelectionAt(TileController* tile);
    void aimSelectionAt(TileController* tile);
    void aimAt(platform::Point stagePoint);
    void startEndGameWait();
    void onEndGameWaitFrame(platform::Event& e);
    void playSound(const char* name);
    double now() const;

    platform::MovieClipPtr mScreenClip;
    platform::MovieClipPtr mGameArea;
    platform::TextFieldPtr mCounterField;
    GameState& mSettings;
    WordsState& mWordsHistory;
    platform::SoundManager* mSounds;
    WordsDictionary& mDictionary;
    /// The game's one random source: the seed of a board dealt without a deal given.
    Random& mRandom;
    BoardOwner& mOwner;
    SavedGameState* mSavedGames;
    /// The board's own random source, seeded by each new board's seed.
    Random mBoardRandom;
    const platform::AssetLibrary& mLibrary;
    bool mIsTouchMode;

    /// The board in play; the tiles, words and list below show it (and so go before it).
    BoardState mState;
    std::unique_ptr<WordBarController> mWordBar;
    std::unique_ptr<WordListPanelController> mWordList;
    std::unique_ptr<BoardLayers> mLayers;
    std::unique_ptr<HighlightController> mHighlighter;
    TileGrid mGrid;
    GridLayout mGridLayout;
    BoardBuild mBuild;
    double mBuildBudgetMs = BUILD_BUDGET_MS;
    std::function<double()> mBuildClock;
    /// What the tiles were made for; a board with the same keeps them.
    TileKey mTileLayout;
    std::unique_ptr<TilePreparer> mOwnPreparer;
    TilePreparer* mPreparer = nullptr;
    /// True while the last tiles image shows the tile clips as a new board finds them (kept from
    /// the last board, none dimmed), so that completing a board need not draw them again.
    bool mTilesDrawnAsNew = false;
    /// True while enableDim has dimmed the tiles that no word uses.
    bool mTilesDimmed = false;
    std::vector<Step> mAllowedDirections;
    std::string mTextColor;
    int mTargetWordCount = 0;
    bool mIsContinuing = false;
    int mSlot = -1;
    bool mIsReady = false;
    std::optional<BoardSnapshot> mRebuildRecord;
    std::optional<BoardDeal> mNextDeal;
    std::shared_ptr<WordSource> mDealWords;
    std::optional<BoardCodeFields> mBoardCode;
    bool mDealtAroundFoundWords = false;
    bool mCountsTowardHistory = true;
    int mRebuildIndex = 0;

    bool mIsDragging = false;
    TileController* mStartOfTouchTileController = nullptr;
    std::vector<TileController*> mArrayOfHighlightedTileControllers;
    int mTouchReleaseCoundDown = 0;
    bool mReleasePending = false;
    bool mPendingRunJudged = false;
    double mFirstTouchMiliseconds = 0;
    int mEndGameWaitFrameCount = 0;
};

}  // namespace wordSearch
