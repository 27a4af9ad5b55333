// Board codes: every field survives the text, typos are refused, hostile texts fail cleanly.
#include <gtest/gtest.h>

#include "wordSearch/model/codes/BoardCode.h"
#include "wordSearch/model/codes/WordListFingerprint.h"

namespace wordSearch {
namespace {

// Valid fields away from the edges of their ranges. Tests that need one field different change it
// in a copy, so the rest stays known to be encodable.
BoardCodeFields sample() {
    BoardCodeFields f;
    f.seed = 0x2A5F3C1;
    f.size = 12;
    f.density = 12;
    f.directions = {"E", "S", "NE", "SE"};
    f.fingerprint = 0xBEEF;
    return f;
}

// The lowest `width` bits of the value, most significant first: bitsOf(13, 4) gives 1, 1, 0, 1.
// Higher bits are dropped silently, and the width must not exceed 64, because shifting a 64-bit
// value by 64 or more is undefined.
std::vector<bool> bitsOf(uint64_t high, int width) {
    std::vector<bool> bits;
    for (int i = width - 1; i >= 0; --i) bits.push_back(((high >> i) & 1u) != 0);
    return bits;
}

TEST(BoardCode, EveryFieldSurvivesTheText) {
    std::vector<BoardCodeFields> cases;
    cases.push_back(sample());
    // Seed, size and density at their lowest accepted values, with a single direction. The source
    // and the fingerprint keep their defaults.
    BoardCodeFields smallest;
    smallest.seed = 0;
    smallest.size = 5;
    smallest.density = 4;
    smallest.directions = {"E"};
    cases.push_back(smallest);
    // The other end of each range, with all eight directions in an order unlike the usual one, so
    // that a rank that loses the order would show.
    BoardCodeFields largest = sample();
    largest.seed = BoardCodeFields::SEED_MASK;
    largest.size = 20;
    largest.density = 15;
    largest.directions = {"NW", "SW", "SE", "NE", "S", "N", "W", "E"};
    largest.source = WordSourceKind::PlayerList;
    largest.fingerprint = 0xFFFF;
    cases.push_back(largest);
    // Both edges again with a theme as source, which makes five cases. Themes are written in
    // format 1, so they take another path through the code than the word lists do.
    for (const BoardCodeFields& edge : {smallest, largest}) {
        BoardCodeFields theme = edge;
        theme.source = WordSourceKind::Theme;
        cases.push_back(theme);
    }
    for (const BoardCodeFields& f : cases) {
        const auto code = BoardCode::encode(f);
        ASSERT_TRUE(code);
        EXPECT_EQ(code->size(), 19u) << *code;  // 16 symbols in groups of four
        EXPECT_EQ((*code)[4], '-');
        const BoardCodeResult back = BoardCode::decode(*code);
        ASSERT_TRUE(back.fields) << back.message;
        EXPECT_EQ(*back.fields, f);
    }
}

TEST(BoardCode, TheOrderOfTheDirectionsIsKept) {
    BoardCodeFields a = sample(), b = sample();
    b.directions = {"S", "E", "NE", "SE"};
    // The same four directions in another order must give another text, so the code cannot store
    // them as a mere set.
    EXPECT_NE(BoardCode::encode(a), BoardCode::encode(b));
    EXPECT_EQ(BoardCode::decode(*BoardCode::encode(b)).fields->directions, b.directions);
}

TEST(BoardCode, EveryDirectionChoiceHasItsOwnRank) {
    std::vector<bool> seen(BoardCode::DIRECTION_CHOICES, false);
    // Going from a rank to its names and back to the same rank, for each value, shows that no two
    // ranks share a choice: shared names could lead back to only one of them.
    for (uint32_t rank = 0; rank < BoardCode::DIRECTION_CHOICES; ++rank) {
        const auto names = BoardCode::unrankDirections(rank);
        ASSERT_TRUE(names);
        const auto again = BoardCode::rankDirections(*names);
        ASSERT_TRUE(again);
        ASSERT_EQ(*again, rank);
    }
    // Ranks run from 0 to DIRECTION_CHOICES - 1, so the count itself is the first value without a
    // choice.
    EXPECT_FALSE(BoardCode::unrankDirections(BoardCode::DIRECTION_CHOICES));
    // A choice needs at least one direction, known names and no repeats; anything else has no
    // rank.
    EXPECT_FALSE(BoardCode::rankDirections({"E", "E"}));
    EXPECT_FALSE(BoardCode::rankDirections({"UP"}));
    EXPECT_FALSE(BoardCode::rankDirections({}));
}

TEST(BoardCode, ReadingForgivesCaseSpacesAndLookAlikes) {
    const std::string code = *BoardCode::encode(sample());
    std::string typed;
    for (char c : code) {
        if (c == '-') continue;
        // tolower is undefined for negative values other than EOF, hence the cast through unsigned
        // char.
        typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        typed += ' ';
    }
    // The left side is an optional, and an empty one never equals a value, so a refused text fails
    // here without a check of its own.
    EXPECT_EQ(BoardCode::decode(typed).fields, sample());
    std::string lookAlikes = code;
    // The hyphens stay in place here, so this also reads the usual grouping with only the
    // look-alike letters changed.
    for (char& c : lookAlikes) {
        if (c == '1') c = 'l';
        if (c == '0') c = 'O';
    }
    EXPECT_EQ(BoardCode::decode(lookAlikes).fields, sample());
}

TEST(BoardCode, ACodeCopiedWithItsLabelReadsAsTheCode) {
    const std::string code = *BoardCode::encode(sample());
    for (const std::string& copied : {"BOARD " + code, "  board code " + code, "Board: " + code, "BOARD CODE: " + code})
        EXPECT_EQ(BoardCode::decode(copied).fields, sample()) << copied;
    // BOARDS is not taken for a label, so letters of it count as symbols and the text has more
    // than 16.
    EXPECT_EQ(BoardCode::decode("BOARDS " + code).error, BoardCodeError::WrongLength) << "only the label itself";
}

TEST(BoardCode, EveryMistypedSymbolAndEverySwapIsRefused) {
    const std::string code = *BoardCode::encode(sample());
    const std::string alphabet = BoardCode::ALPHABET;
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '-') continue;
        for (char other : alphabet) {
            if (other == code[i]) continue;
            std::string typo = code;
            typo[i] = other;
            const BoardCodeResult r = BoardCode::decode(typo);
            ASSERT_FALSE(r.fields) << typo;
            // A changed symbol can also alter the format bits or push a field out of its range.
            // Expecting this one error means that the check has to be tested before the fields are
            // judged.
            EXPECT_EQ(r.error, BoardCodeError::CheckFailed);
        }
    }
    std::string symbols;
    for (char c : code)
        if (c != '-') symbols += c;
    // The hyphens are gone here, so the neighbours on both sides of a group break are swapped too.
    // Equal neighbours are skipped, since swapping them leaves the correct code.
    for (size_t i = 0; i + 1 < symbols.size(); ++i) {
        if (symbols[i] == symbols[i + 1]) continue;
        std::string swapped = symbols;
        std::swap(swapped[i], swapped[i + 1]);
        EXPECT_FALSE(BoardCode::decode(swapped).fields) << swapped;
    }
}

TEST(BoardCode, HostileTextsAreRefusedWithAReason) {
    const std::string code = *BoardCode::encode(sample());
    // A payload whose density field reads 16..19 and one whose direction rank is past the last.
    std::vector<bool> density = bitsOf(0, 2);
    // The payload is laid out by hand because encode refuses such fields. Its order is 2 format
    // bits, the seed, 4 bits of size, 4 of density, 17 of direction rank, and 17 for the source
    // and the fingerprint.
    for (bool b : bitsOf(1, BoardCodeFields::SEED_BITS)) density.push_back(b);
    // Size and density are stored as distances from their lowest values, 5 and 4. So 7 here is
    // size 12, and the 13 on the next line is density 17, past the highest of 15.
    for (bool b : bitsOf(7, 4)) density.push_back(b);
    for (bool b : bitsOf(13, 4)) density.push_back(b);
    for (bool b : bitsOf(0, 17)) density.push_back(b);
    for (bool b : bitsOf(0, 17)) density.push_back(b);
    std::vector<bool> directions = bitsOf(0, 2);
    for (bool b : bitsOf(1, BoardCodeFields::SEED_BITS)) directions.push_back(b);
    for (bool b : bitsOf(7, 4)) directions.push_back(b);
    for (bool b : bitsOf(8, 4)) directions.push_back(b);
    // Size 12 and density 12 are valid in this payload, so only the rank can cause the refusal. 17
    // bits hold more values than there are choices, which is why such a rank can be written at
    // all.
    for (bool b : bitsOf(BoardCode::DIRECTION_CHOICES + 5, 17)) directions.push_back(b);
    for (bool b : bitsOf(0, 17)) directions.push_back(b);
    // Formats 2 and 3, and format 1's source kept for later (a theme is its source 0).
    auto payload = [](uint64_t version, uint64_t source) {
        std::vector<bool> bits = bitsOf(version, 2);
        // One number fills the seed, size, density and rank together. Its value of 1 leaves the
        // first three at zero, which reads as seed 0, size 5 and density 4, and gives rank 1. All
        // are valid, so only the format or the source can be refused.
        for (bool b : bitsOf(1, BoardCodeFields::SEED_BITS + 8 + 17)) bits.push_back(b);
        for (bool b : bitsOf(source, 1)) bits.push_back(b);
        // Pads the rest of the payload, the fingerprint, with zeros.
        bits.resize(BoardCode::PAYLOAD_BITS, false);
        return bits;
    };
    struct Case {
        std::string text;
        BoardCodeError error;
    };
    // The order of the checks shows in the errors. Text of separators alone is empty, and a bad
    // character is reported even where the length is wrong too, as in the 8 symbols around a line
    // break. The cut to 14 characters leaves 12 symbols. The hand-made payloads must get past the
    // check to reach the later errors, so encodePayload has to write a matching one.
    const std::vector<Case> cases = {
        {"", BoardCodeError::Empty},
        {" - - ", BoardCodeError::Empty},
        {code.substr(0, 14), BoardCodeError::WrongLength},
        {code + "7", BoardCodeError::WrongLength},
        {code + code, BoardCodeError::WrongLength},
        {"K7QF-2M9U-A3XH-0PWE", BoardCodeError::BadCharacter},
        {"K7QF-2M9D-A3XH-0PW!", BoardCodeError::BadCharacter},
        {std::string("K7QF\n2M9D"), BoardCodeError::BadCharacter},
        {std::string("K7QF-2M9D-A3XH-0PW\xC3\xA9"), BoardCodeError::BadCharacter},
        {"0000-0000-0000-0000", BoardCodeError::CheckFailed},
        {BoardCode::encodePayload(density), BoardCodeError::OutOfRange},
        {BoardCode::encodePayload(directions), BoardCodeError::OutOfRange},
        {BoardCode::encodePayload(payload(1, 1)), BoardCodeError::NewerVersion},
        {BoardCode::encodePayload(payload(2, 0)), BoardCodeError::NewerVersion},
        {BoardCode::encodePayload(payload(3, 1)), BoardCodeError::NewerVersion},
    };
    for (const Case& c : cases) {
        const BoardCodeResult r = BoardCode::decode(c.text);
        EXPECT_FALSE(r.fields) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
        // A refusal must also carry a text, not just an error value.
        EXPECT_FALSE(r.message.empty()) << c.text;
    }
}

// Codes written before themes existed read exactly as they did: the same fields from the same
// text, and a theme's code differs from the list code of the same fields.
TEST(BoardCode, CodesOfTheFirstFormatReadAsBefore) {
    struct Case {
        const char* code;
        uint32_t seed;
        int size;
        int density;
        std::vector<std::string> directions;
        WordSourceKind source;
        uint32_t fingerprint;
    };
    // Written by the game before themes: the docs' example, and the edges of each field.
    const Case cases[] = {
        {"565E-2NW0-1V0J-DEXE", 43560469, 12, 12, {"E", "S", "NE", "SE"}, WordSourceKind::Dictionary, 18862},
        {"59FK-R5W0-1V3F-QFCZ", 0x2A5F3C1, 12, 12, {"E", "S", "NE", "SE"}, WordSourceKind::PlayerList, 0xBEEF},
        {"7ZZZ-ZZXX-C3W0-00HE", BoardCodeFields::SEED_MASK, 20, 15, {"NW", "SW", "SE", "NE", "S", "N", "W", "E"},
         WordSourceKind::Dictionary, 0},
        {"0000-0000-003Z-ZZW3", 0, 5, 4, {"E"}, WordSourceKind::PlayerList, 0xFFFF},
    };
    // These texts are fixed, so a change to the layout, the alphabet or the check fails here even
    // if encode and decode still agree with each other.
    for (const Case& c : cases) {
        const BoardCodeResult read = BoardCode::decode(c.code);
        ASSERT_TRUE(read.fields) << c.code << ": " << read.message;
        EXPECT_EQ(read.fields->seed, c.seed) << c.code;
        EXPECT_EQ(read.fields->size, c.size) << c.code;
        EXPECT_EQ(read.fields->density, c.density) << c.code;
        EXPECT_EQ(read.fields->directions, c.directions) << c.code;
        EXPECT_EQ(read.fields->source, c.source) << c.code;
        EXPECT_EQ(read.fields->fingerprint, c.fingerprint) << c.code;
        // Tested in the other direction as well: reading old codes is not enough, the same fields
        // must still produce them.
        EXPECT_EQ(BoardCode::encode(*read.fields), c.code) << "the same fields write the same code";
        BoardCodeFields theme = *read.fields;
        theme.source = WordSourceKind::Theme;
        EXPECT_NE(BoardCode::encode(theme), c.code);
    }
}

TEST(BoardCode, FieldsOutOfRangeHaveNoCode) {
    // Each change goes one step past a limit or repeats a direction. Size 21 would be stored as
    // 16, which no longer fits 4 bits, but density 16 would be stored as 12, which does fit, so
    // the range has to be tested and not just the width.
    for (auto change : std::vector<void (*)(BoardCodeFields&)>{
             [](BoardCodeFields& f) { f.size = 4; }, [](BoardCodeFields& f) { f.size = 21; },
             [](BoardCodeFields& f) { f.density = 3; }, [](BoardCodeFields& f) { f.density = 16; },
             [](BoardCodeFields& f) { f.seed = BoardCodeFields::SEED_MASK + 1; },
             [](BoardCodeFields& f) { f.fingerprint = 0x10000; },
             [](BoardCodeFields& f) { f.directions = {"E", "E"}; }}) {
        // A fresh copy for each change, so exactly one field is wrong at a time.
        BoardCodeFields f = sample();
        change(f);
        EXPECT_FALSE(BoardCode::encode(f));
    }
}

TEST(WordListFingerprint, FollowsTheWordsAndTheirOrder) {
    const uint32_t base = wordListFingerprint({"apple", "pear"});
    // The value has to fit the fingerprint's bits in a board code, where encode refuses 0x10000.
    EXPECT_LT(base, 1u << FINGERPRINT_BITS);
    EXPECT_EQ(wordListFingerprint({"apple", "pear"}), base);
    EXPECT_NE(wordListFingerprint({"pear", "apple"}), base);
    EXPECT_NE(wordListFingerprint({"apple", "peat"}), base);
    // The same letters without the break between the words: where one word ends must count too,
    // not only the joined text.
    EXPECT_NE(wordListFingerprint({"applepear"}), base);
}

}  // namespace
}  // namespace wordSearch
