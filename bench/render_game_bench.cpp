// The whole stage of the real Game drawn as the SDL loop draws a window: the changed area of a
// StageFrame of the window's pixel size, during a drag across the board, on an idle board (the
// clock's frame each second) and on the help screen (its demonstration's frames), at 1920 × 1080
// and 1067 × 720.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "HeadlessGame.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/render/StageFrame.h"
#include "wordSearch/screens/BoardReadout.h"
#include "wordSearch/screens/BoardScreenController.h"

namespace {

/// The game in a window of w × h pixels on a ready default board, and the window's frame.
struct GameWindow {
    GameWindow(int w, int h) : session("render-game-bench", w, h, 20240601) {
        session.run("activate\nwait 500\n");
        session.startBoard();
        auto* screen = session.game->boardScreen();
        if (screen && screen->board()) board = wordSearch::BoardReadout::read(*screen->board());
        frame.resize(w, h);
        frame.draw(session.runtime->stage(), true);
    }
    bench::HeadlessGame session;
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
    platform::Stage& stage = window.session.runtime->stage();
    stage.handlePointerMove(centres[0].x, centres[0].y);
    stage.handlePointerDown(centres[0].x, centres[0].y);
    platform::stepTicks(*window.session.runtime, *window.session.device, 1);
    window.frame.draw(stage);
    int column = 0, step = 1;
    long pixels = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (column + step < 0 || column + step >= columns) step = -step;
        column += step;
        stage.handlePointerMove(centres[column].x, centres[column].y);
        platform::stepTicks(*window.session.runtime, *window.session.device, 1);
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
    platform::Stage& stage = window.session.runtime->stage();
    long pixels = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::waitMs(*window.session.runtime, *window.session.device, 1000);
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
    platform::Stage& stage = window.session.runtime->stage();
    long pixels = 0, frames = 0;
    for (auto _ : state) {
        auto r = window.frame.draw(stage, true);
        pixels += r.pixels;
        ++frames;
    }
    report(state, pixels, frames);
}

/// The help screen over the title, its demonstration playing: each frame tick moves the
/// demonstration one frame and the frame is drawn, the two timed together (what one frame of an
/// idle help screen costs the game, before the window's upload). Frames the demonstration's
/// timeline leaves still draw nothing, as in the window.
void BM_HelpDemonstrationFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    bench::HeadlessGame session("render-help-bench", w, h, 20240601);
    session.run("activate\nwait 500\nclick-name TitleScreen/btn_help\nwait 1000\n");
    platform::StageFrame frame;
    frame.resize(w, h);
    platform::Stage& stage = session.runtime->stage();
    frame.draw(stage, true);
    long pixels = 0, frames = 0;
    for (auto _ : state) {
        platform::stepTicks(*session.runtime, *session.device, 1);
        auto r = frame.draw(stage);
        pixels += r.pixels;
        ++frames;
    }
    report(state, pixels, frames);
}

#define WINDOW_SIZES ArgNames({"w", "h"})->Args({1920, 1080})->Args({1067, 720})->Unit(benchmark::kMillisecond)
BENCHMARK(BM_WholeStageDragFrame)->WINDOW_SIZES;
BENCHMARK(BM_WholeStageClockFrame)->WINDOW_SIZES->Iterations(20);
BENCHMARK(BM_WholeStageFullFrame)->WINDOW_SIZES;
BENCHMARK(BM_HelpDemonstrationFrame)->WINDOW_SIZES->Iterations(960);

}  // namespace

BENCHMARK_MAIN();
