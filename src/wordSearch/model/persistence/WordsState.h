// The found-words history: every word found in a completed game, and the words new in the game
// being played, which join the history when it is completed.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/text/PackedStringList.h"

namespace wordSearch {

/// The history store, kept in "wordSearchWordStates.dat1.1.dat" and saved unconditionally.
/// The history is held once, packed (it grows with every game, by design): the record keeps
/// only its place, undefined under STATE_OF_FOUND_WORDS, and a save writes the words there.
///
/// The file need never run ahead of the statistics: the words that a completed game appends
/// can be held back (holdBackFrom) until the settings file counts that game (countEveryWord),
/// so that a stop at any moment leaves no word in the history of a game not counted.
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
    /// Appends the newly found words to the history, last found first, and empties them. A
    /// save writes them, unless words before them are held back.
    void moveNewlyFoundWordsToRegularList();
    /// Saves write the words from `index` on only after countEveryWord(): they belong to a game
    /// that the settings file may not count yet.
    void holdBackFrom(std::size_t index) { mCounted = std::min(mCounted, index); }
    /// The settings file now counts every game whose words the history holds: from now on a
    /// save writes them all.
    void countEveryWord() { mCounted = mFoundWords.size(); }
    /// Appends words of games the settings file counts already (a commit finished at start).
    void appendCountedWords(const std::vector<std::string>& words);
    /// True when the file holds every word of the history, as far as the saves have told.
    bool allWordsWritten() const { return mWritten == mFoundWords.size(); }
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
    /// The record with the history in its place: the words the statistics count.
    std::string encodeRecord() const override;
    amf3::TextsSink* beginTexts() override;
    void dropTexts() override;
    void saved() override { mWritten = mCounted; }

private:
    /// Takes the history's words straight from the file as it is read.
    class ReadWords : public amf3::TextsSink {
    public:
        std::string_view member() const override { return STATE_OF_FOUND_WORDS; }
        void reserve(std::size_t count, std::size_t bytes) override;
        void add(std::span<const std::string_view> texts) override { words.append(texts); }
        void drop();
        PackedStringList words;
        bool taken = false;  ///< the record just read had its list here
    };

    /// Takes the history out of a record just read (an absent one is empty), leaving its
    /// place; a record it was already taken out of keeps the history as it is.
    void takeFoundWords();

    PackedStringList mFoundWords;
    std::vector<std::string> mArrayOfNewlyFoundWords;
    ReadWords mReadWords;
    /// The first words of the history that a save writes: those of games the statistics count.
    std::size_t mCounted = 0;
    /// The first words of the history that the file holds.
    std::size_t mWritten = 0;
};

}  // namespace wordSearch
