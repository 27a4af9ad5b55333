// The desktop's keys and wheel through the headless runner, on the real Game and templates:
// each binding of the keyboard navigation, the focus ring, and the word list's wheel and arrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "etc/SwipeControl.h"
#include "support/Showing.h"
#include "DesktopFixture.h"
#include "GameFixture.h"
#include "libs/events/GameEvent.h"
#include "libs/ui/KeyboardNavigation.h"
#include "libs/ui/LuPopupFadeMessage.h"
#include "libs/ui/LuTooltip.h"
#include "libs/utils/ClipUtil.h"
#include "platform/display/TextField.h"
#include "platform/headless/ScriptRunner.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/board/Letters.h"
#include "wordSearch/shell/LeavingGuard.h"
#include "wordSearch/model/codes/BoardDeal.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/puzzle/WordListPanelController.h"
#include "wordSearch/puzzle/WordListScroller.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/screens/BoardSourceController.h"
#include "wordSearch/screens/EndGamePopupController.h"
#include "wordSearch/screens/HelpScreenController.h"
#include "wordSearch/screens/OptionsMenuController.h"
#include "wordSearch/screens/OptionsScreenController.h"
#include "wordSearch/screens/PreGameScreenController.h"
#include "wordSearch/screens/SelectSaveGameSlotPopupController.h"
#include "wordSearch/screens/StatScreenController.h"
#include "wordSearch/screens/TitleScreenController.h"

namespace wordSearch::testing {
namespace {

using testSupport::onStage;

// Each run() builds a new ScriptRunner over the same runtime and device, so the screen, the focus
// and the settings carry over from one call to the next, and the steps of a test build on each
// other. The 15 ticks after a key that changes the screen are TRANSITION_TICKS written out; the
// current screen is checked only after them.
TEST_F(DesktopInput, ReturnPressesThePrimaryButtonAndEscapeGoesBack) {
    run("key Return\ntick 15\n");
    ASSERT_EQ(mGame->currentScreen(), mGame->preGameScreen()) << "Return on the title is New Game";
    run("key Escape\ntick 15\n");
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen()) << "Escape on the setup screen goes back";
    EXPECT_FALSE(onStage(node("PreGameScreen")));
    run("key Keypad Enter\ntick 15\n");
    EXPECT_EQ(mGame->currentScreen(), mGame->preGameScreen()) << "the keypad's Enter is Return too";
    // Two Escapes in one script: the first leaves the setup screen, the second arrives on the
    // title, where there is nothing to go back to. The check after it therefore covers both the
    // way back and the key that must have no effect.
    run("key Escape\ntick 15\nkey Escape\ntick 15\n");
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen()) << "Escape on the title does nothing";
}

TEST_F(DesktopInput, TabMovesAVisibleRingInReadingOrderAndAPointerPressTakesItAway) {
    EXPECT_FALSE(keys().ringShown()) << "no ring before Tab";
    const auto order = focusOrder();
    // Four buttons at least: the three named below and a different last one, so that wrapping to
    // order.back() cannot be confused with landing on order[2].
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], "btn_start");
    EXPECT_EQ(order[1], "btn_daily");
    EXPECT_EQ(order[2], "btn_continue");
    run("key Tab\n");
    EXPECT_TRUE(keys().ringShown());
    EXPECT_EQ(focusedName(), "btn_start");
    // The ring already stands on index 0, so two more Tabs bring it to index 2.
    run("key Tab\nkey Tab\n");
    EXPECT_EQ(focusedName(), order[2]);
    // From index 2 the three steps back go to 1, to 0, and then past the front to the last button.
    // The single Tab that follows crosses the same seam the other way.
    run("key Shift+Tab\nkey Shift+Tab\nkey Shift+Tab\n");
    EXPECT_EQ(focusedName(), order.back()) << "Shift+Tab wraps round to the last button";
    run("key Tab\n");
    EXPECT_EQ(focusedName(), order[0]) << "Tab wraps round to the first";
    // The ring sits around the focused button, on top of everything.
    auto focus = keys().focused();
    // Both rectangles are taken in the stage's coordinates; bounds measured in each node's own
    // parent could not be compared. The ring must stick out on the left and on the right.
    const auto ring = keys().ring()->getBounds(&mRuntime->stage());
    const auto button = focus->getBounds(&mRuntime->stage());
    EXPECT_LT(ring.x, button.x);
    EXPECT_GT(ring.right(), button.right());
    // Children are drawn in order, so the last child of the stage lies above all the others. A
    // ring added anywhere earlier could be covered by a screen or a popup.
    EXPECT_EQ(mRuntime->stage().children().back(), keys().ring());

    run("click 3 3\n");
    EXPECT_FALSE(keys().ringShown()) << "a pointer press takes the ring away";
    EXPECT_FALSE(onStage(keys().ring()));
    run("key Return\ntick 15\n");
    EXPECT_EQ(mGame->currentScreen(), mGame->preGameScreen()) << "without the ring Return is the primary button";
}

TEST_F(DesktopInput, SpaceAndReturnPressTheFocusedButtonWhileTheRingShows) {
    const auto order = focusOrder();
    // The Tab presses are worked out while the title is the top scope. Once Help is open, tabsTo
    // would look through the buttons of Help instead, so the string is kept and used again further
    // down.
    const std::string tabs = tabsTo(TitleScreenController::HELP_BUTTON);
    run(tabs + "key Return\ntick 2\n");
    ASSERT_NE(mGame->helpScreen(), nullptr);
    EXPECT_TRUE(onStage(mGame->helpScreen()->getClip())) << "Return pressed Help, not New Game";
    // Help lies over the title and does not replace it as the current screen. Its opening
    // therefore shows in its clip being on the stage, not in currentScreen().
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
    // The help screen took the keys: the ring moved onto one of its buttons.
    EXPECT_TRUE(keys().ringShown());
    ASSERT_NE(keys().focused(), nullptr);
    EXPECT_TRUE(mGame->helpScreen()->getClip()->contains(keys().focused().get())) << focusedName();
    run("key Escape\ntick 2\n");
    EXPECT_FALSE(onStage(mGame->helpScreen()->getClip()));
    EXPECT_EQ(focusedName(), order[0]) << "back on the title, the ring starts again at its first button";
    // The string in tabs counts from no ring at all, but after Escape the ring already stands on
    // the first button, and the same presses would go one button too far. The click takes the ring
    // away first, so that the count fits again.
    run("click 3 3\n" + tabs + "key Space\ntick 2\n");
    EXPECT_TRUE(onStage(mGame->helpScreen()->getClip())) << "Space presses the focused button";
}

TEST_F(DesktopInput, HelpPagesTurnWithLeftRightAndTheWheel) {
    click("TitleScreen/btn_help");
    auto* help = mGame->helpScreen();
    ASSERT_NE(help, nullptr);
    // The steps below go as far as page 3, so a shorter help would fail here with a clear cause.
    ASSERT_GE(help->totalNumberOfPages(), 3);
    run("key Left\n");
    EXPECT_EQ(help->currentPageNumber(), 1) << "nothing before the first page";
    // The wait lets the page finish sliding before the next key or notch. While a page slides,
    // further turns are dropped, as the double notch below shows.
    run("key Right\nwait 800\n");
    EXPECT_EQ(help->currentPageNumber(), 2);
    run("key Right\nwait 800\nkey Left\nwait 800\n");
    EXPECT_EQ(help->currentPageNumber(), 2);
    run("wheel 0 -1 533 360\nwait 800\n");
    EXPECT_EQ(help->currentPageNumber(), 3) << "the wheel toward the user reads on";
    // From page 3 the first notch turns back to page 2 and starts the slide; the second arrives
    // during it and is lost. It is not saved up either: otherwise the first small step below would
    // already turn another page.
    run("wheel 0 1\nwheel 0 1\n");
    EXPECT_EQ(help->currentPageNumber(), 2) << "one page while the page slides";
    // Two steps of 0.4 make 0.8, short of a whole notch, so page 2 stays. The third step below
    // brings the sum to 1.2 and turns to page 1.
    run("wait 800\nwheel 0 0.4\nwheel 0 0.4\n");
    EXPECT_EQ(help->currentPageNumber(), 2) << "a trackpad's small steps add up";
    run("wheel 0 0.4\nwait 800\n");
    EXPECT_EQ(help->currentPageNumber(), 1);
    run("key Escape\ntick 1\n");
    EXPECT_FALSE(onStage(help->getClip()));
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
}

TEST_F(DesktopInput, EscapeLeavesOptionsStatisticsAndPopupsOfTheTitle) {
    click("TitleScreen/btn_options");
    ASSERT_NE(mGame->optionsScreen(), nullptr);
    ASSERT_TRUE(onStage(mGame->optionsScreen()->getClip()));
    run("key Escape\ntick 15\n");
    EXPECT_FALSE(onStage(mGame->optionsScreen()->getClip())) << "options over the title: back by the main menu";
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());

    click("TitleScreen/btn_continue");
    auto popup = mGame->saveSlotPopup()->getClip();
    ASSERT_TRUE(shown(popup));
    run("key Escape\n");
    EXPECT_FALSE(shown(popup)) << "Escape closes the save-slot popup";
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
}

TEST_F(DesktopInput, EscapeClosesTheSetupScreensChoicePopupFirst) {
    run("key Return\ntick 15\n");
    auto* setup = mGame->preGameScreen();
    ASSERT_EQ(mGame->currentScreen(), setup);
    click("PreGameScreen/mc_textColorPopup/btn_open");
    ASSERT_TRUE(setup->isPopupOpen(PreGameScreenController::Popup::TextColor));
    run("key Tab\n");
    ASSERT_NE(keys().focused(), nullptr);
    // The popup belongs to the setup screen's own clip, so being inside the screen would prove
    // nothing. The focused button has to be a descendant of the popup itself.
    EXPECT_TRUE(lu::ClipUtil::getClip(setup->getClip().get(), PreGameScreenController::TEXT_COLOR_POPUP)
                    ->contains(keys().focused().get()))
        << "Tab stays inside the open popup: " << focusedName();
    run("key Escape\ntick 15\n");
    EXPECT_FALSE(setup->isPopupOpen(PreGameScreenController::Popup::TextColor));
    EXPECT_EQ(mGame->currentScreen(), setup) << "the first Escape only closes the popup";
    run("key Escape\ntick 15\n");
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen());
}

/// A Tab stop of a screen by its name, as "popup/name" inside a popup (every choice popup has a
/// btn_open).
std::string stopName(const std::shared_ptr<platform::DisplayObject>& node, const platform::DisplayObject& screen) {
    // A node with no parent, or one directly on the screen, keeps its plain name. Any other gets
    // its direct parent's name in front, one level only: btn_open inside mc_textColorPopup becomes
    // "mc_textColorPopup/btn_open".
    const auto* parent = node->parent();
    return !parent || parent == &screen ? node->name() : parent->name() + "/" + node->name();
}

TEST_F(DesktopInput, SetupTabsFromPlayThroughThePanelsInReadingOrderAndTheSlidersStep) {
    run("key Return\ntick 15\n");
    ASSERT_EQ(mGame->currentScreen(), mGame->preGameScreen());
    std::vector<std::string> order;
    // The stops are collected by hand here because focusOrder() gives bare names, and the three
    // btn_open buttons would then look the same.
    for (const auto& stop : keys().focusables(*keys().topScope()))
        order.push_back(stopName(stop, *mGame->preGameScreen()->getClip()));
    // The whole list is compared, so a stop that is added, lost or moved on the setup screen fails
    // here. The primary button comes first although it is not the first in reading order; the rest
    // follow panel by panel.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "btn_continue",
                         // Grid size and density.
                         "btn_gridSizeHelp", "mc_gridDensitySlider", "btn_gridDensityHelp", "mc_wordDensitySlider",
                         // The looks: each row's Change button, then its help (the preview is no stop).
                         "mc_textColorPopup/btn_open", "btn_textColorHelp", "mc_gridColorPopup/btn_open",
                         "btn_gridColorHelp", "mc_highlighterPopup/btn_open", "btn_highlighterHelp",
                         // The directions, from the top of the compass.
                         "btn_wordDirectionsHelp", "btn_direction_N", "btn_direction_NW", "btn_direction_NE",
                         "btn_direction_W", "btn_direction_E", "btn_direction_SW", "btn_direction_SE",
                         "btn_direction_S",
                         // Words from either end, under the compass.
                         "btn_wordsFromEitherEnd", "btn_eitherEndHelp",
                         // The row below the panels.
                         "btn_back", "btn_wordSource", "btn_playCode"}));

    run("key Tab\n");
    EXPECT_EQ(focusedName(), "btn_continue") << "the first Tab lands on Play";
    // The sliders step with the keys, and the settings follow as they do a drag.
    auto& settings = *mGame->gameState();
    // The value is read from the game state at each call, so every case sees what its own keys
    // have just changed.
    auto setting = [&](const char* key) { return settings.getState(key).asNumber(); };
    struct Case {
        const char* keys;
        const char* slider;
        // The values expected after the keys. rows stands for the columns too, since the one grid
        // slider sets both and the board stays square.
        double rows, density;
    };
    // The cases form one sequence, each starting where the one before ended, so their order
    // matters. Rows go 12, 13 by Right, 11 by PageDown (two at once), 5 by Home, still 5 by Left
    // because that is the least, then 20 by End. Two Tabs pass the help button to the density
    // slider, which goes from 12 to 11 and back to 12 while the rows stay at 20.
    const Case cases[] = {
        {"key Tab\nkey Tab\n", "mc_gridDensitySlider", 12, 12},  // where they stood
        {"key Right\n", "mc_gridDensitySlider", 13, 12},
        {"key PageDown\n", "mc_gridDensitySlider", 11, 12},
        {"key Home\n", "mc_gridDensitySlider", 5, 12},
        {"key Left\n", "mc_gridDensitySlider", 5, 12},
        {"key End\n", "mc_gridDensitySlider", 20, 12},
        {"key Tab\nkey Tab\nkey Left\n", "mc_wordDensitySlider", 20, 11},
        {"key PageUp\n", "mc_wordDensitySlider", 20, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        run(c.keys);
        EXPECT_EQ(focusedName(), c.slider);
        EXPECT_EQ(setting(GameState::STATE_NUMBER_OF_ROWS), c.rows);
        EXPECT_EQ(setting(GameState::STATE_NUMBER_OF_COLUMNS), c.rows);
        EXPECT_EQ(setting(GameState::STATE_WORD_DENSITY), c.density);
    }
    // The ring sits around the slider's bar and thumb.
    const auto ring = keys().ring()->area();
    auto slider = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(node("PreGameScreen/mc_wordDensitySlider"));
    const auto bar = slider->getChildByName("mc_bar")->getBounds(&mRuntime->stage());
    EXPECT_LE(ring.x, bar.x);
    EXPECT_GE(ring.right(), bar.right());
    EXPECT_GT(ring.height, bar.height) << "the thumb is taller than the bar";
    // Return on a slider is still Play.
    run("key Return\ntick " + std::to_string(BOARD_TICKS) + "\n");
    ASSERT_EQ(mGame->currentScreen(), mGame->boardScreen());
    // 20 is what End set on the grid slider; the density cases after it left it alone. The keys
    // thus changed the setting the new board is dealt from, not just the slider's look.
    EXPECT_EQ(mGame->boardScreen()->board()->getNumberOfRows(), 20);
}

TEST_F(DesktopInput, OptionsTabFromTheSoundSwitchToTheVolumeAndTheWayOut) {
    click("TitleScreen/btn_options");
    auto* options = mGame->optionsScreen();
    ASSERT_TRUE(onStage(options->getClip()));
    // Just one face of the sound switch is a stop at a time: btn_soundOn here, btn_soundOff once
    // the volume reaches zero.
    EXPECT_EQ(focusOrder(), (std::vector<std::string>{"btn_soundOn", "mc_soundVolumeSlider", "btn_mainMenu", "btn_link",
                                                      "btn_help"}));
    run("key Tab\nkey Tab\n");
    ASSERT_EQ(focusedName(), "mc_soundVolumeSlider");
    auto& settings = *mGame->gameState();
    // The expected 0.89 holds the small step of Left and the larger one of PageDown together, so
    // it fails if either key is ignored. The comparison allows for rounding, as hundredths have no
    // exact binary form.
    run("key Left\nkey PageDown\n");
    EXPECT_DOUBLE_EQ(settings.getState(GameState::STATE_OF_SOUND_VOLUME).asNumber(), 0.89);
    run("key Home\n");
    EXPECT_EQ(settings.getState(GameState::STATE_OF_SOUND_VOLUME).asNumber(), 0);
    EXPECT_FALSE(settings.getState(GameState::SOUND_IS_ON).asBool()) << "a silent volume is sound off, as by a drag";
    EXPECT_EQ(focusOrder().front(), "btn_soundOff") << "the switch's other face takes its place";
    // Raising the volume from zero must switch the sound on again by itself, the reverse of what
    // Home did.
    run("key End\n");
    EXPECT_TRUE(settings.getState(GameState::SOUND_IS_ON).asBool());
    // The focus is still on the slider, although the switch before it changed its face meanwhile,
    // so one Tab reaches btn_mainMenu, the next stop in the list above.
    run("key Tab\nkey Space\ntick 15\n");
    EXPECT_FALSE(onStage(options->getClip())) << "Tab and Space on Main Menu";
}

// The setup screen's sharing popups: "Words" and "Play a code".
class DesktopSharing : public DesktopInput {
protected:
    void SetUp() override {
        // The base SetUp starts the game and ends on the title; the Return after it needs that
        // screen to reach the setup screen, where each test of this class begins.
        DesktopInput::SetUp();
        run("key Return\ntick 15\n");
        ASSERT_EQ(mGame->currentScreen(), mGame->preGameScreen());
    }
    BoardSourceController& source() const { return mGame->preGameScreen()->boardSource(); }
    bool isOpen(const std::string& popup) const {
        // popup is a std::string, so the name is compared by its text and not by pointer. Any name
        // other than CODE_POPUP is taken to mean the words popup.
        return popup == BoardSourceController::CODE_POPUP ? source().isCodePopupOpen() : source().isSourcePopupOpen();
    }
    std::shared_ptr<platform::TextField> codeField() const {
        auto popup = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
            node(std::string("PreGameScreen/") + BoardSourceController::CODE_POPUP));
        // The field is looked up by name at each call, so a test holds no pointer to it from one
        // opening of the popup to the next.
        return lu::ClipUtil::getTextField(popup.get(), "textField_code");
    }
    std::string codeMessage() const {
        auto popup = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
            node(std::string("PreGameScreen/") + BoardSourceController::CODE_POPUP));
        return lu::ClipUtil::getTextField(popup.get(), "textField_codeMessage")->text();
    }
    std::string codeOf(int size, uint32_t seed) const {
        // The rest of the code's fields come from the player's current settings, so a code made
        // here asks for the same kind of board as Play would. Size and seed are the test's own,
        // and the fingerprint is that of the dictionary this game has loaded.
        BoardCodeFields fields = boardFieldsFromSettings(*mGame->gameState());
        fields.size = size;
        fields.seed = seed;
        fields.fingerprint = mGame->wordsDictionary()->fingerprint();
        // The result of encode is dereferenced at once, so the arguments must make a valid code;
        // the tests pass sizes 8, 9 and 10.
        return *BoardCode::encode(fields);
    }
    void open(const std::string& opener) { click(std::string("PreGameScreen/") + opener); }
};

struct SharingPopupCase {
    const char* opener;
    const char* popup;
    bool fieldLeft;  ///< a press on the popup's panel took the typing focus from the code field
};

TEST_F(DesktopSharing, EscapeClosesEachSharingPopupAndNothingBehindIt) {
    // The code popup comes twice because Escape can reach it in two states: with its field taking
    // the typing, and after a press on the panel has ended that. Both must close the popup and
    // leave the setup screen in place.
    const SharingPopupCase cases[] = {
        {BoardSourceController::SOURCE_BUTTON, BoardSourceController::SOURCE_POPUP, false},
        {BoardSourceController::CODE_BUTTON, BoardSourceController::CODE_POPUP, false},
        {BoardSourceController::CODE_BUTTON, BoardSourceController::CODE_POPUP, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + (c.fieldLeft ? ", the field left" : ""));
        open(c.opener);
        ASSERT_TRUE(isOpen(c.popup));
        if (c.fieldLeft) click(std::string("PreGameScreen/") + c.popup + "/mc_panel");
        // Both sides are truth values: the code field has the typing focus exactly when the code
        // popup is open and its field was not left. For the words popup both sides are false.
        EXPECT_EQ(mRuntime->stage().focus() == codeField().get(), c.popup == std::string(BoardSourceController::CODE_POPUP) && !c.fieldLeft);
        run("key Escape\ntick 15\n");
        EXPECT_FALSE(isOpen(c.popup)) << "Escape closes the popup";
        EXPECT_EQ(mGame->currentScreen(), mGame->preGameScreen()) << "and does not go back behind it";
        // If the focus stayed on the hidden field, later keys could go to it instead of to the
        // screen, and the Escape after the loop would not go back.
        EXPECT_EQ(mRuntime->stage().focus(), nullptr) << "a closed popup's field takes no more typing";
    }
    run("key Escape\ntick 15\n");
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen()) << "with the popups closed, Escape goes back";
}

TEST_F(DesktopSharing, ReturnPressesThePopupsOwnPrimaryButtonNeverPlayBehindIt) {
    open(BoardSourceController::SOURCE_BUTTON);
    run("key Return\ntick 15\n");
    EXPECT_FALSE(source().isSourcePopupOpen()) << "Return in the words popup is Done";
    EXPECT_EQ(mGame->currentScreen(), mGame->preGameScreen());
    // No board has been dealt yet in this test, so a null board proves that Return never reached
    // Play on the setup screen.
    EXPECT_FALSE(mGame->boardScreen()->board()) << "no board was started behind it";

    // The code popup: Return plays what is typed, from the field or after the field was left.
    open(BoardSourceController::CODE_BUTTON);
    run("key Return\ntick 15\n");
    EXPECT_TRUE(source().isCodePopupOpen()) << "an empty code is refused, and the popup stays";
    EXPECT_FALSE(codeMessage().empty());
    EXPECT_FALSE(mGame->boardScreen()->board()) << "Play behind the popup was not pressed";
    // The first round goes on in the popup left open by the refused empty code; the second uses
    // the one reopened at the end of the loop body.
    for (bool fieldLeft : {false, true}) {
        SCOPED_TRACE(fieldLeft ? "the field left" : "typing in the field");
        // Size and seed differ between the rounds (8 and 66, then 9 and 77), so the board of the
        // first round cannot pass for that of the second.
        const std::string code = codeOf(fieldLeft ? 9 : 8, fieldLeft ? 77 : 66);
        // Typing adds to what the field holds, so it is emptied first; text left from the round
        // before would spoil the code.
        codeField()->setText("");
        run("type " + code + "\n");
        ASSERT_EQ(codeField()->text(), code);
        if (fieldLeft) click(std::string("PreGameScreen/") + BoardSourceController::CODE_POPUP + "/mc_panel");
        run("key Return\n");
        ticksUntilBoardIsReady(BOARD_TICKS);
        ASSERT_EQ(mGame->currentScreen(), mGame->boardScreen());
        ASSERT_NE(mGame->boardScreen()->board(), nullptr);
        EXPECT_EQ(mGame->boardScreen()->board()->getBoardCode(), code) << "Return dealt the typed code, once";
        // The event stands in for the board's main menu button. Return on the title then opens the
        // setup screen again, and the code popup is opened for the next round.
        mGame->boardScreen()->dispatchEvent(lu::GameEvent(Globals::EVENT_GOTO_MAIN_MENU_BUTTON_CLICKED));
        run("tick 15\nkey Return\ntick 15\n");
        ASSERT_EQ(mGame->currentScreen(), mGame->preGameScreen());
        open(BoardSourceController::CODE_BUTTON);
    }
}

TEST_F(DesktopSharing, TabRingsOnlyThePopupsButtonsAndSpacePressesThem) {
    struct Case {
        const char* opener;
        const char* popup;
        std::vector<std::string> order;
        // One Tab from no ring lands on the first button, one Shift+Tab on the last. For the code
        // popup, 1 therefore means Play, which refuses the empty code, and -1 means Cancel, which
        // closes.
        int tabs;  ///< Tab presses before Space (negative: Shift+Tab)
        bool closes;
    };
    const Case cases[] = {
        // Each popup's ring starts at its primary button and goes on in reading order.
        {BoardSourceController::SOURCE_BUTTON, BoardSourceController::SOURCE_POPUP,
         {"btn_sourceDone", "btn_sourceDictionary", "btn_theme1", "btn_theme2", "btn_theme3", "btn_theme4",
          "btn_theme5", "btn_theme6", "btn_theme7", "btn_theme8", "btn_theme9", "btn_theme10", "btn_addList"},
         1, true},
        {BoardSourceController::CODE_BUTTON, BoardSourceController::CODE_POPUP, {"btn_codePlay", "btn_codeCancel"}, -1,
         true},
        {BoardSourceController::CODE_BUTTON, BoardSourceController::CODE_POPUP, {"btn_codePlay", "btn_codeCancel"}, 1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " after " + std::to_string(c.tabs) + " Tab");
        open(c.opener);
        ASSERT_TRUE(isOpen(c.popup));
        EXPECT_EQ(focusOrder(), c.order) << "only the popup's buttons";
        std::string tabs;
        for (int i = 0; i < std::abs(c.tabs); ++i) tabs += c.tabs > 0 ? "key Tab\n" : "key Shift+Tab\n";
        run(tabs);
        ASSERT_TRUE(keys().ringShown());
        // Turns the presses into an index: 1 gives 0, and a negative count gives the last entry.
        // That holds for a single Shift+Tab, the only negative count in the table.
        const size_t at = c.tabs > 0 ? static_cast<size_t>(c.tabs - 1) : c.order.size() - 1;
        EXPECT_EQ(focusedName(), c.order[at]);
        EXPECT_EQ(mRuntime->stage().focus(), nullptr) << "Tab leaves the code field: Space presses, not types";
        run("key Space\ntick 15\n");
        EXPECT_EQ(isOpen(c.popup), !c.closes) << "Space pressed " << c.order[at];
        EXPECT_EQ(mGame->currentScreen(), mGame->preGameScreen());
        if (!c.closes) {
            EXPECT_FALSE(codeMessage().empty()) << "Play refused the empty code";
            // Play left the popup open, so it is closed here before the case ends.
            run("key Escape\n");
        }
        // Takes the ring away, so that the next case counts its Tabs from nowhere again.
        run("click 3 3\n");
    }
}

TEST_F(DesktopSharing, TheCodeFieldKeepsItsTypingKeys) {
    open(BoardSourceController::CODE_BUTTON);
    ASSERT_EQ(mRuntime->stage().focus(), codeField().get());
    // Text enters the field through "type"; a "key" line is a bare key press. Backspace removes
    // the 3 and leaves "ab", while Space, Left and A add no text. They must not press a button,
    // move the ring or take the focus from the field either.
    run("type ab3\nkey Backspace\nkey Space\nkey Left\nkey A\n");
    EXPECT_EQ(codeField()->text(), "ab") << "Backspace deleted in the field";
    EXPECT_TRUE(source().isCodePopupOpen());
    EXPECT_FALSE(keys().ringShown()) << "typing keys press nothing";
    EXPECT_EQ(mRuntime->stage().focus(), codeField().get());
}

TEST_F(DesktopSharing, TheKeyboardAloneOpensTypesAndPlaysACode) {
    // tabsTo is evaluated before the script runs, while the setup screen is still the top scope;
    // CODE_BUTTON is not among the popup's own buttons.
    run(tabsTo(BoardSourceController::CODE_BUTTON) + "key Space\ntick 1\n");
    ASSERT_TRUE(source().isCodePopupOpen());
    EXPECT_EQ(mRuntime->stage().focus(), codeField().get()) << "the popup opens ready for typing";
    EXPECT_FALSE(keys().ringShown()) << "no ring on a button while the field types";
    const std::string code = codeOf(10, 55);
    run("type " + code + "\nkey Return\ntick " + std::to_string(BOARD_TICKS) + "\n");
    ASSERT_EQ(mGame->currentScreen(), mGame->boardScreen());
    EXPECT_EQ(mGame->boardScreen()->board()->getBoardCode(), code);
}

TEST_F(DesktopInput, OnTheBoardEscapeCancelsASelectionElseOpensAndClosesTheMenu) {
    startNewGameByKeys();
    auto& screen = *mGame->boardScreen();
    auto* board = screen.board();
    ASSERT_NE(board, nullptr);

    run("key Escape\n");
    EXPECT_TRUE(screen.optionsMenu().isVisible()) << "nothing open: Escape opens the in-game menu";
    run("key Escape\n");
    EXPECT_FALSE(screen.optionsMenu().isVisible()) << "and closes it again";

    const auto& tile = *board->getTileControllerAtRowAndColumn(0, 0);
    const auto p = board->tileCentreOnStage(tile);
    std::ostringstream press;
    // The pointer is pressed on the centre of the top left tile and dragged 120 units to the
    // right, far enough to highlight more than one letter. It is not released, so Escape arrives
    // in the middle of a selection.
    press << "press " << p.x << " " << p.y << "\nmove " << p.x + 120 << " " << p.y << "\n";
    run(press.str());
    ASSERT_TRUE(board->isDragging());
    ASSERT_GT(board->getHighlightLength(), 1);
    run("key Escape\n");
    EXPECT_FALSE(board->isDragging()) << "Escape cancels the selection in progress";
    EXPECT_EQ(board->getHighlightLength(), 0);
    EXPECT_FALSE(screen.optionsMenu().isVisible()) << "and does nothing else";
    std::ostringstream release;
    // The press is still held after Escape, so the release comes at the point where the drag
    // stood. The ticks leave time for a word to be judged, which must not happen.
    release << "release " << p.x + 120 << " " << p.y << "\ntick 12\n";
    run(release.str());
    EXPECT_EQ(board->getWordList().getSolvedNumberOfWords(), 0) << "the release after a cancel judges nothing";
}

TEST_F(DesktopInput, PrintInTheInGameMenuIsReachedByTabAndPressedBySpace) {
    startNewGameByKeys();
    auto& screen = *mGame->boardScreen();
    // Saved files go to a folder under the test's own root, so the full path can be compared
    // below.
    mDevice->config().saveFolder = mRoot / "exports";
    run("key Escape\n");
    ASSERT_TRUE(screen.optionsMenu().isVisible());
    run(tabsTo(OptionsMenuController::PRINT));
    ASSERT_EQ(focusedName(), OptionsMenuController::PRINT);
    run("key Space\ntick 2\n");
    ASSERT_TRUE(mDevice->lastSavedFile()) << "Space printed the board";
    EXPECT_EQ(*mDevice->lastSavedFile(), mRoot / "exports" / ("word-search-" + screen.board()->getBoardCode() + ".pdf"));
    EXPECT_FALSE(screen.optionsMenu().isVisible());
    EXPECT_FALSE(screen.isGameOver());
}

TEST_F(DesktopInput, EscapeOnTheOptionsOfARunningGameGoesBackToTheBoard) {
    startNewGameByKeys();
    // The event takes the place of the options button in the in-game menu. Options then replaces
    // the board on the stage, which is why both clips are checked before Escape.
    mGame->boardScreen()->dispatchEvent(lu::GameEvent(BoardScreenController::EVENT_SHOW_IN_GAME_OPTIONS));
    ASSERT_TRUE(onStage(mGame->optionsScreen()->getClip()));
    ASSERT_FALSE(onStage(mGame->boardScreen()->getClip()));
    run("key Escape\ntick 2\n");
    EXPECT_FALSE(onStage(mGame->optionsScreen()->getClip()));
    EXPECT_TRUE(onStage(mGame->boardScreen()->getClip()));
    EXPECT_FALSE(mGame->boardScreen()->isGameOver()) << "the game goes on";
}

TEST_F(DesktopInput, WhileTheBoardIsBuiltKeysDoNothing) {
    // Play shows a board at the next tick; the menu's Restart builds the next one behind the
    // loader over the ticks after it.
    startNewGameByKeys();
    mGame->boardScreen()->dispatchEvent(lu::GameEvent(BoardScreenController::EVENT_RESTART_GAME_BUTTON_CLICKED));
    // Restart asks before it gives up a running game; the build starts only once that question is
    // answered.
    answerLeaving(LeavingGuard::RESTART);
    // A single tick, so that the build has begun but is not finished. The two assertions below
    // make sure the keys really fall into that time.
    run("tick 1\n");
    auto& screen = *mGame->boardScreen();
    ASSERT_FALSE(screen.isDoneGeneratingBoard());
    ASSERT_TRUE(shown(screen.getLoaderClip()));
    run("key Escape\nkey Tab\n");
    EXPECT_FALSE(screen.optionsMenu().isVisible());
    EXPECT_FALSE(keys().ringShown()) << "the loader has no buttons";
}

TEST_F(DesktopInput, ReturnClosesTheEndGamePopupAndTheStatisticsDialogGivesTheSafeAnswer) {
    startNewGameByKeys();
    auto& screen = *mGame->boardScreen();
    // The popup is opened directly, which spares the test from solving the board.
    screen.showEndGamePopup();
    ASSERT_TRUE(shown(screen.endGamePopup().getClip()));
    run("key Return\ntick 15\n");
    ASSERT_EQ(mGame->currentScreen(), mGame->statScreen()) << "Return closed the end-game popup";
    const double played = mGame->gameState()->getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber();
    ASSERT_EQ(played, 1);

    auto games = [this] { return mGame->gameState()->getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber(); };
    // The dialog is opened anew for each key. The count staying at 1 shows the answer was No, and
    // the statistics screen staying current shows that Escape went no further than the dialog.
    for (const char* answer : {"Escape", "Return"}) {
        click("StatScreen/btn_clear");
        run(std::string("key ") + answer + "\n");
        EXPECT_EQ(games(), 1) << answer << " answers No";
        EXPECT_EQ(mGame->currentScreen(), mGame->statScreen()) << answer << " only closes the dialog";
    }
    click("StatScreen/btn_clear");
    auto order = focusOrder();
    // Sorted because the check is about which buttons the ring can reach, not which of the two
    // comes first.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<std::string>{"btn_no", "btn_yes"})) << "the ring stays in the dialog";
    run("key Tab\n");
    // Either button may come first, so a second Tab is pressed only if the first did not land on
    // Yes.
    if (focusedName() != "btn_yes") run("key Tab\n");
    ASSERT_EQ(focusedName(), "btn_yes");
    run("key Space\n");
    EXPECT_EQ(games(), 0) << "Tab to Yes and Space answers Yes";

    run("key Escape\ntick 15\n");
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen()) << "Escape leaves the statistics";
}

TEST_F(DesktopInput, CtrlCCopiesTheBoardsCodeOnTheBoardAndInTheEndGamePopup) {
    startNewGameByKeys();
    auto& screen = *mGame->boardScreen();
    const std::string code = screen.boardCodeText();
    ASSERT_FALSE(code.empty());
    run("key C\n");
    EXPECT_EQ(mDevice->clipboardText(), "") << "C alone copies nothing";
    run("key Ctrl+C\n");
    EXPECT_EQ(mDevice->clipboardText(), code);
    EXPECT_TRUE(screen.fadeMessage().isVisible()) << "the player is told";
    auto message = lu::ClipUtil::getTextField(screen.fadeMessage().getClip().get(), "textField_message");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), BoardScreenController::CODE_COPIED_TEXT);

    // Emptied so that the code found afterwards must come from the second copy and not from the
    // first.
    mDevice->setClipboardText("");
    screen.showEndGamePopup();
    ASSERT_TRUE(shown(screen.endGamePopup().getClip()));
    // The chord works with Cmd as well as with Ctrl. With the popup on top, the notice appears in
    // the popup's own code field, as a suffix after the code.
    run("key Cmd+C\n");
    EXPECT_EQ(mDevice->clipboardText(), code) << "the popup on top takes the chord";
    auto shownCode = lu::ClipUtil::getTextField(screen.endGamePopup().getClip().get(), "textField_boardCode");
    ASSERT_TRUE(shownCode);
    EXPECT_EQ(shownCode->text(), code + EndGamePopupController::CODE_COPIED_SUFFIX);
}

TEST_F(DesktopInput, ABoardDealtAroundTheFoundWordsShowsNoCodeSaysWhyAndPrintsWithoutOne) {
    // A player who has found every word: no candidate of the board's seed can do without them.
    WordsState& history = *mGame->wordsState();
    // Both ends of the length range are included, so the history receives the whole dictionary.
    // The words are put in upper case on the way in.
    for (int length = WordsDictionary::SHORTEST_WORD_LENGTH; length <= WordsDictionary::LONGEST_WORD_LENGTH; ++length)
        for (const std::string& word : mGame->wordsDictionary()->bucket(length)) history.addToNewlyFoundWordsArray(toUpperCase(word));
    // The words first gather as newly found and are then moved to the regular list. Both steps
    // come before the game starts, because the board is dealt then and has to see the full
    // history.
    history.moveNewlyFoundWordsToRegularList();
    startNewGameByKeys();
    auto& screen = *mGame->boardScreen();
    const GameAreaController& board = *screen.board();
    ASSERT_TRUE(board.isDealtAroundFoundWords());
    EXPECT_EQ(board.getBoardCode(), "");
    EXPECT_EQ(screen.boardCodeText(), "");
    auto onScreen = lu::ClipUtil::getTextField(screen.getClip().get(), BoardScreenController::BOARD_CODE_FIELD);
    ASSERT_TRUE(onScreen);
    EXPECT_EQ(onScreen->text(), "") << "no code under the grid";

    // A marker text tells an untouched clipboard from one overwritten with the empty code; an
    // empty clipboard would look the same in both cases.
    mDevice->setClipboardText("before");
    run("key Ctrl+C\n");
    EXPECT_EQ(mDevice->clipboardText(), "before") << "nothing to copy";
    auto message = lu::ClipUtil::getTextField(screen.fadeMessage().getClip().get(), "textField_message");
    ASSERT_TRUE(message);
    EXPECT_TRUE(screen.fadeMessage().isVisible());
    EXPECT_EQ(message->text(), BoardScreenController::NO_CODE_AROUND_FOUND_WORDS_TEXT);

    // Print… works; the sheet has no code to name it by.
    mDevice->config().saveFolder = mRoot / "exports";
    ASSERT_TRUE(screen.printBoard());
    ASSERT_TRUE(mDevice->lastSavedFile());
    // With a code the name would be "word-search-" and the code; without one the dash goes too.
    EXPECT_EQ(*mDevice->lastSavedFile(), mRoot / "exports" / "word-search.pdf");

    screen.showEndGamePopup();
    ASSERT_TRUE(shown(screen.endGamePopup().getClip()));
    auto popupCode = lu::ClipUtil::getTextField(screen.endGamePopup().getClip().get(), "textField_boardCode");
    ASSERT_TRUE(popupCode);
    EXPECT_EQ(popupCode->text(), "") << "no code at the popup's foot";
    run("key Ctrl+C\n");
    EXPECT_EQ(mDevice->clipboardText(), "before");
    EXPECT_EQ(popupCode->text(), BoardScreenController::NO_CODE_AROUND_FOUND_WORDS_TEXT) << "the popup says why";
}

TEST_F(DesktopInput, F11AndAltEnterSwitchFullScreenAndCtrlQQuits) {
    EXPECT_FALSE(mDevice->isFullscreen());
    // The three chords switch in turn: on with F11, off with Alt+Return, on again with the
    // keypad's Enter. Each result differs from the one before, so a chord that did nothing would
    // be noticed.
    run("key F11\n");
    EXPECT_TRUE(mDevice->isFullscreen());
    run("key Alt+Return\n");
    EXPECT_FALSE(mDevice->isFullscreen());
    run("key Alt+Keypad Enter\n");
    EXPECT_TRUE(mDevice->isFullscreen());
    EXPECT_EQ(mGame->currentScreen(), mGame->titleScreen()) << "Alt+Enter is not the primary button";
    // Neither the bare letter nor Ctrl with another letter may quit. Both come before Ctrl+Q, as
    // the request stays set once it is made.
    run("key Q\nkey Ctrl+W\n");
    EXPECT_FALSE(mDevice->quitRequested());
#if !defined(__APPLE__)
    run("key Cmd+Q\n");
    EXPECT_FALSE(mDevice->quitRequested()) << "Cmd+Q quits on a Mac only";
#endif
    run("key Ctrl+Q\n");
    EXPECT_TRUE(mDevice->quitRequested()) << "Ctrl+Q quits";
    EXPECT_TRUE(stored("wordSearchWordStates.dat1.1.dat")) << "through the exit notice, which saves";
}

// A 20 × 20 board at the highest density lists 48 words: far more than the list shows.
class DesktopWordList : public DesktopInput {
protected:
    void SetUp() override {
        DesktopInput::SetUp();
        auto& settings = *mGame->gameState();
        // The settings must be in place before the game starts, since the board is dealt from
        // them. They are written straight to the game state, without the sliders.
        settings.setState(GameState::STATE_NUMBER_OF_ROWS, 20);
        settings.setState(GameState::STATE_NUMBER_OF_COLUMNS, 20);
        settings.setState(GameState::STATE_WORD_DENSITY, 15);
        startNewGameByKeys();
        auto& list = mGame->boardScreen()->board()->getWordList();
        // The scroll distances in the tests below are worked out from 48 entries, so a different
        // count stops the test here.
        ASSERT_EQ(list.getTotalNumberOfWords(), 48);
        scroller = list.getScroller();
        ASSERT_NE(scroller, nullptr);
        const auto b = list.getPanelClip()->parent()->getBounds(&mRuntime->stage());
        std::ostringstream at;
        // The middle of the area that holds the list, in stage coordinates, written as "x y" so
        // that it can be put at the end of a wheel line.
        at << b.x + b.width / 2 << " " << b.y + b.height / 2;
        overList = at.str();
    }
    std::shared_ptr<platform::DisplayObject> arrow(const char* name) const {
        auto panel = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(node("BoardScreen/mc_wordListPanel"));
        return lu::ClipUtil::getClip(panel.get(), name);
    }
    // Borrowed from the word list of the current board, so it is good only as long as that board
    // is.
    WordListScroller* scroller = nullptr;
    std::string overList;
};

TEST_F(DesktopWordList, TheWheelScrollsByLinesToTheEndAndNoFurther) {
    const double line = 32;  // one entry of the list
    EXPECT_EQ(scroller->scrollOffset(), 0);
    EXPECT_FALSE(shown(arrow("btn_up"))) << "at the top there is nothing above";
    EXPECT_TRUE(shown(arrow("btn_down")));
    run("wheel 0 -1 " + overList + "\n");
    // A notch toward the user scrolls down by WHEEL_LINES entries. The next step confirms the
    // size: half a notch back leaves 1.5 entries, so a whole one is 3 entries or 96 units, and 96
    // - 48 = 48.
    EXPECT_DOUBLE_EQ(scroller->scrollOffset(), WordListScroller::WHEEL_LINES * line);
    EXPECT_TRUE(shown(arrow("btn_up")));
    run("wheel 0 0.5\n");
    EXPECT_DOUBLE_EQ(scroller->scrollOffset(), 1.5 * line) << "half a notch back up";

    const double end = scroller->maxScrollOffset();
    // 48 entries of 32 units are 1536; less the 352 units in view, which hold 11 entries, that
    // leaves 1184 to scroll.
    EXPECT_DOUBLE_EQ(end, 48 * line - 352) << "the end shows the last entry at the bottom of the list";
    std::string spins;
    // 30 notches of 96 units ask for 2880, well past the 1184 there are, so the offset has to be
    // held at the end.
    for (int i = 0; i < 30; ++i) spins += "wheel 0 -1\n";
    run(spins + "tick 5\n");
    EXPECT_DOUBLE_EQ(scroller->scrollOffset(), end) << "the wheel stops at the end";
    EXPECT_FALSE(shown(arrow("btn_down"))) << "nothing more below";
    EXPECT_TRUE(shown(arrow("btn_up")));
    run("wheel 0 -3\ntick 5\n");
    EXPECT_DOUBLE_EQ(scroller->scrollOffset(), end) << "and goes no further";
    std::string back;
    // 13 notches would be enough to reach the top. The offset must arrive at 0 and stay there,
    // with nothing left over from the turns beyond the end.
    for (int i = 0; i < 30; ++i) back += "wheel 0 1\n";
    run(back);
    EXPECT_DOUBLE_EQ(scroller->scrollOffset(), 0) << "and back to the top, not beyond";
    EXPECT_FALSE(shown(arrow("btn_up")));
}

TEST_F(DesktopWordList, EachArrowScrollsOnePageAndShowsOnlyWhereThereIsMore) {
    const double page = 11 * 32;  // the whole entries the list shows
    // The arrow's scroll takes time, so 60 ticks pass before the offset is read, and it is
    // compared to within one unit.
    run("click-name BoardScreen/mc_wordListPanel/btn_down\ntick 60\n");
    EXPECT_NEAR(scroller->scrollOffset(), page, 1);
    // 1184 units to scroll: three more pages reach the end, the last one short.
    for (int pages = 2; pages <= 3; ++pages) {
        run("click-name BoardScreen/mc_wordListPanel/btn_down\ntick 60\n");
        // The second page ends at 704 and the third at 1056.
        EXPECT_NEAR(scroller->scrollOffset(), pages * page, 1);
    }
    // A full page from 1056 would reach 1408, so this one moves only the 128 units left to 1184.
    run("click-name BoardScreen/mc_wordListPanel/btn_down\ntick 60\n");
    EXPECT_NEAR(scroller->scrollOffset(), scroller->maxScrollOffset(), 1) << "the last page stops at the end";
    EXPECT_FALSE(shown(arrow("btn_down")));
    run("click-name BoardScreen/mc_wordListPanel/btn_up\ntick 60\n");
    // Going up starts from where the list really stands: 1184 - 352 = 832, not the 1056 it showed
    // before the short last page.
    EXPECT_NEAR(scroller->scrollOffset(), scroller->maxScrollOffset() - page, 1);
    EXPECT_TRUE(shown(arrow("btn_down")));
}

}  // namespace
}  // namespace wordSearch::testing
