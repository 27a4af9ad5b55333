// One board dealt on a letter grid, step by step.
#include "wordSearch/model/generation/BoardBuild.h"

namespace wordSearch {

// Can be called again on the same object, as the search for unseen words does for each candidate;
// the generator and checker are built afresh each time. The grid is sized before the word record,
// which takes its size from it, and both are reset before generation starts.
void BoardBuild::start(WordSource& source, Random& random, int rows, int columns,
                       std::vector<Step> directions, int target, const FoundWordSet* foundWords) {
    source.restart();
    mGenerator.emplace(mGrid, mWords, source, random);
    mChecker.emplace(mGrid, mWords, random);
    mGrid.reset(rows, columns);
    mWords.reset(mGrid.size());
    mDirections = std::move(directions);
    mGenerator->start(mDirections, target, foundWords);
    mPhase = Phase::Generating;
    mCheckedCell = -1;
}

bool BoardBuild::step() {
    switch (mPhase) {
        case Phase::Generating:
            mGenerator->runOnce();
            if (mGenerator->isFinished()) {
                // Blanks are filled in the same step that ends generation, before the checker
                // starts on the grid.
                mGenerator->fillBlankCells();
                mChecker->start(mDirections);
                mPhase = Phase::Checking;
            }
            break;
        case Phase::Checking:
            // Read before runOnce, so that progress refers to the cell this step checks.
            mCheckedCell = mChecker->position();
            if (!mChecker->runOnce()) mPhase = Phase::Complete;
            break;
        case Phase::Complete:
            break;
    }
    return isComplete();
}

int BoardBuild::progress() const {
    // mCheckedCell stays -1 until the first checking step, and until then the generator's progress
    // is reported.
    if (mCheckedCell >= 0) return mChecker->progressAt(mCheckedCell);
    return mGenerator ? mGenerator->progress() : 0;
}

void BoardBuild::runToEnd() {
    while (!step()) {
    }
}

}  // namespace wordSearch
