// Lays out a text: faces per character, HarfBuzz shaping, letter spacing, line filling, alignment and the caret.
#include "platform/render/ShapedText.h"

#include <hb.h>

#include <algorithm>
#include <array>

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

/// Splits a letter spacing into the part before a character and the part after it, keeping
/// whole design units before when the spacing is a whole number of them.
void splitSpacing(int32_t spacing, int32_t& left, int32_t& right) {
    left = spacing / 2;
    if ((spacing & (UNITS - 1)) == 0) left = (left + UNITS / 2) & ~(UNITS - 1);
    right = spacing - left;
}

/// The glyph HarfBuzz puts for characters that show nothing; never drawn.
constexpr hb_codepoint_t INVISIBLE = 0x0FFFFFFF;

/// A stretch of a paragraph drawn with one face.
struct FaceSpan {
    const FontFace* face;
    size_t begin, end;
};

/// The face of each character: the style's face where it has the glyph, else the nearest face
/// that has it. Spaces, controls and combining marks stay with the face before them.
std::vector<FaceSpan> faceSpans(const FontLibrary& fonts, const FontFace& primary, int weight, const std::u32string& p) {
    std::vector<FaceSpan> spans;
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    for (size_t i = 0; i < p.size(); ++i) {
        const FontFace* face = &primary;
        const auto category = hb_unicode_general_category(unicode, p[i]);
        const bool follows = category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
                             category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
                             category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
                             category == HB_UNICODE_GENERAL_CATEGORY_CONTROL || category == HB_UNICODE_GENERAL_CATEGORY_FORMAT;
        if (follows && !spans.empty()) face = spans.back().face;
        else if (!primary.hasGlyph(p[i]) && category != HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR)
            if (const FontFace* other = fonts.fallback(p[i], primary, weight)) face = other;
        if (!spans.empty() && spans.back().face == face) spans.back().end = i + 1;
        else spans.push_back({face, i, i + 1});
    }
    return spans;
}

/// Shapes and places the characters of one paragraph that lines are made of.
class ParagraphShaper {
public:
    ParagraphShaper(const std::u32string& text, const std::vector<FaceSpan>& spans, const TextBreaks& breaks,
                    const TextStyle& style)
        : mText(text), mSpans(spans), mBreaks(breaks), mStyle(style) {}

    /// The glyphs of characters [begin, end), a hyphen after them when `hyphen`, with letter
    /// spacing after every character (and before, at the edges of each run; the line trims it).
    std::vector<GlyphRun> shape(size_t begin, size_t end, bool hyphen) const {
        std::vector<GlyphRun> runs;
        for (const FaceSpan& span : mSpans) {
            const size_t b = std::max(begin, span.begin), e = std::min(end, span.end);
            if (b >= e) continue;
            runs.push_back(shapeRun(*span.face, b, e, hyphen && e == end));
        }
        placeTabs(runs);
        return runs;
    }

    /// Each character's share of the width of the cluster it belongs to (the first character of
    /// a cluster takes what does not divide evenly).
    std::vector<int32_t> logicalWidths(const std::vector<GlyphRun>& runs, size_t end) const {
        std::vector<int32_t> widths(mText.size(), 0);
        for (const GlyphRun& run : runs) {
            const auto& g = run.glyphs;
            for (size_t i = 0; i < g.size();) {
                size_t j = i;
                int32_t w = 0;
                while (j < g.size() && g[j].cluster == g[i].cluster) w += g[j++].width;
                const size_t first = g[i].cluster;
                const size_t next = j < g.size() ? g[j].cluster : std::min(end, spanEnd(first));
                const auto count = static_cast<int32_t>(std::max<size_t>(1, next - first));
                for (size_t c = first; c < first + static_cast<size_t>(count) && c < widths.size(); ++c) widths[c] = w / count;
                widths[first] += w - (w / count) * count;
                i = j;
            }
        }
        return widths;
    }

    const FontFace& faceAt(size_t index) const {
        for (const FaceSpan& span : mSpans)
            if (index < span.end) return *span.face;
        return *mStyle.face;
    }

private:
    size_t spanEnd(size_t index) const {
        for (const FaceSpan& span : mSpans)
            if (index < span.end) return span.end;
        return mText.size();
    }

    /// A tab reaches the next stop, every eight spaces from the line's start, at least a space
    /// away. `runs` start a line.
    void placeTabs(std::vector<GlyphRun>& runs) const {
        const int32_t stops = mStyle.face->spaceAdvance(mStyle.size) * 8;
        if (stops <= 0) return;
        int32_t pen = 0;
        for (GlyphRun& run : runs)
            for (PlacedGlyph& g : run.glyphs) {
                if (mText[g.cluster] == '\t') {
                    int32_t stop = (pen / stops + 1) * stops;
                    if (stop < pen + stops / 8) stop += stops;
                    g.width = stop - pen;
                }
                pen += g.width;
            }
    }

    GlyphRun shapeRun(const FontFace& face, size_t begin, size_t end, bool hyphen) const {
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(mText.data()), static_cast<int>(mText.size()),
                            static_cast<unsigned int>(begin), static_cast<int>(end - begin));
        if (hyphen && face.hyphen() != 0) hb_buffer_add(buffer, face.hyphen(), static_cast<unsigned int>(end - 1));
        // Invisible characters (a soft hyphen not at a line end, joiners) keep a glyph of no width.
        hb_buffer_set_invisible_glyph(buffer, INVISIBLE);
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, scriptOf(begin, end));
        hb_buffer_guess_segment_properties(buffer);
        // Spaced-out letters are drawn one by one: no ligatures.
        std::array<hb_feature_t, 3> noLigatures{};
        unsigned int features = 0;
        if (mStyle.letterSpacing != 0)
            for (const char* tag : {"liga", "clig", "dlig"})
                noLigatures[features++] = {hb_tag_from_string(tag, 4), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
        hb_shape(face.font(mStyle.size), buffer, noLigatures.data(), features);
        unsigned int count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        GlyphRun run;
        run.face = &face;
        run.endChar = static_cast<uint32_t>(end);
        run.glyphs.reserve(count);
        for (unsigned int i = 0; i < count; ++i)
            run.glyphs.push_back({infos[i].codepoint, positions[i].x_advance, positions[i].x_offset, -positions[i].y_offset,
                                  infos[i].cluster, infos[i].codepoint != INVISIBLE});
        hb_buffer_destroy(buffer);
        if (mStyle.letterSpacing != 0 && !run.glyphs.empty()) spaceOut(run, begin, end);
        // Tabs show nothing; their widths come with the line.
        for (PlacedGlyph& g : run.glyphs)
            if (mText[g.cluster] == '\t') g = {g.id, 0, 0, 0, g.cluster, false};
        return run;
    }

    /// The script of the characters' words; digits and punctuation alone are of none.
    hb_script_t scriptOf(size_t begin, size_t end) const {
        hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
        for (size_t i = begin; i < end; ++i) {
            const hb_script_t script = hb_unicode_script(unicode, mText[i]);
            if (script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN) return script;
        }
        return HB_SCRIPT_COMMON;
    }

    /// Letter spacing: after every character a reader sees, and before every one but the
    /// run's first; then before the first and after the last too.
    void spaceOut(GlyphRun& run, size_t begin, size_t end) const {
        int32_t left = 0, right = 0;
        splitSpacing(mStyle.letterSpacing, left, right);
        auto& g = run.glyphs;
        for (size_t i = 0; i < g.size();) {
            size_t j = i;
            while (j < g.size() && g[j].cluster == g[i].cluster) ++j;
            const size_t firstChar = g[i].cluster, nextChar = j < g.size() ? g[j].cluster : end;
            if (!mBreaks.charBreak(firstChar)) {
                if (g[i].width == 0) g[i].xOffset -= right;
            } else {
                if (firstChar > begin) {
                    g[i].width += left;
                    g[i].xOffset += left;
                }
                if (nextChar < end) g[j - 1].width += right;
            }
            i = j;
        }
        g.front().width += left;
        g.front().xOffset += left;
        g.back().width += right;
    }

    const std::u32string& mText;
    const std::vector<FaceSpan>& mSpans;
    const TextBreaks& mBreaks;
    const TextStyle& mStyle;
};

int32_t runsWidth(const std::vector<GlyphRun>& runs) {
    int32_t w = 0;
    for (const GlyphRun& r : runs) w += r.width();
    return w;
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
    const FontFace& primary = *mStyle.face;
    const size_t n = p.size();
    auto finish = [&](std::vector<GlyphRun> runs, size_t first, bool wrapped, bool endsWhite) {
        TextLine line;
        line.firstChar = static_cast<uint32_t>(first);
        // The line is as tall as its tallest face; an empty one as the style's face.
        FaceExtents e = runs.empty() ? primary.extents(mStyle.size) : FaceExtents{};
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
    };
    if (n == 0) {
        finish({}, 0, false, false);
        return;
    }
    const std::vector<FaceSpan> spans = faceSpans(mFonts, primary, mStyle.weight, p);
    const TextBreaks breaks(p);
    const ParagraphShaper shaper(p, spans, breaks, mStyle);
    std::vector<GlyphRun> whole = shaper.shape(0, n, false);
    const int32_t limit = mStyle.wrapWidth;
    if (limit < 0) {
        finish(std::move(whole), 0, false, false);
        return;
    }
    const std::vector<int32_t> widths = shaper.logicalWidths(whole, n);
    // What breaking before `pos` adds to the line begun at `start`: a hyphen, or less the
    // space the line would end with.
    auto extra = [&](size_t start, size_t pos) -> int32_t {
        if (breaks.needsHyphen(pos)) return shaper.faceAt(pos - 1).hyphenAdvance(mStyle.size);
        if (pos > start && breaks.white(pos - 1)) return -widths[pos - 1];
        return 0;
    };
    auto canBreak = [&](size_t pos, bool anyCharacter) {
        if (pos == n) return last || anyCharacter;
        return anyCharacter ? breaks.charBreak(pos) : breaks.lineBreak(pos);
    };
    for (size_t start = 0; start < n;) {
        const size_t count = n - start;
        int32_t width = 0;
        for (size_t i = start; i < n; ++i) width += widths[i];
        const int32_t endExtra = last ? extra(start, n) : 0;
        if (width + endExtra <= limit || count == 1) {
            std::vector<GlyphRun> rest = start == 0 ? whole : shaper.shape(start, n, false);
            width = runsWidth(rest);
            if (width + endExtra <= limit || count == 1) {
                finish(std::move(rest), start, false, false);
                break;
            }
        }
        // The longest start of the rest that fits: at a word's end, or failing that anywhere
        // within a word. Breaks near the edge are measured by shaping the line they would make.
        const int32_t margin = primary.averageAdvance(mStyle.size) * 3;
        bool anyCharacter = false;
        size_t breakAt = count;
        int32_t breakWidth = width, breakExtra = endExtra;
        std::vector<GlyphRun> measuredLine;  // the glyphs of the break chosen, when it was measured
        for (;;) {
            int32_t w = 0;
            for (size_t k = 0; k <= count; ++k) {
                int32_t e = extra(start, start + k);
                if (std::min(w + e, w) > limit + margin && breakAt < count) break;
                if (k > 0 && canBreak(start + k, anyCharacter)) {
                    if (w + e < limit - margin) {
                        breakAt = k;
                        breakWidth = w;
                        breakExtra = e;
                        measuredLine.clear();
                    } else {
                        const bool split = k < count;
                        std::vector<GlyphRun> line = shaper.shape(start, start + k, split && breaks.needsHyphen(start + k));
                        const int32_t measured = runsWidth(line);
                        e = split && breaks.white(start + k - 1) ? -widths[start + k - 1] : 0;
                        if (breakAt == count || measured + e <= limit || measured + e < breakWidth + breakExtra) {
                            breakAt = k;
                            breakWidth = measured;
                            breakExtra = e;
                            measuredLine = std::move(line);
                        }
                    }
                }
                if (k < count) w += widths[start + k];
            }
            if (anyCharacter || breakWidth + breakExtra <= limit) break;
            anyCharacter = true;
            breakAt = count;
            breakWidth = width;
            breakExtra = endExtra;
            measuredLine.clear();
        }
        const size_t end = start + breakAt;
        const bool wrapped = end < n;
        if (measuredLine.empty()) measuredLine = shaper.shape(start, end, wrapped && breaks.needsHyphen(end));
        finish(std::move(measuredLine), start, wrapped, wrapped && breaks.white(end - 1));
        start = end;
    }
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
