// The save-slot popup: slot buttons found by name, labelled from the slots store on every showing.
#include "wordSearch/screens/SelectSaveGameSlotPopupController.h"

#include <charconv>
#include <limits>

#include "libs/ui/QuestionDialog.h"
#include "libs/utils/ClipUtil.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/model/persistence/SavedGameState.h"
#include "wordSearch/model/persistence/SlotSummary.h"

namespace wordSearch {

// Turns named children of a clip into buttons that choose or empty numbered save slots, and
// reports the choice through events. The constructor sorts the children by name; from then on a
// button's name is the only record of its slot, and slotNumberOf reads the number back from it.
// showMode stores the mode and then calls label, which redraws captions, details and the subtitle
// from the store. A slot click raises the selection event first and the closed event after it,
// while emptying waits for an answer to a question. Listeners may end the popup during a dispatch,
// so handlers hold a lifetime token across such calls.
SelectSaveGameSlotPopupController::SelectSaveGameSlotPopupController(std::shared_ptr<platform::MovieClip> clip,
                                                                     platform::SoundManager* soundHandler,
                                                                     SavedGameState& slots)
    : lu::LuDialog(std::move(clip), soundHandler), mSavedGameState(&slots) {
    const auto& library = platform::Runtime::current().library();
    // Made before the null-clip return, because showMode and cleanup use the question without
    // testing it.
    mEmptyQuestion = std::make_unique<lu::QuestionDialog>(library.instantiate("QuestionDialog"), mSoundHandler);
    if (!mClip) return;
    // Kept here because label() overwrites this field and needs the template's wording to put it
    // back.
    if (auto subtitle = lu::ClipUtil::getTextField(mClip.get(), "textField_subtitle")) mSubtitle = subtitle->text();
    for (int i = 0; i < mClip->numChildren(); ++i) {
        auto child = std::dynamic_pointer_cast<platform::MovieClip>(mClip->getChildAt(i));
        if (!child) continue;
        const bool slot = child->name().find(PREFIX) != std::string::npos;
        const bool empties = child->name().rfind(EMPTY_PREFIX, 0) == 0;
        if (!slot && !empties) continue;
        auto button = std::make_unique<lu::LuButton>(child, mSoundHandler);
        listenToEvent(*button, lu::LuButton::EVENT_BUTTON_CLICKED,
                      platform::Listener(this, slot ? &SelectSaveGameSlotPopupController::onSlotButtonClicked
                                                    : &SelectSaveGameSlotPopupController::onEmptyButtonClicked));
        (slot ? mButtonsArray : mEmptyButtons).push_back(std::move(button));
    }
}

// Defined here, where QuestionDialog is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
SelectSaveGameSlotPopupController::~SelectSaveGameSlotPopupController() = default;

// Parses what follows the nine-character prefix: "btn_slot_12" gives 12, "btn_slot_2.9" gives 2,
// and "btn_slot_4294967297" wraps to 1. A bare prefix or trailing text, as in "btn_slot_3a", gives
// 0.
int32_t SelectSaveGameSlotPopupController::slotNumberOf(const std::string& buttonName) {
    constexpr size_t prefixLength = std::char_traits<char>::length(PREFIX);
    if (buttonName.size() <= prefixLength) return 0;
    // Read as a real number, as a stored name might carry any digits, then cut to 32 bits the
    // way a whole-number field is: toward zero, wrapping what does not fit.
    const char* first = buttonName.data() + prefixLength;
    const char* last = buttonName.data() + buttonName.size();
    double value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return 0;
    if (!(value > -9.3e18 && value < 9.3e18)) return 0;  // infinities, NaN and beyond 64 bits
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(value)));
}

// The mode must be stored before label() runs, since label() reads it. Hiding the popup also takes
// down a question still open over it. After cleanup the store is null, so labelling is skipped.
void SelectSaveGameSlotPopupController::showMode(bool visible, bool allowEmpty) {
    show(visible);
    mAllowEmpty = allowEmpty;
    if (!visible) mEmptyQuestion->hide();
    if (!visible || !mSavedGameState) return;
    label();
}

void SelectSaveGameSlotPopupController::label() {
    bool anyGame = false;
    for (auto it = mButtonsArray.rbegin(); it != mButtonsArray.rend(); ++it) {
        auto& button = **it;
        int32_t slot = slotNumberOf(button.getName());
        const amf3::Value record = mSavedGameState->getSaveData(slot);
        // May be empty even though the slot holds a record; the card then keeps its game caption
        // but shows blank details.
        const std::optional<SlotSummary> summary = SlotSummary::of(record);
        if (record.isNone()) {
            button.setLabel(EMPTY_LABEL);
            button.setEnabled(mAllowEmpty);
        } else {
            button.setLabel(GAME_LABEL + std::to_string(slot));
            button.setEnabled(true);
            anyGame = true;
        }
        if (auto details = lu::ClipUtil::getTextField(button.getClip().get(), "textField_details"))
            details->setText(summary ? summary->text() : "");
    }
    for (auto& button : mEmptyButtons) {
        // Swaps prefixes so that one parser serves both families: "btn_emptySlot_3" becomes
        // "btn_slot_3", which gives 3.
        const int32_t slot = slotNumberOf(PREFIX + button->getName().substr(std::char_traits<char>::length(EMPTY_PREFIX)));
        button->setVisible(!mSavedGameState->getSaveData(slot).isNone());
    }
    // Written on every pass, so the notice from a showing without games gives way to the
    // template's text in the next saving mode.
    if (auto subtitle = lu::ClipUtil::getTextField(mClip.get(), "textField_subtitle"))
        subtitle->setText(!mAllowEmpty && !anyGame ? NO_SAVED_GAMES_TEXT : mSubtitle);
}

// The slot number is captured by value because the answer comes after this handler has returned.
// The store is tested again at that point, as cleanup may have run meanwhile. Relabelling
// afterwards updates the caption and hides the emptying button.
void SelectSaveGameSlotPopupController::onEmptyButtonClicked(lu::GameEvent& event) {
    const auto* parameters = event.getParameters();
    if (!parameters || !parameters->button || !mClip) return;
    const std::string name = parameters->button->getName();
    const int32_t slot = slotNumberOf(PREFIX + name.substr(std::char_traits<char>::length(EMPTY_PREFIX)));
    mEmptyQuestion->ask(*mClip, EMPTY_TITLE, EMPTY_MESSAGE,
                        {{EMPTY_ANSWER,
                          [this, slot] {
                              if (!mSavedGameState) return;
                              mSavedGameState->emptySlot(slot);
                              label();
                          }},
                         {KEEP_ANSWER, nullptr}},
                        1, 1);
}

void SelectSaveGameSlotPopupController::onSlotButtonClicked(lu::GameEvent& event) {
    const auto* parameters = event.getParameters();
    if (!parameters || !parameters->button) return;
    lu::GameEventParameters selected;
    selected.slotNumber = slotNumberOf(parameters->button->getName());
    auto alive = lifetimeToken();
    dispatchEvent(lu::GameEvent(EVENT_SAVE_GAME_SLOT_SELECTED, selected));
    // A listener may have cleaned the popup up; then there is nothing left to close.
    if (alive.expired() || !mClip) return;
    close();
}

void SelectSaveGameSlotPopupController::onCloseButtonClicked(lu::GameEvent&) { close(); }

// Hiding can end this object, so the token is taken first and checked before the event is raised.
// The dispatch stays last because a listener may destroy the popup.
void SelectSaveGameSlotPopupController::close() {
    auto alive = lifetimeToken();
    show(false);
    if (alive.expired()) return;
    dispatchEvent(lu::GameEvent(EVENT_SELECT_SAVE_GAME_SLOT_POPUP_CLOSED));
}

// Dropping the store turns a late answer or showMode call away from it. The question is cleaned up
// but not released, so its pointer stays valid for showMode.
void SelectSaveGameSlotPopupController::cleanup() {
    for (auto& button : mButtonsArray) button->cleanup();
    mButtonsArray.clear();
    for (auto& button : mEmptyButtons) button->cleanup();
    mEmptyButtons.clear();
    mEmptyQuestion->cleanup();
    mSavedGameState = nullptr;
    lu::LuDialog::cleanup();
}

}  // namespace wordSearch
