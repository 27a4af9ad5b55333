// LuDialog and SimpleDialog through real pointer input: showing, raising, closing and answering.
#include <gtest/gtest.h>

#include <ostream>

#include "../support/HeadlessFixture.h"
#include "WidgetTemplates.h"
#include "libs/ui/LuDialog.h"
#include "libs/ui/SimpleDialog.h"
#include "libs/utils/ClipUtil.h"

namespace {

using lu::ClipUtil;
using lu::LuDialog;
using lu::SimpleDialog;

// Checks two kinds of dialog over template clips: a plain one that shows, hides, raises and closes
// itself, and one that also sets texts and a choice of answer buttons. The fixture puts a sprite
// on the stage as the parent that dialogs return to. Hiding takes a clip off its parent as well as
// making it invisible, so most tests look at both. A derived fixture adds a ready dialog and a
// recorder for its answers, and parameterized suites run it through button sets and answers. The
// later tests cover listeners that show or destroy the dialog while it is answering.
class DialogTest : public luTest::HeadlessTest {
protected:
    DialogTest() {
        loadLibrary(luTest::WIDGET_LIBRARY);
        home = std::make_shared<platform::Sprite>();
        home->setName("home");
        stage().addChild(home);
    }
    /// A popup clip placed in `home` at (x, y), with a sibling above it.
    std::shared_ptr<platform::MovieClip> popupInHome(double x = 100, double y = 100) {
        auto clip = make("TestPopupDialog");
        clip->setX(x);
        clip->setY(y);
        home->addChild(clip);
        // The extra sprite keeps the clip from being topmost at the start, so a later isOnTop()
        // check proves that the dialog really raised it.
        home->addChild(std::make_shared<platform::Sprite>());
        return clip;
    }
    std::shared_ptr<platform::Sprite> home;
};

// ---- LuDialog ----

TEST_F(DialogTest, HidingAParentlessDialogOnlyMakesItInvisible) {
    auto clip = make("TestPopupDialog");
    LuDialog dialog(clip, &sounds());
    luTest::EventRecorder r;
    r.watch(dialog, LuDialog::EVENT_DIALOG_CLOSED);
    dialog.show(false);
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->parent(), nullptr);
    // Hiding through show(false) is silent; the closed event comes from the close button, as
    // tested further down.
    EXPECT_TRUE(r.events.empty());
}

TEST_F(DialogTest, ToggleShowsOnTopOfTheHomeParentAndHidesOffTheDisplay) {
    auto clip = popupInHome();
    LuDialog dialog(clip, &sounds());
    dialog.show(false);
    // The clip has no parent now, so the dialog must have remembered the earlier one to put it
    // back.
    EXPECT_EQ(clip->parent(), nullptr);
    dialog.toggleVisibility();
    EXPECT_TRUE(clip->visible());
    EXPECT_EQ(clip->parent(), home.get());
    EXPECT_TRUE(ClipUtil::isOnTop(clip.get()));
    dialog.toggleVisibility();
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->parent(), nullptr);
}

TEST_F(DialogTest, ClickingTheCloseButtonHidesAndRaisesClosedOnce) {
    auto clip = popupInHome();
    LuDialog dialog(clip, &sounds());
    luTest::EventRecorder r;
    r.watch(dialog, LuDialog::EVENT_DIALOG_CLOSED);
    auto close = ClipUtil::getClip(clip.get(), "btn_close");
    clickNode(*close);
    EXPECT_EQ(r.count(LuDialog::EVENT_DIALOG_CLOSED), 1u);
    // The closed event carries no record, so a listener must not expect a button or a sender from
    // it.
    EXPECT_FALSE(r.events[0].params.has_value());
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"clickButton"}));
    // Hidden, it takes no more clicks.
    clickNode(*close);
    EXPECT_EQ(r.count(LuDialog::EVENT_DIALOG_CLOSED), 1u);
}

TEST_F(DialogTest, AHiddenCloseButtonTakesNoClick) {
    auto clip = popupInHome();
    LuDialog dialog(clip, &sounds());
    luTest::EventRecorder r;
    r.watch(dialog, LuDialog::EVENT_DIALOG_CLOSED);
    auto close = ClipUtil::getClip(clip.get(), "btn_close");
    // Measured once, before hiding, so that both clicks hit the same point and the visibility of
    // the button is the one difference between them.
    auto centre = centreOf(*close);
    dialog.hideCloseButton();
    click(centre.x, centre.y);
    EXPECT_TRUE(r.events.empty());
    dialog.showCloseButton();
    click(centre.x, centre.y);
    EXPECT_EQ(r.count(LuDialog::EVENT_DIALOG_CLOSED), 1u);
}

TEST_F(DialogTest, BringToTopEndsOnTopOfTheHomeParent) {
    auto clip = popupInHome();
    LuDialog dialog(clip, &sounds());
    auto elsewhere = std::make_shared<platform::Sprite>();
    stage().addChild(elsewhere);
    // The clip moves behind the dialog's back after construction. bringToTop() still returns it to
    // `home`, so the home parent is the one the clip had when the dialog was built.
    elsewhere->addChild(clip);
    dialog.bringToTop();
    EXPECT_EQ(clip->parent(), home.get());
    EXPECT_TRUE(ClipUtil::isOnTop(clip.get()));
}

TEST_F(DialogTest, AddIntoMovesAFreshPopupWithoutShowingIt) {
    auto clip = make("TestPopupDialog");
    // Built over a clip without a parent, this dialog has no home to return to, and addInto() does
    // not give it one: after the second call, show(true) keeps the clip in `other`.
    LuDialog dialog(clip, &sounds());
    dialog.show(false);
    dialog.addInto(*home);
    EXPECT_EQ(clip->parent(), home.get());
    EXPECT_FALSE(clip->visible());
    // No home parent: showing leaves it where it was put.
    auto other = std::make_shared<platform::Sprite>();
    dialog.addInto(*other);
    dialog.show(true);
    EXPECT_EQ(clip->parent(), other.get());
    EXPECT_TRUE(clip->visible());
}

TEST_F(DialogTest, TitleAndMessageGoIntoTheirFields) {
    auto clip = popupInHome();
    LuDialog dialog(clip, &sounds());
    dialog.setTitle("Help");
    dialog.setMessage("Drag across the letters.");
    EXPECT_EQ(ClipUtil::getTextField(clip.get(), "textField_title")->text(), "Help");
    EXPECT_EQ(ClipUtil::getTextField(clip.get(), "textField_message")->text(), "Drag across the letters.");
}

TEST_F(DialogTest, CleanupTakesTheClipAwayAndSilencesTheCloseButton) {
    auto clip = popupInHome();
    LuDialog dialog(clip, &sounds());
    luTest::EventRecorder r;
    r.watch(dialog, LuDialog::EVENT_DIALOG_CLOSED);
    auto close = ClipUtil::getClip(clip.get(), "btn_close");
    dialog.cleanup();
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(dialog.getClip(), nullptr);
    // Back on the display, so the lack of an event cannot be put down to the clip being off it.
    // The last call shows that a second cleanup is allowed.
    home->addChild(clip);
    clickNode(*close);
    EXPECT_TRUE(r.events.empty());
    dialog.cleanup();
}

TEST_F(DialogTest, ADialogWithoutCloseButtonOrClipStaysInert) {
    auto clip = make("TestFadeMessage");  // no btn_close, no title field
    home->addChild(clip);
    LuDialog noClose(clip, &sounds());
    noClose.showCloseButton();
    noClose.setTitle("ignored");
    // The clip starts visible, so one toggle has to hide it even though there is no close button.
    noClose.toggleVisibility();
    EXPECT_FALSE(clip->visible());
    // With a null clip each call must return without touching anything; the test passes by getting
    // through them.
    LuDialog none(nullptr, &sounds());
    none.show(true);
    none.toggleVisibility();
    none.bringToTop();
    none.addInto(*home);
    none.setMessage("x");
    none.cleanup();
}

// ---- SimpleDialog ----

class SimpleDialogTest : public DialogTest {
protected:
    SimpleDialogTest() {
        clip = make("TestPopupDialog");
        dialog = std::make_unique<SimpleDialog>(clip, &sounds());
        // The clip was made without a parent, so the dialog has no container of its own to fall
        // back on and needs this one before it can be shown on the stage.
        dialog->setContainerDisplayObject(home);
        recorder.watch(*dialog, SimpleDialog::EVENT_DIALOG_BUTTON_CLICKED);
    }
    // Names come out in the fixed order yes, ok, no, so expected lists must keep to it. The clip
    // must contain all three buttons, since each lookup is dereferenced unchecked.
    std::vector<std::string> visibleButtons() const {
        std::vector<std::string> out;
        for (const char* name : {"btn_yes", "btn_ok", "btn_no"}) {
            if (ClipUtil::getClip(clip.get(), name)->visible()) out.push_back(name);
        }
        return out;
    }
    std::string text(const char* field) const { return ClipUtil::getTextField(clip.get(), field)->text(); }
    void clickButton(const char* name) { clickNode(*ClipUtil::getClip(clip.get(), name)); }

    std::shared_ptr<platform::MovieClip> clip;
    std::unique_ptr<SimpleDialog> dialog;
    // Declared after the dialog and so destroyed before it, unless a test drops the dialog
    // earlier.
    luTest::EventRecorder recorder;
};

// One row of the button table. The stream operator makes a failing test print the row's name in
// place of its raw bytes.
struct ButtonSetCase {
    const char* name;
    std::vector<std::string> typesShown;  ///< dialog types, one show(true, ...) each
    std::vector<std::string> expected;    ///< buttons visible after the last show
    friend std::ostream& operator<<(std::ostream& os, const ButtonSetCase& c) { return os << c.name; }
};

// Adding the parameter interface to the existing fixture lets the plain and the parameterized
// tests share one setup.
class SimpleDialogButtonSets : public SimpleDialogTest, public ::testing::WithParamInterface<ButtonSetCase> {};

TEST_P(SimpleDialogButtonSets, EachShowSetsTheButtonsAnew) {
    // The same dialog is shown once per type, so buttons left from an earlier show would turn up
    // in the result: yes/no followed by OK must end with btn_ok alone.
    for (const auto& type : GetParam().typesShown) dialog->show(true, "T", "M", type);
    EXPECT_EQ(visibleButtons(), GetParam().expected);
    EXPECT_TRUE(clip->visible());
    EXPECT_EQ(clip->parent(), home.get());
}

// Each row runs as a test of its own. A type the dialog does not know counts as buttonless, and a
// valid type shown after it works as usual. Row names become part of the test names, so they must
// be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SimpleDialogButtonSets,
    ::testing::Values(
        ButtonSetCase{"YesNo", {"YES_NO_DIALOG"}, {"btn_yes", "btn_no"}},
        ButtonSetCase{"Ok", {"OK_DIALOG"}, {"btn_ok"}},
        ButtonSetCase{"Buttonless", {"BUTTONLESS_DIALOG"}, {}},
        ButtonSetCase{"UnknownTypeHasNoButton", {"MAYBE_DIALOG"}, {}},
        ButtonSetCase{"OkAfterYesNo", {"YES_NO_DIALOG", "OK_DIALOG"}, {"btn_ok"}},
        ButtonSetCase{"YesNoAfterOk", {"OK_DIALOG", "YES_NO_DIALOG"}, {"btn_yes", "btn_no"}},
        ButtonSetCase{"ButtonlessAfterYesNo", {"YES_NO_DIALOG", "BUTTONLESS_DIALOG"}, {}},
        ButtonSetCase{"YesNoAfterUnknown", {"nonsense", "YES_NO_DIALOG"}, {"btn_yes", "btn_no"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SimpleDialogTest, TheDefaultTypeIsButtonless) {
    // Shown with two buttons first, so that a default which merely kept the previous type would
    // fail.
    dialog->show(true, "T", "M", SimpleDialog::YES_NO_DIALOG);
    dialog->show(true);
    EXPECT_TRUE(visibleButtons().empty());
}

TEST_F(SimpleDialogTest, ShowingWithoutTextsLeavesBothFieldsEmpty) {
    dialog->show(true);
    EXPECT_EQ(text("textField_title"), "");
    EXPECT_EQ(text("textField_message"), "");
    dialog->show(true, "Reset", "Are you sure?", SimpleDialog::YES_NO_DIALOG);
    EXPECT_EQ(text("textField_title"), "Reset");
    EXPECT_EQ(text("textField_message"), "Are you sure?");
}

TEST_F(SimpleDialogTest, HidingEmptiesTheTextsAndHidesTheButtons) {
    dialog->show(true, "Reset", "Sure?", SimpleDialog::YES_NO_DIALOG);
    dialog->show(false);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_FALSE(clip->visible());
    EXPECT_TRUE(visibleButtons().empty());
    EXPECT_EQ(text("textField_title"), "");
    EXPECT_EQ(text("textField_message"), "");
}

TEST_F(SimpleDialogTest, ShowingPutsTheDialogOnTopOfTheContainer) {
    // Added before the dialog is shown, so the clip has to land above a child that is already
    // there.
    home->addChild(std::make_shared<platform::Sprite>());
    dialog->show(true, "T", "M", SimpleDialog::OK_DIALOG);
    EXPECT_TRUE(ClipUtil::isOnTop(clip.get()));
}

struct AnswerCase {
    const char* button;
    friend std::ostream& operator<<(std::ostream& os, const AnswerCase& c) { return os << c.button; }
};

class SimpleDialogAnswers : public SimpleDialogTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SimpleDialogAnswers, AnAnswerNamesThePressedButtonAndHidesTheDialog) {
    dialog->show(true, "Reset", "Sure?", SimpleDialog::YES_NO_DIALOG);
    clickButton(GetParam().button);
    // Fatal on failure, because the next line reads the first recorded event and must not index an
    // empty list.
    ASSERT_EQ(recorder.count(SimpleDialog::EVENT_DIALOG_BUTTON_CLICKED), 1u);
    const auto& params = recorder.events[0].params;
    ASSERT_TRUE(params.has_value());
    ASSERT_NE(params->button, nullptr);
    // The recorder kept a copy of the record, but its button is a pointer. It can be read after
    // the answer because the dialog has been hidden, not destroyed.
    EXPECT_EQ(params->button->getName(), GetParam().button);
    EXPECT_EQ(params->sender, dialog.get());
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"clickButton"}));
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, SimpleDialogAnswers,
                         ::testing::Values(AnswerCase{"btn_yes"}, AnswerCase{"btn_no"}),
                         [](const auto& param) { return std::string(param.param.button); });

// OK is an acknowledgement: the dialog hides itself, and the answer event that yes and no raise
// does not come.
TEST_F(SimpleDialogTest, OkClosesWithoutAnEvent) {
    dialog->show(true, "Done", "Saved.", SimpleDialog::OK_DIALOG);
    clickButton("btn_ok");
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->parent(), nullptr);
}

TEST_F(SimpleDialogTest, ListenersRunWhileTheDialogIsStillShown) {
    struct Watcher : lu::ControlledEventDispatcher {
        void onAnswer(platform::Event&) {
            // Hiding clears both the visible flag and the parent, so both are read here, while the
            // dispatch is still running. The field starts false, so a listener that never ran
            // fails the check too.
            shownDuringAnswer = clip->visible() && clip->parent() != nullptr;
            // Re-showing from the listener is followed by the dialog's own hiding.
            dialog->show(true, "Again", "?", SimpleDialog::YES_NO_DIALOG);
        }
        platform::MovieClip* clip = nullptr;
        SimpleDialog* dialog = nullptr;
        bool shownDuringAnswer = false;
    } w;
    w.clip = clip.get();
    w.dialog = dialog.get();
    w.listenToEvent(*dialog, SimpleDialog::EVENT_DIALOG_BUTTON_CLICKED, platform::Listener(&w, &Watcher::onAnswer));
    dialog->show(true, "Reset", "Sure?", SimpleDialog::YES_NO_DIALOG);
    clickButton("btn_yes");
    EXPECT_TRUE(w.shownDuringAnswer);
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->parent(), nullptr);
}

TEST_F(SimpleDialogTest, ADialogDroppedByItsListenerIsNotTouchedAgain) {
    struct Dropper : lu::ControlledEventDispatcher {
        // Destroys the dialog in the middle of its own dispatch. Hiding normally follows the
        // listeners, so the dialog has to notice that it is gone before it touches any member.
        void onAnswer(platform::Event&) { owner->reset(); }
        std::unique_ptr<SimpleDialog>* owner = nullptr;
    } d;
    // Points at the fixture's owning pointer and not at the dialog, so that the reset leaves that
    // pointer null for the final check. Here the listener and the recorder both outlive the source
    // they subscribed to.
    d.owner = &dialog;
    d.listenToEvent(*dialog, SimpleDialog::EVENT_DIALOG_BUTTON_CLICKED, platform::Listener(&d, &Dropper::onAnswer));
    dialog->show(true, "Reset", "Sure?", SimpleDialog::YES_NO_DIALOG);
    clickButton("btn_no");  // AddressSanitizer reports any use of the dropped dialog
    EXPECT_EQ(dialog, nullptr);
}

TEST_F(SimpleDialogTest, CleanupDetachesEverything) {
    dialog->show(true, "Reset", "Sure?", SimpleDialog::YES_NO_DIALOG);
    auto yes = ClipUtil::getClip(clip.get(), "btn_yes");
    dialog->cleanup();
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(text("textField_message"), "");
    home->addChild(clip);
    // Yes was on offer before the cleanup. Its click must now give neither an answer nor a sound,
    // so the button itself has to be detached along with the dialog.
    clickNode(*yes);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(playedSounds().empty());
    dialog->show(true, "T", "M", SimpleDialog::OK_DIALOG);  // inert now
    dialog->cleanup();
}

TEST_F(SimpleDialogTest, AMissingButtonIsNotShown) {
    auto okOnly = make("TestOkOnlyDialog");
    SimpleDialog partial(okOnly, &sounds());
    partial.setContainerDisplayObject(home);
    // Yes and no are asked for but absent from this template: they are skipped, and btn_ok is not
    // shown in their place.
    partial.show(true, "T", "M", SimpleDialog::YES_NO_DIALOG);
    EXPECT_FALSE(ClipUtil::getClip(okOnly.get(), "btn_ok")->visible());
    partial.show(true, "T", "M", SimpleDialog::OK_DIALOG);
    EXPECT_TRUE(ClipUtil::getClip(okOnly.get(), "btn_ok")->visible());
}

TEST_F(SimpleDialogTest, TheContainerDefaultsToTheClipsParent) {
    auto placed = popupInHome();
    SimpleDialog inPlace(placed, &sounds());
    // No container was set here. Hiding removes the clip from `home`, so the dialog must have
    // noted that parent beforehand for the next show to return to it.
    inPlace.show(false);
    EXPECT_EQ(placed->parent(), nullptr);
    inPlace.show(true, "T", "M", SimpleDialog::OK_DIALOG);
    EXPECT_EQ(placed->parent(), home.get());
}

}  // namespace
