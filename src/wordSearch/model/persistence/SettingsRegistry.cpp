// The table of settings. To let the game accept a new colour, tile set or highlighter, add its
// name to the list of its kind below; the setup screen's buttons carry the same names.
#include "wordSearch/model/persistence/SettingsRegistry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "wordSearch/model/Edition.h"
#include "wordSearch/model/daily/CalendarDay.h"
#include "wordSearch/model/persistence/GameState.h"

namespace wordSearch {

namespace {

constexpr std::string_view DIRECTIONS[] = {"E", "W", "N", "S", "NE", "SE", "SW", "NW"};
constexpr std::string_view GRID_COLORS[] = {"nonec1", "8ECAE6", "B7E4C7", "CDB4DB", "E9EDC9", "FFD6A5"};
constexpr std::string_view GRID_TINTS[] = {"0", "40", "45", "60"};
constexpr std::string_view TILE_SETS[] = {"Tile", "TileSky", "TileMint", "TilePeach", "TileLavender", "TileSand"};
constexpr std::string_view HIGHLIGHTERS[] = {"Highlighter", "HighlighterAmber", "HighlighterTeal",
                                             "HighlighterCoral", "HighlighterViolet", "HighlighterMulti"};
constexpr std::string_view LINERS[] = {"Highlighter", "LinerAmber", "LinerTeal", "LinerCoral", "LinerViolet",
                                        "LinerMulti"};

// Counts and times have no upper bound of their own; this one keeps them exact in a double.
constexpr double LARGEST_COUNT = 9007199254740992.0;  // 2^53

using Kind = SettingsRegistry::Kind;
using Setting = SettingsRegistry::Setting;

std::vector<Setting> makeTable() {
    const int gridSide = kIsLiteEdition ? 9 : 12;
    using G = GameState;
    return {
        {G::STATE_OF_SOUND_VOLUME, Kind::Number, 1, 0, 1, {}, true},
        {G::STATE_OF_MUSIC_VOLUME, Kind::Number, 0.2, 0, 1, {}, true},
        {G::SOUND_IS_ON, Kind::Flag, true, 0, 0, {}, true},
        // The setup screen's sliders take their ranges from these two.
        // A board needs these four: a record without them still deals the default board.
        {G::STATE_NUMBER_OF_ROWS, Kind::WholeNumber, gridSide, 5, 20, {}, true, true},
        {G::STATE_NUMBER_OF_COLUMNS, Kind::WholeNumber, gridSide, 5, 20, {}, true, true},
        {G::STATE_WORD_DENSITY, Kind::WholeNumber, 12, 4, 15, {}, true, true},
        {G::STATE_WORD_DIRECTIONS_ARRAY, Kind::NameList, amf3::Value::strings({"E", "S", "NE", "SE"}), 0, 0,
         DIRECTIONS, true, true},
        {G::STATE_TEXT_COLOR, Kind::HexColor, "000000", 0, 0, {}, true},
        {G::STATE_GRID_COLOR, Kind::Name, "nonec1", 0, 0, GRID_COLORS, true},
        {G::STATE_GRID_TINT, Kind::Name, "0", 0, 0, GRID_TINTS, true},
        {G::STATE_TILE_SET_NAME, Kind::Name, "Tile", 0, 0, TILE_SETS, true},
        {G::STATE_HIGHLIGHTER_NAME, Kind::Name, "Highlighter", 0, 0, HIGHLIGHTERS, true},
        {G::STATE_HIGHLIGHT_LINER_NAME, Kind::Name, "Highlighter", 0, 0, LINERS, true},
        // No default: no tile-set button is chosen until the player chooses one.
        {G::STATE_HIGHLIGHT_SET_NAME, Kind::ShortName, nullptr, 0, 0, {}, true},
        // 0 or none: the built-in dictionary; 1 to 10: one of the player's kept word lists. No
        // default, so that a record the player never changed keeps the earlier version's keys.
        {G::STATE_WORD_SOURCE, Kind::WholeNumber, nullptr, 0, 10, {}, true},
        // A theme's name; no default, for the same reason.
        {G::STATE_WORD_THEME, Kind::ShortName, nullptr, 0, 0, {}, true},
        {G::STATE_DIM_IS_ON, Kind::Flag, false, 0, 0, {}, true},
        {G::STATE_IS_FIRST_TIME, Kind::Flag, true, 0, 0, {}, true},
        {G::STATE_HAS_SHOWN_SCROLL_TOOLTIP_HELP, Kind::Flag, false, 0, 0, {}, true},
        {G::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, Kind::WholeNumber, 0, 0, LARGEST_COUNT},
        {G::STATE_TOTAL_NUMBER_OF_SECONDS_PLAYING, Kind::Number, 0, 0, LARGEST_COUNT},
        {G::STATE_TOTAL_NUMBER_OF_WORDS_EVER_FOUND_INCLUDING_DUPLICATES, Kind::WholeNumber, 0, 0, LARGEST_COUNT},
        {G::STATE_SPEED, Kind::Number, 0, 0, LARGEST_COUNT},
        {G::STATE_NEWEST_WORDS_ARRAY, Kind::TextList, amf3::Array{}},
        {G::STATE_HAS_TRANSFERRED_FROM_BASE_VERSION, Kind::Flag, false},
        {G::STATE_ADS_ENABLED, Kind::Flag, false},
        // Without defaults: a record that never had a board of the day done has no day played.
        {G::STATE_DAILY_DAYS_PLAYED, Kind::WholeNumber, nullptr, 0, LARGEST_COUNT},
        {G::STATE_DAILY_STREAK, Kind::WholeNumber, nullptr, 0, LARGEST_COUNT},
        {G::STATE_DAILY_LONGEST_STREAK, Kind::WholeNumber, nullptr, 0, LARGEST_COUNT},
        {G::STATE_DAILY_LAST_DAY, Kind::Day, nullptr},
        {G::STATE_DAILY_LAST_SECONDS, Kind::Number, nullptr, 0, LARGEST_COUNT},
        {G::STATE_DAILY_BEST_SECONDS, Kind::Number, nullptr, 0, LARGEST_COUNT},
        // Without a default, so that the design's rule (a word read from its first letter) stays
        // and a record the player never changed keeps the earlier version's keys.
        {G::STATE_WORDS_FROM_EITHER_END, Kind::Flag, nullptr, 0, 0, {}, true},
    };
}

const std::vector<Setting>& table() {
    static const std::vector<Setting> settings = makeTable();
    return settings;
}

bool isKnown(const Setting& setting, std::string_view name) {
    return std::find(setting.known.begin(), setting.known.end(), name) != setting.known.end();
}

bool isHexColor(const std::string& text) {
    return text.size() == 6 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

bool isShortName(const std::string& text) {
    return !text.empty() && text.size() <= SettingsRegistry::SHORT_NAME_LENGTH &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

/// The accepted form of `value`, or nullopt when `setting` does not accept it.
std::optional<amf3::Value> accepted(const Setting& setting, const amf3::Value& value) {
    switch (setting.kind) {
        case Kind::Flag:
            if (value.isBool()) return value;
            return std::nullopt;
        case Kind::Number:
        case Kind::WholeNumber: {
            if (!value.isNumber()) return std::nullopt;
            double number = value.asNumber();
            if (!std::isfinite(number)) return std::nullopt;
            if (setting.kind == Kind::WholeNumber) number = std::trunc(number);
            if (number < setting.minimum || number > setting.maximum) return std::nullopt;
            return amf3::Value(number);
        }
        case Kind::Name:
            if (value.isString() && isKnown(setting, value.asString())) return value;
            return std::nullopt;
        case Kind::HexColor:
            if (value.isString() && isHexColor(value.asString())) return value;
            return std::nullopt;
        case Kind::ShortName:
            if (value.isString() && isShortName(value.asString())) return value;
            return std::nullopt;
        case Kind::NameList: {
            const amf3::Array* list = value.array();
            if (!list) return std::nullopt;
            // At most one of each known name survives, however long the stored list is.
            std::vector<std::string> names;
            for (const amf3::Value& item : list->dense) {
                if (names.size() == setting.known.size()) break;
                if (!item.isString() || !isKnown(setting, item.asString())) continue;
                if (std::find(names.begin(), names.end(), item.asString()) == names.end())
                    names.push_back(item.asString());
            }
            if (names.empty()) return std::nullopt;
            if (names.size() == list->dense.size() && list->associative.empty()) return value;
            return amf3::Value::strings(names);
        }
        case Kind::Day:
            if (value.isString() && parseCalendarDay(value.asString())) return value;
            return std::nullopt;
        case Kind::TextList: {
            const amf3::Array* list = value.array();
            if (!list || !list->associative.empty()) return std::nullopt;
            for (const amf3::Value& item : list->dense)
                if (!item.isString()) return std::nullopt;
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

const SettingsRegistry::Setting* SettingsRegistry::find(std::string_view key) {
    for (const Setting& setting : table())
        if (key == setting.key) return &setting;
    return nullptr;
}

std::span<const SettingsRegistry::Setting> SettingsRegistry::all() { return table(); }

amf3::Object SettingsRegistry::defaults() {
    amf3::Object record;
    for (const Setting& setting : table())
        if (!setting.defaultValue.isNone()) record.set(setting.key, setting.defaultValue);
    return record;
}

amf3::Value SettingsRegistry::validated(const Setting& setting, const amf3::Value* stored) {
    if (!stored || stored->isNone()) return setting.defaultWhenMissing ? setting.defaultValue : amf3::Value(nullptr);
    if (auto value = accepted(setting, *stored)) return std::move(*value);
    return setting.defaultValue;
}

}  // namespace wordSearch
