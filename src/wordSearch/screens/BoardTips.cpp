// BoardTips: the first board's tip, then the word list's scroll tip, each once.
#include "wordSearch/screens/BoardTips.h"

#include "libs/ui/LuDialog.h"
#include "libs/ui/LuTooltip.h"
#include "libs/utils/ClipUtil.h"
#include "wordSearch/model/persistence/GameState.h"

namespace wordSearch {

using lu::ClipUtil;
using platform::Listener;

// Runs the two board tips as a short sequence steered by two persisted flags. Each ready board
// enters through showForReadyBoard(), which either opens the first-game tip and listens for its
// closing, or goes straight to the scroll check. The close handler leads to that same check, so
// the two tips follow one another on a first board. hide() breaks the chain when another board
// starts.
BoardTips::BoardTips(platform::DisplayObjectContainer* screen, platform::SoundManager* sounds, GameState& settings,
                     std::function<bool()> listScrolls)
    : mSettings(settings), mListScrolls(std::move(listScrolls)),
      mFirstGame(std::make_unique<lu::LuTooltip>(ClipUtil::getClip(screen, "mc_tooltip"), sounds)),
      mScroll(std::make_unique<lu::LuTooltip>(ClipUtil::getClip(screen, "mc_tooltipWordListScroll"), sounds)) {
    // Both wait, hidden, for the board they explain.
    hide();
}

BoardTips::~BoardTips() = default;

platform::MovieClipPtr BoardTips::demo() const {
    return ClipUtil::getClip(ClipUtil::getClip(mFirstGame->getClip().get(), "mc_frame").get(), "mc_demo");
}

void BoardTips::hide() {
    mFirstGame->show(false);
    // Without this, closing the tip later could still start the scroll check for a board that is
    // gone.
    unlistenToEvent(*mFirstGame, lu::LuDialog::EVENT_DIALOG_CLOSED, Listener(this, &BoardTips::onFirstGameTipClosed));
    mScroll->show(false);
}

void BoardTips::showForReadyBoard() {
    if (mSettings.getState(GameState::STATE_IS_FIRST_TIME).asBool()) {
        mFirstGame->show(true);
        if (auto clip = demo()) clip->gotoAndPlay(1);
        // The scroll check waits until the player has closed this one.
        listenToEvent(*mFirstGame, lu::LuDialog::EVENT_DIALOG_CLOSED, Listener(this, &BoardTips::onFirstGameTipClosed));
    } else {
        if (auto clip = demo()) clip->stop();
        mFirstGame->show(false);
        checkWordListScroll();
    }
    // Cleared as soon as the tip is shown, not when it is closed, so the next ready board takes
    // the other branch.
    mSettings.setState(GameState::STATE_IS_FIRST_TIME, false);
}

void BoardTips::onFirstGameTipClosed(platform::Event&) {
    unlistenToEvent(*mFirstGame, lu::LuDialog::EVENT_DIALOG_CLOSED, Listener(this, &BoardTips::onFirstGameTipClosed));
    checkWordListScroll();
}

void BoardTips::checkWordListScroll() {
    // Leaving before the flag is touched keeps the scroll tip owed until a list that scrolls turns
    // up.
    if (!mListScrolls || !mListScrolls()) {
        mScroll->show(false);
        return;
    }
    const bool shown = mSettings.getState(GameState::STATE_HAS_SHOWN_SCROLL_TOOLTIP_HELP).asBool();
    mScroll->show(!shown);
    mSettings.setState(GameState::STATE_HAS_SHOWN_SCROLL_TOOLTIP_HELP, true);
}

void BoardTips::cleanup() {
    lu::ControlledEventDispatcher::cleanup();
    mFirstGame->cleanup();
    mScroll->cleanup();
}

}  // namespace wordSearch
