// The laid-out text of a field: paragraphs shaped with HarfBuzz, broken into lines and aligned, in whole sub-units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/FontLibrary.h"

namespace platform::text {

/// What shapes a text, in sub-units (see UNITS).
struct TextStyle {
    enum class Align { Left, Center, Right };
    const FontFace* face = nullptr;  ///< the family and weight's face; fallbacks come from the library
    int weight = 400;                ///< the weight asked for (fallback faces are chosen by it)
    int32_t size = 18 * UNITS;       ///< the em, in sub-units of the design space
    int32_t letterSpacing = 0;       ///< added between characters
    int32_t leading = 0;             ///< added between lines
    Align align = Align::Left;
    int32_t wrapWidth = -1;          ///< lines break to fit this width; -1: only at line feeds
};

/// One glyph, placed relative to its run's pen: the pen moves by `width`; the outline is drawn
/// at the pen plus (xOffset, yOffset), y downwards.
struct PlacedGlyph {
    uint32_t id = 0;
    int32_t width = 0;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    uint32_t cluster = 0;  ///< the character of the paragraph it belongs to
    bool drawn = true;     ///< false for the space a wrapped line ends with
};

/// Glyphs of one face, in visual (here: logical) order.
struct GlyphRun {
    const FontFace* face = nullptr;
    std::vector<PlacedGlyph> glyphs;
    uint32_t endChar = 0;  ///< paragraph index after the run's last character
    int32_t width() const;
};

/// One line: its runs, its place in the layout and its logical size.
struct TextLine {
    std::vector<GlyphRun> runs;
    int32_t x = 0;       ///< left edge, from the alignment
    int32_t y = 0;       ///< top
    int32_t width = 0;
    int32_t ascent = 0;  ///< baseline below the top
    int32_t height = 0;
    /// The line's characters as UTF-8, and where each run's characters start in it; glyph
    /// clusters count characters from the start of the line's paragraph.
    std::string utf8;
    std::vector<size_t> charBytes;  ///< byte offset of each character of the line, and the end
    uint32_t firstChar = 0;         ///< paragraph index of the line's first character
};

/// Where the caret stands after the last character.
struct Caret {
    int32_t x = 0;
    int32_t y = 0;
    int32_t height = 0;
};

class ShapedText {
public:
    /// Lays out `text` ("\n" and "\r" end lines). `style.face` must be set.
    ShapedText(const FontLibrary& fonts, const TextStyle& style, const std::string& text);

    const std::vector<TextLine>& lines() const { return mLines; }
    /// The logical extents: the union of the lines (x is above 0 only for wrapped, centred or
    /// right-aligned text).
    int32_t x() const { return mX; }
    int32_t width() const { return mWidth; }
    int32_t height() const { return mHeight; }
    Caret caretAtEnd() const;
    int32_t size() const { return mStyle.size; }

private:
    void layoutParagraph(const std::u32string& paragraph, bool last);
    void addLine(std::vector<GlyphRun> runs, size_t first, bool wrapped, bool endsWhite);
    void place();

    const FontLibrary& mFonts;
    TextStyle mStyle;
    std::vector<TextLine> mLines;
    int32_t mX = 0, mWidth = 0, mHeight = 0;
};

}  // namespace platform::text
