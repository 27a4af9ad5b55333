// Committing a completed game to the settings store and the history.
#include "wordSearch/model/persistence/CompletedGame.h"

#include <string>
#include <vector>

#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/PendingWords.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/stats/Speeds.h"

namespace wordSearch {

bool CompletedGame::commit(GameState& settings, WordsState& history) const {
    const std::vector<std::string> newest = history.getDuplicateArrayOfNewlyFoundWords();
    settings.setState(GameState::STATE_NEWEST_WORDS_ARRAY, amf3::Value::strings(newest));
    // The history appends them last found first.
    PendingWords::add(settings, std::vector<std::string>(newest.rbegin(), newest.rend()));
    const PlayedTotals before = PlayedTotals::read(settings);
    settings.setState(GameState::STATE_SPEED, newSpeed);
    settings.setState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, before.games + 1);
    settings.setState(GameState::STATE_TOTAL_NUMBER_OF_SECONDS_PLAYING, before.seconds + seconds);
    settings.setState(GameState::STATE_TOTAL_NUMBER_OF_WORDS_EVER_FOUND_INCLUDING_DUPLICATES,
                      before.words + boardWords);
    // Its words reach the history's file once the settings file counts the game.
    const auto found = static_cast<std::size_t>(history.getNumberOfFoundWords());
    history.moveNewlyFoundWordsToRegularList();
    history.holdBackFrom(found);
    return PendingWords::save(settings, history);
}

}  // namespace wordSearch
