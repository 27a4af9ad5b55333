// Breaks accidental copies of hidden words in the filled letter grid, one cell per run.
#include "wordSearch/puzzle/generation/OverlapChecker.h"

#include "wordSearch/puzzle/Letters.h"
#include "wordSearch/puzzle/generation/LetterGrid.h"
#include "wordSearch/puzzle/generation/PlacedWords.h"

namespace wordSearch {

OverlapChecker::OverlapChecker(LetterGrid& grid, const PlacedWords& words, platform::Random& random)
    : mGrid(grid), mWords(words), mRandom(random) {}

void OverlapChecker::start(std::vector<Step> directions) {
    mDirections = std::move(directions);
    mPosition = 0;
}

int OverlapChecker::progress() const {
    const int n = mGrid.size();
    if (n <= 0) return 100;
    int p = static_cast<int>(START_PROGRESS + (static_cast<double>(mPosition) / n * 100) * 0.25);
    // The label reaches 100 a little before the last cell.
    if (p > 98) p = 100;
    return p;
}

bool OverlapChecker::substituteIfWordAlreadyOnList(int index, Step step) {
    mGrid.ray(index, step, mRay);
    return breakCopyInRay(index, step);
}

bool OverlapChecker::breakCopyInRay(int index, Step step) {
    if (mRay.find(LetterGrid::EMPTY) != std::string::npos) return false;
    const int row = mGrid.rowOf(index), column = mGrid.columnOf(index);
    for (const PlacedWord& word : mWords.all()) {
        if (word.letters.empty()) continue;
        const size_t at = mRay.find(word.letters);
        if (at == std::string::npos) continue;
        const int offset = static_cast<int>(at);
        const int first = mGrid.indexOf(row + step.y * offset, column + step.x * offset);
        // Only a copy that runs across the word in both steps is broken, and never on a cell
        // that a hidden word needs.
        const Step own = signOf(word.step);
        const bool crossesBothSteps = step.x != own.x && step.y != own.y;
        if (first != mGrid.indexOf(word.row, word.column) && crossesBothSteps && !mWords.uses(first)) {
            mGrid.set(first, randomFillLetterCode(mRandom));
            return true;
        }
    }
    return false;
}

bool OverlapChecker::runOnce() {
    if (mPosition >= mGrid.size()) return false;
    for (const Step& step : mDirections) {
        mGrid.ray(mPosition, step, mRay);
        if (static_cast<int>(mRay.size()) >= SHORTEST_RAY) breakCopyInRay(mPosition, step);
    }
    ++mPosition;
    return true;
}

}  // namespace wordSearch
