// The whole stage of the real Game drawn as the SDL loop draws a window: the changed area of a
// StageFrame of the window's pixel size, during a drag across the board, on an idle board (the
// clock's frame each second), on the help screen (its demonstration's frames) and for Play's first
// board frame, at 1920 × 1080 and 1067 × 720.
#include <benchmark/benchmark.h>

#include <chrono>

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

/// The frame that shows the new board (a function of its own, for profilers to single out).
[[gnu::noinline]] platform::StageFrame::Repaint drawBoardFrame(platform::StageFrame& frame, platform::Stage& stage) {
    return frame.draw(stage);
}

/// Play on the setup screen (the sliders as a new player finds them, 12 x 12): the ticks until
/// the board is ready, then the frame that shows it. Both timed; `ticks` counts the ticks.
void BM_PlayToBoardFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    bench::HeadlessGame session("render-game-play", w, h, 20240601);
    session.run("activate\nwait 500\nclick-name TitleScreen/btn_start\nwait 500\n");
    platform::StageFrame frame;
    frame.resize(w, h);
    platform::Stage& stage = session.runtime->stage();
    frame.draw(stage, true);
    long ticks = 0, frames = 0;
    double drawMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        session.run("wait 500\n");
        frame.draw(stage);
        state.ResumeTiming();
        if (!session.run("click-name PreGameScreen/btn_continue\n")) {
            state.SkipWithError("no Play");
            return;
        }
        auto* board = session.game->boardScreen();
        while (session.game->currentScreen() != board || !board->isDoneGeneratingBoard()) {
            platform::stepTicks(*session.runtime, *session.device, 1);
            ++ticks;
        }
        const auto t0 = std::chrono::steady_clock::now();
        drawBoardFrame(frame, stage);
        drawMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
        state.PauseTiming();
        // Back to the setup screen for the next Play.
        session.run("wait 300\n");
        for (const char* tooltip : {"BoardScreen/mc_tooltip", "BoardScreen/mc_tooltipWordListScroll"})
            if (session.clickIfShown(std::string(tooltip) + "/btn_close")) session.run("wait 200\n");
        if (!session.run("click-name BoardScreen/mc_menuContainer/mc_bar/btn_options\nwait 300\n"
                         "click-name BoardScreen/mc_options/mc_options/btn_quit\nwait 500\n"
                         "click-name TitleScreen/btn_start\n")) {
            state.SkipWithError("cannot go back to the setup screen");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["ticks"] = frames ? double(ticks) / frames : 0;
    state.counters["frame_ms"] = frames ? drawMs / frames : 0;
}
BENCHMARK(BM_PlayToBoardFrame)->ArgNames({"w", "h"})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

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
