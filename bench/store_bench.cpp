// The found-words history at a size that many years of play reach: a store of 200,000 words
// (and 400,000) read the way a start reads it and written the way every save writes it, through
// the real storage folder (temporary file, fsync, rename), on the disk of the temporary folder
// and in memory (/dev/shm, where an fsync waits for no device); and each half alone: the AMF3
// decoding and encoding, and the taking of the words into the packed history.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/StorageFolder.h"
#include "libs/amf3/Reader.h"
#include "libs/amf3/Writer.h"
#include "wordSearch/model/persistence/WordsState.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* HISTORY = "wordSearchWordStates.dat1.1.dat";

/// `count` distinct upper-case words of 4 to 12 letters, the same every run.
std::vector<std::string> words(std::size_t count) {
    std::vector<std::string> out;
    out.reserve(count);
    std::uint64_t state = 20240601;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        std::string word;
        const std::size_t length = 4 + (state >> 33) % 9;
        for (std::size_t k = 0; k < length; ++k) word += char('A' + (state >> (3 + 2 * k)) % 26);
        // The number keeps every word distinct, in letters.
        for (std::size_t n = i; n > 0; n /= 26) word += char('A' + n % 26);
        out.push_back(std::move(word));
    }
    return out;
}

/// A storage folder of its own holding a history of `count` words, on the disk or in memory.
struct HistoryFolder {
    explicit HistoryFolder(std::size_t count, bool inMemory = false) {
        const fs::path parent = inMemory && fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (parent / "ws-store-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        folder.emplace(path);
        bytes = amf3::encode(amf3::Object{{wordSearch::WordsState::STATE_OF_FOUND_WORDS, amf3::Value::strings(words(count))}});
        folder->write(HISTORY, bytes);
    }
    ~HistoryFolder() {
        folder.reset();
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
    std::optional<base::StorageFolder> folder;
    std::string bytes;
};

void setSize(benchmark::State& state, const HistoryFolder& history) {
    state.counters["file_MB"] = double(history.bytes.size()) / (1024.0 * 1024.0);
}

/// A start: the file read, decoded and taken into the packed history. Arg 1 (memory): the
/// folder in memory.
void BM_HistoryLoad(benchmark::State& state) {
    HistoryFolder history(std::size_t(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        wordSearch::WordsState loaded(*history.folder);
        if (loaded.getNumberOfFoundWords() != state.range(0)) state.SkipWithError("the history did not load whole");
        benchmark::DoNotOptimize(loaded.getNumberOfFoundWords());
    }
    setSize(state, history);
}
BENCHMARK(BM_HistoryLoad)->ArgNames({"words", "memory"})->ArgsProduct({{200000, 400000}, {0, 1}})->Unit(benchmark::kMillisecond);

/// A save: encoded from the packed history and written through the storage folder. Arg 1
/// (memory): the folder in memory.
void BM_HistorySave(benchmark::State& state) {
    HistoryFolder history(std::size_t(state.range(0)), state.range(1) != 0);
    wordSearch::WordsState loaded(*history.folder);
    for (auto _ : state) {
        if (!loaded.save()) state.SkipWithError("the history could not be written");
    }
    setSize(state, history);
}
BENCHMARK(BM_HistorySave)->ArgNames({"words", "memory"})->ArgsProduct({{200000, 400000}, {0, 1}})->Unit(benchmark::kMillisecond);

/// The AMF3 decoding alone.
void BM_HistoryDecode(benchmark::State& state) {
    HistoryFolder history(std::size_t(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(amf3::decode(history.bytes));
    setSize(state, history);
}
BENCHMARK(BM_HistoryDecode)->ArgName("words")->Arg(200000)->Unit(benchmark::kMillisecond);

/// The AMF3 encoding from the packed history alone.
void BM_HistoryEncode(benchmark::State& state) {
    HistoryFolder history(std::size_t(state.range(0)));
    wordSearch::WordsState loaded(*history.folder);
    const auto& found = loaded.getArrayOFoundWords();
    const amf3::Object record{{wordSearch::WordsState::STATE_OF_FOUND_WORDS, amf3::Value::undefined()}};
    // As the history gives it: the packed list tells where each word first stands.
    const amf3::TextsMember texts{wordSearch::WordsState::STATE_OF_FOUND_WORDS, found.size(),
                                  [&found](std::size_t i) { return found[i]; },
                                  [&found](std::size_t i) { return found.firstOf(i); },
                                  [&found](std::string_view text) { return found.indexOf(text); }};
    for (auto _ : state) benchmark::DoNotOptimize(amf3::encode(record, &texts));
    setSize(state, history);
}
BENCHMARK(BM_HistoryEncode)->ArgName("words")->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
