// Committing a completed game to the settings store and the history, and finishing a commit
// that a stopped run left half done.
#include "wordSearch/model/persistence/CompletedGame.h"

#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"

namespace wordSearch {

namespace {

double statistic(const GameState& settings, const char* key) { return settings.getState(key).asNumber(0); }

}  // namespace

bool CompletedGame::commit(GameState& settings, WordsState& history) const {
    settings.setState(GameState::STATE_NEWEST_WORDS_ARRAY,
                      amf3::Value::strings(history.getDuplicateArrayOfNewlyFoundWords()));
    settings.setState(GameState::STATE_SPEED, newSpeed);
    settings.setState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED,
                      statistic(settings, GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED) + 1);
    settings.setState(GameState::STATE_TOTAL_NUMBER_OF_SECONDS_PLAYING,
                      statistic(settings, GameState::STATE_TOTAL_NUMBER_OF_SECONDS_PLAYING) + seconds);
    settings.setState(GameState::STATE_TOTAL_NUMBER_OF_WORDS_EVER_FOUND_INCLUDING_DUPLICATES,
                      statistic(settings, GameState::STATE_TOTAL_NUMBER_OF_WORDS_EVER_FOUND_INCLUDING_DUPLICATES) +
                          boardWords);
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
