// The named headless devices: a phone and a tablet, with an optional screen size.
#include "platform/headless/DeviceProfile.h"

#include "platform/geom/SizeText.h"

namespace platform {

namespace {

/// The largest screen side a profile takes (an 8K screen), so a typo cannot ask for gigabytes.
constexpr int MAX_SCREEN_SIDE = 8192;

struct NamedProfile {
    const char* name;
    HeadlessConfig (*make)();
};
constexpr NamedProfile PROFILES[] = {{"phone", &HeadlessConfig::phone}, {"tablet", &HeadlessConfig::tablet}};

}  // namespace

std::optional<HeadlessConfig> deviceProfile(const std::string& text, std::string& error) {
    const size_t eq = text.find('=');
    const std::string name = text.substr(0, eq);
    const NamedProfile* profile = nullptr;
    for (const auto& p : PROFILES)
        if (name == p.name) profile = &p;
    if (!profile) {
        error = "expects phone, tablet, phone=WxH or tablet=WxH, not '" + text + "'";
        return std::nullopt;
    }
    HeadlessConfig config = profile->make();
    if (eq == std::string::npos) return config;
    const std::string sizeText = text.substr(eq + 1);
    const auto size = parseWindowSize(sizeText);
    if (!size || size->first > MAX_SCREEN_SIDE || size->second > MAX_SCREEN_SIDE) {
        error = "expects the screen as WxH with sides from 1 to " + std::to_string(MAX_SCREEN_SIDE) + ", not '" +
                sizeText + "'";
        return std::nullopt;
    }
    if (size->first < size->second) {
        error = "plays in landscape: give the screen's longer side first (" + std::to_string(size->second) + "x" +
                std::to_string(size->first) + "), not '" + sizeText + "'";
        return std::nullopt;
    }
    config.screenResolution = Point{double(size->first), double(size->second)};
    return config;
}

}  // namespace platform
