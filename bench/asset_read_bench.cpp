// Reading the asset folder at start-up: the library found by listing its folder (as the game did)
// or by the manifest, from disk or through SDL's file streams, and the dictionary each way.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/assets/AssetFolder.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/sdl/SdlAssetFolder.h"

namespace {

const std::filesystem::path ASSETS = WS_BENCH_ASSET_DIR;

/// 0: the folder listed; 1: the manifest, files on disk; 2: the manifest, SDL's file streams.
void BM_LibraryRead(benchmark::State& state) {
    const platform::DiskAssetFolder disk(ASSETS);
    const platform::SdlAssetFolder streams(ASSETS);
    for (auto _ : state) {
        platform::AssetLibrary library;
        switch (state.range(0)) {
            case 0: library.loadFolder(ASSETS / "library"); break;
            case 1: library.load(disk); break;
            default: library.load(streams); break;
        }
        benchmark::DoNotOptimize(library.templateNames().size());
    }
}
BENCHMARK(BM_LibraryRead)->ArgName("way")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

/// The dictionary (a third of a megabyte): 0 from disk, 1 through SDL's file streams.
void BM_DictionaryRead(benchmark::State& state) {
    std::unique_ptr<platform::AssetFolder> folder;
    if (state.range(0) == 0) folder = std::make_unique<platform::DiskAssetFolder>(ASSETS);
    else folder = std::make_unique<platform::SdlAssetFolder>(ASSETS);
    for (auto _ : state) benchmark::DoNotOptimize(folder->read("dictionary/dictionaryclean.txt")->size());
}
BENCHMARK(BM_DictionaryRead)->ArgName("streams")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
