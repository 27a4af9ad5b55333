// What the game knows about each setting: its kind, its default, the values it accepts and
// whether the player chooses it. Every value read from the settings store passes through here.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "libs/amf3/Value.h"

namespace wordSearch {

class SettingsRegistry {
public:
    enum class Kind {
        Flag,         ///< a boolean
        Number,       ///< a finite number within [minimum, maximum]
        WholeNumber,  ///< as Number, taken truncated toward zero
        Name,         ///< one of `known`
        HexColor,     ///< six hexadecimal digits
        ShortName,    ///< letters and digits, at most SHORT_NAME_LENGTH of them
        NameList,     ///< a list of `known` names; unknown ones and repeats are dropped
        TextList,     ///< a list of texts
        Day,          ///< a calendar day as YYYY-MM-DD
    };

    struct Setting {
        const char* key;
        Kind kind;
        amf3::Value defaultValue;
        double minimum = 0;
        double maximum = 0;
        std::span<const std::string_view> known = {};
        /// A choice of the player: the store is written soon after it changes.
        bool choice = false;
        /// A record without the key answers the default, not none: for the few settings
        /// without which no board can be made (a grid of 0 x 0).
        bool defaultWhenMissing = false;
    };

    static constexpr std::size_t SHORT_NAME_LENGTH = 64;

    /// The setting of `key`, or null for a key the game does not know.
    static const Setting* find(std::string_view key);
    /// Every setting, in the order reset() writes them.
    static std::span<const Setting> all();
    /// The defaults of every setting whose default is not none: the record of a fresh start.
    static amf3::Object defaults();
    /// `stored` when it is a value `setting` accepts (whole numbers truncated, name lists
    /// without unknown names and repeats), otherwise the setting's default. A key the record
    /// does not hold (`stored` null) or holds as none answers none (false, 0, empty to its
    /// callers), unless the setting is one that has to have a value (defaultWhenMissing).
    static amf3::Value validated(const Setting& setting, const amf3::Value* stored);
};

}  // namespace wordSearch
