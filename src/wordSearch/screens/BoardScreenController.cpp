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
#include "platform/render/StageFrame.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/StartupTrace.h"
#include "platform/services/Timer.h"
#include "wordSearch/ads/BoardScreenAds.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/codes/BoardDealer.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/SavedGameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "wordSearch/puzzle/BoardLayers.h"
#include "wordSearch/puzzle/BoardLook.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/puzzle/TilePreparer.h"
#include "wordSearch/puzzle/WordListPanelController.h"
#include "wordSearch/screens/BoardDimmer.h"
#include "wordSearch/screens/BoardSlotSaver.h"
#include "wordSearch/screens/BoardTips.h"
#include "wordSearch/screens/NextBoardTiles.h"
#include "wordSearch/screens/BoardScreenKeys.h"
#include "wordSearch/screens/OptionsMenuController.h"
#include "wordSearch/screens/SelectSaveGameSlotPopupController.h"
#include "wordSearch/screens/TouchWords.h"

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
      mDealer(dealer), mClock(ClipUtil::getTextField(mClip.get(), "textField_time")),
      mSlotSaver(std::make_unique<BoardSlotSaver>(saveSlotPopup, savedGames, [this] { return snapshotWorthKeeping(); })) {
    mAds = std::make_unique<BoardScreenAds>(adController, mClip);
    mDimmer = std::make_unique<BoardDimmer>(
        mClip, mSettings, [this](bool wait) { showLoader(wait, wait ? PLEASE_WAIT_TEXT : ""); },
        [this] { return mGameAreaController.get(); });
    mNextTiles = std::make_unique<NextBoardTiles>(mStage, mSettings, mClip, [this] { return mGameAreaController.get(); });
    mClockTimer = std::make_unique<platform::Timer>(0, 1);
    auto* screen = mClip.get();
    mIsGameOver = true;
    if (mClip) {
        mClip->stop();
        // Before the tooltips leave the display: the hints of the whole template.
        useTouchWords(*mClip);
    }

    if (auto bounds = screen ? screen->getChildByName("mc_bounds") : nullptr) {
        bounds->setVisible(false);
        ClipUtil::removeFromParent(bounds);
    }
    // The overlay is decoration: it never takes the pointer from the grid under it.
    if (auto overlay = screen ? screen->getChildByName("mc_overlay") : nullptr) overlay->setMouseEnabled(false);
    if (auto overlay = ClipUtil::getChild<platform::DisplayObjectContainer>(screen, "mc_overlay"))
        overlay->setMouseChildren(false);

    mLoader = ClipUtil::getClip(screen, "mc_loader");
    // The backdrop's image (a window's worth of pixels) stays for the next game: the board's
    // first frame then only copies it.
    if (auto backdrop = screen ? screen->getChildByName("mc_backdrop") : nullptr) backdrop->setKeepsCacheOffStage(true);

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
    mTips = std::make_unique<BoardTips>(screen, mSoundManager, mSettings, [this] {
        return mGameAreaController && mGameAreaController->isWordListPanelClipped();
    });

    mMenuContainer->showMenu(true);
    if (auto title = screen ? screen->getChildByName("mc_title") : nullptr) title->setY(Globals::TOP_Y);

    mEndGamePopupController = std::make_unique<EndGamePopupController>(
        ClipUtil::getClip(screen, "mc_endGamePopup"), mSettings, mWordsHistory, mSoundManager, *this);
    mEndGamePopupController->show(false);
    listenToEvent(*mEndGamePopupController, EndGamePopupController::END_GAME_POPUP_CLOSED,
                  Listener(this, &BoardScreenController::onEndGamePopupClosed));

    // While the loader shows, keys do nothing.
    mKeyboard = std::make_unique<BoardScreenKeys>(mKeys, *this, *mOptionsButton);
    mLoaderKeys.setRoot(mLoader);

    // Nothing of a game shows before the first start.
    showLoader(false, "");
    mNewGameButton->setVisible(false);
    mSortByAlphabetButton->setVisible(false);
}

// Defined here because destroying the unique_ptr members needs their complete types, such as
// BoardScreenAds, which this file includes.
BoardScreenController::~BoardScreenController() = default;

// ============================================================================================
// Game start
// ============================================================================================

void BoardScreenController::startLevel(std::shared_ptr<const pugi::xml_document> config, bool continuing,
                                       int32_t slot) {
    initialize(std::move(config));
    mCodeDeal.reset();
    mFinished.reset();
    mIsContinuingFromSavedGame = continuing;
    mSaveGameSlotNumberToContinue = slot;
    restart();
}

void BoardScreenController::startCodedLevel(BoardDeal deal) {
    mFinished.reset();
    mCodeDeal = std::move(deal);
    mIsContinuingFromSavedGame = false;
    mSaveGameSlotNumberToContinue = -1;
    restart();
}

void BoardScreenController::startFinishedLevel(BoardDeal deal, double gameLengthMiliseconds, std::string note) {
    startCodedLevel(std::move(deal));
    mFinished.emplace(gameLengthMiliseconds, std::move(note));
}

void BoardScreenController::restart() {
    countGameLeftInEndWait();
    mNewBoardSearch.reset();
    stopClock();
    mDimmer->stop();
    mIsGameOver = false;
    mHasWon = false;
    mIsCounted = false;
    mAds->refreshBanner();
    if (mMenuContainer->getClip()) addChild(mMenuContainer->getClip());
    mPopupFadeMessage->hide();
    mNewGameButton->setVisible(false);
    // A game left with the popup open or a tooltip up starts clean.
    mEndGamePopupController->show(false);
    mTips->hide();
    mStage.setFrameRate(Globals::QUICKJOB_FRAME_RATE);
    mIsDoneGeneratingBoard = false;
    mClock.reset();
    // A rebuilt board reports no progress, so "LOADING" is written at every continued start, also
    // after a dim has left its wait in the loader; a new board's progress reports fill it.
    if (mIsContinuingFromSavedGame) updateLoaderProgressMessage(LOADING_TEXT);
    mNextTiles->stop();
    // The setup screen's Play has shown this loader for a tick already: the board starts now,
    // its first build tick included, and a quick board shows without a frame of the loader here.
    const bool loaderShown = mLoader && mLoader->visible() && mLoader->stage();
    showBoardParts(false);
    revealLoader();
    if (loaderShown) {
        startBoard();
        if (mGameAreaController) mGameAreaController->buildNow();
        return;
    }
    // The heavy work waits one tick so that the loader is drawn first.
    if (mClip) listenToEvent(*mClip, Event::ENTER_FRAME, Listener(this, &BoardScreenController::onStartBoardFrame));
}

void BoardScreenController::onStartBoardFrame(Event&) {
    unlistenToEvent(*mClip, Event::ENTER_FRAME, Listener(this, &BoardScreenController::onStartBoardFrame));
    startBoard();
}

void BoardScreenController::startBoard() {
    if (!mGameAreaController) {
        mGameAreaController =
            std::make_unique<GameAreaController>(mClip, mSettings, mWordsHistory, mSoundManager, mDictionary,
                                                 mRandom, *this, &mSavedGames);
        mGameAreaController->setTilePreparer(&mNextTiles->preparer());
        listenToEvent(*mGameAreaController, GameAreaController::EVENT_BOARD_GENERATION_COMPLETE,
                      Listener(this, &BoardScreenController::onBoardGenerationComplete));
        mKeyboard->attachBoard(*mGameAreaController);
    }
    for (const char* name : {BOARD_CODE_FIELD, BOARD_TITLE_FIELD})
        if (auto field = ClipUtil::getTextField(mClip.get(), name)) field->setText("");
    if (mIsContinuingFromSavedGame || mCodeDeal || !mDealer) {
        startBoard(mIsContinuingFromSavedGame ? std::nullopt : mCodeDeal);
        return;
    }
    // An ordinary board: the search for one of unseen words takes a slice of each tick, with its
    // progress on the loader, until it hands over the deal (mostly within this tick).
    mNewBoardSearch = mDealer->startNewBoard();
    UnseenFirstDeal::runEachTick(
        mNewBoardSearch, mTicks, GameAreaController::BUILD_BUDGET_MS,
        [this](int percent) { updateLoaderProgressMessage(CHOOSING_WORDS_TEXT + std::to_string(percent) + "%"); },
        [this](BoardDeal deal) {
            mNewBoardSearch.reset();
            startBoard(std::move(deal));
        });
}

void BoardScreenController::startBoard(std::optional<BoardDeal> deal) {
    if (deal) mGameAreaController->setNextDeal(std::move(*deal));
    mGameAreaController->restart(mIsContinuingFromSavedGame, mSaveGameSlotNumberToContinue);
    putLoaderOnTop();
}

void BoardScreenController::prepareNextBoard(const platform::Matrix& parentToStage) { mNextTiles->start(parentToStage); }

void BoardScreenController::stopPreparingNextBoard() { mNextTiles->stop(); }
bool BoardScreenController::isPreparingNextBoard() const { return mNextTiles->isWatching(); }

TilePreparer& BoardScreenController::tilePreparer() const { return mNextTiles->preparer(); }

lu::LuTooltip& BoardScreenController::firstGameTooltip() const { return mTips->firstGameTip(); }

lu::LuTooltip& BoardScreenController::scrollTooltip() const { return mTips->scrollTip(); }

void BoardScreenController::showLoader(bool show, const std::string& message) {
    if (!mLoader) return;
    if (show) {
        revealLoader();
        updateLoaderProgressMessage(message);
    } else {
        // Hiding also stops the animation and takes the loader out of its parent, which may be the
        // parent of this screen. revealLoader() undoes all three.
        mLoader->setVisible(false);
        mLoader->stop();
        ClipUtil::removeFromParent(mLoader);
    }
}

void BoardScreenController::revealLoader() {
    if (!mLoader) return;
    // Must come before putLoaderOnTop(), which returns at once for a loader that is not visible
    // and would leave it without a parent.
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
    // The trace times a press on Play to the first frame that shows the board.
    platform::markStartup("board");
    showLoader(false, "");
    showBoardParts(true);
    if (auto field = ClipUtil::getTextField(mClip.get(), BOARD_CODE_FIELD)) field->setText(boardCodeText());
    if (auto field = ClipUtil::getTextField(mClip.get(), BOARD_TITLE_FIELD)) field->setText(boardTitleText());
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
    if (mFinished) {
        // Looked at, not played: the game is over before it starts.
        mGameAreaController->showEveryWordFound();
        mClock.show(mFinished->first);
        mIsGameOver = true;
        mPopupFadeMessage->showMessageAndFadeOut(mFinished->second, FINISHED_NOTE_SECONDS);
        if (!mClock.isPaused()) mStage.setFrameRate(Globals::FRAME_RATE);
        showSortedByLength(true);
        return;
    }
    startClock();
    // A new game has nothing kept yet; a continued one is kept in its slot as it reads now.
    if (mIsContinuingFromSavedGame) {
        markProgressKept();
    } else {
        mKeptFinds = 0;
        mKeptMiliseconds = 0;
    }

    mTips->showForReadyBoard();
    // While the application is away it keeps its one tick a second; coming back restores 40.
    if (!mClock.isPaused()) mStage.setFrameRate(Globals::FRAME_RATE);
    showSortedByLength(true);
}

std::string BoardScreenController::tooFewWordsText(int words) {
    return "The dictionary gave " + std::to_string(words) + " of the " +
           std::to_string(WordsDictionary::MINIMUM_NUMBER_OF_WORDS) + " words a board needs";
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
    mEndGamePopupController->setBoardCode(boardCodeText(), noCodeText());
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
    // The event lives on the stack for the length of this call, so a listener must not keep a
    // pointer to it.
    lu::GameEvent event(type);
    dispatchEvent(event);
}

void BoardScreenController::onOptionButtonClicked(Event& event) {
    // The pointer cast gives null for an event of another type. Such an event, or one without
    // parameters or command text, is ignored.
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
        mDimmer->start(command == Menu::DIM_ON);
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
// Saving into a slot
// ============================================================================================

void BoardScreenController::openSaveSlotPopup(std::function<void()> saved, platform::DisplayObjectContainer* over) {
    if (mIsGameOver) return;
    auto parent = over ? over : ClipUtil::parentOf(mClip.get()).get();
    if (!parent) return;
    mSlotSaver->open(*parent, [this, saved = std::move(saved)] {
        markProgressKept();
        if (saved) saved();
    });
}

void BoardScreenController::markProgressKept() {
    mKeptFinds = mGameAreaController ? mGameAreaController->getWordList().getSolvedNumberOfWords() : 0;
    mKeptMiliseconds = getElapsedTimeMiliseconds();
}

bool BoardScreenController::isGameStillPlayed() const {
    // Only the game still being played, ready and with words still to find, has a snapshot worth
    // keeping: a board saved in the wait after its last find would continue as a game that can
    // never end, and a game left for the title screen is no longer the player's.
    return mGameAreaController && !mIsGameOver && mIsDoneGeneratingBoard && !mHasWon &&
           !mGameAreaController->getWordList().areAllSolved();
}

bool BoardScreenController::hasGameWorthSaving() const {
    // What was played since the game was last kept in a slot (a continued game: since it was
    // read back).
    return isGameStillPlayed() &&
           (mGameAreaController->getWordList().getSolvedNumberOfWords() > mKeptFinds ||
            getElapsedTimeMiliseconds() - mKeptMiliseconds > LEAVE_QUESTION_AFTER_MILISECONDS);
}

std::optional<amf3::Value> BoardScreenController::snapshotWorthKeeping() const {
    // The game goes on either way.
    if (!isGameStillPlayed()) return std::nullopt;
    return mGameAreaController->getSaveData();
}

void BoardScreenController::onButtonClicked(Event& event) {
    // Buttons are recognised by address, so the handler depends on the target being the button
    // object itself.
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
        // The visible button names the order in force, and a click changes to the other one. That
        // is why the length button sorts by alphabet and the alphabet button by length.
        if (mGameAreaController) mGameAreaController->sortByAlphabet();
        showSortedByLength(false);
    } else if (target == mSortByAlphabetButton.get()) {
        if (mGameAreaController) mGameAreaController->sortByLength();
        showSortedByLength(true);
    }
}

void BoardScreenController::showSortedByLength(bool byLength) {
    // Only the length order is applied here. For the alphabet the caller must sort first, as
    // onButtonClicked() does; false alone just swaps the buttons.
    if (byLength && mGameAreaController) mGameAreaController->sortByLength();
    // Exactly one of the two buttons is visible after this, the one for the current order.
    mSortByLengthButton->setVisible(byLength);
    mSortByAlphabetButton->setVisible(!byLength);
}

// ============================================================================================
// Leaving and cleanup
// ============================================================================================

void BoardScreenController::onTransitionOutFinished(Event& event) {
    lu::ScreenController::onTransitionOutFinished(event);
    mSlotSaver->stop();
    if (!mClock.isPaused()) mStage.setFrameRate(Globals::FRAME_RATE);
}

void BoardScreenController::cleanup() {
    mNextTiles->cleanup();
    mNewBoardSearch.reset();
    mMenuContainer->showMenu(false);
    stopClock();
    mDimmer->cleanup();
    mSlotSaver->cleanup();
    mKeyboard->detachBoard();
    if (mGameAreaController) mGameAreaController->cleanup();
    mGameAreaController.reset();
    mAds->cleanup();
    mMenuContainer->cleanup();
    mOptionsMenuController->cleanup();
    mEndGamePopupController->cleanup();
    mPopupFadeMessage->cleanup();
    mTips->cleanup();
    for (auto* button : {mOptionsButton.get(), mHelpButton.get(), mFinderButton.get(), mHintButton.get(),
                         mNewGameButton.get(), mSortByAlphabetButton.get(), mSortByLengthButton.get()})
        button->cleanup();
    showLoader(false, "");
    lu::ScreenController::cleanup();
}

}  // namespace wordSearch
