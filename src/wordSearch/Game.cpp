// Game: the application root; it makes the stores and the screens and routes between the screens.
//
// Sections: start-up · activation · the sound switch and sliders, and the ads · screens (the
// table of events each one leads to is GameRoutes.cpp) · title screen events · board screen
// events · overlays (options, help, the save-slot popup) and continuing a saved game.
#include "wordSearch/Game.h"

#include <cstdio>

#include "libs/events/GameEvent.h"
#include "libs/ui/KeyboardNavigation.h"
#include "libs/ui/LuPopupFadeMessage.h"
#include "libs/ui/ScreenController.h"
#include "libs/ui/StartupErrorScreen.h"
#include "libs/utils/ClipUtil.h"
#include "libs/utils/DebugConsole.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/StartupTrace.h"
#include "wordSearch/ads/AdController.h"
#include "wordSearch/ads/AdUnitIds.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/codes/BoardDealer.h"
#include "wordSearch/model/Edition.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/SavedGameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/wordlists/WordListLibrary.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/screens/BoardSourceController.h"
#include "wordSearch/screens/HelpScreenController.h"
#include "wordSearch/screens/OptionsScreenController.h"
#include "wordSearch/screens/PreGameScreenController.h"
#include "wordSearch/screens/SelectSaveGameSlotPopupController.h"
#include "wordSearch/screens/StatScreenController.h"
#include "wordSearch/screens/TitleScreenController.h"
#include "wordSearch/shell/SoundControl.h"
#include "wordSearch/shell/StageFitter.h"
#include "wordSearch/shell/StartupLoader.h"
#include "wordSearch/shell/LeavingGuard.h"
#include "wordSearch/shell/SlotContinuer.h"
#include "wordSearch/shell/GameStores.h"
#include "wordSearch/shell/StoreWatch.h"
#include "wordSearch/shell/TodaysBoard.h"

namespace wordSearch {

using platform::Event;
using platform::Listener;

namespace {

platform::Runtime& runtime() { return platform::Runtime::current(); }

// An event without parameters, or with parameters that carry no value, reads as 0, so a volume
// event lacking its value sets the volume to 0.
double valueOf(const Event& event) {
    const auto* parameters = lu::parametersOf(event);
    return parameters && parameters->value ? *parameters->value : 0.0;
}

}  // namespace

// Nothing is loaded here. The loader object exists from the start, which lets wordsDictionary()
// and startupError() use it unchecked, but it starts only in onAddedToStage(), after the stage is
// there and mRandom is seeded.
Game::Game(GameLaunch launch) : mLoader(std::make_unique<StartupLoader>(mRandom)), mLaunch(std::move(launch)) {
    stop();
    addEventListener(Event::ADDED_TO_STAGE, Listener(this, &Game::onAddedToStage));
}

Game::~Game() {
    // The stage and the application belong to the runtime and can outlast the game, so each
    // listener bound to this object there has to go before it does. Without a runtime there is
    // nothing left to unsubscribe from.
    if (platform::Runtime::exists()) {
        auto& rt = runtime();
        for (auto* source : {static_cast<platform::EventDispatcher*>(&rt.stage()),
                             static_cast<platform::EventDispatcher*>(&rt.application())}) {
            source->removeEventListener(Event::ACTIVATE, Listener(this, &Game::onActivate));
            source->removeEventListener(Event::DEACTIVATE, Listener(this, &Game::onDeactivate));
        }
        rt.application().removeEventListener(Event::EXITING, Listener(this, &Game::onExiting));
        rt.application().removeEventListener(Event::CLOSING, Listener(this, &Game::onClosing));
    }
    // The global is a plain pointer to an object that mDebugConsole owns and is about to destroy.
    // It is cleared only when it still points at this game's console, so one set by somebody else
    // is kept.
    if (Globals::DEBUG_CONSOLE == mDebugConsole.get()) Globals::DEBUG_CONSOLE = nullptr;
}

WordsDictionary* Game::wordsDictionary() const { return mLoader->dictionary(); }
platform::SoundManager* Game::soundManager() const { return mSound ? &mSound->effects() : nullptr; }
platform::SoundManager* Game::musicManager() const { return mSound ? &mSound->music() : nullptr; }
lu::StartupErrorScreen* Game::startupError() const { return mLoader->error(); }
// This and the three store accessors below give null until restart() has made mStores, so callers
// that may run during loading have to check.
lu::LuPopupFadeMessage* Game::saveFailureMessage() const {
    return mStores ? mStores->watch().saveFailureMessage() : nullptr;
}
GameState* Game::gameState() const { return mStores ? &mStores->settings() : nullptr; }
WordsState* Game::wordsState() const { return mStores ? &mStores->history() : nullptr; }
SavedGameState* Game::savedGameState() const { return mStores ? &mStores->slots() : nullptr; }

// ---------------------------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------------------------

void Game::onAddedToStage(Event&) {
    // Start-up must run once: the root could be taken off the stage and added again, and a second
    // pass would replace the sound control and start the loader anew.
    removeEventListener(Event::ADDED_TO_STAGE, Listener(this, &Game::onAddedToStage));
    auto& rt = runtime();
    // Seeded from the runtime's options before the loader starts, so whatever draws from mRandom
    // later follows a sequence fixed by that seed.
    mRandom.seed(rt.options().seed);
    auto& stage = rt.stage();
    mStageFitter = std::make_unique<StageFitter>(*this);
    stage.addEventListener(Event::ACTIVATE, Listener(this, &Game::onActivate));
    stage.addEventListener(Event::DEACTIVATE, Listener(this, &Game::onDeactivate));

    mSound = std::make_unique<SoundControl>();
    Globals::IS_LITE_VERSION = kIsLiteEdition;
    Globals::ADS_ENABLED = kIsLiteEdition;

    // The console is optional: without its clip mDebugConsole stays null, and attachDebugConsole()
    // returns early.
    if (auto consoleClip = rt.library().instantiate("DebugConsoleClip")) {
        mDebugConsole = std::make_unique<lu::DebugConsole>(consoleClip);
        Globals::DEBUG_CONSOLE = mDebugConsole.get();
        mDebugConsole->hide();
    }

    stage.setTouchPointMode(true);
    mKeyboard = std::make_unique<lu::KeyboardNavigation>(stage);
    rt.application().addEventListener(Event::ACTIVATE, Listener(this, &Game::onActivate));
    rt.application().addEventListener(Event::DEACTIVATE, Listener(this, &Game::onDeactivate));

    mLoaderScreen = rt.library().instantiate("LoaderScreen");
    // The loader clip is optional as well; code that shows or hides it later checks mLoaderScreen
    // first.
    if (mLoaderScreen) {
        if (auto message = lu::ClipUtil::getTextField(mLoaderScreen.get(), "textField_message"))
            message->setText(LOADING_TEXT);
        addChild(mLoaderScreen);
        mLoaderKeys = std::make_unique<lu::KeyScope>(mLoaderScreen);
    }

    // A desktop lays itself out at once, then at every window resize, which the platform
    // announces as the stage's resize notice. It has no native application menu to trim.
    if (!Globals::isMobile()) mStageFitter->fit();

    // The three listeners are in place before start(), so a notice raised early cannot be missed.
    // From here the flow is driven by them: sounds and ads on the configuration, restart() on the
    // dictionary, the error clip on a failure.
    mLoader->addEventListener(StartupLoader::EVENT_CONFIGURATION_LOADED, Listener(this, &Game::onConfigurationLoaded));
    mLoader->addEventListener(StartupLoader::EVENT_DICTIONARY_LOADED, Listener(this, &Game::onDictionaryLoaded));
    mLoader->addEventListener(StartupLoader::EVENT_FAILED, Listener(this, &Game::onStartupFailed));
    mLoader->start();
}

void Game::onConfigurationLoaded(Event&) {
    mSound->registerSounds();
    platform::markStartup("sounds");
    // restart() passes mAdController.get() to the board screen as a plain pointer, so the ads have
    // to be set up before the dictionary notice; a controller made later would not reach that
    // screen.
    if (Globals::IS_LITE_VERSION) createAdController();
}

void Game::onStartupFailed(Event&) {
    hideLoaderScreen();
    addChild(mLoader->error()->getClip());
    dispatchEvent(Event(EVENT_STARTUP_FAILED));
}

void Game::onDictionaryLoaded(Event&) { restart(); }

// Builds everything that needs the dictionary, in order of dependence: the stores first, since the
// dealer, the popup and the screens take references into them, then the dealer and popup that the
// board screen is given, then the helpers that watch the board screen. The title and the launch
// request come last because they use all of these.
void Game::restart() {
    base::StoreFolder& storage = runtime().storage();
    // From now on there is something to save on exit. Both handlers test the members they use, so
    // a notice that comes before the objects below are made does no harm.
    runtime().application().addEventListener(Event::EXITING, Listener(this, &Game::onExiting));
    runtime().application().addEventListener(Event::CLOSING, Listener(this, &Game::onClosing));
    mStores = std::make_unique<GameStores>(storage, mLoader->configuration(), &mFrameTicks, *mLoader->dictionary(), *this);
    platform::markStartup("stores");
    mWordLists = std::make_unique<WordListLibrary>(storage);
    mBoardDealer = std::make_unique<BoardDealer>(mStores->settings(), mStores->history(), *mLoader->dictionary(), *mWordLists,
                                                 *mLoader->themes(), runtime().options().seed, mFrameTicks);
    mSound->useSettings(mStores->settings());
    // Without the popup's clip the controller stays null, and the board screen and the continuer
    // below are handed that null.
    if (auto popupClip = runtime().library().instantiate("SelectSaveGameSlotPopupDialog")) {
        mSelectSaveGameSlotPopupController =
            std::make_unique<SelectSaveGameSlotPopupController>(popupClip, soundManager(), mStores->slots());
        mSelectSaveGameSlotPopupController->show(false);
    }
    // The board screen is made now rather than at its first showing, as the setup, statistics,
    // options and help screens are: TodaysBoard and LeavingGuard watch it, and the setup screen
    // borrows its loader clip.
    makeScreen(mBoardScreenController, "BoardScreen", BOARD_ROUTES, mStores->settings(), mStores->history(), mStores->slots(),
               soundManager(), runtime().stage(), *mLoader->dictionary(), mRandom, mAdController.get(),
               mSelectSaveGameSlotPopupController.get(), mBoardDealer.get());
    // The first callback puts the loader clip back on the display and plays it; the second
    // continues the chosen slot and begins by hiding that clip again, so the two belong together.
    mContinuer = std::make_unique<SlotContinuer>(
        mSelectSaveGameSlotPopupController.get(),
        [this] {
            if (!mLoaderScreen) return;
            addChild(mLoaderScreen);
            mLoaderScreen->play();
        },
        [this](int slot) { continueSlot(slot); });
    mTodaysBoard = std::make_unique<TodaysBoard>(mStores->settings(), *mLoader->dictionary(), [] { return runtime().today(); });
    if (mBoardScreenController) mTodaysBoard->watch(*mBoardScreenController);
    mLeaving = std::make_unique<LeavingGuard>(*this, soundManager());
    mLeaving->watch(mBoardScreenController.get());
    showTitleScreen();
    platform::markStartup("title");
    // Comes after the title so that a launch request opens over a finished title screen, and a
    // launch without one simply stays there.
    startLaunch();
}

// Applies the launch options in the order theme, word list, today's board, code. Being last, an
// accepted code has the final say: when both are given, today's board is opened and the coded
// board is then started on the same screen.
void Game::startLaunch() {
    if (!mLaunch.theme.empty()) mBoardDealer->chooseTheme(mLaunch.theme);
    if (mLaunch.wordsText) {
        std::string why;
        // A refused list is reported on stderr and the launch goes on; the setup screen opens
        // either way. When a code is given too, that popup is skipped, since the code decides
        // which screen comes next.
        if (!mBoardDealer->keepList(mLaunch.wordsName, *mLaunch.wordsText, why))
            std::fprintf(stderr, "words: %s\n", why.c_str());
        // The player sees what the list gave before playing it.
        if (auto* source = mLaunch.code.empty() ? showNewGameSetup() : nullptr) source->showSourcePopup();
    }
    if (mLaunch.daily) playTodaysBoard();
    if (!mLaunch.code.empty()) {
        std::string message;
        if (!playCode(mLaunch.code, message)) {
            std::fprintf(stderr, "code: %s\n", message.c_str());
            // The setup screen shows the code and why it was refused.
            if (auto* source = showNewGameSetup()) source->showCodePopup(mLaunch.code, message);
        }
    }
}

BoardSourceController* Game::showNewGameSetup() {
    // Cleared here because showGameScreen() passes this flag to startLevel(): after an earlier
    // continued game, the setup screen's Continue would otherwise ask for a saved game instead of
    // a new one.
    mIsContinuingSavedGame = false;
    showPreGameScreen();
    return mPreGameScreenController ? &mPreGameScreenController->boardSource() : nullptr;
}

// Returns true once the coded board is on show. On a refused code `message` says why and the
// current screen stays; when the dealer or the board screen is missing it returns false and leaves
// `message` as it was.
bool Game::playCode(const std::string& code, std::string& message) {
    if (!mBoardDealer || !mBoardScreenController) return false;
    CodeDeal read = mBoardDealer->dealCode(code);
    if (!read.deal) {
        message = read.message;
        return false;
    }
    mIsContinuingSavedGame = false;
    // Capturing `read` by reference is sound only because enterBoardScreen() calls the function
    // before it returns. The deal is moved out, so the function must run no more than once.
    enterBoardScreen([&read](BoardScreenController& board) { board.startCodedLevel(std::move(*read.deal)); });
    return true;
}

void Game::playTodaysBoard() {
    if (!mBoardScreenController) return;
    mIsContinuingSavedGame = false;
    enterBoardScreen([this](BoardScreenController& board) { mTodaysBoard->open(board); });
}

// ---------------------------------------------------------------------------------------------
// Activation: the stage and the application both notify; each change is acted on once.
// ---------------------------------------------------------------------------------------------

void Game::onActivate(Event&) {
    // The stage, the application and a finished ad all lead here, so the flag lets only the first
    // notice after a deactivation through. Without it the board would be told of one return
    // several times.
    if (mAppIsActive) return;
    mAppIsActive = true;
    if (mBoardScreenController) mBoardScreenController->handleAppActivated();
    if (mSound) mSound->unmute();
    runtime().stage().setFrameRate(Globals::FRAME_RATE);
}

void Game::onExiting(Event&) {
    // The board hears of the exit before saveAll(), so anything it puts into the stores in
    // response is still written.
    if (mBoardScreenController) mBoardScreenController->handleAppExiting();
    if (mStores) mStores->saveAll();
}

void Game::onDeactivate(Event&) {
    if (!mAppIsActive) return;
    mAppIsActive = false;
    if (mBoardScreenController) mBoardScreenController->handleAppDeactivated();
    // Saved on every deactivation and not only on exit, so that progress is on disk even if the
    // application is ended while in the background. As on exit, the board is told first.
    if (mStores) mStores->saveAll();
    if (mSound) mSound->mute();
    runtime().stage().setFrameRate(Globals::INACTIVE_FRAME_RATE);
}

// ---------------------------------------------------------------------------------------------
// The sound switch and sliders; the ads
// ---------------------------------------------------------------------------------------------

void Game::onSoundStateChanged(Event&) { mSound->applySoundSwitch(); }

void Game::onSoundVolumeChanged(Event& event) { mSound->setEffectsVolume(valueOf(event)); }

void Game::onMusicVolumeChanged(Event& event) { mSound->setMusicVolume(valueOf(event)); }

// The ad-supported edition's ads; while an ad's screen covers the application it pauses as
// on deactivation.
void Game::createAdController() {
    try {
        auto& rt = runtime();
        // Reading the unit ids and building the controller both happen inside the try, so a
        // failure in either ends with a null mAdController and start-up carries on.
        mAdController =
            std::make_unique<AdController>(rt.stage(), rt.device().ads(), AdUnitIds::load(rt.assets()), mRandom);
        mAdController->addEventListener(AdController::EVENT_AD_BANNER_ACTION_BEGIN,
                                        Listener(this, &Game::onDeactivate));
        mAdController->addEventListener(AdController::EVENT_AD_BANNER_ACTION_FINISHED,
                                        Listener(this, &Game::onActivate));
    } catch (...) {
        // A network that fails to set up leaves the game without ads.
        mAdController.reset();
    }
}

// ---------------------------------------------------------------------------------------------
// Screens
// ---------------------------------------------------------------------------------------------

void Game::subscribeRoutes(platform::EventDispatcher& screen, const std::vector<Route>& routes) {
    // Adding the same table to a screen again could make its handlers run twice, which is why
    // makeScreen() calls this only when it has just created the screen.
    for (const auto& route : routes) screen.addEventListener(route.event, Listener(this, route.handler));
}

// The one way from one main screen to another. Overlays such as options and help do not come
// through here, so mCurrentScreenController goes on naming the screen beneath them. A null screen
// or the one already current changes nothing and saves nothing.
void Game::transitionTo(lu::ScreenController* screen) {
    if (!screen || screen == mCurrentScreenController) return;
    // A continuation still waiting is dropped, so that it cannot replace the screen the player has
    // moved on to.
    if (mContinuer) mContinuer->cancelPending();
    if (mCurrentScreenController) mCurrentScreenController->transitionOut();
    saveSettingsAfterThisFrame();
    // Set before transitionIn(), so code that runs from it already finds the new screen as the
    // current one.
    mCurrentScreenController = screen;
    screen->transitionIn();
    addChild(screen->getClip());
    // Has to follow addChild(): the console is added after the screen's clip and so is not covered
    // by it in debug mode.
    attachDebugConsole();
}

void Game::attachDebugConsole() {
    if (!mDebugConsole) return;
    if (Globals::DEBUG_MODE) {
        // The console was hidden at start-up; in debug mode it is there to be seen.
        if (const auto& clip = mDebugConsole->getClip()) clip->setVisible(true);
        mDebugConsole->addTo(*this);
    }
    mDebugConsole->setPosition(DEBUG_CONSOLE_X, DEBUG_CONSOLE_Y);
}

void Game::saveSettings() {
    if (mStores) mStores->settings().save();
}

void Game::saveSettingsAfterThisFrame() {
    // A save waits for the disk (two fsyncs, tens of milliseconds when it is busy): the new
    // screen's first frame is drawn first, and the save is the next tick's first notice.
    if (mSettingsSavePosted) return;
    // Several transitions within one tick share a single save: the first sets the flag and posts,
    // the others return above.
    mSettingsSavePosted = true;
    // The posted function holds a plain `this`. The token tells it whether the game still exists,
    // and it has to be tested before any member is touched.
    std::weak_ptr<const void> alive = lifetimeToken();
    runtime().post([this, alive] {
        if (alive.expired()) return;
        // Cleared before the save, so that a request made while saving posts a new one instead of
        // being lost.
        mSettingsSavePosted = false;
        saveSettings();
    });
}

void Game::hideLoaderScreen() {
    if (!mLoaderScreen) return;
    // Only taken off the display and stopped: mLoaderScreen keeps the clip, because the slot
    // continuer shows and plays it again later.
    lu::ClipUtil::removeFromParent(mLoaderScreen);
    mLoaderScreen->stop();
}

// Makes a screen on first use and returns the same one from then on. The arguments reach the
// constructor only on that first call and are ignored later, so changing data has to come through
// references or through the screen's update(). When the template is missing the slot stays empty,
// null is returned, and the next call tries again.
template <class Screen, class... Args>
Screen* Game::makeScreen(std::unique_ptr<Screen>& slot, const char* templateName,
                         const std::vector<Route>& routes, Args&&... args) {
    if (!slot) {
        auto clip = runtime().library().instantiate(templateName);
        // A template the library lacks leaves that screen out of the flow.
        if (!clip) return nullptr;
        slot = std::make_unique<Screen>(clip, std::forward<Args>(args)...);
        subscribeRoutes(*slot, routes);
    }
    return slot.get();
}

void Game::showPreGameScreen() {
    // The board screen lends its loader, shown while the first frame of the new board is made.
    auto loader = mBoardScreenController ? mBoardScreenController->getLoaderClip() : nullptr;
    // Read before makeScreen() fills the slot; afterwards it would be false every time and the
    // code listener would never be added.
    const bool firstTime = !mPreGameScreenController;
    auto* setup = makeScreen(mPreGameScreenController, "PreGameScreen", PREGAME_ROUTES, mStores->settings(), loader,
                             soundManager(), mBoardDealer.get());
    if (!setup) return;
    if (firstTime)
        setup->boardSource().addEventListener(BoardSourceController::EVENT_PLAY_CODE,
                                              Listener(this, &Game::onPlayCodeClicked));
    placeAd(mAdController.get(), [](AdController& ads) { ads.showAd(); });
    // Brought up to date before it goes on show, since the screen object is reused and may hold
    // what it showed last time.
    setup->update();
    transitionTo(setup);
    // While the player looks at the setup screen, the tiles of the board it shows are made, and
    // the board screen is drawn once, off the display, so that its first frame finds its images.
    if (mBoardScreenController) mBoardScreenController->prepareNextBoard(localMatrix());
}

void Game::showStatScreen() {
    auto* stats = makeScreen(mStatScreenController, "StatScreen", STAT_ROUTES, mStores->settings(), mStores->history(),
                             *mLoader->dictionary(), soundManager());
    if (!stats) return;
    stats->update();
    transitionTo(stats);
}

void Game::onPreGameBack(Event&) {
    // The next board's tiles are not wanted on the title: clicks there must not plan them again.
    if (mBoardScreenController) mBoardScreenController->stopPreparingNextBoard();
    saveSettings();
    showTitleScreen();
}

void Game::onPreGameContinue(Event&) {
    // The transition to the board saves the settings (once: each save waits for the disk).
    if (!mBoardScreenController) saveSettings();
    // showNewGameSetup() has cleared mIsContinuingSavedGame on the way to this screen, so slot 0
    // goes to startLevel() together with false, as a new game.
    showGameScreen(0);
}

void Game::onStatClose(Event&) { showTitleScreen(); }

void Game::onPlayCodeClicked(Event& event) {
    const auto* parameters = lu::parametersOf(event);
    std::string message;
    // The order of the tests matters: playCode() runs only when the event carries a code, and the
    // popup opens only when that code was refused, with `message` filled by the same call.
    if (parameters && parameters->data && !playCode(*parameters->data, message) && mPreGameScreenController)
        mPreGameScreenController->boardSource().showCodePopup(*parameters->data, message);
}

void Game::showGameScreen(int32_t slot) {
    if (!mBoardScreenController) return;
    enterBoardScreen([this, slot](BoardScreenController& board) { board.startLevel(nullptr, mIsContinuingSavedGame, slot); });
}

// The shared way onto the board for a new, saved, coded or daily game; `start` is what differs. It
// uses mBoardScreenController unchecked, so each caller has to test it first.
void Game::enterBoardScreen(const std::function<void(BoardScreenController&)>& start) {
    mSound->restartMusic();
    if (Globals::ADS_ENABLED) placeAd(mAdController.get(), [](AdController& ads) { ads.hideAd(); });
    // The board is filled before the transition, so the screen does not come on showing the
    // previous game. When the board screen is already current, as with a code played from it,
    // transitionTo() does nothing and this call alone changes the board.
    start(*mBoardScreenController);
    transitionTo(mBoardScreenController.get());
}

void Game::showTitleScreen() {
    auto* title = makeScreen(mTitleScreenController, "TitleScreen", TITLE_ROUTES, mStores->settings(), soundManager());
    // Returning before hideLoaderScreen() means that, without a title template, the loader clip
    // stays on the display instead of an empty stage.
    if (!title) return;
    hideLoaderScreen();
    placeAd(mAdController.get(), [](AdController& ads) {
        ads.refreshAd();
        ads.preloadInterstitial();
        ads.showAd();
    });
    mSound->restartMusic();
    title->update();
    transitionTo(title);
    // Asked for at each showing of the title; an empty text means there is nothing to report. The
    // notice is opened after the transition, so it appears on a title that is already on the
    // display.
    if (const std::string notice = mStores->watch().takeDamagedFilesNotice(); !notice.empty())
        title->showNotice(StoreWatch::DAMAGED_FILES_TITLE, notice);
}

// ---------------------------------------------------------------------------------------------
// Title screen events
// ---------------------------------------------------------------------------------------------

void Game::onStartClicked(Event&) { showNewGameSetup(); }

void Game::onDailyClicked(Event&) { playTodaysBoard(); }

void Game::onContinueClicked(Event&) { showSaveSlotPopup(); }

void Game::onStatClicked(Event&) {
    placeAd(mAdController.get(), [](AdController& ads) { ads.showAd(); });
    showStatScreen();
}

void Game::onOptionsClicked(Event&) { showOptionsScreen(); }

void Game::onShowHelp(Event&) { showHelpScreen(); }

void Game::onQuitClicked(Event&) { runtime().application().exit(); }

// The footer pill of the title, options and help screens opens the help.
void Game::onLinkClicked(Event&) { showHelpScreen(); }

void Game::onSaveDictionaryClicked(Event&) {
    // The dictionary is null until the loader has it, and then the click does nothing.
    if (auto* dictionary = mLoader->dictionary())
        runtime().application().saveFileDialog("dict.txt", dictionary->buildFilteredDictionaryText());
}

void Game::onAddDebugConsole(Event&) { attachDebugConsole(); }

// ---------------------------------------------------------------------------------------------
// Board screen events
// ---------------------------------------------------------------------------------------------

void Game::onBoardRestartClicked(Event&) { mLeaving->restart([this] { restartBoard(); }); }

void Game::restartBoard() {
    if (!mBoardScreenController) return;
    // The running game is marked as over before restart() deals with the board, so it no longer
    // counts as in progress at that point.
    mBoardScreenController->setGameOver(true);
    mBoardScreenController->restart();
    // The options screen takes the board's clip off the display while a game is running, so a
    // restart chosen there has to put it back.
    addChild(mBoardScreenController->getClip());
}

void Game::onGotoMainMenu(Event&) {
    // The steps are handed to the guard, which decides when they run; until then the game and the
    // screen stay as they are. Code that must happen only on really leaving belongs inside the
    // function.
    mLeaving->leave([this] {
        // With the game marked as over, isGameInProgress() is false, so options opened from the
        // title offer neither Restart nor Continue.
        if (mBoardScreenController) mBoardScreenController->setGameOver(true);
        // Options are an overlay and not the current screen, so transitionTo() would not take them
        // away.
        if (mOptionsScreenController) mOptionsScreenController->removeFromParent();
        showTitleScreen();
    });
}

void Game::onWonGame(Event&) {
    mSound->restartMusic();
    showStatScreen();
}

// ---------------------------------------------------------------------------------------------
// Overlays: options, help and the save-slot popup; continuing a saved game
// ---------------------------------------------------------------------------------------------

bool Game::isGameInProgress() const { return mBoardScreenController && !mBoardScreenController->isGameOver(); }

void Game::showOptionsScreen() {
    bool firstTime = !mOptionsScreenController;
    auto* options = makeScreen(mOptionsScreenController, "OptionsScreen", OPTIONS_ROUTES, mStores->settings(),
                               soundManager());
    if (!options) return;
    // The stored volumes are put into the sliders only when the screen is made; later openings
    // reuse the same screen object with the positions it has.
    if (firstTime) {
        options->setSoundVolume(mStores->settings().getState(GameState::STATE_OF_SOUND_VOLUME).asNumber());
        options->setMusicVolume(mStores->settings().getState(GameState::STATE_OF_MUSIC_VOLUME).asNumber());
    }
    // Laid over whatever is shown; a game in progress leaves the display meanwhile.
    bool playing = isGameInProgress();
    // Only the clip goes; mCurrentScreenController still names the board, and that is how
    // onOptionsBack() knows to bring it back.
    if (playing) mBoardScreenController->removeFromParent();
    addChild(options->getClip());
    options->showRestartButton(playing);
    options->showContinueButton(playing);
    options->update();
}

void Game::showHelpScreen() {
    auto* help = makeScreen(mHelpScreenController, "HelpScreen", HELP_ROUTES, soundManager());
    // Help is laid over whatever is shown, without a transition, so closing it needs only its
    // removal and no settings are saved.
    if (help) addChild(help->getClip());
}

void Game::onOptionsBack(Event&) {
    // Back to the board the options were laid over, also when its game was won meanwhile (the
    // wait after the last find ran out behind the options): its end-game popup leads on.
    if (mBoardScreenController && mCurrentScreenController == mBoardScreenController.get())
        addChild(mBoardScreenController->getClip());
    // When the options were opened over the title the test above fails, and removing them is
    // enough to uncover it.
    mOptionsScreenController->removeFromParent();
}

void Game::onOptionsRestart(Event&) {
    // The options stay up until the guard runs this, so a restart that does not go ahead leaves
    // the player where they were.
    mLeaving->restart([this] {
        restartBoard();
        mOptionsScreenController->removeFromParent();
    });
}

void Game::onHelpBack(Event&) { mHelpScreenController->removeFromParent(); }

void Game::showSaveSlotPopup() {
    if (mContinuer) mContinuer->open(*this);
}

void Game::continueSlot(int slot) {
    // Done before the slot is looked at, so the loader clip goes away for an empty slot too.
    hideLoaderScreen();
    // Set before showGameScreen(), whose start function reads it to have startLevel() continue the
    // slot rather than begin a new game.
    mIsContinuingSavedGame = true;
    // A slot that holds no game (a dimmed one chosen anyway) leaves the current screen in place.
    if (mStores && !mStores->slots().getSaveData(slot).isNone()) showGameScreen(slot);
}

void Game::onClosing(Event& event) {
    // The guard can be missing, since this listener is added before restart() makes it; the close
    // then goes ahead. When holdClose() returns true, preventDefault() stops this close, and the
    // function passed in lets the guard end the application later.
    if (mLeaving && mLeaving->holdClose([] { runtime().application().exit(); })) event.preventDefault();
}

}  // namespace wordSearch
