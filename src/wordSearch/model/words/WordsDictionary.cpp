// The word list in memory: length buckets, random draws of unused words, the developer export.
#include "wordSearch/model/words/WordsDictionary.h"

#include <algorithm>

#include "base/Text.h"
#include "wordSearch/model/board/Letters.h"
#include "wordSearch/model/codes/WordListFingerprint.h"
#include "wordSearch/model/services/Random.h"

namespace wordSearch {

namespace {

// Gives one piece more than there are line feeds: "a\nb\n" yields "a", "b" and an empty piece, and
// an empty text yields one empty piece.
std::vector<std::string> splitAtLineFeeds(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            break;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string trimmed(std::string_view s) { return std::string(base::trim(s)); }

// Plain text order by 16-bit code units, as the word list was sorted when it was made.
std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        // The first byte sets the length and the bits it adds. A continuation byte standing alone
        // matches no case and is taken as a single unit.
        const auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = c;
        size_t len = 1;
        if (c >= 0xF0) { cp = c & 0x07; len = 4; }
        else if (c >= 0xE0) { cp = c & 0x0F; len = 3; }
        else if (c >= 0xC0) { cp = c & 0x1F; len = 2; }
        if (i + len > s.size()) len = 1;  // a truncated sequence: take the byte as it is
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if (cp >= 0x10000) {
            // Characters beyond 16 bits become a surrogate pair: U+1F600 less 0x10000 is 0xF600,
            // giving 0xD83D and 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

// Looks for the parts anywhere in the word, so "ly" rules out "flying" as well as "quickly". The
// parts are lower case, and `w` must be too.
bool containsAny(const std::string& w) {
    static const char* const FORBIDDEN[] = {":", ".", "'", "-", " ", "/", "ly", "sex", "kindle", "amazon"};
    for (const char* part : FORBIDDEN) {
        if (w.find(part) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

WordsDictionary::WordsDictionary(std::string_view text, Random& random) : mRandom(random) {
    std::vector<std::string> lines = splitAtLineFeeds(text);
    // Counts every line, empty and unusable ones included, so it can exceed getNumberOfWords().
    mNumberOfLines = static_cast<int>(lines.size());
    for (std::string& piece : lines) {
        // Must come before the test below, which would refuse every word of a text with CR LF line
        // ends.
        std::erase(piece, '\r');
        // Anything else (empty lines, punctuation, other scripts, stray bytes) could not be
        // placed on a board or shown as a word.
        if (!isUsableWord(piece)) continue;
        const int length = textLength(piece);
        // Copied into its bucket before the next line moves the text away; the other order would
        // store an empty string.
        if (length < NUMBER_OF_BUCKETS) mBuckets[static_cast<size_t>(length)].push_back(piece);
        mAllLines.push_back(std::move(piece));
    }
    // Taken from the usable words in the order of the text, so moving one line changes it.
    mFingerprint = wordListFingerprint(mAllLines);
}

// Only ASCII letters pass, so the size in bytes is also the number of letters.
bool WordsDictionary::isUsableWord(std::string_view line) {
    const auto size = static_cast<int>(line.size());
    if (size < SHORTEST_WORD_LENGTH || size > LONGEST_WORD_LENGTH) return false;
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// Counts 16-bit units: é is two bytes but one unit, and a four-byte character is two. For words
// that passed isUsableWord() it equals the size.
int WordsDictionary::textLength(std::string_view text) {
    int units = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += c >= 0xF0 ? 2 : 1;        // characters beyond the 16-bit plane take two units
    }
    return units;
}

// A length outside the buckets gives an empty list instead of an error. It is static so that the
// returned reference stays valid.
const std::vector<std::string>& WordsDictionary::bucket(int length) const {
    static const std::vector<std::string> NONE;
    if (length < 0 || length >= NUMBER_OF_BUCKETS) return NONE;
    return mBuckets[static_cast<size_t>(length)];
}

// Entries are kept raw here and are trimmed and lower-cased by buildFilteredDictionaryText().
// Without this call that export drops no word as a bad one.
void WordsDictionary::setBadWordsFilterData(std::string_view text) { mBadWords = splitAtLineFeeds(text); }

int WordsDictionary::getNumberOfWords() const { return static_cast<int>(mAllLines.size()); }

bool WordsDictionary::holdsWord(std::string_view word) const {
    // The upper-case copy is made on the first question and kept, so that call is slow and the
    // later ones are not. `word` must come in upper case.
    if (!mUpperCaseWords) {
        mUpperCaseWords.emplace();
        mUpperCaseWords->reserve(mAllLines.size(), 0);
        for (const std::string& line : mAllLines) mUpperCaseWords->push_back(toUpperCase(line));
    }
    return mUpperCaseWords->contains(word);
}

int WordsDictionary::getNumberOfUnusedWords() const {
    // Right only while each word of the list is marked once per board; marking a word twice would
    // take two off.
    return static_cast<int>(mAllLines.size()) - static_cast<int>(mUsedWords.size());
}

// isUsed() compares exact text, so the word must be passed in the spelling it was drawn in.
void WordsDictionary::markWordAsUsed(const std::string& word) { mUsedWords.push_back(word); }

void WordsDictionary::restart() { mUsedWords.clear(); }

bool WordsDictionary::isBucketEmpty(int length) const { return bucket(length).empty(); }

bool WordsDictionary::isUsed(const std::string& word) const {
    return std::find(mUsedWords.begin(), mUsedWords.end(), word) != mUsedWords.end();
}

std::optional<std::string> WordsDictionary::getRandomUnusedWord(int minLength, int maxLength,
                                                                const FoundWordSet* excluded) {
    return drawUnusedWord(minLength, maxLength, excluded, mRandom);
}

std::optional<std::string> WordsDictionary::drawUnusedWord(int minLength, int maxLength,
                                                           const FoundWordSet* excluded,
                                                           Random& random) {
    int longest = maxLength;  // shrinks while its bucket is empty
    // Draws by trial: each round picks a length, then one word of that bucket, and keeps it only
    // if it passes every test.
    for (int attempt = 0; attempt < NUMBER_OF_ATTEMPTS; ++attempt) {
        int length = longest;
        if (attempt > LAST_ATTEMPT_AT_LONGEST) {
            // Later rounds spread over the shorter lengths. With longest 8 and minLength 4, a draw
            // of 0.5 gives 6, and 0.9 gives 4.4, cut to 4.
            length = static_cast<int>(longest - random.next() * (longest - minLength));
        }
        if (length > 0 && !isBucketEmpty(length)) {
            const auto& words = bucket(length);
            // Relies on next() staying below 1; a 1 would index one past the end of the bucket.
            const auto index = static_cast<size_t>(random.next() * static_cast<double>(words.size()));
            const std::string& word = words[index];
            const int wordLength = textLength(word);
            // Found words are avoided in the early rounds only, so a player who has found nearly
            // everything still gets words. A null `excluded` avoids none.
            const bool honoursExcluded = attempt < ATTEMPTS_HONOURING_EXCLUDED && excluded != nullptr;
            // The length tests also turn down everything when minLength is above maxLength. The
            // used-word search and the history lookup cost more and come last; the history holds
            // upper case.
            if (wordLength >= minLength && wordLength <= longest && !isUsed(word) &&
                !(honoursExcluded && excluded->contains(toUpperCase(word)))) {
                return word;
            }
        }
        // Steps down once per round and stops one above minLength: from 6 with a minLength of 4 it
        // reaches 5 and stays there. Length 4 is then reached by the random lengths.
        if (isBucketEmpty(longest) && longest - 1 > minLength) --longest;
    }
    // The rounds ran out, which does not prove that no unused word of these lengths is left.
    return std::nullopt;
}

std::string WordsDictionary::buildFilteredDictionaryText() {
    std::vector<std::string> badWords;
    if (mBadWords) {
        // Normalised in place; a second export repeats this without changing anything.
        for (std::string& entry : *mBadWords) entry = toLowerCase(trimmed(entry));
        badWords = *mBadWords;
    }
    // Reorders mAllLines itself. The buckets and the fingerprint keep what the constructor gave
    // them, so draws do not change.
    std::stable_sort(mAllLines.begin(), mAllLines.end(),
                     [](const std::string& a, const std::string& b) { return toUtf16(a) < toUtf16(b); });
    std::string out;
    for (const std::string& line : mAllLines) {
        const std::string w = trimmed(toLowerCase(line));
        const int length = textLength(w);
        if (length < 3 || length > 15) continue;
        if (containsAny(w)) continue;
        const std::u16string units = toUtf16(w);
        // Reads the same backwards, like "level".
        if (std::u16string(units.rbegin(), units.rend()) == units) continue;  // a palindrome
        // Bad words must match the whole word, unlike the parts in containsAny().
        if (std::find(badWords.begin(), badWords.end(), w) != badWords.end()) continue;
        out += w;
        out += '\n';
    }
    return out;
}

}  // namespace wordSearch
