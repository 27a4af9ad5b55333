// PDF output: one page per display tree, text kept as text with the shipped fonts embedded.
#include <gtest/gtest.h>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"
#include "platform/render/PdfDocument.h"

namespace platform {
namespace {

// Builds a tree with a stroked outline and one line of text. Weight 900 selects the font's black
// cut, which the test below finds by name in the output.
DisplayObjectPtr page(const std::string& text) {
    auto root = std::make_shared<Sprite>();
    auto shape = std::make_shared<Shape>();
    shape->graphics().lineStyle(1, 0x000000);
    shape->graphics().drawRoundRect(40, 40, 200, 100, 10);
    root->addChild(shape);
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.font = "Lato";
    format.weight = 900;
    format.size = 30;
    field->setFormat(format);
    field->setBoxSize(400, 50);
    field->setText(text);
    root->addChild(field);
    return root;
}

TEST(PdfDocument, WritesOnePagePerTreeWithEmbeddedFonts) {
    const std::string pdf = renderPdf({page("GRID"), page("KEY")}, PaperSize::a4(), "Sheets");
    ASSERT_FALSE(pdf.empty());
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix.
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
    EXPECT_NE(pdf.find("/FontFile2"), std::string::npos);  // an embedded TrueType font
    EXPECT_NE(pdf.find("Lato-Black"), std::string::npos);
    // Page sizes are in points of 1/72 inch: A4 is 210 × 297 mm, and 210 / 25.4 × 72 = 595.276.
    // Letter's 8.5 × 11 inches give 612 × 792.
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 595.276 841.89 ]"), std::string::npos);
    EXPECT_NE(renderPdf({page("A")}, PaperSize::letter(), "Sheet").find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);
}

// An empty page list still has to yield a file header, not an empty string.
TEST(PdfDocument, NoPagesGiveAnEmptyButValidDocument) {
    const std::string pdf = renderPdf({}, PaperSize::a4(), "");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
}

}  // namespace
}  // namespace platform
