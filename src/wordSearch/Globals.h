// Globals: the process-wide values of the game (edition, frame rates, sound managers, layout).
#pragma once

#include <string>

#include "platform/display/Bitmap.h"

namespace platform {
class SoundManager;
}
namespace lu {
class DebugConsole;
}

namespace wordSearch {

/// Static holder of the values that Game sets and every screen reads. The pointers do not own:
/// Game owns the managers and the console and clears these when it goes.
struct Globals {
    /// Frame ticks per second while the application is active.
    static constexpr int FRAME_RATE = 40;
    /// Frame ticks per second while a board is being built.
    static constexpr int QUICKJOB_FRAME_RATE = 60;
    /// Frame ticks per second while the application is inactive.
    static constexpr int INACTIVE_FRAME_RATE = 1;
    /// Rendering quality the board uses for its cached drawing.
    static constexpr platform::Quality DEFAULT_STAGE_QUALITY = platform::Quality::Medium;
    /// Developer switch for the filtered dictionary export; off in every shipped build.
    static constexpr bool GENERATE_DICIONARY_TO_FILTER_BAD_WORDS = false;

    /// Width and height of the design space every screen is drawn in.
    static constexpr int MOVIE_WIDTH = 1067;
    static constexpr int MOVIE_HEIGHT = 720;
    /// Least time between two banner refreshes requested by the board screen.
    static constexpr double AD_REFRESH_TIME_MILISECONDS = 1000 * 60;
    /// Strip kept free for the banner at the bottom of a phone screen (ad-supported edition).
    static constexpr int BANNER_RESERVE_PIXELS = 35;

    /// The edition as the screens see it: true in the ad-supported edition.
    static inline bool IS_LITE_VERSION = false;
    /// Whether ads are placed (the ad-supported edition).
    static inline bool ADS_ENABLED = false;
    /// The device platform, set by the resize handling.
    static inline bool IS_IOS = false;
    static inline bool IS_ANDROID = false;
    /// Set by the options screen's hidden gesture; shows the debug console on every screen.
    static inline bool DEBUG_MODE = false;

    /// The sound-effects and music managers (owned by Game), or null before start-up.
    static inline platform::SoundManager* SOUND_MANAGER = nullptr;
    static inline platform::SoundManager* MUSIC_MANAGER = nullptr;
    /// The one debug console (owned by Game), or null before start-up.
    static inline lu::DebugConsole* DEBUG_CONSOLE = nullptr;

    /// Uniform scale of the design space on a phone or tablet.
    static inline double SCALING_FACTOR = 1;
    /// The visible edges of the screen in design units.
    static inline double TOP_Y = 0;
    static inline double BOTTOM_Y = MOVIE_HEIGHT;
    static inline double LEFT_X = 0;
    static inline double RIGHT_X = MOVIE_WIDTH;

    /// Events raised by several screens.
    static constexpr const char* EVENT_LINK_BUTTON_CLICKED = "EVENT_LINK_BUTTON_CLICKED";
    static constexpr const char* EVENT_QUIT_BUTTON_CLICKED = "EVENT_QUIT_BUTTON_CLICKED";
    static constexpr const char* EVENT_SAVE_DICTIONARY_BUTTON_CLICKED =
        "EVENT_SAVE_DICTIONARY_BUTTON_CLICKED";
    static constexpr const char* EVENT_SOUND_STATE_CHANGED = "EVENT_SOUND_STATE_CHANGED";
    static constexpr const char* EVENT_GOTO_MAIN_MENU_BUTTON_CLICKED = "EVENT_GOTO_MAIN_MENU_BUTTON_CLICKED";
    static constexpr const char* EVENT_WON_GAME = "EVENT_WON_GAME";

    /// The platform's version text ("WIN 10", "AND 14", ...), or "" without a running platform.
    static std::string platformVersion();
    /// Tests of the first three letters of the platform's version text, in upper case.
    static bool isWindowsOS();
    static bool isAndroid();
    static bool isIOS();
    /// Android or iOS.
    static bool isMobile();

    /// Puts every changeable value back to its initial state (tests, a second Game in one run).
    static void reset();
};

}  // namespace wordSearch
