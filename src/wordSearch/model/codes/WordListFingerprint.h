// A short fingerprint of a word list: the words and their order, in 16 bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wordSearch {

/// Bits of a word list's fingerprint (what a board code can hold).
constexpr int FINGERPRINT_BITS = 16;

/// FNV-1a over every word followed by a line feed, folded to FINGERPRINT_BITS. Lists that
/// differ in any word or in their order almost always differ here.
uint32_t wordListFingerprint(const std::vector<std::string>& words);

}  // namespace wordSearch
