// Globals: platform tests and the reset of the process-wide values.
#include "wordSearch/Globals.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/Runtime.h"

namespace wordSearch {

namespace {

// The match is exact, so a prefix must be three upper-case characters: "Win 10" is cut to "Win",
// raised to "WIN" and equals only "WIN". Empty version text matches none of the prefixes used
// below.
bool platformStartsWith(const char* prefix) {
    std::string head = Globals::platformVersion().substr(0, 3);
    // Taking unsigned char keeps std::toupper defined for bytes above 127, which a signed char
    // would pass as negative.
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return head == prefix;
}

}  // namespace

std::string Globals::platformVersion() {
    if (!platform::Runtime::exists()) return {};
    return platform::Runtime::current().application().platformVersion();
}

bool Globals::isWindowsOS() { return platformStartsWith("WIN"); }
bool Globals::isAndroid() { return platformStartsWith("AND"); }
bool Globals::isIOS() { return platformStartsWith("IOS"); }
bool Globals::isMobile() { return isAndroid() || isIOS(); }

// These values repeat the initialisers in the header; a new changeable field needs a line here
// too, or it carries over into the next Game.
void Globals::reset() {
    IS_LITE_VERSION = false;
    ADS_ENABLED = false;
    IS_IOS = false;
    IS_ANDROID = false;
    DEBUG_MODE = false;
    SOUND_MANAGER = nullptr;
    MUSIC_MANAGER = nullptr;
    DEBUG_CONSOLE = nullptr;
    SCALING_FACTOR = 1;
    TOP_Y = 0;
    BOTTOM_Y = MOVIE_HEIGHT;
    LEFT_X = 0;
    RIGHT_X = MOVIE_WIDTH;
}

}  // namespace wordSearch
