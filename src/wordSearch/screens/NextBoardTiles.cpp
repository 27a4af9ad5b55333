// NextBoardTiles: the next board's tiles made in frame jobs while the setup screen shows.
#include "wordSearch/screens/NextBoardTiles.h"

#include "libs/utils/ClipUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/render/StageFrame.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/puzzle/BoardLayers.h"
#include "wordSearch/puzzle/BoardLook.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/puzzle/TilePreparer.h"

namespace wordSearch {

using platform::Event;
using platform::Listener;

NextBoardTiles::NextBoardTiles(platform::Stage& stage, GameState& settings, platform::MovieClipPtr screen,
                               std::function<const GameAreaController*()> board)
    : mStage(stage), mSettings(settings), mScreen(std::move(screen)), mBoard(std::move(board)),
      mPreparer(std::make_unique<TilePreparer>(platform::Runtime::current().library())) {}

NextBoardTiles::~NextBoardTiles() = default;

void NextBoardTiles::start(const platform::Matrix& parentToStage) {
    mParentToStage = parentToStage;
    if (!mWatching) {
        mWatching = true;
        // A setting changes on a click, a slider's release, a key; a window resized changes the
        // pixels the tiles' image is kept at.
        for (const char* type : {platform::MouseEvent::MOUSE_UP, platform::KeyboardEvent::KEY_DOWN,
                                 platform::Event::CONTENTS_SCALE_CHANGE})
            listenToEvent(mStage, type, Listener(this, &NextBoardTiles::onSettingsMaybeChanged));
    }
    if (mScreen) listenToEvent(*mScreen, Event::ENTER_FRAME, Listener(this, &NextBoardTiles::onPrepareFrame));
}

void NextBoardTiles::stop() {
    if (!mWatching) return;
    mWatching = false;
    for (const char* type : {platform::MouseEvent::MOUSE_UP, platform::KeyboardEvent::KEY_DOWN,
                             platform::Event::CONTENTS_SCALE_CHANGE})
        unlistenToEvent(mStage, type, Listener(this, &NextBoardTiles::onSettingsMaybeChanged));
    if (mScreen) unlistenToEvent(*mScreen, Event::ENTER_FRAME, Listener(this, &NextBoardTiles::onPrepareFrame));
}

void NextBoardTiles::onSettingsMaybeChanged(Event&) {
    if (mScreen) listenToEvent(*mScreen, Event::ENTER_FRAME, Listener(this, &NextBoardTiles::onPrepareFrame));
}

void NextBoardTiles::onPrepareFrame(Event&) {
    unlistenToEvent(*mScreen, Event::ENTER_FRAME, Listener(this, &NextBoardTiles::onPrepareFrame));
    const int size = mSettings.getState(GameState::STATE_NUMBER_OF_ROWS).asInt();
    const GameAreaController* board = mBoard ? mBoard() : nullptr;
    const platform::Rectangle area =
        board ? board->gameArea() : BoardLayers::areaOf(lu::ClipUtil::getClip(mScreen.get(), "mc_gameArea").get());
    const TilePlan plan = mPreparer->plan(area, boardLookFromSettings(mSettings), size, size);
    // The last board's tiles serve the next one of the same size and look.
    if (board && board->holdsTilesFor(plan.key)) {
        mPreparer->drop();
    } else {
        mPreparer->prepare(plan, area, mStage.contentsScaleFactor(), mStage.quality());
    }
    drawAheadOfPlay();
}

void NextBoardTiles::drawAheadOfPlay() {
    const int w = static_cast<int>(mStage.deviceWidth()), h = static_cast<int>(mStage.deviceHeight());
    const std::pair<platform::Point, double> size{{double(w), double(h)}, mStage.contentsScaleFactor()};
    if (!mScreen || w <= 0 || h <= 0 || mDrawnAheadFor == size) return;
    mDrawnAheadFor = size;
    // The product in the order the window's walk makes it, so that the cached images match it.
    const platform::Matrix m = platform::StageFrame::stageToPixels(mStage, w, h) * mParentToStage * mScreen->localMatrix();
    platform::BitmapData(w, h, false).draw(*mScreen, m, mStage.quality());
}

void NextBoardTiles::cleanup() {
    stop();
    mPreparer->cleanup();
    lu::ControlledEventDispatcher::cleanup();
}

}  // namespace wordSearch
