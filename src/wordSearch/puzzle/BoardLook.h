// The look of one board (colours and template names) and the colour texts it is written in.
#pragma once

#include <cstdint>
#include <string>

namespace wordSearch {

class GameState;

/// The look of one board, as the settings or a saved game hold it.
struct BoardLook {
    std::string gridColor;           ///< six hexadecimal digits, or a text containing "none"
    std::string gridTint;            ///< whole-number percentage; "0" means the default 35
    std::string tileSetName;
    std::string textColor;           ///< six hexadecimal digits
    std::string highlighterName;
    std::string highlightLinerName;
};

/// The look the settings hold for the next new board.
BoardLook boardLookFromSettings(const GameState& settings);

/// A colour text of hexadecimal digits ("8ECAE6") as 0xRRGGBB; 0 for text that is not one.
uint32_t parseHexColor(const std::string& text);

}  // namespace wordSearch
