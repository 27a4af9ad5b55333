// Where a board's words come from: the dictionary, or any other list that hands out unused
// words of a length range and remembers the ones the board placed.
#pragma once

#include <optional>
#include <string>
#include <unordered_set>

namespace platform {
class Random;
}

namespace wordSearch {

/// The player's found words (upper case), looked up once per word drawn.
using FoundWordSet = std::unordered_set<std::string>;

class WordSource {
public:
    virtual ~WordSource() = default;
    /// How many words the source holds.
    virtual int getNumberOfWords() const = 0;
    /// How many of them the current board has not used.
    virtual int getNumberOfUnusedWords() const = 0;
    /// A random word of minLength..maxLength letters that the board has not used, drawn with
    /// `random`, preferring words whose upper-case form is not in `excluded`; nullopt when none.
    virtual std::optional<std::string> getRandomUnusedWord(int minLength, int maxLength, const FoundWordSet* excluded,
                                                           platform::Random& random) = 0;
    /// Records a word placed on the current board.
    virtual void markWordAsUsed(const std::string& word) = 0;
    /// Forgets the words of the previous board.
    virtual void restart() = 0;
};

}  // namespace wordSearch
