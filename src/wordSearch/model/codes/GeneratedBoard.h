// One board dealt from its code's fields alone: a random source of its own seeded with the board
// seed, the word source, and no found-words history. The same fields deal the same board, in the
// game (dealBoard, the board screen) and in --generate's JSON lines. (A board dealt around the
// player's found words is the one exception: it has no code.)
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "wordSearch/model/codes/BoardCode.h"
#include "wordSearch/model/codes/BoardSeeds.h"
#include "wordSearch/model/generation/BoardBuild.h"
#include "wordSearch/model/services/Random.h"

namespace wordSearch {

class WordSource;

class GeneratedBoard {
public:
    /// Deals the whole board at once from `source`, whose fingerprint the fields take; with
    /// `aroundWords`, around those words (the excluded list of the first draws), and then the
    /// board has no code.
    GeneratedBoard(BoardCodeFields fields, WordSource& source, const FoundWordSet* aroundWords = nullptr);

    const BoardCodeFields& fields() const { return mFields; }
    const LetterGrid& letters() const { return mBuild.letters(); }
    const PlacedWords& words() const { return mBuild.words(); }
    /// How many words the board tried to place.
    int target() const { return mTarget; }
    /// The board's code, or nullopt when a field lies outside what a code holds or the board
    /// was dealt around found words.
    std::optional<std::string> code() const {
        return mDealtAround ? std::nullopt : BoardCode::encode(mFields);
    }

    /// One line of JSON: the fields (with `theme`, the name of a theme board's theme), the board's
    /// code, the letters row by row, the words in the order they were placed, and each word's run
    /// (start row and column, direction, length).
    std::string toJson(std::string_view theme = {}) const;

private:
    BoardCodeFields mFields;
    Random mRandom;
    BoardBuild mBuild;
    int mTarget = 0;
    bool mDealtAround = false;
};

/// Deals `count` boards with the fields of `options` (its seed ignored), each with the next
/// seed of BoardSeeds(batchSeed), and writes each as one JSON line (naming `theme`, if any).
void writeBoardBatch(std::ostream& out, const BoardCodeFields& options, uint64_t batchSeed, int count,
                     WordSource& source, std::string_view theme = {});

}  // namespace wordSearch
