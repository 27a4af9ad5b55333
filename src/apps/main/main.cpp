// The program of both editions: reads the command line, starts a back end and the application root.
// SDL's header makes main the SDL_main that SDL's own start calls where it starts the program
// (Android's activity, iOS); on a desktop main stays main.
#include <SDL_main.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "apps/main/ApplicationRoot.h"
#include "apps/main/CommandLine.h"
#include "base/RegularFile.h"
#include "base/TargetPlatform.h"
#include "base/Text.h"
#include "libs/ui/StartupErrorScreen.h"
#include "platform/assets/AssetFolder.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Gallery.h"
#include "platform/headless/DeviceProfile.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/SdlAssetFolder.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/WindowMemory.h"
#include "platform/services/Files.h"
#include "platform/services/StartupTrace.h"
#include "wordSearch/Game.h"
#include "wordSearch/model/codes/BoardDealer.h"
#include "wordSearch/model/codes/GeneratedBoard.h"
#include "wordSearch/model/daily/BoardOfTheDay.h"
#include "wordSearch/model/Edition.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/services/Random.h"
#include "wordSearch/model/themes/ThemeLibrary.h"
#include "wordSearch/model/wordlists/WordListLibrary.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "wordSearch/print/PrintJob.h"
#include "wordSearch/shell/StartupLoader.h"

namespace {

constexpr int EXIT_USAGE = 2;

std::filesystem::path executableDir(const char* argv0) {
    std::error_code ec;
#if WS_DESKTOP_LINUX
    auto self = std::filesystem::canonical("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
#else
    if (auto base = platform::sdlBasePath(); !base.empty()) return base;
#endif
    return std::filesystem::absolute(argv0, ec).parent_path();
}

/// What keeps the program from starting: the file and the reason.
struct StartupProblem {
    std::string file;
    std::string reason;
};

/// The asset library and the fonts of an asset folder, with what keeps them from serving. Made
/// without a runtime and touching no display object, so that a window's start-up reads them on
/// a worker thread while SDL opens the window.
struct PreparedAssets {
    platform::AssetLibrary library;
    std::optional<StartupProblem> problem;
};

/// What a broken asset file keeps from serving: the file, and the message without its name.
StartupProblem problemOf(const platform::AssetError& e) {
    const std::string prefix = e.file + ":" + std::to_string(e.line) + ": ";
    std::string reason = std::string(e.what()).substr(prefix.size());
    if (e.line > 0) reason = "line " + std::to_string(e.line) + ": " + reason;
    return StartupProblem{e.file, reason};
}

/// The shipped fonts that the asset folder lists opened (nothing is configured), with what
/// keeps them from serving.
std::optional<StartupProblem> openFonts(const platform::AssetFolder& assets) {
    std::optional<StartupProblem> problem;
    try {
        if (!platform::Renderer::useFonts(assets))
            problem = StartupProblem{assets.locate("fonts").string(), "holds no font that can be used"};
    } catch (const platform::AssetError& e) {
        problem = problemOf(e);
    }
    platform::markStartup("fonts");
    return problem;
}

/// The library and the fonts that the asset folder's manifest lists, read through the folder.
/// With `fontsBeside`, the fonts are opened on a second worker while this one reads the
/// library (the two share nothing).
PreparedAssets readAssets(std::shared_ptr<const platform::AssetFolder> assets, bool fontsBeside) {
    std::future<std::optional<StartupProblem>> fonts;
    if (fontsBeside) fonts = std::async(std::launch::async, [assets] { return openFonts(*assets); });
    PreparedAssets prepared;
    try {
        prepared.library.load(*assets);
        platform::markStartup("library");
    } catch (const platform::AssetError& e) {
        prepared.problem = problemOf(e);
    }
    // A broken library is the problem to tell; the fonts are looked at only when it is sound.
    auto fontProblem = fontsBeside ? fonts.get() : prepared.problem ? std::nullopt : openFonts(*assets);
    if (!prepared.problem) prepared.problem = fontProblem;
    return prepared;
}

/// The runtime takes the prepared library; what keeps the assets from serving, or nullopt.
std::optional<StartupProblem> useAssets(platform::Runtime& runtime, PreparedAssets prepared) {
    runtime.library() = std::move(prepared.library);
    return prepared.problem;
}

// The fonts and templates of the runtime's asset folder, read at once.
std::optional<StartupProblem> prepareAssets(platform::Runtime& runtime) {
    // The runtime outlives this read: the folder is borrowed, not owned.
    return useAssets(runtime, readAssets(std::shared_ptr<const platform::AssetFolder>(&runtime.assets(), [](auto*) {}),
                                         false));
}

// The same words on standard error as on the error screen.
void reportProblem(const StartupProblem& problem) {
    std::cerr << lu::StartupErrorScreen::TITLE << ": "
              << lu::StartupErrorScreen::message(problem.file, problem.reason) << "\n";
}

/// A file named on the command line that cannot be used; the message names it and says why.
class FileRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The files the command line names, read before anything starts.
struct NamedFiles {
    app::StartRequest start;             ///< --code, and the list of --words
    std::optional<std::string> script;   ///< the text of --script FILE (not for "-")
};

/// Reads a file named by `option` when it is a regular file of at most `maxBytes` bytes.
std::string readNamedFile(const std::string& option, const std::filesystem::path& file, std::size_t maxBytes) {
    base::FileRead read = base::readRegularFile(file, maxBytes);
    if (!read.bytes) throw FileRefused(option + " " + file.string() + ": the file " + read.problem);
    return std::move(*read.bytes);
}

/// The themes of an asset folder; what kept any of them out goes to standard error.
wordSearch::ThemeLibrary readThemes(const std::filesystem::path& assetDir, const std::string& program) {
    wordSearch::ThemeLibrary themes = wordSearch::ThemeLibrary::readFolder(assetDir / wordSearch::ThemeLibrary::FOLDER);
    for (const std::string& problem : themes.problems()) std::cerr << program << ": " << problem << "\n";
    return themes;
}

/// What --code, --words, --theme and --script name. Throws FileRefused for a file that is not a regular
/// file within its cap, and for a word list that is not text.
NamedFiles readNamedFiles(const app::CommandLine& cl) {
    NamedFiles files;
    if (cl.code) files.start.code = *cl.code;
    files.start.daily = cl.daily;
    if (cl.theme) files.start.theme = *cl.theme;
    if (cl.words) {
        std::string text = readNamedFile("--words", *cl.words, base::MAX_PLAYER_FILE_BYTES);
        if (!base::isUtf8Text(text))
            throw FileRefused("--words " + cl.words->string() + ": the file is not a text file");
        files.start.wordsText = std::move(text);
        files.start.wordsName = wordSearch::WordListLibrary::nameFromPath(cl.words->string());
    }
    if (cl.script && *cl.script != "-") files.script = readNamedFile("--script", *cl.script, app::MAX_SCRIPT_BYTES);
    return files;
}

int runPrint(const app::CommandLine& cl, platform::RuntimeOptions options, const app::StartRequest& start,
             const wordSearch::ThemeLibrary& themes) {
    platform::Runtime runtime(std::make_unique<platform::HeadlessDevice>(), std::move(options));
    if (auto problem = prepareAssets(runtime)) {
        reportProblem(*problem);
        return lu::StartupErrorScreen::EXIT_STATUS;
    }
    const auto dictionaryText = runtime.assets().read(wordSearch::StartupLoader::DICTIONARY_PATH);
    if (!dictionaryText) throw std::runtime_error("no dictionary in " + runtime.assetDir().string());
    wordSearch::Random dictionaryRandom;  // the boards draw with their own sources
    wordSearch::WordsDictionary dictionary(*dictionaryText, dictionaryRandom);
    wordSearch::WordListLibrary lists(runtime.storage());
    const wordSearch::GameState settings(runtime.storage(), nullptr, nullptr);
    wordSearch::PrintRequest request;
    request.code = cl.code;
    if (cl.daily)
        request.code =
            wordSearch::BoardCode::encode(wordSearch::BoardOfTheDay::fields(runtime.today(), dictionary.fingerprint()));
    request.size = cl.size;
    request.density = cl.density;
    request.directions = cl.directions;
    request.seed = runtime.options().seed;
    request.count = cl.count;
    request.answers = cl.answers;
    request.paper = cl.paper == "letter" ? platform::PaperSize::letter() : platform::PaperSize::a4();
    request.wordsText = start.wordsText;
    request.theme = cl.theme;
    const wordSearch::PrintOutcome printed =
        wordSearch::runPrintJob(request, dictionary, lists, themes, settings, runtime.library());
    if (printed.pdf.empty()) {
        std::cerr << app::programName(wordSearch::kIsLiteEdition) << ": " << printed.message << "\n";
        return EXIT_FAILURE;
    }
    std::ofstream out(*cl.print, std::ios::binary | std::ios::trunc);
    if (!out.write(printed.pdf.data(), std::streamsize(printed.pdf.size())) || !out.flush()) {
        std::cerr << app::programName(wordSearch::kIsLiteEdition) << ": cannot write " << cl.print->string() << "\n";
        return EXIT_FAILURE;
    }
    for (const std::string& code : printed.codes) std::cout << code << "\n";
    return EXIT_SUCCESS;
}

int runHeadless(const app::CommandLine& cl, platform::RuntimeOptions options, const NamedFiles& files) {
    platform::HeadlessConfig config;
    if (cl.device) {
        std::string error;
        auto profile = platform::deviceProfile(*cl.device, error);
        if (!profile) throw std::runtime_error("--device " + error);
        config = std::move(*profile);
    }
    if (cl.windowed) config.windowSize = platform::Point{double(cl.windowed->width), double(cl.windowed->height)};
    auto device = std::make_unique<platform::HeadlessDevice>(config);
    platform::HeadlessDevice& headless = *device;
    platform::Runtime runtime(std::move(device), std::move(options));
    // A developer export from a script lands beside the stores.
    headless.config().saveFolder = runtime.storage().folder();
    if (auto problem = prepareAssets(runtime)) {
        reportProblem(*problem);
        return lu::StartupErrorScreen::EXIT_STATUS;
    }
    platform::ScriptRunner runner(runtime, headless, std::cout, std::cerr);
    auto root = app::createApplicationRoot(runtime, &runner, files.start);
    platform::announceSurface(runtime, headless);
    int rc = 0;
    if (files.script) {
        std::istringstream script(*files.script);
        rc = runner.run(script, *cl.script);
    } else {
        rc = runner.runFile(*cl.script);  // standard input
    }
    root.reset();  // the root's clips go before the runtime that they were made for
    return rc;
}

int runGallery(const app::CommandLine& cl, platform::RuntimeOptions options) {
    // Templates are drawn as the running application draws them: on a (headless) runtime.
    platform::Runtime runtime(std::make_unique<platform::HeadlessDevice>(), std::move(options));
    if (auto problem = prepareAssets(runtime)) {
        reportProblem(*problem);
        return lu::StartupErrorScreen::EXIT_STATUS;
    }
    int images = platform::writeGallery(runtime.library(), *cl.gallery);
    std::cout << images << " images and index.html written to " << cl.gallery->string() << "\n";
    return EXIT_SUCCESS;
}

// Boards as JSON lines from the dictionary (or --words' list) alone: no runtime, no window, no
// storage.
int runGenerate(const app::CommandLine& cl, const std::filesystem::path& assetDir, const std::string& program,
                const app::StartRequest& start, const wordSearch::ThemeLibrary& themes) {
    const platform::DiskAssetFolder assets(assetDir);
    const auto text = assets.read(wordSearch::StartupLoader::DICTIONARY_PATH);
    if (!text) {
        std::cerr << program << ": cannot read the dictionary "
                  << assets.locate(wordSearch::StartupLoader::DICTIONARY_PATH).string() << "\n";
        return EXIT_FAILURE;
    }
    wordSearch::Random dictionaryRandom;  // the boards draw with their own sources
    wordSearch::WordsDictionary dictionary(*text, dictionaryRandom);
    wordSearch::BoardCodeFields options;
    options.size = cl.size.value_or(options.size);
    options.density = cl.density.value_or(options.density);
    options.directions = cl.directions.value_or(std::vector<std::string>{"E", "S", "NE", "SE"});
    wordSearch::CodeDeal list;
    if (cl.words || cl.theme) {
        list = cl.theme ? wordSearch::dealFromTheme(options, *cl.theme, themes)
                        : wordSearch::dealFromListText(options, start.wordsText.value_or(""));
        if (!list.deal) {
            std::cerr << program << ": " << list.message << "\n";
            return EXIT_FAILURE;
        }
        options = list.deal->fields;
    }
    wordSearch::WordSource& words = list.deal ? *list.deal->words : static_cast<wordSearch::WordSource&>(dictionary);
    const uint64_t batchSeed = cl.seed ? *cl.seed : (uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    std::ios::sync_with_stdio(false);
    wordSearch::writeBoardBatch(std::cout, options, batchSeed, *cl.generate, words, cl.theme.value_or(""));
    std::cout.flush();
    return std::cout ? EXIT_SUCCESS : EXIT_FAILURE;
}

int runWindow(const app::CommandLine& cl, platform::RuntimeOptions options, bool lite, const app::StartRequest& start) {
    platform::SdlWindowOptions window;
    window.title = lite ? "Word Search Lite" : "Word Search";
    // The window comes back as it was left, unless the command line says otherwise.
    platform::Storage windowStorage(options.storageDir);
    platform::WindowRequest request;
    if (cl.windowed) request.size = std::make_pair(cl.windowed->width, cl.windowed->height);
    request.fullscreen = cl.fullscreen;
    window = platform::chooseWindow(window, platform::loadWindowMemory(windowStorage), request);
    window.renderer = cl.renderer;
    // The library and the fonts are read while SDL opens the window and its renderer.
    std::future<PreparedAssets> assets;
    window.videoStarted = [&assets, dir = options.assetDir] {
        // As the device reads its folder: through SDL's file streams.
        assets = std::async(std::launch::async, readAssets, std::make_shared<platform::SdlAssetFolder>(dir), true);
    };
    platform::Runtime runtime(platform::makeSdlDevice(window), std::move(options));
    std::shared_ptr<void> root;
    if (auto problem = useAssets(runtime, assets.get())) {
        reportProblem(*problem);
        root = app::createStartupErrorRoot(runtime, problem->file, problem->reason);
    } else {
        root = app::createApplicationRoot(runtime, nullptr, start);
    }
    platform::markStartup("game-started");
    int rc = platform::runSdlLoop(runtime);
    if (auto memory = platform::currentWindowMemory(runtime)) platform::saveWindowMemory(runtime.storage(), *memory);
    root.reset();
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    platform::markStartup("main");
    const bool lite = wordSearch::kIsLiteEdition;
    const std::string program = app::programName(lite);
    app::CommandLine cl;
    try {
        cl = app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::UsageError& e) {
        std::cerr << program << ": " << e.what() << "\n\n" << app::usageText(program);
        return EXIT_USAGE;
    }
    if (cl.help) {
        std::cout << app::usageText(program);
        return 0;
    }
    if (cl.version) {
        std::cout << app::versionText(lite, WS_VERSION) << "\n";
        return 0;
    }

    // A file that cannot be used is refused before anything starts, as a bad option is.
    NamedFiles files;
    try {
        files = readNamedFiles(cl);
    } catch (const FileRefused& e) {
        std::cerr << program << ": " << e.what() << "\n";
        return EXIT_USAGE;
    }

    platform::RuntimeOptions options;
    // A phone's or tablet's assets are packed with the program (inside the APK on Android).
    const auto packaged = platform::packagedAssetFolder();
    options.assetDir = packaged && !cl.assets ? *packaged
                                              : app::chooseAssets(cl, executableDir(argv[0]), WS_INSTALLED_ASSET_DIR);
    options.storageDir = app::chooseStorage(cl, std::getenv("WORDSEARCH_STORAGE"));
    // A window without --seed deals different boards at every start; headless runs and printing
    // keep the fixed default so that they repeat.
    if (cl.seed)
        options.seed = *cl.seed;
    else if (!cl.headless && !cl.gallery && !cl.print)
        options.seed = (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    options.version = WS_VERSION;
    options.today = cl.today;
    std::error_code ec;
    if (!packaged && !std::filesystem::is_directory(options.assetDir, ec)) {
        std::cerr << program << ": no asset folder at " << options.assetDir.string() << " (use --assets DIR)\n";
        return EXIT_FAILURE;
    }

    try {
        // A window reads the themes as it starts; the other runs read them here.
        const wordSearch::ThemeLibrary themes = cl.themes || cl.theme || cl.print || cl.generate
                                                    ? readThemes(options.assetDir, program)
                                                    : wordSearch::ThemeLibrary();
        if (cl.themes) {
            std::cout << themes.listing();
            return themes.themes().empty() ? EXIT_FAILURE : EXIT_SUCCESS;
        }
        // A name the game does not have is refused before anything starts.
        if (cl.theme && !themes.find(*cl.theme)) {
            std::cerr << program << ": " << wordSearch::dealFromTheme({}, *cl.theme, themes).message << "\n";
            return EXIT_USAGE;
        }
        if (cl.generate) return runGenerate(cl, options.assetDir, program, files.start, themes);
        // Every other run keeps its files in the storage folder, headless ones too.
        if (options.storageDir.empty()) options.storageDir = platform::defaultStorageFolder();
        if (cl.gallery) return runGallery(cl, std::move(options));
        if (cl.print) return runPrint(cl, std::move(options), files.start, themes);
        if (cl.headless) return runHeadless(cl, std::move(options), files);
        return runWindow(cl, std::move(options), lite, files.start);
    } catch (const platform::AssetError& e) {
        std::cerr << program << ": the asset library is broken: " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << program << ": " << e.what() << "\n";
    }
    return EXIT_FAILURE;
}
