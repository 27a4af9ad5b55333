// Cleaning a player's list: folding accents, dropping spaces and hyphens, judging each word.
#include "wordSearch/model/wordlists/WordListCleaner.h"

#include <algorithm>
#include <map>

#include "base/Text.h"

namespace wordSearch {

namespace {

/// The plain letters of a Latin letter with a diacritic (or a ligature), or nullptr.
const char* foldedLetters(uint32_t cp) {
    // Built once, on the first call. The map never changes afterwards, so the pointers handed out
    // from it stay valid for the whole run.
    static const std::map<uint32_t, std::string> FOLDS = [] {
        std::map<uint32_t, std::string> m;
        // One plain letter per code point from `first`; '.' marks a character without one.
        auto table = [&m](uint32_t first, std::string_view letters) {
            for (size_t i = 0; i < letters.size(); ++i)
                if (letters[i] != '.') m[first + static_cast<uint32_t>(i)] = std::string(1, letters[i]);
        };
        // A letter's place in the string is its distance from 0xC0: é is 0xE9, 41 places on, where
        // the string holds 'e'. Adding or dropping one character shifts every letter after it.
        table(0xC0, "AAAAAA.CEEEEIIIIDNOOOOO.OUUUUY..aaaaaa.ceeeeiiiidnooooo.ouuuuy.y");
        table(0x100, "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi..JjKkkLlLlLlLlLlNnNnNnnNnOoOoOo..RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs");
        // Characters that become two letters cannot be written in the tables above, which hold one
        // per place, so they are '.' there and added here.
        for (const auto& [code, letters] : std::map<uint32_t, std::string>{
                 {0xC6, "AE"}, {0xE6, "ae"}, {0xDF, "ss"}, {0x152, "OE"}, {0x153, "oe"}, {0x132, "IJ"}, {0x133, "ij"}})
            m[code] = letters;
        return m;
    }();
    // ASCII has no entry either, so callers must deal with plain letters before asking.
    const auto it = FOLDS.find(cp);
    return it == FOLDS.end() ? nullptr : it->second.c_str();
}

/// Decodes one UTF-8 character at `i` (advancing it); a broken sequence reads as U+FFFD.
uint32_t nextCodePoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The leading bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A
    // continuation byte standing alone matches no pattern and gets 0.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // The size is tested before any later byte is read, so a character cut off by the end of the
    // text is never read past it. Stepping one byte keeps the caller's loop moving.
    if (length == 0 || i + length > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask drops the length bits. For é (0xC3 0xA9), 0xC3 & 0x1F is 3, and the loop then makes
    // (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) {
            // Only the first byte is skipped, so a good character right after a broken one is
            // still read: 0xC3 followed by 'A' gives U+FFFD, then 'A'.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += length;
    return cp;
}

std::string trimmed(std::string_view s) { return std::string(base::trim(s)); }

// True for an empty word too: a line of hyphens alone cleans to nothing, passes here and is then
// refused as too short.
bool allLetters(const std::string& word) {
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// describe() words the problems that need the grid size or the other word itself, and takes only
// the remaining ones from here.
const char* problemText(ListLineProblem problem) {
    switch (problem) {
        case ListLineProblem::TooShort: return "too short (3 letters at least)";
        case ListLineProblem::TooLong: return "too long for the grid";
        case ListLineProblem::NotLetters: return "not letters";
        case ListLineProblem::Duplicate: return "a duplicate";
        case ListLineProblem::Contained: return "contained in";
    }
    return "";
}

}  // namespace

// `gridSize` matters only for TooLong; the other problems read the same for every grid.
std::string RefusedListLine::describe(int gridSize) const {
    std::string out = "Line " + std::to_string(lineNumber) + " \"" + text + "\": ";
    switch (problem) {
        case ListLineProblem::TooLong:
            return out + "too long for a " + std::to_string(gridSize) + " x " + std::to_string(gridSize) + " grid";
        case ListLineProblem::Duplicate: return out + "a duplicate of " + other;
        case ListLineProblem::Contained: return out + "contained in " + other;
        default: return out + problemText(problem);
    }
}

std::string cleanListLine(std::string_view line) {
    std::string out;
    for (size_t i = 0; i < line.size();) {
        const uint32_t cp = nextCodePoint(line, i);
        // Dropped wherever they stand, so "ice-cream" and "ice cream" both become ICECREAM.
        // Besides the plain ones these are the Unicode hyphen, the non-breaking hyphen and the
        // no-break space.
        if (cp == ' ' || cp == '-' || cp == '\t' || cp == 0x2010 || cp == 0x2011 || cp == 0xA0) continue;
        // Other ASCII characters, such as digits and apostrophes, are kept as they are, which
        // makes allLetters() refuse the line later.
        if (cp < 0x80) {
            out += static_cast<char>(cp >= 'a' && cp <= 'z' ? cp - 'a' + 'A' : cp);
        } else if (const char* plain = foldedLetters(cp)) {
            // The folds keep the case of the original and may hold two letters, so each is raised
            // here: ß gives "ss", then "SS".
            for (const char* p = plain; *p; ++p) out += static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 'a' + 'A' : *p);
        } else {
            out += '?';  // no plain letter: the line is refused as not letters
        }
    }
    return out;
}

CleanedWordList cleanWordList(std::string_view text, ContainedWords contained) {
    // Left in, the mark would clean to '?' and the first line would be refused as not letters.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    struct Candidate {
        int line;
        std::string written;
        std::string word;
    };
    CleanedWordList list;
    std::vector<Candidate> candidates;
    int lineNumber = 0;
    size_t start = 0;
    // `<=` lets the loop see the piece after a final line feed; it is empty and skipped. The last
    // piece sets `start` to size + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // cleanListLine() keeps a carriage return, so one that outlived this trim would get the
        // word refused.
        const std::string written = trimmed(text.substr(start, end - start));
        // Counted before the blank-line test, so that the numbers match those of an editor.
        ++lineNumber;
        start = end + 1;
        if (written.empty()) continue;
        const std::string word = cleanListLine(written);
        // Letters are judged before length: "a1" is reported as not letters, not as too short.
        if (!allLetters(word)) {
            list.refused.push_back({lineNumber, written, ListLineProblem::NotLetters, ""});
        } else if (static_cast<int>(word.size()) < SHORTEST_LIST_WORD) {
            list.refused.push_back({lineNumber, written, ListLineProblem::TooShort, ""});
        } else {
            candidates.push_back({lineNumber, written, word});
        }
    }
    // Runs parallel to `candidates`. Refused entries are only marked, so indexes stay valid
    // through the passes below.
    std::vector<bool> usable(candidates.size(), true);
    for (size_t i = 0; i < candidates.size(); ++i) {
        // Compares cleaned words with the earlier lines only, so the first spelling stays and
        // later ones are refused: "Ice-cream" after "ice cream" is a duplicate.
        for (size_t k = 0; k < i && usable[i]; ++k) {
            if (candidates[k].word == candidates[i].word) {
                list.refused.push_back({candidates[i].line, candidates[i].written, ListLineProblem::Duplicate,
                                        candidates[k].word});
                usable[i] = false;
            }
        }
    }
    // Runs after the duplicates are marked, so a word is never refused on account of a line
    // already out.
    for (size_t i = 0; i < candidates.size() && contained == ContainedWords::Refused; ++i) {
        if (!usable[i]) continue;
        for (size_t k = 0; k < candidates.size(); ++k) {
            // Skipping refused words loses nothing: with PLANT, ANT, PLANTS, PLANT goes out first,
            // but ANT is still found in PLANTS.
            if (k == i || !usable[k] || candidates[k].word.size() <= candidates[i].word.size()) continue;
            if (candidates[k].word.find(candidates[i].word) != std::string::npos) {
                list.refused.push_back({candidates[i].line, candidates[i].written, ListLineProblem::Contained,
                                        candidates[k].word});
                usable[i] = false;
                break;
            }
        }
    }
    // The three vectors grow together; refusedFor() relies on the same index meaning the same line
    // in each.
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (!usable[i]) continue;
        list.words.push_back(candidates[i].word);
        list.mWordLines.push_back(candidates[i].line);
        list.mWordTexts.push_back(candidates[i].written);
    }
    // The passes above add refusals reason by reason; sorting by line number brings back file
    // order.
    std::stable_sort(list.refused.begin(), list.refused.end(),
                     [](const RefusedListLine& a, const RefusedListLine& b) { return a.lineNumber < b.lineNumber; });
    return list;
}

std::vector<std::string> CleanedWordList::wordsFitting(int gridSize) const {
    std::vector<std::string> out;
    // The words are plain A to Z, so their size in bytes is their number of letters.
    for (const std::string& word : words)
        if (static_cast<int>(word.size()) <= gridSize) out.push_back(word);
    return out;
}

std::vector<RefusedListLine> CleanedWordList::refusedFor(int gridSize) const {
    // Works on a copy: a word too long for this grid stays usable in the list for a larger one.
    std::vector<RefusedListLine> out = refused;
    for (size_t i = 0; i < words.size(); ++i) {
        if (static_cast<int>(words[i].size()) > gridSize)
            out.push_back({mWordLines[i], mWordTexts[i], ListLineProblem::TooLong, ""});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const RefusedListLine& a, const RefusedListLine& b) { return a.lineNumber < b.lineNumber; });
    return out;
}

}  // namespace wordSearch
