// Sets of grid cells as bits (bit i is the cell of row-major index i), and the shifted reads
// that line the cells of a straight run up under its first cell.
#pragma once

#include <cstdint>
#include <vector>

namespace wordSearch::cellBits {

using Word = uint64_t;
constexpr int WORD_BITS = 64;

/// Words a set of `cells` cells takes.
constexpr int wordsFor(int cells) { return (cells + WORD_BITS - 1) / WORD_BITS; }

/// A read of a set moved by a whole number of cells: word `w` of the result holds, at bit j,
/// the bit of cell w * 64 + j + shift of the set (0 for cells outside it).
class Shift {
public:
    explicit Shift(int shift) : mWord(floorDiv(shift)), mBit(shift - floorDiv(shift) * WORD_BITS) {}

    Word read(const Word* bits, int words, int w) const {
        const int at = w + mWord;
        const Word low = at >= 0 && at < words ? bits[at] : 0;
        if (mBit == 0) return low;
        const Word high = at + 1 >= 0 && at + 1 < words ? bits[at + 1] : 0;
        return (low >> mBit) | (high << (WORD_BITS - mBit));
    }

    /// read() of a set with enough zero words around it for this shift: no bounds to check,
    /// and no branch (the high word moves by 64 - bit in two steps, which is 0 for bit 0).
    Word readPadded(const Word* bits, int w) const {
        const Word* at = bits + w + mWord;
        return (at[0] >> mBit) | ((at[1] << 1) << (WORD_BITS - 1 - mBit));
    }

private:
    static int floorDiv(int v) { return v >= 0 ? v / WORD_BITS : -((-v + WORD_BITS - 1) / WORD_BITS); }

    int mWord;
    int mBit;
};

/// out &= the padded set moved by `shift`; returns whether `out` still holds a cell.
inline bool andMoved(Word* __restrict out, const Word* __restrict padded, int words, const Shift& shift) {
    Word left = 0;
    for (int w = 0; w < words; ++w) left |= out[w] &= shift.readPadded(padded, w);
    return left != 0;
}

/// out |= the padded set moved by `shift`.
inline void orMoved(Word* __restrict out, const Word* __restrict padded, int words, const Shift& shift) {
    for (int w = 0; w < words; ++w) out[w] |= shift.readPadded(padded, w);
}

inline bool test(const Word* bits, int cell) { return (bits[cell / WORD_BITS] >> (cell % WORD_BITS)) & 1; }
inline void set(Word* bits, int cell) { bits[cell / WORD_BITS] |= Word{1} << (cell % WORD_BITS); }
inline void clear(Word* bits, int cell) { bits[cell / WORD_BITS] &= ~(Word{1} << (cell % WORD_BITS)); }

/// Adds the cells first..last (inclusive) to the set.
inline void setRange(Word* bits, int first, int last) {
    for (int w = first / WORD_BITS; w <= last / WORD_BITS; ++w) {
        Word word = ~Word{0};
        if (w == first / WORD_BITS) word &= ~Word{0} << (first % WORD_BITS);
        if (w == last / WORD_BITS) word &= ~Word{0} >> (WORD_BITS - 1 - last % WORD_BITS);
        bits[w] |= word;
    }
}

inline bool any(const Word* bits, int words) {
    for (int w = 0; w < words; ++w)
        if (bits[w]) return true;
    return false;
}

/// How many cells the set holds.
inline int count(const Word* bits, int words) {
    int cells = 0;
    for (int w = 0; w < words; ++w) cells += __builtin_popcountll(bits[w]);
    return cells;
}

/// The first cell at or after `from` in the set, or -1.
inline int firstFrom(const Word* bits, int words, int from) {
    if (from < 0) from = 0;
    for (int w = from / WORD_BITS; w < words; ++w) {
        Word word = bits[w];
        if (w == from / WORD_BITS) word &= ~Word{0} << (from % WORD_BITS);
        if (word) return w * WORD_BITS + __builtin_ctzll(word);
    }
    return -1;
}

/// Calls `visit(cell)` for every cell of the set in ascending order, from `from` on and then
/// from the first cell up to `from` (a scan that wraps around).
template <typename Visit>
void forEachFrom(const Word* bits, int words, int from, Visit visit) {
    auto run = [&](int first, int end) {
        for (int w = first / WORD_BITS; w < words && w * WORD_BITS < end; ++w) {
            Word word = bits[w];
            if (w == first / WORD_BITS) word &= ~Word{0} << (first % WORD_BITS);
            while (word) {
                const int cell = w * WORD_BITS + __builtin_ctzll(word);
                if (cell >= end) return;
                visit(cell);
                word &= word - 1;
            }
        }
    };
    run(from, words * WORD_BITS);
    if (from > 0) run(0, from);
}

}  // namespace wordSearch::cellBits
