// The glyphs of one paragraph: each character's face, HarfBuzz shaping, letter spacing and tab stops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/ShapedText.h"

namespace platform::text {

class TextBreaks;

/// Splits a letter spacing into the part before a character and the part after it, keeping
/// whole design units before when the spacing is a whole number of them.
void splitSpacing(int32_t spacing, int32_t& left, int32_t& right);

int32_t runsWidth(const std::vector<GlyphRun>& runs);

/// Shapes the characters of one paragraph (no line feeds) that lines are made of.
class ParagraphShaper {
public:
    /// Each character gets the style's face where it has the glyph, else the nearest face of
    /// `fonts` that has it. The arguments must outlive the shaper.
    ParagraphShaper(const FontLibrary& fonts, const std::u32string& text, const TextBreaks& breaks, const TextStyle& style);

    /// The glyphs of characters [begin, end), starting a line, a hyphen after them when
    /// `hyphen`, with letter spacing after every character (and before, at the edges of each
    /// run; the line trims it).
    std::vector<GlyphRun> shape(size_t begin, size_t end, bool hyphen) const;
    /// Each character's share of the width of the cluster it belongs to in `runs` (the whole
    /// paragraph's); the first character of a cluster takes what does not divide evenly.
    std::vector<int32_t> logicalWidths(const std::vector<GlyphRun>& runs) const;
    const FontFace& faceAt(size_t index) const;

private:
    /// A stretch of the paragraph drawn with one face.
    struct FaceSpan {
        const FontFace* face;
        size_t begin, end;
    };

    size_t spanEnd(size_t index) const;
    void placeTabs(std::vector<GlyphRun>& runs) const;
    GlyphRun shapeRun(const FontFace& face, size_t begin, size_t end, bool hyphen) const;
    void spaceOut(GlyphRun& run, size_t begin, size_t end) const;

    const std::u32string& mText;
    const TextBreaks& mBreaks;
    const TextStyle& mStyle;
    std::vector<FaceSpan> mSpans;
};

}  // namespace platform::text
