// ChoiceButtonNames: the setup screen's choice buttons carry their values in their instance names;
// these functions read them back.
#pragma once

#include <string>

namespace wordSearch {

/// Name fragments of the choice-button families and the values their names carry.
struct ChoiceButtonNames {
    static constexpr const char* TILE_SET = "btn_tileSet";
    static constexpr const char* DIRECTION = "btn_direction_";
    static constexpr const char* TEXT_COLOR = "btn_textColor_";
    static constexpr const char* GRID_COLOR = "btn_gridColor_";
    static constexpr const char* HIGHLIGHTER = "btn_highlighter_";

    /// A grid colour: the colour code, the tint strength text and the tile template.
    struct GridColor {
        std::string color;
        std::string tint;
        std::string tileTemplate;
    };
    /// A highlighter style: the live selection's template and the found-word liner's.
    struct Highlighter {
        std::string highlighter;
        std::string liner;
    };

    /// Everything after "btn_tileSet".
    static std::string tileSetOf(const std::string& name);
    /// Everything after "btn_direction_": "E", "NW", ...
    static std::string directionOf(const std::string& name);
    /// Everything after "btn_textColor_": six hexadecimal digits.
    static std::string textColorOf(const std::string& name);
    /// The six characters after "btn_gridColor_"; the tint from just after the first "tint" up
    /// to the first "_class"; the tile template after the first "class". A part whose marker
    /// is missing is empty.
    static GridColor gridColorOf(const std::string& name);
    /// Highlighter up to the last "_" after "btn_highlighter_", liner after it; with no "_"
    /// there, both are the whole rest.
    static Highlighter highlighterOf(const std::string& name);
    /// The whole button name that carries this highlighter pair.
    static std::string highlighterButtonName(const std::string& highlighter, const std::string& liner);
};

}  // namespace wordSearch
