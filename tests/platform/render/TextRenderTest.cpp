// Text: measuring with the shipped fonts, wrapping, alignment, clipping and colour.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"
#include "RenderTestSupport.h"

namespace platform {
namespace {

using test::alphaOf;

// Checks text in two ways: Renderer::measureText gives widths and heights, and BitmapData::draw
// leaves pixels on a transparent image. The tests take a TextField from field(), change the
// property under test, then compare numbers within tolerances, not glyph pictures. For drawings,
// inkOf() reduces the image to the bounds and count of pixels above an alpha threshold, which are
// then held against the field's box. The layout cache's cap and counters are reached through free
// functions and outlast a test, so its test compares differences and sets the cap again at the
// end.
struct Ink {
    // The bounds start inverted, min at 2^30 and max at -1, so the first inked pixel replaces all
    // four. Without ink they stay that way and mean nothing, so check empty() before using them.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int count = 0;
    bool empty() const { return count == 0; }
};

// The comparison is strict. The default of 64 ignores faint antialiased edges, while 0 counts a
// pixel of alpha 1, for tests where not even a trace may appear.
Ink inkOf(const BitmapData& img, int minAlpha = 64) {
    Ink ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (alphaOf(img.getPixel32(x, y)) > minAlpha) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
                ++ink.count;
            }
    return ink;
}

// The box is set to 200 x 40 here, so tests about wrapping, clipping or alignment set their own
// size afterwards. To change the format, they copy format(), edit the copy and set it again.
TextFieldPtr field(const std::string& text, double size = 20, int weight = 400, const std::string& font = "Lato") {
    auto f = std::make_shared<TextField>();
    TextFormat fmt;
    fmt.font = font;
    fmt.size = size;
    fmt.weight = weight;
    fmt.color = 0x000000;
    f->setFormat(fmt);
    f->setText(text);
    f->setBoxSize(200, 40);
    return f;
}

TEST(MeasureText, GrowsWithTheTextAndHasALineHeight) {
    auto one = field("A"), four = field("AAAA");
    Point a = Renderer::measureText(*one), b = Renderer::measureText(*four);
    EXPECT_GT(a.x, 5);
    EXPECT_NEAR(b.x, 4 * a.x, 1.0);
    // One line must be between 1 and 1.5 times the font size of 20.
    EXPECT_GE(a.y, 20);
    EXPECT_LE(a.y, 30);
    EXPECT_EQ(Renderer::measureText(*field("")).x, 0);
    // Both calls must report the very same width, so no tolerance beyond floating-point equality
    // is given.
    EXPECT_DOUBLE_EQ(one->textWidth(), a.x);
}

// Six wide letters add up the difference between faces. A weight or family that fell back to
// another face of the list would give the same width and fail.
TEST(MeasureText, WeightsAndFamiliesResolveToDifferentShippedFaces) {
    double regular = Renderer::measureText(*field("MWMWMW", 20, 400)).x;
    double bold = Renderer::measureText(*field("MWMWMW", 20, 700)).x;
    double black = Renderer::measureText(*field("MWMWMW", 20, 900)).x;
    double comfortaa = Renderer::measureText(*field("MWMWMW", 20, 700, "Comfortaa")).x;
    EXPECT_LT(regular, bold);
    EXPECT_LT(bold, black);
    EXPECT_GT(std::abs(comfortaa - bold), 1.0);
}

TEST(MeasureText, SizeIsInDesignUnits) {
    double w20 = Renderer::measureText(*field("Word", 20)).x;
    double w40 = Renderer::measureText(*field("Word", 40)).x;
    EXPECT_NEAR(w40, 2 * w20, 0.5);
}

TEST(MeasureText, WordWrapBreaksAtTheBoxLessItsGutters) {
    auto f = field("the quick brown fox jumps over the lazy dog");
    double singleLine = Renderer::measureText(*f).y;
    f->setBoxSize(100, 200);
    f->setWordWrap(true);
    Point wrapped = Renderer::measureText(*f);
    // A box of 100 less a gutter of 2 on each side leaves 96 for a line.
    EXPECT_LE(wrapped.x, 96.0);
    // More than 2.5 line heights takes at least three lines, so one single break is not enough.
    EXPECT_GT(wrapped.y, 2.5 * singleLine);
}

TEST(MeasureText, NewlinesBreakLines) {
    double one = Renderer::measureText(*field("AB")).y;
    EXPECT_NEAR(Renderer::measureText(*field("A\nB")).y, 2 * one, 1.0);
    // A lone carriage return has to break the line just as a line feed does.
    EXPECT_NEAR(Renderer::measureText(*field("A\rB")).y, 2 * one, 1.0);
}

TEST(MeasureText, LetterSpacingWidensTheText) {
    auto f = field("ABCDE");
    double plain = Renderer::measureText(*f).x;
    TextFormat fmt = f->format();
    fmt.letterSpacing = 3;
    f->setFormat(fmt);
    // Five letters at 3 add 15. The tolerance of 3.5 also admits a layout with no space after the
    // last letter, which adds 4 * 3 = 12.
    EXPECT_NEAR(Renderer::measureText(*f).x, plain + 5 * 3, 3.5);
}

TEST(DrawText, InkStaysInsideTheBox) {
    auto f = field("WWWWWWWWWWWWWWWWWWWW", 20, 900);
    f->setBoxSize(60, 30);
    // The image is larger than the 60 x 30 box, so text that escaped the box would leave ink here
    // instead of being cut off by the image's own edge.
    BitmapData img(120, 40, true, 0);
    img.draw(*f);
    Ink ink = inkOf(img, 0);
    ASSERT_FALSE(ink.empty());
    EXPECT_LT(ink.maxX, 60);
    EXPECT_LT(ink.maxY, 30);
}

TEST(DrawText, TheFocusedInputFieldShowsACaretAfterItsText) {
    auto stage = std::make_shared<Stage>(200, 40);
    auto f = field("", 20);
    f->setType(TextField::Type::Input);
    stage->addChild(f);
    // Each call draws on a new transparent image, so ink from an earlier state cannot be mistaken
    // for the present one.
    auto inkNow = [&] {
        BitmapData img(200, 40, true, 0);
        img.draw(*f);
        return inkOf(img);
    };
    EXPECT_TRUE(inkNow().empty()) << "no focus, no caret";
    stage->setFocus(f);
    const Ink empty = inkNow();
    ASSERT_FALSE(empty.empty()) << "an empty focused field shows where typing goes";
    EXPECT_LE(empty.maxX - empty.minX, 3) << "a thin bar";
    EXPECT_GE(empty.maxY - empty.minY, 12);

    f->setText("WORD");
    const Ink typed = inkNow();
    stage->setFocus(nullptr);
    const Ink text = inkNow();
    EXPECT_GT(typed.maxX, text.maxX) << "the caret stands after the last letter";
    // The caret may extend the ink only on the right; gaining focus must not shift the letters.
    EXPECT_EQ(typed.minX, text.minX);
}

TEST(DrawText, UsesTheFieldColourAndAlpha) {
    auto f = field("IIII", 40, 900);
    TextFormat fmt = f->format();
    fmt.color = 0xFF0000;
    f->setFormat(fmt);
    f->setBoxSize(100, 60);
    BitmapData img(100, 60, true, 0);
    img.draw(*f);
    int solid = 0;
    // Only pixels that are opaque and pure red match. Antialiased edges have a lower alpha and are
    // not counted, which is why the font is large and heavy.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            if (img.getPixel32(x, y) == 0xFFFF0000u) ++solid;
    EXPECT_GT(solid, 50) << "the stems of the I's are solid red";

    BitmapData faint(100, 60, true, 0);
    f->setAlpha(0.5);
    faint.draw(*f);
    Ink ink = inkOf(faint, 0);
    ASSERT_FALSE(ink.empty());
    int maxAlpha = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) maxAlpha = std::max(maxAlpha, alphaOf(faint.getPixel32(x, y)));
    // Half of 255 is 127.5, so 127 to 129 pass. The maximum is taken because edge pixels are
    // fainter than the stems.
    EXPECT_NEAR(maxAlpha, 128, 1);
}

// The name becomes the suffix of the test's name, so it must be unique in the list and made of
// letters, digits or underscores.
struct AlignCase {
    TextFormat::Align align;
    TextFormat::VAlign valign;
    const char* name;
};

class Alignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Alignment, PlacesTheTextInItsBox) {
    const double boxW = 160, boxH = 80;
    auto f = field("HH", 24, 900);
    TextFormat fmt = f->format();
    fmt.align = GetParam().align;
    fmt.valign = GetParam().valign;
    f->setFormat(fmt);
    f->setBoxSize(boxW, boxH);
    BitmapData img(static_cast<int>(boxW), static_cast<int>(boxH), true, 0);
    img.draw(*f);
    Ink ink = inkOf(img);
    ASSERT_FALSE(ink.empty());
    // Margins count the empty columns and rows: ink up to column 159 in a box 160 wide gives a
    // right margin of 0.
    double left = ink.minX, right = boxW - 1 - ink.maxX;
    double top = ink.minY, bottom = boxH - 1 - ink.maxY;
    switch (GetParam().align) {
        case TextFormat::Align::Left: EXPECT_LT(left, 8); break;
        case TextFormat::Align::Center: EXPECT_NEAR(left, right, 3); break;
        case TextFormat::Align::Right: EXPECT_LT(right, 8); break;
    }
    switch (GetParam().valign) {
        case TextFormat::VAlign::Top: EXPECT_LT(top, 12); break;
        // The line's height includes room below the baseline that capitals leave empty, so the ink
        // is not exactly in the middle and gets a wider tolerance than horizontally.
        case TextFormat::VAlign::Middle: EXPECT_NEAR(top, bottom, 8); break;
        case TextFormat::VAlign::Bottom: EXPECT_LT(bottom, 12); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Alignment, ::testing::Values(
    AlignCase{TextFormat::Align::Left, TextFormat::VAlign::Top, "LeftTop"},
    AlignCase{TextFormat::Align::Center, TextFormat::VAlign::Middle, "CenterMiddle"},
    AlignCase{TextFormat::Align::Right, TextFormat::VAlign::Bottom, "RightBottom"},
    AlignCase{TextFormat::Align::Center, TextFormat::VAlign::Top, "CenterTop"}),
    [](const ::testing::TestParamInfo<AlignCase>& param) { return std::string(param.param.name); });

TEST(DrawText, WrappedLinesAreAlignedEachInTheBox) {
    auto f = field("WWW\nW", 24, 900);
    TextFormat fmt = f->format();
    fmt.align = TextFormat::Align::Right;
    f->setFormat(fmt);
    f->setBoxSize(200, 80);
    BitmapData img(200, 80, true, 0);
    img.draw(*f);
    // The second (short) line ends at the right as well: ink in its row near the right edge.
    double lineH = Renderer::measureText(*field("W", 24, 900)).y;
    // The rows lie inside the second line, after the top gutter of 2 and one line height. With a
    // line height of 29 they run from 33 up to, not including, 56, which keeps clear of the first
    // line.
    int y1 = static_cast<int>(2 + lineH + 2), y2 = static_cast<int>(2 + 2 * lineH - 4);
    int nearRight = 0, farLeft = 0;
    for (int y = y1; y < y2; ++y) {
        for (int x = 160; x < 200; ++x) nearRight += alphaOf(img.getPixel32(x, y)) > 64;
        for (int x = 0; x < 120; ++x) farLeft += alphaOf(img.getPixel32(x, y)) > 64;
    }
    EXPECT_GT(nearRight, 20);
    EXPECT_EQ(farLeft, 0);
}

TEST(LayoutCache, KeepsTheMostRecentlyUsedUpToItsCapAndCountsHits) {
    // With a cap of 3, the loop leaves "charlie", "delta" and "echo", oldest first. Reading "echo"
    // keeps that order, so loading "alpha" drops "charlie" and "delta" can still hit.
    text::setLayoutCacheCapacity(3);
    std::vector<TextFieldPtr> fields;
    for (const char* t : {"alpha", "bravo", "charlie", "delta", "echo"}) {
        fields.push_back(field(t));
        fields.back()->textWidth();
    }
    EXPECT_EQ(text::cachedLayouts(), 3u) << "no more than the cap";
    const auto before = text::layoutCacheStats();
    fields[4]->textWidth();  // kept: a hit
    fields[0]->textWidth();  // dropped long ago: a miss, and "charlie" goes
    fields[3]->textWidth();  // still kept
    const auto after = text::layoutCacheStats();
    EXPECT_EQ(after.hits - before.hits, 2u);
    EXPECT_EQ(after.misses - before.misses, 1u);
    // Measuring again after eviction gives the same result.
    const double width = fields[2]->textWidth();
    EXPECT_GT(width, 0);
    EXPECT_DOUBLE_EQ(fields[2]->textWidth(), width);
    // The cap outlasts this test. The checks above are EXPECTs, which do not return on failure, so
    // this line is reached even then.
    text::setLayoutCacheCapacity(256);
}

TEST(FontFolder, AFolderWithoutFontsIsRefusedAndTheShippedFontsStay) {
    double before = Renderer::measureText(*field("MWMW", 20, 900)).x;
    // This folder holds test sources. The refusal must leave the present fonts usable, which the
    // equal width below shows.
    EXPECT_FALSE(Renderer::useFontFolder(std::filesystem::path(WS_SOURCE_DIR) / "tests" / "platform" / "render"));
    EXPECT_DOUBLE_EQ(Renderer::measureText(*field("MWMW", 20, 900)).x, before);
}

}  // namespace
}  // namespace platform
