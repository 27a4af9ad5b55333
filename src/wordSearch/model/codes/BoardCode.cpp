// Board codes: bit packing, the CRC-10 check, the base-32 text and the direction ranks.
#include "wordSearch/model/codes/BoardCode.h"

#include <algorithm>
#include <cctype>

#include "wordSearch/model/codes/WordListFingerprint.h"

namespace wordSearch {

namespace {

// Packs a board's fields into a row of bits, appends a check and writes the whole as grouped
// base-32 text, and reads such text back. Encoding and decoding each spell out the field order
// through put and take, so a change on one side needs the same change on the other. The ordered
// directions travel as a single number, made and undone by a rank and unrank pair. Decoding
// settles the symbol count and the check before it judges a field's value, and a failure returns
// an error with a message and no fields.
constexpr int SYMBOL_BITS = 5;
constexpr int VERSION_BITS = 2;
constexpr int SIZE_BITS = 4;
constexpr int DENSITY_BITS = 4;
// 17 bits count to 131071, enough for the 109600 direction choices; unrankDirections refuses the
// ranks left over.
constexpr int DIRECTION_BITS = 17;
constexpr int SOURCE_BITS = 1;
// The x^10 term has no bit in the constant, because crc10 drops that bit when it masks the
// register.
constexpr uint32_t CRC_POLYNOMIAL = 0x233;  // x^10 + x^9 + x^5 + x^4 + x + 1
// With a start other than zero, leading zero bits change the register too and so count towards the
// check.
constexpr uint32_t CRC_START = 0x3FF;
constexpr int DIRECTION_COUNT = 8;

using Bits = std::vector<bool>;

// The highest bit goes first: value 5 in width 4 appends 0101. Bits above `width` are dropped
// silently, so encode must check its ranges before it packs.
void put(Bits& bits, uint32_t value, int width) {
    for (int i = width - 1; i >= 0; --i) bits.push_back(((value >> i) & 1u) != 0);
}

// Moves `at` past the bits it reads, so successive calls walk through the fields. Nothing checks
// the end: at least `width` bits must remain.
uint32_t take(const Bits& bits, size_t& at, int width) {
    uint32_t value = 0;
    for (int i = 0; i < width; ++i) value = (value << 1) | (bits[at++] ? 1u : 0u);
    return value;
}

uint32_t crc10(const Bits& bits, size_t count) {
    uint32_t reg = CRC_START;
    for (size_t i = 0; i < count; ++i) {
        // The bit about to be shifted out is compared with the next message bit; when they differ,
        // the polynomial is folded into the shifted register.
        const bool feedback = (((reg >> (BoardCode::CHECK_BITS - 1)) & 1u) != 0) != bits[i];
        reg = (reg << 1) & ((1u << BoardCode::CHECK_BITS) - 1);
        if (feedback) reg ^= CRC_POLYNOMIAL;
    }
    return reg;
}

/// Ordered choices of `m` from `n`: n! / (n − m)!.
uint32_t arrangements(int n, int m) {
    // With m = 0 the product stays 1, which ranking needs as the block size of the last direction.
    // The largest result used is 8! = 40320.
    uint32_t product = 1;
    for (int i = 0; i < m; ++i) product *= static_cast<uint32_t>(n - i);
    return product;
}

/// The value of one typed symbol, or −1. Case and the look-alikes I, L (1) and O (0) are forgiven.
int symbolValue(char c) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (c == 'I' || c == 'L') c = '1';
    if (c == 'O') c = '0';
    const std::string_view alphabet = BoardCode::ALPHABET;
    const size_t at = alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

BoardCodeResult refused(BoardCodeError error, std::string message) {
    BoardCodeResult result;
    result.error = error;
    result.message = std::move(message);
    return result;
}

}  // namespace

// A name's position here feeds the rank, so reordering the list would change what existing codes
// mean. The order is not that of the table in Direction.cpp, which has SE before NE.
const std::vector<std::string>& BoardCode::directionNames() {
    static const std::vector<std::string> NAMES = {"E", "W", "N", "S", "NE", "SE", "SW", "NW"};
    return NAMES;
}

std::optional<uint32_t> BoardCode::rankDirections(const std::vector<std::string>& names) {
    const int k = static_cast<int>(names.size());
    if (k < 1 || k > DIRECTION_COUNT) return std::nullopt;
    uint32_t rank = 0;
    // Shorter choices take the lower ranks: single names fill 0 to 7, pairs start at 8 and triples
    // at 8 + 56 = 64.
    for (int j = 1; j < k; ++j) rank += arrangements(DIRECTION_COUNT, j);
    std::vector<std::string> unused = directionNames();
    for (int i = 0; i < k; ++i) {
        const auto at = std::find(unused.begin(), unused.end(), names[static_cast<size_t>(i)]);
        if (at == unused.end()) return std::nullopt;  // unknown or repeated
        const auto position = static_cast<uint32_t>(at - unused.begin());
        // Each place counts how many choices come before its name among those still unused. For
        // {"S", "E"}: the base is 8, S at position 3 adds 3 * 7 = 21, E at position 0 adds
        // nothing, so the rank is 29. {"E", "S"} gives 8 + 0 + 2 = 10.
        rank += position * arrangements(DIRECTION_COUNT - i - 1, k - i - 1);
        unused.erase(at);
    }
    return rank;
}

std::optional<std::vector<std::string>> BoardCode::unrankDirections(uint32_t rank) {
    // Finds the number of names by taking off the whole group of each shorter length. Rank 29
    // loses 8 and leaves 21, below the 56 pairs, so k is 2; a rank of 109600 or more runs past k =
    // 8 and is refused.
    int k = 1;
    while (k <= DIRECTION_COUNT && rank >= arrangements(DIRECTION_COUNT, k)) rank -= arrangements(DIRECTION_COUNT, k++);
    if (k > DIRECTION_COUNT) return std::nullopt;
    std::vector<std::string> unused = directionNames(), names;
    for (int i = 0; i < k; ++i) {
        // `block` is how many choices share the name picked at this place. With 21 left and blocks
        // of 7, position 3 is S; the remainder 0 then picks E from the names still unused.
        const uint32_t block = arrangements(DIRECTION_COUNT - i - 1, k - i - 1);
        const auto position = static_cast<size_t>(rank / block);
        rank %= block;
        names.push_back(unused[position]);
        unused.erase(unused.begin() + static_cast<long>(position));
    }
    return names;
}

std::string BoardCode::encodePayload(const std::vector<bool>& payload) {
    Bits bits = payload;
    // A short payload is filled with zeros and a long one is cut, so the check covers exactly 70
    // bits and the total of 80 splits evenly into 16 symbols.
    bits.resize(PAYLOAD_BITS, false);
    put(bits, crc10(bits, PAYLOAD_BITS), CHECK_BITS);
    std::string text;
    size_t at = 0;
    for (int i = 0; i < SYMBOLS; ++i) {
        if (i > 0 && i % GROUP == 0) text += '-';
        text += ALPHABET[take(bits, at, SYMBOL_BITS)];
    }
    return text;
}

std::optional<std::string> BoardCode::encode(const BoardCodeFields& f) {
    const auto directions = rankDirections(f.directions);
    // The range tests come before packing because put would cut an oversized value, and a size or
    // density below its minimum would wrap in the unsigned casts below. Both are stored as
    // offsets: size 12 is written as 7, density 12 as 8.
    if (f.seed > BoardCodeFields::SEED_MASK || f.size < BoardCodeFields::MIN_SIZE ||
        f.size > BoardCodeFields::MAX_SIZE || f.density < BoardCodeFields::MIN_DENSITY ||
        f.density > BoardCodeFields::MAX_DENSITY || !directions || f.fingerprint >= (1u << FINGERPRINT_BITS))
        return std::nullopt;
    // A theme is source 0 of the format after the first, whose two sources are full.
    const bool theme = f.source == WordSourceKind::Theme;
    Bits bits;
    put(bits, theme ? BoardCodeFields::THEME_VERSION : BoardCodeFields::VERSION, VERSION_BITS);
    put(bits, f.seed, BoardCodeFields::SEED_BITS);
    put(bits, static_cast<uint32_t>(f.size - BoardCodeFields::MIN_SIZE), SIZE_BITS);
    put(bits, static_cast<uint32_t>(f.density - BoardCodeFields::MIN_DENSITY), DENSITY_BITS);
    put(bits, *directions, DIRECTION_BITS);
    put(bits, theme ? 0u : static_cast<uint32_t>(f.source), SOURCE_BITS);
    put(bits, f.fingerprint, FINGERPRINT_BITS);
    return encodePayload(bits);
}

namespace {

/// Whether `text` starts with `word` in any case, followed by a space or colon; it is then cut.
bool cutLabelWord(std::string_view& text, std::string_view word) {
    // The text must be longer than the word, so that the separator read below exists; a bare
    // "BOARD" is left as it is.
    if (text.size() <= word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != word[i]) return false;
    const char after = text[word.size()];
    if (after != ' ' && after != ':' && after != '\t') return false;
    text.remove_prefix(word.size());
    while (!text.empty() && (text.front() == ' ' || text.front() == ':' || text.front() == '\t')) text.remove_prefix(1);
    return true;
}

}  // namespace

// No code starts with a five-letter word and a space: codes come in fours.
std::string_view BoardCode::withoutLabel(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // CODE is cut only after BOARD, so typed text that merely begins with "CODE " keeps those four
    // symbols.
    if (cutLabelWord(text, "BOARD")) cutLabelWord(text, "CODE");
    return text;
}

BoardCodeResult BoardCode::decode(std::string_view typed) {
    const std::string_view text = withoutLabel(typed);
    Bits bits;
    int symbols = 0;
    for (char c : text) {
        if (c == '-' || c == ' ' || c == '\t') continue;
        const int value = symbolValue(c);
        if (value < 0) {
            const bool printable = std::isprint(static_cast<unsigned char>(c)) != 0;
            return refused(BoardCodeError::BadCharacter,
                           printable ? std::string("A code has no '") + c + "': use letters and digits only"
                                     : "A code holds letters and digits only");
        }
        // Symbols past the sixteenth are counted but not stored, so the length message can give
        // the true count.
        if (++symbols <= SYMBOLS) put(bits, static_cast<uint32_t>(value), SYMBOL_BITS);
    }
    if (symbols == 0) return refused(BoardCodeError::Empty, "Type a board code, like K7QF-2M9D-A3XH-0PWE");
    if (symbols != SYMBOLS)
        return refused(BoardCodeError::WrongLength, "A code has 16 letters and digits; this one has " +
                                                        std::to_string(symbols));
    size_t at = 0;
    // The length test above guarantees 80 bits, which is exactly what the takes below consume.
    const uint32_t payloadCheck = crc10(bits, PAYLOAD_BITS);
    const uint32_t version = take(bits, at, VERSION_BITS);
    BoardCodeFields f;
    f.seed = take(bits, at, BoardCodeFields::SEED_BITS);
    f.size = BoardCodeFields::MIN_SIZE + static_cast<int>(take(bits, at, SIZE_BITS));
    f.density = BoardCodeFields::MIN_DENSITY + static_cast<int>(take(bits, at, DENSITY_BITS));
    const uint32_t directions = take(bits, at, DIRECTION_BITS);
    const uint32_t source = take(bits, at, SOURCE_BITS);
    f.fingerprint = take(bits, at, FINGERPRINT_BITS);
    // This test precedes the version and range tests, so a mistyped symbol that alters those
    // fields is reported as a typo rather than as a newer version.
    if (take(bits, at, CHECK_BITS) != payloadCheck)
        return refused(BoardCodeError::CheckFailed, "This code has a typo: check it letter by letter");
    if (version == BoardCodeFields::VERSION) {
        f.source = source ? WordSourceKind::PlayerList : WordSourceKind::Dictionary;
    } else if (version == BoardCodeFields::THEME_VERSION && source == 0) {
        f.source = WordSourceKind::Theme;
    } else {
        return refused(BoardCodeError::NewerVersion, "This code comes from a newer version of the game");
    }
    auto names = unrankDirections(directions);
    // Four density bits reach 4 + 15 = 19, so 16 to 19 must be refused here. Size needs no such
    // test: its four bits give exactly 5 to 20.
    if (f.density > BoardCodeFields::MAX_DENSITY || !names)
        return refused(BoardCodeError::OutOfRange, "This code asks for a board the game cannot deal");
    f.directions = std::move(*names);
    BoardCodeResult result;
    result.fields = std::move(f);
    return result;
}

}  // namespace wordSearch
