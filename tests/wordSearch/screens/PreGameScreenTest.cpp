// The setup screen over its real template, driven by clicks and drags at stage coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "libs/events/GameEvent.h"
#include "ScreenTestSupport.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/SettingsRegistry.h"
#include "wordSearch/screens/ChoiceButtonNames.h"
#include "wordSearch/screens/PreGameScreenController.h"

namespace wordSearch::testing {
namespace {

using Popup = PreGameScreenController::Popup;
using Strings = std::vector<std::string>;

// The order matters to markedDirections(), which reports the marks in this order, whatever order
// the store holds. NW stands last, so a test that appends NW can expect the same list from the
// marks and from the store. With W appended the store would end in W while the marks would put it
// second.
const Strings ALL_DIRECTIONS = {"E", "W", "N", "S", "NE", "SE", "SW", "NW"};
// Stems of the help controls: "gridSize" gives the button btn_gridSizeHelp and the popup
// mc_gridSizeHelpPopup. The help test also relies on the last entry being the popup still open
// after its loop.
const char* const HELP_NAMES[] = {"gridSize",  "gridDensity", "wordDirections", "textColor",
                                  "gridColor", "highlighter", "eitherEnd"};

// Each test gets a live controller on a freshly placed clip, works it through pointer input, and
// then compares three things: the stored settings, what the clip displays and the events recorded.
// Members go in reverse order of declaration and before those of the base class, so the controller
// is destroyed while the loader, the clip and the settings store still exist.
class PreGameScreenTest : public ScreenTest {
protected:
    // Also called a second time by the edition test, so it replaces the clip, loader and
    // controller rather than assuming there are none. The edition flag has to be set before the
    // call. The recorder is not emptied: events from an earlier controller would still count.
    void makeScreen() {
        placeScreen("PreGameScreen");
        loader = library().require("LoaderScreen");
        loader->stop();  // the board screen keeps its loader stopped while it is not shown
        screen = std::make_unique<PreGameScreenController>(screenClip, *gameState, loader, &sounds());
        recorder.watch(*screen, PreGameScreenController::EVENT_BACK_BUTTON_CLICKED);
        recorder.watch(*screen, PreGameScreenController::EVENT_CONTINUE_BUTTON_CLICKED);
        recorder.watch(*screen, PreGameScreenController::EVENT_TILE_SET_SELECTED);
        recorder.watch(*screen, PreGameScreenController::EVENT_GRID_DENSITY_CHANGED);
        // The controller has to read the settings before a test looks at the clip. The recorder is
        // already listening, so tests that expect an exact event list also show that this update
        // raises none of the watched events.
        screen->update();
    }
    void SetUp() override { makeScreen(); }

    Strings storedDirections() const {
        return gameState->getState(GameState::STATE_WORD_DIRECTIONS_ARRAY).asStrings();
    }
    // Built from the markers on the buttons and not from the store, so comparing it with
    // storedDirections() shows whether display and settings agree.
    Strings markedDirections() const {
        Strings out;
        for (const auto& d : ALL_DIRECTIONS)
            if (marked("btn_direction_" + d)) out.push_back(d);
        return out;
    }
    void clickDirection(const std::string& d) { clickAt("btn_direction_" + d); }
    std::string stored(const char* key) const { return gameState->getState(key).asString(); }
    double storedNumber(const char* key) const { return gameState->getState(key).asNumber(); }
    /// Drags the slider's thumb so that it ends at `x` in the slider's own units.
    void dragThumbTo(const std::string& slider, double x) {
        // Must return void, because ASSERT_TRUE leaves a function with a plain return. It ends
        // only this helper, and the calling test runs on with the failure recorded.
        auto thumb = at(slider + "/mc_thumb");
        ASSERT_TRUE(thumb);
        const auto c = centreOf(*thumb);
        // The distance is added to stage coordinates, so one slider unit is taken as one stage
        // unit. With the grid size at 12 on a 5-to-20 bar of 300 the thumb stands at (12 - 5) / 15
        // * 300 = 140; a target of 38 then gives a dx of -102.
        const double dx = x - thumb->x();
        move(c.x, c.y);
        press(c.x, c.y);
        // Stopping halfway makes every drag two moves, which is the number of change events the
        // grid size test counts. Another move here would change that count.
        move(c.x + dx / 2, c.y);
        move(c.x + dx, c.y + 30);  // off the bar: the drag goes on
        release(c.x + dx, c.y + 30);
    }
    std::string previewLabel(const std::string& popup) const {
        // The preview clip has a frame labelled with the name of each choice button, so its
        // current label tells which choice it displays. A node that is missing or is no movie clip
        // gives an empty string, and a missing one also fails the test.
        auto preview = clipAt(popup + "/mc_selected");
        return preview ? preview->currentLabel() : "";
    }
    int openHelpCount() const {
        int n = 0;
        // shownAt() yields a bool, added here as 0 or 1. It looks the popup up without the failure
        // that at() records for a path with no node.
        for (const char* name : HELP_NAMES) n += shownAt(std::string("mc_") + name + "HelpPopup");
        return n;
    }

    std::shared_ptr<platform::MovieClip> loader;
    // Held by pointer so that a test can destroy the controller and build another within the same
    // fixture.
    std::unique_ptr<PreGameScreenController> screen;
    luTest::EventRecorder recorder;
};

// ---- Defaults ---------------------------------------------------------------------------------

TEST_F(PreGameScreenTest, DefaultsShowTwelveAndTheFourDefaultDirections) {
    EXPECT_EQ(textAt("mc_gridDensitySlider/textField_value"), "12");
    EXPECT_FALSE(shownAt("mc_wordDensitySlider/textField_value")) << "the density's value is not shown";
    auto densityThumb = at("mc_wordDensitySlider/mc_thumb");
    // A density of 12 on a bar from 4 to 15 puts the thumb at 8 / 11 * 300, about 218.18 units.
    // The value is not a whole number, hence a tolerance instead of an exact comparison.
    EXPECT_NEAR(densityThumb->x(), (12.0 - 4) / (15 - 4) * 300, 1e-6);
    EXPECT_EQ(markedDirections(), (Strings{"E", "S", "NE", "SE"}));
    EXPECT_EQ(screen->directionButtonCount(), 8u);
    // marked() reads only the marker's own visible flag, while shownAt() needs every ancestor
    // visible too. That is why this button can be marked here and yet count as not shown in the
    // last check, its popup being closed.
    EXPECT_TRUE(marked("mc_textColorPopup/btn_textColor_000000"));
    EXPECT_EQ(previewLabel("mc_textColorPopup"), "btn_textColor_000000");
    EXPECT_EQ(previewLabel("mc_gridColorPopup"), "btn_gridColor_nonec1tint0_classTile");
    EXPECT_EQ(previewLabel("mc_highlighterPopup"), "btn_highlighter_Highlighter_Highlighter");
    for (auto popup : {Popup::TextColor, Popup::GridColor, Popup::Highlighter}) EXPECT_FALSE(screen->isPopupOpen(popup));
    EXPECT_EQ(openHelpCount(), 0) << "the help popups close at the first update";
    EXPECT_FALSE(shownAt("mc_textColorPopup/btn_textColor_000000")) << "closed popups hide their choices";
}

TEST_F(PreGameScreenTest, AnIdleScreenChangesNothingOnTheDisplay) {
    // Nothing hidden keeps playing, so an idle setup screen costs no redraws.
    ticks(1);
    // Read after one tick, so that changes made while the screen was set up are not counted
    // against the idle ticks that follow.
    const auto revision = platform::DisplayObject::displayRevision();
    ticks(5);
    EXPECT_EQ(platform::DisplayObject::displayRevision(), revision);
}

// ---- Directions -------------------------------------------------------------------------------

TEST_F(PreGameScreenTest, AddingADirectionAppendsItAtTheEnd) {
    clickDirection("NW");
    EXPECT_EQ(storedDirections(), (Strings{"E", "S", "NE", "SE", "NW"}));
    EXPECT_TRUE(marked("btn_direction_NW"));
    // Takes away an entry from the middle of the list: the others keep their order and NW stays at
    // the end.
    clickDirection("S");
    EXPECT_EQ(storedDirections(), (Strings{"E", "NE", "SE", "NW"}));
    EXPECT_EQ(markedDirections(), (Strings{"E", "NE", "SE", "NW"}));
}

TEST_F(PreGameScreenTest, TakingAwayTheLastDirectionLeavesEast) {
    // Whichever direction goes last, the list is never left empty.
    for (const auto& last : ALL_DIRECTIONS) {
        SCOPED_TRACE("last taken away: " + last);
        // Each round starts from all eight directions, and update() brings the button marks in
        // line before any click. Without it the clicks would start from the single East that the
        // round before left.
        gameState->setState(GameState::STATE_WORD_DIRECTIONS_ARRAY, amf3::Value::strings(ALL_DIRECTIONS));
        screen->update();
        for (const auto& d : ALL_DIRECTIONS)
            if (d != last) clickDirection(d);
        EXPECT_EQ(storedDirections(), Strings{last});
        // For every direction but E this click swaps the list for East. In the round where E is
        // the last one, the click would take E away and the same rule puts it back, so E stays
        // marked.
        clickDirection(last);
        EXPECT_EQ(storedDirections(), Strings{"E"});
        EXPECT_EQ(markedDirections(), Strings{"E"});
    }
}

// ---- Words from either end --------------------------------------------------------------------

TEST_F(PreGameScreenTest, TheEitherEndSwitchIsOffByDefaultAndStoresEachClick) {
    const char* key = GameState::STATE_WORDS_FROM_EITHER_END;
    EXPECT_FALSE(marked("btn_wordsFromEitherEnd"));
    // Distinguishes a setting that was never written from one stored as false; both would read as
    // switched off.
    EXPECT_TRUE(gameState->getState(key).isNone()) << "nothing is written until the player turns it on";
    clickAt("btn_wordsFromEitherEnd");
    EXPECT_TRUE(gameState->getState(key).asBool());
    EXPECT_TRUE(marked("btn_wordsFromEitherEnd"));
    clickAt("btn_wordsFromEitherEnd");
    EXPECT_FALSE(gameState->getState(key).asBool());
    EXPECT_FALSE(marked("btn_wordsFromEitherEnd"));
    // The switch follows the stored setting at every update.
    gameState->setState(key, true);
    screen->update();
    EXPECT_TRUE(marked("btn_wordsFromEitherEnd"));
}

TEST_F(PreGameScreenTest, AStoredListWithoutAKnownDirectionShowsTheDefaultDirections) {
    // Two ways to have no usable entry: an empty list, and a list of names no button carries. The
    // defaults are expected from the store as well as from the marks, so the fallback is not
    // merely a matter of display.
    for (const Strings& stored : {Strings{}, Strings{"X", "up"}}) {
        gameState->setState(GameState::STATE_WORD_DIRECTIONS_ARRAY, amf3::Value::strings(stored));
        screen->update();
        EXPECT_EQ(storedDirections(), (Strings{"E", "S", "NE", "SE"}));
        EXPECT_EQ(markedDirections(), (Strings{"E", "S", "NE", "SE"}));
    }
}

// ---- Sliders ----------------------------------------------------------------------------------

TEST_F(PreGameScreenTest, TheGridSizeSliderStoresRowsAndColumnsAsItIsDragged) {
    // 38 units of 300 on a 5-to-20 bar reads 6.9, rounded up to 7.
    dragThumbTo("mc_gridDensitySlider", 38);
    // One slider sets both dimensions, so the grid it asks for is square.
    EXPECT_EQ(storedNumber(GameState::STATE_NUMBER_OF_ROWS), 7);
    EXPECT_EQ(storedNumber(GameState::STATE_NUMBER_OF_COLUMNS), 7);
    EXPECT_EQ(textAt("mc_gridDensitySlider/textField_value"), "7");
    // Only the two moves of the drag raise the event; pressing and releasing the thumb add none.
    ASSERT_EQ(recorder.count(PreGameScreenController::EVENT_GRID_DENSITY_CHANGED), 2u) << "one per move";
    EXPECT_EQ(recorder.events.back().params->value, 7);

    dragThumbTo("mc_gridDensitySlider", 1000);
    EXPECT_EQ(storedNumber(GameState::STATE_NUMBER_OF_ROWS), 20) << "held at the bar's end";
    EXPECT_EQ(storedNumber(GameState::STATE_NUMBER_OF_COLUMNS), 20);
}

TEST_F(PreGameScreenTest, TheWordDensitySliderStoresItsValue) {
    // The two ends of the bar give the two ends of the range: 0 units reads 4 and 300 units reads
    // 15.
    dragThumbTo("mc_wordDensitySlider", 0);
    EXPECT_EQ(storedNumber(GameState::STATE_WORD_DENSITY), 4);
    dragThumbTo("mc_wordDensitySlider", 300);
    EXPECT_EQ(storedNumber(GameState::STATE_WORD_DENSITY), 15);
    EXPECT_EQ(storedNumber(GameState::STATE_NUMBER_OF_ROWS), 12) << "the grid size is left alone";
    // This event belongs to the grid size slider alone, although both sliders are dragged in the
    // same way.
    EXPECT_EQ(recorder.count(PreGameScreenController::EVENT_GRID_DENSITY_CHANGED), 0u);
}

TEST_F(PreGameScreenTest, UpdateMovesTheSlidersToTheStoredValues) {
    // Only the rows are changed and the columns stay at 12, so the 17 expected below shows that
    // the slider takes its position from the row count.
    gameState->setState(GameState::STATE_NUMBER_OF_ROWS, 17);
    gameState->setState(GameState::STATE_WORD_DENSITY, 5);
    screen->update();
    EXPECT_EQ(textAt("mc_gridDensitySlider/textField_value"), "17");
    // A drag that does not move reads back the stored values exactly.
    dragThumbTo("mc_gridDensitySlider", at("mc_gridDensitySlider/mc_thumb")->x());
    // Density 5 puts the thumb at 1 / 11 * 300, about 27.27 units, and reading that position back
    // must give 5 again. A conversion that lost a fraction on the way could shift the stored value
    // by a step without the player moving anything.
    dragThumbTo("mc_wordDensitySlider", at("mc_wordDensitySlider/mc_thumb")->x());
    EXPECT_EQ(storedNumber(GameState::STATE_NUMBER_OF_ROWS), 17);
    EXPECT_EQ(storedNumber(GameState::STATE_WORD_DENSITY), 5);
}

// ---- Choice popups ----------------------------------------------------------------------------

TEST_F(PreGameScreenTest, AGridColourButtonStoresColourTintAndTileTemplateAtOnce) {
    // The button name carries the whole choice: colour 8ECAE6, tint 40 and, after "class", the
    // tile template TileSky. One click therefore writes three settings.
    const std::string name = "btn_gridColor_8ECAE6tint40_classTileSky";
    EXPECT_FALSE(shownAt("mc_gridColorPopup/" + name));
    clickAt("mc_gridColorPopup/btn_open");
    // An assertion that stops the test, since the choice buttons can be clicked only while the
    // popup is open.
    ASSERT_TRUE(screen->isPopupOpen(Popup::GridColor));
    EXPECT_TRUE(shownAt("mc_gridColorPopup/mc_bgr"));
    EXPECT_FALSE(shownAt("mc_gridColorPopup/btn_open"));
    EXPECT_TRUE(shownAt("mc_gridColorPopup/btn_close"));
    clickAt("mc_gridColorPopup/" + name);
    EXPECT_EQ(stored(GameState::STATE_GRID_COLOR), "8ECAE6");
    EXPECT_EQ(stored(GameState::STATE_GRID_TINT), "40");
    EXPECT_EQ(stored(GameState::STATE_TILE_SET_NAME), "TileSky");
    EXPECT_FALSE(screen->isPopupOpen(Popup::GridColor)) << "a choice closes its popup";
    EXPECT_TRUE(marked("mc_gridColorPopup/" + name));
    EXPECT_FALSE(marked("mc_gridColorPopup/btn_gridColor_nonec1tint0_classTile"));
    EXPECT_EQ(previewLabel("mc_gridColorPopup"), name);
}

TEST_F(PreGameScreenTest, TextColourAndHighlighterButtonsStoreTheirValues) {
    // Opens the popup by its preview, where the highlighter popup below is opened by its button;
    // both ways lead to the same state.
    clickAt("mc_textColorPopup/mc_selected");
    clickAt("mc_textColorPopup/btn_textColor_9B2226");
    EXPECT_EQ(stored(GameState::STATE_TEXT_COLOR), "9B2226");
    EXPECT_EQ(previewLabel("mc_textColorPopup"), "btn_textColor_9B2226");

    clickAt("mc_highlighterPopup/btn_open");
    // The two parts after the family name are separate settings: first the highlighter template,
    // then the liner template.
    clickAt("mc_highlighterPopup/btn_highlighter_HighlighterTeal_LinerTeal");
    EXPECT_EQ(stored(GameState::STATE_HIGHLIGHTER_NAME), "HighlighterTeal");
    EXPECT_EQ(stored(GameState::STATE_HIGHLIGHT_LINER_NAME), "LinerTeal");
    EXPECT_EQ(previewLabel("mc_highlighterPopup"), "btn_highlighter_HighlighterTeal_LinerTeal");
    EXPECT_TRUE(marked("mc_highlighterPopup/btn_highlighter_HighlighterTeal_LinerTeal"));
    EXPECT_FALSE(marked("mc_highlighterPopup/btn_highlighter_Highlighter_Highlighter"));
}

TEST_F(PreGameScreenTest, OnlyOneChoicePopupIsOpenAtATime) {
    struct Step {
        const char* click;
        Popup open;
    };
    // Open buttons and previews alike; clicking the preview of the open popup keeps it open.
    const Step steps[] = {
        {"mc_textColorPopup/btn_open", Popup::TextColor},
        {"mc_highlighterPopup/btn_open", Popup::Highlighter},
        {"mc_gridColorPopup/mc_selected", Popup::GridColor},
        {"mc_gridColorPopup/mc_selected", Popup::GridColor},
        {"mc_textColorPopup/mc_selected", Popup::TextColor},
    };
    // Each popup is paired with its default choice, which stands for the popup's contents. The
    // loop can then check the controller's own state and what is really drawn against the same
    // expectation.
    const std::pair<Popup, const char*> popups[] = {{Popup::TextColor, "mc_textColorPopup/btn_textColor_000000"},
                                                    {Popup::GridColor, "mc_gridColorPopup/btn_gridColor_nonec1tint0_classTile"},
                                                    {Popup::Highlighter, "mc_highlighterPopup/btn_highlighter_Highlighter_Highlighter"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.click);
        // Nothing is closed between the steps, so opening a popup has to close the one before it.
        // Reordering the steps changes which popup is open at the end, and the close button
        // clicked after the loop belongs to the text colour popup.
        clickAt(step.click);
        for (const auto& [popup, choice] : popups) {
            EXPECT_EQ(screen->isPopupOpen(popup), popup == step.open);
            EXPECT_EQ(shownAt(choice), popup == step.open);
        }
    }
    clickAt("mc_textColorPopup/btn_close");
    for (const auto& [popup, choice] : popups) EXPECT_FALSE(screen->isPopupOpen(popup));
}

TEST_F(PreGameScreenTest, AStoredColourNoButtonCarriesMarksNothingAndAnUnknownHighlighterReadsAsTheDefault) {
    clickAt("mc_textColorPopup/btn_open");
    // Picks a colour that has a button first, so that the preview stands on a known frame before
    // the stored value changes.
    clickAt("mc_textColorPopup/btn_textColor_2D6A4F");
    gameState->setState(GameState::STATE_TEXT_COLOR, "123456");
    gameState->setState(GameState::STATE_HIGHLIGHTER_NAME, "NoSuchHighlighter");
    screen->update();
    EXPECT_FALSE(marked("mc_textColorPopup/btn_textColor_2D6A4F"));
    EXPECT_FALSE(marked("mc_textColorPopup/btn_textColor_000000"));
    // The preview has no frame for 123456 and so stays on the last choice it displayed. The
    // default black is not marked either, which shows that the unknown colour is kept and not
    // replaced, unlike the unknown highlighter name.
    EXPECT_EQ(previewLabel("mc_textColorPopup"), "btn_textColor_2D6A4F");
    EXPECT_TRUE(marked("mc_highlighterPopup/btn_highlighter_Highlighter_Highlighter"));
}

TEST_F(PreGameScreenTest, EveryChoiceNamesTemplatesTheBoardHas) {
    // The grid colours bring tile templates, the highlighters highlighter and liner templates.
    for (const auto& child : clipAt("mc_gridColorPopup")->children()) {
        // The popup also holds its background, preview, open and close buttons, which carry no
        // choice and are skipped by name.
        if (child->name().find(ChoiceButtonNames::GRID_COLOR) == std::string::npos) continue;
        const auto choice = ChoiceButtonNames::gridColorOf(child->name());
        EXPECT_TRUE(library().instantiate(choice.tileTemplate)) << child->name();
        // The default button, nonec1tint0, meets this too: its colour part "nonec1" is six
        // characters long although it is no hex colour.
        EXPECT_EQ(choice.color.size(), 6u) << child->name();
        // Without a frame of this label the preview could not follow a click on the button.
        EXPECT_TRUE(clipAt("mc_gridColorPopup/mc_selected")->frameOfLabel(child->name())) << child->name();
    }
    int highlighters = 0;
    for (const auto& child : clipAt("mc_highlighterPopup")->children()) {
        if (child->name().find(ChoiceButtonNames::HIGHLIGHTER) == std::string::npos) continue;
        ++highlighters;
        const auto choice = ChoiceButtonNames::highlighterOf(child->name());
        EXPECT_TRUE(library().instantiate(choice.highlighter)) << child->name();
        EXPECT_TRUE(library().instantiate(choice.liner)) << child->name();
    }
    // Keeps the test from passing on a loop that matched no button, for instance after the name
    // prefix changed.
    EXPECT_GE(highlighters, 5);
}

TEST_F(PreGameScreenTest, EveryChoiceIsAValueTheSettingsAccept) {
    // A new button needs its name in the settings table (src/wordSearch/persistence/SettingsRegistry.cpp),
    // or a stored choice of it would read as the default.
    auto accepted = [](const char* key, const std::string& value) {
        const SettingsRegistry::Setting* setting = SettingsRegistry::find(key);
        const amf3::Value stored(value);
        return setting && SettingsRegistry::validated(*setting, &stored) == stored;
    };
    // Runs `check` on every button of one family in a popup. The trace names the button in any
    // failure inside the check, and the count makes a popup without a matching button fail instead
    // of passing unexamined.
    auto eachChoice = [&](const char* popup, const char* family, auto check) {
        int n = 0;
        for (const auto& child : clipAt(popup)->children()) {
            if (child->name().find(family) == std::string::npos) continue;
            ++n;
            SCOPED_TRACE(child->name());
            check(child->name());
        }
        EXPECT_GT(n, 0) << popup;
    };
    eachChoice("mc_textColorPopup", ChoiceButtonNames::TEXT_COLOR, [&](const std::string& name) {
        EXPECT_TRUE(accepted(GameState::STATE_TEXT_COLOR, ChoiceButtonNames::textColorOf(name)));
    });
    eachChoice("mc_gridColorPopup", ChoiceButtonNames::GRID_COLOR, [&](const std::string& name) {
        const auto choice = ChoiceButtonNames::gridColorOf(name);
        EXPECT_TRUE(accepted(GameState::STATE_GRID_COLOR, choice.color));
        EXPECT_TRUE(accepted(GameState::STATE_GRID_TINT, choice.tint));
        EXPECT_TRUE(accepted(GameState::STATE_TILE_SET_NAME, choice.tileTemplate));
    });
    eachChoice("mc_highlighterPopup", ChoiceButtonNames::HIGHLIGHTER, [&](const std::string& name) {
        const auto choice = ChoiceButtonNames::highlighterOf(name);
        EXPECT_TRUE(accepted(GameState::STATE_HIGHLIGHTER_NAME, choice.highlighter));
        EXPECT_TRUE(accepted(GameState::STATE_HIGHLIGHT_LINER_NAME, choice.liner));
    });
    // And the other way round: every template name the table accepts is one the board can make.
    for (const char* key :
         {GameState::STATE_TILE_SET_NAME, GameState::STATE_HIGHLIGHTER_NAME, GameState::STATE_HIGHLIGHT_LINER_NAME}) {
        // Guards against a name that passes validation but that the asset library cannot build.
        // Together with the checks above, a template name has to be added to the table and to the
        // library alike.
        for (const std::string_view name : SettingsRegistry::find(key)->known)
            EXPECT_TRUE(library().instantiate(std::string(name))) << key << " " << name;
    }
    for (const auto& direction : ALL_DIRECTIONS) {
        const SettingsRegistry::Setting* setting = SettingsRegistry::find(GameState::STATE_WORD_DIRECTIONS_ARRAY);
        // Each direction is validated as a list of one. In a longer list a rejected name could go
        // unnoticed among accepted ones, whereas alone it would bring back the default list and
        // fail the comparison.
        const amf3::Value one = amf3::Value::strings({direction});
        EXPECT_EQ(SettingsRegistry::validated(*setting, &one), one) << direction;
    }
}

// ---- Help -------------------------------------------------------------------------------------

TEST_F(PreGameScreenTest, HelpPopupsOpenOneAtATimeAndOtherControlsCloseThem) {
    for (const char* name : HELP_NAMES) {
        SCOPED_TRACE(name);
        clickAt(std::string("btn_") + name + "Help");
        clickAt(std::string("btn_") + name + "Help");
        EXPECT_TRUE(shownAt(std::string("mc_") + name + "HelpPopup")) << "a second click leaves it open";
        // The popups of earlier rounds are not closed by hand, so a count of one means that
        // opening this help closed the previous one.
        EXPECT_EQ(openHelpCount(), 1);
    }
    // The last entry, eitherEnd, is the only help still open after the loop.
    clickAt(std::string("mc_") + std::end(HELP_NAMES)[-1] + "HelpPopup/btn_close");
    EXPECT_EQ(openHelpCount(), 0);

    // Every control but Back, Continue and the tile sets closes the open help.
    const char* closers[] = {"btn_direction_W", "mc_textColorPopup/btn_open", "mc_textColorPopup/btn_close",
                             "btn_wordsFromEitherEnd"};
    // The order of the closers counts: the text colour popup's close button is shown only while
    // that popup is open, so the entry that opens it has to come first.
    for (const char* closer : closers) {
        SCOPED_TRACE(closer);
        clickAt("btn_gridSizeHelp");
        ASSERT_EQ(openHelpCount(), 1);
        clickAt(closer);
        EXPECT_EQ(openHelpCount(), 0);
    }
    clickAt("btn_gridSizeHelp");
    dragThumbTo("mc_wordDensitySlider", 150);
    EXPECT_EQ(openHelpCount(), 0) << "the sliders close it too";
}

// ---- Back and Continue ------------------------------------------------------------------------

TEST_F(PreGameScreenTest, BackRaisesItsEvent) {
    clickAt("btn_back");
    // Compares the whole list of recorded events, so a second event or one of another type would
    // fail the test as well.
    EXPECT_EQ(recorder.types(), Strings{PreGameScreenController::EVENT_BACK_BUTTON_CLICKED});
    // The text of the event type does not carry this controller's name. It is pinned here, as for
    // Continue below, because a listener matching on the text would stop hearing the event if it
    // changed.
    EXPECT_EQ(std::string(PreGameScreenController::EVENT_BACK_BUTTON_CLICKED),
              "TileSetScreenController.EVENT_BACK_BUTTON_CLICKED");
}

TEST_F(PreGameScreenTest, ContinueShowsTheLoaderAndRaisesItsEventOneTickLater) {
    // Puts a text in the loader first, so that the empty message expected below proves that
    // Continue cleared it.
    if (auto message = std::dynamic_pointer_cast<platform::TextField>(platform::findByPath(*loader, "textField_message")))
        message->setText("LOADING");
    clickAt("btn_continue");
    // A second click before the tick must not start a second wait; the count of one event further
    // down depends on it.
    clickAt("btn_continue");
    EXPECT_EQ(loader->parent(), screenClip.get());
    EXPECT_TRUE(ScreenTest::shown(loader));
    // The fixture stopped the loader when it made the screen, so a playing loader can only have
    // been started by the click.
    EXPECT_TRUE(loader->isPlaying());
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(platform::findByPath(*loader, "textField_message"))->text(), "");
    EXPECT_EQ(recorder.count(PreGameScreenController::EVENT_CONTINUE_BUTTON_CLICKED), 0u) << "not before the tick";
    ticks(1);
    EXPECT_EQ(recorder.count(PreGameScreenController::EVENT_CONTINUE_BUTTON_CLICKED), 1u);
    ticks(3);
    EXPECT_EQ(recorder.count(PreGameScreenController::EVENT_CONTINUE_BUTTON_CLICKED), 1u) << "one wait, one event";
    EXPECT_EQ(std::string(PreGameScreenController::EVENT_CONTINUE_BUTTON_CLICKED),
              "TileSetScreenController.EVENT_CONTINUE_BUTTON_CLICKED");
}

TEST_F(PreGameScreenTest, UpdateCancelsAPendingStart) {
    clickAt("btn_continue");
    ASSERT_TRUE(screen->isStartPending());
    screen->update();
    EXPECT_FALSE(screen->isStartPending());
    EXPECT_NE(loader->parent(), screenClip.get()) << "a lent loader left on the screen would cover it";
    // One tick is enough for a pending start to raise its event, so two ticks without it show that
    // the start was really dropped.
    ticks(2);
    EXPECT_EQ(recorder.count(PreGameScreenController::EVENT_CONTINUE_BUTTON_CLICKED), 0u);
}

// ---- Editions and tile sets -------------------------------------------------------------------

TEST_F(PreGameScreenTest, EachEditionKeepsItsOwnGridColourPopup) {
    // The controller takes the other edition's popup off the clip altogether instead of hiding it,
    // so the lookup finds no node. The second half repeats the check with the popups exchanged.
    EXPECT_TRUE(platform::findByPath(*screenClip, "mc_gridColorPopup"));
    EXPECT_FALSE(platform::findByPath(*screenClip, "mc_gridColorPopupUnderground"));

    // The first controller is cleaned up and destroyed before anything it works on changes. The
    // flag comes before makeScreen(), since the new controller reads it, and the old clip leaves
    // the stage while screenClip still points to it. The base class resets the flag when the test
    // ends.
    screen->cleanup();
    screen.reset();
    Globals::IS_LITE_VERSION = true;
    stage().removeChild(screenClip.get());
    makeScreen();
    EXPECT_FALSE(platform::findByPath(*screenClip, "mc_gridColorPopup"));
    clickAt("mc_gridColorPopupUnderground/btn_open");
    clickAt("mc_gridColorPopupUnderground/btn_gridColor_B7E4C7tint45_classTileMint");
    EXPECT_EQ(stored(GameState::STATE_TILE_SET_NAME), "TileMint");
}

/// A small screen with tile-set buttons, which the game's own template does not offer.
class TileSetButtonsTest : public ScreenTest {};

TEST_F(TileSetButtonsTest, ATileSetButtonStoresItsNameAndMarksOnlyItself) {
    // The names are what the controller and marked() look for: the btn_tileSet prefix, and an
    // mc_selected child in each button as its marker. The popup sits at y 100, below the
    // 40-unit-high buttons, so that it does not cover them when it opens.
    loadLibrary(R"(<library>
      <template name="Choice">
        <shape name="mc_face"><rect x="0" y="0" w="60" h="40" fill="#FFFFFF"/></shape>
        <shape name="mc_selected"><rect x="0" y="0" w="60" h="4" fill="#F2A541"/></shape>
        <timeline frames="2"><frame n="1" label="up"/><frame n="2" label="down"/></timeline>
      </template>
      <template name="SetupWithTileSets">
        <instance name="btn_tileSetClassic" template="Choice" x="0" y="0"/>
        <instance name="btn_tileSetWood" template="Choice" x="100" y="0"/>
        <instance name="btn_gridSizeHelp" template="Choice" x="200" y="0"/>
        <clip name="mc_gridSizeHelpPopup" x="0" y="100">
          <shape name="mc_back"><rect x="0" y="0" w="100" h="40" fill="#FFFFFF"/></shape>
        </clip>
      </template>
    </library>)");
    placeScreen("SetupWithTileSets");
    // Runs with neither loader nor sounds, on a clip without sliders, choice popups or a Continue
    // button, so this test also needs the controller to cope with their absence.
    PreGameScreenController screen(screenClip, *gameState, nullptr, nullptr);
    luTest::EventRecorder recorder;
    recorder.watch(screen, PreGameScreenController::EVENT_TILE_SET_SELECTED);
    screen.update();
    EXPECT_EQ(screen.tileSetButtonCount(), 2u);
    EXPECT_FALSE(marked("btn_tileSetClassic")) << "no tile set is stored by default";
    EXPECT_FALSE(marked("btn_tileSetWood"));

    // The help has to be open before the tile set is clicked, or the later check that it stays
    // open would mean nothing.
    clickAt("btn_gridSizeHelp");
    clickAt("btn_tileSetWood");
    // The name after btn_tileSet is stored under the highlight set key, not under
    // STATE_TILE_SET_NAME, which the grid colour buttons write.
    EXPECT_EQ(gameState->getState(GameState::STATE_HIGHLIGHT_SET_NAME).asString(), "Wood");
    EXPECT_TRUE(marked("btn_tileSetWood"));
    EXPECT_FALSE(marked("btn_tileSetClassic"));
    EXPECT_EQ(recorder.count(PreGameScreenController::EVENT_TILE_SET_SELECTED), 1u);
    EXPECT_TRUE(shownAt("mc_gridSizeHelpPopup")) << "tile sets leave the help open";

    clickAt("btn_tileSetClassic");
    // After the update the marks come from the stored name, so this checks the stored choice as
    // well as the reaction to the click.
    screen.update();
    EXPECT_TRUE(marked("btn_tileSetClassic"));
    EXPECT_FALSE(marked("btn_tileSetWood"));
    screen.cleanup();
}

}  // namespace
}  // namespace wordSearch::testing
