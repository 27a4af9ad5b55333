// Memory over many games in one process: the real Game on the headless back end plays whole
// default games (every word found by reading the grid, the end-game popup and the statistics
// closed), drawing a frame as a window would after every step. After a warm-up of 10 games the
// resident set is read, then again after 200 more; the text-layout cache's hit rate is reported
// for the cap given as the argument.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "platform/render/StageFrame.h"
#include "platform/render/TextLayout.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/screens/BoardReadout.h"
#include "wordSearch/screens/BoardScreenController.h"

namespace {

constexpr int WARM_UP_GAMES = 10;
constexpr int MEASURED_GAMES = 200;

double residentMegabytes() {
    // Freed memory goes back to the system first, so that the figure is what the game holds.
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Bytes the program holds from malloc (the heap, without what it has freed).
double heapMegabytes() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

/// The first and last tile of every straight run of `word` in the grid (a word may appear where
/// it was not placed too: only the placed run counts).
std::vector<std::pair<int, int>> runsOf(const wordSearch::BoardReadout& board, const std::string& word) {
    static constexpr int STEPS[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    std::vector<std::pair<int, int>> runs;
    const int n = int(word.size());
    for (int r = 0; r < board.rows; ++r)
        for (int c = 0; c < board.columns; ++c)
            for (const auto& [dc, dr] : STEPS) {
                const int er = r + dr * (n - 1), ec = c + dc * (n - 1);
                if (er < 0 || er >= board.rows || ec < 0 || ec >= board.columns) continue;
                bool all = true;
                for (int i = 0; i < n && all; ++i)
                    all = std::toupper(static_cast<unsigned char>(board.letters[r + dr * i][c + dc * i])) ==
                          std::toupper(static_cast<unsigned char>(word[i]));
                if (all) runs.emplace_back(r * board.columns + c, er * board.columns + ec);
            }
    return runs;
}

/// The game, playing whole games one after the other and drawing a window's frame as it goes.
struct Player {
    Player() : session("memory-bench", 1067, 720, 7) {
        frame.resize(1067, 720);
        session.run("activate\nwait 500\n");
    }
    bool run(const std::string& script) {
        bool ok = session.run(script);
        frame.draw(session.runtime->stage());
        return ok;
    }
    /// One whole game from the title screen back to it. False when something was not where a
    /// player would find it.
    bool play() {
        if (!session.startBoard()) return false;
        auto* screen = session.game->boardScreen();
        if (!screen || !screen->board()) return false;
        const auto board = wordSearch::BoardReadout::read(*screen->board());
        for (size_t w = 0; w < board.words.size(); ++w) {
            for (const auto& [from, to] : runsOf(board, board.words[w].text)) {
                const auto a = board.centres[size_t(from)], b = board.centres[size_t(to)];
                std::ostringstream drag;
                drag << "drag " << a.x << " " << a.y << " " << b.x << " " << b.y << " 8\nwait 300\n";
                run(drag.str());
                if (!screen->board() || wordSearch::BoardReadout::read(*screen->board()).words[w].found) break;
            }
        }
        run("wait 5000\n");
        if (!session.clickIfShown("BoardScreen/mc_endGamePopup/btn_close")) return false;
        run("wait 1000\n");
        if (!session.clickIfShown("StatScreen/btn_close")) return false;
        return run("wait 1000\n");
    }
    /// Words in the found-words history (it grows with every game, by design).
    size_t foundWords() const {
        auto* words = session.game->wordsState();
        return words ? words->getArrayOFoundWords().size() : 0;
    }

    bench::HeadlessGame session;
    platform::StageFrame frame;
};

/// Arg: the text-layout cache's cap.
void BM_ResidentSetOverGames(benchmark::State& state) {
    platform::text::setLayoutCacheCapacity(size_t(state.range(0)));
    for (auto _ : state) {
        Player player;
        int failed = 0;
        for (int i = 0; i < WARM_UP_GAMES; ++i) failed += !player.play();
        const double warm = residentMegabytes();
        const double warmHeap = heapMegabytes();
        const auto before = platform::text::layoutCacheStats();
        for (int i = 0; i < MEASURED_GAMES; ++i) {
            failed += !player.play();
            if (std::getenv("WS_MEMORY_BENCH_VERBOSE") && (i + 1) % 25 == 0)
                std::fprintf(stderr, "after %d games: %.2f MB\n", WARM_UP_GAMES + i + 1, residentMegabytes());
        }
        const double after = residentMegabytes();
        const double afterHeap = heapMegabytes();
        const auto stats = platform::text::layoutCacheStats();
        const double lookups = double(stats.hits - before.hits + stats.misses - before.misses);
        state.counters["rss_warm_MB"] = warm;
        state.counters["rss_after_MB"] = after;
        state.counters["added_MB"] = after - warm;
        state.counters["heap_added_MB"] = afterHeap - warmHeap;
        state.counters["found_words"] = double(player.foundWords());
        state.counters["layout_hit_%"] = lookups > 0 ? 100.0 * double(stats.hits - before.hits) / lookups : 0;
        state.counters["layouts"] = double(platform::text::cachedLayouts());
        state.counters["failed_games"] = failed;
    }
    platform::text::setLayoutCacheCapacity(256);
}
BENCHMARK(BM_ResidentSetOverGames)->ArgName("layouts")->Arg(256)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
