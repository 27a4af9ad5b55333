// The save-slot popup over its real template: captions and dimming from the slots store in both
// modes, the order of its events, closing, and the slot numbers read from button names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ScreenTestSupport.h"
#include "libs/ui/KeyScope.h"
#include "libs/ui/QuestionDialog.h"
#include "wordSearch/model/persistence/BoardSnapshot.h"
#include "wordSearch/model/persistence/SavedGameState.h"
#include "wordSearch/screens/SelectSaveGameSlotPopupController.h"

namespace wordSearch::testing {
namespace {

using Popup = SelectSaveGameSlotPopupController;
using Strings = std::vector<std::string>;

// The fixture builds the popup from the library's real template, over a slots store on the run's
// storage. Tests change the store, open the popup in one of its two modes and read captions,
// details and alphas back from the display by button name. One recorder takes both of the popup's
// own events, so its list also shows their order. The store is declared before the popup and
// therefore destroyed after it.
class SaveSlotPopupTest : public ScreenTest {
protected:
    void SetUp() override {
        slots = std::make_unique<SavedGameState>(runtime->storage());
        popup = std::make_unique<Popup>(library().require("SelectSaveGameSlotPopupDialog"), &sounds(), *slots);
        screenClip = popup->getClip();
        recorder.watch(*popup, Popup::EVENT_SAVE_GAME_SLOT_SELECTED);
        recorder.watch(*popup, Popup::EVENT_SELECT_SAVE_GAME_SLOT_POPUP_CLOSED);
    }
    // Runs before the fixture's members are destroyed, so the store the popup was built on still
    // exists during cleanup.
    void TearDown() override { popup->cleanup(); }
    /// Opens the popup on the stage as its users do.
    void open(bool allowEmpty) {
        popup->addInto(stage());
        // The second argument chooses the mode: false is continuing, where empty slots are dimmed,
        // and true is saving, where all six keep full strength.
        popup->showMode(true, allowEmpty);
    }
    std::string caption(int slot) const { return textAt("btn_slot_" + std::to_string(slot) + "/textField_label"); }
    double strength(int slot) const { return at("btn_slot_" + std::to_string(slot))->alpha(); }

    std::unique_ptr<SavedGameState> slots;
    std::unique_ptr<Popup> popup;
    luTest::EventRecorder recorder;
};

TEST_F(SaveSlotPopupTest, TheTemplateOffersSixSlotsInOrder) {
    ASSERT_EQ(popup->buttons().size(), 6u);
    // Buttons are indexed from 0 and slots numbered from 1, so buttons()[0] has to be named for
    // slot 1. The assertion on the size keeps the index in range.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Popup::slotNumberOf(popup->buttons()[i]->getName()), i + 1);
    EXPECT_FALSE(screenClip->parent()) << "a fresh popup is off the display until it is opened";
}

TEST_F(SaveSlotPopupTest, ContinueModeDimsEmptySlotsAndSaveModeDoesNot) {
    // An empty record is enough to make a slot count as used: the caption depends on a record
    // being there, not on what it holds.
    slots->saveGame(amf3::Object{}, 2);
    slots->saveGame(amf3::Object{}, 5);
    open(false);
    for (int slot = 1; slot <= 6; ++slot) {
        bool used = slot == 2 || slot == 5;
        EXPECT_EQ(caption(slot), used ? "Game " + std::to_string(slot) : std::string("EMPTY")) << slot;
        EXPECT_DOUBLE_EQ(strength(slot), used ? 1 : 0.2) << slot;
    }
    // Opened again without closing in between, so the 0.2 that the first mode left on slots 1, 3,
    // 4 and 6 has to be set back to 1.
    open(true);
    for (int slot = 1; slot <= 6; ++slot) EXPECT_DOUBLE_EQ(strength(slot), 1) << slot;
    EXPECT_EQ(caption(1), "EMPTY");
    EXPECT_EQ(caption(2), "Game 2");
}

TEST_F(SaveSlotPopupTest, ASlotSavedMeanwhileShowsItsGameAtTheNextOpening) {
    open(false);
    EXPECT_EQ(caption(3), "EMPTY");
    popup->show(false);
    // Saved while the popup is hidden. A caption filled in only once, at construction or at the
    // first opening, would still read EMPTY below.
    slots->saveGame(amf3::Object{}, 3);
    open(false);
    EXPECT_EQ(caption(3), "Game 3");
    EXPECT_DOUBLE_EQ(strength(3), 1);
}

TEST_F(SaveSlotPopupTest, ADimmedEmptySlotIsStillReportedThenThePopupCloses) {
    open(false);
    // Starts as true so that the check at the end also fails if the closed event never comes.
    bool shownAtClose = true;
    popup->addEventListener(Popup::EVENT_SELECT_SAVE_GAME_SLOT_POPUP_CLOSED,
                            platform::Listener::function(this, "closed", [&](platform::Event&) {
                                // Sampled inside the event, because a look after the click could
                                // not tell whether hiding came before or after the notice. Being
                                // visible or still having a parent counts as shown.
                                shownAtClose = screenClip->visible() || screenClip->parent();
                            }));
    // Slot 4 holds nothing. Dimming changes only the look, so whoever handles the selected event
    // in continue mode has to be ready for a slot without a record.
    clickAt("btn_slot_4");
    EXPECT_EQ(recorder.types(),
              (Strings{Popup::EVENT_SAVE_GAME_SLOT_SELECTED, Popup::EVENT_SELECT_SAVE_GAME_SLOT_POPUP_CLOSED}));
    ASSERT_TRUE(recorder.events[0].params);
    EXPECT_EQ(recorder.events[0].params->slotNumber, 4);
    EXPECT_FALSE(recorder.events[1].params) << "the closed event carries no record";
    EXPECT_FALSE(shownAtClose) << "hidden by the time it says it closed";
    EXPECT_EQ(playedSounds(), Strings{"clickButton"});
}

TEST_F(SaveSlotPopupTest, CancelRaisesOnlyTheClosedEvent) {
    open(true);
    // The general dialog event is recorded too, so the list of one entry proves that cancelling
    // raises neither it nor a slot selection.
    recorder.watch(*popup, lu::LuDialog::EVENT_DIALOG_CLOSED);
    clickAt("btn_close");
    EXPECT_EQ(recorder.types(), Strings{Popup::EVENT_SELECT_SAVE_GAME_SLOT_POPUP_CLOSED});
    EXPECT_FALSE(screenClip->parent());
    EXPECT_FALSE(screenClip->visible());
}

TEST_F(SaveSlotPopupTest, OpeningTwiceLeavesOneShownPopupOnTop) {
    auto other = std::make_shared<platform::Sprite>();
    stage().addChild(other);
    open(false);
    // Covers the popup opened just before, so the second opening has to bring it back to the last
    // child index, not merely leave it where it is.
    stage().addChild(std::make_shared<platform::Sprite>());
    open(true);
    EXPECT_EQ(stage().getChildIndex(screenClip.get()), stage().numChildren() - 1);
    int copies = 0;
    // Each comparison adds 0 or 1, so a popup added twice would give 2 and one taken off would
    // give 0.
    for (int i = 0; i < stage().numChildren(); ++i) copies += stage().getChildAt(i) == screenClip;
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(screenClip->visible());
}

struct SlotNameCase {
    const char* name;
    int32_t slot;
};

/// A slot's record as the board saves it: a 12 x 12 board of three words, one found.
amf3::Value savedBoard(double miliseconds) {
    BoardSnapshot snapshot;
    snapshot.slotName = "January 04, 2027";
    snapshot.numberOfRows = snapshot.numberOfColumns = 12;
    // One letter for each of the 12 x 12 = 144 cells.
    snapshot.boardContent = std::string(144, 'A');
    // Only the first word has its last flag set, which the details show as "1 of 3 words".
    snapshot.wordsData = {{"AAA", 0, 0, 1, 0, true}, {"AAAA", 1, 0, 1, 0, false}, {"AAAAA", 2, 0, 1, 0, false}};
    snapshot.elapsedTimeMiliseconds = miliseconds;
    return snapshot.toValue();
}

TEST_F(SaveSlotPopupTest, EverySlotTellsWhatItHoldsAndContinueWithNoneSaysSo) {
    open(false);
    EXPECT_EQ(textAt("textField_subtitle"), Popup::NO_SAVED_GAMES_TEXT) << "nothing to continue";
    open(true);
    EXPECT_EQ(textAt("textField_subtitle"), "Choose a slot") << "saving can always choose";
    // 192500 ms is 192.5 s: 3 minutes and 12 seconds with the half second dropped, hence 03:12
    // below.
    slots->saveGame(savedBoard(192500), 3);
    // A record of an earlier version: no code, no date; it still tells what it holds.
    amf3::Value earlier = savedBoard(5000);
    // With the name blank, the second details line has to end after the time, 00:05 for 5000 ms,
    // without a dangling separator dot.
    earlier.object()->set(BoardSnapshot::SLOT_NAME, "");
    slots->saveGame(earlier, 4);
    open(false);
    EXPECT_EQ(textAt("textField_subtitle"), "Choose a slot");
    EXPECT_EQ(textAt("btn_slot_3/textField_details"), "12 \u00D7 12 \u00B7 1 of 3 words\n03:12 \u00B7 January 04, 2027");
    EXPECT_EQ(textAt("btn_slot_4/textField_details"), "12 \u00D7 12 \u00B7 1 of 3 words\n00:05");
    EXPECT_EQ(textAt("btn_slot_1/textField_details"), "") << "an empty slot tells nothing more";
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_EQ(shown(at("btn_emptySlot_" + std::to_string(slot))), slot == 3 || slot == 4) << slot;
}

TEST_F(SaveSlotPopupTest, ASlotIsEmptiedOnlyOnceThePlayerConfirms) {
    slots->saveGame(savedBoard(1000), 2);
    open(false);
    clickAt("btn_emptySlot_2");
    ASSERT_TRUE(popup->emptyQuestion().isShown());
    // Answer 1 keeps the game and answer 0 empties the slot. Declining comes first, to show that
    // the record survives and that the question can be asked again.
    lu::KeyScope::press(*popup->emptyQuestion().answerButton(1)->getClip());
    EXPECT_FALSE(slots->getSaveData(2).isNone()) << "Keep it keeps it";
    EXPECT_TRUE(recorder.events.empty()) << "no slot was chosen, and the popup stays";

    clickAt("btn_emptySlot_2");
    lu::KeyScope::press(*popup->emptyQuestion().answerButton(0)->getClip());
    EXPECT_TRUE(slots->getSaveData(2).isNone());
    // A second store over the same storage sees what was written there, not what the first store
    // holds in memory.
    EXPECT_TRUE(SavedGameState(runtime->storage()).getSaveData(2).isNone()) << "the file is written at once";
    // The popup is still open, so these checks show that it refreshes itself without a new
    // opening. Slot 2 was the only used one, so the subtitle changes as well.
    EXPECT_EQ(caption(2), "EMPTY");
    EXPECT_FALSE(shown(at("btn_emptySlot_2")));
    EXPECT_EQ(textAt("textField_subtitle"), Popup::NO_SAVED_GAMES_TEXT);
    EXPECT_FALSE(slots->emptySlot(2)) << "an empty slot has nothing to empty";
}

TEST(SaveSlotNumbers, AreTheWholeNumberAfterThePrefix) {
    // A fraction is cut off (2.9 gives 2), while trailing letters, no digits or "inf" give 0,
    // which is no slot. Large numbers wrap to 32 bits: 4294967297 is 2^32 + 1 and gives 1, and
    // 2147483648 is 2^31 and gives the lowest int32_t, written as a subtraction because 2147483648
    // itself does not fit that type.
    const SlotNameCase cases[] = {
        {"btn_slot_1", 1},   {"btn_slot_12", 12}, {"btn_slot_007", 7},         {"btn_slot_", 0},
        {"btn_slot_x", 0},   {"btn_slot_3a", 0},  {"btn_slot_-2", -2},         {"btn_slot_2.9", 2},
        {"btn_slot_4294967297", 1}, {"btn_slot_2147483648", -2147483647 - 1}, {"btn_slot_inf", 0}, {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Popup::slotNumberOf(c.name), c.slot) << c.name;
}

}  // namespace
}  // namespace wordSearch::testing
