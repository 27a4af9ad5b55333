// ChoiceButtonNames: reading the values that the setup screen's choice buttons carry in their names.
#include "wordSearch/screens/ChoiceButtonNames.h"

#include <cstring>

namespace wordSearch {

namespace {

/// The text after the first occurrence of `fragment` in `name`; empty when it does not occur.
std::string after(const std::string& name, const char* fragment) {
    // An absent marker gives an empty string, as does a marker that ends the name, so callers
    // cannot tell the two apart.
    const auto at = name.find(fragment);
    return at == std::string::npos ? std::string() : name.substr(at + std::strlen(fragment));
}

constexpr size_t GRID_COLOR_CODE_LENGTH = 6;
constexpr const char* TINT_MARKER = "tint";
constexpr const char* TINT_END_MARKER = "_class";
constexpr const char* TEMPLATE_MARKER = "class";

}  // namespace

std::string ChoiceButtonNames::tileSetOf(const std::string& name) { return after(name, TILE_SET); }

std::string ChoiceButtonNames::directionOf(const std::string& name) { return after(name, DIRECTION); }

std::string ChoiceButtonNames::textColorOf(const std::string& name) { return after(name, TEXT_COLOR); }

// For example, "btn_gridColor_FFCC00tint50_classPlain" gives color "FFCC00", tint "50" and
// tileTemplate "Plain".
ChoiceButtonNames::GridColor ChoiceButtonNames::gridColorOf(const std::string& name) {
    GridColor out;
    out.color = after(name, GRID_COLOR).substr(0, GRID_COLOR_CODE_LENGTH);
    const auto tintAt = name.find(TINT_MARKER);
    const auto tintEnd = name.find(TINT_END_MARKER);
    if (tintAt != std::string::npos && tintEnd != std::string::npos) {
        const auto from = tintAt + std::strlen(TINT_MARKER);
        // Cutting only when the end lies past the start keeps the unsigned subtraction from
        // wrapping; otherwise the tint stays empty.
        if (tintEnd > from) out.tint = name.substr(from, tintEnd - from);
    }
    out.tileTemplate = after(name, TEMPLATE_MARKER);
    return out;
}

ChoiceButtonNames::Highlighter ChoiceButtonNames::highlighterOf(const std::string& name) {
    const std::string rest = after(name, HIGHLIGHTER);
    // Splitting at the last underscore lets the highlighter part hold underscores of its own:
    // "btn_highlighter_a_b_c" gives "a_b" and "c".
    const auto split = rest.rfind('_');
    if (split == std::string::npos) return {rest, rest};
    return {rest.substr(0, split), rest.substr(split + 1)};
}

// Reverses highlighterOf() as long as `liner` holds no underscore; one inside it would move the
// split when the name is read back.
std::string ChoiceButtonNames::highlighterButtonName(const std::string& highlighter, const std::string& liner) {
    return std::string(HIGHLIGHTER) + highlighter + "_" + liner;
}

}  // namespace wordSearch
