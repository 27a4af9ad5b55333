// Text helpers that every layer shares, so that "white space" means one thing everywhere: the
// runner's script lines, the asset library's attributes, the dictionary, players' word lists.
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

}  // namespace base
