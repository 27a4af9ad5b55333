// Breaks accidental copies of hidden words in the filled letter grid, one cell per run.
#include "wordSearch/model/generation/OverlapChecker.h"

#include <algorithm>

#include "wordSearch/model/board/Letters.h"
#include "wordSearch/model/generation/CellBits.h"
#include "wordSearch/model/generation/LetterGrid.h"
#include "wordSearch/model/generation/PlacedWords.h"

namespace wordSearch {

namespace {

/// Only a copy that runs across its word in both steps may be broken: copies of a word going
/// any other way are never looked at.
bool crossesBothSteps(Step ray, Step word) {
    const Step own = signOf(word);
    return ray.x != own.x && ray.y != own.y;
}

}  // namespace

OverlapChecker::OverlapChecker(LetterGrid& grid, const PlacedWords& words, Random& random)
    : mGrid(grid), mWords(words), mRandom(random) {}

void OverlapChecker::start(std::vector<Step> directions) {
    mDirections = std::move(directions);
    mPosition = 0;
    takeBoard();
}

void OverlapChecker::takeBoard() {
    mHasBoard = true;
    mHasEmptyCells = mGrid.firstContaining(LetterGrid::EMPTY) >= 0;
    mLanes.clear();
    mWordSetWords = std::max(1, cellBits::wordsFor(mWords.count()));
    mLongestWord = 0;
    for (const PlacedWord& word : mWords.all()) mLongestWord = std::max(mLongestWord, word.length());
    mMet.assign(static_cast<size_t>(mWordSetWords), 0);
    mFirstCopy.assign(static_cast<size_t>(mWords.count()), -1);
    mDirectionLanes.clear();
    for (const Step& step : mDirections) mDirectionLanes.push_back(&laneFor(step) - mLanes.data());
}

int OverlapChecker::progressAt(int position) const {
    const int n = mGrid.size();
    if (n <= 0) return 100;
    int p = static_cast<int>(START_PROGRESS + (static_cast<double>(position) / n * 100) * 0.25);
    // The label reaches 100 a little before the last cell.
    if (p > 98) p = 100;
    return p;
}

int OverlapChecker::stepFrom(int cell, Step step) const {
    const int row = mGrid.rowOf(cell) + step.y, column = mGrid.columnOf(cell) + step.x;
    return mGrid.contains(row, column) ? mGrid.indexOf(row, column) : -1;
}

OverlapChecker::Lane& OverlapChecker::laneFor(Step step) {
    for (Lane& lane : mLanes)
        if (lane.step == step) return lane;
    Lane& lane = mLanes.emplace_back();
    lane.step = step;
    lane.stride = step.y * mGrid.columns() + step.x;
    buildLane(lane);
    return lane;
}

void OverlapChecker::buildLane(Lane& lane) {
    using cellBits::Word;
    const int cells = mGrid.size(), words = mGrid.setWords();
    lane.occurs.assign(static_cast<size_t>(cells * mWordSetWords), 0);
    mScratch.resize(static_cast<size_t>(words));
    for (int w = 0; w < mWords.count(); ++w) {
        // The starts from which every letter of the word lies on the grid going this way.
        const PlacedWord& word = mWords.all()[static_cast<size_t>(w)];
        if (!crossesBothSteps(lane.step, word.step) || word.letters.empty()) continue;
        const std::string& letters = word.letters;
        const cellBits::Word* first = mGrid.cellsHolding(letters.front());
        std::copy(first, first + words, mScratch.begin());
        bool any = cellBits::any(mScratch.data(), words);
        for (size_t i = 1; i < letters.size() && any; ++i)
            any = cellBits::andMoved(mScratch.data(), mGrid.cellsHolding(letters[i]), words,
                                     cellBits::Shift(lane.stride * static_cast<int>(i)));
        if (!any) continue;
        // Runs that would leave the grid (and come back on another row) are no copies.
        const cellBits::Word* inside = mGrid.startsInside(lane.step, static_cast<int>(letters.size()));
        for (int k = 0; k < words; ++k) mScratch[static_cast<size_t>(k)] &= inside[k];
        cellBits::forEachFrom(mScratch.data(), words, 0, [&](int cell) {
            cellBits::set(lane.occurs.data() + static_cast<size_t>(cell * mWordSetWords), w);
        });
    }
    // Each cell's nearest copy along the way follows from the next cell's, so the cells are
    // linked from the far end of the way back (most lanes hold no copy at all).
    lane.next.assign(static_cast<size_t>(cells), -1);
    if (!cellBits::any(lane.occurs.data(), static_cast<int>(lane.occurs.size()))) return;
    const int rows = mGrid.rows(), columns = mGrid.columns();
    const bool backwards = lane.stride > 0;
    for (int r = 0; r < rows; ++r) {
        const int row = backwards ? rows - 1 - r : r;
        for (int c = 0; c < columns; ++c) {
            const int column = backwards ? columns - 1 - c : c;
            const int cell = mGrid.indexOf(row, column);
            const bool here = cellBits::any(lane.occurs.data() + static_cast<size_t>(cell * mWordSetWords), mWordSetWords);
            const bool onward = mGrid.contains(row + lane.step.y, column + lane.step.x);
            lane.next[static_cast<size_t>(cell)] =
                here ? cell : onward ? lane.next[static_cast<size_t>(cell + lane.stride)] : -1;
        }
    }
}

void OverlapChecker::findCopiesAt(Lane& lane, int cell) {
    uint64_t* set = lane.occurs.data() + static_cast<size_t>(cell * mWordSetWords);
    std::fill(set, set + mWordSetWords, 0);
    const int row = mGrid.rowOf(cell), column = mGrid.columnOf(cell);
    for (int w = 0; w < mWords.count(); ++w) {
        const PlacedWord& word = mWords.all()[static_cast<size_t>(w)];
        if (!crossesBothSteps(lane.step, word.step)) continue;
        const std::string& letters = word.letters;
        const int reach = static_cast<int>(letters.size()) - 1;
        if (!mGrid.contains(row + lane.step.y * reach, column + lane.step.x * reach)) continue;
        bool copy = true;
        for (size_t i = 0; i < letters.size() && copy; ++i)
            copy = mGrid.at(cell + lane.stride * static_cast<int>(i)) == letters[i];
        if (copy) cellBits::set(set, w);
    }
}

void OverlapChecker::linkLine(Lane& lane, int cell) {
    const Step back{-lane.step.x, -lane.step.y};
    int last = cell;
    for (int onward = stepFrom(last, lane.step); onward >= 0; onward = stepFrom(last, lane.step)) last = onward;
    int nearest = -1;
    for (int at = last; at >= 0; at = stepFrom(at, back)) {
        if (cellBits::any(lane.occurs.data() + static_cast<size_t>(at * mWordSetWords), mWordSetWords)) nearest = at;
        lane.next[static_cast<size_t>(at)] = nearest;
    }
}

bool OverlapChecker::rayHasEmptyCell(int index, Step step) const {
    for (int cell = index; cell >= 0; cell = stepFrom(cell, step))
        if (mGrid.at(cell) == LetterGrid::EMPTY) return true;
    return false;
}

bool OverlapChecker::substituteIfWordAlreadyOnList(int index, Step step) {
    if (rayHasEmptyCell(index, step)) return false;
    if (!mHasBoard) takeBoard();
    return breakCopyInRay(index, step);
}

bool OverlapChecker::breakCopyInRay(int index, Step step) {
    Lane& lane = laneFor(step);
    if (lane.next[static_cast<size_t>(index)] < 0) return false;
    // The words with a copy on the ray, each with the copy nearest the ray's first cell.
    std::fill(mMet.begin(), mMet.end(), 0);
    for (int copy = lane.next[static_cast<size_t>(index)]; copy >= 0;) {
        const uint64_t* here = lane.occurs.data() + static_cast<size_t>(copy * mWordSetWords);
        for (int k = 0; k < mWordSetWords; ++k) {
            uint64_t fresh = here[k] & ~mMet[static_cast<size_t>(k)];
            mMet[static_cast<size_t>(k)] |= fresh;
            for (; fresh; fresh &= fresh - 1) mFirstCopy[static_cast<size_t>(k * 64 + __builtin_ctzll(fresh))] = copy;
        }
        const int onward = stepFrom(copy, step);
        copy = onward >= 0 ? lane.next[static_cast<size_t>(onward)] : -1;
    }
    bool changed = false;
    // In list order, the first word whose nearest copy may be broken.
    cellBits::forEachFrom(mMet.data(), mWordSetWords, 0, [&](int w) {
        if (changed) return;
        const PlacedWord& word = mWords.all()[static_cast<size_t>(w)];
        const int first = mFirstCopy[static_cast<size_t>(w)];
        // The lane holds only copies that cross their word in both steps; none is broken on
        // the word's own first cell or on a cell that a hidden word needs.
        if (first == mGrid.indexOf(word.row, word.column) || mWords.uses(first)) return;
        mGrid.set(first, randomFillLetter(mRandom));
        changed = true;
        // The copies whose runs pass through the changed cell, in every way looked at so far.
        for (Lane& other : mLanes) {
            const Step back{-other.step.x, -other.step.y};
            int cell = first;
            for (int i = 0; i < mLongestWord && cell >= 0; ++i, cell = stepFrom(cell, back)) findCopiesAt(other, cell);
            linkLine(other, first);
        }
    });
    return changed;
}

bool OverlapChecker::runOnce() {
    if (mPosition >= mGrid.size()) return false;
    for (size_t d = 0; d < mDirections.size(); ++d) {
        const Step step = mDirections[d];
        // Most rays hold no copy that may be broken at all.
        if (mLanes[static_cast<size_t>(mDirectionLanes[d])].next[static_cast<size_t>(mPosition)] < 0) continue;
        if (mGrid.rayLength(mPosition, step) < SHORTEST_RAY) continue;
        // A ray with an empty cell is left alone (the grid is normally full by now).
        if (mHasEmptyCells && rayHasEmptyCell(mPosition, step)) continue;
        breakCopyInRay(mPosition, step);
    }
    ++mPosition;
    return true;
}

}  // namespace wordSearch
