// The pending words of counted games: recorded at a commit, written with the history, finished
// at the next start.
#include "wordSearch/model/persistence/PendingWords.h"

#include <algorithm>

#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/text/PackedStringList.h"
#include "wordSearch/model/words/WordsDictionary.h"

namespace wordSearch {

namespace {

// Carries finished games' words from the settings record to the history. add() appends one list
// per game, save() writes the settings before the history, and reconcile() appends at start what
// missing() finds absent. The entry is dropped only when the history reports every word written.
constexpr const char* KEY = GameState::STATE_HISTORY_WORDS_PENDING;

}  // namespace

void PendingWords::add(GameState& settings, const std::vector<std::string>& words) {
    if (words.empty()) return;
    amf3::Value pending = settings.getState(KEY);
    // No entry yet, or a value that is not an array, starts a fresh list.
    if (!pending.array()) pending = amf3::Array{};
    pending.array()->dense.push_back(amf3::Value::strings(words));
    settings.setState(KEY, std::move(pending));
}

bool PendingWords::save(GameState& settings, WordsState& history) {
    const bool statisticsWritten = settings.save();
    // Skipped when the settings write failed, so the history does not count words of games that
    // file lacks.
    if (statisticsWritten) history.countEveryWord();
    const bool historyWritten = history.save();
    // Removed in memory only. If the run stops before the next settings save, the file still lists
    // these words, and missing() skips those the history contains.
    if (history.allWordsWritten()) settings.removeState(KEY);
    return statisticsWritten && historyWritten;
}

std::vector<std::string> PendingWords::missing(const GameState& settings, const WordsState& history,
                                               const WordsDictionary& dictionary) {
    std::vector<std::string> words;
    const amf3::Value pending = settings.getState(KEY);
    const amf3::Array* games = pending.array();
    if (!games) return words;
    PackedStringList taken;
    for (const amf3::Value& game : games->dense) {
        const amf3::Array* list = game.array();
        if (!list) continue;
        const std::size_t length = std::min(list->dense.size(), MOST_WORDS_OF_A_GAME);
        for (std::size_t i = 0; i < length; ++i) {
            const std::string& word = list->dense[i].asString();
            // `taken` catches repeats across games: CAT, DOG and then CAT give CAT, DOG.
            if (!dictionary.holdsWord(word) || history.getArrayOFoundWords().contains(word) || taken.contains(word))
                continue;
            taken.push_back(word);
            words.push_back(word);
        }
    }
    return words;
}

void PendingWords::reconcile(GameState& settings, WordsState& history, const WordsDictionary& dictionary) {
    if (settings.getState(KEY).isNone()) return;
    const std::vector<std::string> words = missing(settings, history, dictionary);
    if (!words.empty()) {
        history.appendCountedWords(words);
        history.save();
    }
    // A history that could not be written keeps them for the next save.
    if (history.allWordsWritten()) settings.removeState(KEY);
}

}  // namespace wordSearch
