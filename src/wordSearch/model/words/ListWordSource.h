// The words of a player's own list as a board's word source.
#pragma once

#include <string>
#include <vector>

#include "wordSearch/model/words/WordSource.h"

namespace wordSearch {

/// Offers the words of a cleaned list that fit the grid: each draw is one of the longest unused
/// words within the allowed maximum, so that as many of the list's words as fit end up on the
/// board (the same placement and overlap rules then apply as to dictionary words).
class ListWordSource : public WordSource {
public:
    /// `words`: the cleaned list (upper case, file order); words longer than `gridSize` are left out.
    ListWordSource(const std::vector<std::string>& words, int gridSize);

    int getNumberOfWords() const override { return static_cast<int>(mWords.size()); }
    int getNumberOfUnusedWords() const override;
    void markWordAsUsed(const std::string& word) override;
    void restart() override { mUsed.clear(); }
    /// Ignores `excluded`: a player's list has no history.
    std::optional<std::string> drawUnusedWord(int minLength, int maxLength, const FoundWordSet* excluded,
                                              Random& random) override;
    /// The fingerprint of the whole cleaned list, whatever the grid.
    uint32_t fingerprint() const override { return mFingerprint; }
    bool countsTowardHistory() const override { return false; }

private:
    bool isUsed(const std::string& word) const;

    std::vector<std::string> mWords;  ///< lower case, as the dictionary holds words
    std::vector<std::string> mUsed;
    uint32_t mFingerprint;
};

}  // namespace wordSearch
