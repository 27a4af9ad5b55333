// Saving the board in play into a slot the player picks in the shared save-slot popup.
#pragma once

#include <functional>

#include "libs/amf3/Value.h"
#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/DisplayObjectContainer.h"

namespace wordSearch {

class SavedGameState;
class SelectSaveGameSlotPopupController;

class BoardSlotSaver : public lu::ControlledEventDispatcher {
public:
    /// What to save: the board's snapshot, or none when the game is no longer worth keeping.
    using Snapshot = std::function<std::optional<amf3::Value>()>;

    /// Saves into `slots` through `popup` (not owned; null: nothing is ever saved).
    BoardSlotSaver(SelectSaveGameSlotPopupController* popup, SavedGameState& slots, Snapshot snapshot);
    ~BoardSlotSaver() override;

    /// Opens the popup over `parent` for saving (empty slots can be chosen). A slot chosen takes
    /// the snapshot, then `saved` runs; closing the popup saves nothing and runs nothing. The
    /// popup is shared with the title screen's continue: the saver listens to it only while it
    /// has it open, so that a choice made there never reaches the board.
    void open(platform::DisplayObjectContainer& parent, std::function<void()> saved = {});
    /// Stops listening to the popup (leaving the board).
    void stop();

private:
    void listen(bool on);
    void onSlotSelected(platform::Event& event);
    void onPopupClosed(platform::Event& event);

    SelectSaveGameSlotPopupController* mPopup;
    SavedGameState& mSlots;
    Snapshot mSnapshot;
    std::function<void()> mSaved;
};

}  // namespace wordSearch
