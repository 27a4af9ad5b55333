// Breaks accidental copies of listed words in the filled grid, one tile per run (frame tick).
#include "wordSearch/puzzle/OverlapChecker.h"

#include "wordSearch/puzzle/TileGrid.h"
#include "wordSearch/puzzle/WordListPanelController.h"

namespace wordSearch {

OverlapChecker::OverlapChecker(TileGrid& grid, WordListPanelController& wordList) : mGrid(grid), mWordList(wordList) {}

void OverlapChecker::start(std::vector<Step> directions) {
    mDirections = std::move(directions);
    mPosition = 0;
}

int OverlapChecker::progress() const {
    const int n = mGrid.size();
    if (n <= 0) return 100;
    int p = static_cast<int>(START_PROGRESS + (static_cast<double>(mPosition) / n * 100) * 0.25);
    // The label reaches 100 a little before the last tile.
    if (p > 98) p = 100;
    return p;
}

bool OverlapChecker::runOnce() {
    if (mPosition >= mGrid.size()) return false;
    for (const Step& step : mDirections) {
        const auto ray = mGrid.ray(mPosition, step);
        if (static_cast<int>(ray.size()) >= SHORTEST_RAY) mWordList.substituteIfWordAlreadyOnList(ray, step);
    }
    ++mPosition;
    return true;
}

}  // namespace wordSearch
