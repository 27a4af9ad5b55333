// Kept word lists: one file per slot, its first line "# NAME", then the list as given.
#include "wordSearch/model/wordlists/WordListLibrary.h"

#include <algorithm>
#include <filesystem>

#include "base/Text.h"
#include "wordSearch/model/codes/WordListFingerprint.h"

namespace wordSearch {

namespace {

// splitNamedList() takes off exactly two characters, so a mark of another length needs a change
// there too.
constexpr const char* NAME_MARK = "# ";

}  // namespace

// Both parts are views into `file`, which must outlive them. Without the mark the whole file is
// the list.
NamedListFile splitNamedList(std::string_view file) {
    NamedListFile parts{std::nullopt, file};
    if (file.substr(0, 2) != NAME_MARK) return parts;
    const size_t end = file.find('\n');
    // "# Pets\nCAT" gives "Pets" and "CAT". With no line feed the rest of the file is the name and
    // the list is empty.
    parts.name = file.substr(2, end == std::string_view::npos ? std::string_view::npos : end - 2);
    parts.list = end == std::string_view::npos ? std::string_view() : file.substr(end + 1);
    return parts;
}

WordListLibrary::WordListLibrary(base::StoreFolder& folder) : mFolder(folder) {
    for (int slot = 1; slot <= MAX_LISTS; ++slot) load(slot);
}

std::string WordListLibrary::fileName(int slot) { return "wordList" + std::to_string(slot) + ".txt"; }

void WordListLibrary::load(int slot) {
    // The size limit leaves room for the name line on top of the list: mark, name and line feed
    // take at most 2 + 32 + 1 = 35 bytes, within the 40 allowed.
    const auto bytes = mFolder.read(fileName(slot));
    // A file that an earlier version kept without looking is no list: the slot reads empty.
    if (!bytes || bytes->size() > MAX_BYTES + MAX_NAME + 8 || !base::isUtf8Text(*bytes)) return;
    KeptWordList list;
    list.slot = slot;
    const NamedListFile parts = splitNamedList(*bytes);
    // The name goes through the same rules as in keep(), so a file edited by hand cannot bring in
    // a longer one.
    list.name = parts.name ? nameFromPath(std::string(*parts.name)) : "List " + std::to_string(slot);
    list.text = std::string(parts.list);
    // Cleaned without the name line, so line numbers in refusals count from the player's own first
    // line.
    list.cleaned = cleanWordList(list.text);
    list.fingerprint = wordListFingerprint(list.cleaned.words);
    mLists.push_back(std::move(list));
}

const KeptWordList* WordListLibrary::find(int slot) const {
    for (const KeptWordList& list : mLists)
        if (list.slot == slot) return &list;
    return nullptr;
}

const KeptWordList* WordListLibrary::findByFingerprint(uint32_t fingerprint) const {
    // Lists without a usable word are passed over, since they would all share one fingerprint. Of
    // two lists with the same words, the lower slot is returned.
    for (const KeptWordList& list : mLists)
        if (list.fingerprint == fingerprint && !list.cleaned.words.empty()) return &list;
    return nullptr;
}

std::optional<int> WordListLibrary::keep(const std::string& name, const std::string& text, std::string& why) {
    if (text.size() > MAX_BYTES) {
        why = TOO_LARGE_TEXT;
        return std::nullopt;
    }
    if (!base::isUtf8Text(text)) {
        why = NOT_TEXT_TEXT;
        return std::nullopt;
    }
    const std::string cleanName = nameFromPath(name);
    int slot = 0;
    // A list of the same name gives up its slot to the new one, so replacing works even when all
    // ten are taken.
    for (const KeptWordList& list : mLists)
        if (list.name == cleanName) slot = list.slot;
    // Takes the lowest free slot. One whose file load() passed over counts as free, and its file
    // is then overwritten.
    for (int s = 1; s <= MAX_LISTS && slot == 0; ++s)
        if (!find(s)) slot = s;
    if (slot == 0) {
        why = TEN_LISTS_TEXT;
        return std::nullopt;
    }
    // Written before mLists is touched, so a failed write leaves the lists in memory as they were.
    if (!mFolder.write(fileName(slot), NAME_MARK + cleanName + "\n" + text)) {
        why = NOT_SAVED_TEXT;
        return std::nullopt;
    }
    // load() appends without looking for an older entry of the slot, so that one has to go first.
    std::erase_if(mLists, [slot](const KeptWordList& list) { return list.slot == slot; });
    load(slot);
    // A refilled lower slot was appended at the end; lists() promises slot order.
    std::sort(mLists.begin(), mLists.end(), [](const auto& a, const auto& b) { return a.slot < b.slot; });
    return slot;
}

bool WordListLibrary::remove(int slot) {
    if (!find(slot)) return false;
    mFolder.remove(fileName(slot));
    std::erase_if(mLists, [slot](const KeptWordList& list) { return list.slot == slot; });
    return true;
}

std::string WordListLibrary::nameFromPath(const std::string& path) {
    // "lists/my_pets.txt" gives the stem "my_pets" and, with the underscore replaced below, "my
    // pets".
    std::string stem = std::filesystem::path(path).stem().string();
    if (path.find('/') == std::string::npos && path.find('.') == std::string::npos) stem = path;
    std::string name;
    for (char c : stem) {
        // Drops control characters and every byte of a non-ASCII character, so no half of one can
        // remain. Dropped bytes do not count toward MAX_NAME.
        if (c >= 0x20 && c < 0x7F) name += c == '_' ? ' ' : c;
        if (name.size() >= MAX_NAME) break;
    }
    // Edges are trimmed after the cut, which may itself have left a space at the end.
    const auto isEdge = [](char c) { return c == ' ' || c == '.'; };
    while (!name.empty() && isEdge(name.back())) name.pop_back();
    while (!name.empty() && isEdge(name.front())) name.erase(name.begin());
    return name.empty() ? "My list" : name;
}

}  // namespace wordSearch
