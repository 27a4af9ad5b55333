// GameStores: the three stores of a run (settings and statistics, the found-words history, the
// save slots), read at start and saved together.
#pragma once

#include <array>
#include <memory>

#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/SavedGameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/shell/StoreWatch.h"

namespace base {
class StoreFolder;
}
namespace pugi {
class xml_document;
}
namespace platform {
class DisplayObjectContainer;
}

namespace wordSearch {

class FrameTicks;
class WordsDictionary;

/// Reads the stores from the storage folder, brings back the history's words that a stopped
/// run or a failed write left pending, tells their troubles through a StoreWatch on `home`, and
/// writes once the files of the earlier version that were taken over.
class GameStores {
public:
    GameStores(base::StoreFolder& folder, std::shared_ptr<const pugi::xml_document> configuration, FrameTicks* ticks,
               const WordsDictionary& dictionary, platform::DisplayObjectContainer& home);
    GameStores(const GameStores&) = delete;
    GameStores& operator=(const GameStores&) = delete;

    GameState& settings() { return mSettings; }
    WordsState& history() { return mHistory; }
    SavedGameState& slots() { return mSlots; }
    StoreWatch& watch() { return *mWatch; }

    /// The slots, then the statistics and the history in step (PendingWords::save), so that the
    /// history never runs ahead of the games the statistics count.
    void saveAll();

private:
    std::array<GameState*, 3> all() { return {&mSettings, &mHistory, &mSlots}; }

    // Declared first, made once the stores have read their files: they call it until they are
    // gone, so it goes after them.
    std::unique_ptr<StoreWatch> mWatch;
    GameState mSettings;
    WordsState mHistory;
    SavedGameState mSlots;
};

}  // namespace wordSearch
