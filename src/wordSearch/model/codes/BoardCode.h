// Board codes: everything that deals a board again, written as 16 letters and digits in groups
// of four (K7QF-2M9D-A3XH-0PWE). Pure data and text; no game state.
//
// The code holds 80 bits, written with Crockford's base-32 alphabet (no I, L, O or U; reading
// forgives case, spaces, hyphens and takes I and L as 1, O as 0). Most significant first:
//   version 2 | board seed 26 | size − 5 4 | density − 4 4 | directions 17 | source 1 |
//   word-list fingerprint 16 | check 10
// The directions are an ordered set (their order steers generation), written as its rank among
// every ordered choice of 1 to 8 of the compass names. The check is a CRC-10 of the 70 bits
// before it: every mistyped symbol and every swap of two neighbouring symbols is refused.
// The format widens the word-source field: format 0 holds the built-in dictionary (source 0) or
// a player's list (1), format 1 a theme (source 0; 1 is kept for a later source). A version of
// the game from before themes refuses a theme's code as a newer version's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordSearch {

/// Where a board's words come from.
enum class WordSourceKind { Dictionary = 0, PlayerList = 1, Theme = 2 };

/// What a code holds.
struct BoardCodeFields {
    /// The format of a dictionary's or a list's code, and of a theme's.
    static constexpr int VERSION = 0;
    static constexpr int THEME_VERSION = 1;
    static constexpr int SEED_BITS = 26;
    static constexpr uint32_t SEED_MASK = (1u << SEED_BITS) - 1;
    static constexpr int MIN_SIZE = 5, MAX_SIZE = 20;
    static constexpr int MIN_DENSITY = 4, MAX_DENSITY = 15;

    uint32_t seed = 0;                      ///< the board seed, 0 .. SEED_MASK
    int size = 12;                          ///< rows = columns, MIN_SIZE .. MAX_SIZE
    int density = 12;                       ///< word density, MIN_DENSITY .. MAX_DENSITY
    std::vector<std::string> directions;    ///< 1 to 8 distinct compass names, in their order
    WordSourceKind source = WordSourceKind::Dictionary;
    uint32_t fingerprint = 0;               ///< the word list's or theme's fingerprint (16 bits)
    bool operator==(const BoardCodeFields&) const = default;
};

/// Why a text is not a code.
enum class BoardCodeError {
    Empty,          ///< nothing but spaces and hyphens
    BadCharacter,   ///< a character the alphabet does not have
    WrongLength,    ///< too few or too many symbols
    CheckFailed,    ///< a typo: the check does not match
    NewerVersion,   ///< written by a later version of the game
    OutOfRange,     ///< a field the game cannot deal (density, directions)
};

struct BoardCodeResult {
    std::optional<BoardCodeFields> fields;  ///< set when the text is a code
    BoardCodeError error = BoardCodeError::Empty;
    std::string message;                    ///< for the player, when it is not
};

class BoardCode {
public:
    /// Symbols in a code, and symbols per group.
    static constexpr int SYMBOLS = 16;
    static constexpr int GROUP = 4;
    /// Bits before the check, and of the check.
    static constexpr int PAYLOAD_BITS = 70;
    static constexpr int CHECK_BITS = 10;
    /// The alphabet, value order.
    static constexpr const char* ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    /// Every direction name, in the order that numbers them in a code.
    static const std::vector<std::string>& directionNames();
    /// The number of ordered choices of 1 to 8 directions (the rank's range).
    static constexpr uint32_t DIRECTION_CHOICES = 109600;

    /// The code of `fields`; nullopt when a field is out of range (see BoardCodeFields).
    static std::optional<std::string> encode(const BoardCodeFields& fields);
    /// Reads a code as a player may type or paste it, also after the label the game writes
    /// before it ("BOARD ", "BOARD CODE ").
    static BoardCodeResult decode(std::string_view text);
    /// `text` without leading blanks and the label the game writes before a code.
    static std::string_view withoutLabel(std::string_view text);

    /// The 70 payload bits (most significant first) with their check, as a code. Any payload
    /// is written, also one that decode refuses as out of range (tests of hostile codes).
    static std::string encodePayload(const std::vector<bool>& payload);
    /// The rank of an ordered direction choice, or nullopt for unknown or repeated names.
    static std::optional<uint32_t> rankDirections(const std::vector<std::string>& names);
    /// The direction choice of a rank, or nullopt when the rank is out of range.
    static std::optional<std::vector<std::string>> unrankDirections(uint32_t rank);
};

}  // namespace wordSearch
