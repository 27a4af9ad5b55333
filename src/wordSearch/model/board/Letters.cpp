// Letter helpers shared by the puzzle.
#include "wordSearch/model/board/Letters.h"

#include "wordSearch/model/services/Random.h"

namespace wordSearch {

std::string toUpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string toLowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

char randomFillLetter(Random& random) {
    // 25 letters, not 26: Z is never a fill letter.
    const int code = 97 + static_cast<int>(random.next() * 25);
    return static_cast<char>(code - 'a' + 'A');
}

}  // namespace wordSearch
