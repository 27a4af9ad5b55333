// The options screen over its real template: the sound switch and slider with the store, the
// navigation buttons, the visibility rules and the hidden debug taps.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../ScreenTestSupport.h"
#include "libs/ui/LuButton.h"
#include "libs/ui/LuSlider.h"
#include "libs/utils/DebugConsole.h"
#include "wordSearch/screens/OptionsScreenController.h"

namespace wordSearch::testing {
namespace {

using Strings = std::vector<std::string>;
using Options = OptionsScreenController;
constexpr const char* SETTINGS_FILE = "wordSearch.dat1.1.dat";

class OptionsScreenTest : public ScreenTest {
protected:
    void TearDown() override {
        if (screen) screen->cleanup();
    }
    /// Stores the sound settings, then makes the screen as the application does.
    void makeScreen(bool soundIsOn, double soundVolume) {
        gameState->setState(GameState::SOUND_IS_ON, soundIsOn);
        gameState->setState(GameState::STATE_OF_SOUND_VOLUME, soundVolume);
        placeScreen("OptionsScreen");
        screen = std::make_unique<Options>(screenClip, *gameState, &sounds());
        screen->setSoundVolume(soundVolume);
        screen->setMusicVolume(0.2);
        screen->update();
        for (const char* e : {Options::EVENT_SOUND_VOLUME_CHANGED, Options::EVENT_MUSIC_VOLUME_CHANGED,
                              Options::EVENT_BACK_BUTTON_CLICKED, Options::EVENT_RESTART_GAME_BUTTON_CLICKED,
                              Options::EVENT_SHOW_HELP_SCREEN, Globals::EVENT_SOUND_STATE_CHANGED,
                              Globals::EVENT_GOTO_MAIN_MENU_BUTTON_CLICKED, Globals::EVENT_LINK_BUTTON_CLICKED,
                              lu::DebugConsole::EVENT_ADD_DEBUG_CONSOLE_TO_SCREEN})
            recorder.watch(*screen, e);
    }
    bool soundIsOn() const { return gameState->getState(GameState::SOUND_IS_ON).asBool(); }
    double storedVolume() const { return gameState->getState(GameState::STATE_OF_SOUND_VOLUME).asNumber(); }
    /// The volume values the screen raised, in order.
    std::vector<double> volumeValues() const {
        std::vector<double> out;
        for (const auto& e : recorder.events)
            if (e.type == Options::EVENT_SOUND_VOLUME_CHANGED) out.push_back(e.params->value.value_or(-1));
        return out;
    }
    /// Drags the sound slider's thumb to the share `fraction` of its bar.
    void dragSoundSlider(double fraction) {
        auto bar = at("mc_soundVolumeSlider/mc_bar")->getBounds(nullptr);
        auto thumb = centreOf(*at("mc_soundVolumeSlider/mc_thumb"));
        move(thumb.x, thumb.y);
        press(thumb.x, thumb.y);
        move(bar.x + bar.width * fraction, thumb.y);
        release(bar.x + bar.width * fraction, thumb.y);
    }
    /// Presses the pointer on a tap target, as a player taps the title or a label.
    void tap(const std::string& target) {
        auto point = centreOf(*at(target));
        press(point.x, point.y);
        release(point.x, point.y);
    }

    std::unique_ptr<Options> screen;
    luTest::EventRecorder recorder;
};

// ---- Sound switch -------------------------------------------------------------------------------

struct SwitchCase {
    const char* label;
    bool soundIsOn;
    double soundVolume;
    const char* clicked;
    Strings events;
    bool soundIsOnAfter;
    double sliderAfter;
    std::vector<double> volumeEvents;
};
std::ostream& operator<<(std::ostream& os, const SwitchCase& c) { return os << c.label; }

class OptionsSoundSwitch : public OptionsScreenTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(OptionsSoundSwitch, ChangesTheSettingAndTellsTheRoot) {
    const auto& c = GetParam();
    makeScreen(c.soundIsOn, c.soundVolume);
    EXPECT_EQ(shownAt(Options::SOUND_ON_BUTTON), c.soundIsOn);
    EXPECT_EQ(shownAt(Options::SOUND_OFF_BUTTON), !c.soundIsOn);
    clickAt(c.clicked);
    EXPECT_EQ(recorder.types(), c.events);
    EXPECT_EQ(volumeValues(), c.volumeEvents);
    EXPECT_EQ(soundIsOn(), c.soundIsOnAfter);
    EXPECT_EQ(screen->soundVolumeSlider().getValue(), c.sliderAfter);
    EXPECT_EQ(shownAt(Options::SOUND_ON_BUTTON), c.soundIsOnAfter);
    EXPECT_EQ(shownAt(Options::SOUND_OFF_BUTTON), !c.soundIsOnAfter);
    // The button on show is at full strength, the other dimmed.
    auto* shownButton = screen->button(c.soundIsOnAfter ? Options::SOUND_ON_BUTTON : Options::SOUND_OFF_BUTTON);
    EXPECT_EQ(shownButton->getClip()->alpha(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    OptionsScreen, OptionsSoundSwitch,
    ::testing::Values(
        SwitchCase{"onAtFullVolumeTurnsOff", true, 1, Options::SOUND_ON_BUTTON,
                   {Globals::EVENT_SOUND_STATE_CHANGED}, false, 100, {}},
        SwitchCase{"offAtVolumeZeroTurnsOnAtHalf", false, 0, Options::SOUND_OFF_BUTTON,
                   {Options::EVENT_SOUND_VOLUME_CHANGED, Globals::EVENT_SOUND_STATE_CHANGED}, true, 50, {0.5}},
        SwitchCase{"offWithAVolumeKeepsIt", false, 0.7, Options::SOUND_OFF_BUTTON,
                   {Globals::EVENT_SOUND_STATE_CHANGED}, true, 70, {}}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(OptionsScreenTest, DraggingToZeroShowsSoundOffAndSwitchingOnThenGivesHalfVolume) {
    makeScreen(true, 0.4);
    EXPECT_EQ(screen->soundVolumeSlider().getValue(), 40);
    dragSoundSlider(-0.5);  // past the left end
    ASSERT_FALSE(volumeValues().empty());
    EXPECT_EQ(volumeValues().back(), 0);
    EXPECT_EQ(recorder.count(Globals::EVENT_SOUND_STATE_CHANGED), 0u) << "a drag raises only volume events";
    EXPECT_FALSE(soundIsOn());
    EXPECT_TRUE(shownAt(Options::SOUND_OFF_BUTTON));
    // The root stores what the volume event says; then the switch finds a silent volume.
    gameState->setState(GameState::STATE_OF_SOUND_VOLUME, 0);
    clickAt(Options::SOUND_OFF_BUTTON);
    EXPECT_EQ(volumeValues().back(), 0.5);
    EXPECT_EQ(screen->soundVolumeSlider().getValue(), 50);
    EXPECT_TRUE(soundIsOn());

    recorder.events.clear();
    dragSoundSlider(0.8);
    EXPECT_DOUBLE_EQ(volumeValues().back(), 0.8);
    EXPECT_TRUE(soundIsOn());
    EXPECT_TRUE(shownAt(Options::SOUND_ON_BUTTON));
}

TEST_F(OptionsScreenTest, OpeningTheScreenKeepsTheSwitchAsThePlayerLeftIt) {
    // Sound switched off with a volume kept: the screen shows it off and leaves the setting.
    makeScreen(false, 1);
    EXPECT_FALSE(soundIsOn());
    EXPECT_TRUE(shownAt(Options::SOUND_OFF_BUTTON));
    EXPECT_EQ(screen->soundVolumeSlider().getValue(), 100);
    // A silent volume reads as sound off, whatever the switch said.
    screen->setSoundVolume(0);
    EXPECT_FALSE(soundIsOn());
    EXPECT_EQ(screen->soundVolumeSlider().getValue(), 0);
    EXPECT_TRUE(recorder.events.empty()) << "setting the slider raises nothing";
}

// ---- Navigation ---------------------------------------------------------------------------------

struct NavigationCase {
    const char* button;
    const char* event;
    bool savesFirst;
};
std::ostream& operator<<(std::ostream& os, const NavigationCase& c) { return os << c.button; }

class OptionsNavigation : public OptionsScreenTest, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(OptionsNavigation, RaisesItsEventAfterSavingWhereItLeavesTheScreen) {
    const auto& c = GetParam();
    makeScreen(true, 1);
    screen->showRestartButton(true);
    screen->showContinueButton(true);
    // With a completed game the settings store writes its file when it saves.
    gameState->setState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 1);
    bool savedBeforeEvent = false;
    screen->addEventListener(c.event, platform::Listener::function(this, c.event, [&](platform::Event&) {
                                 savedBeforeEvent = std::filesystem::exists(storage.path() / SETTINGS_FILE);
                             }));
    clickAt(c.button);
    EXPECT_EQ(recorder.types(), Strings{c.event});
    EXPECT_EQ(savedBeforeEvent, c.savesFirst);
}

INSTANTIATE_TEST_SUITE_P(
    OptionsScreen, OptionsNavigation,
    ::testing::Values(NavigationCase{Options::BACK_BUTTON, Options::EVENT_BACK_BUTTON_CLICKED, true},
                      NavigationCase{Options::RESTART_BUTTON, Options::EVENT_RESTART_GAME_BUTTON_CLICKED, true},
                      NavigationCase{Options::MAIN_MENU_BUTTON, Globals::EVENT_GOTO_MAIN_MENU_BUTTON_CLICKED, true},
                      NavigationCase{Options::HELP_BUTTON, Options::EVENT_SHOW_HELP_SCREEN, false},
                      NavigationCase{Options::LINK_BUTTON, Globals::EVENT_LINK_BUTTON_CLICKED, false}),
    [](const auto& p) { return std::string(p.param.button); });

TEST_F(OptionsScreenTest, RestartAndContinueShowOnlyWhileAGameRuns) {
    makeScreen(true, 1);
    for (bool playing : {false, true, false}) {
        screen->showRestartButton(playing);
        screen->showContinueButton(playing);
        EXPECT_EQ(shownAt(Options::RESTART_BUTTON), playing);
        EXPECT_EQ(shownAt(Options::BACK_BUTTON), playing);
        EXPECT_TRUE(shownAt(Options::MAIN_MENU_BUTTON));
    }
    // Where the hidden continue button sat, a click reaches nothing.
    clickAt(Options::BACK_BUTTON);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(OptionsScreenTest, MusicControlsAndOtherApplicationsStayHidden) {
    makeScreen(true, 1);
    for (const char* hidden : {Options::MUSIC_VOLUME_SLIDER, Options::MUSIC_LABEL, Options::MORE_GAMES_HEADER,
                               "btn_moreGames1", "btn_moreGames4"})
        EXPECT_FALSE(shownAt(hidden)) << hidden;
    for (const char* shown : {Options::SOUND_VOLUME_SLIDER, Options::SOUND_LABEL, Options::TITLE, Options::HELP_BUTTON,
                              Options::LINK_BUTTON})
        EXPECT_TRUE(shownAt(shown)) << shown;
    EXPECT_EQ(screen->musicVolumeSlider().getValue(), 20) << "the music slider still follows the setting";
}

// ---- Debug access taps --------------------------------------------------------------------------

TEST_F(OptionsScreenTest, TheHiddenTapSequenceSwitchesTheDebugModeOn) {
    makeScreen(true, 1);
    // The sequence as taps on its targets: 't' is the title, 's' the sound label.
    auto tapLetter = [this](char letter) { tap(letter == 't' ? Options::TITLE : Options::SOUND_LABEL); };
    // A wrong start, then the whole sequence: the wrong taps do not spoil it.
    tapLetter('s');
    tapLetter('s');
    std::string sequence = Options::DEBUG_ACCESS_SEQUENCE;
    for (size_t i = 0; i + 1 < sequence.size(); ++i) tapLetter(sequence[i]);
    EXPECT_FALSE(Globals::DEBUG_MODE);
    EXPECT_EQ(recorder.count(lu::DebugConsole::EVENT_ADD_DEBUG_CONSOLE_TO_SCREEN), 0u);
    tapLetter(sequence.back());
    EXPECT_TRUE(Globals::DEBUG_MODE);
    EXPECT_EQ(recorder.count(lu::DebugConsole::EVENT_ADD_DEBUG_CONSOLE_TO_SCREEN), 1u);
    EXPECT_EQ(screen->recordedTaps(), "ss" + sequence);
    // Every later tap raises it again: the taps are never cleared.
    tapLetter('s');
    EXPECT_EQ(recorder.count(lu::DebugConsole::EVENT_ADD_DEBUG_CONSOLE_TO_SCREEN), 2u);
}

TEST_F(OptionsScreenTest, TheHiddenMusicLabelTakesNoTaps) {
    makeScreen(true, 1);
    auto label = at(Options::MUSIC_LABEL)->getBounds(nullptr);
    press(label.x + label.width / 2, label.y + label.height / 2);
    EXPECT_EQ(screen->recordedTaps().find('m'), std::string::npos);
    // The sound slider's drag is not a tap either.
    dragSoundSlider(0.5);
    EXPECT_TRUE(screen->recordedTaps().empty());
}

// ---- Templates of its own -----------------------------------------------------------------------

TEST_F(OptionsScreenTest, ATemplateWithoutATitleAndWithTileSetsWorks) {
    loadLibrary(R"(<library>
      <template name="TinyOptions">
        <sprite name="mc_soundLabel"><shape name="mc_box"><rect x="0" y="0" w="100" h="40" fill="#FFFFFF"/></shape></sprite>
        <instance name="btn_tileSetTile" template="ChoiceButton" x="0" y="100"/>
        <instance name="btn_tileSetTileSky" template="ChoiceButton" x="200" y="100"/>
      </template>
    </library>)");
    placeScreen("TinyOptions");
    screen = std::make_unique<Options>(screenClip, *gameState, &sounds());
    ASSERT_EQ(screen->tileSetButtons().size(), 2u);
    screen->update();
    EXPECT_FALSE(marked("btn_tileSetTile")) << "no tile set chosen yet";
    EXPECT_FALSE(marked("btn_tileSetTileSky"));
    gameState->setState(GameState::STATE_HIGHLIGHT_SET_NAME, "TileSky");
    screen->update();
    EXPECT_FALSE(marked("btn_tileSetTile")) << "a suffix that only begins the same is not the choice";
    EXPECT_TRUE(marked("btn_tileSetTileSky"));
    // A tile-set button only shows the choice; its click plays the click sound and nothing else.
    recorder.watch(*screen, Options::EVENT_SWAP_TILE_SET);
    clickAt("btn_tileSetTile");
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(playedSounds(), Strings{lu::LuButton::CLICK_SOUND});
    EXPECT_EQ(gameState->getState(GameState::STATE_HIGHLIGHT_SET_NAME).asString(), "TileSky");
    // The sound label still records taps without a title on the template.
    tap(Options::SOUND_LABEL);
    EXPECT_EQ(screen->recordedTaps(), "s");
}

}  // namespace
}  // namespace wordSearch::testing
