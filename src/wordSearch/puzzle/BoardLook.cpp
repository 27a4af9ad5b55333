// The look of one board and the colour texts it is written in.
#include "wordSearch/puzzle/BoardLook.h"

#include <cstdlib>

namespace wordSearch {

uint32_t parseHexColor(const std::string& text) {
    return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16)) & 0xFFFFFF;
}

}  // namespace wordSearch
