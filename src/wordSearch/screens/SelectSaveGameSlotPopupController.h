// SelectSaveGameSlotPopupController: the popup that picks a numbered save slot, for saving a game
// in progress or for continuing a saved one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "libs/ui/LuDialog.h"

namespace lu {
class QuestionDialog;
}

namespace wordSearch {

class SavedGameState;

/// Wraps a clip of the `SelectSaveGameSlotPopupDialog` template. Every direct child whose name
/// contains "btn_slot_" is a slot button; the rest of its name is the slot number. The popup only
/// reports the choice: whoever opened it saves or continues. Each slot card also tells what it
/// holds (its `textField_details`), and a child "btn_emptySlot_" + number empties that slot once
/// the player confirms.
class SelectSaveGameSlotPopupController : public lu::LuDialog {
public:
    /// Raised with { slotNumber } when a slot is chosen (also a dimmed, empty one).
    static constexpr const char* EVENT_SAVE_GAME_SLOT_SELECTED = "EVENT_SAVE_GAME_SLOT_SELECTED";
    /// Raised after a choice and when the popup is closed without one.
    static constexpr const char* EVENT_SELECT_SAVE_GAME_SLOT_POPUP_CLOSED = "EVENT_SELECT_SAVE_GAME_SLOT_POPUP_CLOSED";
    /// Caption of a slot that holds no game, and the start of the caption of one that does.
    static constexpr const char* EMPTY_LABEL = "EMPTY";
    static constexpr const char* GAME_LABEL = "Game ";
    /// The line above the slots when Continue finds no saved game.
    static constexpr const char* NO_SAVED_GAMES_TEXT = "No saved games yet";
    /// The confirmation of emptying a slot.
    static constexpr const char* EMPTY_TITLE = "Empty this slot?";
    static constexpr const char* EMPTY_MESSAGE = "The game saved in it is gone for good.";
    static constexpr const char* EMPTY_ANSWER = "Empty it";
    static constexpr const char* KEEP_ANSWER = "Keep it";

    /// Makes a button of every slot child (clicks play through `soundHandler`); `slots` labels them.
    SelectSaveGameSlotPopupController(std::shared_ptr<platform::MovieClip> clip, platform::SoundManager* soundHandler,
                                      SavedGameState& slots);
    ~SelectSaveGameSlotPopupController() override;

    /// Shows or hides the popup; when showing, labels every slot from the store. Empty slots are
    /// at full strength with `allowEmpty` (saving) and dimmed without it (continuing).
    void showMode(bool visible, bool allowEmpty);
    /// The slot number in a slot button's name: the whole number after "btn_slot_", 0 when the
    /// rest is not a number.
    static int32_t slotNumberOf(const std::string& buttonName);
    /// The slot buttons, in the order of the clip's children.
    const std::vector<std::unique_ptr<lu::LuButton>>& buttons() const { return mButtonsArray; }
    /// The buttons that empty a slot, in the order of the clip's children.
    const std::vector<std::unique_ptr<lu::LuButton>>& emptyButtons() const { return mEmptyButtons; }
    /// The confirmation of emptying a slot.
    lu::QuestionDialog& emptyQuestion() const { return *mEmptyQuestion; }
    /// Cleans up the slot buttons, drops the store, then the dialog cleanup.
    void cleanup() override;

protected:
    /// Hides the popup and raises EVENT_SELECT_SAVE_GAME_SLOT_POPUP_CLOSED (not EVENT_DIALOG_CLOSED).
    void onCloseButtonClicked(lu::GameEvent& event) override;

private:
    static constexpr const char* PREFIX = "btn_slot_";
    static constexpr const char* EMPTY_PREFIX = "btn_emptySlot_";

    void onSlotButtonClicked(lu::GameEvent& event);
    void onEmptyButtonClicked(lu::GameEvent& event);
    /// Captions, details, dimming and the emptying buttons from the store.
    void label();
    /// Hides the popup and raises the closed event.
    void close();

    std::vector<std::unique_ptr<lu::LuButton>> mButtonsArray;
    std::vector<std::unique_ptr<lu::LuButton>> mEmptyButtons;
    std::unique_ptr<lu::QuestionDialog> mEmptyQuestion;
    bool mAllowEmpty = false;
    /// The subtitle as the template writes it.
    std::string mSubtitle;
    SavedGameState* mSavedGameState;  ///< not owned; null after cleanup
};

}  // namespace wordSearch
