// Sharing costs: dealing a board as data (printing, candidates), choosing a new board's seed among
// the candidates with a history, and one printed sheet written as PDF.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/assets/AssetLibrary.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/model/board/Letters.h"
#include "wordSearch/model/codes/BoardDealer.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/services/Random.h"
#include "wordSearch/model/wordlists/WordListLibrary.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "wordSearch/print/PrintSheet.h"

namespace {

namespace fs = std::filesystem;
using namespace wordSearch;

/// The headless platform with the shipped library and dictionary, and the stores.
struct ShareWorld {
    ShareWorld() {
        const fs::path assets = WS_BENCH_ASSET_DIR;
        storage = fs::temp_directory_path() / "ws-share-bench";
        fs::remove_all(storage);
        fs::create_directories(storage);
        platform::RuntimeOptions options;
        options.assetDir = assets;
        options.storageDir = storage;
        runtime = std::make_unique<platform::Runtime>(std::make_unique<platform::HeadlessDevice>(), options);
        platform::Renderer::useFontFolder(assets / "fonts");
        runtime->library().loadFolder(assets / "library");
        std::ifstream in(assets / "dictionary" / "dictionaryclean.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        dictionary = std::make_unique<WordsDictionary>(text.str(), dictionaryRandom);
        settings = std::make_unique<GameState>(runtime->storage(), nullptr, nullptr);
        history = std::make_unique<WordsState>(runtime->storage());
        lists = std::make_unique<WordListLibrary>(runtime->storage());
    }
    BoardCodeFields fields(int size) const {
        BoardCodeFields f = boardFieldsFromSettings(*settings);
        f.size = size;
        f.fingerprint = dictionary->fingerprint();
        return f;
    }

    fs::path storage;
    std::unique_ptr<platform::Runtime> runtime;
    wordSearch::Random dictionaryRandom{runtime->options().seed};
    std::unique_ptr<WordsDictionary> dictionary;
    std::unique_ptr<GameState> settings;
    std::unique_ptr<WordsState> history;
    std::unique_ptr<WordListLibrary> lists;
};

ShareWorld& world() {
    static ShareWorld w;
    return w;
}

void BM_DealBoard(benchmark::State& state) {
    BoardCodeFields f = world().fields(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ++f.seed;
        benchmark::DoNotOptimize(dealBoard(f, *world().dictionary));
    }
}
BENCHMARK(BM_DealBoard)->Arg(12)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_ChooseNewBoardWithHistory(benchmark::State& state) {
    ShareWorld& w = world();
    // A history of a few hundred words, as after some dozen games.
    BoardCodeFields f = w.fields(12);
    for (uint32_t seed = 1; w.history->getNumberOfFoundWords() < 300; ++seed) {
        f.seed = seed;
        for (const DealtWord& word : dealBoard(f, *w.dictionary).words) w.history->addToNewlyFoundWordsArray(toUpperCase(word.text));
        w.history->moveNewlyFoundWordsToRegularList();
    }
    wordSearch::Random random(1);
    BoardDealer dealer(*w.settings, *w.history, *w.dictionary, *w.lists, random);
    for (auto _ : state) benchmark::DoNotOptimize(dealer.dealNewBoard());
}
BENCHMARK(BM_ChooseNewBoardWithHistory)->Unit(benchmark::kMillisecond);

void BM_PrintSheetPdf(benchmark::State& state) {
    ShareWorld& w = world();
    const PrintedBoard board{dealBoard(w.fields(15), *w.dictionary), "K7QF-2M9D-A3XH-0PWE"};
    const PrintSheet sheet(w.runtime->library(), platform::PaperSize::a4());
    for (auto _ : state) benchmark::DoNotOptimize(sheet.pdf({board}, true));
}
BENCHMARK(BM_PrintSheetPdf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
