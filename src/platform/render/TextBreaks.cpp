// Break properties of a paragraph: libunibreak's line and word boundaries, HarfBuzz's character data for the rest.
#include "platform/render/TextBreaks.h"

#include <hb.h>
#include <linebreak.h>
#include <wordbreak.h>

#include <mutex>

namespace platform::text {
namespace {

hb_unicode_funcs_t* unicode() { return hb_unicode_funcs_get_default(); }

bool isMark(hb_unicode_general_category_t c) {
    return c == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || c == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           c == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

bool isSeparator(hb_unicode_general_category_t c) {
    return c == HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR || c == HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR ||
           c == HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR;
}

bool isWhite(char32_t c) {
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || isSeparator(hb_unicode_general_category(unicode(), c));
}

/// Characters after which a broken word needs no added hyphen: spaces and the hyphens themselves.
bool isSpaceOrHyphen(char32_t c) {
    if (c == '\t' || c == '\n' || c == '\r' || c == '\f' || isSeparator(hb_unicode_general_category(unicode(), c)))
        return true;
    switch (c) {
        case '-': case 0x058A: case 0x1400: case 0x1806: case 0x2010: case 0x2E17: case 0x2E40: case 0x30A0:
        case 0xFE63: case 0xFF0D:
            return true;
        default: return false;
    }
}

/// Scripts written without hyphens when a word is cut (and the script-less characters, digits
/// and punctuation, unless a soft hyphen marks the place).
bool cutsWithHyphen(char32_t previous) {
    switch (hb_unicode_script(unicode(), previous)) {
        case HB_SCRIPT_COMMON: return previous == 0x00AD;
        case HB_SCRIPT_HAN: case HB_SCRIPT_HANGUL: case HB_SCRIPT_HIRAGANA: case HB_SCRIPT_KATAKANA: return false;
        default: return true;
    }
}

/// A grapheme boundary, close enough for the game's texts: not before a combining mark, a
/// variation selector or a joiner, nor after a joiner.
bool charBoundary(char32_t previous, char32_t c) {
    if (previous == 0x200D || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) return false;
    return !isMark(hb_unicode_general_category(unicode(), c));
}

}  // namespace

TextBreaks::TextBreaks(const std::u32string& paragraph) : mFlags(paragraph.size() + 1, 0) {
    static std::once_flag tables;
    std::call_once(tables, [] {
        init_linebreak();
        init_wordbreak();
    });
    const size_t n = paragraph.size();
    std::vector<char> lines(n), words(n);
    if (n > 0) {
        const auto* s = reinterpret_cast<const utf32_t*>(paragraph.data());
        set_linebreaks_utf32(s, n, nullptr, lines.data());
        set_wordbreaks_utf32(s, n, nullptr, words.data());
    }
    // Both tables say what may happen after character i, that is before i + 1.
    auto wordBoundary = [&](size_t pos) { return pos == 0 || pos == n || words[pos - 1] == WORDBREAK_BREAK; };
    mFlags[0] = CHARACTER;
    mFlags[n] |= LINE | CHARACTER;
    for (size_t i = 0; i < n; ++i) {
        if (isWhite(paragraph[i])) mFlags[i] |= WHITE;
        if (i == 0) continue;
        const char32_t previous = paragraph[i - 1], c = paragraph[i];
        if (lines[i - 1] == LINEBREAK_ALLOWBREAK || lines[i - 1] == LINEBREAK_MUSTBREAK) mFlags[i] |= LINE;
        if (charBoundary(previous, c)) mFlags[i] |= CHARACTER;
        if (!wordBoundary(i) && !isSpaceOrHyphen(previous) && !isSpaceOrHyphen(c) && cutsWithHyphen(previous))
            mFlags[i] |= HYPHEN;
    }
}

}  // namespace platform::text
