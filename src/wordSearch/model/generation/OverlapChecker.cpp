// Breaks accidental copies of hidden words in the filled letter grid, one cell per run.
#include "wordSearch/model/generation/OverlapChecker.h"

#include <cstdint>

#include "wordSearch/model/board/Letters.h"
#include "wordSearch/model/generation/LetterGrid.h"
#include "wordSearch/model/generation/PlacedWords.h"

namespace wordSearch {

namespace {

/// Where each letter stands in a ray: bit p of `at[letter & 31]` is set when the letter is at
/// position p. Rays longer than the bits (never on a board of up to 20 a side) are searched
/// letter by letter.
struct RayIndex {
    static constexpr size_t BITS = 32;
    uint32_t at[32] = {};
    explicit RayIndex(const std::string& ray) {
        for (size_t p = 0; p < ray.size() && p < BITS; ++p) {
            at[static_cast<unsigned char>(ray[p]) & 31] |= uint32_t{1} << p;
        }
    }
    /// Where `word` first occurs in `ray`, or -1.
    int firstOccurrence(const std::string& ray, const std::string& word) const {
        const size_t n = ray.size(), m = word.size();
        if (m == 0 || m > n) return -1;
        if (n > BITS) {
            const size_t found = ray.find(word);
            return found == std::string::npos ? -1 : static_cast<int>(found);
        }
        // Positions whose first three letters match, among those with room for the word.
        uint32_t candidates = (n - m + 1 >= 32) ? ~uint32_t{0} : (uint32_t{1} << (n - m + 1)) - 1;
        for (size_t k = 0; k < m && k < 3; ++k) candidates &= at[static_cast<unsigned char>(word[k]) & 31] >> k;
        while (candidates) {
            const int p = __builtin_ctz(candidates);
            if (ray.compare(static_cast<size_t>(p), m, word) == 0) return p;
            candidates &= candidates - 1;
        }
        return -1;
    }
};

}  // namespace

OverlapChecker::OverlapChecker(LetterGrid& grid, const PlacedWords& words, Random& random)
    : mGrid(grid), mWords(words), mRandom(random) {}

void OverlapChecker::start(std::vector<Step> directions) {
    mDirections = std::move(directions);
    mPosition = 0;
    mHasEmptyCells = mGrid.firstContaining(LetterGrid::EMPTY) >= 0;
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
    if (mRay.find(LetterGrid::EMPTY) != std::string::npos) return false;
    return breakCopyInRay(index, step);
}

bool OverlapChecker::breakCopyInRay(int index, Step step) {
    const RayIndex letters(mRay);
    const int row = mGrid.rowOf(index), column = mGrid.columnOf(index);
    for (const PlacedWord& word : mWords.all()) {
        const int offset = letters.firstOccurrence(mRay, word.letters);
        if (offset < 0) continue;
        const int first = mGrid.indexOf(row + step.y * offset, column + step.x * offset);
        // Only a copy that runs across the word in both steps is broken, and never on a cell
        // that a hidden word needs.
        const Step own = signOf(word.step);
        const bool crossesBothSteps = step.x != own.x && step.y != own.y;
        if (first != mGrid.indexOf(word.row, word.column) && crossesBothSteps && !mWords.uses(first)) {
            mGrid.set(first, randomFillLetter(mRandom));
            return true;
        }
    }
    return false;
}

bool OverlapChecker::runOnce() {
    if (mPosition >= mGrid.size()) return false;
    for (const Step& step : mDirections) {
        mGrid.ray(mPosition, step, mRay);
        if (static_cast<int>(mRay.size()) < SHORTEST_RAY) continue;
        // A ray with an empty cell is left alone (the grid is normally full by now).
        if (mHasEmptyCells && mRay.find(LetterGrid::EMPTY) != std::string::npos) continue;
        breakCopyInRay(mPosition, step);
    }
    ++mPosition;
    return true;
}

}  // namespace wordSearch
