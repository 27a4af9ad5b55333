// The saved-game slots: one board snapshot per numbered slot, under "saved1", "saved2", ...
#pragma once

#include <string>

#include "wordSearch/model/persistence/GameState.h"

namespace wordSearch {

/// The slots store, kept in "wordSearchSavedGame.dat" and saved unconditionally. It has no
/// earlier-version file.
class SavedGameState : public GameState {
public:
    /// An empty record, then the file from `folder`.
    explicit SavedGameState(base::StoreFolder& folder);

    /// The record key of a slot: "saved" and the number in decimal.
    static std::string slotKey(int slot);
    /// Stores `data` in the slot, replacing what it held, and writes the file at once.
    void saveGame(amf3::Value data, int slot = 1);
    /// The slot's snapshot, or none when the slot is empty.
    amf3::Value getSaveData(int slot = 1) const;
    /// Empties the slot and writes the file at once; false when it held nothing.
    bool emptySlot(int slot);

    /// cleanup() and an empty record.
    void reset() override;
    std::string getFilename() override;
    /// None: a missing file leaves the record empty.
    std::string getBaseFilename() const override;

    std::string contents() const override { return "saved games"; }

protected:
    /// Slots are board snapshots, checked when a board is rebuilt from one.
    const SettingsRegistry::Setting* settingOf(const std::string&) const override { return nullptr; }
};

}  // namespace wordSearch
