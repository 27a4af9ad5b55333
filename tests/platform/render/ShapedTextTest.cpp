// Laid-out text: line breaks, cut words, alignment, spacing, extents, the caret and fallback faces.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/ShapedText.h"

namespace platform::text {
namespace {

using Align = TextStyle::Align;

// Checks how ShapedText breaks, places and measures text, using the shipped fonts. A test builds a
// TextStyle with style(), lays a string out and reads back the lines, their glyph runs and the
// caret; widths and positions are compared in the integer units toUnits gives. The font library is
// a static member, loaded before a suite and released after it, and the derived parameterized
// suites use the same member in turn. Styles point to faces inside that library, so none may
// outlive it.
class ShapedTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fonts = FontLibrary::read(std::filesystem::path(WS_TEST_ASSET_DIR) / "fonts"); }
    static void TearDownTestSuite() { fonts.reset(); }
    // A fatal failure here keeps the test body from running, so style() never dereferences a null
    // library.
    void SetUp() override { ASSERT_TRUE(fonts) << "the build's asset folder has no fonts"; }

    /// A style in design units, as the game's text formats give them.
    static TextStyle style(double size, double wrap = -1, Align align = Align::Left, double spacing = 0,
                           double leading = 0, const char* family = "Lato", int weight = 400) {
        TextStyle s;
        // The weight is kept beside the face because a fallback face is chosen by the weight asked
        // for, not by the one found.
        s.weight = weight;
        s.face = &fonts->choose(family, weight);
        s.size = toUnits(size);
        s.letterSpacing = toUnits(spacing);
        s.leading = toUnits(leading);
        s.align = align;
        // The -1 for no wrapping is a marker, not a length, so it goes through unconverted.
        s.wrapWidth = wrap < 0 ? -1 : toUnits(wrap);
        return s;
    }
    static std::vector<std::string> texts(const ShapedText& t) {
        std::vector<std::string> out;
        for (const TextLine& line : t.lines()) out.push_back(line.utf8);
        return out;
    }
    // Sums over all runs, since a line that needs a fallback face has more than one.
    static int32_t glyphsWidth(const TextLine& line) {
        int32_t w = 0;
        for (const GlyphRun& r : line.runs) w += r.width();
        return w;
    }
    // Needs a line whose last run holds a glyph; `back()` on an empty vector is undefined.
    static const PlacedGlyph& lastGlyph(const TextLine& line) { return line.runs.back().glyphs.back(); }

    static std::unique_ptr<FontLibrary> fonts;
};

std::unique_ptr<FontLibrary> ShapedTextTest::fonts;

// `lines` holds the source text of each line: the space at a break stays in it, while a hyphen
// added by cutting a word does not appear.
struct WrapCase {
    const char* name;
    const char* text;
    double size, width, spacing;
    std::vector<std::string> lines;
};

class Wrapping : public ShapedTextTest, public ::testing::WithParamInterface<WrapCase> {};

// The lines the game's texts have always broken into (the widths the text boxes give).
TEST_P(Wrapping, BreaksWhereTheGameAlwaysBrokeAndFitsTheWidth) {
    const WrapCase& c = GetParam();
    ShapedText t(*fonts, style(c.size, c.width, Align::Left, c.spacing), c.text);
    EXPECT_EQ(texts(t), c.lines);
    for (const TextLine& line : t.lines()) {
        // A word that cannot fit alone overflows by its first letter at most; the rest fit.
        if (line.utf8.size() > 1) {
            EXPECT_LE(line.width, toUnits(c.width)) << line.utf8;
        }
        // Includes an added hyphen and the zero-width space at a break, so the stored width has to
        // agree with the glyphs as placed.
        EXPECT_EQ(line.width, glyphsWidth(line));
    }
}

// Joined together, the expected lines give back the source text, except for the line feed. In the
// run of four spaces, three stay on the first line and the fourth starts the second, so a break
// does not swallow spaces.
INSTANTIATE_TEST_SUITE_P(Cases, Wrapping, ::testing::Values(
    WrapCase{"AtSpaces", "Press on the first letter of a word and drag to its last letter. Words run in straight lines, "
             "across, down or diagonally.", 18, 296, 0,
             {"Press on the first letter of a word and ", "drag to its last letter. Words run in ",
              "straight lines, across, down or ", "diagonally."}},
    WrapCase{"TwoWords", "0 SECOND PER WORD", 20, 136, 0, {"0 SECOND ", "PER WORD"}},
    WrapCase{"AfterAHyphen", "well-known", 20, 60, 0, {"well-", "known"}},
    WrapCase{"InARunOfSpaces", "AB    CD", 20, 40, 0, {"AB   ", " CD"}},
    WrapCase{"ALongWordIsCut", "WWWWWWWWWWWWWW", 20, 60, 0, {"WW", "WW", "WW", "WW", "WW", "WW", "WW"}},
    WrapCase{"WithLetterSpacing", "AB CD EF", 20, 50, 2, {"AB ", "CD ", "EF"}},
    WrapCase{"LineFeedsAlwaysEndLines", "one\ntwo three", 20, 500, 0, {"one", "two three"}}),
    [](const ::testing::TestParamInfo<WrapCase>& param) { return std::string(param.param.name); });

TEST_F(ShapedTextTest, AWrappedLineDoesNotShowNorCountTheSpaceItEndsWith) {
    ShapedText t(*fonts, style(20, 96), "the quick brown fox");
    ASSERT_EQ(texts(t), (std::vector<std::string>{"the quick ", "brown fox"}));
    const TextLine& first = t.lines()[0];
    EXPECT_FALSE(lastGlyph(first).drawn);
    EXPECT_EQ(lastGlyph(first).width, 0);
    // Laid out without wrapping and without the space, this gives the width the wrapped line must
    // have.
    ShapedText without(*fonts, style(20), "the quick");
    EXPECT_EQ(first.width, without.width());
    // The last line keeps its space: it did not wrap there.
    EXPECT_GT(ShapedText(*fonts, style(20, 96), "the ").width(), ShapedText(*fonts, style(20, 96), "the").width());
}

TEST_F(ShapedTextTest, ACutWordEndsItsLinesWithAHyphenAndOnlyThere) {
    ShapedText cut(*fonts, style(20, 60), "WWWWW");
    ASSERT_EQ(texts(cut), (std::vector<std::string>{"WW", "WW", "W"}));
    ShapedText hyphen(*fonts, style(20), "-");
    // The glyph's id depends on the font, so it is found by shaping a lone hyphen.
    const uint32_t hyphenGlyph = hyphen.lines()[0].runs[0].glyphs[0].id;
    // Stops before the last line, where the word ends and no hyphen belongs.
    for (size_t i = 0; i + 1 < cut.lines().size(); ++i) {
        EXPECT_EQ(lastGlyph(cut.lines()[i]).id, hyphenGlyph) << i;
        EXPECT_EQ(cut.lines()[i].runs[0].glyphs.size(), 3u) << "two letters and the hyphen";
    }
    EXPECT_NE(lastGlyph(cut.lines().back()).id, hyphenGlyph);
    // A break after a hyphen of the text adds none.
    ShapedText after(*fonts, style(20, 60), "well-known");
    // Four letters and the hyphen typed in the text make five; an added hyphen would be a sixth.
    EXPECT_EQ(after.lines()[0].runs[0].glyphs.size(), 5u);
}

TEST_F(ShapedTextTest, LineFeedsAndCarriageReturnsEachEndALine) {
    const int32_t lineHeight = ShapedText(*fonts, style(20), "A").height();
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // A carriage return followed by a line feed counts as two breaks, so the last case has an
    // empty line in the middle and is three lines tall. A break at the very end still opens an
    // empty line.
    for (const Case& c : {Case{"A\nB", {"A", "B"}}, Case{"A\rB", {"A", "B"}}, Case{"A\n", {"A", ""}},
                          Case{"\nA", {"", "A"}}, Case{"A\r\nB", {"A", "", "B"}}}) {
        ShapedText t(*fonts, style(20), c.text);
        EXPECT_EQ(texts(t), c.lines) << c.text;
        EXPECT_EQ(t.height(), lineHeight * static_cast<int32_t>(c.lines.size())) << "empty lines are as tall: " << c.text;
    }
}

TEST_F(ShapedTextTest, ExtentsAreTheLinesAndTheLeadingBetweenThem) {
    // Lato's line is its em: 20 units at size 20, whatever the text.
    ShapedText one(*fonts, style(20), "Ag");
    EXPECT_EQ(one.height(), toUnits(20));
    ShapedText three(*fonts, style(20, -1, Align::Left, 0, 4), "A\nB\nC");
    // Leading stands only between lines: three lines of 20 with a leading of 4 are 60 + 8 = 68
    // units tall, not 72.
    EXPECT_EQ(three.height(), 3 * toUnits(20) + 2 * toUnits(4));
    EXPECT_EQ(three.lines()[1].y, toUnits(24));
    EXPECT_EQ(three.width(), std::max({three.lines()[0].width, three.lines()[1].width, three.lines()[2].width}));
    // Twice the size, twice the width, to the sub-unit's rounding.
    const int32_t w20 = ShapedText(*fonts, style(20), "Word").width();
    // Glyph widths are rounded at each size separately, so a few sub-units of difference are
    // allowed.
    EXPECT_NEAR(ShapedText(*fonts, style(40), "Word").width(), 2 * w20, 4);
}

struct AlignCase {
    const char* name;
    Align align;
    double wrap;
};

class Aligning : public ShapedTextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Aligning, PlacesEachLineWithinTheWrapWidthOrTheWidestLine) {
    const AlignCase& c = GetParam();
    ShapedText t(*fonts, style(20, c.wrap, c.align), "ABCD\nA");
    // Without a wrap width the widest line sets the room. That is the first line here, as "ABCD"
    // is wider than "A".
    const int32_t within = c.wrap < 0 ? t.lines()[0].width : toUnits(c.wrap);
    for (const TextLine& line : t.lines()) {
        const int32_t room = within - line.width;
        switch (c.align) {
            case Align::Left: EXPECT_EQ(line.x, 0); break;
            case Align::Right: EXPECT_EQ(line.x, room); break;
            // Integer division, the exact middle. The wrapped case uses 200.5 because a width of
            // whole units may be centred on a rounded position instead.
            case Align::Center: EXPECT_EQ(line.x, room / 2); break;
        }
    }
    // The extents start at the leftmost line.
    EXPECT_EQ(t.x(), std::min(t.lines()[0].x, t.lines()[1].x));
}

INSTANTIATE_TEST_SUITE_P(Cases, Aligning, ::testing::Values(
    AlignCase{"LeftUnwrapped", Align::Left, -1}, AlignCase{"CentreUnwrapped", Align::Center, -1},
    AlignCase{"RightUnwrapped", Align::Right, -1}, AlignCase{"CentreWrapped", Align::Center, 200.5},
    AlignCase{"RightWrapped", Align::Right, 200.5}),
    [](const ::testing::TestParamInfo<AlignCase>& param) { return std::string(param.param.name); });

TEST_F(ShapedTextTest, CentringKeepsWholeUnitsWhole) {
    // An empty line (no width) in a wrap width of whole units centres on a whole unit, rounded;
    // in a width of half units it takes the exact middle.
    EXPECT_EQ(ShapedText(*fonts, style(20, 101, Align::Center), "A\n").lines()[1].x, toUnits(51));
    // Half of 101.5 is 50.75, and it stays unrounded.
    EXPECT_EQ(ShapedText(*fonts, style(20, 101.5, Align::Center), "A\n").lines()[1].x, toUnits(101.5) / 2);
}

TEST_F(ShapedTextTest, LetterSpacingGoesBetweenCharactersNotAtTheEnds) {
    ShapedText plain(*fonts, style(20), "ABCDE");
    for (double spacing : {1.0, 3.0, 0.5}) {
        ShapedText spaced(*fonts, style(20, -1, Align::Left, spacing), "ABCDE");
        // Five letters have four gaps, so a spacing of 3 widens the text by 12 units; a space
        // after the last letter would make it 15.
        EXPECT_EQ(spaced.width(), plain.width() + 4 * toUnits(spacing)) << spacing;
        // Each letter moves by the spacing of the letters before it.
        const auto& a = plain.lines()[0].runs[0].glyphs;
        const auto& b = spaced.lines()[0].runs[0].glyphs;
        // Must be fatal, because the loop indexes both lists by the length of the first.
        ASSERT_EQ(a.size(), b.size());
        int32_t penA = 0, penB = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            // Compares where each glyph is drawn, pen plus offset, so the spacing may be held in
            // the widths or in the offsets. At a spacing of 0.5 the fifth letter moves by 4 × 0.5
            // = 2 units.
            EXPECT_EQ(penB + b[i].xOffset, penA + a[i].xOffset + static_cast<int32_t>(i) * toUnits(spacing)) << i;
            penA += a[i].width;
            penB += b[i].width;
        }
    }
}

TEST_F(ShapedTextTest, SpacedOutLettersAreNotJoinedIntoLigatures) {
    EXPECT_EQ(ShapedText(*fonts, style(20), "fi").lines()[0].runs[0].glyphs.size(), 1u) << "Lato joins f and i";
    // Spacing has to fall between the f and the i, which a single joined glyph would not allow.
    EXPECT_EQ(ShapedText(*fonts, style(20, -1, Align::Left, 2), "fi").lines()[0].runs[0].glyphs.size(), 2u);
}

TEST_F(ShapedTextTest, TheCaretStandsAfterTheLastCharacter) {
    const int32_t lineHeight = toUnits(20);
    struct Case {
        const char* text;
        Align align;
        double wrap;
    };
    // The cases cover a caret moved by alignment, one after a line feed, and one after a wrap,
    // where it belongs to "brown fox" and not to the first line.
    for (const Case& c : {Case{"AB", Align::Left, -1}, Case{"AB", Align::Center, 100}, Case{"A\nBC", Align::Right, -1},
                          Case{"the quick brown fox", Align::Left, 96}}) {
        ShapedText t(*fonts, style(20, c.wrap, c.align), c.text);
        const TextLine& last = t.lines().back();
        const Caret caret = t.caretAtEnd();
        EXPECT_EQ(caret.x, last.x + last.width) << c.text;
        EXPECT_EQ(caret.y, last.y) << c.text;
        EXPECT_EQ(caret.height, lineHeight) << c.text;
    }
    // After a line feed: at the start of the empty line.
    const Caret next = ShapedText(*fonts, style(20), "A\n").caretAtEnd();
    EXPECT_EQ(next.x, 0);
    EXPECT_EQ(next.y, lineHeight);
    // An empty line has no width, so its caret stands at the middle of the wrap width, at 50
    // units.
    const Caret centred = ShapedText(*fonts, style(20, 100, Align::Center), "A\n").caretAtEnd();
    EXPECT_EQ(centred.x, toUnits(100) / 2);
}

TEST_F(ShapedTextTest, AGlyphTheFaceLacksComesFromAnotherShippedFace) {
    // Lato has no rouble sign; Comfortaa has one.
    ShapedText t(*fonts, style(20, -1, Align::Left, 0, 0, "Lato", 900), "A\u20BDB");
    const TextLine& line = t.lines()[0];
    // One run per change of face: A, the rouble sign, B.
    ASSERT_EQ(line.runs.size(), 3u);
    EXPECT_EQ(line.runs[0].face->family(), "Lato");
    EXPECT_EQ(line.runs[1].face->family(), "Comfortaa");
    EXPECT_EQ(line.runs[1].face->weight(), 700) << "the nearest weight to the one asked for";
    // Id 0 is the missing glyph, so this shows that the fallback face really has the character.
    EXPECT_NE(line.runs[1].glyphs[0].id, 0u);
    EXPECT_EQ(line.runs[2].face, line.runs[0].face);
    // The line is as tall as its tallest face, and the caret as the face before it.
    const FaceExtents comfortaa = line.runs[1].face->extents(toUnits(20));
    EXPECT_EQ(line.height, comfortaa.ascent + comfortaa.descent);
    // The caret: Lato's height, standing on the line's (Comfortaa's lower) baseline.
    const FaceExtents lato = line.runs[2].face->extents(toUnits(20));
    EXPECT_EQ(t.caretAtEnd().height, lato.ascent + lato.descent);
    // All faces of a line share its baseline. Comfortaa's greater ascent pushes that down, and the
    // shorter Lato caret starts lower by the difference.
    EXPECT_EQ(t.caretAtEnd().y, line.ascent - lato.ascent);
    EXPECT_GT(t.caretAtEnd().y, 0);
}

TEST_F(ShapedTextTest, ACharacterNoFaceHasShowsTheMissingGlyphOfTheTextsFace) {
    ShapedText t(*fonts, style(20), "A\u4E00");
    const TextLine& line = t.lines()[0];
    // With no fallback to be had, the character stays in the run of the text's own face.
    ASSERT_EQ(line.runs.size(), 1u);
    ASSERT_EQ(line.runs[0].glyphs.size(), 2u);
    EXPECT_EQ(line.runs[0].glyphs[1].id, 0u) << "the face's .notdef";
    EXPECT_GT(line.runs[0].glyphs[1].width, 0);
}

TEST_F(ShapedTextTest, BrokenUtf8IsShownAsReplacementCharactersAndKeptAsItCame) {
    // The literal is split because `\xFF` would otherwise take the B as another hex digit. The
    // last two bytes begin a three-byte character that never ends.
    const std::string text = "A\xFF" "B\xE2\x82";
    ShapedText t(*fonts, style(20), text);
    const TextLine& line = t.lines()[0];
    EXPECT_EQ(line.utf8, text);
    // The start of each character, then the end of the text: five bytes give six entries, as each
    // broken byte counts as a character of its own.
    EXPECT_EQ(line.charBytes, (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
    size_t glyphs = 0;
    // Summed over the runs, since the replacement character may come from another face than the
    // letters.
    for (const GlyphRun& r : line.runs) glyphs += r.glyphs.size();
    EXPECT_EQ(glyphs, 5u);
}

TEST_F(ShapedTextTest, TabsReachTheNextStopOfEightSpaces) {
    const int32_t stop = 8 * ShapedText(*fonts, style(20), " ").width();
    const ShapedText tab(*fonts, style(20), "a\tb");
    const auto& glyphs = tab.lines()[0].runs[0].glyphs;
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_FALSE(glyphs[1].drawn);
    // The tab is as wide as what is left up to the stop, not a fixed eight spaces.
    EXPECT_EQ(glyphs[0].width + glyphs[1].width, stop) << "b starts at the first stop";
    // Text that ends less than a space before a stop tabs on to the next one.
    for (size_t n = 1; n <= 30; ++n) {
        // Thirty lengths make the text end at many distances from a stop, including some closer
        // than one space.
        const std::string letters(n, 'a');
        const int32_t before = ShapedText(*fonts, style(20), letters).width();
        const int32_t after = ShapedText(*fonts, style(20), letters + "\t").width();
        EXPECT_EQ(after % stop, 0) << n;
        // If a space were 10 wide, stops would be 80 apart. Text 75 wide is only 5 short of a
        // stop, so it goes on to 160 and moves by 85. The tab is thus at least one space wide and
        // at most a stop and a space.
        EXPECT_GE(after - before, stop / 8) << n;
        EXPECT_LE(after - before, stop + stop / 8) << n;
    }
}

}  // namespace
}  // namespace platform::text
