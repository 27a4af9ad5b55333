// Break properties of a paragraph: libunibreak's line-break opportunities, HarfBuzz's character data for the rest.
#include "platform/render/TextBreaks.h"

#include <hb.h>
#include <linebreak.h>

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

/// Letters, digits and marks: what a word cut in two is made of (punctuation, spaces and
/// hyphens end the part before a cut without an added hyphen).
bool isWordCharacter(char32_t c) {
    switch (hb_unicode_general_category(unicode(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER: case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER: case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER: case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER:
        case HB_UNICODE_GENERAL_CATEGORY_LETTER_NUMBER: case HB_UNICODE_GENERAL_CATEGORY_OTHER_NUMBER:
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK: case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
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
    std::call_once(tables, [] { init_linebreak(); });
    const size_t n = paragraph.size();
    // Spaces that open a paragraph may end a line of their own, as spaces after a word may: the
    // table is asked about the text after a letter, which it treats so.
    const bool leadingSpace = n > 0 && paragraph[0] == ' ';
    const std::u32string asked = leadingSpace ? U"a" + paragraph : std::u32string();
    const std::u32string& text = leadingSpace ? asked : paragraph;
    std::vector<char> table(text.size());
    if (!text.empty()) set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), nullptr, table.data());
    // The table says what may happen after each character; breakAfter(i) is before i + 1.
    auto breakAfter = [&](size_t i) {
        const char b = table[i + (leadingSpace ? 1 : 0)];
        return b == LINEBREAK_ALLOWBREAK || b == LINEBREAK_MUSTBREAK;
    };
    mFlags[0] = CHARACTER;
    mFlags[n] |= LINE | CHARACTER;
    for (size_t i = 0; i < n; ++i) {
        if (isWhite(paragraph[i])) mFlags[i] |= WHITE;
        if (i == 0) continue;
        const char32_t previous = paragraph[i - 1], c = paragraph[i];
        if (breakAfter(i - 1)) mFlags[i] |= LINE;
        if (charBoundary(previous, c)) mFlags[i] |= CHARACTER;
        const auto category = hb_unicode_general_category(unicode(), c);
        const bool joinsWord = isWordCharacter(c) || category == HB_UNICODE_GENERAL_CATEGORY_CONNECT_PUNCTUATION ||
                               category == HB_UNICODE_GENERAL_CATEGORY_FORMAT;
        if ((isWordCharacter(previous) || previous == 0x00AD) && joinsWord && cutsWithHyphen(previous)) mFlags[i] |= HYPHEN;
    }
}

}  // namespace platform::text
