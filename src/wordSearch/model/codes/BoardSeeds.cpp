// Where board seeds come from.
#include "wordSearch/model/codes/BoardSeeds.h"

#include "wordSearch/model/codes/BoardCode.h"

namespace wordSearch {

uint32_t boardSeedInBatch(uint64_t batchSeed, uint64_t index) {
    // splitmix64 of the batch seed stepped `index + 1` times.
    uint64_t z = batchSeed + (index + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) & BoardCodeFields::SEED_MASK);
}

uint32_t candidateSeed(uint32_t boardSeed, int index) {
    if (index <= 0) return boardSeed;
    // A batch of its own for each board seed: the high word marks it apart from run seeds.
    constexpr uint64_t CANDIDATES = uint64_t{0xCA9D1DA7} << 32;
    return boardSeedInBatch(CANDIDATES | boardSeed, static_cast<uint64_t>(index - 1));
}

}  // namespace wordSearch
