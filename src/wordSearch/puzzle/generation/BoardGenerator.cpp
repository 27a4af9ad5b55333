// Hides words in a letter grid, one word per run, then fills the blanks.
#include "wordSearch/puzzle/generation/BoardGenerator.h"

#include <algorithm>
#include <cstddef>

#include "platform/services/Random.h"
#include "wordSearch/puzzle/Letters.h"
#include "wordSearch/puzzle/generation/LetterGrid.h"
#include "wordSearch/puzzle/generation/PlacedWords.h"

namespace wordSearch {

// Each call of runOnce adds at most one word: it draws a direction order, derives length bounds
// from the words attempted so far, picks a word and writes it into the first run that fits. Call
// start first, then runOnce repeatedly, and fillBlankCells last, because filler letters would
// count as held cells for later placements. The grid, placed words, word source and random source
// are shared by reference and must outlive the generator.
BoardGenerator::BoardGenerator(LetterGrid& grid, PlacedWords& words, WordSource& source, platform::Random& random)
    : mGrid(grid), mWords(words), mSource(source), mRandom(random) {}

// A 12 by 12 board at density 12 gives 2 * 24 * 0.48 = 23.04, so 23 words. The cap by sourceWords
// comes last, so a small source wins even over the lower limit.
int BoardGenerator::targetWordCount(int rows, int columns, double density, int sourceWords) {
    int target = static_cast<int>(2.0 * (rows + columns) * (density / 25.0));
    target = std::max(target, SHORTEST_WORD);
    return std::min(target, sourceWords);
}

// The range slides down as attempts add up, so long words go in while the grid is still open. With
// 12 columns, attempt count 0 gives 6 to 12 and 5 gives 6 to 8; at 10 the maximum falls to 4 and
// both ends are lifted to 6.
LengthBounds BoardGenerator::lengthBounds(int columns, int wordsAttempted) {
    const int k = columns, p = wordsAttempted;
    int maximum = static_cast<int>(k - 0.8 * p);
    if (k > 15) maximum = static_cast<int>(15 - 0.5 * p);
    int minimum = maximum / 2;  // C++ division truncates toward zero, as the rule wants
    if (k > 8 && minimum < 6) {
        minimum = 6;
        if (maximum < 6) maximum = 6;
    }
    if (maximum > k) {
        maximum = k;
        minimum = maximum / 2;
    }
    return {minimum, maximum};
}

// Resets only the generator's own counters; letters and words already placed stay. foundWords is
// kept as a pointer, so it must stay valid through the runs that follow.
void BoardGenerator::start(std::vector<Step> directions, int target, const FoundWordSet* foundWords) {
    mDirections = std::move(directions);
    mTarget = target;
    mFoundWords = foundWords;
    mWordsAttempted = 0;
}

// Counts attempts rather than placed words, so it advances even when a run places nothing.
int BoardGenerator::progress() const {
    if (mTarget <= 0) return 0;
    const double share = static_cast<double>(mWordsAttempted) / mTarget;
    return static_cast<int>(share * 100 * GENERATION_SHARE);
}

// Draws with repetition and keeps first appearances: draws 2, 0, 2, 1 give the order 2, 0, 1. A
// direction that is never drawn is not tried in this run.
std::vector<Step> BoardGenerator::directionOrder() {
    std::vector<int> seen;
    if (mDirections.empty()) return {};
    for (int i = 0; i < DIRECTION_DRAWS; ++i) {
        const int index = static_cast<int>(mRandom.next() * static_cast<double>(mDirections.size()));
        if (std::find(seen.begin(), seen.end(), index) == seen.end()) seen.push_back(index);
    }
    std::vector<Step> order;
    for (int index : seen) order.push_back(mDirections[static_cast<size_t>(index)]);
    return order;
}

// The upper-case copy serves only the comparisons; the word is returned in the source's own
// spelling, which markWordAsUsed later receives.
std::optional<std::string> BoardGenerator::pickWord(int minimum, int maximum) {
    for (int i = 0; i < PICKS_PER_ATTEMPT; ++i) {
        auto word = mSource.getRandomUnusedWord(minimum, maximum, mFoundWords, mRandom);
        if (!word) continue;
        const std::string upper = toUpperCase(*word);
        if (mWords.containsPortionOf(upper) || mWords.isConflicting(upper)) continue;
        return word;
    }
    return std::nullopt;
}

// Proposes a start whose middle letter crosses an equal letter on the board. For seven letters k
// is 3, so with a first step of x 1, y 0 and an anchor at row 4, column 5, the start is row 4,
// column 2. The word must not be empty; -1 means that no usable cell was found.
int BoardGenerator::chooseStartCell(const std::string& upperWord) {
    const int k = static_cast<int>(upperWord.size()) / 2;
    int start = -1;
    // Anchor on a letter already in the grid, stepping back against the first allowed direction.
    if (const int anchor = mGrid.firstContaining(upperWord[static_cast<size_t>(k)]);
        anchor >= 0 && !mDirections.empty()) {
        const Step first = mDirections.front();
        const int row = mGrid.rowOf(anchor) - k * first.y, column = mGrid.columnOf(anchor) - k * first.x;
        if (mGrid.contains(row, column)) start = mGrid.indexOf(row, column);
    }
    if (start < 0) {
        const int row = static_cast<int>(mRandom.next() * mGrid.rows());
        const int column = static_cast<int>(mRandom.next() * mGrid.columns());
        if (mGrid.contains(row, column)) start = mGrid.indexOf(row, column);
    }
    const char firstLetter = upperWord.front();
    if (start >= 0 && mGrid.at(start) != LetterGrid::EMPTY && mGrid.at(start) != firstLetter) {
        start = -1;
        for (int i = 0; i < START_TILE_RETRIES; ++i) {
            // Never the last cell: the draw spans all cells but one.
            const int candidate = static_cast<int>(mRandom.next() * (mGrid.size() - 1));
            if (candidate < 0 || candidate >= mGrid.size()) continue;
            if (mGrid.at(candidate) == LetterGrid::EMPTY || mGrid.at(candidate) == firstLetter) {
                start = candidate;
                break;
            }
        }
    }
    return start;
}

namespace {

/// One direction of a placement, worked out once per word: the stride between its cells and
/// the start cells whose run stays inside the grid.
struct Way {
    Step step;
    ptrdiff_t stride = 0;
    int firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
    bool reaches(int row, int column) const {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
};

// Steps move at most one cell per axis. For five letters going down in 12 rows, lastRow is 11 - 4
// = 7; on 12 columns a step of x 1, y 1 has stride 13. A word longer than the grid leaves an empty
// range, so reaches refuses every cell.
Way wayFor(Step step, int length, const LetterGrid& grid) {
    const int reach = length - 1;
    Way way{step, static_cast<ptrdiff_t>(step.y) * grid.columns() + step.x, 0, grid.rows() - 1, 0, grid.columns() - 1};
    if (step.y > 0) way.lastRow -= reach;
    if (step.y < 0) way.firstRow += reach;
    if (step.x > 0) way.lastColumn -= reach;
    if (step.x < 0) way.firstColumn += reach;
    return way;
}

}  // namespace

// Does no bounds checks, so the caller must first ask Way::reaches. For CAT, cells holding C,
// blank, T pass, while C, A, blank fail.
bool BoardGenerator::fitsAt(const char* cell, ptrdiff_t stride, const std::string& upperWord) {
    bool previousHeldLetter = false;
    for (const char letter : upperWord) {
        const char held = *cell;
        if (held != LetterGrid::EMPTY) {
            // Crossing at single cells is fine; two neighbouring held cells are not.
            if (held != letter || previousHeldLetter) return false;
            previousHeldLetter = true;
        } else {
            previousHeldLetter = false;
        }
        cell += stride;
    }
    return true;
}

bool BoardGenerator::placeWord(const std::string& word, const std::vector<Step>& order) {
    const std::string upperWord = toUpperCase(word);
    if (upperWord.empty() || mGrid.size() == 0) return false;
    const int chosen = chooseStartCell(upperWord);
    std::vector<Way> ways;
    for (const Step& step : order) ways.push_back(wayFor(step, static_cast<int>(upperWord.size()), mGrid));
    const char* cells = mGrid.cells();
    // The chosen cell first (cell 0 when there is none), then every cell in row-major order.
    for (int candidate = -1; candidate < mGrid.size(); ++candidate) {
        if (candidate == 0) continue;
        const int start = candidate < 0 ? std::max(chosen, 0) : candidate;
        // Every direction starts on this cell: one that holds another letter takes none.
        if (const char held = cells[start]; held != LetterGrid::EMPTY && held != upperWord.front()) continue;
        const int r0 = mGrid.rowOf(start), c0 = mGrid.columnOf(start);
        for (const Way& way : ways) {
            if (!way.reaches(r0, c0) || !fitsAt(cells + start, way.stride, upperWord)) continue;
            for (int i = 0; i < static_cast<int>(upperWord.size()); ++i) {
                // Letters are written only after the whole run has passed fitsAt, so a failed
                // placement leaves the grid untouched.
                mGrid.set(start + static_cast<int>(way.stride) * i, upperWord[static_cast<size_t>(i)]);
            }
            mWords.add({upperWord, r0, c0, way.step}, mGrid);
            mSource.markWordAsUsed(word);
            return true;
        }
    }
    return false;
}

// One direction order serves all attempts of the run, while the length range narrows. Bounds of 6
// to 12 become 5 to 12, then 5 to 11, as long as SHORTEST_WORD is not above 5.
bool BoardGenerator::runOnce() {
    const std::vector<Step> order = directionOrder();
    const LengthBounds bounds = lengthBounds(mGrid.columns(), mWordsAttempted);
    int minimum = bounds.minimum, maximum = bounds.maximum;
    bool placed = false;
    for (int attempt = 0; attempt < ATTEMPTS_PER_RUN && !placed && mSource.getNumberOfUnusedWords() > 0; ++attempt) {
        if (attempt == 0 || attempt == 10) --minimum;
        minimum = std::max(minimum, SHORTEST_WORD);
        maximum = std::max(maximum, minimum);
        const auto word = pickWord(minimum, maximum);
        --maximum;
        // When no word can be picked the run ends at once, without trying shorter ranges.
        if (!word) break;
        placed = placeWord(*word, order);
    }
    // Failed runs count too, which moves both progress and the next run's length bounds.
    ++mWordsAttempted;
    return placed;
}

// Returns the filled indices in ascending order, so the caller can tell filler from word letters.
std::vector<int> BoardGenerator::fillBlankCells() {
    std::vector<int> blanks;
    for (int i = 0; i < mGrid.size(); ++i) {
        if (mGrid.at(i) != LetterGrid::EMPTY) continue;
        mGrid.set(i, randomFillLetterCode(mRandom));
        blanks.push_back(i);
    }
    return blanks;
}

}  // namespace wordSearch
