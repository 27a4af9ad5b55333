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
    // An insertion sort (stable) on the counts that the words keep up to date.
    mCounts.resize(order.size());
    for (size_t i = 0; i < order.size(); ++i) mCounts[i] = mWords.countAlong(order[i]);
    for (size_t i = 1; i < order.size(); ++i) {
        const Step step = order[i];
        const int count = mCounts[i];
        size_t j = i;
        for (; j > 0 && mCounts[j - 1] > count; --j) {
            order[j] = order[j - 1];
            mCounts[j] = mCounts[j - 1];
        }
        order[j] = step;
        mCounts[j] = count;
    }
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

bool BoardGenerator::placeWord(const std::string& word, const std::vector<Step>& order) {
    const std::string upperWord = toUpperCase(word);
    if (upperWord.empty() || mGrid.size() == 0) return false;
    const int cellCount = mGrid.size();
    // The first word starts the scan of start cells at a random cell (wrapping around); later
    // ones scan from the first cell, which keeps the words close together and leaves room.
    const int offset =
        mWords.count() == 0 ? std::min(static_cast<int>(mRandom.next() * cellCount), cellCount - 1) : 0;
    const WordPlacement::Spot best = mPlacement.best(mGrid, upperWord, order, offset);
    if (best.start < 0) return false;
    for (int i = 0; i < static_cast<int>(upperWord.size()); ++i) {
        mGrid.set(best.start + static_cast<int>(best.stride) * i, upperWord[static_cast<size_t>(i)]);
    }
    mWords.add({upperWord, mGrid.rowOf(best.start), mGrid.columnOf(best.start), best.step}, mGrid);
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
