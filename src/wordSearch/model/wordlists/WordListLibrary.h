// The player's own word lists, kept as text files in the storage folder (beside the three
// stores, never inside them): up to ten named lists, "wordList1.txt" to "wordList10.txt".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/RegularFile.h"
#include "base/StoreFolder.h"
#include "wordSearch/model/wordlists/WordListCleaner.h"

namespace wordSearch {

/// A list file's two parts: the name on its first line ("# NAME"), when it has one, and the list.
struct NamedListFile {
    std::optional<std::string_view> name;  ///< as written, without the mark
    std::string_view list;
};
/// Splits a list file (a kept list's, a theme's) into its name and its list.
NamedListFile splitNamedList(std::string_view file);

struct KeptWordList {
    int slot = 0;            ///< 1 .. WordListLibrary::MAX_LISTS
    std::string name;
    std::string text;        ///< the file as the player gave it
    CleanedWordList cleaned;
    uint32_t fingerprint = 0;
};

class WordListLibrary {
public:
    static constexpr int MAX_LISTS = 10;
    /// Longest list name kept, in characters.
    static constexpr size_t MAX_NAME = 32;
    /// Largest list file taken, in bytes (the cap of every file a player names).
    static constexpr size_t MAX_BYTES = base::MAX_PLAYER_FILE_BYTES;
    /// Why a list is refused.
    static constexpr const char* TOO_LARGE_TEXT = "That file is too large for a word list";
    static constexpr const char* NOT_TEXT_TEXT = "That file is not a text file";
    static constexpr const char* TEN_LISTS_TEXT = "Ten lists are kept already: remove one first";
    static constexpr const char* NOT_SAVED_TEXT = "The list could not be saved";

    /// Reads the kept lists.
    explicit WordListLibrary(base::StoreFolder& folder);

    /// The kept lists in slot order.
    const std::vector<KeptWordList>& lists() const { return mLists; }
    const KeptWordList* find(int slot) const;
    const KeptWordList* findByFingerprint(uint32_t fingerprint) const;
    /// Keeps `text` under `name` (a list of the same name is replaced) and returns its slot; with
    /// ten lists kept already, a file too large or one that is not UTF-8 text (NUL bytes,
    /// invalid sequences: a binary file), nullopt and `why` says so.
    std::optional<int> keep(const std::string& name, const std::string& text, std::string& why);
    /// Forgets a list and removes its file.
    bool remove(int slot);
    /// A list name from a file path: its name without folders and extension, printable ASCII
    /// only, at most MAX_NAME characters; "My list" when nothing is left.
    static std::string nameFromPath(const std::string& path);

private:
    static std::string fileName(int slot);
    void load(int slot);

    base::StoreFolder& mFolder;
    std::vector<KeptWordList> mLists;
};

}  // namespace wordSearch
