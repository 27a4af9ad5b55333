// BoardScreenController: construction, game start, board ready, end of game, commands, cleanup.
#include "wordSearch/screens/BoardScreenController.h"

#include "libs/events/GameEvent.h"
#include "libs/ui/LuButton.h"
#include "libs/ui/LuMenuContainer.h"
#include "libs/ui/LuPopupFadeMessage.h"
#include "libs/ui/LuTooltip.h"
#include "libs/utils/ClipUtil.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Timer.h"
#include "wordSearch/ads/BoardScreenAds.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/codes/BoardDealer.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/SavedGameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "wordSearch/print/PrintSheet.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/puzzle/WordListPanelController.h"
#include "wordSearch/screens/OptionsMenuController.h"
#include "wordSearch/screens/SelectSaveGameSlotPopupController.h"

namespace wordSearch {

using lu::ClipUtil;
using platform::Event;
using platform::Listener;

namespace {

std::unique_ptr<lu::LuButton> makeButton(const platform::DisplayObjectContainer* parent, const char* name,
                                         platform::SoundManager* sounds) {
    return std::make_unique<lu::LuButton>(ClipUtil::getClip(parent, name), sounds);
}

}  // namespace

// ============================================================================================
// Construction
// ============================================================================================

BoardScreenController::BoardScreenController(std::shared_ptr<platform::MovieClip> clip, GameState& settings,
                                             WordsState& wordsHistory, SavedGameState& savedGames,
                                             platform::SoundManager* soundManager, platform::Stage& stage,
                                             WordsDictionary& dictionary, Random& random, AdController* adController,
                                             SelectSaveGameSlotPopupController* saveSlotPopup,
                                             BoardDealer* dealer)
    : lu::ScreenController(std::move(clip)), mSettings(settings), mWordsHistory(wordsHistory),
      mSavedGames(savedGames), mSoundManager(soundManager), mStage(stage), mDictionary(dictionary), mRandom(random),
      mSaveSlotPopup(saveSlotPopup), mDealer(dealer), mClock(ClipUtil::getTextField(mClip.get(), "textField_time")) {
    mAds = std::make_unique<BoardScreenAds>(adController, mClip);
    mClockTimer = std::make_unique<platform::Timer>(0, 1);
    auto* screen = mClip.get();
    mIsGameOver = true;
    if (mClip) mClip->stop();

    if (auto bounds = screen ? screen->getChildByName("mc_bounds") : nullptr) {
        bounds->setVisible(false);
        ClipUtil::removeFromParent(bounds);
    }
    // The overlay is decoration: it never takes the pointer from the grid under it.
    if (auto overlay = screen ? screen->getChildByName("mc_overlay") : nullptr) overlay->setMouseEnabled(false);
    if (auto overlay = ClipUtil::getChild<platform::DisplayObjectContainer>(screen, "mc_overlay"))
        overlay->setMouseChildren(false);

    mLoader = ClipUtil::getClip(screen, "mc_loader");

    mPopupFadeMessage = std::make_unique<lu::LuPopupFadeMessage>(ClipUtil::getClip(screen, "mc_popup"));
    mPopupFadeMessage->hide();

    mMenuContainer = std::make_unique<lu::LuMenuContainer>(ClipUtil::getClip(screen, "mc_menuContainer"), &mStage);
    mMenuContainer->hideOpenOrCloseMenuButton();

    mOptionsMenuController =
        std::make_unique<OptionsMenuController>(ClipUtil::getClip(screen, "mc_options"), mSettings, mSoundManager);
    mOptionsMenuController->show(false);
    listenToEvent(*mOptionsMenuController, OptionsMenuController::EVENT_OPTION_BUTTON_CLICKED,
                  Listener(this, &BoardScreenController::onOptionButtonClicked));

    const auto* bar = mMenuContainer->getBar().get();
    mOptionsButton = makeButton(bar, "btn_options", mSoundManager);
    mHelpButton = makeButton(bar, "btn_help", mSoundManager);
    mFinderButton = makeButton(bar, "btn_finder", mSoundManager);
    mHintButton = makeButton(bar, "btn_hint", mSoundManager);
    mNewGameButton = makeButton(screen, "btn_newGame", mSoundManager);
    mSortByAlphabetButton = makeButton(screen, "btn_sortByAlphabet", mSoundManager);
    mSortByLengthButton = makeButton(screen, "btn_sortByLength", mSoundManager);
    for (auto* button : {mOptionsButton.get(), mHelpButton.get(), mFinderButton.get(), mHintButton.get(),
                         mNewGameButton.get(), mSortByAlphabetButton.get(), mSortByLengthButton.get()}) {
        listenToEvent(*button, lu::LuButton::EVENT_BUTTON_CLICKED, Listener(this, &BoardScreenController::onButtonClicked));
    }
    mTooltip = std::make_unique<lu::LuTooltip>(ClipUtil::getClip(screen, "mc_tooltip"), mSoundManager);
    mTooltipWordListScroll =
        std::make_unique<lu::LuTooltip>(ClipUtil::getClip(screen, "mc_tooltipWordListScroll"), mSoundManager);
    // Both tooltips wait, hidden, for the board they explain.
    mTooltip->show(false);
    mTooltipWordListScroll->show(false);

    mMenuContainer->showMenu(true);
    if (auto title = screen ? screen->getChildByName("mc_title") : nullptr) title->setY(Globals::TOP_Y);

    mEndGamePopupController = std::make_unique<EndGamePopupController>(
        ClipUtil::getClip(screen, "mc_endGamePopup"), mSettings, mWordsHistory, mSoundManager, *this);
    mEndGamePopupController->show(false);
    listenToEvent(*mEndGamePopupController, EndGamePopupController::END_GAME_POPUP_CLOSED,
                  Listener(this, &BoardScreenController::onEndGamePopupClosed));

    // Escape cancels a selection in progress, else opens the in-game menu as its button does;
    // while the loader shows, keys do nothing.
    mKeys.setBack([this] {
        if (mGameAreaController && mGameAreaController->cancelSelection()) return;
        lu::KeyScope::pressFirstShown({mOptionsButton.get()});
    });
    mKeys.setKey(lu::KeyScope::COPY, [this] { copyBoardCode(); });
    mLoaderKeys.setRoot(mLoader);

    // Nothing of a game shows before the first start.
    showLoader(false, "");
    mNewGameButton->setVisible(false);
    mSortByAlphabetButton->setVisible(false);
}

BoardScreenController::~BoardScreenController() = default;

// ============================================================================================
// Game start
// ============================================================================================

void BoardScreenController::startLevel(std::shared_ptr<const pugi::xml_document> config, bool continuing,
                                       int32_t slot) {
    initialize(std::move(config));
    mCodeDeal.reset();
    mIsContinuingFromSavedGame = continuing;
    mSaveGameSlotNumberToContinue = slot;
    restart();
}

void BoardScreenController::startCodedLevel(BoardDeal deal) {
    mCodeDeal = std::move(deal);
    mIsContinuingFromSavedGame = false;
    mSaveGameSlotNumberToContinue = -1;
    restart();
}

std::string BoardScreenController::boardCodeText() const {
    const std::string code = mGameAreaController ? mGameAreaController->getBoardCode() : "";
    return code.empty() ? "" : BOARD_CODE_LABEL + code;
}

void BoardScreenController::copyBoardCode() {
    const std::string text = boardCodeText();
    if (text.empty() || !platform::Runtime::exists()) return;
    platform::Runtime::current().device().setClipboardText(text);
    mPopupFadeMessage->showMessageAndFadeOut(CODE_COPIED_TEXT, CODE_COPIED_MESSAGE_SECONDS);
}

void BoardScreenController::restart() {
    countGameLeftInEndWait();
    stopClock();
    stopDimCountdown();
    mIsGameOver = false;
    mHasWon = false;
    mIsCounted = false;
    mAds->refreshBanner();
    if (mMenuContainer->getClip()) addChild(mMenuContainer->getClip());
    mPopupFadeMessage->hide();
    mNewGameButton->setVisible(false);
    // A game left with the popup open or a tooltip up starts clean.
    mEndGamePopupController->show(false);
    mTooltip->show(false);
    unlistenToEvent(*mTooltip, lu::LuDialog::EVENT_DIALOG_CLOSED,
                    Listener(this, &BoardScreenController::onFirstGameTooltipClosed));
    mTooltipWordListScroll->show(false);
    mStage.setFrameRate(Globals::QUICKJOB_FRAME_RATE);
    mIsDoneGeneratingBoard = false;
    mClock.reset();
    // A rebuilt board reports no progress, so "LOADING" is written at every continued start, also
    // after a dim has left its wait in the loader; a new board's progress reports fill it.
    if (mIsContinuingFromSavedGame) updateLoaderProgressMessage(LOADING_TEXT);
    showBoardParts(false);
    revealLoader();
    // The heavy work waits one tick so that the loader is drawn first.
    if (mClip) listenToEvent(*mClip, Event::ENTER_FRAME, Listener(this, &BoardScreenController::onStartBoardFrame));
}

void BoardScreenController::onStartBoardFrame(Event&) {
    unlistenToEvent(*mClip, Event::ENTER_FRAME, Listener(this, &BoardScreenController::onStartBoardFrame));
    if (!mGameAreaController) {
        mGameAreaController =
            std::make_unique<GameAreaController>(mClip, mSettings, mWordsHistory, mSoundManager, mDictionary,
                                                 mRandom, *this, &mSavedGames);
        listenToEvent(*mGameAreaController, GameAreaController::EVENT_BOARD_GENERATION_COMPLETE,
                      Listener(this, &BoardScreenController::onBoardGenerationComplete));
    }
    if (auto field = ClipUtil::getTextField(mClip.get(), BOARD_CODE_FIELD)) field->setText("");
    if (!mIsContinuingFromSavedGame) {
        if (mCodeDeal)
            mGameAreaController->setNextDeal(*mCodeDeal);
        else if (mDealer)
            mGameAreaController->setNextDeal(mDealer->dealNewBoard());
    }
    mGameAreaController->restart(mIsContinuingFromSavedGame, mSaveGameSlotNumberToContinue);
    putLoaderOnTop();
}

void BoardScreenController::showLoader(bool show, const std::string& message) {
    if (!mLoader) return;
    if (show) {
        revealLoader();
        updateLoaderProgressMessage(message);
    } else {
        mLoader->setVisible(false);
        mLoader->stop();
        ClipUtil::removeFromParent(mLoader);
    }
}

void BoardScreenController::revealLoader() {
    if (!mLoader) return;
    mLoader->setVisible(true);
    putLoaderOnTop();
    mLoader->play();
}

void BoardScreenController::putLoaderOnTop() {
    if (!mLoader || !mLoader->visible()) return;
    // Over everything the application shows; on the screen itself while it is not shown yet.
    if (auto parent = ClipUtil::parentOf(mClip.get()))
        parent->addChild(mLoader);
    else if (mClip)
        mClip->addChild(mLoader);
}

void BoardScreenController::updateLoaderProgressMessage(const std::string& text) {
    if (auto field = ClipUtil::getTextField(mLoader.get(), "textField_message")) field->setText(text);
}

bool BoardScreenController::isInGameMenuVisible() const { return mOptionsMenuController->isVisible(); }

void BoardScreenController::updateInGameMenuDimState() { mOptionsMenuController->updateDimState(); }

// ============================================================================================
// Board ready
// ============================================================================================

void BoardScreenController::showBoardParts(bool show) {
    // The board of the game before and the lists being rebuilt stay out of sight while the
    // loader shows: only the loader is seen until the new board is ready.
    for (const char* name : BOARD_PARTS) {
        if (auto part = mClip ? mClip->getChildByName(name) : nullptr) part->setVisible(show);
    }
}

void BoardScreenController::onBoardGenerationComplete(Event&) {
    showLoader(false, "");
    showBoardParts(true);
    if (auto field = ClipUtil::getTextField(mClip.get(), BOARD_CODE_FIELD)) field->setText(boardCodeText());
    mIsDoneGeneratingBoard = true;
    const int words = mGameAreaController ? mGameAreaController->getNumberOfWords() : 0;
    if (words < WordsDictionary::MINIMUM_NUMBER_OF_WORDS) {
        mPopupFadeMessage->showMessageAndFadeOut(tooFewWordsText(words), TOO_FEW_WORDS_MESSAGE_SECONDS);
        // A board without words could never be won: no clock, and nothing to save or continue.
        if (words == 0) {
            mIsGameOver = true;
            if (!mClock.isPaused()) mStage.setFrameRate(Globals::FRAME_RATE);
            return;
        }
    }
    startClock();

    if (mSettings.getState(GameState::STATE_IS_FIRST_TIME).asBool()) {
        mTooltip->show(true);
        if (auto demo = ClipUtil::getClip(ClipUtil::getClip(mTooltip->getClip().get(), "mc_frame").get(), "mc_demo"))
            demo->gotoAndPlay(1);
        // The scroll check waits until the player has closed this one.
        listenToEvent(*mTooltip, lu::LuDialog::EVENT_DIALOG_CLOSED,
                      Listener(this, &BoardScreenController::onFirstGameTooltipClosed));
    } else {
        if (auto demo = ClipUtil::getClip(ClipUtil::getClip(mTooltip->getClip().get(), "mc_frame").get(), "mc_demo"))
            demo->stop();
        mTooltip->show(false);
        checkWordListScroll();
    }
    mSettings.setState(GameState::STATE_IS_FIRST_TIME, false);
    // While the application is away it keeps its one tick a second; coming back restores 40.
    if (!mClock.isPaused()) mStage.setFrameRate(Globals::FRAME_RATE);
    showSortedByLength(true);
}

std::string BoardScreenController::tooFewWordsText(int words) {
    return "The dictionary gave " + std::to_string(words) + " of the " +
           std::to_string(WordsDictionary::MINIMUM_NUMBER_OF_WORDS) + " words a board needs";
}

void BoardScreenController::onFirstGameTooltipClosed(Event&) {
    unlistenToEvent(*mTooltip, lu::LuDialog::EVENT_DIALOG_CLOSED,
                    Listener(this, &BoardScreenController::onFirstGameTooltipClosed));
    checkWordListScroll();
}

void BoardScreenController::checkWordListScroll() {
    if (!mGameAreaController || !mGameAreaController->isWordListPanelClipped()) {
        mTooltipWordListScroll->show(false);
        return;
    }
    const bool shown = mSettings.getState(GameState::STATE_HAS_SHOWN_SCROLL_TOOLTIP_HELP).asBool();
    mTooltipWordListScroll->show(!shown);
    mSettings.setState(GameState::STATE_HAS_SHOWN_SCROLL_TOOLTIP_HELP, true);
}

// ============================================================================================
// End of game
// ============================================================================================

void BoardScreenController::showEndGamePopup() {
    // A game left in the board's wait after its last find (quit to the title) is over already:
    // no popup and no win sound over the next screen.
    if (mIsGameOver) return;
    // The length is taken now, so the popup and the statistics agree with the last tick.
    updateClock();
    mHasWon = true;
    mIsGameOver = true;
    mEndGamePopupController->setBoardCode(boardCodeText());
    // The popup takes the new words and the speeds as they stand before the game counts; the
    // game counts as the popup opens, so that leaving while it is up loses nothing.
    mEndGamePopupController->show(true);
    countWonGame();
}

void BoardScreenController::onEndGamePopupClosed(Event&) {
    dispatch(Globals::EVENT_WON_GAME);
    mAds->showWonGameAd();
}

// ============================================================================================
// Commands of the menu and the bar
// ============================================================================================

void BoardScreenController::onOptionsButtonClicked() { mOptionsMenuController->openMenu(); }

void BoardScreenController::onOptionsButtonOnPopupClicked() { dispatch(EVENT_SHOW_IN_GAME_OPTIONS); }

void BoardScreenController::dispatch(const char* type) {
    lu::GameEvent event(type);
    dispatchEvent(event);
}

void BoardScreenController::onOptionButtonClicked(Event& event) {
    const auto* gameEvent = dynamic_cast<const lu::GameEvent*>(&event);
    const auto* parameters = gameEvent ? gameEvent->getParameters() : nullptr;
    if (parameters && parameters->data) carryOut(*parameters->data);
}

void BoardScreenController::carryOut(const std::string& command) {
    using Menu = OptionsMenuController;
    if (command == Menu::HINT) {
        if (mGameAreaController) mGameAreaController->showHint();
    } else if (command == Menu::FINDER) {
        if (mGameAreaController) mGameAreaController->showFinder();
    } else if (command == Menu::DIM_ON || command == Menu::DIM_OFF) {
        startDim(command == Menu::DIM_ON);
    } else if (command == Menu::SOUND_ON || command == Menu::SOUND_OFF) {
        mSettings.setState(GameState::SOUND_IS_ON, command == Menu::SOUND_ON);
        dispatch(Globals::EVENT_SOUND_STATE_CHANGED);
    } else if (command == Menu::SAVE) {
        openSaveSlotPopup();
    } else if (command == Menu::RESTART) {
        dispatch(EVENT_RESTART_GAME_BUTTON_CLICKED);
    } else if (command == Menu::HELP) {
        dispatch(EVENT_SHOW_HELP_SCREEN);
    } else if (command == Menu::MORE_OPTIONS) {
        onOptionsButtonOnPopupClicked();
    } else if (command == Menu::QUIT) {
        dispatch(Globals::EVENT_GOTO_MAIN_MENU_BUTTON_CLICKED);
    } else if (command == Menu::CLOSE) {
        mOptionsMenuController->show(false);
    } else if (command == Menu::PRINT) {
        printBoard();
    }
    // Scramble and reveal do nothing.
}

// ============================================================================================
// Printing
// ============================================================================================

bool BoardScreenController::printBoard() {
    if (!mGameAreaController || !mGameAreaController->isReady()) return false;
    PrintedBoard printed{mGameAreaController->getDealtBoard(), mGameAreaController->getBoardCode()};
    const std::string pdf =
        PrintSheet(platform::Runtime::current().library(), platform::PaperSize::a4()).pdf({printed}, true);
    if (pdf.empty()) return false;
    // The name is made only of the code's letters and digits, and the dialog keeps only a name.
    const std::string name = PrintSheet::safeFileName("word-search-" + printed.code);
    return platform::Runtime::current().application().saveFileDialog(name, pdf);
}

// ============================================================================================
// Saving into a slot
// ============================================================================================

void BoardScreenController::openSaveSlotPopup() {
    if (!mSaveSlotPopup || mIsGameOver) return;
    // The popup is shared with the title screen's continue: the board listens only while it has
    // it open to save, so that a choice made there never reaches this board.
    listenToSaveSlotPopup(true);
    if (auto parent = ClipUtil::parentOf(mClip.get())) mSaveSlotPopup->addInto(*parent);
    // Saving: empty slots can be chosen.
    mSaveSlotPopup->showMode(true, true);
}

void BoardScreenController::listenToSaveSlotPopup(bool listen) {
    if (!mSaveSlotPopup) return;
    using Popup = SelectSaveGameSlotPopupController;
    const Listener selected(this, &BoardScreenController::onSaveGameSlotSelected);
    const Listener closed(this, &BoardScreenController::onSaveSlotPopupClosed);
    if (listen) {
        listenToEvent(*mSaveSlotPopup, Popup::EVENT_SAVE_GAME_SLOT_SELECTED, selected);
        listenToEvent(*mSaveSlotPopup, Popup::EVENT_SELECT_SAVE_GAME_SLOT_POPUP_CLOSED, closed);
    } else {
        unlistenToEvent(*mSaveSlotPopup, Popup::EVENT_SAVE_GAME_SLOT_SELECTED, selected);
        unlistenToEvent(*mSaveSlotPopup, Popup::EVENT_SELECT_SAVE_GAME_SLOT_POPUP_CLOSED, closed);
    }
}

void BoardScreenController::onSaveGameSlotSelected(Event& event) {
    listenToSaveSlotPopup(false);
    const auto* gameEvent = dynamic_cast<const lu::GameEvent*>(&event);
    const auto* parameters = gameEvent ? gameEvent->getParameters() : nullptr;
    // Only the game still being played, ready and with words still to find, has a snapshot worth
    // keeping: a board saved in the wait after its last find would continue as a game that can
    // never end, and a game left for the title screen is no longer the player's. The game goes
    // on either way.
    const bool playable = mGameAreaController && !mIsGameOver && mIsDoneGeneratingBoard && !mHasWon &&
                          !mGameAreaController->getWordList().areAllSolved();
    if (parameters && parameters->slotNumber && playable)
        mSavedGames.saveGame(mGameAreaController->getSaveData(), *parameters->slotNumber);
    mSaveSlotPopup->show(false);
}

void BoardScreenController::onSaveSlotPopupClosed(Event&) {
    listenToSaveSlotPopup(false);
    mSaveSlotPopup->show(false);
}

void BoardScreenController::onButtonClicked(Event& event) {
    auto* target = event.target();
    if (target == mOptionsButton.get()) {
        onOptionsButtonClicked();
    } else if (target == mHelpButton.get()) {
        dispatch(EVENT_SHOW_HELP_SCREEN);
    } else if (target == mFinderButton.get()) {
        carryOut(OptionsMenuController::FINDER);
    } else if (target == mHintButton.get()) {
        carryOut(OptionsMenuController::HINT);
    } else if (target == mSortByLengthButton.get()) {
        if (mGameAreaController) mGameAreaController->sortByAlphabet();
        showSortedByLength(false);
    } else if (target == mSortByAlphabetButton.get()) {
        if (mGameAreaController) mGameAreaController->sortByLength();
        showSortedByLength(true);
    }
}

void BoardScreenController::showSortedByLength(bool byLength) {
    if (byLength && mGameAreaController) mGameAreaController->sortByLength();
    mSortByLengthButton->setVisible(byLength);
    mSortByAlphabetButton->setVisible(!byLength);
}

void BoardScreenController::startDim(bool on) {
    showLoader(true, PLEASE_WAIT_TEXT);
    mSettings.setState(GameState::STATE_DIM_IS_ON, on);
    mDimTarget = on;
    mDimmingProgressCount = DIM_COUNTDOWN;
    if (mClip) listenToEvent(*mClip, Event::ENTER_FRAME, Listener(this, &BoardScreenController::onDimFrame));
}

void BoardScreenController::onDimFrame(Event&) {
    if (--mDimmingProgressCount >= 0) return;
    stopDimCountdown();
    if (mGameAreaController) mGameAreaController->enableDim(mDimTarget);
    showLoader(false, "");
}

void BoardScreenController::stopDimCountdown() {
    if (mClip) unlistenToEvent(*mClip, Event::ENTER_FRAME, Listener(this, &BoardScreenController::onDimFrame));
}

// ============================================================================================
// Leaving and cleanup
// ============================================================================================

void BoardScreenController::onTransitionOutFinished(Event& event) {
    lu::ScreenController::onTransitionOutFinished(event);
    listenToSaveSlotPopup(false);
    if (!mClock.isPaused()) mStage.setFrameRate(Globals::FRAME_RATE);
}

void BoardScreenController::cleanup() {
    mMenuContainer->showMenu(false);
    stopClock();
    stopDimCountdown();
    listenToSaveSlotPopup(false);
    if (mGameAreaController) mGameAreaController->cleanup();
    mGameAreaController.reset();
    mAds->cleanup();
    mMenuContainer->cleanup();
    mOptionsMenuController->cleanup();
    mEndGamePopupController->cleanup();
    mPopupFadeMessage->cleanup();
    mTooltip->cleanup();
    mTooltipWordListScroll->cleanup();
    for (auto* button : {mOptionsButton.get(), mHelpButton.get(), mFinderButton.get(), mHintButton.get(),
                         mNewGameButton.get(), mSortByAlphabetButton.get(), mSortByLengthButton.get()})
        button->cleanup();
    showLoader(false, "");
    lu::ScreenController::cleanup();
}

}  // namespace wordSearch
