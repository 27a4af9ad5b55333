// Where a paragraph's lines may end: Unicode line-break opportunities (libunibreak), character boundaries, white space and the cuts that need a hyphen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::text {

/// The break properties of one paragraph (no line feeds in it). Positions run from 0 (before
/// the first character) to size() (after the last).
class TextBreaks {
public:
    explicit TextBreaks(const std::u32string& paragraph);

    size_t size() const { return mFlags.size() - 1; }
    /// A line may end before character `pos` (after a space, after a hyphen, ...).
    bool lineBreak(size_t pos) const { return has(pos, LINE); }
    /// `pos` is between two characters a reader sees as separate (not before a combining mark):
    /// where an overlong word is cut, and where letter spacing goes.
    bool charBreak(size_t pos) const { return has(pos, CHARACTER); }
    /// Character `index` is white space.
    bool white(size_t index) const { return has(index, WHITE); }
    /// A line cut at `pos` falls between two letters (or a letter and a digit): the line ends
    /// with a hyphen.
    bool needsHyphen(size_t pos) const { return has(pos, HYPHEN); }

private:
    enum : uint8_t { LINE = 1, CHARACTER = 2, WHITE = 4, HYPHEN = 8 };
    bool has(size_t pos, uint8_t flag) const { return pos < mFlags.size() && (mFlags[pos] & flag); }

    std::vector<uint8_t> mFlags;
};

}  // namespace platform::text
