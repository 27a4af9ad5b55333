// The program of both editions: reads the command line, starts a back end and the application root.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/main/ApplicationRoot.h"
#include "apps/main/CommandLine.h"
#include "libs/ui/StartupErrorScreen.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Gallery.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/WindowMemory.h"
#include "platform/services/Files.h"
#include "wordSearch/Edition.h"

namespace {

constexpr int EXIT_USAGE = 2;

std::filesystem::path executableDir(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::canonical("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return std::filesystem::absolute(argv0, ec).parent_path();
}

/// What keeps the program from starting: the file and the reason.
struct StartupProblem {
    std::string file;
    std::string reason;
};

// The fonts and templates of the asset folder, as the window's loop would use them; what keeps
// them from serving, or nullopt.
std::optional<StartupProblem> prepareAssets(platform::Runtime& runtime) {
    try {
        runtime.library().loadFolder(runtime.assetDir() / "library");
    } catch (const platform::AssetError& e) {
        // The message without the file name it starts with.
        const std::string prefix = e.file + ":" + std::to_string(e.line) + ": ";
        std::string reason = std::string(e.what()).substr(prefix.size());
        if (e.line > 0) reason = "line " + std::to_string(e.line) + ": " + reason;
        return StartupProblem{e.file, reason};
    }
    const auto fonts = runtime.assetDir() / "fonts";
    if (!platform::Renderer::useFontFolder(fonts)) return StartupProblem{fonts.string(), "holds no font that can be used"};
    return std::nullopt;
}

// The same words on standard error as on the error screen.
void reportProblem(const StartupProblem& problem) {
    std::cerr << lu::StartupErrorScreen::TITLE << ": "
              << lu::StartupErrorScreen::message(problem.file, problem.reason) << "\n";
}

int runHeadless(const app::CommandLine& cl, platform::RuntimeOptions options) {
    platform::HeadlessConfig config;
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
    auto root = app::createApplicationRoot(runtime, &runner);
    int rc = runner.runFile(*cl.script);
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

int runWindow(const app::CommandLine& cl, platform::RuntimeOptions options, bool lite) {
    platform::SdlWindowOptions window;
    window.title = lite ? "Word Search Lite" : "Word Search";
    // The window comes back as it was left, unless the command line says otherwise.
    platform::Storage windowStorage(options.storageDir.empty() ? platform::defaultStorageFolder()
                                                               : options.storageDir);
    platform::WindowRequest request;
    if (cl.windowed) request.size = std::make_pair(cl.windowed->width, cl.windowed->height);
    request.fullscreen = cl.fullscreen;
    window = platform::chooseWindow(window, platform::loadWindowMemory(windowStorage), request);
    platform::Runtime runtime(platform::makeSdlDevice(window), std::move(options));
    std::shared_ptr<void> root;
    if (auto problem = prepareAssets(runtime)) {
        reportProblem(*problem);
        root = app::createStartupErrorRoot(runtime, problem->file, problem->reason);
    } else {
        root = app::createApplicationRoot(runtime, nullptr);
    }
    int rc = platform::runSdlLoop(runtime);
    if (auto memory = platform::currentWindowMemory(runtime)) platform::saveWindowMemory(runtime.storage(), *memory);
    root.reset();
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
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

    platform::RuntimeOptions options;
    options.assetDir = app::chooseAssets(cl, executableDir(argv[0]), WS_INSTALLED_ASSET_DIR);
    options.storageDir = app::chooseStorage(cl, std::getenv("WORDSEARCH_STORAGE"));
    if (cl.seed) options.seed = *cl.seed;
    options.version = WS_VERSION;
    std::error_code ec;
    if (!std::filesystem::is_directory(options.assetDir, ec)) {
        std::cerr << program << ": no asset folder at " << options.assetDir.string() << " (use --assets DIR)\n";
        return EXIT_FAILURE;
    }

    try {
        if (cl.gallery) return runGallery(cl, std::move(options));
        if (cl.headless) return runHeadless(cl, std::move(options));
        return runWindow(cl, std::move(options), lite);
    } catch (const platform::AssetError& e) {
        std::cerr << program << ": the asset library is broken: " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << program << ": " << e.what() << "\n";
    }
    return EXIT_FAILURE;
}
