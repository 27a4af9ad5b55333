// Fills the lines of a wrapped paragraph as the game always has: widths from the paragraph's shaping, breaks near the edge measured by shaping the line.
#include "platform/render/LineBreaker.h"

#include <algorithm>

#include "platform/render/ParagraphShaper.h"
#include "platform/render/TextBreaks.h"

namespace platform::text {

LineBreaker::LineBreaker(const ParagraphShaper& shaper, const TextBreaks& breaks, const TextStyle& style,
                         bool lastParagraph)
    : mShaper(shaper),
      mBreaks(breaks),
      mStyle(style),
      mLast(lastParagraph),
      mWhole(shaper.shape(0, breaks.size(), false)),
      mWidths(shaper.logicalWidths(mWhole)) {}

/// What breaking before `pos` adds to the line begun at `start`: a hyphen, or less the space the
/// line would end with.
int32_t LineBreaker::extra(size_t start, size_t pos) const {
    if (mBreaks.needsHyphen(pos)) return mShaper.faceAt(pos - 1).hyphenAdvance(mStyle.size);
    if (pos > start && mBreaks.white(pos - 1)) return -mWidths[pos - 1];
    return 0;
}

/// The paragraph's end is a line-break opportunity only at the end of the text (before a line
/// feed, nothing breaks).
bool LineBreaker::canBreak(size_t pos, bool anyCharacter) const {
    if (pos == size()) return mLast || anyCharacter;
    return anyCharacter ? mBreaks.charBreak(pos) : mBreaks.lineBreak(pos);
}

LineBreaker::Line LineBreaker::next(size_t start) const {
    const size_t n = size(), count = n - start;
    const int32_t limit = mStyle.wrapWidth;
    int32_t width = 0;
    for (size_t i = start; i < n; ++i) width += mWidths[i];
    const int32_t endExtra = mLast ? extra(start, n) : 0;
    // The rest fits as it is (a single character always does).
    if (width + endExtra <= limit || count == 1) {
        std::vector<GlyphRun> rest = start == 0 ? mWhole : mShaper.shape(start, n, false);
        width = runsWidth(rest);
        if (width + endExtra <= limit || count == 1) return {n, std::move(rest), false};
    }
    // Breaks farther than three characters from the edge are judged by the paragraph's widths;
    // nearer ones by shaping the line they would make.
    const int32_t margin = mStyle.face->averageAdvance(mStyle.size) * 3;
    bool anyCharacter = false;
    size_t breakAt = count;
    int32_t breakWidth = width, breakExtra = endExtra;
    std::vector<GlyphRun> measured;  // the glyphs of the break chosen, when it was measured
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
                    measured.clear();
                } else {
                    const bool split = k < count;
                    std::vector<GlyphRun> line = mShaper.shape(start, start + k, split && mBreaks.needsHyphen(start + k));
                    const int32_t lineWidth = runsWidth(line);
                    e = split && mBreaks.white(start + k - 1) ? -mWidths[start + k - 1] : 0;
                    if (breakAt == count || lineWidth + e <= limit || lineWidth + e < breakWidth + breakExtra) {
                        breakAt = k;
                        breakWidth = lineWidth;
                        breakExtra = e;
                        measured = std::move(line);
                    }
                }
            }
            if (k < count) w += mWidths[start + k];
        }
        // No word's end fits: once more, breaking anywhere between characters.
        if (anyCharacter || breakWidth + breakExtra <= limit) break;
        anyCharacter = true;
        breakAt = count;
        breakWidth = width;
        breakExtra = endExtra;
        measured.clear();
    }
    const size_t end = start + breakAt;
    const bool wrapped = end < n;
    if (measured.empty()) measured = mShaper.shape(start, end, wrapped && mBreaks.needsHyphen(end));
    return {end, std::move(measured), wrapped};
}

}  // namespace platform::text
