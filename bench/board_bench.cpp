// The board's own costs: building a whole board with all its frame ticks back to back, the
// generation core alone on a letter grid, and one frame of the grid while the player drags a
// selection across it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/Game.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/generation/BoardBuild.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/services/Random.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "wordSearch/puzzle/BoardLayers.h"
#include "wordSearch/puzzle/BoardOwner.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/screens/TitleScreenController.h"

namespace {

namespace fs = std::filesystem;
using namespace wordSearch;

/// The board screen's part that the board talks to; nothing to show here.
class QuietOwner : public BoardOwner {
public:
    void updateLoaderProgressMessage(const std::string&) override {}
    bool isGameOver() const override { return false; }
    void showEndGamePopup() override {}
    bool isInGameMenuVisible() const override { return false; }
    void updateInGameMenuDimState() override {}
    double getElapsedTimeMiliseconds() const override { return 0; }
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The headless platform with the shipped asset library and an empty storage folder of its own.
struct HeadlessHost {
    explicit HeadlessHost(const std::string& storageName)
        : assets(WS_BENCH_ASSET_DIR), storage(fs::temp_directory_path() / storageName) {
        fs::remove_all(storage);
        fs::create_directories(storage);
        auto dev = std::make_unique<platform::HeadlessDevice>();
        device = dev.get();
        platform::RuntimeOptions options;
        options.assetDir = assets;
        options.storageDir = storage;
        runtime = std::make_unique<platform::Runtime>(std::move(dev), options);
        platform::Renderer::useFontFolder(assets / "fonts");
        runtime->library().loadFolder(assets / "library");
    }
    ~HeadlessHost() {
        runtime.reset();
        std::error_code ec;
        fs::remove_all(storage, ec);
    }
    fs::path assets;
    fs::path storage;
    platform::HeadlessDevice* device = nullptr;
    std::unique_ptr<platform::Runtime> runtime;
};

/// The board screen's template, the stores, the real dictionary and a board on the screen.
struct BoardWorld : HeadlessHost {
    BoardWorld() : HeadlessHost("ws-board-bench") {
        screen = runtime->library().require("BoardScreen");
        runtime->stage().addChild(screen);
        settings = std::make_unique<GameState>(runtime->storage(), nullptr, nullptr);
        history = std::make_unique<WordsState>(runtime->storage());
        dictionary = std::make_unique<WordsDictionary>(readFile(assets / "dictionary" / "dictionaryclean.txt"), random);
        board = std::make_unique<GameAreaController>(screen, *settings, *history, nullptr, *dictionary, random, owner);
    }
    ~BoardWorld() {
        board->cleanup();
        board.reset();
    }
    void configure(int size, int density, const std::vector<std::string>& directions) {
        settings->setState(GameState::STATE_NUMBER_OF_ROWS, size);
        settings->setState(GameState::STATE_NUMBER_OF_COLUMNS, size);
        settings->setState(GameState::STATE_WORD_DENSITY, density);
        settings->setState(GameState::STATE_WORD_DIRECTIONS_ARRAY, amf3::Value::strings(directions));
    }
    /// restart and every tick of generation and the overlap check, back to back.
    void build() {
        board->restart();
        while (!board->isReady()) runtime->tick();
    }

    platform::MovieClipPtr screen;
    QuietOwner owner;
    std::unique_ptr<GameState> settings;
    std::unique_ptr<WordsState> history;
    wordSearch::Random random{runtime->options().seed};
    std::unique_ptr<WordsDictionary> dictionary;
    std::unique_ptr<GameAreaController> board;
};

/// One runtime at a time: the board's world lives until a benchmark needs a runtime of its own.
std::unique_ptr<BoardWorld>& worldSlot() {
    static std::unique_ptr<BoardWorld> w;
    return w;
}

BoardWorld& world() {
    if (!worldSlot()) worldSlot() = std::make_unique<BoardWorld>();
    return *worldSlot();
}

std::vector<std::string> directionsOf(int64_t count) {
    return count == 8 ? std::vector<std::string>{"E", "W", "N", "S", "NE", "SE", "SW", "NW"}
                      : std::vector<std::string>{"E", "S", "NE", "SE"};
}

/// Arguments: grid size, density, 4 (E, S, NE, SE) or 8 (all) directions, and the stage's
/// pixel scale in percent (100: the headless runner's pictures; 150: a 1920 × 1080 window, where
/// the board's images have 2.25 times the pixels). `per_word`: the time per placed word.
void BM_BuildBoard(benchmark::State& state) {
    BoardWorld& w = world();
    const int size = static_cast<int>(state.range(0));
    w.configure(size, static_cast<int>(state.range(1)), directionsOf(state.range(2)));
    platform::Stage& stage = w.runtime->stage();
    stage.setContentsScaleFactor(static_cast<double>(state.range(3)) / 100);
    int words = 0;
    for (auto _ : state) {
        w.build();
        words = w.board->getNumberOfWords();
    }
    stage.setContentsScaleFactor(1);
    state.counters["words"] = words;
    state.counters["per_word"] = benchmark::Counter(words, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildBoard)->ArgNames({"size", "density", "dirs", "scale%"})->Args({5, 12, 4, 100})
    ->Args({12, 12, 4, 100})->Args({20, 15, 8, 100})->Args({12, 12, 4, 150})->Args({20, 15, 8, 150})
    ->Unit(benchmark::kMillisecond);

/// A window resized between 1067 × 720 and 1920 × 1080 on a ready 12 × 12 board with a found
/// word: each change of the stage's pixel scale makes the board's images again (the bare tiles,
/// the liners, the letters). `scale%`: the scale it changes to from 1 (and back).
void BM_BoardImagesForANewScale(benchmark::State& state) {
    BoardWorld& w = world();
    w.configure(12, 12, directionsOf(4));
    w.build();
    platform::Stage& stage = w.runtime->stage();
    const double scale = static_cast<double>(state.range(0)) / 100;
    bool scaled = false;
    for (auto _ : state) {
        scaled = !scaled;
        stage.setContentsScaleFactor(scaled ? scale : 1);
    }
    stage.setContentsScaleFactor(1);
}
BENCHMARK(BM_BoardImagesForANewScale)->ArgName("scale%")->Arg(150)->Unit(benchmark::kMillisecond);

/// The generation core alone: placement, fill and the overlap check on a letter grid, with the
/// real dictionary and no display, a new seed each board. `words` is the mean placed per board;
/// `per_word` the time per placed word. `history` found words (none of them in the dictionary,
/// so the boards stay the same) show what looking each drawn word up in the history costs.
void BM_GenerationCore(benchmark::State& state) {
    BoardWorld& w = world();
    const int size = static_cast<int>(state.range(0));
    const auto steps = stepsForDirectionNames(directionsOf(state.range(2)));
    const int target = BoardGenerator::targetWordCount(size, size, static_cast<double>(state.range(1)),
                                                       w.dictionary->getNumberOfWords());
    FoundWordSet history;
    for (int64_t i = 0; i < state.range(3); ++i) history.push_back("FOUND" + std::to_string(i));
    wordSearch::Random random(1);
    BoardBuild build;
    uint64_t seed = 0;
    double placed = 0;
    for (auto _ : state) {
        random.seed(++seed);
        build.start(*w.dictionary, random, size, size, steps, target, &history);
        build.runToEnd();
        placed += build.words().count();
    }
    state.counters["words"] = benchmark::Counter(placed, benchmark::Counter::kAvgIterations);
    state.counters["per_word"] = benchmark::Counter(placed, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GenerationCore)->ArgNames({"size", "density", "dirs", "history"})->Args({5, 12, 4, 0})
    ->Args({12, 12, 4, 0})->Args({12, 12, 4, 40000})->Args({20, 15, 8, 0})->Unit(benchmark::kMicrosecond);

/// From the setup screen's Play to the board ready, through the real Game: the ticks from
/// `showGameScreen` (what Play asks for) until the board screen has its board, each followed by a drawn frame as the SDL loop
/// draws one, back to back. `ticks` is the number of ticks (at 60 a second while a board is
/// built, so the time on screen is at most ticks / 60 s plus the time measured here).
void BM_PlayToReady(benchmark::State& state) {
    worldSlot().reset();
    HeadlessHost host("ws-play-bench");
    platform::Runtime& runtime = *host.runtime;
    platform::HeadlessDevice* device = host.device;
    auto game = std::make_shared<wordSearch::Game>();
    runtime.stage().addChild(game);
    auto tickUntil = [&](auto done, int limit) {
        int ticks = 0;
        while (!done() && ticks < limit) {
            platform::stepTicks(runtime, *device, 1);
            benchmark::DoNotOptimize(platform::renderStage(runtime.stage()));
            ++ticks;
        }
        return ticks;
    };
    tickUntil([&] { return game->titleScreen() && game->currentScreen() == static_cast<lu::ScreenController*>(game->titleScreen()); }, 100);
    runtime.application().handleActivate();
    const int size = static_cast<int>(state.range(0));
    game->gameState()->setState(GameState::STATE_NUMBER_OF_ROWS, size);
    game->gameState()->setState(GameState::STATE_NUMBER_OF_COLUMNS, size);
    game->gameState()->setState(GameState::STATE_WORD_DENSITY, static_cast<int>(state.range(1)));
    game->gameState()->setState(GameState::STATE_WORD_DIRECTIONS_ARRAY, amf3::Value::strings(directionsOf(state.range(2))));
    int ticks = 0;
    for (auto _ : state) {
        // What the setup screen's Play asks of the game: a new board on the board screen.
        game->showGameScreen(-1);
        ticks = tickUntil([&] { return game->boardScreen() && game->boardScreen()->isDoneGeneratingBoard() &&
                                       game->currentScreen() == static_cast<lu::ScreenController*>(game->boardScreen()); },
                          2000);
    }
    state.counters["ticks"] = ticks;
    runtime.stage().removeChild(game.get());
    game.reset();
    wordSearch::Globals::reset();
}
BENCHMARK(BM_PlayToReady)->ArgNames({"size", "density", "dirs"})->Args({12, 12, 4})->Args({20, 15, 8})
    ->Unit(benchmark::kMillisecond)->Iterations(5);

/// One frame of the grid (the game area: tiles image, live selection, letters image) while a
/// selection is dragged along the top row, the pointer moving to the next tile every frame.
void BM_DragFrame(benchmark::State& state) {
    BoardWorld& w = world();
    const int size = static_cast<int>(state.range(0));
    w.configure(size, 12, {"E", "S", "NE", "SE"});
    w.build();
    auto area = w.screen->getChildByName("mc_gameArea");
    const auto bounds = area->getBounds(area.get());
    platform::BitmapData frame(static_cast<int>(bounds.right()), static_cast<int>(bounds.bottom()), false);
    auto& stage = w.runtime->stage();
    // The board's own handlers, as the grid's pointer events call them (the screen's other
    // parts, which a player would have closed, may cover the grid in this bare set-up).
    w.board->handleTileControllerClicked(w.board->tileCentreOnStage(*w.board->getTileControllerAtRowAndColumn(0, 0)));
    int column = 1, pieces = 0;
    for (auto _ : state) {
        w.board->handleMouseMove(w.board->tileCentreOnStage(*w.board->getTileControllerAtRowAndColumn(size - 1, column)));
        frame.draw(*area, platform::Matrix{}, stage.quality());
        pieces = std::max(pieces, w.board->getHighlightLength());
        column = column % (size - 1) + 1;
    }
    w.board->handleTileControllerReleased();
    w.board->releaseTouchAfterWaiting();
    state.counters["pieces"] = pieces;
}
BENCHMARK(BM_DragFrame)->ArgName("size")->Arg(12)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
