// One board dealt from its parameters alone: a random source of its own seeded with the board
// seed, the word source, and no found-words history. The same parameters deal the same board.
#pragma once

#include <cstdint>
#include <ostream>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/Random.h"
#include "wordSearch/puzzle/generation/BoardBuild.h"
#include "wordSearch/puzzle/generation/BoardParameters.h"

namespace wordSearch {

class WordSource;

class GeneratedBoard {
public:
    /// Deals the whole board at once from `source`.
    GeneratedBoard(BoardParameters parameters, WordSource& source);

    const BoardParameters& parameters() const { return mParameters; }
    const LetterGrid& letters() const { return mBuild.letters(); }
    const PlacedWords& words() const { return mBuild.words(); }
    /// How many words the board tried to place.
    int target() const { return mTarget; }

    /// One line of JSON: the parameters, the board's code, the letters row by row, the words in the order they
    /// were placed, and each word's run (start row and column, direction, length).
    std::string toJson() const;
    /// The board's code (see BoardCode), or nullopt when a parameter lies outside what a code holds.
    std::optional<std::string> code() const;

private:
    BoardParameters mParameters;
    platform::Random mRandom;
    BoardBuild mBuild;
    uint32_t mFingerprint = 0;
    int mTarget = 0;
};

/// Deals `count` boards with the options of `options` (its seed ignored), board i with the seed
/// boardSeedInBatch(batchSeed, i), and writes each as one JSON line.
void writeBoardBatch(std::ostream& out, const BoardParameters& options, uint64_t batchSeed, int count,
                     WordSource& source);

}  // namespace wordSearch
