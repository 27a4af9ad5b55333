// Reading the themes: the index's names, each theme file's title and cleaned words.
#include "wordSearch/model/themes/ThemeLibrary.h"

#include <algorithm>

#include "base/StorageFolder.h"
#include "base/Text.h"
#include "wordSearch/model/codes/BoardCode.h"
#include "wordSearch/model/codes/WordListFingerprint.h"
#include "wordSearch/model/wordlists/WordListCleaner.h"
#include "wordSearch/model/wordlists/WordListLibrary.h"

namespace wordSearch {

namespace {

// Changes ASCII letters only, whatever the locale; other bytes pass through unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

/// A name the index may give: it is also the file's name, so nothing that could reach another folder.
bool isThemeName(std::string_view name) {
    // The empty name needs its own test, since all_of is true for an empty range.
    return !name.empty() && name.size() <= ThemeLibrary::MAX_NAME &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
           });
}

std::string where(const std::string& file) { return std::string(ThemeLibrary::FOLDER) + "/" + file; }

}  // namespace

std::string themedTitle(std::string_view heading, std::string_view themeTitle) {
    return std::string(heading) + " \xC2\xB7 " + std::string(themeTitle);
}

int Theme::wordsFitting(int gridSize) const {
    // The length is counted in bytes and may equal the grid's size: for a grid of 12, a word of 12
    // counts and one of 13 does not.
    return static_cast<int>(
        std::count_if(words.begin(), words.end(), [gridSize](const std::string& w) { return static_cast<int>(w.size()) <= gridSize; }));
}

// Themes keep the order of the index. Only an unreadable index ends the reading early; a bad line
// or theme file adds a problem and the next line is still read.
ThemeLibrary ThemeLibrary::read(const ReadFile& readFile) {
    ThemeLibrary library;
    const std::optional<std::string> index = readFile(INDEX);
    if (!index) {
        library.mProblems.push_back(where(INDEX) + " is missing or cannot be read: no themes");
        return library;
    }
    std::string_view rest = *index;
    while (!rest.empty()) {
        // Without a newline, end is npos: the line is then all that remains, and rest becomes
        // empty, which ends the loop. The last line therefore needs no newline.
        const size_t end = rest.find('\n');
        const std::string_view line = base::trim(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (!isThemeName(line)) {
            // The quoted line is cut to MAX_NAME characters so that an overlong one does not swell
            // the message.
            library.mProblems.push_back(where(INDEX) + ": \"" + std::string(line.substr(0, MAX_NAME)) +
                                        "\" is not a theme name (letters, digits and -)");
        } else if (library.find(line)) {
            // The search ignores case, so "Birds" after "birds" is a repeat. It sees only themes
            // that were added: a name whose file was rejected is read again and reports its
            // problem again.
            library.mProblems.push_back(where(INDEX) + ": " + std::string(line) + " is named twice");
        } else {
            library.readTheme(std::string(line), readFile);
        }
    }
    return library;
}

// The theme is built apart and joins mThemes only after every check has passed. A failed check
// records one problem and leaves the library's themes as they were.
void ThemeLibrary::readTheme(const std::string& name, const ReadFile& readFile) {
    const std::string file = name + ".txt";
    const std::optional<std::string> text = readFile(file);
    if (!text) {
        mProblems.push_back(where(file) + " is missing or cannot be read");
        return;
    }
    const NamedListFile parts = splitNamedList(*text);
    Theme theme;
    theme.name = name;
    // A missing title and a blank one both become empty here, so the one test below rejects both.
    theme.title = parts.name ? std::string(base::trim(*parts.name)) : "";
    if (theme.title.empty()) {
        mProblems.push_back(where(file) + " has no title (a first line \"# Title\")");
        return;
    }
    // Cleaned as a player's list is, but a word inside another stays: a board never holds both.
    theme.words = cleanWordList(parts.list, ContainedWords::Kept).words;
    // Counted after cleaning, so entries the cleaner drops do not help a file reach the minimum.
    if (static_cast<int>(theme.words.size()) < FEWEST_WORDS) {
        mProblems.push_back(where(file) + " has " + std::to_string(theme.words.size()) + " words; a theme needs " +
                            std::to_string(FEWEST_WORDS));
        return;
    }
    // Taken from the cleaned words, the same ones a board gets, not from the file's raw text.
    theme.fingerprint = wordListFingerprint(theme.words);
    if (findByFingerprint(theme.fingerprint)) {
        // A code could not tell the two apart.
        mProblems.push_back(where(file) + " has the fingerprint of an earlier theme");
        // The theme named first in the index stays, which keeps findByFingerprint to at most one
        // match.
        return;
    }
    mThemes.push_back(std::move(theme));
}

ThemeLibrary ThemeLibrary::readFolder(const std::filesystem::path& folder) {
    // Capturing the folder by reference is enough, because read() calls the function only while it
    // runs and does not keep it.
    return read([&folder](const std::string& name) { return base::readWholeFile(folder / name); });
}

// The pointer leads into mThemes, so it must not be used after that list changes or is gone.
const Theme* ThemeLibrary::find(std::string_view name) const {
    for (const Theme& theme : mThemes)
        if (sameName(theme.name, name)) return &theme;
    return nullptr;
}

const Theme* ThemeLibrary::findByFingerprint(uint32_t fingerprint) const {
    for (const Theme& theme : mThemes)
        if (theme.fingerprint == fingerprint) return &theme;
    return nullptr;
}

const Theme* ThemeLibrary::ofBoard(const BoardCodeFields& fields) const {
    // The fingerprint is looked up only when the code names a theme as its source. Null therefore
    // means either another source or a theme this library does not hold.
    return fields.source == WordSourceKind::Theme ? findByFingerprint(fields.fingerprint) : nullptr;
}

std::string ThemeLibrary::listing() const {
    // The longest name sets the column: with a width of 7, a name of 3 letters gets 4 + 2 spaces,
    // so each title starts after 9 characters.
    size_t width = 0;
    for (const Theme& theme : mThemes) width = std::max(width, theme.name.size());
    std::string out;
    for (const Theme& theme : mThemes) {
        out += theme.name + std::string(width - theme.name.size() + 2, ' ') + theme.title + " (" +
               std::to_string(theme.words.size()) + " words)\n";
    }
    return out;
}

}  // namespace wordSearch
