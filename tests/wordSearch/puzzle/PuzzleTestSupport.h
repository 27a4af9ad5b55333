// Helpers of the puzzle tests: bare grids, synthetic dictionaries, grid read-outs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../model/ModelTestSupport.h"
#include "wordSearch/model/board/BoardState.h"
#include "wordSearch/puzzle/TileController.h"
#include "wordSearch/puzzle/TileGrid.h"

namespace wordSearch::testing {

/// A rows × columns grid of tiles without clips (letters only) over `state`, laid out 10
/// units a cell.
inline void makeBareGrid(TileGrid& grid, BoardState& state, int rows, int columns) {
    state.reset(rows, columns);
    grid.reset(rows, columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto tile = std::make_unique<TileController>();
            tile->setBoardState(&state);
            tile->setRowAndColumnIndex(r, c);
            tile->setPosition(c * 10, r * 10);
            grid.append(std::move(tile));
        }
    }
}

/// Letters row by row, "." for an empty cell.
inline std::vector<std::string> gridRows(const TileGrid& grid) {
    std::vector<std::string> rows;
    for (int r = 0; r < grid.rows(); ++r) {
        std::string line;
        for (int c = 0; c < grid.columns(); ++c) {
            const std::string& v = grid.at(r, c)->getValue();
            line += v.empty() ? "." : v;
        }
        rows.push_back(line);
    }
    return rows;
}

/// Writes rows of letters ("." for empty) onto a grid.
inline void setGridRows(TileGrid& grid, const std::vector<std::string>& rows) {
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.columns(); ++c) {
            const char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            grid.at(r, c)->setValue(ch == '.' ? "" : std::string(1, ch));
        }
    }
}

}  // namespace wordSearch::testing

#include <unistd.h>

#include <filesystem>

#include "platform/assets/AssetLibrary.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"

namespace wordSearch::testing {

/// A headless platform with the build's asset library loaded and a seeded random source.
struct HeadlessWorld {
    explicit HeadlessWorld(uint64_t seed = 1, platform::HeadlessConfig config = {}) {
        auto dev = std::make_unique<platform::HeadlessDevice>(config);
        device = dev.get();
        platform::RuntimeOptions options;
        options.assetDir = WS_TEST_ASSET_DIR;
        // One folder per process and seed: test processes run side by side.
        options.storageDir = std::filesystem::temp_directory_path() /
                             ("ws-puzzle-storage-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
        std::filesystem::remove_all(options.storageDir);
        std::filesystem::create_directories(options.storageDir);
        options.seed = seed;
        storageDir = options.storageDir;
        runtime = std::make_unique<platform::Runtime>(std::move(dev), options);
        platform::Renderer::useFontFolder(std::filesystem::path(WS_TEST_ASSET_DIR) / "fonts");
        runtime->library().loadFolder(std::filesystem::path(WS_TEST_ASSET_DIR) / "library");
    }
    ~HeadlessWorld() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(storageDir, ec);
    }
    /// `n` frame ticks at the stage's frame rate.
    void ticks(int n) { platform::stepTicks(*runtime, *device, n); }
    platform::AssetLibrary& library() { return runtime->library(); }
    platform::Stage& stage() { return runtime->stage(); }

    platform::HeadlessDevice* device = nullptr;
    std::unique_ptr<platform::Runtime> runtime;
    std::filesystem::path storageDir;
};

}  // namespace wordSearch::testing
