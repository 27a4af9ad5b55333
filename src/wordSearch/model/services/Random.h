// The one random source of the game: seedable, identical on every machine.
#pragma once

#include <cstdint>

namespace wordSearch {

/// xoshiro256** seeded through splitmix64; next() maps 53 raw bits to [0, 1) by hand so that a
/// seed gives the same sequence with every standard library.
class Random {
public:
    explicit Random(uint64_t seed = 0x5EED);
    void seed(uint64_t s);
    /// Uniform in [0, 1).
    double next();
    /// The whole part of next() * n: one of 0..n-1 (0 when n <= 0).
    int nextInt(int n);
    uint64_t nextRaw();

private:
    uint64_t mS[4];
};

}  // namespace wordSearch
