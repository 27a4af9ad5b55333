// StatScreenController: the figures from the stores, the reset and restore confirmations and the
// hidden press sequence that offers the restore.
#include "wordSearch/screens/StatScreenController.h"

#include <charconv>
#include <cmath>

#include "libs/events/GameEvent.h"
#include "libs/ui/LuButton.h"
#include "libs/ui/SimpleDialog.h"
#include "libs/utils/ClipUtil.h"
#include "libs/utils/Util.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/daily/DailyRecord.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "wordSearch/screens/WordsBox.h"

namespace wordSearch {

using platform::Listener;

namespace {

constexpr double FULL_SHARE = 100;
constexpr size_t DIGITS_BEHIND_POINT = 2;
constexpr const char* YES_BUTTON = "btn_yes";

// Parameters or a button missing from the event count as No, so a dialog answered without naming a
// button changes nothing.
bool answeredYes(const lu::GameEvent& event) {
    const auto* parameters = event.getParameters();
    return parameters && parameters->button && parameters->button->getName() == YES_BUTTON;
}

}  // namespace

StatScreenController::StatScreenController(std::shared_ptr<platform::MovieClip> clip, GameState& gameState,
                                           WordsState& wordsState, const WordsDictionary& dictionary,
                                           platform::SoundManager* soundManager)
    : lu::ScreenController(std::move(clip)),
      mGameState(&gameState),
      mWordsState(&wordsState),
      mDictionary(&dictionary),
      mSoundManager(soundManager) {
    // Looks the child up through mClip because the constructor's `clip` has already been moved
    // into the base. Each button is subscribed before it is handed to its member.
    auto make = [&](const char* child, void (StatScreenController::*handler)(lu::GameEvent&)) {
        auto button = std::make_unique<lu::LuButton>(lu::ClipUtil::getClip(mClip.get(), child), mSoundManager);
        listenToEvent(*button, lu::LuButton::EVENT_BUTTON_CLICKED, Listener(this, handler));
        return button;
    };
    mCloseButton = make(CLOSE_BUTTON, &StatScreenController::onCloseButtonClicked);
    mClearButton = make(CLEAR_BUTTON, &StatScreenController::onClearButtonClicked);
    // The three sequence buttons share one handler, which tells them apart by their addresses.
    mTButton = make(T_BUTTON, &StatScreenController::onSequenceButtonClicked);
    mBButton = make(B_BUTTON, &StatScreenController::onSequenceButtonClicked);
    mEButton = make(E_BUTTON, &StatScreenController::onSequenceButtonClicked);
    // The sequence's press areas are secret: no pointing hand over them, no focus on them.
    for (const auto* area : {mTButton.get(), mBButton.get(), mEButton.get()})
        if (const auto& areaClip = area->getClip()) areaClip->setButtonMode(false);
    // Both key roles go to the close button, so neither key can start a reset.
    mKeys.setBack(*mCloseButton);
    mKeys.setPrimary(*mCloseButton);
    mLastWords = std::make_unique<WordsBox>(lu::ClipUtil::getClip(mClip.get(), LAST_WORDS_BOX), Globals::isMobile());
}

StatScreenController::~StatScreenController() = default;

std::string StatScreenController::shortNumberText(double value) {
    // Negative zero and a value that is not a number have no figure worth showing.
    if (value == 0 || std::isnan(value)) return "0";
    // Handled here because to_chars would write "inf".
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Without an exponent, the longest shortest-form double stays below 350 characters, so the
    // buffer holds every finite value and the result needs no error check.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // to_chars writes no terminating zero; the text ends where result.ptr points.
    std::string text(buffer, result.ptr);
    const auto point = text.find('.');
    // 100 / 3 comes out as 33.33 followed by more digits: the point is at index 2, so the text is
    // cut to 5 characters, "33.33". 12.5 has only one digit behind the point and stays as it is,
    // and 25 has no point at all.
    if (point != std::string::npos && text.size() > point + 1 + DIGITS_BEHIND_POINT)
        text.resize(point + 1 + DIGITS_BEHIND_POINT);
    return text;
}

// A field the clip lacks is skipped, and the other figures are still shown.
void StatScreenController::setText(const char* field, const std::string& text) {
    if (auto textField = lu::ClipUtil::getTextField(mClip.get(), field)) textField->setText(text);
}

void StatScreenController::update() {
    const int found = mWordsState->getNumberOfFoundWords();
    // The share of every line of the dictionary file, as the word count has always been made;
    // boards draw from its usable words only.
    const int total = mDictionary->getNumberOfLines();
    // An empty dictionary has no share to show.
    double share = total > 0 ? found * FULL_SHARE / total : 0;
    // The found count and the dictionary are kept apart, so the count can exceed the lines: 30
    // found of 24 gives 125 and is shown as 100. FULL_SHARE is a double, which keeps the fraction
    // in the division above.
    if (share > FULL_SHARE) share = FULL_SHARE;
    setText(PERCENT_FIELD, "(" + shortNumberText(share) + "%)");

    const double speed = mGameState->getState(GameState::STATE_SPEED).asNumber();
    // The plural starts above 1: 0.5 and 1 take SECOND, 1.2 takes SECONDS.
    setText(SPEED_FIELD, shortNumberText(speed) + (speed > 1 ? " SECONDS" : " SECOND") + " PER WORD");

    setText(WORDS_FIELD, std::to_string(found));
    // The stored figure is read as a double; std::to_string would show 12 games as "12.000000",
    // shortNumberText shows "12".
    setText(GAMES_FIELD,
            shortNumberText(mGameState->getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber()));

    std::string lastWords;
    for (const auto& word : mGameState->getState(GameState::STATE_NEWEST_WORDS_ARRAY).asStrings())
        lastWords += (lastWords.empty() ? "" : " ") + word;
    mLastWords->setText(lastWords);
    showDailyFigures();
}

void StatScreenController::showDailyFigures() {
    const DailyRecord daily = DailyRecord::read(*mGameState);
    setText(DAILY_DAYS_FIELD, std::to_string(daily.daysPlayed));
    // The current streak depends on today's date, which only a runtime can give. Without one the
    // field keeps the text it had.
    if (platform::Runtime::exists())
        setText(DAILY_STREAK_FIELD, std::to_string(daily.currentStreak(platform::Runtime::current().today())));
    setText(DAILY_LONGEST_FIELD, std::to_string(daily.longestStreak));
    setText(DAILY_BEST_FIELD, daily.bestSeconds ? lu::Util::getTimeStringFromSeconds(*daily.bestSeconds) : NO_TIME_TEXT);
}

// The dialog is taken by reference to its owning pointer, so the first call fills the member and
// later calls reuse it.
void StatScreenController::confirm(std::unique_ptr<lu::SimpleDialog>& dialog, const char* title,
                                   void (StatScreenController::*answer)(lu::GameEvent&)) {
    if (!dialog) {
        auto clip = platform::Runtime::current().library().instantiate(DIALOG_TEMPLATE);
        // Without a clip no question is asked and so nothing is changed. The member stays null,
        // and the next press tries again.
        if (!clip) return;
        dialog = std::make_unique<lu::SimpleDialog>(clip, mSoundManager);
    }
    dialog->setContainerDisplayObject(mClip);
    dialog->show(true, title, CONFIRM_MESSAGE, lu::SimpleDialog::YES_NO_DIALOG);
    // Recorded once: a second subscription is ignored.
    listenToEvent(*dialog, lu::SimpleDialog::EVENT_DIALOG_BUTTON_CLICKED, Listener(this, answer));
}

void StatScreenController::onCloseButtonClicked(lu::GameEvent&) { dispatchEvent(lu::GameEvent(EVENT_CLOSE_BUTTON_CLICKED)); }

// Only asks; the stores change in the answer's handler.
void StatScreenController::onClearButtonClicked(lu::GameEvent&) {
    confirm(mResetDialog, RESET_TITLE, &StatScreenController::onResetStatConfirmationDialogClicked);
}

// Follows the secret sequence one press at a time. A wrong press is not taken back: t, b, b, e, b
// records "tbbeb", which can never match, until the next t starts afresh.
void StatScreenController::onSequenceButtonClicked(lu::GameEvent& event) {
    const auto* parameters = event.getParameters();
    const auto* button = parameters ? parameters->button : nullptr;
    if (button == mTButton.get()) {
        // Replaces the record instead of adding to it, so a t always begins a new attempt and t,
        // t, b, e, b still opens the dialog.
        mRecordedPresses = "t";
    } else if (button == mEButton.get()) {
        mRecordedPresses += "e";
    } else if (button == mBButton.get()) {
        mRecordedPresses += "b";
        // Tested only after a b, since the sequence ends in one; a sequence with another last
        // letter needs the test in that branch. The record is kept after a match, so a further b
        // makes it "tbebb" and does not ask again.
        if (mRecordedPresses == RESTORE_ACCESS_SEQUENCE)
            confirm(mRestoreDialog, RESTORE_TITLE, &StatScreenController::onReloadBaseDataStatConfirmationDialogClicked);
    }
}

void StatScreenController::onResetStatConfirmationDialogClicked(lu::GameEvent& event) {
    // The dialog goes away on either answer. It exists here because this handler is subscribed
    // only after confirm() has made it.
    mResetDialog->show(false);
    if (!answeredYes(event)) return;
    // Every setting goes back to its default, not only the figures, and both files are written
    // at once: the reset sticks.
    mGameState->reset();
    mGameState->save();
    mWordsState->reset();
    mWordsState->save();
    // The screen does not watch the stores, so the figures must be filled in again after both have
    // been reset.
    update();
    // The sound switch is back on: what the player hears follows it.
    dispatchEvent(lu::GameEvent(Globals::EVENT_SOUND_STATE_CHANGED));
}

// Runs in the order of the reset: change and save each store, redraw, then announce the sound
// state.
void StatScreenController::onReloadBaseDataStatConfirmationDialogClicked(lu::GameEvent& event) {
    mRestoreDialog->show(false);
    if (!answeredYes(event)) return;
    mGameState->restoreFromBaseSaveData();
    mGameState->save();
    mWordsState->restoreFromBaseSaveData();
    mWordsState->save();
    update();
    // Raised whether or not the restore changed the sound setting, so listeners can read it again.
    dispatchEvent(lu::GameEvent(Globals::EVENT_SOUND_STATE_CHANGED));
}

void StatScreenController::cleanup() {
    lu::ScreenController::cleanup();
    for (auto* dialog : {&mResetDialog, &mRestoreDialog}) {
        // A dialog is null until its question has first been asked.
        if (*dialog) (*dialog)->cleanup();
        dialog->reset();
    }
    // The buttons are cleaned up but not released; their objects last until the destructor.
    for (auto* button : {&mCloseButton, &mClearButton, &mTButton, &mBButton, &mEButton})
        if (*button) (*button)->cleanup();
    if (mLastWords) mLastWords->cleanup();
}

}  // namespace wordSearch
