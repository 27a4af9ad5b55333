// AdUnitIds: the ad-unit identifiers of the ad-supported edition, read from "ads.xml".
#pragma once

#include <filesystem>
#include <string>

namespace platform {
class AssetFolder;
}

namespace wordSearch {

/// The four units, named as in "ads.xml". An identifier is either of the network's form or
/// empty.
struct AdUnitIds {
    /// The data file, in the application's folder.
    static constexpr const char* FILE_NAME = "ads.xml";
    /// The fixed scheme prefix of every unit, and the whole identifier's length.
    static constexpr const char* SCHEME_PREFIX = "ca-app-pub-";
    static constexpr size_t IDENTIFIER_LENGTH = 38;

    /// Banner and full-screen units for Android (and every device that is not iOS).
    std::string ADMOB_PUBLISHER_ID_ANDROID;
    std::string ADMOB_INTERSTITIAL_ID_ANDROID;
    /// The same for iOS.
    std::string ADMOB_PUBLISHER_ID_IOS;
    std::string ADMOB_INTERSTITIAL_ID_IOS;

    /// The units of an "ads.xml" text; unknown names are skipped, a value not of the unit form
    /// is read as empty, and text that is not XML gives no units at all.
    static AdUnitIds parse(const std::string& xmlText);
    /// parse() of the asset folder's "ads.xml"; no units when the file cannot be read.
    static AdUnitIds load(const platform::AssetFolder& assets);
    /// "ca-app-pub-" followed by 16 digits, "/" and 10 digits.
    static bool isUnitIdentifier(const std::string& text);
};

}  // namespace wordSearch
