// FNV-1a, folded: cheap, stable on every machine, and enough to tell lists apart in a code.
#include "wordSearch/model/codes/WordListFingerprint.h"

namespace wordSearch {

uint32_t wordListFingerprint(const std::vector<std::string>& words) {
    uint32_t hash = 2166136261u;
    auto add = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 16777619u;
    };
    for (const std::string& word : words) {
        for (char c : word) add(static_cast<unsigned char>(c));
        add('\n');
    }
    return (hash ^ (hash >> FINGERPRINT_BITS)) & ((1u << FINGERPRINT_BITS) - 1);
}

}  // namespace wordSearch
