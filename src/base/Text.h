// Text helpers that every layer shares, so that "white space" and "text" mean one thing
// everywhere: the runner's script lines, the asset library's attributes, the dictionary,
// players' word lists.
#pragma once

#include <string>
#include <string_view>

namespace base {

/// Space, tab, line feed, vertical tab, form feed and carriage return (C's isspace in the
/// "C" locale), without depending on the locale.
constexpr bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// `text` without the white space at its start and end.
constexpr std::string_view trim(std::string_view text) {
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && isWhiteSpace(text[first])) ++first;
    while (end > first && isWhiteSpace(text[end - 1])) --end;
    return text.substr(first, end - first);
}

/// `text` as a JSON string: quoted, with quotes and backslashes escaped and control characters
/// left out.
inline std::string jsonQuoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) continue;
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

/// True for text a player could have typed: valid UTF-8 (no overlong forms, no surrogates,
/// nothing past U+10FFFF) without NUL bytes. A binary file fails at once, as a rule.
constexpr bool isUtf8Text(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0) return false;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t point = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;  // a continuation byte first, an overlong two-byte lead, or past U+10FFFF
        }
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
        if (overlong || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

}  // namespace base
