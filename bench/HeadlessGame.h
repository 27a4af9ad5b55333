// The real Game started on the headless back end with the shipped assets, driven by runner
// scripts: what the whole-game benchmarks share.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "platform/assets/AssetLibrary.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/Game.h"
#include "wordSearch/Globals.h"

namespace bench {

class HeadlessGame {
public:
    /// A game in a fresh storage folder named `name`, for a window of w × h pixels.
    HeadlessGame(const std::string& name, int w, int h, uint64_t seed) {
        namespace fs = std::filesystem;
        const fs::path assets = WS_BENCH_ASSET_DIR;
        mStorage = fs::temp_directory_path() / ("ws-" + name);
        fs::remove_all(mStorage);
        fs::create_directories(mStorage);
        platform::HeadlessConfig config;
        config.windowSize = platform::Point{double(w), double(h)};
        auto dev = std::make_unique<platform::HeadlessDevice>(config);
        device = dev.get();
        platform::RuntimeOptions options;
        options.assetDir = assets;
        options.storageDir = mStorage;
        options.seed = seed;
        runtime = std::make_unique<platform::Runtime>(std::move(dev), options);
        platform::Renderer::useFontFolder(assets / "fonts");
        runtime->library().loadFolder(assets / "library");
        runner = std::make_unique<platform::ScriptRunner>(*runtime, *device, mQuiet, mQuiet);
        game = std::make_shared<wordSearch::Game>();
        runtime->stage().addChild(game);
    }
    ~HeadlessGame() {
        runtime->stage().removeChild(game.get());
        runner.reset();
        game.reset();
        runtime.reset();
        wordSearch::Globals::reset();
        std::error_code ec;
        std::filesystem::remove_all(mStorage, ec);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    /// Runs runner commands; false (with the runner's message on stderr) when a line failed.
    bool run(const std::string& script) {
        std::istringstream in(script);
        bool ok = runner->run(in, "bench") == 0;
        if (!ok) std::fprintf(stderr, "%s", mQuiet.str().c_str());
        mQuiet.str("");
        return ok;
    }
    /// Clicks the node at `path` when it shows; false when it does not.
    bool clickIfShown(const std::string& path) {
        auto node = runner->findNode(path);
        if (!node || !node->showingStage()) return false;
        runner->clickNode(path);
        return true;
    }
    /// From the title screen to a ready default board, the first game's tooltips closed.
    bool startBoard() {
        if (!run("click-name TitleScreen/btn_start\nwait 500\nclick-name PreGameScreen/btn_continue\nwait 4000\n"))
            return false;
        for (const char* tooltip : {"BoardScreen/mc_tooltip", "BoardScreen/mc_tooltipWordListScroll"})
            if (clickIfShown(std::string(tooltip) + "/btn_close")) run("wait 200\n");
        return true;
    }

    platform::HeadlessDevice* device = nullptr;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<platform::ScriptRunner> runner;
    std::shared_ptr<wordSearch::Game> game;

private:
    std::filesystem::path mStorage;
    std::ostringstream mQuiet;
};

}  // namespace bench
