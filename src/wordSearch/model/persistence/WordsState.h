// The found-words history: every word found in a completed game, and the words new in the game
// being played, which join the history when it is completed.
#pragma once

#include <string>
#include <vector>

#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/text/PackedStringList.h"

namespace wordSearch {

/// The history store, kept in "wordSearchWordStates.dat1.1.dat" and saved unconditionally.
/// The history is held once, packed (it grows with every game, by design): the record keeps
/// only its place, undefined under STATE_OF_FOUND_WORDS, and a save writes the words there.
class WordsState : public GameState {
public:
    /// The record's one key, holding the history in the file (undefined in memory).
    static constexpr const char* STATE_OF_FOUND_WORDS = "STATE_OF_FOUND_WORDS";

    /// Empty lists, then the file from `folder`.
    explicit WordsState(base::StoreFolder& folder);

    /// cleanup(); an empty record holding an empty history; no newly found words.
    void reset() override;
    /// The base load (an unreadable current file also falls back to the earlier version's),
    /// then the history from the record.
    void load() override;
    /// The base restore, then the history from the record.
    void restoreFromBaseSaveData() override;
    /// Empties the history, then the base cleanup.
    void cleanup() override;
    std::string getBaseFilename() const override;

    /// Forgets the newly found words (a new board).
    void resetArrayOfNewlyFoundWords();
    /// Appends `word` to the newly found words unless the history holds it (exact match).
    void addToNewlyFoundWordsArray(const std::string& word);
    /// Appends the newly found words to the history, last found first, and empties them.
    void moveNewlyFoundWordsToRegularList();
    /// A copy of the newly found words, in the order found.
    std::vector<std::string> getDuplicateArrayOfNewlyFoundWords() const;
    /// The newly found word at `index`, or "" outside the list.
    std::string getNewlyFoundWordAt(int index) const;
    int getNumberOfNewlyFoundWords() const { return static_cast<int>(mArrayOfNewlyFoundWords.size()); }
    const std::vector<std::string>& getArrayOfNewlyFoundWords() const { return mArrayOfNewlyFoundWords; }
    int getNumberOfFoundWords() const { return static_cast<int>(mFoundWords.size()); }
    /// The history, oldest first, with exact lookups that do not slow down as it grows.
    const PackedStringList& getArrayOFoundWords() const { return mFoundWords; }

    std::string contents() const override { return "found words"; }

protected:
    const SettingsRegistry::Setting* settingOf(const std::string&) const override { return nullptr; }
    /// The history, when present, must be a list of texts.
    bool acceptsRecord(const amf3::Object& record) const override;
    /// The record with the history in its place.
    std::string encodeRecord() const override;

private:
    /// Takes the history out of a record just read (an absent one is empty), leaving its
    /// place; a record it was already taken out of keeps the history as it is.
    void takeFoundWords();

    PackedStringList mFoundWords;
    std::vector<std::string> mArrayOfNewlyFoundWords;
};

}  // namespace wordSearch
