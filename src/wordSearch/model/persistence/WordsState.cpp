// The found-words history. The words are taken out of the record as it is read and written
// back into their place as it is saved, so that memory holds them once.
#include "wordSearch/model/persistence/WordsState.h"

#include <algorithm>

#include "libs/amf3/Writer.h"

namespace wordSearch {

WordsState::WordsState(base::StoreFolder& folder) : GameState(folder, nullptr, nullptr, Deferred{}) {
    start();
}

std::string WordsState::getBaseFilename() const { return "wordSearchWordStates.dat"; }

void WordsState::reset() {
    cleanup();
    mStates = amf3::Object{};
    mArrayOfNewlyFoundWords.clear();
    takeFoundWords();
}

void WordsState::cleanup() {
    mFoundWords.clear();
    mCounted = mWritten = 0;
    mReadWords.drop();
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
    // Undefined is the place of a list read straight into the history (only texts get there).
    if (found->isUndefined()) return mReadWords.taken;
    const amf3::Array* list = found->array();
    if (!list || !list->associative.empty()) return false;
    return std::all_of(list->dense.begin(), list->dense.end(),
                       [](const amf3::Value& v) { return v.isString(); });
}

amf3::TextsSink* WordsState::beginTexts() {
    mReadWords.drop();
    return &mReadWords;
}

void WordsState::dropTexts() { mReadWords.drop(); }

void WordsState::ReadWords::reserve(std::size_t count, std::size_t bytes) {
    // A record that names the list twice keeps the last, as a value read twice would.
    words.clear();
    taken = true;
    // Each text costs two bytes of input besides its characters.
    words.reserve(count, bytes > 2 * count ? bytes - 2 * count : 0);
}

void WordsState::ReadWords::drop() {
    words.clear();
    taken = false;
}

void WordsState::takeFoundWords() {
    const amf3::Value* stored = mStates.find(STATE_OF_FOUND_WORDS);
    if (stored && stored->isUndefined()) {
        // Read straight into the history as the file was read; otherwise this is the record
        // they were taken out of already.
        if (mReadWords.taken) {
            mFoundWords = std::move(mReadWords.words);
            mReadWords.drop();
            mCounted = mWritten = mFoundWords.size();
        }
        return;
    }
    mReadWords.drop();
    mFoundWords.clear();
    if (const amf3::Array* list = stored ? stored->array() : nullptr) {
        std::size_t characters = 0;
        for (const amf3::Value& word : list->dense) characters += word.asString().size();
        mFoundWords.reserve(list->dense.size(), characters);
        for (const amf3::Value& word : list->dense)
            if (word.isString()) mFoundWords.push_back(word.asString());
    }
    mCounted = mWritten = mFoundWords.size();
    // The place keeps its position among the record's members, so that a save writes the same
    // bytes as were read. No file holds undefined there (acceptsRecord wants a list).
    setState(STATE_OF_FOUND_WORDS, amf3::Value::undefined());
}

std::string WordsState::encodeRecord() const {
    if (!mStates.contains(STATE_OF_FOUND_WORDS)) return GameState::encodeRecord();
    const std::size_t count = std::min(mCounted, mFoundWords.size());
    // The packed list knows its repeats: the writer need not look each word up again.
    const amf3::TextsMember texts{STATE_OF_FOUND_WORDS, count, [this](std::size_t i) { return mFoundWords[i]; },
                                  [this](std::size_t i) { return mFoundWords.firstOf(i); },
                                  [this, count](std::string_view text) -> std::optional<std::size_t> {
                                      const auto first = mFoundWords.indexOf(text);
                                      if (first && *first < count) return first;
                                      return std::nullopt;
                                  }};
    return amf3::encode(mStates, &texts);
}

void WordsState::resetArrayOfNewlyFoundWords() { mArrayOfNewlyFoundWords.clear(); }

void WordsState::addToNewlyFoundWordsArray(const std::string& word) {
    // Only the history is searched: a word matched twice in one game is new twice.
    if (mFoundWords.contains(word)) return;
    mArrayOfNewlyFoundWords.push_back(word);
}

void WordsState::moveNewlyFoundWordsToRegularList() {
    const bool noneHeldBack = mCounted == mFoundWords.size();
    while (!mArrayOfNewlyFoundWords.empty()) {
        mFoundWords.push_back(mArrayOfNewlyFoundWords.back());
        mArrayOfNewlyFoundWords.pop_back();
    }
    if (noneHeldBack) countEveryWord();
}

void WordsState::appendCountedWords(const std::vector<std::string>& words) {
    for (const std::string& word : words) mFoundWords.push_back(word);
    countEveryWord();
}

std::vector<std::string> WordsState::getDuplicateArrayOfNewlyFoundWords() const {
    return mArrayOfNewlyFoundWords;
}

std::string WordsState::getNewlyFoundWordAt(int index) const {
    if (index < 0 || index >= getNumberOfNewlyFoundWords()) return "";
    return mArrayOfNewlyFoundWords[static_cast<std::size_t>(index)];
}

}  // namespace wordSearch
