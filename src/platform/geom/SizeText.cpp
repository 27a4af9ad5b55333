// Sizes written as text: "WxH" with whole positive sides.
#include "platform/geom/SizeText.h"

#include <cctype>

namespace platform {

std::optional<std::pair<int, int>> parseWindowSize(const std::string& text) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return std::nullopt;
    auto number = [](const std::string& s) -> int {
        // Five digits at most keep std::stoi from overflowing: "99999" is read, "100000" gives -1.
        if (s.empty() || s.size() > 5) return -1;
        for (char c : s)
            if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        return std::stoi(s);
    };
    int w = number(text.substr(0, x)), h = number(text.substr(x + 1));
    // Refuses a zero side as well as the -1 of a malformed one; in "12x3x4" the height text is
    // "3x4", which fails the digit check.
    if (w <= 0 || h <= 0) return std::nullopt;
    return std::make_pair(w, h);
}

}  // namespace platform
