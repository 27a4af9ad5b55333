// The words of a player's own list, or of a theme, as a board's word source.
#pragma once

#include <string>
#include <vector>

#include "wordSearch/model/words/WordSource.h"

namespace wordSearch {

/// Offers the words of a cleaned list that fit the grid (the same placement and overlap rules
/// then apply as to dictionary words). A list's finds never join the found-words history.
class ListWordSource : public WordSource {
public:
    /// How a draw picks among the unused words.
    enum class Draw {
        /// One of the longest within the allowed maximum, so that as many of a player's list's
        /// words as fit end up on the board.
        LongestFirst,
        /// Any within the asked lengths, so that a theme's boards vary; the longest below them
        /// when none is left there.
        WithinLengths,
    };

    /// `words`: the cleaned list (upper case, file order); words longer than `gridSize` are left out.
    ListWordSource(const std::vector<std::string>& words, int gridSize, Draw draw = Draw::LongestFirst);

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
    Draw mDraw;
};

}  // namespace wordSearch
