// xoshiro256** with splitmix64 seeding; the [0, 1) mapping is done by hand for reproducibility.
#include "wordSearch/model/services/Random.h"

namespace wordSearch {

namespace {
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Needs k from 1 to 63: with 0 the right shift would be by 64, which is undefined.
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random::Random(uint64_t seed) { this->seed(seed); }

void Random::seed(uint64_t s) {
    // Each call advances s, so the four words come from different inputs and cannot all be zero, a
    // state xoshiro would never leave.
    for (auto& word : mS) word = splitmix64(s);
}

uint64_t Random::nextRaw() {
    uint64_t result = rotl(mS[1] * 5, 7) * 9;
    uint64_t t = mS[1] << 17;
    mS[2] ^= mS[0];
    mS[3] ^= mS[1];
    mS[1] ^= mS[2];
    mS[0] ^= mS[3];
    mS[2] ^= t;
    mS[3] = rotl(mS[3], 45);
    return result;
}

double Random::next() { return static_cast<double>(nextRaw() >> 11) * 0x1.0p-53; }

int Random::nextInt(int n) {
    // Returns without drawing, so the sequence does not move on.
    if (n <= 0) return 0;
    int r = static_cast<int>(next() * n);
    return r < n ? r : n - 1;
}

}  // namespace wordSearch
