// The application root on the headless back end: start-up, flow, activation, sound, scaling.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "support/Showing.h"
#include "libs/events/GameEvent.h"
#include "libs/ui/LuButton.h"
#include "libs/ui/StartupErrorScreen.h"
#include "libs/utils/ClipUtil.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/services/Audio.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "libs/ui/LuTooltip.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/screens/HelpScreenController.h"
#include "wordSearch/screens/PreGameScreenController.h"
#include "wordSearch/screens/TouchWords.h"
#include "wordSearch/screens/TitleScreenController.h"
#include "wordSearch/shell/SoundControl.h"

namespace wordSearch::testing {
namespace {

using testSupport::onStage;

namespace fs = std::filesystem;
using platform::SoundRecord;

// File names relative to the storage folder. They must match what the stores write, or the
// stored() checks look for files that never appear.
constexpr const char* SETTINGS_FILE = "wordSearch.dat1.1.dat";
constexpr const char* WORDS_FILE = "wordSearchWordStates.dat1.1.dat";
constexpr const char* SLOTS_FILE = "wordSearchSavedGame.dat";

// Answers a marker text instead of failing when the node is missing or is not a text field. An
// empty pointer casts to an empty pointer, so a wrong path shows up as a readable mismatch in the
// calling test.
std::string textOf(const std::shared_ptr<platform::DisplayObject>& node) {
    auto field = std::dynamic_pointer_cast<platform::TextField>(node);
    return field ? field->text() : "<no text field>";
}

// Adds to the fixture what these tests share: a filter over the sounds the headless device
// recorded, a way to leave settings behind before the Game starts, and a shortcut to the state
// after one completed game.
class GameTest : public GameFixture {
protected:
    // Returns copies in the order the device recorded them, so the result stays usable after
    // clearRecords(). Volume changes, plays and stops share one list, hence the filter on kind as
    // well as on label.
    std::vector<SoundRecord> records(SoundRecord::Kind kind, const std::string& label) const {
        std::vector<SoundRecord> out;
        for (const auto& r : mDevice->headlessAudio().records())
            if (r.kind == kind && r.label == label) out.push_back(r);
        return out;
    }
    /// Writes a settings file before the Game starts, as an earlier run would have left it.
    void storeSettings(bool soundIsOn, double soundVolume, double musicVolume) {
        // Needs makeRuntime() first, for the storage, and must run before addGame(), since the
        // Game reads its stores while starting. A GameState of its own does the writing, so the
        // file has the form the Game expects.
        GameState state(mRuntime->storage());
        state.setState(GameState::SOUND_IS_ON, soundIsOn);
        state.setState(GameState::STATE_OF_SOUND_VOLUME, soundVolume);
        state.setState(GameState::STATE_OF_MUSIC_VOLUME, musicVolume);
        // The record also counts one completed game, the same number completeOneGame() sets in a
        // running Game.
        state.setState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 1);
        state.save();
        state.cleanup();
    }
    // Changes the running Game's state in memory without saving it. A title screen already showing
    // needs update() before its buttons follow.
    void completeOneGame() { mGame->gameState()->setState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 1); }
};

// ---- Start-up ---------------------------------------------------------------------------------

TEST_F(GameTest, StartUpShowsTheLoaderThenTheTitleScreen) {
    // The two halves of the start are called separately here because the loader can be seen only
    // before the first ticks.
    makeRuntime();
    addGame();
    ASSERT_TRUE(mGame->loaderScreen());
    EXPECT_TRUE(onStage(mGame->loaderScreen()));
    EXPECT_EQ(textOf(node("LoaderScreen/textField_message")), "LOADING");
    EXPECT_EQ(mGame->currentScreen(), nullptr);

    // More than start-up needs: the next test shows that two ticks are enough.
    ticks(5);
    ASSERT_NE(mGame->titleScreen(), nullptr);
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
    EXPECT_TRUE(onStage(node("TitleScreen")));
    EXPECT_FALSE(onStage(mGame->loaderScreen())) << "the title screen takes the loader away";
    // Taking the clip off the stage is not enough, its animation must have stopped as well.
    EXPECT_FALSE(mGame->loaderScreen()->isPlaying());
    ASSERT_NE(mGame->wordsDictionary(), nullptr);
    EXPECT_GT(mGame->wordsDictionary()->getNumberOfWords(), 1000);
    EXPECT_NE(mGame->gameState(), nullptr);
    EXPECT_NE(mGame->wordsState(), nullptr);
    EXPECT_NE(mGame->savedGameState(), nullptr);
    // The globals must point at this Game's own managers, not at copies or at those of an earlier
    // Game.
    EXPECT_EQ(Globals::SOUND_MANAGER, mGame->soundManager());
    EXPECT_EQ(Globals::MUSIC_MANAGER, mGame->musicManager());
}

// The dictionary is bucketed on a worker thread, yet every file still takes exactly one tick
// and the steps come in their order: game.xml with the sounds, then the dictionary with the
// stores and the title screen.
TEST_F(GameTest, StartUpTakesOneTickPerFileInItsOrder) {
    makeRuntime();
    addGame();
    // Nothing may arrive before the first tick; otherwise the check after it would not prove which
    // tick brought the sounds.
    EXPECT_FALSE(mGame->musicManager()->hasSound(SoundControl::MUSIC_NAME));
    ticks(1);
    EXPECT_TRUE(mGame->musicManager()->hasSound(SoundControl::MUSIC_NAME)) << "game.xml has arrived";
    EXPECT_TRUE(mGame->soundManager()->hasSound("clickButton"));
    // The null checks pin down the order: if the dictionary or the stores came together with
    // game.xml, they would already be set at this point.
    EXPECT_EQ(mGame->wordsDictionary(), nullptr) << "the dictionary is still on its way";
    EXPECT_EQ(mGame->gameState(), nullptr);
    EXPECT_TRUE(onStage(mGame->loaderScreen()));
    // The second tick must deliver the finished dictionary, however long the worker thread takes.
    // Tests that count ticks rely on this.
    ticks(1);
    ASSERT_NE(mGame->wordsDictionary(), nullptr);
    EXPECT_GT(mGame->wordsDictionary()->getNumberOfWords(), 1000);
    EXPECT_NE(mGame->gameState(), nullptr);
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
    EXPECT_FALSE(onStage(mGame->loaderScreen()));
}

TEST_F(GameTest, ConfigurationFallsBackToBinGameXml) {
    // The callback changes the asset folder before the Game reads it. Moving the file, rather than
    // copying it, leaves nothing at the first path, so reaching the title screen proves that the
    // second was read. The bin folder has to exist before the rename.
    startGame({}, [](const fs::path& assets) {
        fs::create_directories(assets / "bin");
        fs::rename(assets / "game.xml", assets / "bin" / "game.xml");
    });
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
    EXPECT_NE(mGame->titleScreen(), nullptr);
}

// One way to spoil the assets and what the player must then be told.
struct StartUpFailure {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits or underscores.
    const char* label;
    // Called with the asset folder before the Game starts.
    std::function<void(const fs::path&)> damage;
    const char* file;    ///< named on the screen and on standard error
    const char* reason;  ///< part of the reason shown
};

class GameStartUpFailure : public GameTest, public ::testing::WithParamInterface<StartUpFailure> {};

// A failed start must end in the error screen and stay there: no current screen, no stores, no
// loader. The capture of standard error begins before startGame(), as the message is written
// during the start.
TEST_P(GameStartUpFailure, ShowsTheFileAndTheReasonWithAQuitButton) {
    ::testing::internal::CaptureStderr();
    startGame({}, GetParam().damage);
    // Waits well past the usual two ticks of start-up, so a title screen or store that turned up
    // late would be caught.
    ticks(40);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(mGame->currentScreen(), nullptr);
    EXPECT_EQ(mGame->gameState(), nullptr);
    EXPECT_FALSE(onStage(mGame->loaderScreen()));
    // Stops the test here if there is no error screen, because the steps below read its clip and
    // click its button.
    ASSERT_NE(mGame->startupError(), nullptr);
    auto screen = node(lu::StartupErrorScreen::CLIP_NAME);
    ASSERT_TRUE(onStage(screen));
    const std::string shown = textOf(node(std::string(lu::StartupErrorScreen::CLIP_NAME) + "/" +
                                          lu::StartupErrorScreen::MESSAGE_FIELD));
    EXPECT_NE(shown.find(GetParam().file), std::string::npos) << shown;
    EXPECT_NE(shown.find(GetParam().reason), std::string::npos) << shown;
    // The whole text on the screen has to appear on standard error, not just the file and the
    // reason.
    EXPECT_NE(err.find(shown), std::string::npos) << err;
    // Activation still works without the stores.
    activate();
    // The frame rate shows that the change was really handled, although there is no store to save.
    deactivate();
    EXPECT_EQ(mDevice->frameRate(), Globals::INACTIVE_FRAME_RATE);
    activate();

    // Quitting from this screen must also hand its own exit status to the application, so that
    // whoever launched the program can tell a failed start.
    click(std::string(lu::StartupErrorScreen::CLIP_NAME) + "/" + lu::StartupErrorScreen::QUIT_BUTTON);
    EXPECT_TRUE(mDevice->quitRequested());
    EXPECT_EQ(mRuntime->application().exitStatus(), lu::StartupErrorScreen::EXIT_STATUS);
}

// Replaces the file's content, and empty text leaves an empty file. Binary mode keeps the bytes as
// given, which matters for the list of arbitrary bytes below, as some platforms rewrite line ends
// in text mode.
void writeAsset(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

INSTANTIATE_TEST_SUITE_P(
    StartUp, GameStartUpFailure,
    ::testing::Values(
        StartUpFailure{"bothConfigurationPaths", [](const fs::path& a) { fs::remove(a / "game.xml"); }, "game.xml",
                       "is missing"},
        StartUpFailure{"brokenConfiguration", [](const fs::path& a) { writeAsset(a / "game.xml", "<game"); },
                       "game.xml", "is not well-formed XML"},
        StartUpFailure{"foreignConfiguration", [](const fs::path& a) { writeAsset(a / "game.xml", "<level/>"); },
                       "game.xml", "has no <game> root element"},
        StartUpFailure{"missingDictionary", [](const fs::path& a) { fs::remove(a / "dictionary/dictionaryclean.txt"); },
                       "dictionary/dictionaryclean.txt", "is missing"},
        StartUpFailure{"emptyDictionary",
                       [](const fs::path& a) { writeAsset(a / "dictionary/dictionaryclean.txt", ""); },
                       "dictionary/dictionaryclean.txt", "holds 0 usable words"},
        StartUpFailure{"oneWordDictionary",
                       [](const fs::path& a) { writeAsset(a / "dictionary/dictionaryclean.txt", "apple\n"); },
                       "dictionary/dictionaryclean.txt", "holds 1 usable words"},
        StartUpFailure{"randomBytesDictionary",
                       [](const fs::path& a) {
                           // A fixed formula gives the same bytes on each run: 13, 252, 235 and so
                           // on. As 7919 is odd, 256 steps pass through all 256 byte values, so
                           // the 4096 bytes hold each value 16 times, zero and line feed included.
                           // The expected reason leaves out the number of words, so this case does
                           // not depend on how many the dictionary counts.
                           std::string bytes;
                           for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 7919 + 13) % 256);
                           writeAsset(a / "dictionary/dictionaryclean.txt", bytes);
                       },
                       "dictionary/dictionaryclean.txt", "usable words"},
        StartUpFailure{"emptyLibrary",
                       [](const fs::path& a) {
                           // The folder is made again so that it exists but is empty. The start
                           // then fails on the first missing template and not on a missing folder.
                           fs::remove_all(a / "library");
                           fs::create_directory(a / "library");
                       },
                       "library", "has no template TitleScreen"}),
    [](const auto& p) { return std::string(p.param.label); });

// ---- Screens and flow -------------------------------------------------------------------------

TEST_F(GameTest, TransitionToTheCurrentScreenDoesNothing) {
    startGame();
    ticks(2);
    // With the old file gone, any new one proves a save.
    fs::remove(mStorage / SETTINGS_FILE);  // written by the title screen's own transition
    auto title = node("TitleScreen");
    // The position among the children is kept too, because a clip that was removed and added again
    // would still be on the stage but could have moved.
    int index = mGame->getChildIndex(title.get());
    mGame->transitionTo(mGame->currentScreen());
    ticks(40);  // a transition out would have taken the clip away after 0.25 s
    EXPECT_TRUE(onStage(title));
    EXPECT_EQ(mGame->getChildIndex(title.get()), index);
    EXPECT_FALSE(stored(SETTINGS_FILE)) << "no save without a transition";
    // The counterpart to the check above: deactivating does save, so the file's absence came from
    // the missing transition and not from storage that cannot be written. Activating first makes
    // the deactivation a real change, which the Game acts on.
    activate();
    deactivate();
    EXPECT_TRUE(stored(SETTINGS_FILE));
}

TEST_F(GameTest, TitleScreenFollowsTheEditionPlatformAndStatistics) {
    startGame();
    // Runs before the visibility checks, which use the nodes without testing them, so that a clip
    // missing from the template is named in the output first.
    for (const char* child : {"btn_start", "btn_continue", "btn_options", "btn_stat", "btn_help", "btn_quit",
                              "btn_link", "btn_saveDictionary"})
        EXPECT_TRUE(std::dynamic_pointer_cast<platform::MovieClip>(node(std::string("TitleScreen/") + child)))
            << "the TitleScreen template lacks the clip " << child;
    EXPECT_EQ(node("TitleScreen/mc_lite"), nullptr) << "the full edition has no lite badge";
    EXPECT_FALSE(node("TitleScreen/btn_saveDictionary")->visible());
    EXPECT_TRUE(node("TitleScreen/btn_quit")->visible());
    EXPECT_FALSE(node("TitleScreen/btn_stat")->visible()) << "no completed game yet";
    completeOneGame();
    // Setting the count does not touch the screen by itself; update() reads it and shows or hides
    // the button.
    mGame->titleScreen()->update();
    EXPECT_TRUE(node("TitleScreen/btn_stat")->visible());
    // Back to zero, as after a statistics reset: the button has to follow the count both ways, not
    // just appear once.
    mGame->gameState()->setState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 0);
    mGame->titleScreen()->update();
    EXPECT_FALSE(node("TitleScreen/btn_stat")->visible());
}

TEST_F(GameTest, TitleScreenHasNoQuitButtonOnIos) {
    platform::HeadlessConfig config;
    config.platformVersion = "IOS 17";
    config.mobile = true;
    // A phone has no window of its own, so only the screen's size is left to the device.
    config.windowSize.reset();
    startGame(config);
    ASSERT_NE(mGame->titleScreen(), nullptr);
    EXPECT_FALSE(node("TitleScreen/btn_quit")->visible());
}

// A title button and the event its click must raise. The event also serves as the key the test
// listens to.
struct TitleButtonCase {
    const char* button;
    const char* event;
};

class GameTitleButton : public GameTest, public ::testing::WithParamInterface<TitleButtonCase> {};

TEST_P(GameTitleButton, RaisesItsEvent) {
    startGame();
    const auto& c = GetParam();
    std::vector<std::string> raised;
    // Listens on the title screen itself. The list outlives the click, so the lambda may hold it
    // by reference.
    mGame->titleScreen()->addEventListener(
        c.event, platform::Listener::function(this, c.event, [&raised](platform::Event& e) { raised.push_back(e.type()); }));
    click(std::string("TitleScreen/") + c.button);
    // Comparing the whole list catches a click that raises the event twice as well as one that
    // raises nothing.
    EXPECT_EQ(raised, std::vector<std::string>{c.event});
}

// The statistics and the dictionary export buttons are not in the list: on a fresh start both are
// hidden, so there is nothing to click.
INSTANTIATE_TEST_SUITE_P(
    TitleScreen, GameTitleButton,
    ::testing::Values(TitleButtonCase{"btn_start", TitleScreenController::EVENT_START_BUTTON_CLICKED},
                      TitleButtonCase{"btn_continue", TitleScreenController::EVENT_CONTINUE_BUTTON_CLICKED},
                      TitleButtonCase{"btn_options", TitleScreenController::EVENT_OPTIONS_BUTTON_CLICKED},
                      TitleButtonCase{"btn_help", TitleScreenController::EVENT_SHOW_HELP_SCREEN},
                      TitleButtonCase{"btn_link", Globals::EVENT_LINK_BUTTON_CLICKED},
                      TitleButtonCase{"btn_quit", Globals::EVENT_QUIT_BUTTON_CLICKED}),
    [](const auto& p) { return std::string(p.param.button); });

// The footer pill ("A calm word puzzle") opens the help over the screen it is on.
TEST_F(GameTest, TheFooterPillOpensTheHelpAndLeavesTheScreenInPlace) {
    startGame();
    // The second pass reaches its pill through the options, which it opens from the title screen.
    // That works because the first pass closed the help again.
    for (const char* pill : {"TitleScreen/btn_link", "OptionsScreen/btn_link"}) {
        SCOPED_TRACE(pill);
        if (std::string(pill).starts_with("Options")) click("TitleScreen/btn_options");
        click(pill);
        ticks(20);
        ASSERT_NE(mGame->helpScreen(), nullptr);
        EXPECT_TRUE(onStage(mGame->helpScreen()->getClip()));
        // Holds for the options pass too: the options and the help lie over the title screen and
        // do not replace it as the current screen.
        EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
        EXPECT_TRUE(onStage(node("TitleScreen")));
        // No ticks follow this click: closing must take the help off the stage at once.
        click("HelpScreen/btn_back");
        EXPECT_FALSE(onStage(mGame->helpScreen()->getClip()));
    }
}

TEST_F(GameTest, ATitleScreenCleanedUpRaisesNothing) {
    startGame();
    // A second clip from the same template gets a controller of its own, so cleaning it up leaves
    // the Game's title screen alone.
    auto clip = mRuntime->library().require("TitleScreen");
    mRuntime->stage().addChild(clip);
    TitleScreenController title(clip, *mGame->gameState(), mGame->soundManager());
    int raised = 0;
    title.addEventListener(TitleScreenController::EVENT_START_BUTTON_CLICKED,
                           platform::Listener::function(this, "start", [&raised](platform::Event&) { ++raised; }));
    // Cleaned up while its clip is still on the stage, so the button can still be hit. The local
    // pointer keeps the clip, which the controller has let go.
    title.cleanup();
    EXPECT_EQ(title.getClip(), nullptr);
    auto start = platform::findByPath(*clip, "btn_start");
    // The bounds are asked for in stage coordinates, the ones pointer events use, and the press
    // goes to the button's centre. Listeners that cleanup() left on the button would turn the
    // press and release into a click and raise the count.
    auto b = start->getBounds(&mRuntime->stage());
    mRuntime->stage().handlePointerDown(b.x + b.width / 2, b.y + b.height / 2);
    mRuntime->stage().handlePointerUp(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(raised, 0);
    // The test put this clip on the stage itself, so it also takes it away.
    mRuntime->stage().removeChild(clip.get());
}

TEST_F(GameTest, QuitButtonEndsTheApplicationAndTheStoresSave) {
    startGame();
    completeOneGame();
    // Leaves by the button and not by deactivating, so the three files below must come from the
    // exit itself.
    click("TitleScreen/btn_quit");
    EXPECT_TRUE(mDevice->quitRequested());
    EXPECT_TRUE(mRuntime->application().exiting());
    EXPECT_TRUE(stored(SETTINGS_FILE));
    EXPECT_TRUE(stored(WORDS_FILE));
    EXPECT_TRUE(stored(SLOTS_FILE));
}

// ---- Activation -------------------------------------------------------------------------------

TEST_F(GameTest, ActivationIsActedOnOncePerChange) {
    startGame();
    // Start-up has already recorded sounds and volume changes; only those from here on may be
    // counted.
    mDevice->headlessAudio().clearRecords();
    activate();  // the application and the stage both notify
    activate();
    EXPECT_EQ(mDevice->frameRate(), Globals::FRAME_RATE);
    // Two calls, each with two notices, may set the music's volume just once.
    EXPECT_EQ(records(SoundRecord::Kind::Volume, SoundControl::MUSIC_NAME).size(), 1u);
    EXPECT_DOUBLE_EQ(mGame->musicManager()->volume(), 0.2);

    mDevice->headlessAudio().clearRecords();
    deactivate();
    deactivate();
    EXPECT_EQ(mDevice->frameRate(), Globals::INACTIVE_FRAME_RATE);
    auto muted = records(SoundRecord::Kind::Volume, SoundControl::MUSIC_NAME);
    // Must be a fatal check, since the next line reads the first element.
    ASSERT_EQ(muted.size(), 1u);
    EXPECT_EQ(muted[0].volume, 0);
    EXPECT_EQ(mGame->soundManager()->volume(), 0);
    EXPECT_TRUE(stored(WORDS_FILE));
    EXPECT_TRUE(stored(SLOTS_FILE));
    EXPECT_TRUE(stored(SETTINGS_FILE)) << "the settings are written also before a first completed game";

    // Coming back restores the volumes from before, 1 for the effects and 0.2 for the music, so
    // muting must not overwrite what is stored.
    activate();
    EXPECT_EQ(mDevice->frameRate(), Globals::FRAME_RATE);
    EXPECT_DOUBLE_EQ(mGame->soundManager()->volume(), 1);
    EXPECT_DOUBLE_EQ(mGame->musicManager()->volume(), 0.2);
}

TEST_F(GameTest, DeactivatingWithSoundOffKeepsBothVolumesAtZero) {
    makeRuntime();
    // Both stored volumes are above zero, so a zero further down can only come from the switch.
    storeSettings(false, 0.7, 0.4);
    addGame();
    ticks(5);
    EXPECT_EQ(mGame->soundManager()->volume(), 0) << "effects follow the switch";
    EXPECT_DOUBLE_EQ(mGame->musicManager()->volume(), 0.4) << "music ignores it at start-up";
    // The cycle is what brings the music in line: after it, the music obeys the switch as well,
    // and the 0.4 heard since start-up must not return.
    activate();
    deactivate();
    activate();
    EXPECT_EQ(mGame->soundManager()->volume(), 0);
    EXPECT_EQ(mGame->musicManager()->volume(), 0);
}

// ---- Sound and music --------------------------------------------------------------------------

TEST_F(GameTest, RegistersTheMusicAndTheSevenEffects) {
    startGame();
    EXPECT_TRUE(mGame->musicManager()->hasSound(SoundControl::MUSIC_NAME));
    for (const char* name : {"click1b", "match", "bing", "win", "clickGrid", "badClick", "clickButton"})
        EXPECT_TRUE(mGame->soundManager()->hasSound(name)) << name;
    // The music started when it loaded and again with the title screen, each time stopped first
    // (the very first start had nothing playing to stop).
    auto plays = records(SoundRecord::Kind::Play, SoundControl::MUSIC_NAME);
    // Fatal, because plays.back() on an empty list is undefined.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays.back().loops, SoundControl::MUSIC_LOOPS);
    EXPECT_EQ(records(SoundRecord::Kind::Stop, SoundControl::MUSIC_NAME).size(), 1u);
    // One template, two independent sounds.
    mDevice->headlessAudio().clearRecords();
    mGame->soundManager()->playSound("click1b");
    mGame->soundManager()->playSound("clickGrid");
    EXPECT_EQ(records(SoundRecord::Kind::Play, "click1b").size(), 1u);
    EXPECT_EQ(records(SoundRecord::Kind::Play, "clickGrid").size(), 1u);
}

TEST_F(GameTest, ButtonClicksPlayAtTheStoredEffectsVolume) {
    makeRuntime();
    // Volumes unlike the defaults of 1 and 0.2, so the checks tell stored values from default
    // ones.
    storeSettings(true, 0.6, 0.3);
    addGame();
    ticks(5);
    click("TitleScreen/btn_continue");
    auto clicks = records(SoundRecord::Kind::Play, "clickButton");
    ASSERT_EQ(clicks.size(), 1u);
    // The record carries the volume of that very play, so this tests what would be heard and not
    // just what the manager reports.
    EXPECT_DOUBLE_EQ(clicks[0].volume, 0.6);
    EXPECT_DOUBLE_EQ(mGame->musicManager()->volume(), 0.3);
}

TEST_F(GameTest, WithSoundOffAClickPlaysSilently) {
    makeRuntime();
    storeSettings(false, 0.6, 0.3);
    addGame();
    ticks(5);
    click("TitleScreen/btn_help");
    auto clicks = records(SoundRecord::Kind::Play, "clickButton");
    // The sound is still played, at volume 0. Turning the switch off silences a click but does not
    // skip it.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].volume, 0);
}

// ---- Stage scaling ----------------------------------------------------------------------------

struct PhoneCase {
    const char* label;
    const char* platformVersion;
    platform::Point screen;
    // The position x, y is in screen pixels, while topY and bottomY are in design units, the pixel
    // edges of the screen seen from inside the scaled root.
    double scale, x, y, topY, bottomY;
};

class GamePhoneLayout : public GameTest, public ::testing::WithParamInterface<PhoneCase> {};

// On a phone the stage does not scale; the Game scales and centres its own root when the size is
// first announced, and the bounds in Globals must agree with that.
TEST_P(GamePhoneLayout, ScalesTheRootAtTheFirstResize) {
    const auto& c = GetParam();
    platform::HeadlessConfig config;
    config.platformVersion = c.platformVersion;
    config.screenResolution = c.screen;
    config.windowSize.reset();
    config.mobile = true;
    makeRuntime(config);
    addGame();
    auto& stage = mRuntime->stage();
    EXPECT_EQ(stage.scaleMode(), platform::ScaleMode::NoScale);
    EXPECT_EQ(stage.align(), "TL");
    // The platform announces the stage's size (portrait here: the longer side still counts as
    // the width).
    stage.handleResize(c.screen.y, c.screen.x);
    EXPECT_NEAR(mGame->scaleX(), c.scale, 1e-3);
    // One factor for both directions, so the picture is never stretched.
    EXPECT_EQ(mGame->scaleY(), mGame->scaleX());
    EXPECT_DOUBLE_EQ(mGame->x(), c.x);
    EXPECT_DOUBLE_EQ(mGame->y(), c.y);
    // The tolerance covers the table's bounds, which are rounded to two decimals.
    EXPECT_NEAR(Globals::TOP_Y, c.topY, 0.01);
    EXPECT_NEAR(Globals::BOTTOM_Y, c.bottomY, 0.01);
    // Even with free space at the sides, as in the 1280x800 case, the side bounds stay those of
    // the design. Only the top and bottom bounds move on a phone, unlike on a desktop.
    EXPECT_EQ(Globals::LEFT_X, 0);
    EXPECT_EQ(Globals::RIGHT_X, Globals::MOVIE_WIDTH);
    EXPECT_NEAR(Globals::SCALING_FACTOR, c.scale, 1e-3);
    // The platform is told by how the version text begins.
    EXPECT_EQ(Globals::IS_ANDROID, std::string(c.platformVersion).starts_with("AND"));
    EXPECT_EQ(Globals::IS_IOS, std::string(c.platformVersion).starts_with("IOS"));

    // Only the first announcement counts on a phone.
    mDevice->config().screenResolution = {800, 600};
    stage.handleResize(800, 600);
    EXPECT_DOUBLE_EQ(mGame->x(), c.x);
    ticks(5);
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
}

INSTANTIATE_TEST_SUITE_P(
    StageScaling, GamePhoneLayout,
    ::testing::Values(PhoneCase{"android1280x800", "AND 14", {1280, 800}, 800.0 / 720, 47.5, 0, 0, 720},
                      PhoneCase{"ipad2048x1536", "IOS 17", {2048, 1536}, 2048.0 / 1067, 0, 77.5, -40.38, 759.87}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(GameTest, DesktopWindowSetsTheSideBoundsAndFollowsResizes) {
    platform::HeadlessConfig config;
    config.windowSize = platform::Point{1600, 900};
    makeRuntime(config);
    addGame();  // a desktop lays itself out at once
    // The scale is 900 / 720 = 1.25 and the design's width 1333.75 pixels, of which the whole part
    // counts: (1600 - 1333) / 2 = 133.5 pixels, or 106.8 units, on either side. The right bound is
    // (1600 - 133.5) / 1.25 = 1173.2.
    EXPECT_NEAR(Globals::LEFT_X, -106.8, 1e-9);
    EXPECT_NEAR(Globals::RIGHT_X, 1173.2, 1e-9);
    EXPECT_NEAR(Globals::TOP_Y, 0, 1e-9);
    EXPECT_NEAR(Globals::BOTTOM_Y, 720, 1e-9);
    // On a desktop the root itself is neither scaled nor moved; just the bounds tell the screens
    // how far the window reaches.
    EXPECT_EQ(mGame->scaleX(), 1);
    EXPECT_EQ(mGame->x(), 0);

    // Now the width limits the scale, to 1, and the spare 900 - 720 = 180 pixels split into 90
    // above and 90 below. The side bounds have to return to the design's edges.
    mDevice->config().windowSize = platform::Point{1067, 900};
    mRuntime->stage().handleResize(1067, 900);
    EXPECT_NEAR(Globals::LEFT_X, 0, 1e-9);
    EXPECT_NEAR(Globals::RIGHT_X, 1067, 1e-9);
    EXPECT_NEAR(Globals::TOP_Y, -90, 1e-9);
    EXPECT_NEAR(Globals::BOTTOM_Y, 810, 1e-9);
}

// An orientation the device is about to take, and whether the Game lets it.
struct OrientationCase {
    const char* after;
    bool allowed;
};

TEST_F(GameTest, OnlyTheTwoLandscapeSidesAreAllowed) {
    platform::HeadlessConfig config;
    config.platformVersion = "IOS 17";
    config.mobile = true;
    config.windowSize.reset();
    startGame(config);
    auto& stage = mRuntime->stage();
    EXPECT_TRUE(stage.autoOrients());
    const OrientationCase cases[] = {
        {"rotatedLeft", true}, {"rotatedRight", true}, {"default", false}, {"upsideDown", false}, {"unknown", false}};
    // The answer of the handler is the permission itself. An unknown orientation is refused like
    // the portrait ones.
    for (const auto& c : cases) EXPECT_EQ(stage.handleOrientationChanging(c.after), c.allowed) << c.after;
}

TEST_F(GameTest, TheDictionaryExportIsOfferedAsDictTxt) {
    startGame();
    // The headless device saves into this folder, which has to exist before the export.
    mDevice->config().saveFolder = mRoot / "exports";
    std::filesystem::create_directories(mRoot / "exports");
    // The event is raised directly because the export button is hidden in this edition, so it
    // could not be clicked.
    mGame->titleScreen()->dispatchEvent(lu::GameEvent(Globals::EVENT_SAVE_DICTIONARY_BUTTON_CLICKED));
    ASSERT_TRUE(mDevice->lastSavedFile());
    EXPECT_EQ(*mDevice->lastSavedFile(), mRoot / "exports" / "dict.txt");
    std::ifstream in(mRoot / "exports" / "dict.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), mGame->wordsDictionary()->buildFilteredDictionaryText());
    // Two empty texts would be equal as well; a line end proves that something was exported.
    EXPECT_NE(text.str().find('\n'), std::string::npos) << "the shipped dictionary exports words";
}

TEST_F(GameTest, AndroidDoesNotTurnOnAutomaticReorientation) {
    // The counterpart of the iOS test above, where automatic turning is on.
    startGame(platform::HeadlessConfig::phone());
    EXPECT_FALSE(mRuntime->stage().autoOrients());
}

// The hints speak of the input at hand: "click" and "scroll" with a mouse, "tap" and "swipe" on
// a touch screen, whatever the templates hold.
TEST(TouchWording, OnlyWholeWordsChangeInTheCaseWritten) {
    // Pairs of a text and its touch form. Lower case and a leading capital carry over, while
    // longer words such as "clicking" and "scrolls", text in capitals and an empty text stay as
    // they are. The escaped bytes are UTF-8 for the middle dot and the dash, and must come through
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Sorted by length  \xC2\xB7  click for A\xE2\x80\x93Z", "Sorted by length  \xC2\xB7  tap for A\xE2\x80\x93Z"},
        {"Scroll the word list up or down.", "Swipe the word list up or down."},
        {"Click an arrow; clicking and scrolls stay.", "Tap an arrow; clicking and scrolls stay."},
        {"CLICK AND DRAG ACROSS WORD", "CLICK AND DRAG ACROSS WORD"},
        {"", ""},
    };
    for (const auto& [mouse, touch] : cases) EXPECT_EQ(touchWording(mouse), touch) << mouse;
}

// Each text is a fragment to be found in the hint, not the full wording, so the rest of a
// template's text may change freely.
struct WordingCase {
    bool phone;
    const char* sortLabel;
    const char* scrollTip;
    const char* directionsHelp;
};

class GameWording : public GameTest, public ::testing::WithParamInterface<WordingCase> {};

TEST_P(GameWording, TheHintsNameTheInputOfTheDevice) {
    const auto& c = GetParam();
    startGame(c.phone ? platform::HeadlessConfig::phone() : platform::HeadlessConfig{});
    // Reads a text field inside a named child of a screen. A missing field gives "(none)", which
    // holds none of the fragments and so fails with a readable message.
    auto text = [](const std::shared_ptr<platform::MovieClip>& screen, const char* child, const char* name) {
        auto holder = lu::ClipUtil::getChild<platform::DisplayObjectContainer>(screen.get(), child);
        auto shown = lu::ClipUtil::getTextField(holder.get(), name);
        return shown ? shown->text() : std::string("(none)");
    };
    // The board screen exists from start-up on, so its hints can be read while the title screen is
    // still showing.
    const auto board = mGame->boardScreen()->getClip();
    const std::string sort = text(board, "btn_sortByLength", "textField_label");
    EXPECT_NE(sort.find(c.sortLabel), std::string::npos) << sort;
    auto field = lu::ClipUtil::getTextField(mGame->boardScreen()->scrollTooltip().getClip().get(), "textField_message");
    const std::string tip = field ? field->text() : "(none)";
    EXPECT_NE(tip.find(c.scrollTip), std::string::npos) << tip;
    // The setup screen's hint is checked the way a player meets it: open the screen, give it time
    // to come in, then press the help button that belongs to the popup.
    click("TitleScreen/btn_start");
    ticks(15);
    ASSERT_NE(mGame->preGameScreen(), nullptr);
    click("PreGameScreen/btn_wordDirectionsHelp");
    const std::string help = text(mGame->preGameScreen()->getClip(), "mc_wordDirectionsHelpPopup", "textField_message");
    EXPECT_NE(help.find(c.directionsHelp), std::string::npos) << help;
}

// The same three hints for both kinds of input, so a wording left unchanged on a phone or changed
// by mistake on a desktop fails one of the cases.
INSTANTIATE_TEST_SUITE_P(Wording, GameWording,
                         ::testing::Values(WordingCase{false, "click for", "Scroll the word list", "Click an arrow"},
                                           WordingCase{true, "tap for", "Swipe the word list", "Tap an arrow"}),
                         [](const auto& p) { return std::string(p.param.phone ? "touch" : "mouse"); });

}  // namespace
}  // namespace wordSearch::testing
