// Game: start-up, the flow between screens, activation, stage scaling and the sound volumes.
//
// Sections: start-up · stage scaling · activation · sound and music (and the ads) · screens
// (creation, and the table of events each one leads to) · title screen events · board screen
// events · overlays (options, help, the save-slot popup) and continuing a saved game.
#include "wordSearch/Game.h"

#include <pugixml.hpp>

#include <cstdio>

#include "libs/events/GameEvent.h"
#include "libs/ui/KeyboardNavigation.h"
#include "libs/ui/LuPopupFadeMessage.h"
#include "libs/ui/ScreenController.h"
#include "libs/ui/StartupErrorScreen.h"
#include "libs/utils/ClipUtil.h"
#include "libs/utils/DebugConsole.h"
#include "libs/utils/XMLLoader.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Audio.h"
#include "platform/services/Files.h"
#include "platform/services/StartupTrace.h"
#include "wordSearch/ads/AdController.h"
#include "wordSearch/ads/AdUnitIds.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/codes/BoardDealer.h"
#include "wordSearch/model/Edition.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/PendingWords.h"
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
#include "wordSearch/StageLayout.h"

namespace wordSearch {

using platform::Event;
using platform::Listener;

namespace {

platform::Runtime& runtime() { return platform::Runtime::current(); }

/// The effects, in the order they are registered: (name, sound template).
struct EffectSound {
    const char* name;
    const char* templateName;
};
constexpr EffectSound EFFECT_SOUNDS[] = {
    {"click1b", "ClickSound"},   {"match", "MatchSound"},         {"bing", "BingSound"},
    {"win", "WinSound"},         {"clickGrid", "ClickSound"},     {"badClick", "BadClickSound"},
    {"clickButton", "ClickButtonSound"},
};

/// Orientations a quarter turn from the device's default: the two landscape sides.
bool isAllowedOrientation(const std::string& orientation) {
    return orientation == "rotatedLeft" || orientation == "rotatedRight";
}

bool soundIsOn(const GameState& state) { return state.getState(GameState::SOUND_IS_ON).asBool(); }
double storedSoundVolume(const GameState& state) {
    return state.getState(GameState::STATE_OF_SOUND_VOLUME).asNumber();
}
double storedMusicVolume(const GameState& state) {
    return state.getState(GameState::STATE_OF_MUSIC_VOLUME).asNumber();
}

double valueOf(const Event& event) {
    const auto* gameEvent = dynamic_cast<const lu::GameEvent*>(&event);
    const auto* parameters = gameEvent ? gameEvent->getParameters() : nullptr;
    return parameters && parameters->value ? *parameters->value : 0.0;
}

}  // namespace

Game::Game(GameLaunch launch) : mLaunch(std::move(launch)) {
    stop();
    addEventListener(Event::ADDED_TO_STAGE, Listener(this, &Game::onAddedToStage));
}

Game::~Game() {
    if (platform::Runtime::exists()) {
        auto& rt = runtime();
        for (auto* source : {static_cast<platform::EventDispatcher*>(&rt.stage()),
                             static_cast<platform::EventDispatcher*>(&rt.application())}) {
            source->removeEventListener(Event::RESIZE, Listener(this, &Game::onStageResize));
            source->removeEventListener(Event::ACTIVATE, Listener(this, &Game::onActivate));
            source->removeEventListener(Event::DEACTIVATE, Listener(this, &Game::onDeactivate));
        }
        rt.application().removeEventListener(Event::EXITING, Listener(this, &Game::onExiting));
        rt.stage().removeEventListener(platform::StageOrientationEvent::ORIENTATION_CHANGING,
                                       Listener(this, &Game::onOrientationChanging));
    }
    if (Globals::SOUND_MANAGER == mSoundManager.get()) Globals::SOUND_MANAGER = nullptr;
    if (Globals::MUSIC_MANAGER == mMusicManager.get()) Globals::MUSIC_MANAGER = nullptr;
    if (Globals::DEBUG_CONSOLE == mDebugConsole.get()) Globals::DEBUG_CONSOLE = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------------------------

void Game::onAddedToStage(Event&) {
    removeEventListener(Event::ADDED_TO_STAGE, Listener(this, &Game::onAddedToStage));
    auto& rt = runtime();
    mRandom.seed(rt.options().seed);
    auto& stage = rt.stage();
    bool mobile = Globals::isMobile();

    // On a phone the root scales itself; on a desktop the platform fits the design space.
    if (mobile) {
        stage.setScaleMode(platform::ScaleMode::NoScale);
        stage.setAlign("TL");
    }
    stage.addEventListener(Event::RESIZE, Listener(this, &Game::onStageResize));
    stage.addEventListener(platform::StageOrientationEvent::ORIENTATION_CHANGING,
                           Listener(this, &Game::onOrientationChanging));
    if (!Globals::isAndroid()) stage.setAutoOrients(true);
    stage.addEventListener(Event::ACTIVATE, Listener(this, &Game::onActivate));
    stage.addEventListener(Event::DEACTIVATE, Listener(this, &Game::onDeactivate));

    mSoundManager = std::make_unique<platform::SoundManager>();
    mMusicManager = std::make_unique<platform::SoundManager>();
    Globals::IS_LITE_VERSION = kIsLiteEdition;
    Globals::ADS_ENABLED = kIsLiteEdition;
    Globals::SOUND_MANAGER = mSoundManager.get();
    Globals::MUSIC_MANAGER = mMusicManager.get();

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
    if (mLoaderScreen) {
        if (auto message = lu::ClipUtil::getTextField(mLoaderScreen.get(), "textField_message"))
            message->setText(LOADING_TEXT);
        addChild(mLoaderScreen);
        mLoaderKeys = std::make_unique<lu::KeyScope>(mLoaderScreen);
    }

    // A desktop lays itself out at once, then at every window resize, which the platform
    // announces as the stage's resize notice. It has no native application menu to trim.
    if (!mobile) handleResize();

    for (const char* name : REQUIRED_TEMPLATES) {
        if (!rt.library().has(name)) {
            failStartup((rt.assetDir() / "library").string(), std::string("has no template ") + name);
            return;
        }
    }
    mXmlLoader = loadConfiguration(GAME_XML_PATH);
    mXmlLoader->addEventListener(lu::XMLLoader::EVENT_ERROR, Listener(this, &Game::onConfigurationError));
}

void Game::failStartup(const std::string& file, const std::string& reason) {
    if (mStartupError) return;
    mStartupError = std::make_unique<lu::StartupErrorScreen>(file, reason);
    std::fprintf(stderr, "%s: %s\n", lu::StartupErrorScreen::TITLE, mStartupError->text().c_str());
    hideLoaderScreen();
    addChild(mStartupError->getClip());
    dispatchEvent(Event(EVENT_STARTUP_FAILED));
}

std::unique_ptr<lu::XMLLoader> Game::loadConfiguration(const std::string& path) {
    auto loader = std::make_unique<lu::XMLLoader>(path);
    loader->addEventListener(lu::XMLLoader::EVENT_COMPLETE, Listener(this, &Game::onConfigurationLoaded));
    return loader;
}

void Game::onConfigurationError(Event&) {
    // One retry at the fallback path; when it fails too, the game cannot start.
    mXmlFallbackLoader = loadConfiguration(GAME_XML_FALLBACK_PATH);
    mXmlFallbackLoader->addEventListener(lu::XMLLoader::EVENT_ERROR,
                                         Listener(this, &Game::onFallbackConfigurationError));
}

void Game::onFallbackConfigurationError(Event&) {
    failStartup(GAME_XML_PATH, mXmlLoader->getError() + " (and " + GAME_XML_FALLBACK_PATH + " " +
                                   mXmlFallbackLoader->getError() + ")");
}

void Game::onDictionaryError(Event&) { failStartup(DICTIONARY_PATH, "is missing or cannot be read"); }

void Game::onConfigurationLoaded(Event& event) {
    const auto* gameEvent = dynamic_cast<const lu::GameEvent*>(&event);
    const auto* parameters = gameEvent ? gameEvent->getParameters() : nullptr;
    mXML = parameters ? parameters->xml : nullptr;
    // The loader has cleaned itself up after raising this; it stays as an inert object.
    if (!mXML || !mXML->child("game")) {
        failStartup(mXmlFallbackLoader ? GAME_XML_FALLBACK_PATH : GAME_XML_PATH, "has no <game> root element");
        return;
    }
    platform::markStartup("game-xml");
    registerSounds();
    platform::markStartup("sounds");
    if (Globals::IS_LITE_VERSION) createAdController();

    Random& random = mRandom;
    mDictionaryLoader = std::make_shared<platform::PreparingFileLoader<WordsDictionary>>(
        DICTIONARY_PATH, [&random](const std::string& text) { return std::make_unique<WordsDictionary>(text, random); });
    mDictionaryLoader->addEventListener(Event::COMPLETE, Listener(this, &Game::onDictionaryLoaded));
    mDictionaryLoader->addEventListener(Event::IO_ERROR, Listener(this, &Game::onDictionaryError));
    mDictionaryLoader->load();
}

void Game::onDictionaryLoaded(Event&) {
    platform::markStartup("dictionary");
    mWordsDictionary = mDictionaryLoader->takePrepared();
    mDictionaryLoader->removeEventListener(Event::COMPLETE, Listener(this, &Game::onDictionaryLoaded));
    if (!mWordsDictionary->hasEnoughWords()) {
        failStartup(DICTIONARY_PATH,
                    "holds " + std::to_string(mWordsDictionary->getNumberOfWords()) + " usable words (lines of " +
                        std::to_string(WordsDictionary::SHORTEST_WORD_LENGTH) + " to " +
                        std::to_string(WordsDictionary::LONGEST_WORD_LENGTH) + " letters A to Z); a board needs " +
                        std::to_string(WordsDictionary::MINIMUM_NUMBER_OF_WORDS));
        return;
    }
    restart();
    if (Globals::GENERATE_DICIONARY_TO_FILTER_BAD_WORDS) {
        mFilterLoader = std::make_shared<platform::FileLoader>(FILTER_PATH);
        mFilterLoader->addEventListener(Event::COMPLETE, Listener(this, &Game::onFilterLoaded));
        mFilterLoader->load();
    }
}

void Game::onFilterLoaded(Event&) {
    mFilterLoader->removeEventListener(Event::COMPLETE, Listener(this, &Game::onFilterLoaded));
    if (mWordsDictionary) mWordsDictionary->setBadWordsFilterData(mFilterLoader->data());
}

void Game::restart() {
    base::StoreFolder& storage = runtime().storage();
    mGameState = std::make_unique<GameState>(storage, mXML, &mFrameTicks);
    mWordsState = std::make_unique<WordsState>(storage);
    mSavedGameState = std::make_unique<SavedGameState>(storage);
    runtime().application().addEventListener(Event::EXITING, Listener(this, &Game::onExiting));
    // A run stopped, or a history that could not be written, inside the end of a game left its
    // words in the settings file only.
    PendingWords::reconcile(*mGameState, *mWordsState, *mWordsDictionary);
    watchStores();
    // The earlier version's files are taken over once: what was taken is written at once.
    for (GameState* store : {mGameState.get(), static_cast<GameState*>(mWordsState.get())})
        if (store->currentFileWasMissing()) store->save();
    platform::markStartup("stores");
    mWordLists = std::make_unique<WordListLibrary>(storage);
    mBoardDealer = std::make_unique<BoardDealer>(*mGameState, *mWordsState, *mWordsDictionary, *mWordLists, mRandom);
    mSoundManager->setVolume(soundIsOn(*mGameState) ? storedSoundVolume(*mGameState) : 0.0);
    if (auto popupClip = runtime().library().instantiate("SelectSaveGameSlotPopupDialog")) {
        mSelectSaveGameSlotPopupController = std::make_unique<SelectSaveGameSlotPopupController>(
            popupClip, mSoundManager.get(), *mSavedGameState);
        mSelectSaveGameSlotPopupController->show(false);
    }
    mMusicManager->setVolume(storedMusicVolume(*mGameState));
    makeScreen(mBoardScreenController, "BoardScreen", BOARD_ROUTES, *mGameState, *mWordsState, *mSavedGameState,
               mSoundManager.get(), runtime().stage(), *mWordsDictionary, mRandom, mAdController.get(),
               mSelectSaveGameSlotPopupController.get(), mBoardDealer.get());
    showTitleScreen();
    platform::markStartup("title");
    startLaunch();
}

void Game::startLaunch() {
    if (mLaunch.wordsText) {
        std::string why;
        if (auto slot = mWordLists->keep(mLaunch.wordsName, *mLaunch.wordsText, why)) {
            mGameState->setState(GameState::STATE_WORD_SOURCE, *slot);
        } else {
            std::fprintf(stderr, "words: %s\n", why.c_str());
        }
        // The player sees what the list gave before playing it.
        if (mLaunch.code.empty()) {
            mIsContinuingSavedGame = false;
            showPreGameScreen();
            if (mPreGameScreenController) mPreGameScreenController->boardSource().showSourcePopup();
        }
    }
    if (!mLaunch.code.empty()) {
        std::string message;
        if (!playCode(mLaunch.code, message)) {
            std::fprintf(stderr, "code: %s\n", message.c_str());
            // The setup screen shows the code and why it was refused.
            mIsContinuingSavedGame = false;
            showPreGameScreen();
            if (mPreGameScreenController) mPreGameScreenController->boardSource().showCodePopup(mLaunch.code, message);
        }
    }
}

bool Game::playCode(const std::string& code, std::string& message) {
    if (!mBoardDealer || !mBoardScreenController) return false;
    CodeDeal read = mBoardDealer->dealCode(code);
    if (!read.deal) {
        message = read.message;
        return false;
    }
    mIsContinuingSavedGame = false;
    enterBoardScreen([&read](BoardScreenController& board) { board.startCodedLevel(std::move(*read.deal)); });
    return true;
}

void Game::watchStores() {
    // The message's home is Game itself, so that it can come over any screen.
    if (auto clip = runtime().library().instantiate("FadeMessage")) {
        clip->setX((Globals::MOVIE_WIDTH - clip->width()) / 2);
        clip->setY(Globals::BOTTOM_Y - clip->height() - SAVE_FAILURE_NOTICE_MARGIN);
        addChild(clip);
        mSaveFailureMessage = std::make_unique<lu::LuPopupFadeMessage>(clip);
        mSaveFailureMessage->hide();
    }
    mDamagedFilesNotice.clear();
    for (GameState* store : {mGameState.get(), static_cast<GameState*>(mWordsState.get()),
                             static_cast<GameState*>(mSavedGameState.get())}) {
        store->setSaveFailureHandler(
            [this](const std::string& file, const std::string& reason) { onSaveFailed(file, reason); });
        if (!store->currentFileDamaged()) continue;
        const auto& kept = store->keptDamagedCopy();
        const std::string line = "Your " + store->contents() + " could not be read; " +
                                 (kept ? "the file was kept as " + *kept + "."
                                       : "the file was left where it was and will not be overwritten.");
        std::fprintf(stderr, "warning: %s\n", line.c_str());
        mDamagedFilesNotice += (mDamagedFilesNotice.empty() ? "" : "\n") + line;
    }
}

void Game::onSaveFailed(const std::string&, const std::string& reason) {
    // Standard error has the file and the reason already (Storage); the player is told once a minute.
    const double now = runtime().getTimer();
    if (mLastSaveFailureNotice && now - *mLastSaveFailureNotice < SAVE_FAILURE_NOTICE_INTERVAL_MILISECONDS) return;
    mLastSaveFailureNotice = now;
    // Shown at the next tick, on top of whatever the save was part of (a screen being added).
    std::weak_ptr<const void> alive = lifetimeToken();
    runtime().post([this, alive, text = SAVE_FAILURE_TEXT + reason] {
        if (!alive.expired() && mSaveFailureMessage)
            mSaveFailureMessage->showMessageAndFadeOut(text, SAVE_FAILURE_NOTICE_SECONDS);
    });
}

// ---------------------------------------------------------------------------------------------
// Stage scaling
// ---------------------------------------------------------------------------------------------

void Game::onStageResize(Event&) {
    // A phone lays itself out once, at the first announcement of the stage's size.
    if (Globals::isMobile())
        runtime().stage().removeEventListener(Event::RESIZE, Listener(this, &Game::onStageResize));
    handleResize();
}

void Game::handleResize() {
    try {
        auto& rt = runtime();
        auto& stage = rt.stage();
        StageFacts facts;
        facts.stageWidth = stage.stageWidth();
        facts.stageHeight = stage.stageHeight();
        facts.mobile = Globals::isMobile();
        facts.windows = Globals::isWindowsOS();
        facts.lite = Globals::IS_LITE_VERSION;
        facts.screenResolution = rt.application().screenResolution();
        facts.windowSize = rt.application().windowSize();
        Globals::IS_IOS = Globals::isIOS();
        Globals::IS_ANDROID = Globals::isAndroid();

        StageLayout layout = computeStageLayout(facts);
        if (layout.root) {
            setScaleX(layout.root->scale);
            setScaleY(layout.root->scale);
            setX(layout.root->x);
            setY(layout.root->y);
        }
        Globals::TOP_Y = layout.bounds.topY;
        Globals::BOTTOM_Y = layout.bounds.bottomY;
        Globals::LEFT_X = layout.bounds.leftX;
        if (layout.bounds.rightX) Globals::RIGHT_X = *layout.bounds.rightX;
        Globals::SCALING_FACTOR = layout.bounds.scalingFactor;
    } catch (...) {
        // A device fact the platform cannot give: the bounds keep their previous values.
    }
}

void Game::onOrientationChanging(Event& event) {
    auto* orientation = dynamic_cast<platform::StageOrientationEvent*>(&event);
    if (orientation && !isAllowedOrientation(orientation->afterOrientation)) event.preventDefault();
}

// ---------------------------------------------------------------------------------------------
// Activation: the stage and the application both notify; each change is acted on once.
// ---------------------------------------------------------------------------------------------

void Game::onActivate(Event&) {
    if (mAppIsActive) return;
    mAppIsActive = true;
    if (mBoardScreenController) mBoardScreenController->handleAppActivated();
    if (mGameState && soundIsOn(*mGameState)) applyStoredVolumes();
    runtime().stage().setFrameRate(Globals::FRAME_RATE);
}

void Game::onExiting(Event&) {
    if (mBoardScreenController) mBoardScreenController->handleAppExiting();
    saveStores();
}

void Game::saveStores() {
    if (mSavedGameState) mSavedGameState->save();
    // The statistics before the history, which never runs ahead of them.
    if (mGameState && mWordsState) PendingWords::save(*mGameState, *mWordsState);
}

void Game::onDeactivate(Event&) {
    if (!mAppIsActive) return;
    mAppIsActive = false;
    if (mBoardScreenController) mBoardScreenController->handleAppDeactivated();
    saveStores();
    if (mSoundManager) mSoundManager->setVolume(0);
    if (mMusicManager) mMusicManager->setVolume(0);
    runtime().stage().setFrameRate(Globals::INACTIVE_FRAME_RATE);
}

// ---------------------------------------------------------------------------------------------
// Sound and music
// ---------------------------------------------------------------------------------------------

void Game::registerSounds() {
    mMusicManager->addEventListener(Event::SOUND_LOAD_COMPLETE, Listener(this, &Game::onMusicLoaded));
    mMusicManager->addExternalSound(MUSIC_FILE, MUSIC_NAME);
    for (const auto& sound : EFFECT_SOUNDS) mSoundManager->addLibrarySound(sound.templateName, sound.name);
}

// The ad-supported edition's ads; while an ad's screen covers the application it pauses as
// on deactivation.
void Game::createAdController() {
    try {
        auto& rt = runtime();
        mAdController =
            std::make_unique<AdController>(rt.stage(), rt.device().ads(), AdUnitIds::load(rt.assetDir()), mRandom);
        mAdController->addEventListener(AdController::EVENT_AD_BANNER_ACTION_BEGIN,
                                        Listener(this, &Game::onDeactivate));
        mAdController->addEventListener(AdController::EVENT_AD_BANNER_ACTION_FINISHED,
                                        Listener(this, &Game::onActivate));
    } catch (...) {
        // A network that fails to set up leaves the game without ads.
        mAdController.reset();
    }
}

void Game::onMusicLoaded(platform::SoundEvent& event) {
    if (event.soundName == MUSIC_NAME) restartMusic();
}

void Game::restartMusic() {
    if (!mMusicManager) return;
    mMusicManager->stopSound(MUSIC_NAME);
    mMusicManager->playSound(MUSIC_NAME, 0, MUSIC_LOOPS);
}

void Game::applyStoredVolumes() {
    mSoundManager->setVolume(storedSoundVolume(*mGameState));
    mMusicManager->setVolume(storedMusicVolume(*mGameState));
}

void Game::onSoundStateChanged(Event&) {
    if (!mGameState) return;
    if (soundIsOn(*mGameState)) {
        applyStoredVolumes();
    } else {
        mSoundManager->setVolume(0);
        mMusicManager->setVolume(0);
    }
}

void Game::onSoundVolumeChanged(Event& event) {
    double value = valueOf(event);
    mSoundManager->setVolume(value);
    if (mGameState) mGameState->setState(GameState::STATE_OF_SOUND_VOLUME, value);
}

void Game::onMusicVolumeChanged(Event& event) {
    double value = valueOf(event);
    mMusicManager->setVolume(value);
    if (mGameState) mGameState->setState(GameState::STATE_OF_MUSIC_VOLUME, value);
}

// ---------------------------------------------------------------------------------------------
// Screens
// ---------------------------------------------------------------------------------------------

void Game::subscribeRoutes(platform::EventDispatcher& screen, const std::vector<Route>& routes) {
    for (const auto& route : routes) screen.addEventListener(route.event, Listener(this, route.handler));
}

void Game::transitionTo(lu::ScreenController* screen) {
    if (!screen || screen == mCurrentScreenController) return;
    removeEventListener(Event::ENTER_FRAME, Listener(this, &Game::onContinueSavedGameTick));
    if (mCurrentScreenController) mCurrentScreenController->transitionOut();
    saveSettings();
    mCurrentScreenController = screen;
    screen->transitionIn();
    addChild(screen->getClip());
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
    if (mGameState) mGameState->save();
}

void Game::hideLoaderScreen() {
    if (!mLoaderScreen) return;
    lu::ClipUtil::removeFromParent(mLoaderScreen);
    mLoaderScreen->stop();
}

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

// The events each screen leads to, one table per screen: this block is all of the screens'
// wiring (the save-slot popup alone is subscribed only while it is open, see showSaveSlotPopup).
// The handlers follow below.
const std::vector<Game::Route> Game::TITLE_ROUTES = {
    {TitleScreenController::EVENT_START_BUTTON_CLICKED, &Game::onStartClicked},
    {TitleScreenController::EVENT_CONTINUE_BUTTON_CLICKED, &Game::onContinueClicked},
    {TitleScreenController::EVENT_STAT_BUTTON_CLICKED, &Game::onStatClicked},
    {TitleScreenController::EVENT_OPTIONS_BUTTON_CLICKED, &Game::onOptionsClicked},
    {TitleScreenController::EVENT_SHOW_HELP_SCREEN, &Game::onShowHelp},
    {Globals::EVENT_QUIT_BUTTON_CLICKED, &Game::onQuitClicked},
    {Globals::EVENT_LINK_BUTTON_CLICKED, &Game::onLinkClicked},
    {Globals::EVENT_SAVE_DICTIONARY_BUTTON_CLICKED, &Game::onSaveDictionaryClicked},
};

const std::vector<Game::Route> Game::BOARD_ROUTES = {
    {BoardScreenController::EVENT_RESTART_GAME_BUTTON_CLICKED, &Game::onBoardRestartClicked},
    {BoardScreenController::EVENT_SHOW_IN_GAME_OPTIONS, &Game::onOptionsClicked},
    {BoardScreenController::EVENT_SHOW_HELP_SCREEN, &Game::onShowHelp},
    {Globals::EVENT_SOUND_STATE_CHANGED, &Game::onSoundStateChanged},
    {Globals::EVENT_GOTO_MAIN_MENU_BUTTON_CLICKED, &Game::onGotoMainMenu},
    {Globals::EVENT_WON_GAME, &Game::onWonGame},
};

const std::vector<Game::Route> Game::PREGAME_ROUTES = {
    {PreGameScreenController::EVENT_BACK_BUTTON_CLICKED, &Game::onPreGameBack},
    {PreGameScreenController::EVENT_CONTINUE_BUTTON_CLICKED, &Game::onPreGameContinue},
};

const std::vector<Game::Route> Game::STAT_ROUTES = {
    {StatScreenController::EVENT_CLOSE_BUTTON_CLICKED, &Game::onStatClose},
    {Globals::EVENT_SOUND_STATE_CHANGED, &Game::onSoundStateChanged},
};

const std::vector<Game::Route> Game::OPTIONS_ROUTES = {
    {OptionsScreenController::EVENT_BACK_BUTTON_CLICKED, &Game::onOptionsBack},
    {OptionsScreenController::EVENT_RESTART_GAME_BUTTON_CLICKED, &Game::onOptionsRestart},
    {Globals::EVENT_GOTO_MAIN_MENU_BUTTON_CLICKED, &Game::onGotoMainMenu},
    {OptionsScreenController::EVENT_SHOW_HELP_SCREEN, &Game::onShowHelp},
    {Globals::EVENT_SOUND_STATE_CHANGED, &Game::onSoundStateChanged},
    {OptionsScreenController::EVENT_SOUND_VOLUME_CHANGED, &Game::onSoundVolumeChanged},
    {OptionsScreenController::EVENT_MUSIC_VOLUME_CHANGED, &Game::onMusicVolumeChanged},
    {lu::DebugConsole::EVENT_ADD_DEBUG_CONSOLE_TO_SCREEN, &Game::onAddDebugConsole},
    {Globals::EVENT_LINK_BUTTON_CLICKED, &Game::onLinkClicked},
};

const std::vector<Game::Route> Game::HELP_ROUTES = {
    {HelpScreenController::EVENT_BACK_BUTTON_CLICKED, &Game::onHelpBack},
    {Globals::EVENT_LINK_BUTTON_CLICKED, &Game::onLinkClicked},
};

void Game::showPreGameScreen() {
    // The board screen lends its loader, shown while the first frame of the new board is made.
    auto loader = mBoardScreenController ? mBoardScreenController->getLoaderClip() : nullptr;
    const bool firstTime = !mPreGameScreenController;
    auto* setup = makeScreen(mPreGameScreenController, "PreGameScreen", PREGAME_ROUTES, *mGameState, loader,
                             mSoundManager.get(), mBoardDealer.get());
    if (!setup) return;
    if (firstTime)
        setup->boardSource().addEventListener(BoardSourceController::EVENT_PLAY_CODE,
                                              Listener(this, &Game::onPlayCodeClicked));
    placeAd(mAdController.get(), [](AdController& ads) { ads.showAd(); });
    setup->update();
    transitionTo(setup);
}

void Game::showStatScreen() {
    auto* stats = makeScreen(mStatScreenController, "StatScreen", STAT_ROUTES, *mGameState, *mWordsState,
                             *mWordsDictionary, mSoundManager.get());
    if (!stats) return;
    stats->update();
    transitionTo(stats);
}

void Game::onPreGameBack(Event&) {
    saveSettings();
    showTitleScreen();
}

void Game::onPreGameContinue(Event&) {
    saveSettings();
    showGameScreen(0);
}

void Game::onStatClose(Event&) { showTitleScreen(); }

void Game::onPlayCodeClicked(Event& event) {
    const auto* gameEvent = dynamic_cast<const lu::GameEvent*>(&event);
    const auto* parameters = gameEvent ? gameEvent->getParameters() : nullptr;
    std::string message;
    if (parameters && parameters->data && !playCode(*parameters->data, message) && mPreGameScreenController)
        mPreGameScreenController->boardSource().showCodePopup(*parameters->data, message);
}

void Game::showGameScreen(int32_t slot) {
    if (!mBoardScreenController) return;
    enterBoardScreen([this, slot](BoardScreenController& board) { board.startLevel(nullptr, mIsContinuingSavedGame, slot); });
}

void Game::enterBoardScreen(const std::function<void(BoardScreenController&)>& start) {
    restartMusic();
    if (Globals::ADS_ENABLED) placeAd(mAdController.get(), [](AdController& ads) { ads.hideAd(); });
    start(*mBoardScreenController);
    transitionTo(mBoardScreenController.get());
}

void Game::showTitleScreen() {
    auto* title = makeScreen(mTitleScreenController, "TitleScreen", TITLE_ROUTES, *mGameState, mSoundManager.get());
    if (!title) return;
    hideLoaderScreen();
    placeAd(mAdController.get(), [](AdController& ads) {
        ads.refreshAd();
        ads.preloadInterstitial();
        ads.showAd();
    });
    restartMusic();
    title->update();
    transitionTo(title);
    if (!mDamagedFilesNotice.empty()) {
        title->showNotice(DAMAGED_FILES_TITLE, mDamagedFilesNotice);
        mDamagedFilesNotice.clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Title screen events
// ---------------------------------------------------------------------------------------------

void Game::onStartClicked(Event&) {
    mIsContinuingSavedGame = false;
    showPreGameScreen();
}

void Game::onContinueClicked(Event&) { showSaveSlotPopup(); }

void Game::onStatClicked(Event&) {
    placeAd(mAdController.get(), [](AdController& ads) { ads.showAd(); });
    showStatScreen();
}

void Game::onOptionsClicked(Event&) { showOptionsScreen(); }

void Game::onShowHelp(Event&) { showHelpScreen(); }

void Game::onQuitClicked(Event&) { runtime().application().exit(); }

void Game::onLinkClicked(Event&) {}

void Game::onSaveDictionaryClicked(Event&) {
    if (mWordsDictionary)
        runtime().application().saveFileDialog("dict.txt", mWordsDictionary->buildFilteredDictionaryText());
}

void Game::onAddDebugConsole(Event&) { attachDebugConsole(); }

// ---------------------------------------------------------------------------------------------
// Board screen events
// ---------------------------------------------------------------------------------------------

void Game::onBoardRestartClicked(Event&) {
    mBoardScreenController->setGameOver(true);
    mBoardScreenController->restart();
    addChild(mBoardScreenController->getClip());
}

void Game::onGotoMainMenu(Event&) {
    if (mBoardScreenController) mBoardScreenController->setGameOver(true);
    if (mOptionsScreenController) mOptionsScreenController->removeFromParent();
    showTitleScreen();
}

void Game::onWonGame(Event&) {
    restartMusic();
    showStatScreen();
}

// ---------------------------------------------------------------------------------------------
// Overlays: options, help and the save-slot popup; continuing a saved game
// ---------------------------------------------------------------------------------------------

bool Game::isGameInProgress() const { return mBoardScreenController && !mBoardScreenController->isGameOver(); }

void Game::showOptionsScreen() {
    bool firstTime = !mOptionsScreenController;
    auto* options = makeScreen(mOptionsScreenController, "OptionsScreen", OPTIONS_ROUTES, *mGameState,
                               mSoundManager.get());
    if (!options) return;
    if (firstTime) {
        options->setSoundVolume(storedSoundVolume(*mGameState));
        options->setMusicVolume(storedMusicVolume(*mGameState));
    }
    // Laid over whatever is shown; a game in progress leaves the display meanwhile.
    bool playing = isGameInProgress();
    if (playing) mBoardScreenController->removeFromParent();
    addChild(options->getClip());
    options->showRestartButton(playing);
    options->showContinueButton(playing);
    options->update();
}

void Game::showHelpScreen() {
    auto* help = makeScreen(mHelpScreenController, "HelpScreen", HELP_ROUTES, mSoundManager.get());
    if (help) addChild(help->getClip());
}

void Game::onOptionsBack(Event&) {
    // Back to the board the options were laid over, also when its game was won meanwhile (the
    // wait after the last find ran out behind the options): its end-game popup leads on.
    if (mBoardScreenController && mCurrentScreenController == mBoardScreenController.get())
        addChild(mBoardScreenController->getClip());
    mOptionsScreenController->removeFromParent();
}

void Game::onOptionsRestart(Event&) {
    if (mBoardScreenController) {
        mBoardScreenController->setGameOver(true);
        mBoardScreenController->restart();
        addChild(mBoardScreenController->getClip());
    }
    mOptionsScreenController->removeFromParent();
}

void Game::onHelpBack(Event&) { mHelpScreenController->removeFromParent(); }

void Game::showSaveSlotPopup() {
    auto* popup = mSelectSaveGameSlotPopupController.get();
    if (!popup) return;
    // Game listens only while it has the popup open; the board screen uses it too.
    unlistenToSaveSlotPopup();
    popup->addEventListener(SelectSaveGameSlotPopupController::EVENT_SAVE_GAME_SLOT_SELECTED,
                            Listener(this, &Game::onSaveGameSlotSelected));
    popup->addEventListener(SelectSaveGameSlotPopupController::EVENT_SELECT_SAVE_GAME_SLOT_POPUP_CLOSED,
                            Listener(this, &Game::onSaveSlotPopupClosed));
    popup->addInto(*this);
    popup->showMode(true, false);
}

void Game::unlistenToSaveSlotPopup() {
    auto* popup = mSelectSaveGameSlotPopupController.get();
    if (!popup) return;
    popup->removeEventListener(SelectSaveGameSlotPopupController::EVENT_SAVE_GAME_SLOT_SELECTED,
                               Listener(this, &Game::onSaveGameSlotSelected));
    popup->removeEventListener(SelectSaveGameSlotPopupController::EVENT_SELECT_SAVE_GAME_SLOT_POPUP_CLOSED,
                               Listener(this, &Game::onSaveSlotPopupClosed));
}

void Game::onSaveSlotPopupClosed(Event&) { unlistenToSaveSlotPopup(); }

void Game::onSaveGameSlotSelected(Event& event) {
    if (mLoaderScreen) {
        addChild(mLoaderScreen);
        mLoaderScreen->play();
    }
    unlistenToSaveSlotPopup();
    const auto* gameEvent = dynamic_cast<const lu::GameEvent*>(&event);
    const auto* parameters = gameEvent ? gameEvent->getParameters() : nullptr;
    mSaveGameSlotNumberToContinue = parameters && parameters->slotNumber ? *parameters->slotNumber : -1;
    // One tick later, so that the loader is drawn before the saved board is rebuilt; starting
    // it again while it is pending changes nothing.
    addEventListener(Event::ENTER_FRAME, Listener(this, &Game::onContinueSavedGameTick));
}

void Game::onContinueSavedGameTick(Event&) {
    removeEventListener(Event::ENTER_FRAME, Listener(this, &Game::onContinueSavedGameTick));
    hideLoaderScreen();
    mIsContinuingSavedGame = true;
    // A slot that holds no game (a dimmed one chosen anyway) leaves the current screen in place.
    if (mSavedGameState && !mSavedGameState->getSaveData(mSaveGameSlotNumberToContinue).isNone())
        showGameScreen(mSaveGameSlotNumberToContinue);
}

}  // namespace wordSearch
