// Saving the board in play into the slot the player picks.
#include "wordSearch/screens/BoardSlotSaver.h"

#include "libs/events/GameEvent.h"
#include "wordSearch/model/persistence/SavedGameState.h"
#include "wordSearch/screens/SelectSaveGameSlotPopupController.h"

namespace wordSearch {

using platform::Listener;
using Popup = SelectSaveGameSlotPopupController;

// Runs a save through the shared popup. open() keeps the callback, starts listening and shows the
// popup; a chosen slot or a close then ends the listening.
BoardSlotSaver::BoardSlotSaver(SelectSaveGameSlotPopupController* popup, SavedGameState& slots, Snapshot snapshot)
    : mPopup(popup), mSlots(slots), mSnapshot(std::move(snapshot)) {}

BoardSlotSaver::~BoardSlotSaver() = default;

void BoardSlotSaver::open(platform::DisplayObjectContainer& parent, std::function<void()> saved) {
    if (!mPopup) return;
    mSaved = std::move(saved);
    listen(true);
    mPopup->addInto(parent);
    mPopup->showMode(true, true);
}

void BoardSlotSaver::stop() {
    listen(false);
    mSaved = nullptr;
}

void BoardSlotSaver::listen(bool on) {
    if (!mPopup) return;
    listenWhile(on, *mPopup, Popup::EVENT_SAVE_GAME_SLOT_SELECTED, Listener(this, &BoardSlotSaver::onSlotSelected));
    listenWhile(on, *mPopup, Popup::EVENT_SELECT_SAVE_GAME_SLOT_POPUP_CLOSED, Listener(this, &BoardSlotSaver::onPopupClosed));
}

void BoardSlotSaver::onSlotSelected(platform::Event& event) {
    // Listening ends first, so whatever hiding the popup raises further down finds no handler
    // here.
    listen(false);
    const auto* parameters = lu::parametersOf(event);
    // The callback moves to a local and the member is emptied before it runs, so it runs at most
    // once and may itself call open() with a new one.
    std::function<void()> saved = std::move(mSaved);
    mSaved = nullptr;
    bool written = false;
    if (parameters && parameters->slotNumber) {
        // The snapshot is taken when the slot is chosen, not when the popup opened. An empty one
        // writes nothing, and `saved` then does not run.
        if (std::optional<amf3::Value> snapshot = mSnapshot()) {
            mSlots.saveGame(std::move(*snapshot), *parameters->slotNumber);
            written = true;
        }
    }
    mPopup->show(false);
    if (written && saved) saved();
}

void BoardSlotSaver::onPopupClosed(platform::Event&) {
    stop();
    mPopup->show(false);
}

}  // namespace wordSearch
