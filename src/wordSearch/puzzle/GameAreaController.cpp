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

namespace {

platform::Rectangle measureGameArea(const platform::MovieClipPtr& gameArea) {
    const double w = gameArea ? gameArea->width() : 0;
    const double h = gameArea ? gameArea->height() : 0;
    return {BoardLayers::ORIGIN_OFFSET, BoardLayers::ORIGIN_OFFSET, w - 2 * BoardLayers::ORIGIN_OFFSET,
            h - 2 * BoardLayers::ORIGIN_OFFSET};
}

std::string templateOrDefault(const platform::AssetLibrary& library, const std::string& name,
                              const char* fallback) {
    return !name.empty() && library.has(name) ? name : fallback;
}

}  // namespace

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
                                                          mIsTouchMode, mBoardRandom, &mLibrary)) {
    mGameArea = lu::ClipUtil::getClip(mScreenClip.get(), "mc_gameArea");
    mCounterField = lu::ClipUtil::getTextField(mScreenClip.get(), "textField_numberOfWordsSolved");
    mLayers = std::make_unique<BoardLayers>(mGameArea, measureGameArea(mGameArea));
}

GameAreaController::~GameAreaController() = default;

TileController* GameAreaController::getTileControllerAtRowAndColumn(int row, int column) const {
    return mGrid.at(row, column);
}

TileController* GameAreaController::getTileControllerContainingThisLetter(const std::string& letter) const {
    return mGrid.firstContaining(letter);
}

std::string GameAreaController::settingText(const char* key) const { return mSettings.getState(key).asString(); }

BoardLook GameAreaController::lookFromSettings() const {
    return {settingText(GameState::STATE_GRID_COLOR),      settingText(GameState::STATE_GRID_TINT),
            settingText(GameState::STATE_TILE_SET_NAME),   settingText(GameState::STATE_TEXT_COLOR),
            settingText(GameState::STATE_HIGHLIGHTER_NAME), settingText(GameState::STATE_HIGHLIGHT_LINER_NAME)};
}

platform::Quality GameAreaController::defaultQuality() const {
    return Globals::isMobile() ? Globals::DEFAULT_STAGE_QUALITY : platform::Quality::Best;
}

// ============================================================================================
// Restart and layout
// ============================================================================================

void GameAreaController::restart(bool continuing, int slot) {
    stopBuildJobs();
    stopReleaseWait();
    unlistenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onEndGameWaitFrame));
    mDictionary.restart();
    mArrayOfHighlightedTileControllers.clear();
    // Words and the highlighter refer to the tiles: let go of them before the tiles go.
    mWordList->restart();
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
    mAllowedDirections = allowedSteps(mSettings.getState(GameState::STATE_WORD_DIRECTIONS_ARRAY).asStrings());
    // The tiles stay for the next board when its layout matches (layOutGrid decides).
    for (const auto& tile : mGrid.tiles()) tile->resetForNewBoard();
    mTilesDimmed = false;
    mLayers->emptyHighlights();
    if (mCounterField) mCounterField->setText("0");
    mWordList->restart();
    mWordBar->restart();
    mWordBar->setWord(mIsTouchMode ? PROMPT_TOUCH : PROMPT_MOUSE);
    if (!mTileMeasure) {
        // Only measured: its sparkles must not play (and redraw) for ever off screen.
        mTileMeasure = mLibrary.instantiate(DEFAULT_TILE_TEMPLATE);
        stopAllClips(mTileMeasure);
    }
    if (!mHighlighter) mHighlighter = std::make_unique<HighlightController>(mGameArea, mLibrary);
    mHighlighter->restart();
    mHighlighter->setGameAreaController(&mGrid);

    mBoardCode.reset();
    mCountsTowardHistory = true;
    if (continuing) {
        if (auto record = usableSlotRecord(slot)) {
            startRebuilding(*record);
            return;
        }
        // A slot without a usable record: a new board is better than an empty grid.
        mIsContinuing = false;
        mSlot = -1;
    }
    // A new board: its seed, size, density, directions and words alone decide it, so that its
    // code deals it again anywhere (the history steers only which seed is chosen, elsewhere).
    BoardDeal deal;
    if (mNextDeal) {
        deal = std::move(*mNextDeal);
        mNextDeal.reset();
    } else {
        deal.fields = boardFieldsFromSettings(mSettings);
        deal.fields.seed = drawBoardSeed(mRandom);
        deal.fields.fingerprint = mDictionary.fingerprint();
    }
    WordSource& words = deal.words ? *deal.words : mDictionary;
    mBoardCode = deal.fields;
    mCountsTowardHistory = words.countsTowardHistory();
    mBoardRandom.seed(deal.fields.seed);
    mAllowedDirections = allowedSteps(deal.fields.directions);
    const int size = deal.fields.size;
    mTargetWordCount = BoardGenerator::targetWordCount(size, size, deal.fields.density, words.getNumberOfWords());
    words.restart();
    layOutGrid(size, size, lookFromSettings());

    // Kept alive while the board is built from it. The board is history-blind: its code deals it again.
    mDealWords = deal.words;
    mBuild.start(words, mBoardRandom, size, size, mAllowedDirections, mTargetWordCount, nullptr);
    listenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onBuildFrame));
}

void GameAreaController::layOutGrid(int rows, int columns, const BoardLook& look) {
    mTextColor = look.textColor;
    const platform::Rectangle area = mLayers->area();
    const auto hotspot = mTileMeasure ? mTileMeasure->getChildByName("mc_hotspot") : nullptr;
    const double hotspotW = hotspot ? hotspot->width() : 1, hotspotH = hotspot ? hotspot->height() : 1;
    // The scale follows the height and the number of rows only.
    const int measureH = std::max(1, static_cast<int>(hotspotH));
    const double s = (area.height - GRID_HEIGHT_ALLOWANCE) / (measureH * std::max(1, rows));
    const int w = static_cast<int>(hotspotW * s), h = static_cast<int>(hotspotH * s);
    const int x0 = static_cast<int>(area.width / 2 - w * columns / 2.0);
    const int y0 = static_cast<int>(area.height / 2 - h * rows / 2.0);

    std::optional<platform::Tint> tint;
    // A colour containing "none" is no tint; so is none at all (a settings file without the key).
    if (!look.gridColor.empty() && look.gridColor.find("none") == std::string::npos) {
        double strength = std::atoi(look.gridTint.c_str()) / 100.0;
        if (strength == 0) strength = 0.35;
        tint = platform::Tint{parseHexColor(look.gridColor), strength};
    }
    const std::string tileTemplate = templateOrDefault(mLibrary, look.tileSetName, DEFAULT_TILE_TEMPLATE);
    const std::string highlighterTemplate =
        templateOrDefault(mLibrary, look.highlighterName, DEFAULT_HIGHLIGHTER_TEMPLATE);
    // A liner named as the live highlighter itself (the default pair of earlier versions)
    // would draw found words like the selection: those get the default liner.
    const std::string linerTemplate = look.highlightLinerName == highlighterTemplate
                                          ? std::string(DEFAULT_LINER_TEMPLATE)
                                          : templateOrDefault(mLibrary, look.highlightLinerName, DEFAULT_LINER_TEMPLATE);
    mHighlighter->reload(highlighterTemplate, linerTemplate);

    // The same size and look as the last board: its tiles serve again, already reset.
    const TileLayout layout{rows, columns, tileTemplate, linerTemplate, tint};
    if (layout == mTileLayout && mGrid.size() == rows * columns && mGrid.size() > 0) return;
    mGrid.clear();
    mLayers->emptyAll();
    mGrid.reset(rows, columns);
    mTileLayout = layout;
    mTilesDrawnAsNew = false;
    int y = y0;
    for (int row = 0; row < rows; ++row) {
        int x = x0;
        for (int column = 0; column < columns; ++column) {
            auto clip = mLibrary.instantiate(tileTemplate);
            if (!clip) clip = std::make_shared<platform::MovieClip>();
            clip->setScaleX(s);
            clip->setScaleY(s);
            auto tile = std::make_unique<TileController>();
            tile->setGameAreaController(this);
            // The field's place inside the template, read before the tile takes it over.
            const auto field = lu::ClipUtil::getTextField(clip.get(), "textField_letter");
            const double fieldX = field ? field->x() : 0, fieldY = field ? field->y() : 0;
            tile->setTileClip(clip, mLibrary.instantiate(linerTemplate));
            TileController& placed = mGrid.append(std::move(tile));
            placed.setPosition(x, y);
            placed.setRowAndColumnIndex(row, column);
            placed.setValue("");
            if (tint) clip->setTint(*tint);
            mLayers->tilesLayer()->addChild(clip);
            if (field) {
                field->setX(x + fieldX * s);
                field->setY(y + fieldY * s);
                field->setScaleX(s);
                field->setScaleY(s);
                mLayers->contentLayer()->addChild(field);
            }
            placed.setHighlighterLayer(mLayers->highlightLayer());
            placed.setPermanentHighlighterLayer(mLayers->permanentHighlightLayer());
            if (const auto& liner = placed.getHighlighterClip()) {
                liner->setX(x + liner->x());
                liner->setY(y + liner->y());
                liner->setScaleX(s);
                liner->setScaleY(s);
            }
            x += w;
        }
        y += h;
    }
}

// ============================================================================================
// Build jobs
// ============================================================================================

void GameAreaController::stopBuildJobs() {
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

double GameAreaController::buildClockNow() const { return mBuildClock ? mBuildClock() : platform::getTimer(); }

void GameAreaController::onBuildFrame(Event&) {
    // Steps until the tick's budget is spent: the board is the one a step a tick would deal.
    const double started = buildClockNow();
    bool complete = false;
    do {
        complete = mBuild.step();
    } while (!complete && buildClockNow() - started < mBuildBudgetMs);
    reportProgress(mBuild.progress());
    if (!complete) return;
    showBuiltBoard();
    dispatchGameReadySignal();
}

void GameAreaController::showBuiltBoard() {
    const LetterGrid& letters = mBuild.letters();
    const uint32_t textColor = parseHexColor(mTextColor);
    for (int i = 0; i < letters.size() && i < mGrid.size(); ++i) {
        TileController* tile = mGrid.at(i);
        tile->setValue(std::string(1, letters.at(i)));
        tile->setTextColor(textColor);
    }
    for (const PlacedWord& word : mBuild.words().all()) {
        std::vector<TileController*> run;
        for (int i = 0; i < word.length(); ++i) run.push_back(mGrid.at(word.row + word.step.y * i, word.column + word.step.x * i));
        mWordList->addWord(run);
    }
}

// ============================================================================================
// Completion
// ============================================================================================

void GameAreaController::dispatchGameReadySignal() {
    mLayers->cacheLetters(platform::Runtime::current().stage().quality(), pixelScale());
    mHighlighter->setContainerClip(mLayers->highlightLayer());
    mWordList->finishAddingWord();
    stopBuildJobs();
    if (mGameArea) {
        for (const auto& child : mGameArea->children()) makeDeafToPointer(child);
        mGameArea->setMouseChildren(false);
        mGameArea->setMouseEnabled(true);
    }
    recacheBitmaps(mTilesDrawnAsNew);
    attachGridInput();
    listenToEvent(platform::Runtime::current().stage(), Event::CONTENTS_SCALE_CHANGE,
                  Listener(this, &GameAreaController::onContentsScaleChange));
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
    mLayers->cacheLetters(platform::Runtime::current().stage().quality(), pixelScale());
    recacheBitmaps(false);
}

void GameAreaController::recacheBitmaps(bool tilesAsLastDrawn) {
    mLayers->recacheTiles(platform::Runtime::current().stage().quality(), pixelScale(), tilesAsLastDrawn);
    mTilesDrawnAsNew = !mTilesDimmed;
    updateCounter();
    for (const auto& tile : mGrid.tiles()) {
        if (!tile->isFree()) tile->setFree(false, true);
    }
    recacheAfterUncoveringWord();
}

void GameAreaController::recacheAfterUncoveringWord() {
    platform::Stage& stage = platform::Runtime::current().stage();
    // The liners get smooth edges in the image even where the live display runs at medium.
    stage.setQuality(platform::Quality::Best);
    mLayers->drawPermanentHighlights(platform::Quality::Best);
    stage.setQuality(defaultQuality());
}

void GameAreaController::enableDim(bool on) {
    for (const auto& tile : mGrid.tiles()) {
        const auto& clip = tile->getContainerDisplayObject();
        if (!clip) continue;
        clip->setAlpha(on && !mWordList->isUsing(tile.get()) ? DIMMED_ALPHA : 1);
    }
    mTilesDimmed = on;
    recacheBitmaps();
}

DealtBoard GameAreaController::getDealtBoard() const {
    DealtBoard board;
    board.rows = mGrid.rows();
    board.columns = mGrid.columns();
    for (int row = 0; row < board.rows; ++row) {
        std::string line;
        for (int column = 0; column < board.columns; ++column)
            if (const TileController* tile = mGrid.at(row, column)) line += tile->getValue();
        board.letters.push_back(line);
    }
    for (const WordSaveRecord& w : mWordList->getSaveData())
        board.words.push_back({w.word, w.tileRowIndex, w.tileColumnIndex, w.directionX, w.directionY});
    return board;
}

std::string GameAreaController::getBoardCode() const {
    if (!mBoardCode) return "";
    return BoardCode::encode(*mBoardCode).value_or("");
}

platform::Point GameAreaController::tileCentreOnStage(const TileController& tile) const {
    const platform::Point local{tile.getXPosition() + tile.getWidth() / 2, tile.getYPosition() + tile.getHeight() / 2};
    return mLayers->highlightLayer()->localToGlobal(local);
}

// ============================================================================================
// Cleanup
// ============================================================================================

void GameAreaController::cleanup() {
    stopBuildJobs();
    stopReleaseWait();
    unlistenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onEndGameWaitFrame));
    mAllowedDirections.clear();
    mRebuildRecord.reset();
    mSavedGames = nullptr;
    mLayers->release();
    mWordList->cleanup();
    if (mHighlighter) mHighlighter->cleanup();
    mHighlighter.reset();
    mArrayOfHighlightedTileControllers.clear();
    mStartOfTouchTileController = nullptr;
    mGrid.clear();
    mTileLayout = {};
    mTilesDrawnAsNew = false;
    mWordBar->cleanup();
    if (mScreenClip) mScreenClip->stop();
    lu::ControlledEventDispatcher::cleanup();
}

}  // namespace wordSearch
