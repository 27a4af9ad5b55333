// Where lines may break: after spaces and hyphens, not inside words; character boundaries; cut words' hyphens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/TextBreaks.h"

namespace platform::text {
namespace {

/// Positions (0 = before the first character, size = after the last) where `has` holds.
template <class Has>
std::vector<size_t> positions(const std::u32string& s, Has has) {
    std::vector<size_t> out;
    // The end position is tried too, so a predicate that looks at the character at `pos` must
    // check the bound itself.
    for (size_t pos = 0; pos <= s.size(); ++pos)
        if (has(pos)) out.push_back(pos);
    return out;
}

// `name` becomes part of the test's name, so within a suite it must be unique and made of letters,
// digits or underscores.
struct BreakCase {
    const char* name;
    std::u32string text;
    std::vector<size_t> lineBreaks;  ///< besides the end, always one
};

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, FallAfterSpacesAndHyphensOnly) {
    const BreakCase& c = GetParam();
    const TextBreaks breaks(c.text);
    std::vector<size_t> expected = c.lineBreaks;
    // The end is added for each case, so the empty text expects {0}: its start is its end, and a
    // break is still reported there.
    expected.push_back(c.text.size());
    EXPECT_EQ(positions(c.text, [&](size_t p) { return breaks.lineBreak(p); }), expected);
}

// Positions count gaps: in "a   b" the spaces are characters 1 to 3, and only 4, after the last of
// them, is a break. Spaces before "]" give none at all.
INSTANTIATE_TEST_SUITE_P(Cases, LineBreaks, ::testing::Values(
    BreakCase{"Words", U"two words", {4}},
    BreakCase{"ARunOfSpaces", U"a   b", {4}},
    BreakCase{"Hyphen", U"well-known", {5}},
    BreakCase{"Apostrophe", U"don't stop", {6}},
    BreakCase{"PunctuationStaysWithItsWord", U"yes, no. (maybe)", {5, 9}},
    BreakCase{"NoBreakSpace", U"10\u00A0km away", {6}},
    BreakCase{"Numbers", U"3.5 12:30", {4}},
    BreakCase{"AfterLeadingSpaces", U" SECOND", {1}},
    BreakCase{"NotBeforeClosingPunctuation", U"  ]", {}},
    BreakCase{"Empty", U"", {}}),
    [](const ::testing::TestParamInfo<BreakCase>& param) { return std::string(param.param.name); });

TEST(TextBreaks, CharactersAreSeparateExceptCombiningMarks) {
    const std::u32string text = U"ae\u0301b";  // a, e and a combining acute, b
    const TextBreaks breaks(text);
    // Position 2, between the e and its accent, is missing; both ends of the text count as
    // boundaries.
    EXPECT_EQ(positions(text, [&](size_t p) { return breaks.charBreak(p); }), (std::vector<size_t>{0, 1, 3, 4}));
}

TEST(TextBreaks, WhiteSpaceIsSpacesTabsAndTheirKin) {
    const std::u32string text = U"a \t\u00A0\u2003b";
    const TextBreaks breaks(text);
    // `white` asks about a character, not a gap, hence the bound check. The no-break space at 3 is
    // white although a line may not break after it.
    EXPECT_EQ(positions(text, [&](size_t p) { return p < text.size() && breaks.white(p); }),
              (std::vector<size_t>{1, 2, 3, 4}));
}

// Here the list is complete: nothing is added for the end, which needs no hyphen.
struct HyphenCase {
    const char* name;
    std::u32string text;
    std::vector<size_t> hyphens;
};

class CutWords : public ::testing::TestWithParam<HyphenCase> {};

TEST_P(CutWords, NeedAHyphenOnlyInsideAWordOfLetters) {
    const HyphenCase& c = GetParam();
    const TextBreaks breaks(c.text);
    EXPECT_EQ(positions(c.text, [&](size_t p) { return breaks.needsHyphen(p); }), c.hyphens);
}

// An underscore counts on one side only: "a_b" gives 1, before it, but not 2. A soft hyphen
// behaves like a letter, so each inner position of its word is listed.
INSTANTIATE_TEST_SUITE_P(Cases, CutWords, ::testing::Values(
    HyphenCase{"Letters", U"word", {1, 2, 3}},
    HyphenCase{"NotAtSpaces", U"ab cd", {1, 4}},
    HyphenCase{"NotBesideAHyphen", U"x-y", {}},
    HyphenCase{"NotInNumbers", U"1234", {}},
    HyphenCase{"LettersAndDigits", U"a1", {1}},
    HyphenCase{"NotAtPunctuation", U"a.b", {}},
    HyphenCase{"NotAtAnApostrophe", U"don't", {1, 2}},
    HyphenCase{"BeforeAnUnderscore", U"a_b", {1}},
    HyphenCase{"AroundASoftHyphen", U"ab\u00ADcd", {1, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<HyphenCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace platform::text
