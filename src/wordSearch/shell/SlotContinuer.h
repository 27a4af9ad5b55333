// SlotContinuer: the title screen's Continue: the save-slot popup, then the chosen slot's game a
// tick later, once the loader has been drawn.
#pragma once

#include <functional>
#include <memory>

#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/DisplayObjectContainer.h"

namespace platform {
class DisplayObjectContainer;
}

namespace wordSearch {

class SelectSaveGameSlotPopupController;

class SlotContinuer : public lu::ControlledEventDispatcher {
public:
    /// Opens `popup` (not owned; null: Continue does nothing). A slot chosen runs `chosen` at
    /// once (the loader goes up) and `play(slot)` at the next frame tick.
    SlotContinuer(SelectSaveGameSlotPopupController* popup, std::function<void()> chosen,
                  std::function<void(int slot)> play);
    ~SlotContinuer() override;

    /// Shows the popup over `parent` for continuing. The popup is shared with the board
    /// screen's save: the continuer listens to it only while it has it open.
    void open(platform::DisplayObjectContainer& parent);
    /// Forgets a slot chosen but not yet played (another screen came first).
    void cancelPending();
    void cleanup() override;

private:
    void listen(bool on);
    void onSlotSelected(platform::Event& event);
    void onPopupClosed(platform::Event& event);
    void onTick(platform::Event& event);

    SelectSaveGameSlotPopupController* mPopup;
    std::function<void()> mChosen;
    std::function<void(int)> mPlay;
    /// Off the display: its frame tick plays the chosen slot.
    std::shared_ptr<platform::Sprite> mTicker = std::make_shared<platform::Sprite>();
    int mSlot = -1;
};

}  // namespace wordSearch
