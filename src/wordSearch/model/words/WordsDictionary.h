// The word list in memory: length buckets, random draws of unused words, the developer export.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wordSearch/model/words/WordSource.h"

namespace wordSearch {

class Random;

class WordsDictionary : public WordSource {
public:
    /// Lengths 0..79 have a bucket; longer lines are counted but never drawn.
    static constexpr int NUMBER_OF_BUCKETS = 80;
    /// Draws made by one getRandomUnusedWord call before it gives up.
    static constexpr int NUMBER_OF_ATTEMPTS = 80;
    /// From this attempt on, the excluded list is ignored.
    static constexpr int ATTEMPTS_HONOURING_EXCLUDED = 10;
    /// Up to this attempt the longest allowed length is drawn.
    static constexpr int LAST_ATTEMPT_AT_LONGEST = 20;
    /// Lines kept: letters A to Z only, as long as a board can hold (the shortest word a board
    /// asks for, the side of the largest grid).
    static constexpr int SHORTEST_WORD_LENGTH = 3;
    static constexpr int LONGEST_WORD_LENGTH = 20;
    /// The fewest words a board holds; a dictionary with fewer usable words cannot start.
    static constexpr int MINIMUM_NUMBER_OF_WORDS = 3;

    /// Builds the dictionary from the whole file text, keeping the usable lines only
    /// (isUsableWord); getRandomUnusedWord draws from `random`.
    WordsDictionary(std::string_view text, Random& random);

    /// Keeps the bad-word list (the text split at line feeds) for the export.
    void setBadWordsFilterData(std::string_view text);
    /// Number of usable words the file held.
    int getNumberOfWords() const override;
    /// Every line of the file, the empty and the unusable ones too (a final line feed ends one
    /// more, empty line): the dictionary's word count as the statistics divide by it. Draws
    /// take only the usable words (getNumberOfWords).
    int getNumberOfLines() const { return mNumberOfLines; }
    /// True when `word` is the upper-case form of a usable word, as the history holds the
    /// words found ("APPLE" for "apple").
    bool holdsWord(std::string_view word) const;
    /// Whether a board can be dealt from this dictionary at all.
    bool hasEnoughWords() const { return getNumberOfWords() >= MINIMUM_NUMBER_OF_WORDS; }
    /// A line of letters A to Z, SHORTEST_WORD_LENGTH to LONGEST_WORD_LENGTH of them.
    static bool isUsableWord(std::string_view line);
    /// Number of lines minus the number of words marked used on this board.
    int getNumberOfUnusedWords() const override;
    /// Records a word placed on the current board.
    void markWordAsUsed(const std::string& word) override;
    /// Forgets the words of the previous board.
    void restart() override;
    /// A random word of length minLength..maxLength not used on this board, preferring words
    /// whose upper-case form is not in `excluded`; nullopt after 80 failed draws.
    std::optional<std::string> getRandomUnusedWord(int minLength, int maxLength,
                                                   const FoundWordSet* excluded = nullptr);
    /// getRandomUnusedWord with the draws taken from `random` (a board's own source).
    std::optional<std::string> drawUnusedWord(int minLength, int maxLength, const FoundWordSet* excluded,
                                              Random& random) override;
    /// The fingerprint of every line in file order.
    uint32_t fingerprint() const override { return mFingerprint; }
    /// Dictionary finds join the found-words history.
    bool countsTowardHistory() const override { return true; }
    /// The filtered, sorted, lower-cased export text (one word and a line feed each), which the
    /// game offers through the save-file dialog as "dict.txt".
    std::string buildFilteredDictionaryText();

    /// Length of a text in 16-bit text units (UTF-8 input; 4-byte sequences count two).
    static int textLength(std::string_view text);
    /// The words of one bucket, in file order (tests and tools).
    const std::vector<std::string>& bucket(int length) const;

private:
    bool isBucketEmpty(int length) const;
    bool isUsed(const std::string& word) const;

    Random& mRandom;
    std::vector<std::string> mAllLines;
    std::array<std::vector<std::string>, NUMBER_OF_BUCKETS> mBuckets;
    std::vector<std::string> mUsedWords;
    std::optional<std::vector<std::string>> mBadWords;
    uint32_t mFingerprint = 0;
    int mNumberOfLines = 0;
    /// The usable words in upper case, made at the first holdsWord (the start-up does without).
    mutable std::optional<PackedStringList> mUpperCaseWords;
};

}  // namespace wordSearch
