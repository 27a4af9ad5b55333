// AdUnitIds: reading and checking the ad-unit identifiers.
#include "wordSearch/ads/AdUnitIds.h"

#include <pugixml.hpp>

#include <cctype>
#include <cstring>

#include "platform/assets/AssetFolder.h"

namespace wordSearch {

namespace {

// Reads the ad-unit identifiers from the asset folder's XML text so that each field ends up well
// formed or empty. load() fetches the text, parse() matches its units to fields by name, and
// isUnitIdentifier() decides whether a value is kept. An unreadable file or malformed XML gives
// empty fields, not an error.
constexpr size_t PUBLISHER_DIGITS = 16;
constexpr size_t UNIT_DIGITS = 10;

bool allDigits(const std::string& text, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

}  // namespace

bool AdUnitIds::isUnitIdentifier(const std::string& text) {
    const size_t prefix = std::strlen(SCHEME_PREFIX);
    // The length test must come first, because allDigits() checks no bounds: 11 prefix characters
    // + 16 digits + slash + 10 digits = 38, which puts the slash at index 27 and the last digit at
    // 37.
    if (text.size() != IDENTIFIER_LENGTH || text.compare(0, prefix, SCHEME_PREFIX) != 0) return false;
    const size_t slash = prefix + PUBLISHER_DIGITS;
    return allDigits(text, prefix, PUBLISHER_DIGITS) && text[slash] == '/' && allDigits(text, slash + 1, UNIT_DIGITS);
}

AdUnitIds AdUnitIds::parse(const std::string& xmlText) {
    AdUnitIds ids;
    pugi::xml_document doc;
    if (!doc.load_string(xmlText.c_str())) return ids;
    const struct {
        const char* name;
        std::string AdUnitIds::*field;
    } fields[] = {
        {"ADMOB_PUBLISHER_ID_ANDROID", &AdUnitIds::ADMOB_PUBLISHER_ID_ANDROID},
        {"ADMOB_INTERSTITIAL_ID_ANDROID", &AdUnitIds::ADMOB_INTERSTITIAL_ID_ANDROID},
        {"ADMOB_PUBLISHER_ID_IOS", &AdUnitIds::ADMOB_PUBLISHER_ID_IOS},
        {"ADMOB_INTERSTITIAL_ID_IOS", &AdUnitIds::ADMOB_INTERSTITIAL_ID_IOS},
    };
    for (const auto& unit : doc.child("ads").children("unit")) {
        const std::string name = unit.attribute("name").as_string();
        const std::string id = unit.attribute("id").as_string();
        // The last entry for a name wins, even a malformed one, which empties a field that an
        // earlier entry had filled.
        for (const auto& field : fields)
            if (name == field.name) ids.*field.field = isUnitIdentifier(id) ? id : std::string();
    }
    return ids;
}

AdUnitIds AdUnitIds::load(const platform::AssetFolder& assets) {
    const auto text = assets.read(FILE_NAME);
    return text ? parse(*text) : AdUnitIds{};
}

}  // namespace wordSearch
