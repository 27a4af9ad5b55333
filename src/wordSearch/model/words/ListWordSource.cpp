// A list as a word source: uniform draws among the unused words the draw rule allows.
#include "wordSearch/model/words/ListWordSource.h"

#include <algorithm>

#include "wordSearch/model/board/Letters.h"
#include "wordSearch/model/codes/WordListFingerprint.h"
#include "wordSearch/model/services/Random.h"

namespace wordSearch {

ListWordSource::ListWordSource(const std::vector<std::string>& words, int gridSize, Draw draw)
    : mFingerprint(wordListFingerprint(words)), mDraw(draw) {
    for (const std::string& word : words)
        if (static_cast<int>(word.size()) <= gridSize) mWords.push_back(toLowerCase(word));
}

int ListWordSource::getNumberOfUnusedWords() const {
    return static_cast<int>(std::count_if(mWords.begin(), mWords.end(), [this](const std::string& w) { return !isUsed(w); }));
}

void ListWordSource::markWordAsUsed(const std::string& word) { mUsed.push_back(toLowerCase(word)); }

bool ListWordSource::isUsed(const std::string& word) const {
    return std::find(mUsed.begin(), mUsed.end(), word) != mUsed.end();
}

std::optional<std::string> ListWordSource::drawUnusedWord(int minLength, int maxLength, const FoundWordSet*,
                                                         Random& random) {
    if (mDraw == Draw::WithinLengths) {
        std::vector<const std::string*> fitting;
        for (const std::string& word : mWords) {
            const auto length = static_cast<int>(word.size());
            if (!isUsed(word) && length >= minLength && length <= maxLength) fitting.push_back(&word);
        }
        if (!fitting.empty()) return *fitting[static_cast<size_t>(random.nextInt(static_cast<int>(fitting.size())))];
    }
    // The longest words first, whatever the shortest length asked for: the allowed maximum shrinks
    // as the board fills, and a long word left for later would no longer be asked for.
    std::vector<const std::string*> longest;
    size_t longestLength = 0;
    for (const std::string& word : mWords) {
        if (isUsed(word) || static_cast<int>(word.size()) > maxLength || word.size() < longestLength) continue;
        if (word.size() > longestLength) {
            longestLength = word.size();
            longest.clear();
        }
        longest.push_back(&word);
    }
    if (longest.empty()) return std::nullopt;
    return *longest[static_cast<size_t>(random.nextInt(static_cast<int>(longest.size())))];
}

}  // namespace wordSearch
