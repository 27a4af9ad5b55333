// One frame of a full board (20×20 tiles with letters) drawn by the renderer into an image, and text laid out and drawn.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "platform/render/Letterbox.h"
#include "platform/render/TextLayout.h"

namespace {

using namespace platform;

// Design units, not pixels: the scene is laid out once at this size and scaled to the target when
// it is drawn.
constexpr int DESIGN_W = 1067;
constexpr int DESIGN_H = 720;
constexpr int GRID = 20;
constexpr double AREA = 680;  // the board's square on the left of the screen

/// The board as the game builds it when nothing is cached: a tile face and a letter per cell.
std::shared_ptr<Sprite> makeBoard(bool tinted) {
    auto stage = std::make_shared<Sprite>();
    auto& bg = stage->graphics();
    Fill sky;
    sky.kind = Fill::Kind::Linear;
    sky.stops = {{0, 0x1F3A5F, 1}, {1, 0x2F6690, 1}};
    sky.x1 = 0; sky.y1 = DESIGN_H;
    bg.beginGradientFill(sky);
    bg.drawRect(0, 0, DESIGN_W, DESIGN_H);
    bg.endFill();

    // 680 / 20 gives tiles of 34 units, and the top margin (720 - 680) / 2 = 20 matches the left
    // one.
    const double tile = AREA / GRID;
    auto grid = std::make_shared<Sprite>();
    grid->setX(20);
    grid->setY((DESIGN_H - AREA) / 2);
    for (int r = 0; r < GRID; ++r) {
        for (int c = 0; c < GRID; ++c) {
            auto cell = std::make_shared<Sprite>();
            cell->setX(c * tile);
            cell->setY(r * tile);
            auto face = std::make_shared<Shape>();
            face->graphics().lineStyle(1, 0xD9D4C7);
            face->graphics().beginFill(0xFFFFFF);
            // Inset by one unit on each side, so a 34-unit cell holds a 32-unit face and
            // neighbouring faces stay 2 units apart.
            face->graphics().drawRoundRect(1, 1, tile - 2, tile - 2, tile * 0.12);
            face->graphics().endFill();
            cell->addChild(face);
            auto letter = std::make_shared<TextField>();
            TextFormat fmt;
            fmt.font = "Lato";
            fmt.weight = 900;
            fmt.size = tile * 0.62;
            fmt.color = 0x1F3A5F;
            fmt.align = TextFormat::Align::Center;
            fmt.valign = TextFormat::VAlign::Middle;
            letter->setFormat(fmt);
            letter->setBoxSize(tile, tile);
            // A fixed pattern, so every run draws the same text: row 1, column 2 gives (7 + 6) %
            // 26 = 13, an N. Since 3 and 26 share no factor, the 20 letters of a row all differ.
            letter->setText(std::string(1, static_cast<char>('A' + (r * 7 + c * 3) % 26)));
            cell->addChild(letter);
            // The tint is set on the cell, the parent of both the face and the letter, not on
            // either child.
            if (tinted) cell->setTint({0x8ECAE6, 0.35});
            grid->addChild(cell);
        }
    }
    stage->addChild(grid);
    return stage;
}

/// Args: pixel width, pixel height, tinted tiles (0/1), quality (0 best, 1 medium).
void BM_BoardFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    auto board = makeBoard(state.range(2) != 0);
    Quality quality = state.range(3) == 0 ? Quality::Best : Quality::Medium;
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    // At 1920 × 1080 the height is the tighter side: 1080 / 720 = 1.5 against 1920 / 1067, about
    // 1.8.
    Letterbox box = fitLetterbox(DESIGN_W, DESIGN_H, w, h);
    for (auto _ : state) {
        // A new context per frame starts with default cairo state, while the surface is reused so
        // that its allocation is not timed.
        cairo_t* cr = cairo_create(target);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        Renderer::render(cr, *board, box.toPixels(), quality);
        cairo_destroy(cr);
        // cairo needs the flush before the pixels are read directly; handing their address to the
        // benchmark library keeps the drawing observable.
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    cairo_surface_destroy(target);
}

// Tinting is measured only at best quality and medium quality only untinted, so each variant
// compares with the first two runs.
BENCHMARK(BM_BoardFrame)
    ->ArgNames({"w", "h", "tinted", "medium"})
    ->Args({1067, 720, 0, 0})
    ->Args({1920, 1080, 0, 0})
    ->Args({1067, 720, 1, 0})
    ->Args({1920, 1080, 1, 0})
    ->Args({1067, 720, 0, 1})
    ->Args({1920, 1080, 0, 1})
    ->Unit(benchmark::kMillisecond);

/// Texts as the game lays them out: a tile's letter, a button's label, a help page's paragraph
/// (wrapped in its box, centred, with leading).
struct SampleText {
    const char* text;
    double size, boxWidth;
    int weight;
    bool wrap;
};
constexpr SampleText SAMPLES[] = {
    {"W", 26, 44, 900, false},
    {"Play a code", 20, 240, 700, false},
    {"Both are free: use them as often as you like, from the bar beside the word list or from the "
     "menu. The menu also saves your game into a slot, to be continued later from the title screen.",
     20, 660, 400, true},
};

std::shared_ptr<TextField> sampleField(const SampleText& sample, const std::string& suffix) {
    auto field = std::make_shared<TextField>();
    TextFormat fmt;
    fmt.size = sample.size;
    fmt.weight = sample.weight;
    fmt.align = TextFormat::Align::Center;
    fmt.leading = sample.wrap ? 4 : 0;
    field->setFormat(fmt);
    field->setWordWrap(sample.wrap);
    field->setBoxSize(sample.boxWidth, 120);
    field->setText(sample.text + suffix);
    return field;
}

/// Args: the sample (0 letter, 1 label, 2 paragraph), cached (1: the layout is kept; 0: every
/// measure lays the text out again, as a text's first showing does).
void BM_TextLayout(benchmark::State& state) {
    const SampleText& sample = SAMPLES[state.range(0)];
    const bool cached = state.range(1) != 0;
    // Two texts in turn through a cache of one: each measure is a miss.
    const std::shared_ptr<TextField> fields[] = {sampleField(sample, ""), sampleField(sample, ".")};
    text::setLayoutCacheCapacity(cached ? 256 : 1);
    size_t turn = 0;
    for (auto _ : state) {
        const TextField& field = *fields[cached ? 0 : turn++ % 2];
        benchmark::DoNotOptimize(Renderer::measureText(field));
    }
    text::setLayoutCacheCapacity(256);
}

BENCHMARK(BM_TextLayout)->ArgNames({"text", "cached"})->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

/// The help page's paragraph drawn (its layout kept) into an image at the window's scale.
void BM_TextDraw(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0)) / 100;
    auto field = sampleField(SAMPLES[2], "");
    auto root = std::make_shared<Sprite>();
    root->addChild(field);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(700 * scale),
                                                         static_cast<int>(130 * scale));
    for (auto _ : state) {
        cairo_t* cr = cairo_create(target);
        Renderer::render(cr, *root, Matrix::scaling(scale, scale), Quality::Best);
        cairo_destroy(cr);
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
    }
    cairo_surface_destroy(target);
}

BENCHMARK(BM_TextDraw)->ArgNames({"scale%"})->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

}  // namespace

// A main of its own, because the fonts must be registered before any benchmark lays out text;
// without them it exits with 1 instead of reporting figures.
int main(int argc, char** argv) {
    if (!platform::Renderer::useFontFolder(std::filesystem::path(WS_BENCH_ASSET_DIR) / "fonts")) {
        std::fprintf(stderr, "render_bench: no fonts in %s/fonts (build ws_assets)\n", WS_BENCH_ASSET_DIR);
        return 1;
    }
    // Initialize removes the flags it knows from argv, so whatever is left counts as unrecognized
    // and ends the program.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
