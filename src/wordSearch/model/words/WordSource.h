// Where a board's words come from: the built-in dictionary or a player's own list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "wordSearch/model/text/PackedStringList.h"

namespace wordSearch {

class Random;

/// The player's found words (upper case), looked up once per word drawn: the history itself.
using FoundWordSet = PackedStringList;

/// What board generation asks of a word list. The used-word record belongs to the board being
/// built: `restart` at the start of every board, `markWordAsUsed` for each word placed.
class WordSource {
public:
    virtual ~WordSource() = default;
    /// Number of words the source can offer (the ceiling of a board's word count).
    virtual int getNumberOfWords() const = 0;
    /// Words not yet placed on the current board.
    virtual int getNumberOfUnusedWords() const = 0;
    /// Records a word placed on the current board.
    virtual void markWordAsUsed(const std::string& word) = 0;
    /// Forgets the words of the previous board.
    virtual void restart() = 0;
    /// A word of minLength..maxLength not used on this board, drawn with `random`, preferring
    /// words whose upper-case form is not in `excluded`; nullopt when none is found.
    virtual std::optional<std::string> drawUnusedWord(int minLength, int maxLength,
                                                      const FoundWordSet* excluded,
                                                      Random& random) = 0;
    /// A short fingerprint of the words and their order: two sources with the same fingerprint
    /// deal the same boards.
    virtual uint32_t fingerprint() const = 0;
    /// True when words found on its boards join the player's found-words history.
    virtual bool countsTowardHistory() const = 0;
};

}  // namespace wordSearch
