// The end-game popup, the in-game menu and the menu bar container over small templates: the
// reveal's timing and sounds, closing early, a game without new words; the menu's report,
// close and save on every press, a template without the optional children; the bar's toggle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../../libs/support/HeadlessFixture.h"
#include "libs/ui/LuMenuContainer.h"
#include "platform/display/TextField.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/screens/EndGamePopupController.h"
#include "wordSearch/screens/OptionsMenuController.h"

namespace wordSearch::testing {
namespace {

// Small stand-alone templates. The word box is 30 high with text of size 16, so it holds one line
// and overflows soon. The two buttons of a pair share one position, as only one of them is shown.
// The menu has just six buttons, so the controller also has to cope without others such as
// btn_quit.
constexpr const char* TEMPLATES = R"(<library>
  <template name="Btn"><shape name="mc_face"><rect x="0" y="0" w="40" h="40" fill="#888888"/></shape></template>
  <template name="Popup">
    <text name="textField_numberOfNewWordsUncovered" x="0" y="0" w="100" h="30"/>
    <text name="textField_words" x="0" y="40" w="400" h="30" size="16" valign="middle" wrap="true"/>
    <text name="textField_numberOfTotalWordsUncovered" x="0" y="80" w="200" h="30"/>
    <text name="textField_bottom" x="0" y="120" w="400" h="90"/>
    <instance name="btn_close" template="Btn" x="300" y="300"/>
  </template>
  <template name="Menu">
    <clip name="mc_options">
      <instance name="btn_scramble" template="Btn" x="0" y="0"/>
      <instance name="btn_soundOn" template="Btn" x="50" y="0"/>
      <instance name="btn_soundOff" template="Btn" x="50" y="0"/>
      <instance name="btn_dimOn" template="Btn" x="100" y="0"/>
      <instance name="btn_dimOff" template="Btn" x="100" y="0"/>
      <instance name="btn_bevel" template="Btn" x="150" y="0"/>
    </clip>
  </template>
  <template name="Bar">
    <instance name="btn_openMenu" template="Btn" x="0" y="0"/>
    <clip name="mc_bar" x="50"><instance name="btn_hint" template="Btn"/></clip>
  </template>
</library>)";

/// Fixed speeds, as the board screen would give them.
struct Speeds : GameSpeeds {
    // The three values differ in how they are written: this one is cut to 7.54, 7.5 stays as it
    // is, and 390.5 / 52 = 7.5096... becomes 7.50.
    double getCurrentGameSpeed() const override { return 7.541666666666667; }
    double getPreviousSpeed() const override { return 7.5; }
    double getNewSpeed() const override { return 390.5 / 52; }
};

// Sets up sounds and templates for all the tests here; popup() also builds the word history and
// the settings that a dialog is handed.
class PopupAndMenuTest : public luTest::HeadlessTest {
protected:
    void SetUp() override {
        loadLibrary(TEMPLATES);
        assets.write("sounds/tone.wav", luTest::silentWav());
        // One silent file is registered under both names, so the tests can count plays by name
        // without needing real recordings.
        for (const char* name : {"win", "bing"}) sounds().addExternalSound("sounds/tone.wav", name);
    }
    size_t played(const std::string& name) const {
        auto all = playedSounds();
        return static_cast<size_t>(std::count(all.begin(), all.end(), name));
    }
    std::string text(const platform::DisplayObjectContainer& clip, const char* name) const {
        auto field = std::dynamic_pointer_cast<platform::TextField>(clip.getChildByName(name));
        return field ? field->text() : "<none>";
    }
    /// A popup over a history of `found` with `fresh` words new in this game.
    std::unique_ptr<EndGamePopupController> popup(const std::vector<std::string>& found,
                                                  const std::vector<std::string>& fresh) {
        // The order of the steps makes the difference between old and new. Words in `found` are
        // added and then moved to the regular list, while `fresh` words are added after the move
        // and so remain this game's finds. A second call replaces the history of the first.
        mHistory = std::make_unique<WordsState>(runtime->storage());
        for (const auto& w : found) mHistory->addToNewlyFoundWordsArray(w);
        mHistory->moveNewlyFoundWordsToRegularList();
        for (const auto& w : fresh) mHistory->addToNewlyFoundWordsArray(w);
        mSettings = std::make_unique<GameState>(runtime->storage(), nullptr, nullptr);
        auto clip = place("Popup", 0, 0);
        return std::make_unique<EndGamePopupController>(clip, *mSettings, *mHistory, &sounds(), mSpeeds);
    }

    // The dialog is handed these by reference. As members they live until the fixture is gone, so
    // a dialog local to a test ends before them.
    Speeds mSpeeds;
    std::unique_ptr<WordsState> mHistory;
    std::unique_ptr<GameState> mSettings;
};

TEST_F(PopupAndMenuTest, ThePopupRevealsEachNewWordFiveTicksApartWithAChime) {
    auto dialog = popup({"old", "older"}, {"alpha", "beta", "gamma"});
    dialog->show(true);
    const auto& clip = *dialog->getClip();
    EXPECT_EQ(played("win"), 1u);
    // Two words from the history plus three new ones; the total is complete at once and does not
    // grow with the reveal.
    EXPECT_EQ(text(clip, "textField_numberOfTotalWordsUncovered"), "5 TOTAL");
    EXPECT_EQ(text(clip, "textField_bottom"),
              "THIS GAME: 7.54 SECONDS PER WORD\nPREVIOUS AVERAGE: 7.5 SECONDS PER WORD\n"
              "NEW AVERAGE: 7.50 SECONDS PER WORD");
    // Integer division gives the expected count: 0 up to tick 4, 1 from tick 5, 2 from tick 10,
    // and 3 at tick 15. Checking after each tick catches a chime that comes early as well as one
    // that is late.
    for (int tick = 1; tick <= 15; ++tick) {
        ticks(1);
        EXPECT_EQ(played("bing"), static_cast<size_t>(tick / 5)) << "after tick " << tick;
    }
    EXPECT_EQ(text(clip, "textField_words"), "   alpha   beta   gamma");
    EXPECT_EQ(text(clip, "textField_numberOfNewWordsUncovered"), "3");
    ticks(5);
    EXPECT_FALSE(dialog->isRevealing()) << "the reveal ends five ticks after the last word";
    // Running on past the end shows that no timer is left behind to chime a fourth time.
    ticks(10);
    EXPECT_EQ(played("bing"), 3u);
}

TEST_F(PopupAndMenuTest, WordsThatOutgrowTheirBoxMoveToItsBottomUntilTheNextShow) {
    using VAlign = platform::TextFormat::VAlign;
    std::vector<std::string> many;
    for (int i = 0; i < 30; ++i) many.push_back("word" + std::to_string(i));
    auto dialog = popup({}, many);
    const auto words = std::dynamic_pointer_cast<platform::TextField>(dialog->getClip()->getChildByName("textField_words"));
    ASSERT_TRUE(words);
    dialog->show(true);
    // At five ticks a word this reveals two of the thirty words, which still fit on one line.
    ticks(5 * 2);
    EXPECT_EQ(words->format().valign, VAlign::Middle) << "two words fit the box's line";
    // Makes 160 ticks in all, more than the 150 that thirty words need, so the whole list is in
    // the box when its height is measured.
    ticks(5 * 30);
    EXPECT_GT(words->textHeight(), words->boxHeight());
    EXPECT_EQ(words->format().valign, VAlign::Bottom) << "the newest words stay in sight";
    // Hiding and showing again must undo the bottom placement; otherwise the first words of the
    // next reveal would start at the bottom of the box.
    dialog->show(false);
    dialog->show(true);
    EXPECT_EQ(words->format().valign, VAlign::Middle) << "a new reveal starts from the template's placement";
}

TEST_F(PopupAndMenuTest, AGameWithoutNewWordsCountsZeroAndStaysQuiet) {
    // The word found in this game is already in the history, so it is not new: the total stays at
    // 2 instead of 3 and there is nothing to reveal.
    auto dialog = popup({"old", "older"}, {"old"});
    dialog->show(true);
    ticks(20);
    const auto& clip = *dialog->getClip();
    EXPECT_EQ(text(clip, "textField_numberOfNewWordsUncovered"), "0");
    EXPECT_EQ(text(clip, "textField_words"), "");
    EXPECT_EQ(text(clip, "textField_numberOfTotalWordsUncovered"), "2 TOTAL");
    EXPECT_EQ(played("bing"), 0u);
}

TEST_F(PopupAndMenuTest, ClosingEarlyStopsTheRevealAndReportsOnce) {
    auto dialog = popup({}, {"alpha", "beta", "gamma"});
    luTest::EventRecorder events;
    // Both the popup's own event and the general dialog event are watched, so the single entry
    // expected below also proves that closing does not send the second one.
    events.watch(*dialog, EndGamePopupController::END_GAME_POPUP_CLOSED);
    events.watch(*dialog, lu::LuDialog::EVENT_DIALOG_CLOSED);
    dialog->show(true);
    // One tick past the first reveal at 5 and well before the second at 10, so the close falls in
    // the middle of the sequence.
    ticks(6);
    auto clip = dialog->getClip();
    clickNode(*clip->getChildByName("btn_close"));
    EXPECT_EQ(events.types(), std::vector<std::string>{EndGamePopupController::END_GAME_POPUP_CLOSED});
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_FALSE(dialog->isRevealing());
    // Long enough for the chimes due at ticks 10 and 15, had the close left the reveal running.
    // The count therefore stays at the one already heard.
    ticks(20);
    EXPECT_EQ(played("bing"), 1u);
}

TEST_F(PopupAndMenuTest, EveryMenuPressIsReportedWhileShownThenClosesAndSaves) {
    GameState settings(runtime->storage(), nullptr, nullptr);
    settings.setState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 1);  // so that a save writes
    settings.setState(GameState::SOUND_IS_ON, true);
    auto clip = place("Menu", 0, 0);
    OptionsMenuController menu(clip, settings, &sounds());
    menu.show(false);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_FALSE(menu.button("btn_bevel")->isVisible()) << "never shown";

    bool shownWhenReported = false;
    std::string reported;
    // Records the state at the moment of the report, which cannot be seen once the click has
    // returned. A local struct cannot use the test's own variables, so it writes through pointers,
    // which are set before it starts listening.
    struct Listener : lu::ControlledEventDispatcher {
        OptionsMenuController* menu;
        bool* shown;
        std::string* data;
        // The cast assumes that the event is a lu::GameEvent, which holds for the one event this
        // listener is attached to; its data is the name of the pressed button.
        void on(platform::Event& e) {
            *shown = menu->isVisible();
            *data = *static_cast<lu::GameEvent&>(e).getParameters()->data;
        }
    } listener;
    listener.menu = &menu;
    listener.shown = &shownWhenReported;
    listener.data = &reported;
    listener.listenToEvent(menu, OptionsMenuController::EVENT_OPTION_BUTTON_CLICKED,
                           platform::Listener(&listener, &Listener::on));

    menu.openMenu();
    ASSERT_TRUE(menu.isVisible());
    EXPECT_TRUE(menu.button("btn_soundOff")->isVisible());
    EXPECT_FALSE(menu.button("btn_soundOn")->isVisible());
    const auto buttons = std::static_pointer_cast<platform::DisplayObjectContainer>(clip->getChildByName("mc_options"));
    clickNode(*buttons->getChildByName("btn_scramble"));
    EXPECT_EQ(reported, "btn_scramble");
    EXPECT_TRUE(shownWhenReported) << "the screen acts before the menu closes";
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(clip->parent(), nullptr);
    // The file is written by the closing alone, as the test never asks for a save itself.
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "wordSearch.dat1.1.dat")) << "closing saves the settings";

    // Both settings are changed while the menu is closed, so the other button of each pair can
    // appear only if openMenu reads the settings afresh.
    settings.setState(GameState::SOUND_IS_ON, false);
    settings.setState(GameState::STATE_DIM_IS_ON, true);
    menu.openMenu();
    EXPECT_TRUE(menu.button("btn_soundOn")->isVisible());
    EXPECT_FALSE(menu.button("btn_soundOff")->isVisible());
    EXPECT_TRUE(menu.button("btn_dimOff")->isVisible());
    EXPECT_FALSE(menu.button("btn_dimOn")->isVisible());
    // Asking for a name the menu does not have gives null, so callers must check before using the
    // result for a button a template may lack.
    EXPECT_EQ(menu.button("btn_nothing"), nullptr);
    menu.cleanup();
}

TEST_F(PopupAndMenuTest, TheBarsOwnButtonShowsAndHidesTheBar) {
    auto clip = place("Bar", 0, 0);
    lu::LuMenuContainer bar(clip, &stage());
    const auto barClip = bar.getBar();
    ASSERT_TRUE(barClip);
    // Hiding takes the bar out of its parent instead of only making it invisible, which is why the
    // checks look at parent().
    bar.showMenu(false);
    EXPECT_FALSE(bar.isMenuShown());
    EXPECT_EQ(barClip->parent(), nullptr);
    clickNode(*clip->getChildByName("btn_openMenu"));
    EXPECT_TRUE(bar.isMenuShown());
    EXPECT_EQ(barClip->parent(), clip.get());
    clickNode(*clip->getChildByName("btn_openMenu"));
    EXPECT_FALSE(bar.isMenuShown());
    bar.setPosition(12, 34);
    EXPECT_EQ(bar.getX(), 12);
    EXPECT_EQ(bar.getY(), 34);
    // The bar is hidden at this point. The toggle button, in contrast to the bar, stays a child of
    // the clip and is only made invisible.
    bar.hideOpenOrCloseMenuButton();
    EXPECT_FALSE(clip->getChildByName("btn_openMenu")->visible());
}

}  // namespace
}  // namespace wordSearch::testing
