// The command line shared by both editions: parsing, usage and version texts.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/RendererChoice.h"

namespace app {

/// A command line that cannot be run; the message says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

/// What the command line asks for. Unset optionals take their defaults at start-up.
struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<WindowSize> windowed;
    bool fullscreen = false;
    std::optional<std::filesystem::path> storage;
    std::optional<std::filesystem::path> assets;
    std::optional<uint64_t> seed;
    std::optional<std::filesystem::path> gallery;
    bool headless = false;
    std::optional<std::string> script;  ///< a file, or "-" for standard input
    /// --device: the headless run's device ("phone", "tablet", "phone=WxH"); unset, a desktop.
    std::optional<std::string> device;
    std::optional<std::string> code;    ///< a board code to start with (or to print)
    std::optional<std::filesystem::path> words;  ///< a player's word list file
    bool daily = false;                 ///< start (or print) today's board of the day
    /// The date the game takes for today (--today); unset: the device's.
    std::optional<std::chrono::year_month_day> today;
    std::optional<std::string> theme;   ///< a theme's name: new boards (or --print's, --generate's) take it
    bool themes = false;                ///< list the themes and exit
    // Printing (--print FILE.pdf, then exit).
    std::optional<std::filesystem::path> print;
    std::string paper = "a4";           ///< "a4" or "letter"
    int count = 1;                      ///< boards, one a page
    bool answers = false;               ///< a key page per board
    /// --renderer: which SDL renderer presents the window's frames.
    platform::RendererChoice renderer = platform::RendererChoice::Automatic;
    /// Boards to print as JSON lines instead of starting the game.
    std::optional<int> generate;
    bool json = false;
    /// The board options of --print and --generate (unset: the setup screen's defaults).
    std::optional<int> size;
    std::optional<int> density;
    std::optional<std::vector<std::string>> directions;  ///< compass names, in order
};

/// The sides a board may have and the densities it may be dealt at (the setup screen's range).
constexpr int MIN_BOARD_SIZE = 5, MAX_BOARD_SIZE = 20;
constexpr int MIN_DENSITY = 4, MAX_DENSITY = 15;
/// The most boards one --generate prints.
constexpr int MAX_GENERATE = 1000000;
/// The largest --script file read (a replayed monkey run of 100,000 events is a few MB); larger
/// scripts come on standard input (--script -).
constexpr std::size_t MAX_SCRIPT_BYTES = 64u << 20;

/// Parses the arguments after the program name ("--opt VALUE" or "--opt=VALUE"). Throws
/// UsageError for an unknown, repeated or incomplete option, a bad value, or options that do not
/// go together.
CommandLine parseCommandLine(const std::vector<std::string>& args);

/// The help text for `program`.
std::string usageText(const std::string& program);
/// "wordsearch 1.0.0 (full edition)" or "wordsearch-lite 1.0.0 (lite edition, ad-supported)".
std::string versionText(bool lite, const std::string& version);
/// The program name of an edition.
std::string programName(bool lite);

/// The storage folder: the option, else a non-empty WORDSEARCH_STORAGE, else empty (the back
/// end's own preference folder).
std::filesystem::path chooseStorage(const CommandLine& cl, const char* environmentValue);
/// The asset folder: the option, else the installed one (`installedRelative` to the executable's
/// folder, such as ../share/wordsearch) when it is a folder, else "assets" beside the executable,
/// as in the build tree.
std::filesystem::path chooseAssets(const CommandLine& cl, const std::filesystem::path& executableDir,
                                   const std::filesystem::path& installedRelative);

}  // namespace app
