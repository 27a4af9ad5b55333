// Sharing costs: dealing a board as data (printing, candidates), the search of a new board for
// unseen words against histories of a share of the dictionary, and one printed sheet as PDF.
#include <benchmark/benchmark.h>

#include <chrono>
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
#include "wordSearch/model/codes/GeneratedBoard.h"
#include "wordSearch/model/services/Clock.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/services/Random.h"
#include "wordSearch/model/themes/ThemeLibrary.h"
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
    // The boards draw with their own sources (and the runtime is made only in the body).
    wordSearch::Random dictionaryRandom;
    std::unique_ptr<WordsDictionary> dictionary;
    std::unique_ptr<GameState> settings;
    std::unique_ptr<WordsState> history;
    std::unique_ptr<WordListLibrary> lists;
};

// Built on the first call and then shared by the benchmarks, so a history filled by one of them
// stays for the rest of the process.
ShareWorld& world() {
    static ShareWorld w;
    return w;
}

/// The system's clock, as the game's is in a window.
class SteadyClock : public Clock {
public:
    double milliseconds() const override {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mStart).count();
    }

private:
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
};

// The first call to world() comes before the loop, which keeps loading the library and dictionary
// out of the timing.
void BM_DealBoard(benchmark::State& state) {
    BoardCodeFields f = world().fields(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new seed each time, so the result averages over different boards instead of repeating
        // one layout.
        ++f.seed;
        benchmark::DoNotOptimize(dealBoard(f, *world().dictionary));
    }
}
BENCHMARK(BM_DealBoard)->Arg(12)->Arg(20)->Unit(benchmark::kMillisecond);

/// A new ordinary board's search for unseen words (UnseenFirstDeal) with the real clock and its
/// 30 ms budget, against a fixed random sample of `history%` of the dictionary; each board a seed
/// of its own. `coded`: the share of boards that found a candidate and keep a code; `found%`:
/// the share of the placed words that are in the history (the board as played); `rule%`: the
/// same share for the dictionary's rule alone (the found words as the excluded list), dealt
/// outside the timing.
void BM_NewBoardUnseenFirst(benchmark::State& state) {
    ShareWorld& w = world();
    const int size = static_cast<int>(state.range(0));
    wordSearch::Random sample(4000 + static_cast<uint64_t>(state.range(1)));
    std::vector<std::string> found;
    for (int length = 3; length <= 20; ++length)
        for (const std::string& word : w.dictionary->bucket(length))
            if (sample.next() * 100 < static_cast<double>(state.range(1))) found.push_back(toUpperCase(word));
    const FoundWordSet history(found.begin(), found.end());
    BoardCodeFields fields = w.fields(size);
    fields.density = size == 20 ? 15 : 12;
    if (size == 20) fields.directions = {"E", "W", "N", "S", "NE", "SE", "SW", "NW"};
    const SteadyClock clock;
    BoardSeeds seeds(2024);
    double boards = 0, coded = 0, placed = 0, placedFound = 0, rulePlaced = 0, ruleFound = 0;
    for (auto _ : state) {
        BoardDeal deal{fields, nullptr};
        deal.fields.seed = seeds.next();
        UnseenFirstDeal search(deal, *w.dictionary, &history, clock);
        search.runToEnd();
        state.PauseTiming();
        const BoardDeal& chosen = search.deal();
        const GeneratedBoard board(chosen.fields, *w.dictionary, chosen.aroundWords);
        const GeneratedBoard byRule(deal.fields, *w.dictionary, &history);
        ++boards;
        coded += chosen.hasCode();
        for (const PlacedWord& word : board.words().all()) placedFound += history.contains(word.letters);
        for (const PlacedWord& word : byRule.words().all()) ruleFound += history.contains(word.letters);
        placed += board.words().count();
        rulePlaced += byRule.words().count();
        state.ResumeTiming();
    }
    state.counters["coded"] = coded / boards;
    state.counters["found%"] = 100 * placedFound / placed;
    state.counters["rule%"] = 100 * ruleFound / rulePlaced;
}
BENCHMARK(BM_NewBoardUnseenFirst)->ArgNames({"size", "history%"})->Args({12, 0})->Args({12, 5})->Args({12, 20})
    ->Args({12, 50})->Args({20, 0})->Args({20, 5})->Args({20, 20})->Args({20, 50})->Iterations(200)
    ->Unit(benchmark::kMillisecond);

void BM_ChooseNewBoardWithHistory(benchmark::State& state) {
    ShareWorld& w = world();
    // A history of a few hundred words, as after some dozen games.
    BoardCodeFields f = w.fields(12);
    for (uint32_t seed = 1; w.history->getNumberOfFoundWords() < 300; ++seed) {
        f.seed = seed;
        for (const DealtWord& word : dealBoard(f, *w.dictionary).words) w.history->addToNewlyFoundWordsArray(toUpperCase(word.text));
        w.history->moveNewlyFoundWordsToRegularList();
    }
    const SteadyClock clock;
    const ThemeLibrary themes;
    BoardDealer dealer(*w.settings, *w.history, *w.dictionary, *w.lists, themes, 1, clock);
    for (auto _ : state) benchmark::DoNotOptimize(dealer.dealNewBoard());
}
BENCHMARK(BM_ChooseNewBoardWithHistory)->Unit(benchmark::kMillisecond);

// The board is dealt and the sheet set up once, before the loop, so only the writing of the PDF is
// timed.
void BM_PrintSheetPdf(benchmark::State& state) {
    ShareWorld& w = world();
    const PrintedBoard board{dealBoard(w.fields(15), *w.dictionary), "K7QF-2M9D-A3XH-0PWE"};
    const PrintSheet sheet(w.runtime->library(), platform::PaperSize::a4());
    for (auto _ : state) benchmark::DoNotOptimize(sheet.pdf({board}, true));
}
BENCHMARK(BM_PrintSheetPdf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
