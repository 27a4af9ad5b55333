// The saved-game slots store.
#include "wordSearch/model/persistence/SavedGameState.h"

namespace wordSearch {

// Keeps board snapshots in the inherited record under slot keys; the Deferred base constructor
// leaves reset and load to start(), called here so that this class's overrides run.
SavedGameState::SavedGameState(base::StoreFolder& folder) : GameState(folder, nullptr, nullptr, Deferred{}) {
    start();
}

std::string SavedGameState::slotKey(int slot) { return "saved" + std::to_string(slot); }

bool SavedGameState::emptySlot(int slot) {
    // A slot that held nothing causes no write.
    if (!mStates.remove(slotKey(slot))) return false;
    save();
    return true;
}

void SavedGameState::saveGame(amf3::Value data, int slot) {
    setState(slotKey(slot), std::move(data));
    save();
}

amf3::Value SavedGameState::getSaveData(int slot) const {
    // Reads the record directly, so no registry check or default applies.
    if (const amf3::Value* v = mStates.find(slotKey(slot))) return *v;
    return amf3::Value(nullptr);
}

void SavedGameState::reset() {
    cleanup();
    mStates = amf3::Object{};
}

std::string SavedGameState::getFilename() {
    mFilename = "wordSearchSavedGame.dat";
    return mFilename;
}

std::string SavedGameState::getBaseFilename() const { return ""; }

}  // namespace wordSearch
