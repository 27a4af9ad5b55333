// Everything that deals one board again: its seed, size, density, directions and word source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wordSearch {

struct BoardParameters {
    /// The word source of boards dealt from the dictionary.
    static constexpr const char* DICTIONARY = "dictionary";

    /// Seeds the board's own random source.
    uint64_t seed = 0;
    /// Rows and columns (the grid is square).
    int size = 12;
    /// The word density setting.
    int density = 12;
    /// Compass names, in the order of the setting (the first decides the anchor step).
    std::vector<std::string> directions{"E", "S", "NE", "SE"};
    std::string wordSource = DICTIONARY;

    bool operator==(const BoardParameters&) const = default;
};

/// The seed of board `index` of a batch dealt from `batchSeed`: well spread, so that boards of
/// neighbouring batch seeds share nothing, and small enough for a board code to hold.
uint64_t boardSeedInBatch(uint64_t batchSeed, uint64_t index);

}  // namespace wordSearch
