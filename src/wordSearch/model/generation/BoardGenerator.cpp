// Hides words in a letter grid, one word per run, then fills the blanks.
#include "wordSearch/model/generation/BoardGenerator.h"

#include <algorithm>
#include <cstddef>

#include "wordSearch/model/board/Letters.h"
#include "wordSearch/model/generation/LetterGrid.h"
#include "wordSearch/model/generation/PlacedWords.h"
#include "wordSearch/model/services/Random.h"

namespace wordSearch {

BoardGenerator::BoardGenerator(LetterGrid& grid, PlacedWords& words, WordSource& source, Random& random)
    : mGrid(grid), mWords(words), mSource(source), mRandom(random) {}

int BoardGenerator::targetWordCount(int rows, int columns, double density, int sourceWords) {
    int target = static_cast<int>(2.0 * (rows + columns) * (density / 25.0));
    target = std::max(target, SHORTEST_WORD);
    return std::min(target, sourceWords);
}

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

void BoardGenerator::start(std::vector<Step> directions, int target, const FoundWordSet* foundWords) {
    mDirections = std::move(directions);
    mTarget = target;
    mFoundWords = foundWords;
    mWordsAttempted = 0;
}

int BoardGenerator::progress() const {
    if (mTarget <= 0) return 0;
    const double share = static_cast<double>(mWordsAttempted) / mTarget;
    return static_cast<int>(share * 100 * GENERATION_SHARE);
}

std::vector<Step> BoardGenerator::directionOrder() {
    // A random order of the allowed directions, then the ones this board holds fewest words in
    // first (a stable sort keeps the random order among equals).
    std::vector<Step> order = mDirections;
    for (size_t i = order.size(); i > 1; --i) {
        const auto j = static_cast<size_t>(mRandom.next() * static_cast<double>(i));
        std::swap(order[i - 1], order[std::min(j, i - 1)]);
    }
    auto wordsAlong = [&](Step step) {
        return std::count_if(mWords.all().begin(), mWords.all().end(),
                             [&](const PlacedWord& word) { return word.step == step; });
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](Step a, Step b) { return wordsAlong(a) < wordsAlong(b); });
    return order;
}

std::optional<std::string> BoardGenerator::pickWord(int minimum, int maximum) {
    for (int i = 0; i < PICKS_PER_ATTEMPT; ++i) {
        auto word = mSource.drawUnusedWord(minimum, maximum, mFoundWords, mRandom);
        if (!word) continue;
        const std::string upper = toUpperCase(*word);
        if (mWords.containsPortionOf(upper) || mWords.isConflicting(upper)) continue;
        return word;
    }
    return std::nullopt;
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

int BoardGenerator::crossingsAt(const char* cell, ptrdiff_t stride, const std::string& upperWord) {
    bool previousHeldLetter = false;
    int crossings = 0;
    for (const char letter : upperWord) {
        const char held = *cell;
        if (held != LetterGrid::EMPTY) {
            // Crossing at single cells is fine; two neighbouring held cells are not.
            if (held != letter || previousHeldLetter) return -1;
            previousHeldLetter = true;
            ++crossings;
        } else {
            previousHeldLetter = false;
        }
        cell += stride;
    }
    return crossings;
}

bool BoardGenerator::placeWord(const std::string& word, const std::vector<Step>& order) {
    const std::string upperWord = toUpperCase(word);
    if (upperWord.empty() || mGrid.size() == 0) return false;
    const int cellCount = mGrid.size();
    const char* cells = mGrid.cells();
    // The first word starts the scan of start cells at a random cell (wrapping around); later
    // ones scan from the first cell, which keeps the words close together and leaves room.
    const int offset =
        mWords.count() == 0 ? std::min(static_cast<int>(mRandom.next() * cellCount), cellCount - 1) : 0;
    std::vector<Way> ways;
    for (const Step& step : order) ways.push_back(wayFor(step, static_cast<int>(upperWord.size()), mGrid));
    // Most crossings first; among equals the earlier direction of the order, then the earlier
    // start of the scan.
    int best = -1, bestCrossings = -1;
    size_t bestWay = 0;
    int row = mGrid.rowOf(offset), column = mGrid.columnOf(offset);
    for (int k = 0; k < cellCount; ++k) {
        const int start = (offset + k) % cellCount;
        if (k > 0 && start == 0) row = column = 0;
        const char held = cells[start];
        if (held == LetterGrid::EMPTY || held == upperWord.front()) {
            for (size_t w = 0; w < ways.size(); ++w) {
                if (!ways[w].reaches(row, column)) continue;
                const int crossings = crossingsAt(cells + start, ways[w].stride, upperWord);
                if (crossings > bestCrossings || (crossings == bestCrossings && crossings >= 0 && w < bestWay)) {
                    best = start;
                    bestCrossings = crossings;
                    bestWay = w;
                }
            }
        }
        if (++column == mGrid.columns()) {
            column = 0;
            ++row;
        }
    }
    if (best < 0) return false;
    const Way& way = ways[bestWay];
    for (int i = 0; i < static_cast<int>(upperWord.size()); ++i) {
        mGrid.set(best + static_cast<int>(way.stride) * i, upperWord[static_cast<size_t>(i)]);
    }
    mWords.add({upperWord, mGrid.rowOf(best), mGrid.columnOf(best), way.step}, mGrid);
    mSource.markWordAsUsed(word);
    return true;
}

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
        if (!word) break;
        placed = placeWord(*word, order);
    }
    ++mWordsAttempted;
    return placed;
}

std::vector<int> BoardGenerator::fillBlankCells() {
    std::vector<int> blanks;
    for (int i = 0; i < mGrid.size(); ++i) {
        if (mGrid.at(i) != LetterGrid::EMPTY) continue;
        mGrid.set(i, randomFillLetter(mRandom));
        blanks.push_back(i);
    }
    return blanks;
}

}  // namespace wordSearch
