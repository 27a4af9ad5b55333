// Parsing of the command line and the texts of --help and --version.
#include "apps/main/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <set>
#include <algorithm>
#include <cctype>

#include "platform/geom/SizeText.h"
#include "platform/headless/DeviceProfile.h"
#include "wordSearch/model/board/Direction.h"
#include "wordSearch/model/daily/CalendarDay.h"

namespace app {

namespace {

// Turns the argument list into one CommandLine in two passes. The first walks the arguments and
// looks each one up in a table of flags or a table of value handlers, which check the text and
// store it. The second compares the stored options with each other, so it can rely on values that
// are already in range. A failure in either pass throws UsageError, so a caller gets a complete
// result or none. The remaining functions build the texts shown to the player and pick folders
// from the result, taking the environment value and executable folder as parameters.
constexpr int MAX_WINDOW_SIDE = 16384;

WindowSize parseWindowSize(const std::string& text) {
    // The platform:: qualifier is needed: without it the name would find this very function and
    // recurse without end.
    auto size = platform::parseWindowSize(text);
    // The empty case is tested first because the sides can be read only from a parsed size. The
    // limit is inclusive: 16384 passes, 16385 is refused.
    if (!size || size->first > MAX_WINDOW_SIDE || size->second > MAX_WINDOW_SIDE)
        throw UsageError("--windowed expects WIDTHxHEIGHT with sides from 1 to " +
                         std::to_string(MAX_WINDOW_SIDE) + ", not '" + text + "'");
    return {size->first, size->second};
}

// Accepts the text only when from_chars consumes all of it. "12x" stops at the x and is refused,
// 18446744073709551616 overflows and is reported through ec, and a sign or leading space does not
// parse for an unsigned value.
uint64_t parseSeed(const std::string& text) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw UsageError("--seed expects a whole number from 0 to 18446744073709551615, not '" + text + "'");
    return v;
}

// Works like parseSeed but on a signed int with inclusive bounds, so "-3" parses and is then
// refused by the range. For --count, 500 passes and 501 does not. The option's name is passed in
// only for the message.
int parseWhole(const std::string& option, const std::string& text, int low, int high) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < low || v > high)
        throw UsageError(option + " expects a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not '" + text + "'");
    return v;
}

// Cuts the text at its commas and keeps the names in the order typed, in capitals. "e,se" gives
// "e" from 0 to 1, then "se" from 2 to 4; start becomes 5, past the size of 4, and the loop ends
// with E, SE.
std::vector<std::string> parseDirections(const std::string& text) {
    static const std::set<std::string> KNOWN = {"E", "W", "N", "S", "NE", "SE", "SW", "NW"};
    std::vector<std::string> names;
    size_t start = 0;
    // The comparison includes the end of the text, so "E," yields a last empty name and an empty
    // text yields one too. Both are refused as unknown names, which means a returned list holds at
    // least one direction.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string name = text.substr(start, end - start);
        // toupper is undefined for negative values other than EOF, which a plain char can hold for
        // non-ASCII bytes, hence the cast to unsigned char first.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Repeats are looked for after the change to capitals, so "e,E" counts as a repeat.
        if (!KNOWN.count(name) || std::find(names.begin(), names.end(), name) != names.end())
            throw UsageError("--directions expects distinct compass names joined by commas (E,S,NE,SE), not '" +
                             text + "'");
        names.push_back(name);
        start = end + 1;
    }
    return names;
}

std::chrono::year_month_day parseToday(const std::string& text) {
    const auto day = wordSearch::parseCalendarDay(text);
    if (!day) throw UsageError("--today expects a date as YYYY-MM-DD, such as 2027-01-04, not '" + text + "'");
    return *day;
}

// Checks only that there is a text, not that the folder exists. An empty path must not get
// through, since chooseStorage returns one to mean that no folder was chosen.
std::filesystem::path parseFolder(const std::string& option, const std::string& text) {
    if (text.empty()) throw UsageError(option + " expects a folder, not an empty text");
    return text;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    // Declared before both tables, whose handlers and pointers refer to its members and are used
    // only within this call.
    CommandLine cl;
    using Apply = std::function<void(const std::string&)>;
    // Options that take a value, and flags.
    const std::map<std::string, Apply> valued = {
        {"--windowed", [&](const std::string& v) { cl.windowed = parseWindowSize(v); }},
        {"--storage", [&](const std::string& v) { cl.storage = parseFolder("--storage", v); }},
        {"--assets", [&](const std::string& v) { cl.assets = parseFolder("--assets", v); }},
        {"--seed", [&](const std::string& v) { cl.seed = parseSeed(v); }},
        {"--gallery", [&](const std::string& v) { cl.gallery = parseFolder("--gallery", v); }},
        {"--code", [&](const std::string& v) {
             // NamedFiles later carries the code as a plain string that is empty when no code was
             // given, so an empty value would look the same as no option.
             if (v.empty()) throw UsageError("--code expects a board code");
             cl.code = v;
         }},
        {"--words", [&](const std::string& v) {
             if (v.empty()) throw UsageError("--words expects a text file");
             cl.words = v;
         }},
        {"--theme", [&](const std::string& v) {
             if (v.empty()) throw UsageError("--theme expects a theme's name (--themes lists them)");
             cl.theme = v;
         }},
        {"--print", [&](const std::string& v) {
             if (v.empty()) throw UsageError("--print expects a file to write");
             cl.print = v;
         }},
        {"--paper", [&](const std::string& v) {
             // The match is exact, so "A4" is refused. runPrint tests only for "letter" and takes
             // A4 for the rest, which makes this the place where a misspelt size is caught.
             if (v != "a4" && v != "letter") throw UsageError("--paper expects a4 or letter, not '" + v + "'");
             cl.paper = v;
         }},
        {"--count", [&](const std::string& v) { cl.count = parseWhole("--count", v, 1, 500); }},
        {"--renderer", [&](const std::string& v) {
             auto choice = platform::parseRendererChoice(v);
             if (!choice) throw UsageError("--renderer expects software, accelerated or auto");
             cl.renderer = *choice;
         }},
        {"--script", [&](const std::string& v) {
             if (v.empty()) throw UsageError("--script expects a file, or - for standard input");
             cl.script = v;
         }},
        {"--device", [&](const std::string& v) {
             std::string error;
             // The profile is built here only to test the text; runHeadless builds it again from
             // the stored string. The parser's error supplies the rest of the message.
             if (!platform::deviceProfile(v, error)) throw UsageError("--device " + error);
             cl.device = v;
         }},
        {"--generate", [&](const std::string& v) { cl.generate = parseWhole("--generate", v, 1, MAX_GENERATE); }},
        {"--size", [&](const std::string& v) { cl.size = parseWhole("--size", v, MIN_BOARD_SIZE, MAX_BOARD_SIZE); }},
        {"--density", [&](const std::string& v) { cl.density = parseWhole("--density", v, MIN_DENSITY, MAX_DENSITY); }},
        {"--directions", [&](const std::string& v) { cl.directions = parseDirections(v); }},
        {"--today", [&](const std::string& v) { cl.today = parseToday(v); }},
    };
    // Each flag points at the member it switches on, and the two spellings of help share one
    // member.
    const std::map<std::string, bool*> flags = {
        {"--help", &cl.help}, {"-h", &cl.help}, {"--version", &cl.version},
        {"--fullscreen", &cl.fullscreen}, {"--headless", &cl.headless}, {"--answers", &cl.answers},
        {"--json", &cl.json}, {"--daily", &cl.daily}, {"--themes", &cl.themes}};

    // Names of the options given so far. Besides catching repeats, it later tells an option typed
    // with its default value from one left out.
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Only the first equals sign splits, so "--device=phone=1280x800" becomes "--device" with
        // the value "phone=1280x800". "--seed=" gives an empty value rather than a missing one,
        // and parseSeed then refuses it.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value has to be copied out before the next line shortens the text it is cut
            // from.
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // Both spellings of help count as one option, so "-h --help" is a repeat.
        std::string key = arg == "-h" ? "--help" : arg;
        if (!seen.insert(key).second) throw UsageError(key + " is given more than once");
        if (auto f = flags.find(arg); f != flags.end()) {
            if (inlineValue) throw UsageError(arg + " takes no value");
            *f->second = true;
        } else if (auto v = valued.find(arg); v != valued.end()) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
                // The next argument is taken whatever it looks like, which lets "--script -" name
                // standard input. Advancing i keeps the loop from reading the value as an option.
                inlineValue = args[++i];
            }
            v->second(*inlineValue);
        } else if (arg.rfind("-", 0) == 0) {
            // A single-dash text other than -h ends here, and so does a lone "-" that no option
            // took as its value.
            throw UsageError("unknown option '" + arg + "'");
        } else {
            throw UsageError("unexpected argument '" + arg + "'");
        }
    }

    // Help and version skip the checks on combinations, but not those in the loop: an unknown
    // option or a bad value has already thrown.
    if (cl.help || cl.version) return cl;
    // The limit is one option, or two when --assets is among them. "--themes --assets DIR" has 2
    // against a limit of 2 and passes; "--themes --seed 4" has 2 against 1 and is refused.
    if (cl.themes && seen.size() > 1 + seen.count("--assets"))
        throw UsageError("--themes lists the themes and exits: it takes only --assets");
    // runGenerate picks the theme when both are set, so without this check the word list would be
    // dropped silently.
    if (cl.theme && cl.words) throw UsageError("--theme and --words exclude each other: a board takes one word source");
    if (cl.theme && cl.code) throw UsageError("--code already holds the board and its words: drop --theme");
    if (cl.windowed && cl.fullscreen) throw UsageError("--windowed and --fullscreen exclude each other");
    if (cl.script && !cl.headless) throw UsageError("--script needs --headless");
    // With the check before it, script and headless are now either both set or both unset.
    // runHeadless depends on that when it reads the script without testing it.
    if (cl.headless && !cl.script) throw UsageError("--headless needs --script FILE");
    if (cl.gallery && cl.headless) throw UsageError("--gallery and --headless exclude each other");
    if (cl.device && !cl.headless) throw UsageError("--device chooses the device of a --headless run");
    // runHeadless lets a --windowed size replace the profile's own. Without --device, a headless
    // run may still use --windowed to set its size.
    if (cl.device && (cl.windowed || cl.fullscreen))
        throw UsageError("--device plays on a phone's or tablet's screen: drop --windowed/--fullscreen");
    if (cl.gallery && (cl.windowed || cl.fullscreen))
        throw UsageError("--gallery opens no window: drop --windowed/--fullscreen");
    if ((cl.size || cl.density || cl.directions) && !cl.print && !cl.generate)
        throw UsageError("--size, --density and --directions choose the boards of --print or --generate");
    // The default paper is "a4", so comparing the value could not reveal "--paper a4"; the set of
    // seen names can.
    if ((cl.count != 1 || cl.answers || seen.count("--paper")) && !cl.print)
        throw UsageError("--count, --answers and --paper go with --print");
    if (cl.print && cl.generate) throw UsageError("--print and --generate exclude each other");
    if (cl.print && (cl.headless || cl.gallery || cl.windowed || cl.fullscreen))
        throw UsageError("--print writes a file and opens no window: drop the window and runner options");
    if (cl.daily && (cl.code || cl.words))
        throw UsageError("--daily deals today's board from the built-in words: drop --code and --words");
    if ((cl.daily || cl.today) && (cl.generate || cl.gallery))
        throw UsageError("--daily and --today go with a game or --print, not --generate or --gallery");
    // runPrint reads the date only for the board of the day.
    if (cl.print && cl.today && !cl.daily) throw UsageError("--today chooses the day of --daily's board for --print");
    // Code and daily cannot both be set by this point, so the order of the choice does not matter.
    // Null means the boards are made from the board options.
    const char* fixedBoard = cl.code ? "--code" : cl.daily ? "--daily" : nullptr;
    // These test whether an option was given, not its value, so "--seed 0" is refused here as
    // well.
    if (cl.print && fixedBoard && (cl.size || cl.density || cl.directions || cl.seed))
        throw UsageError(std::string(fixedBoard) +
                         " already holds the board: drop --size, --density, --directions and --seed");
    if (cl.print && fixedBoard && cl.count != 1) throw UsageError(std::string(fixedBoard) + " prints one board: drop --count");
    if (cl.generate && !cl.json) throw UsageError("--generate needs --json (the one output format)");
    // From here on, generate and json are either both set or both unset.
    if (cl.json && !cl.generate) throw UsageError("--json needs --generate N");
    if (cl.generate && (cl.headless || cl.gallery || cl.windowed || cl.fullscreen || cl.storage))
        throw UsageError("--generate prints boards and opens no window: it takes only --seed, --assets, --words, "
                         "--theme and the board options");
    return cl;
}

std::string programName(bool lite) {
    return lite ? "wordsearch-lite" : "wordsearch";
}

std::string versionText(bool lite, const std::string& version) {
    return programName(lite) + " " + version + (lite ? " (lite edition, ad-supported)" : " (full edition)");
}

// The ranges and defaults are written out in the text, not taken from constants such as
// MAX_BOARD_SIZE, so a change to a limit has to be made here too.
std::string usageText(const std::string& program) {
    return "usage: " + program + " [options]\n"
           "  --help                 show this help and exit\n"
           "  --version              show the version and edition and exit\n"
           "  --windowed WxH         start in a window of W x H pixels (default 1067x720)\n"
           "  --fullscreen           start full screen\n"
           "  --renderer KIND        software, accelerated or auto (default: accelerated unless\n"
           "                         the graphics driver draws on the CPU, then software)\n"
           "  --storage DIR          keep settings, statistics, history and saved games in DIR\n"
           "                         (default: $WORDSEARCH_STORAGE, else the user's data folder)\n"
           "  --assets DIR           read the application's files (library, sounds, dictionary)\n"
           "                         from DIR\n"
           "  --seed N               seed the game's one random source (same seed, same boards:\n"
           "                         the first new board is --print's and --generate's first)\n"
           "  --gallery DIR          write a PNG of every asset-library template frame and an\n"
           "                         index page to DIR, then exit\n"
           "  --code CODE            start the board of a board code (with --print: print it)\n"
           "  --words FILE           keep the word list in FILE (one word or phrase a line) and\n"
           "                         deal new boards from it\n"
           "  --daily                start today's board of the day (with --print: print it);\n"
           "                         the same board for every player on the same date\n"
           "  --today YYYY-MM-DD     take that date for today (the board of the day, its streaks)\n"
           "  --themes               list the themes (name, title, words), one a line, and exit\n"
           "  --theme NAME           deal new boards from the theme NAME (with --print and\n"
           "                         --generate: their boards)\n"
           "  --print FILE.pdf       write printable sheets to FILE.pdf and exit; the board is\n"
           "                         --code CODE or --daily, or made from these (settings' defaults\n"
           "                         otherwise):\n"
           "      --size N           grid size, 5 to 20\n"
           "      --density N        word density, 4 to 15\n"
           "      --directions LIST  compass names joined by commas, such as E,S,NE,SE\n"
           "      --seed N           the first board's seed source\n"
           "      --count N          N boards, one a page\n"
           "      --answers          a key page after each board with its words marked\n"
           "      --paper a4|letter  paper size (default a4)\n"
           "  --headless --script FILE\n"
           "                         run on the headless back end, reading runner commands from\n"
           "                         FILE (\"-\" for standard input)\n"
           "      --device KIND      play it on a phone or a tablet instead of a desktop: phone\n"
           "                         (Android, 1280x800), tablet (iOS, 2048x1536), or either with\n"
           "                         its landscape screen, phone=WxH; touch, no window\n"
           "  --generate N --json    print N boards as JSON lines (letters, words, runs, code and\n"
           "                         the parameters that deal each again) and exit; no window,\n"
           "                         no storage. Each board has its own seed, derived from --seed\n"
           "                         as a window's and --print's are (the same first board);\n"
           "                         --size, --density, --directions, --words and --theme\n"
           "                         choose them as for --print\n";
}

std::filesystem::path chooseStorage(const CommandLine& cl, const char* environmentValue) {
    if (cl.storage) return *cl.storage;
    // The value is null when the variable is not set, so the pointer is tested before its first
    // character. A variable set to nothing counts as unset.
    if (environmentValue && *environmentValue) return environmentValue;
    return {};
}

std::filesystem::path chooseAssets(const CommandLine& cl, const std::filesystem::path& executableDir,
                                   const std::filesystem::path& installedRelative) {
    // A folder named by the option is returned even if it does not exist, so a mistyped one is not
    // silently replaced by another; main checks the chosen folder afterwards.
    if (cl.assets) return *cl.assets;
    std::error_code ec;
    // Joins and tidies the path as text alone: /usr/bin with ../share/wordsearch gives
    // /usr/share/wordsearch. An absolute second path replaces the first altogether.
    const std::filesystem::path installed = (executableDir / installedRelative).lexically_normal();
    // An empty relative path would join to the executable's own folder, which is a directory and
    // would be chosen. Passing ec makes a failed lookup count as no folder instead of throwing.
    if (!installedRelative.empty() && std::filesystem::is_directory(installed, ec)) return installed;
    return executableDir / "assets";
}

}  // namespace app
