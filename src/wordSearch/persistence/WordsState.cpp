// The found-words history. The history is kept as texts beside the record and put back into
// the record whenever it changes, so that the record always holds what would be saved.
#include "wordSearch/persistence/WordsState.h"

#include <algorithm>

namespace wordSearch {

WordsState::WordsState(platform::Storage& storage, platform::EventDispatcher* exitNotices)
    : GameState(storage, nullptr, exitNotices, Deferred{}) {
    start();
}

std::string WordsState::getBaseFilename() const { return "wordSearchWordStates.dat"; }

void WordsState::reset() {
    cleanup();
    mStates = amf3::Object{};
    mArrayOfFoundWords.clear();
    mArrayOfNewlyFoundWords.clear();
    storeFoundWords();
}

void WordsState::cleanup() {
    mArrayOfFoundWords.clear();
    mFoundWordSet.clear();
    GameState::cleanup();
}

void WordsState::load() {
    GameState::load();
    // An unreadable history falls back to the earlier version's, which is better than none;
    // the unreadable file itself is kept aside at the next save.
    if (currentFileDamaged()) restoreFromBaseSaveData();
    takeFoundWords();
}

void WordsState::restoreFromBaseSaveData() {
    GameState::restoreFromBaseSaveData();
    takeFoundWords();
}

bool WordsState::acceptsRecord(const amf3::Object& record) const {
    const amf3::Value* found = record.find(STATE_OF_FOUND_WORDS);
    if (!found) return true;
    const amf3::Array* list = found->array();
    if (!list || !list->associative.empty()) return false;
    return std::all_of(list->dense.begin(), list->dense.end(),
                       [](const amf3::Value& v) { return v.isString(); });
}

void WordsState::storeFoundWords() {
    mFoundWordSet = std::unordered_set<std::string>(mArrayOfFoundWords.begin(), mArrayOfFoundWords.end());
    setState(STATE_OF_FOUND_WORDS, amf3::Value::strings(mArrayOfFoundWords));
}

void WordsState::takeFoundWords() {
    mArrayOfFoundWords = getState(STATE_OF_FOUND_WORDS).asStrings();
    storeFoundWords();
}

void WordsState::resetArrayOfNewlyFoundWords() { mArrayOfNewlyFoundWords.clear(); }

void WordsState::addToNewlyFoundWordsArray(const std::string& word) {
    // Only the history is searched: a word matched twice in one game is new twice.
    if (mFoundWordSet.contains(word)) return;
    mArrayOfNewlyFoundWords.push_back(word);
}

void WordsState::moveNewlyFoundWordsToRegularList() {
    while (!mArrayOfNewlyFoundWords.empty()) {
        mArrayOfFoundWords.push_back(std::move(mArrayOfNewlyFoundWords.back()));
        mArrayOfNewlyFoundWords.pop_back();
    }
    storeFoundWords();
}

std::vector<std::string> WordsState::getDuplicateArrayOfNewlyFoundWords() const {
    return mArrayOfNewlyFoundWords;
}

std::string WordsState::getNewlyFoundWordAt(int index) const {
    if (index < 0 || index >= getNumberOfNewlyFoundWords()) return "";
    return mArrayOfNewlyFoundWords[static_cast<std::size_t>(index)];
}

}  // namespace wordSearch
