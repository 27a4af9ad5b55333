// Lays out a text: paragraphs shaped and broken into lines, the lines finished (spaces, letter spacing), aligned and stacked; the caret.
#include "platform/render/ShapedText.h"

#include <algorithm>
#include <array>

#include "platform/render/LineBreaker.h"
#include "platform/render/ParagraphShaper.h"
#include "platform/render/TextBreaks.h"

namespace platform::text {
namespace {

/// Decodes UTF-8; each byte of a broken sequence becomes U+FFFD. `bytes` gets the offset of each
/// character and, last, the end.
void decodeUtf8(const std::string& s, size_t begin, size_t end, std::u32string& chars, std::vector<size_t>& bytes) {
    size_t i = begin;
    while (i < end) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = length > 0 && i + length <= end;
        for (int k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are as broken as a bad byte.
        static constexpr std::array<char32_t, 5> SMALLEST{0, 0, 0x80, 0x800, 0x10000};
        if (ok && (c < SMALLEST[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        bytes.push_back(i);
        chars.push_back(ok ? c : 0xFFFD);
        i += ok ? length : 1;
    }
    bytes.push_back(end);
}

/// Moves the first (last) glyph that has a width by `by`, as letter spacing is trimmed at the
/// ends of a line.
void padLeft(GlyphRun& run, int32_t by) {
    for (PlacedGlyph& g : run.glyphs)
        if (g.width != 0) {
            g.width += by;
            g.xOffset += by;
            return;
        }
}

void padRight(GlyphRun& run, int32_t by) {
    for (auto it = run.glyphs.rbegin(); it != run.glyphs.rend(); ++it)
        if (it->width != 0) {
            it->width = std::max(0, it->width + by);
            return;
        }
}

}  // namespace

int32_t GlyphRun::width() const {
    int32_t w = 0;
    for (const PlacedGlyph& g : glyphs) w += g.width;
    return w;
}

ShapedText::ShapedText(const FontLibrary& fonts, const TextStyle& style, const std::string& text)
    : mFonts(fonts), mStyle(style) {
    // Flash ends lines at "\r" as well as "\n"; "\r\n" is two line ends, as it always was here.
    size_t start = 0;
    for (;;) {
        size_t end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        const bool last = end == text.size();
        std::u32string chars;
        std::vector<size_t> bytes;
        decodeUtf8(text, start, end, chars, bytes);
        const size_t before = mLines.size();
        layoutParagraph(chars, last);
        // The lines of the paragraph keep their characters' UTF-8, for documents that keep
        // text as text.
        for (size_t i = before; i < mLines.size(); ++i) {
            TextLine& line = mLines[i];
            const size_t next = i + 1 < mLines.size() ? mLines[i + 1].firstChar : chars.size();
            const size_t from = bytes[line.firstChar], to = bytes[next];
            line.utf8 = text.substr(from, to - from);
            for (size_t c = line.firstChar; c <= next; ++c) line.charBytes.push_back(bytes[c] - from);
        }
        if (last) break;
        start = end + 1;
    }
    place();
}

void ShapedText::layoutParagraph(const std::u32string& p, bool last) {
    if (p.empty()) {
        addLine({}, 0, false, false);
        return;
    }
    const TextBreaks breaks(p);
    const ParagraphShaper shaper(mFonts, p, breaks, mStyle);
    if (mStyle.wrapWidth < 0) {
        addLine(shaper.shape(0, p.size(), false), 0, false, false);
        return;
    }
    const LineBreaker lines(shaper, breaks, mStyle, last);
    for (size_t start = 0; start < p.size();) {
        LineBreaker::Line line = lines.next(start);
        addLine(std::move(line.runs), start, line.wrapped, line.wrapped && breaks.white(line.end - 1));
        start = line.end;
    }
}

void ShapedText::addLine(std::vector<GlyphRun> runs, size_t first, bool wrapped, bool endsWhite) {
    TextLine line;
    line.firstChar = static_cast<uint32_t>(first);
    // The line is as tall as its tallest face; an empty one as the style's face.
    FaceExtents e = runs.empty() ? mStyle.face->extents(mStyle.size) : FaceExtents{};
    for (const GlyphRun& r : runs) {
        const FaceExtents re = r.face->extents(mStyle.size);
        e.ascent = std::max(e.ascent, re.ascent);
        e.descent = std::max(e.descent, re.descent);
    }
    // A line broken after a space does not show it, nor count it.
    if (wrapped && endsWhite && !runs.empty() && !runs.back().glyphs.empty()) {
        auto& g = runs.back().glyphs;
        if (g.size() < 2 || g[g.size() - 1].cluster != g[g.size() - 2].cluster) {
            g.back().width = 0;
            g.back().drawn = false;
        }
    }
    // No letter spacing before the line's first character nor after its last (nor beside a
    // space that shows nothing).
    if (mStyle.letterSpacing != 0) {
        int32_t left = 0, right = 0;
        splitSpacing(mStyle.letterSpacing, left, right);
        for (size_t i = 0; i < runs.size(); ++i) {
            GlyphRun& r = runs[i];
            if (r.glyphs.empty()) continue;
            if (r.glyphs.front().width == 0 || i == 0) padLeft(r, -left);
            if (r.glyphs.back().width == 0 || i + 1 == runs.size()) padRight(r, -right);
        }
    }
    line.runs = std::move(runs);
    line.width = runsWidth(line.runs);
    line.ascent = e.ascent;
    line.height = e.ascent + e.descent;
    mLines.push_back(std::move(line));
}

void ShapedText::place() {
    int32_t widest = 0;
    for (const TextLine& line : mLines) widest = std::max(widest, line.width);
    // Wrapped lines align within the wrap width, the others within the widest line.
    const int32_t within = mStyle.wrapWidth >= 0 ? mStyle.wrapWidth : widest;
    int32_t y = 0;
    bool first = true;
    int32_t left = 0, right = 0;
    for (TextLine& line : mLines) {
        switch (mStyle.align) {
            case TextStyle::Align::Left: line.x = 0; break;
            case TextStyle::Align::Right: line.x = within - line.width; break;
            case TextStyle::Align::Center:
                line.x = (within - line.width) / 2;
                // Whole design units stay whole.
                if (((within | line.width) & (UNITS - 1)) == 0) line.x = (line.x + UNITS / 2) & ~(UNITS - 1);
                break;
        }
        if (within == 0) line.x = 0;
        line.y = y;
        y += line.height + mStyle.leading;
        left = first ? line.x : std::min(left, line.x);
        right = first ? line.x + line.width : std::max(right, line.x + line.width);
        first = false;
    }
    mX = left;
    mWidth = right - left;
    mHeight = mLines.empty() ? 0 : mLines.back().y + mLines.back().height;
}

Caret ShapedText::caretAtEnd() const {
    // As tall as the face of the character before it, on the line's baseline.
    const TextLine& line = mLines.back();
    const FontFace& face = line.runs.empty() ? *mStyle.face : *line.runs.back().face;
    const FaceExtents e = face.extents(mStyle.size);
    return {line.x + line.width, line.y + line.ascent - e.ascent, e.ascent + e.descent};
}

}  // namespace platform::text
