// The whole stage of the real Game drawn as the SDL loop draws a window: the changed area of a
// StageFrame of the window's pixel size, during a drag across the board and on an idle board
// (the clock's frame each second), at 1920 × 1080 and 1067 × 720.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

#include "platform/assets/AssetLibrary.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/render/Renderer.h"
#include "platform/render/StageFrame.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/Game.h"
#include "wordSearch/Globals.h"
#include "wordSearch/screens/BoardReadout.h"
#include "wordSearch/screens/BoardScreenController.h"

namespace {

namespace fs = std::filesystem;

/// The game started headless in a window of w × h pixels, on a ready default board with the
/// first game's tooltips closed.
struct GameWindow {
    GameWindow(int w, int h) {
        const fs::path assets = WS_BENCH_ASSET_DIR;
        storage = fs::temp_directory_path() / ("ws-render-game-bench-" + std::to_string(w) + "x" + std::to_string(h));
        fs::remove_all(storage);
        fs::create_directories(storage);
        platform::HeadlessConfig config;
        config.windowSize = platform::Point{double(w), double(h)};
        auto dev = std::make_unique<platform::HeadlessDevice>(config);
        device = dev.get();
        platform::RuntimeOptions options;
        options.assetDir = assets;
        options.storageDir = storage;
        options.seed = 20240601;
        runtime = std::make_unique<platform::Runtime>(std::move(dev), options);
        platform::Renderer::useFontFolder(assets / "fonts");
        runtime->library().loadFolder(assets / "library");
        runner = std::make_unique<platform::ScriptRunner>(*runtime, *device, quiet, quiet);
        game = std::make_shared<wordSearch::Game>();
        runtime->stage().addChild(game);
        run("activate\nwait 500\nclick-name TitleScreen/btn_start\nwait 500\nclick-name PreGameScreen/btn_continue\n"
            "wait 4000\n");
        for (const char* tooltip : {"BoardScreen/mc_tooltip", "BoardScreen/mc_tooltipWordListScroll"}) {
            auto node = runner->findNode(tooltip);
            if (node && node->showingStage()) {
                runner->clickNode(std::string(tooltip) + "/btn_close");
                run("wait 500\n");
            }
        }
        auto* screen = game->boardScreen();
        if (screen && screen->board()) board = wordSearch::BoardReadout::read(*screen->board());
        frame.resize(w, h);
        frame.draw(runtime->stage(), true);
    }
    ~GameWindow() {
        runtime->stage().removeChild(game.get());
        runner.reset();
        game.reset();
        runtime.reset();
        wordSearch::Globals::reset();
        std::error_code ec;
        fs::remove_all(storage, ec);
    }
    void run(const std::string& script) {
        std::istringstream in(script);
        if (runner->run(in, "bench") != 0) std::fprintf(stderr, "render_game_bench: the script failed\n");
    }

    fs::path storage;
    platform::HeadlessDevice* device = nullptr;
    std::unique_ptr<platform::Runtime> runtime;
    std::ostringstream quiet;
    std::unique_ptr<platform::ScriptRunner> runner;
    std::shared_ptr<wordSearch::Game> game;
    wordSearch::BoardReadout board;
    platform::StageFrame frame;
};

void report(benchmark::State& state, long pixels, long frames) {
    state.counters["px/frame"] = frames ? double(pixels) / double(frames) : 0;
}

/// One frame of a drag: the pointer moves to the next tile of the top row (back and forth), a
/// frame tick runs, and the frame is drawn. Only the drawing is timed.
void BM_WholeStageDragFrame(benchmark::State& state) {
    GameWindow window(int(state.range(0)), int(state.range(1)));
    const auto& centres = window.board.centres;
    const int columns = window.board.columns;
    if (centres.empty() || columns < 2) {
        state.SkipWithError("no board");
        return;
    }
    platform::Stage& stage = window.runtime->stage();
    stage.handlePointerMove(centres[0].x, centres[0].y);
    stage.handlePointerDown(centres[0].x, centres[0].y);
    platform::stepTicks(*window.runtime, *window.device, 1);
    window.frame.draw(stage);
    int column = 0, step = 1;
    long pixels = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (column + step < 0 || column + step >= columns) step = -step;
        column += step;
        stage.handlePointerMove(centres[column].x, centres[column].y);
        platform::stepTicks(*window.runtime, *window.device, 1);
        state.ResumeTiming();
        auto r = window.frame.draw(stage);
        pixels += r.pixels;
        ++frames;
    }
    stage.handlePointerUp(centres[column].x, centres[column].y);
    report(state, pixels, frames);
}

/// The idle board's frame: a second passes (the clock moves) and the frame is drawn. Only the
/// drawing is timed.
void BM_WholeStageClockFrame(benchmark::State& state) {
    GameWindow window(int(state.range(0)), int(state.range(1)));
    platform::Stage& stage = window.runtime->stage();
    long pixels = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::waitMs(*window.runtime, *window.device, 1000);
        state.ResumeTiming();
        auto r = window.frame.draw(stage);
        pixels += r.pixels;
        ++frames;
    }
    report(state, pixels, frames);
}

/// The whole window repainted, as after a resize or an expose.
void BM_WholeStageFullFrame(benchmark::State& state) {
    GameWindow window(int(state.range(0)), int(state.range(1)));
    platform::Stage& stage = window.runtime->stage();
    long pixels = 0, frames = 0;
    for (auto _ : state) {
        auto r = window.frame.draw(stage, true);
        pixels += r.pixels;
        ++frames;
    }
    report(state, pixels, frames);
}

#define WINDOW_SIZES ArgNames({"w", "h"})->Args({1920, 1080})->Args({1067, 720})->Unit(benchmark::kMillisecond)
BENCHMARK(BM_WholeStageDragFrame)->WINDOW_SIZES;
BENCHMARK(BM_WholeStageClockFrame)->WINDOW_SIZES->Iterations(20);
BENCHMARK(BM_WholeStageFullFrame)->WINDOW_SIZES;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
