// The look of one board and the colour texts it is written in.
#include "wordSearch/puzzle/BoardLook.h"

#include <cstdlib>

#include "wordSearch/model/persistence/GameState.h"

namespace wordSearch {

BoardLook boardLookFromSettings(const GameState& settings) {
    const auto text = [&](const char* key) { return settings.getState(key).asString(); };
    return {text(GameState::STATE_GRID_COLOR),       text(GameState::STATE_GRID_TINT),
            text(GameState::STATE_TILE_SET_NAME),    text(GameState::STATE_TEXT_COLOR),
            text(GameState::STATE_HIGHLIGHTER_NAME), text(GameState::STATE_HIGHLIGHT_LINER_NAME)};
}

uint32_t parseHexColor(const std::string& text) {
    return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16)) & 0xFFFFFF;
}

}  // namespace wordSearch
