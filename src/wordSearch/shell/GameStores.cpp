// GameStores: the three stores of a run, read at start and saved together.
#include "wordSearch/shell/GameStores.h"

#include "wordSearch/model/persistence/PendingWords.h"

namespace wordSearch {

GameStores::GameStores(base::StoreFolder& folder, std::shared_ptr<const pugi::xml_document> configuration,
                       FrameTicks* ticks, const WordsDictionary& dictionary, platform::DisplayObjectContainer& home)
    : mSettings(folder, std::move(configuration), ticks), mHistory(folder), mSlots(folder) {
    // A run stopped, or a history that could not be written, inside the end of a game left its
    // words in the settings file only.
    PendingWords::reconcile(mSettings, mHistory, dictionary);
    mWatch = std::make_unique<StoreWatch>(home, all());
    // The earlier version's files are taken over once: what was taken is written at once.
    for (GameState* store : {&mSettings, static_cast<GameState*>(&mHistory)})
        if (store->currentFileWasMissing()) store->save();
}

void GameStores::saveAll() {
    mSlots.save();
    PendingWords::save(mSettings, mHistory);
}

}  // namespace wordSearch
