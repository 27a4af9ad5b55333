// The game's one random source: a known sequence for a seed, reseeding, ranges.
#include <gtest/gtest.h>

#include <vector>

#include "wordSearch/model/services/Random.h"

namespace wordSearch {
namespace {

TEST(Random, KnownSequenceForASeed) {
    // Reference values from an independent implementation of xoshiro256** / splitmix64.
    Random r(0);
    EXPECT_EQ(r.nextRaw(), 0x99EC5F36CB75F2B4ULL);
    EXPECT_EQ(r.nextRaw(), 0xBF6E1F784956452AULL);
    EXPECT_EQ(r.nextRaw(), 0x1A5F849D4933E6E0ULL);
    Random s(42);
    EXPECT_DOUBLE_EQ(s.next(), 0.08386297105988216);
    Random t(0x5EED);
    EXPECT_DOUBLE_EQ(t.next(), 0.9343863391160464);
}

TEST(Random, ReseedingRepeatsAndValuesStayInRange) {
    Random r(7);
    std::vector<double> first;
    for (int i = 0; i < 5; ++i) first.push_back(r.next());
    r.seed(7);
    for (double v : first) EXPECT_EQ(r.next(), v);
    std::vector<int> counts(25, 0);
    for (int i = 0; i < 10000; ++i) {
        double v = r.next();
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 1);
        int k = r.nextInt(25);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 25);
        ++counts[size_t(k)];
    }
    for (int c : counts) EXPECT_GT(c, 0);
    EXPECT_EQ(r.nextInt(0), 0);
    EXPECT_EQ(r.nextInt(-3), 0);
}

}  // namespace
}  // namespace wordSearch
