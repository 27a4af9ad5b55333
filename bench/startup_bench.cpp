// Start-up to the title screen: the runtime with the shipped library, the Game on the stage, and
// frame ticks until the title screen is current (game.xml, the dictionary, the stores, every
// screen that start-up builds); then one rendered frame of the title screen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/assets/AssetLibrary.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/Game.h"
#include "wordSearch/Globals.h"
#include "wordSearch/screens/TitleScreenController.h"

namespace {

namespace fs = std::filesystem;

/// One start-up, from an empty process state to the title screen. Returns the ticks it took.
int startToTitle(const fs::path& assets, const fs::path& storage, bool render) {
    auto dev = std::make_unique<platform::HeadlessDevice>();
    auto* device = dev.get();
    platform::RuntimeOptions options;
    options.assetDir = assets;
    options.storageDir = storage;
    platform::Runtime runtime(std::move(dev), options);
    // As the program reads them: the fonts and library files that the folder's manifest lists.
    platform::Renderer::useFonts(runtime.assets());
    runtime.library().load(runtime.assets());
    auto game = std::make_shared<wordSearch::Game>();
    runtime.stage().addChild(game);
    int ticks = 0;
    while (!game->titleScreen() || game->currentScreen() != game->titleScreen()) {
        platform::stepTicks(runtime, *device, 1);
        if (++ticks > 100) break;  // a broken asset folder: stop rather than spin
    }
    if (render) benchmark::DoNotOptimize(platform::renderStage(runtime.stage()));
    runtime.stage().removeChild(game.get());
    game.reset();
    wordSearch::Globals::reset();
    return ticks;
}

void BM_StartUpToTitle(benchmark::State& state) {
    const fs::path assets = WS_BENCH_ASSET_DIR;
    const fs::path storage = fs::temp_directory_path() / "ws-startup-bench";
    fs::create_directories(storage);
    bool render = state.range(0) != 0;
    int ticks = 0;
    for (auto _ : state) ticks = startToTitle(assets, storage, render);
    state.counters["ticks"] = ticks;
    fs::remove_all(storage);
}
BENCHMARK(BM_StartUpToTitle)->ArgName("render")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
