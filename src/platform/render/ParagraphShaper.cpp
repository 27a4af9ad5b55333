// Shapes a paragraph's characters with HarfBuzz, face by face, and spaces them out as the text's style asks.
#include "platform/render/ParagraphShaper.h"

#include <hb.h>

#include <algorithm>
#include <array>

#include "platform/render/TextBreaks.h"

namespace platform::text {
namespace {

/// The glyph HarfBuzz puts for characters that show nothing; never drawn.
constexpr hb_codepoint_t INVISIBLE = 0x0FFFFFFF;

/// The script of the characters' words; digits and punctuation alone are of none.
hb_script_t scriptOf(const std::u32string& text, size_t begin, size_t end) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    for (size_t i = begin; i < end; ++i) {
        const hb_script_t script = hb_unicode_script(unicode, text[i]);
        // The first character with a script of its own decides for the whole stretch, and later
        // ones are not looked at: "12 ab" is shaped as Latin.
        if (script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN) return script;
    }
    return HB_SCRIPT_COMMON;
}

}  // namespace

void splitSpacing(int32_t spacing, int32_t& left, int32_t& right) {
    left = spacing / 2;
    // Adding half a unit and masking rounds the half to a whole unit, which needs UNITS to be a
    // power of two. A spacing of 3 units halves to 1.5 and becomes 2 before and 1 after; -3 units
    // give -1 and -2.
    if ((spacing & (UNITS - 1)) == 0) left = (left + UNITS / 2) & ~(UNITS - 1);
    // Taking the rest, not a second half, keeps left + right equal to the spacing for odd values
    // too.
    right = spacing - left;
}

int32_t runsWidth(const std::vector<GlyphRun>& runs) {
    int32_t w = 0;
    for (const GlyphRun& r : runs) w += r.width();
    return w;
}

ParagraphShaper::ParagraphShaper(const FontLibrary& fonts, const std::u32string& text, const TextBreaks& breaks,
                                 const TextStyle& style)
    : mText(text), mBreaks(breaks), mStyle(style) {
    // Spaces, controls and combining marks stay with the face before them.
    const FontFace& primary = *style.face;
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    for (size_t i = 0; i < text.size(); ++i) {
        const FontFace* face = &primary;
        const auto category = hb_unicode_general_category(unicode, text[i]);
        const bool follows = category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
                             category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
                             category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
                             category == HB_UNICODE_GENERAL_CATEGORY_CONTROL || category == HB_UNICODE_GENERAL_CATEGORY_FORMAT;
        // A mark or control at the very start has no span to follow and is looked up like a
        // letter. When no fallback is found, the style's face stays.
        if (follows && !mSpans.empty()) face = mSpans.back().face;
        else if (!primary.hasGlyph(text[i]) && category != HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR)
            if (const FontFace* other = fonts.fallback(text[i], primary, style.weight)) face = other;
        // Spans stay in text order, touch each other and cover the whole text; faceAt and spanEnd
        // rely on this when they test only a span's end.
        if (!mSpans.empty() && mSpans.back().face == face) mSpans.back().end = i + 1;
        else mSpans.push_back({face, i, i + 1});
    }
}

std::vector<GlyphRun> ParagraphShaper::shape(size_t begin, size_t end, bool hyphen) const {
    std::vector<GlyphRun> runs;
    for (const FaceSpan& span : mSpans) {
        const size_t b = std::max(begin, span.begin), e = std::min(end, span.end);
        if (b >= e) continue;
        // Only the run that reaches the end of the range carries the hyphen; an earlier one ends
        // at a change of face inside the line.
        runs.push_back(shapeRun(*span.face, b, e, hyphen && e == end));
    }
    // Stops are measured from the line's start across all runs, so this waits until the glyphs
    // before each tab have their widths.
    placeTabs(runs);
    return runs;
}

std::vector<int32_t> ParagraphShaper::logicalWidths(const std::vector<GlyphRun>& runs) const {
    std::vector<int32_t> widths(mText.size(), 0);
    for (const GlyphRun& run : runs) {
        const auto& g = run.glyphs;
        for (size_t i = 0; i < g.size();) {
            size_t j = i;
            int32_t w = 0;
            while (j < g.size() && g[j].cluster == g[i].cluster) w += g[j++].width;
            const size_t first = g[i].cluster;
            // The last cluster of a run has no next glyph to mark its end, so it is taken to reach
            // the end of its face span; this holds for runs shaped over the whole paragraph.
            const size_t next = j < g.size() ? g[j].cluster : spanEnd(first);
            const auto count = static_cast<int32_t>(std::max<size_t>(1, next - first));
            for (size_t c = first; c < first + static_cast<size_t>(count) && c < widths.size(); ++c) widths[c] = w / count;
            // A cluster of 3 characters 100 wide gives 33 to each and the remaining 1 to the
            // first, so the shares add up to its width.
            widths[first] += w - (w / count) * count;
            i = j;
        }
    }
    return widths;
}

const FontFace& ParagraphShaper::faceAt(size_t index) const {
    for (const FaceSpan& span : mSpans)
        if (index < span.end) return *span.face;
    return *mStyle.face;
}

size_t ParagraphShaper::spanEnd(size_t index) const {
    for (const FaceSpan& span : mSpans)
        if (index < span.end) return span.end;
    return mText.size();
}

/// A tab reaches the next stop, every eight spaces from the line's start, at least a space away.
void ParagraphShaper::placeTabs(std::vector<GlyphRun>& runs) const {
    const int32_t stops = mStyle.face->spaceAdvance(mStyle.size) * 8;
    // Also keeps the division below from dividing by zero when the space has no advance.
    if (stops <= 0) return;
    int32_t pen = 0;
    for (GlyphRun& run : runs)
        for (PlacedGlyph& g : run.glyphs) {
            if (mText[g.cluster] == '\t') {
                // With a space of 10, stops lie 80 apart: at pen 70 the tab is 10 wide, while at
                // 75 the stop at 80 is too near and the tab runs to 160, 85 wide.
                int32_t stop = (pen / stops + 1) * stops;
                if (stop < pen + stops / 8) stop += stops;
                g.width = stop - pen;
            }
            pen += g.width;
        }
}

GlyphRun ParagraphShaper::shapeRun(const FontFace& face, size_t begin, size_t end, bool hyphen) const {
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole paragraph is passed with the run as a window in it, so HarfBuzz sees the
    // neighbouring characters as context and clusters count from the paragraph's start, which lets
    // them index mText.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(mText.data()), static_cast<int>(mText.size()),
                        static_cast<unsigned int>(begin), static_cast<int>(end - begin));
    // Sharing the last character's cluster makes letter spacing treat the hyphen as part of that
    // character.
    if (hyphen && face.hyphen() != 0) hb_buffer_add(buffer, face.hyphen(), static_cast<unsigned int>(end - 1));
    // Invisible characters (a soft hyphen not at a line end, joiners) keep a glyph of no width.
    hb_buffer_set_invisible_glyph(buffer, INVISIBLE);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, scriptOf(mText, begin, end));
    // Fills in only what is still unset, here the language, so direction and script must be set
    // before it.
    hb_buffer_guess_segment_properties(buffer);
    // Spaced-out letters are drawn one by one: no ligatures.
    std::array<hb_feature_t, 3> noLigatures{};
    unsigned int features = 0;
    if (mStyle.letterSpacing != 0)
        for (const char* tag : {"liga", "clig", "dlig"})
            noLigatures[features++] = {hb_tag_from_string(tag, 4), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(face.font(mStyle.size), buffer, noLigatures.data(), features);
    unsigned int count = 0;
    // Both arrays belong to the buffer, so the glyphs are copied out before it is destroyed.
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

/// Letter spacing: after every character a reader sees, and before every one but the run's
/// first; then before the first and after the last too.
void ParagraphShaper::spaceOut(GlyphRun& run, size_t begin, size_t end) const {
    int32_t left = 0, right = 0;
    splitSpacing(mStyle.letterSpacing, left, right);
    auto& g = run.glyphs;
    for (size_t i = 0; i < g.size();) {
        size_t j = i;
        while (j < g.size() && g[j].cluster == g[i].cluster) ++j;
        const size_t firstChar = g[i].cluster, nextChar = j < g.size() ? g[j].cluster : end;
        // This cluster continues the character before it, whose width already grew by `right`; a
        // glyph of no width steps back by that much to stay over its base.
        if (!mBreaks.charBreak(firstChar)) {
            if (g[i].width == 0) g[i].xOffset -= right;
        } else {
            // Inside the run each gap gets `right` from one side and `left` from the other, the
            // full spacing; the run's edges are left to the lines after the loop.
            if (firstChar > begin) {
                g[i].width += left;
                g[i].xOffset += left;
            }
            if (nextChar < end) g[j - 1].width += right;
        }
        i = j;
    }
    // Widening alone would put the space after the glyph; the offset moves the glyph itself over.
    g.front().width += left;
    g.front().xOffset += left;
    g.back().width += right;
}

}  // namespace platform::text
