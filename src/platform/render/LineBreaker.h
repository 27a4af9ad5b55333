// Where the lines of a wrapped paragraph end: the longest start of the rest that fits, at a word's end or, failing that, within a word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/ShapedText.h"

namespace platform::text {

class ParagraphShaper;
class TextBreaks;

class LineBreaker {
public:
    /// `lastParagraph`: the paragraph ends the text (a space it ends with may hang past the
    /// width); the others end at a line feed. The arguments must outlive the breaker.
    LineBreaker(const ParagraphShaper& shaper, const TextBreaks& breaks, const TextStyle& style, bool lastParagraph);

    struct Line {
        size_t end = 0;                ///< paragraph index after the line's last character
        std::vector<GlyphRun> runs;    ///< its glyphs, with a hyphen after a cut word
        bool wrapped = false;          ///< it ends before the paragraph does
    };
    /// The line that starts at character `start` of the paragraph.
    Line next(size_t start) const;
    size_t size() const { return mWidths.size(); }

private:
    int32_t extra(size_t start, size_t pos) const;
    bool canBreak(size_t pos, bool anyCharacter) const;

    const ParagraphShaper& mShaper;
    const TextBreaks& mBreaks;
    const TextStyle& mStyle;
    const bool mLast;
    std::vector<GlyphRun> mWhole;   ///< the paragraph shaped in one piece
    std::vector<int32_t> mWidths;   ///< each character's width in it
};

}  // namespace platform::text
