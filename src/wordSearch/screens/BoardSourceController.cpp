// The setup screen's word-source popup and "Play a code" popup.
#include "wordSearch/screens/BoardSourceController.h"

#include "base/Text.h"
#include "base/UserFiles.h"
#include "libs/events/GameEvent.h"
#include "libs/ui/LuButton.h"
#include "libs/utils/ClipUtil.h"
#include "platform/events/Event.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/model/codes/BoardCode.h"
#include "wordSearch/model/codes/BoardDealer.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/themes/ThemeLibrary.h"
#include "wordSearch/model/wordlists/WordListLibrary.h"

namespace wordSearch {

using lu::ClipUtil;
using platform::Listener;

namespace {

/// Refused lines shown in the report before "and N more".
constexpr size_t REPORT_LINES = 12;

/// Characters of a list's name that fit on its buttons (names are printable ASCII).
constexpr size_t LABEL_CHARS = 13;

/// The name cut to fit a button, with an ellipsis when cut.
std::string label(const std::string& name) {
    // A name of 13 characters stays whole; one of 14 keeps its first 12 and gains the ellipsis,
    // which is three bytes in UTF-8 but one character on the button. Cutting by bytes cannot split
    // a character because the names are ASCII.
    return name.size() <= LABEL_CHARS ? name : name.substr(0, LABEL_CHARS - 1) + "\xE2\x80\xA6";
}

std::string gridText(int size) { return std::to_string(size) + " x " + std::to_string(size); }

/// The first of `texts` that fits the button's label (the last one when none does).
void setFittingLabel(lu::LuButton& button, const std::vector<std::string>& texts) {
    const auto field = ClipUtil::getTextField(button.getAsset().get(), "textField_label");
    for (const std::string& text : texts) {
        button.setLabel(text);
        // The width is that of the text now in the field, so each candidate has to be set before
        // it is measured. Without a label field there is nothing to measure and the first text
        // stays.
        if (!field || field->textWidth() <= field->boxWidth()) return;
    }
}

}  // namespace

// Finds the clips and fields, wraps the buttons, then builds the two key scopes and the path
// popup. The order matters: the scopes dereference buttons made above them, and update() at the
// end uses the path popup. Text fields may be missing from the template and are checked wherever
// they are used.
BoardSourceController::BoardSourceController(const platform::MovieClipPtr& screen, GameState& settings,
                                             BoardDealer* dealer, platform::SoundManager* sounds)
    : mScreen(screen), mSettings(settings), mDealer(dealer), mSounds(sounds) {
    const auto* root = screen.get();
    mSourcePopup = ClipUtil::getClip(root, SOURCE_POPUP);
    mCodePopup = ClipUtil::getClip(root, CODE_POPUP);
    mStatus = ClipUtil::getTextField(root, STATUS);
    mReport = ClipUtil::getTextField(mSourcePopup.get(), "textField_listReport");
    mCodeField = ClipUtil::getTextField(mCodePopup.get(), "textField_code");
    mCodeMessage = ClipUtil::getTextField(mCodePopup.get(), "textField_codeMessage");
    mSourceButton = button(root, SOURCE_BUTTON);
    mCodeButton = button(root, CODE_BUTTON);
    mDictionaryButton = button(mSourcePopup.get(), "btn_sourceDictionary");
    // Slots count from 1 and the vector from 0, so the button of slot n is mListButtons[n - 1];
    // refreshTexts() and onButton() rely on this.
    for (int slot = 1; slot <= WordListLibrary::MAX_LISTS; ++slot)
        mListButtons.push_back(button(mSourcePopup.get(), ("btn_list" + std::to_string(slot)).c_str()));
    for (int i = 1; i <= THEME_BUTTONS; ++i)
        mThemeButtons.push_back(button(mSourcePopup.get(), ("btn_theme" + std::to_string(i)).c_str()));
    mAddButton = button(mSourcePopup.get(), "btn_addList");
    mRemoveButton = button(mSourcePopup.get(), "btn_removeList");
    mDoneButton = button(mSourcePopup.get(), "btn_sourceDone");
    mCodeCancelButton = button(mCodePopup.get(), "btn_codeCancel");
    mCodePlayButton = button(mCodePopup.get(), "btn_codePlay");
    mSourceKeys.setRoot(mSourcePopup);
    mSourceKeys.setBack(*mDoneButton);
    mSourceKeys.setPrimary(*mDoneButton);
    if (mCodeField) {
        // A code pasted with its label shows as the code alone, so that it fits the field.
        for (const char* type : {platform::KeyboardEvent::KEY_DOWN, platform::KeyboardEvent::TEXT_INPUT})
            listenToEvent(*mCodeField, type, Listener(this, &BoardSourceController::onCodeEdited));
    }
    mCodeKeys.setRoot(mCodePopup);
    mCodeKeys.setBack(*mCodeCancelButton);
    mCodeKeys.setPrimary(*mCodePlayButton);
    mPathPopup = std::make_unique<FilePathPopup>(
        platform::Runtime::exists() ? platform::Runtime::current().library().instantiate(FilePathPopup::TEMPLATE) : nullptr,
        mSounds);
    listenToEvent(*mPathPopup, FilePathPopup::EVENT_PATH_CHOSEN, Listener(this, &BoardSourceController::onPathChosen));
    if (!mDealer) {
        // Nothing to choose from: the controls stay out of sight.
        for (auto* b : {mSourceButton.get(), mCodeButton.get()}) b->setVisible(false);
        if (mStatus) mStatus->setText("");
    }
    // Runs without a dealer too: the popups still close, and refreshTexts() then returns at once.
    update();
}

BoardSourceController::~BoardSourceController() = default;

// Every button made here reports to the same handler, onButton(), which tells them apart by
// address. A new button therefore needs a branch there as well.
std::unique_ptr<lu::LuButton> BoardSourceController::button(const platform::DisplayObjectContainer* parent,
                                                            const char* name) {
    auto b = std::make_unique<lu::LuButton>(ClipUtil::getClip(parent, name), mSounds);
    listenToEvent(*b, lu::LuButton::EVENT_BUTTON_CLICKED, Listener(this, &BoardSourceController::onButton));
    return b;
}

// The row count stands for both sides of the grid. It is read from the settings at each call, so a
// changed size shows in the texts at the next refresh.
int BoardSourceController::gridSize() const { return mSettings.getState(GameState::STATE_NUMBER_OF_ROWS).asInt(); }

void BoardSourceController::update() {
    showPopup(mSourcePopup, false);
    showPopup(mCodePopup, false);
    mPathPopup->close();
    refreshTexts();
}

// Redraws all the controls from what the dealer holds; no copy of the choice is kept here.
// Whatever changes the choice, the kept lists or mAddProblem has to call this afterwards, or the
// popup goes on showing the old state.
void BoardSourceController::refreshTexts() {
    if (!mDealer) return;
    const KeptWordList* chosen = mDealer->chosenList();
    const Theme* chosenTheme = mDealer->chosenTheme();
    // A theme's long title goes without the "Words:" when both do not fit.
    if (chosenTheme) setFittingLabel(*mSourceButton, {"Words: " + chosenTheme->title, chosenTheme->title});
    else mSourceButton->setLabel(chosen ? "Words: " + label(chosen->name) : "Words: built-in");
    // The built-in words count as chosen only when neither a list nor a theme is.
    mDictionaryButton->setSelected(!chosen && !chosenTheme);
    const auto& themes = mDealer->themes().themes();
    for (size_t i = 0; i < mThemeButtons.size(); ++i) {
        lu::LuButton& b = *mThemeButtons[i];
        // Buttons and themes are matched by position. Buttons past the last theme are hidden, and
        // themes past the last button are not offered.
        const Theme* theme = i < themes.size() ? &themes[i] : nullptr;
        b.setVisible(theme != nullptr);
        if (theme) b.setLabel(theme->title);
        // The test for null comes first because with no theme chosen both pointers of a spare
        // button would be null, compare equal and mark it as selected.
        b.setSelected(theme && theme == chosenTheme);
    }
    const auto& kept = mDealer->lists().lists();
    for (int slot = 1; slot <= WordListLibrary::MAX_LISTS; ++slot) {
        lu::LuButton& b = *mListButtons[static_cast<size_t>(slot - 1)];
        // Looked up by slot number rather than by position among the kept lists, so button 3
        // stands for slot 3 even when slot 2 is empty.
        const KeptWordList* list = mDealer->lists().find(slot);
        b.setVisible(list != nullptr);
        if (list) b.setLabel(label(list->name));
        b.setSelected(list && chosen == list);
    }
    mRemoveButton->setVisible(chosen != nullptr);
    // With every slot taken there is no room for another list, so adding is disabled until one is
    // removed.
    mAddButton->setEnabled(kept.size() < static_cast<size_t>(WordListLibrary::MAX_LISTS));
    if (mReport) mReport->setText(reportText());
    if (mStatus) {
        std::string status;
        // Only a chosen list can give a warning. For a theme, the built-in words or a list with
        // enough fitting words the status stays empty, which also wipes an earlier warning.
        if (chosen) {
            const int fitting = static_cast<int>(chosen->cleaned.wordsFitting(gridSize()).size());
            if (fitting < MINIMUM_LIST_WORDS)
                status = "\"" + chosen->name + "\" has " + std::to_string(fitting) + " words for a " +
                         gridText(gridSize()) + " grid: a board needs at least " +
                         std::to_string(MINIMUM_LIST_WORDS) + ", so the built-in words are used";
        }
        mStatus->setText(status);
    }
}

// Builds the report in a fixed order: the problem of the last attempt to add a list, then the text
// for the chosen theme, the built-in words or the chosen list. The problem leads in all three
// cases, so a failed attempt is seen whatever is chosen.
std::string BoardSourceController::reportText() const {
    if (!mDealer) return "";
    const KeptWordList* chosen = mDealer->chosenList();
    std::string text = mAddProblem.empty() ? "" : mAddProblem + "\n\n";
    const int size = gridSize();
    if (const Theme* theme = mDealer->chosenTheme()) {
        return text + theme->title + ": " + std::to_string(theme->words.size()) + " words; " +
               std::to_string(theme->wordsFitting(size)) + " of them fit a " + gridText(size) +
               " grid.\n\nNew boards hide words of this theme, chosen from WordNet. Words found on them stay "
               "out of your found-words history.";
    }
    if (!chosen) return text + "New boards hide words from the game's own word list.";
    const int fitting = static_cast<int>(chosen->cleaned.wordsFitting(size).size());
    text += chosen->name + ": " + std::to_string(fitting) + " words fit a " + gridText(size) + " grid.";
    if (fitting < MINIMUM_LIST_WORDS)
        text += " A board needs at least " + std::to_string(MINIMUM_LIST_WORDS) + " words.";
    // Refusals depend on the grid size as well as on the list, so they are asked for anew with the
    // current size.
    const auto refused = chosen->cleaned.refusedFor(size);
    if (!refused.empty()) text += "\n\nLeft out:";
    for (size_t i = 0; i < refused.size() && i < REPORT_LINES; ++i) text += "\n" + refused[i].describe(size);
    // With 15 refused entries the loop shows 12 and this line adds "and 3 more"; with exactly 12
    // nothing is added.
    if (refused.size() > REPORT_LINES) text += "\nand " + std::to_string(refused.size() - REPORT_LINES) + " more";
    return text;
}

void BoardSourceController::showPopup(const platform::MovieClipPtr& popup, bool show) {
    if (!popup) return;
    popup->setVisible(show);
    if (show && mScreen) mScreen->addChild(popup);  // on top of the screen
    // A closed popup's field takes no more typing (a key closed it, so no press took the focus).
    if (!show && mCodeField && platform::Runtime::exists()) {
        auto& stage = platform::Runtime::current().stage();
        // The focus is cleared only when the code field holds it, so closing a popup leaves the
        // focus of any other control alone.
        if (stage.focus() == mCodeField.get()) stage.setFocus(nullptr);
    }
}

bool BoardSourceController::isSourcePopupOpen() const { return mSourcePopup && mSourcePopup->visible(); }

bool BoardSourceController::isCodePopupOpen() const { return mCodePopup && mCodePopup->visible(); }

void BoardSourceController::showSourcePopup() {
    if (!mDealer) return;
    // Refreshed before it shows, since the grid size may have changed while the popup was closed.
    refreshTexts();
    showPopup(mSourcePopup, true);
}

// Opens the popup with the given code and message in place of what the fields held, so a caller
// can show a code again together with the reason it was turned down.
void BoardSourceController::showCodePopup(const std::string& code, const std::string& message) {
    if (mCodeField) mCodeField->setText(code);
    if (mCodeMessage) mCodeMessage->setText(message);
    showPopup(mCodePopup, true);
    // The focus goes to the field once the popup is visible, so the player can type or paste
    // without pressing it first.
    if (mCodeField && platform::Runtime::exists()) platform::Runtime::current().stage().setFocus(mCodeField);
}

// Slot 0 stands for the built-in words; the dictionary and remove buttons pass it. The dealer is
// used unchecked here because onButton() returns early without one.
void BoardSourceController::chooseSource(int slot) {
    mDealer->chooseList(slot);
    refreshTexts();
}

void BoardSourceController::chooseTheme(size_t index) {
    const auto& themes = mDealer->themes().themes();
    // An index past the last theme changes nothing. The theme is chosen by its name, while the
    // button shows its title.
    if (index < themes.size()) mDealer->chooseTheme(themes[index].name);
    refreshTexts();
}

namespace {

// Makes a sentence from the error, which is worded to follow a file name. A path with no last
// part, such as one ending in a slash, is named in full; with no path at all the sentence speaks
// of "the file".
std::string notReadText(const platform::OpenOutcome& opened) {
    const std::string name = opened.path.filename().empty() ? opened.path.string() : opened.path.filename().string();
    return name.empty() ? "No list was added: the file " + opened.error : name + " " + opened.error;
}

}  // namespace

void BoardSourceController::addList() {
    mAddProblem.clear();
    const platform::OpenOutcome opened = platform::Runtime::current().application().openFileDialog(OPEN_TITLE);
    using Status = platform::OpenOutcome::Status;
    // Where the platform has no file dialog, the path popup takes over and onPathChosen() finishes
    // the work, so this returns without a refresh. If that popup cannot open either, the code
    // falls through and only the texts are refreshed.
    if (opened.status == Status::NoDialog && mScreen && mPathPopup->open(*mScreen)) return;
    if (opened.status == Status::Opened) keepList(opened.file);
    else if (opened.status == Status::Failed) mAddProblem = notReadText(opened);
    // A cancelled dialog matches neither branch above, but the refresh is still needed to take the
    // previous problem, cleared at the top, out of the report.
    refreshTexts();
}

// Both callers clear mAddProblem before this and refresh the texts after it, so the report never
// mixes in the outcome of an earlier file.
void BoardSourceController::keepList(const platform::OpenedFile& file) {
    mDealer->keepList(file.name, file.contents, mAddProblem);
}

// An empty path or a file that cannot be read keeps the popup open with the reason in it, so the
// player can correct what was typed. The popup closes only once a file has been read.
void BoardSourceController::onPathChosen(lu::GameEvent& event) {
    const auto* parameters = event.getParameters();
    const std::string typed = parameters && parameters->data ? *parameters->data : "";
    // Trimming serves only this test for blank input; the path is built from the text as typed.
    if (base::trim(typed).empty()) {
        mPathPopup->showProblem(NO_PATH_TEXT);
        return;
    }
    // What was typed is opened as a file the user chose in a dialog: a regular file, read whole.
    const platform::OpenOutcome opened = platform::openChosenFile(base::typedPath(typed));
    if (!opened) {
        mPathPopup->showProblem(notReadText(opened));
        return;
    }
    mPathPopup->close();
    mAddProblem.clear();
    keepList(opened.file);
    refreshTexts();
}

void BoardSourceController::playTypedCode() {
    const std::string code = mCodeField ? mCodeField->text() : "";
    // The code is dealt here only to find out whether it is valid. The event carries the typed
    // text and not the deal, so its receiver has to read the code again.
    const CodeDeal read = mDealer->dealCode(code);
    if (!read.deal) {
        // Refused: the reason stands next to the field and nothing is dealt.
        if (mCodeMessage) mCodeMessage->setText(read.message);
        return;
    }
    if (mCodeMessage) mCodeMessage->setText("");
    lu::GameEvent::Parameters parameters;
    parameters.data = code;
    lu::GameEvent event(EVENT_PLAY_CODE, parameters);
    // The code popup is not closed here; that is left to whoever handles the event or to a later
    // update().
    dispatchEvent(event);
}

void BoardSourceController::onCodeEdited(platform::Event&) {
    const std::string_view code = BoardCode::withoutLabel(mCodeField->text());
    // The field is written only when a label was cut off, so ordinary typing does not reset it.
    // The view may point into the field's own text, hence the copy into a string before setText().
    if (code.size() != mCodeField->text().size()) mCodeField->setText(std::string(code));
}

// Finds the pressed button by address. The two popups' fixed buttons are tried first, then the
// list and theme buttons by position. An event without parameters gives a null pointer, which
// matches no button and does nothing.
void BoardSourceController::onButton(lu::GameEvent& event) {
    if (!mDealer) return;
    const auto* parameters = event.getParameters();
    const lu::LuButton* pressed = parameters ? parameters->button : nullptr;
    if (pressed == mSourceButton.get()) {
        // Opening the popup afresh drops the problem of an earlier attempt, so the report starts
        // with the current choice.
        mAddProblem.clear();
        showSourcePopup();
    } else if (pressed == mCodeButton.get()) {
        // The code typed earlier is kept for another try, while the old message is cleared.
        showCodePopup(mCodeField ? mCodeField->text() : "", "");
    } else if (pressed == mDictionaryButton.get()) {
        chooseSource(0);
    } else if (pressed == mAddButton.get()) {
        addList();
    } else if (pressed == mRemoveButton.get()) {
        // The slot is read from the list before the list is removed. Choosing slot 0 next moves
        // the choice off the removed list and refreshes the buttons.
        if (const KeptWordList* chosen = mDealer->chosenList()) mDealer->lists().remove(chosen->slot);
        chooseSource(0);
    } else if (pressed == mDoneButton.get()) {
        showPopup(mSourcePopup, false);
        refreshTexts();
    } else if (pressed == mCodeCancelButton.get()) {
        showPopup(mCodePopup, false);
    } else if (pressed == mCodePlayButton.get()) {
        playTypedCode();
    } else {
        // Slots start at 1 here because 0 would choose the built-in words; theme buttons are
        // counted from 0, as chooseTheme() expects.
        for (int slot = 1; slot <= WordListLibrary::MAX_LISTS; ++slot)
            if (pressed == mListButtons[static_cast<size_t>(slot - 1)].get()) chooseSource(slot);
        for (size_t i = 0; i < mThemeButtons.size(); ++i)
            if (pressed == mThemeButtons[i].get()) chooseTheme(i);
    }
}

// Cleans up the buttons and the path popup first and the base dispatcher last. The objects
// themselves stay allocated until the controller is destroyed.
void BoardSourceController::cleanup() {
    for (auto* b : {mSourceButton.get(), mCodeButton.get(), mDictionaryButton.get(), mAddButton.get(),
                    mRemoveButton.get(), mDoneButton.get(), mCodeCancelButton.get(), mCodePlayButton.get()})
        if (b) b->cleanup();
    for (auto& b : mListButtons) b->cleanup();
    for (auto& b : mThemeButtons) b->cleanup();
    mPathPopup->cleanup();
    lu::ControlledEventDispatcher::cleanup();
}

}  // namespace wordSearch
