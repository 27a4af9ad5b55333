// Helpers of the model's tests: synthetic dictionaries.
#pragma once

#include <cstdint>
#include <string>

#include "wordSearch/model/services/Random.h"

namespace wordSearch::testing {

/// A dictionary text of `count` random lower-case words of 3 to 15 letters (a to z).
inline std::string syntheticDictionary(uint64_t seed, int count) {
    wordSearch::Random random(seed);
    std::string text;
    for (int i = 0; i < count; ++i) {
        const int length = 3 + random.nextInt(13);
        for (int k = 0; k < length; ++k) text += static_cast<char>('a' + random.nextInt(26));
        text += '\n';
    }
    return text;
}

}  // namespace wordSearch::testing
