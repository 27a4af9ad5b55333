// SlotContinuer: Continue's popup, and the chosen game a tick later.
#include "wordSearch/shell/SlotContinuer.h"

#include "libs/events/GameEvent.h"
#include "wordSearch/screens/SelectSaveGameSlotPopupController.h"

namespace wordSearch {

using platform::Event;
using platform::Listener;
using Popup = SelectSaveGameSlotPopupController;

SlotContinuer::SlotContinuer(SelectSaveGameSlotPopupController* popup, std::function<void()> chosen,
                             std::function<void(int slot)> play)
    : mPopup(popup), mChosen(std::move(chosen)), mPlay(std::move(play)) {}

SlotContinuer::~SlotContinuer() = default;

void SlotContinuer::open(platform::DisplayObjectContainer& parent) {
    if (!mPopup) return;
    // Dropping the listeners first keeps a second open() from starting with those of the first
    // still on.
    listen(false);
    listen(true);
    mPopup->addInto(parent);
    mPopup->showMode(true, false);
}

void SlotContinuer::listen(bool on) {
    if (!mPopup) return;
    listenWhile(on, *mPopup, Popup::EVENT_SAVE_GAME_SLOT_SELECTED, Listener(this, &SlotContinuer::onSlotSelected));
    listenWhile(on, *mPopup, Popup::EVENT_SELECT_SAVE_GAME_SLOT_POPUP_CLOSED, Listener(this, &SlotContinuer::onPopupClosed));
}

void SlotContinuer::onPopupClosed(Event&) { listen(false); }

// Listening stops before anything else, because the board screen's save uses the same popup and
// its choices must not start a game here.
void SlotContinuer::onSlotSelected(Event& event) {
    listen(false);
    const auto* parameters = lu::parametersOf(event);
    // Without a slot number in the event the slot becomes -1, and `play` still receives it on the
    // next tick.
    mSlot = parameters && parameters->slotNumber ? *parameters->slotNumber : -1;
    if (mChosen) mChosen();
    // One tick later, so that the loader is drawn before the saved board is rebuilt; choosing
    // again while it is pending changes nothing.
    listenToEvent(*mTicker, Event::ENTER_FRAME, Listener(this, &SlotContinuer::onTick));
}

// Only the tick listener goes. mSlot keeps its old number, which is harmless because the next
// choice overwrites it before a tick is listened for again.
void SlotContinuer::cancelPending() { unlistenToEvent(*mTicker, Event::ENTER_FRAME, Listener(this, &SlotContinuer::onTick)); }

// ENTER_FRAME comes on every frame, so the listener is removed first: each choice is played once,
// and `play` may itself lead to a new choice.
void SlotContinuer::onTick(Event&) {
    cancelPending();
    if (mPlay) mPlay(mSlot);
}

// With the popup forgotten, open() and listen() return at once from here on.
void SlotContinuer::cleanup() {
    lu::ControlledEventDispatcher::cleanup();
    mPopup = nullptr;
}

}  // namespace wordSearch
