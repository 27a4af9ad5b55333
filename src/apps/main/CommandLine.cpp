// Parsing of the command line and the texts of --help and --version.
#include "apps/main/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>
#include <set>

#include "platform/sdl/SdlBackend.h"

namespace app {

namespace {

// Inclusive: a side of 16384 passes and 16385 is refused.
constexpr int MAX_WINDOW_SIDE = 16384;

// The platform function reads the text; this one adds the upper limit and turns either failure
// into a UsageError that quotes the text.
WindowSize parseWindowSize(const std::string& text) {
    auto size = platform::parseWindowSize(text);
    if (!size || size->first > MAX_WINDOW_SIDE || size->second > MAX_WINDOW_SIDE)
        throw UsageError("--windowed expects WIDTHxHEIGHT with sides from 1 to " +
                         std::to_string(MAX_WINDOW_SIDE) + ", not '" + text + "'");
    return {size->first, size->second};
}

uint64_t parseSeed(const std::string& text) {
    uint64_t v = 0;
    // from_chars skips no spaces and takes no sign for an unsigned type, so " 5", "+5" and "-5"
    // fail. One past the largest value gives an out-of-range error instead of wrapping, and the
    // end check refuses leftovers such as the "x" in "12x".
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw UsageError("--seed expects a whole number from 0 to 18446744073709551615, not '" + text + "'");
    return v;
}

// An empty value can arrive as "--storage=". Stored as an empty path, it would make chooseStorage
// return the same result as no option at all.
std::filesystem::path parseFolder(const std::string& option, const std::string& text) {
    if (text.empty()) throw UsageError(option + " expects a folder, not an empty text");
    return text;
}

}  // namespace

// Works in two passes: the loop fills the fields through the two tables, then the combinations are
// checked, so the order of the options doesn't matter. The tables hold references and pointers
// into the local result and must not outlive this call.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    using Apply = std::function<void(const std::string&)>;
    // Options that take a value, and flags.
    const std::map<std::string, Apply> valued = {
        {"--windowed", [&](const std::string& v) { cl.windowed = parseWindowSize(v); }},
        {"--storage", [&](const std::string& v) { cl.storage = parseFolder("--storage", v); }},
        {"--assets", [&](const std::string& v) { cl.assets = parseFolder("--assets", v); }},
        {"--seed", [&](const std::string& v) { cl.seed = parseSeed(v); }},
        {"--gallery", [&](const std::string& v) { cl.gallery = parseFolder("--gallery", v); }},
        {"--script", [&](const std::string& v) {
             if (v.empty()) throw UsageError("--script expects a file, or - for standard input");
             cl.script = v;
         }},
    };
    const std::map<std::string, bool*> flags = {
        {"--help", &cl.help}, {"-h", &cl.help}, {"--version", &cl.version},
        {"--fullscreen", &cl.fullscreen}, {"--headless", &cl.headless}};

    std::set<std::string> seen;
    // The index is advanced inside the body too, when an option takes its value from the next
    // argument.
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign only, so "--storage=/a=b" gives the folder "/a=b".
        // Without the two leading dashes nothing is split, and "-h=1" ends as an unknown option.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // Both spellings share one key, so "-h --help" counts as a repeat.
        std::string key = arg == "-h" ? "--help" : arg;
        if (!seen.insert(key).second) throw UsageError(key + " is given more than once");
        if (auto f = flags.find(arg); f != flags.end()) {
            if (inlineValue) throw UsageError(arg + " takes no value");
            *f->second = true;
        } else if (auto v = valued.find(arg); v != valued.end()) {
            // "--seed=" has an inline value, though an empty one, so it doesn't swallow the next
            // argument; the option's own parser refuses it.
            if (!inlineValue) {
                if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
                // The next argument is taken even if it starts with a dash, which is what lets
                // "--script -" work.
                inlineValue = args[++i];
            }
            v->second(*inlineValue);
        } else if (arg.rfind("-", 0) == 0) {
            throw UsageError("unknown option '" + arg + "'");
        } else {
            throw UsageError("unexpected argument '" + arg + "'");
        }
    }

    // Help and version skip the combination checks below, but a bad value or unknown option has
    // already thrown in the loop.
    if (cl.help || cl.version) return cl;
    if (cl.windowed && cl.fullscreen) throw UsageError("--windowed and --fullscreen exclude each other");
    // With the next check, this makes the two options appear together or not at all.
    if (cl.script && !cl.headless) throw UsageError("--script needs --headless");
    if (cl.headless && !cl.script) throw UsageError("--headless needs --script FILE");
    if (cl.gallery && cl.headless) throw UsageError("--gallery and --headless exclude each other");
    if (cl.gallery && (cl.windowed || cl.fullscreen))
        throw UsageError("--gallery opens no window: drop --windowed/--fullscreen");
    return cl;
}

std::string programName(bool lite) {
    return lite ? "wordsearch-lite" : "wordsearch";
}

std::string versionText(bool lite, const std::string& version) {
    return programName(lite) + " " + version + (lite ? " (lite edition, ad-supported)" : " (full edition)");
}

std::string usageText(const std::string& program) {
    return "usage: " + program + " [options]\n"
           "  --help                 show this help and exit\n"
           "  --version              show the version and edition and exit\n"
           "  --windowed WxH         start in a window of W x H pixels (default 1067x720)\n"
           "  --fullscreen           start full screen\n"
           "  --storage DIR          keep settings, statistics, history and saved games in DIR\n"
           "                         (default: $WORDSEARCH_STORAGE, else the user's data folder)\n"
           "  --assets DIR           read the application's files (library, sounds, dictionary)\n"
           "                         from DIR\n"
           "  --seed N               seed the game's one random source (same seed, same boards)\n"
           "  --gallery DIR          write a PNG of every asset-library template frame and an\n"
           "                         index page to DIR, then exit\n"
           "  --headless --script FILE\n"
           "                         run on the headless back end, reading runner commands from\n"
           "                         FILE (\"-\" for standard input)\n";
}

std::filesystem::path chooseStorage(const CommandLine& cl, const char* environmentValue) {
    if (cl.storage) return *cl.storage;
    // The pointer is null when the variable is unset; a variable set to an empty text counts as
    // unset.
    if (environmentValue && *environmentValue) return environmentValue;
    return {};
}

std::filesystem::path chooseAssets(const CommandLine& cl, const std::filesystem::path& executableDir,
                                   const std::filesystem::path& installedRelative) {
    // A folder given by option is returned unchecked; main tests that it exists before using it.
    if (cl.assets) return *cl.assets;
    std::error_code ec;
    // Normalised as text only: "/usr/bin" with "../share/wordsearch" becomes
    // "/usr/share/wordsearch".
    const std::filesystem::path installed = (executableDir / installedRelative).lexically_normal();
    // Without the empty test, the executable's own folder would pass as the installed one. The
    // error code keeps a failed lookup from throwing, so it falls through to the build-tree
    // folder.
    if (!installedRelative.empty() && std::filesystem::is_directory(installed, ec)) return installed;
    return executableDir / "assets";
}

}  // namespace app
