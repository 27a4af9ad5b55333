// Committing a completed game to the settings store and the history, and finishing a commit
// that a stopped run left half done.
#include "wordSearch/model/persistence/CompletedGame.h"

#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/stats/Speeds.h"

namespace wordSearch {

bool CompletedGame::commit(GameState& settings, WordsState& history) const {
    settings.setState(GameState::STATE_NEWEST_WORDS_ARRAY,
                      amf3::Value::strings(history.getDuplicateArrayOfNewlyFoundWords()));
    const PlayedTotals before = PlayedTotals::read(settings);
    settings.setState(GameState::STATE_SPEED, newSpeed);
    settings.setState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, before.games + 1);
    settings.setState(GameState::STATE_TOTAL_NUMBER_OF_SECONDS_PLAYING, before.seconds + seconds);
    settings.setState(GameState::STATE_TOTAL_NUMBER_OF_WORDS_EVER_FOUND_INCLUDING_DUPLICATES,
                      before.words + boardWords);
    const bool statisticsWritten = settings.save();
    history.moveNewlyFoundWordsToRegularList();
    return statisticsWritten && history.save();
}

void CompletedGame::reconcile(GameState& settings, WordsState& history) {
    // The newly found list filters out what the history holds, as during a game.
    history.resetArrayOfNewlyFoundWords();
    for (const std::string& word : settings.getState(GameState::STATE_NEWEST_WORDS_ARRAY).asStrings())
        history.addToNewlyFoundWordsArray(word);
    if (history.getNumberOfNewlyFoundWords() == 0) return;
    history.moveNewlyFoundWordsToRegularList();
    history.save();
}

}  // namespace wordSearch
