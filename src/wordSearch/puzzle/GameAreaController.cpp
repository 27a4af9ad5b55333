// The board: construction, restart and layout, the build jobs, completion, caching and dim.
#include "wordSearch/puzzle/GameAreaController.h"

#include <cmath>
#include <cstdlib>

#include "libs/events/GameEvent.h"
#include "libs/utils/ClipUtil.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "wordSearch/puzzle/BoardLayers.h"
#include "wordSearch/puzzle/BoardOwner.h"
#include "wordSearch/puzzle/ClipHelpers.h"
#include "wordSearch/puzzle/HighlightController.h"
#include "wordSearch/puzzle/WordController.h"
#include "wordSearch/puzzle/WordListPanelController.h"

namespace wordSearch {

using platform::Event;
using platform::Listener;
using platform::MouseEvent;
using platform::TouchEvent;

// ============================================================================================
// Construction
// ============================================================================================

GameAreaController::GameAreaController(platform::MovieClipPtr screenClip, GameState& settings,
                                       WordsState& wordsHistory, platform::SoundManager* sounds,
                                       WordsDictionary& dictionary, Random& random, BoardOwner& owner,
                                       SavedGameState* savedGames)
    : mScreenClip(std::move(screenClip)), mSettings(settings), mWordsHistory(wordsHistory), mSounds(sounds),
      mDictionary(dictionary), mRandom(random), mOwner(owner), mSavedGames(savedGames),
      mLibrary(platform::Runtime::current().library()), mIsTouchMode(Globals::isMobile()),
      mWordBar(std::make_unique<WordBarController>(lu::ClipUtil::getClip(mScreenClip.get(), "mc_wordBar"))),
      mWordList(std::make_unique<WordListPanelController>(lu::ClipUtil::getClip(mScreenClip.get(), "mc_wordListPanel"),
                                                          mIsTouchMode, mState, mBoardRandom, &mLibrary)) {
    // The layers are built on the game area and measured from it, so it has to be fetched before
    // them.
    mGameArea = lu::ClipUtil::getClip(mScreenClip.get(), "mc_gameArea");
    mCounterField = lu::ClipUtil::getTextField(mScreenClip.get(), "textField_numberOfWordsSolved");
    mLayers = std::make_unique<BoardLayers>(mGameArea, BoardLayers::areaOf(mGameArea.get()));
    mOwnPreparer = std::make_unique<TilePreparer>(mLibrary);
    mPreparer = mOwnPreparer.get();
}

void GameAreaController::setTilePreparer(TilePreparer* preparer) {
    mPreparer = preparer ? preparer : mOwnPreparer.get();
}

const platform::Rectangle& GameAreaController::gameArea() const { return mLayers->area(); }

// Defined here, where the types held by unique_ptr are complete; the header only forward-declares
// several of them.
GameAreaController::~GameAreaController() = default;

TileController* GameAreaController::getTileControllerAtRowAndColumn(int row, int column) const {
    return mGrid.at(row, column);
}

TileController* GameAreaController::getTileControllerContainingThisLetter(const std::string& letter) const {
    return mGrid.firstContaining(letter);
}

BoardLook GameAreaController::lookFromSettings() const { return boardLookFromSettings(mSettings); }

// The quality that recacheAfterUncoveringWord leaves the stage at: the configured one on mobile,
// Best elsewhere.
platform::Quality GameAreaController::defaultQuality() const {
    return Globals::isMobile() ? Globals::DEFAULT_STAGE_QUALITY : platform::Quality::Best;
}

// ============================================================================================
// Restart and layout
// ============================================================================================

void GameAreaController::restart(bool continuing, int slot) {
    // A restart may come in the middle of a build, a release wait or the end-of-game wait. All of
    // them stop first, so that no later tick works on the board being cleared.
    stopBuildJobs();
    stopReleaseWait();
    unlistenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onEndGameWaitFrame));
    mDictionary.restart();
    mArrayOfHighlightedTileControllers.clear();
    // Words and the highlighter refer to the tiles: let go of them before the tiles go.
    mWordList->restart();
    // There is no highlighter before the first restart or after cleanup; it is made further down,
    // before layOutGrid uses it.
    if (mHighlighter) mHighlighter->restart();
    mIsContinuing = continuing;
    mSlot = slot;
    mIsDragging = false;
    mIsReady = false;
    mStartOfTouchTileController = nullptr;
    mWordsHistory.resetArrayOfNewlyFoundWords();
    mEndGameWaitFrameCount = 0;
    mSettings.setState(GameState::STATE_DIM_IS_ON, false);
    mOwner.updateInGameMenuDimState();
    // A new board replaces these further down with the directions of its deal.
    mAllowedDirections = allowedSteps(mSettings.getState(GameState::STATE_WORD_DIRECTIONS_ARRAY).asStrings());
    // The tiles stay for the next board when its layout matches (layOutGrid decides).
    for (const auto& tile : mGrid.tiles()) tile->resetForNewBoard();
    mTilesDimmed = false;
    mLayers->emptyHighlights();
    if (mCounterField) mCounterField->setText("0");
    mWordList->restart();
    mWordBar->restart();
    mWordBar->setWord(mIsTouchMode ? PROMPT_TOUCH : PROMPT_MOUSE);
    if (!mHighlighter) mHighlighter = std::make_unique<HighlightController>(mGameArea, mLibrary);
    mHighlighter->restart();
    mHighlighter->setGameAreaController(&mGrid);
    mHighlighter->setMarksLayer(mLayers->permanentHighlightLayer());

    // Forgets what the last board was dealt from, so that a continued board does not show the
    // previous board's code.
    mBoardCode.reset();
    mDealtAroundFoundWords = false;
    mCountsTowardHistory = true;
    if (continuing) {
        // A rebuilt board leaves here: the seed, deal and generation below are for new boards
        // only.
        if (auto record = usableSlotRecord(slot)) {
            startRebuilding(*record);
            return;
        }
        // A slot without a usable record: a new board is better than an empty grid.
        mIsContinuing = false;
        mSlot = -1;
    }
    // A new board: its seed, size, density, directions and words alone decide it, so that its
    // code deals it again anywhere (the history steers only which seed is chosen, elsewhere),
    // unless the deal says to deal it around the found words: then it has no code.
    BoardDeal deal;
    if (mNextDeal) {
        // A given deal serves one board. Once taken it is reset, so the restart after it deals
        // from the settings again unless another deal is set.
        deal = std::move(*mNextDeal);
        mNextDeal.reset();
    } else {
        deal.fields = boardFieldsFromSettings(mSettings);
        // The game's random source supplies just the seed; the build then draws from mBoardRandom,
        // so other draws from the game's source cannot change a board whose seed is known.
        deal.fields.seed = drawBoardSeed(mRandom);
        deal.fields.fingerprint = mDictionary.fingerprint();
    }
    WordSource& words = deal.words ? *deal.words : mDictionary;
    if (deal.hasCode()) mBoardCode = deal.fields;
    mDealtAroundFoundWords = !deal.hasCode();
    mCountsTowardHistory = words.countsTowardHistory();
    // Has to come before the build starts, since the build draws from this source and the same
    // seed must give the same sequence.
    mBoardRandom.seed(deal.fields.seed);
    mAllowedDirections = allowedSteps(deal.fields.directions);
    const int size = deal.fields.size;
    // The target depends on the number of words in the source as well as on size and density, so
    // the deal's own words are counted when it brings some.
    mTargetWordCount = BoardGenerator::targetWordCount(size, size, deal.fields.density, words.getNumberOfWords());
    // The dictionary was restarted above, but a word list that came with the deal was not.
    words.restart();
    layOutGrid(size, size, lookFromSettings());

    // Kept alive while the board is built from it.
    mDealWords = deal.words;
    mBuild.start(words, mBoardRandom, size, size, mAllowedDirections, mTargetWordCount, deal.aroundWords);
    // The board is built on the frame ticks from here on, so restart returns before it is ready;
    // EVENT_BOARD_GENERATION_COMPLETE tells when it is.
    listenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onBuildFrame));
}

// Resets the state and the highlighter's templates for each board, but replaces the tiles only
// when their key or number differs from the last board's. Needs mHighlighter to exist, which
// restart sees to.
void GameAreaController::layOutGrid(int rows, int columns, const BoardLook& look) {
    mTextColor = look.textColor;
    mState.reset(rows, columns);
    const TilePlan plan = mPreparer->plan(mLayers->area(), look, rows, columns);
    mHighlighter->reload(plan.highlighterTemplate, plan.linerTemplate);

    // The same size and look as the last board: its tiles serve again, already reset.
    if (holdsTilesFor(plan.key) && mGrid.size() == rows * columns) return;
    // From here the old tiles do not fit. The grid and the layers are both emptied before the new
    // tiles are added, so that no old tile's display object stays among them.
    mGrid.clear();
    mLayers->emptyAll();
    mGrid.reset(rows, columns);
    mTileLayout = plan.key;
    platform::Stage& stage = platform::Runtime::current().stage();
    PreparedTiles made = mPreparer->take(plan, pixelScale(), stage.quality());
    for (auto& tile : made.tiles) {
        tile->setGameAreaController(this);
        tile->setBoardState(&mState);
        // The grid takes ownership of the tile; the moved-from pointer must not be used again, so
        // the code goes on with the reference that append returns.
        TileController& placed = mGrid.append(std::move(tile));
        mLayers->tilesLayer()->addChild(placed.getContainerDisplayObject());
        // The letter fields go on a layer apart from the tile clips: the letters and the tiles are
        // kept as two images, and one can be redrawn without the other.
        if (const auto& field = placed.getContentDisplayObject()) mLayers->contentLayer()->addChild(field);
        placed.setHighlighterLayer(mLayers->highlightLayer());
    }
    // Tiles readied with their image need not be drawn again when the board completes.
    mTilesDrawnAsNew = mLayers->adoptBareTiles(made.bareImage, made.quality);
    const TileController* first = mGrid.at(0);
    // The first tile's size stands for all of them; an empty grid gives 0 for both.
    mGridLayout = {rows,         columns,       double(plan.x0), double(plan.y0), double(plan.width),
                   double(plan.height), first ? first->getWidth() : 0, first ? first->getHeight() : 0};
}

// ============================================================================================
// Build jobs
// ============================================================================================

void GameAreaController::stopBuildJobs() {
    // Whichever job is running, a new board's or one of the two rebuilding stages, is detached
    // here; callers need not know which.
    unlistenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onBuildFrame));
    unlistenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onRebuildLettersFrame));
    unlistenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onRebuildWordsFrame));
}

void GameAreaController::reportProgress(int percent) {
    mOwner.updateLoaderProgressMessage(std::to_string(percent) + "% GENERATED");
}

void GameAreaController::setBuildBudget(double milliseconds, std::function<double()> clock) {
    mBuildBudgetMs = milliseconds;
    mBuildClock = std::move(clock);
}

void GameAreaController::buildNow() {
    // The subscription itself tells whether a new board is being built. A saved board being
    // rebuilt listens with other handlers, so it is left alone.
    if (!isListeningToObject(mScreenClip.get(), Event::ENTER_FRAME, Listener(this, &GameAreaController::onBuildFrame)))
        return;
    Event tick(Event::ENTER_FRAME);
    // If this tick finishes the build, the board is shown and the ready event raised before
    // buildNow returns.
    onBuildFrame(tick);
}

double GameAreaController::buildClockNow() const { return mBuildClock ? mBuildClock() : platform::getTimer(); }

void GameAreaController::onBuildFrame(Event&) {
    // Steps until the tick's budget is spent: the board is the one a step a tick would deal.
    const double started = buildClockNow();
    // The clock is read after each step, so a step is never cut short and the last may overrun.
    // With a budget of 4 ms and steps of 1.5 ms, the readings 1.5, 3 and 4.5 give three steps; a
    // budget of 0 still gives one.
    bool complete = false;
    do {
        complete = mBuild.step();
    } while (!complete && buildClockNow() - started < mBuildBudgetMs);
    reportProgress(mBuild.progress());
    if (!complete) return;
    // Letters and words have to be in place before the ready signal, which caches the letters as
    // an image and closes the word list. The signal also detaches this handler through
    // stopBuildJobs.
    showBuiltBoard();
    dispatchGameReadySignal();
}

void GameAreaController::showBuiltBoard() {
    const LetterGrid& letters = mBuild.letters();
    const uint32_t textColor = parseHexColor(mTextColor);
    // Both sizes bound the loop, so neither the letters nor the tiles are read past their end.
    for (int i = 0; i < letters.size() && i < mGrid.size(); ++i) {
        TileController* tile = mGrid.at(i);
        tile->setValue(std::string(1, letters.at(i)));
        tile->setTextColor(textColor);
    }
    for (const PlacedWord& word : mBuild.words().all()) {
        std::vector<TileController*> run;
        // Walks the word from its first letter, so the run is in spelling order: row 2, column 3,
        // step (1, 1) and length 3 give cells (2, 3), (3, 4) and (4, 5).
        for (int i = 0; i < word.length(); ++i) run.push_back(mGrid.at(word.row + word.step.y * i, word.column + word.step.x * i));
        mWordList->addWord(run);
    }
}

// ============================================================================================
// Completion
// ============================================================================================

void GameAreaController::dispatchGameReadySignal() {
    // Completes a board whose tiles have their letters and whose words are listed. The images are
    // made first, then input is attached, and the event comes last.
    mLayers->cacheLetters(platform::Runtime::current().stage().quality(), pixelScale());
    mHighlighter->setContainerClip(mLayers->highlightLayer());
    mWordList->finishAddingWord();
    stopBuildJobs();
    if (mGameArea) {
        // With the children muted, pointer events go to the game area itself, where
        // attachGridInput listens, and not to a tile or layer lying over it.
        for (const auto& child : mGameArea->children()) makeDeafToPointer(child);
        mGameArea->setMouseChildren(false);
        mGameArea->setMouseEnabled(true);
    }
    // True when the tiles image already shows the tiles as this board needs them, either adopted
    // with new tiles or left undimmed by the last board; they are then not drawn again.
    recacheBitmaps(mTilesDrawnAsNew);
    attachGridInput();
    listenToEvent(platform::Runtime::current().stage(), Event::CONTENTS_SCALE_CHANGE,
                  Listener(this, &GameAreaController::onContentsScaleChange));
    // Set before the event is raised, so that its listeners find isReady() true.
    mIsReady = true;
    lu::GameEvent ready(EVENT_BOARD_GENERATION_COMPLETE);
    dispatchEvent(ready);
}

void GameAreaController::attachGridInput() {
    if (!mGameArea) return;
    // Recorded subscriptions: attaching again at a later board changes nothing.
    if (mIsTouchMode) {
        listenToEvent(*mGameArea, TouchEvent::TOUCH_BEGIN, Listener(this, &GameAreaController::onTouchBegin));
        listenToEvent(*mGameArea, TouchEvent::TOUCH_END, Listener(this, &GameAreaController::onTouchEnd));
        listenToEvent(*mGameArea, TouchEvent::TOUCH_MOVE, Listener(this, &GameAreaController::onTouchMove));
        // A finger sliding off the grid is handled as a lifted one.
        listenToEvent(*mGameArea, TouchEvent::TOUCH_OUT, Listener(this, &GameAreaController::onTouchEnd));
    } else {
        listenToEvent(*mGameArea, MouseEvent::MOUSE_DOWN, Listener(this, &GameAreaController::onMouseDown));
        // Heard wherever the button comes up, over the grid or not.
        listenToEvent(platform::Runtime::current().stage(), MouseEvent::MOUSE_UP,
                      Listener(this, &GameAreaController::onStageMouseUp));
        listenToEvent(*mGameArea, MouseEvent::MOUSE_MOVE, Listener(this, &GameAreaController::onMouseMove));
    }
}

void GameAreaController::sortByLength() { mWordList->sortListByLength(); }

void GameAreaController::sortByAlphabet() { mWordList->sortListByAlphabet(); }

// ============================================================================================
// Caching and dim
// ============================================================================================

void GameAreaController::updateCounter() {
    // The counter field is optional on the screen clip. Three finds out of twelve words read
    // "3/12".
    if (mCounterField) {
        mCounterField->setText(std::to_string(mWordList->getSolvedNumberOfWords()) + "/" +
                               std::to_string(mWordList->getTotalNumberOfWords()));
    }
}

void GameAreaController::recacheBitmaps() { recacheBitmaps(false); }

double GameAreaController::pixelScale() { return platform::Runtime::current().stage().contentsScaleFactor(); }

void GameAreaController::onContentsScaleChange(Event&) {
    // A board still being built makes its images at the new scale when it is ready.
    if (!mIsReady) return;
    // Both images were made for the old scale, so the letters are cached again and the tiles are
    // redrawn even if they look the same.
    mLayers->cacheLetters(platform::Runtime::current().stage().quality(), pixelScale());
    recacheBitmaps(false);
}

void GameAreaController::recacheBitmaps(bool tilesAsLastDrawn) {
    mLayers->recacheTiles(platform::Runtime::current().stage().quality(), pixelScale(), tilesAsLastDrawn);
    // Has to follow the redraw, because it describes the image just made. With dimmed tiles in it
    // the image cannot serve the next board, whose tiles start undimmed.
    mTilesDrawnAsNew = !mTilesDimmed;
    updateCounter();
    // The found words' marks stay on their hidden layer: each is drawn once into the image.
    recacheAfterUncoveringWord();
}

void GameAreaController::recacheAfterUncoveringWord() {
    platform::Stage& stage = platform::Runtime::current().stage();
    // The marks get smooth edges in the image even where the live display runs at medium.
    stage.setQuality(platform::Quality::Best);
    // Must run between the two quality changes: the stage is at Best only while the marks are
    // drawn.
    mLayers->drawPermanentHighlights(platform::Quality::Best);
    // Sets the platform's default and not the quality found on entry, so a quality set on the
    // stage by other code does not outlast this call.
    stage.setQuality(defaultQuality());
}

void GameAreaController::enableDim(bool on) {
    for (const auto& tile : mGrid.tiles()) {
        const auto& clip = tile->getContainerDisplayObject();
        if (!clip) continue;
        // Switching dimming off gives each tile its full opacity again, whether or not a word uses
        // it.
        clip->setAlpha(on && !mState.isListedCell(tile->cell()) ? DIMMED_ALPHA : 1);
    }
    // Must be set before the redraw, which reads it to decide whether the new image can serve the
    // next board.
    mTilesDimmed = on;
    recacheBitmaps();
}

DealtBoard GameAreaController::getDealtBoard() const { return mState.dealt(mWordList->displayOrder()); }

std::vector<TileController*> GameAreaController::tilesOf(const std::vector<Cell>& cells) const {
    std::vector<TileController*> tiles;
    // Cells outside the grid are left out, so the result can be shorter than the input and its
    // positions need not match.
    for (const Cell& cell : cells)
        if (TileController* tile = tileOf(cell)) tiles.push_back(tile);
    return tiles;
}

std::string GameAreaController::getBoardCode() const {
    if (!mBoardCode) return "";
    // Empty in two cases: the board has no code fields, or its fields cannot be encoded.
    return BoardCode::encode(*mBoardCode).value_or("");
}

platform::Point GameAreaController::tileCentreOnStage(const TileController& tile) const {
    // Half the size is added to the tile's corner: x 100 and width 40 give 120. The point is in
    // the highlight layer's coordinates, so that layer converts it to the stage.
    const platform::Point local{tile.getXPosition() + tile.getWidth() / 2, tile.getYPosition() + tile.getHeight() / 2};
    return mLayers->highlightLayer()->localToGlobal(local);
}

// ============================================================================================
// Cleanup
// ============================================================================================

void GameAreaController::cleanup() {
    // Frame handlers are detached first, since they use the layers, tiles and highlighter released
    // below.
    stopBuildJobs();
    stopReleaseWait();
    unlistenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onEndGameWaitFrame));
    mAllowedDirections.clear();
    mRebuildRecord.reset();
    // The store is not owned, so just the pointer is dropped.
    mSavedGames = nullptr;
    mLayers->release();
    mWordList->cleanup();
    if (mHighlighter) mHighlighter->cleanup();
    mHighlighter.reset();
    // These are plain pointers to tiles the grid owns, so they are cleared before the grid
    // destroys the tiles; the word list and highlighter let go above for the same reason.
    mArrayOfHighlightedTileControllers.clear();
    mStartOfTouchTileController = nullptr;
    mGrid.clear();
    // Clears the key along with the tiles it described, as the image flag below is cleared with
    // its image.
    mTileLayout = {};
    mTilesDrawnAsNew = false;
    mWordBar->cleanup();
    if (mScreenClip) mScreenClip->stop();
    lu::ControlledEventDispatcher::cleanup();
}

}  // namespace wordSearch
