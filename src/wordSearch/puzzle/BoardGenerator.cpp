// Hides the words in the grid, one word per run (one run per frame tick), then fills the blanks.
#include "wordSearch/puzzle/BoardGenerator.h"

#include <algorithm>

#include "platform/services/Random.h"
#include "wordSearch/puzzle/Letters.h"
#include "wordSearch/puzzle/TileController.h"
#include "wordSearch/puzzle/TileGrid.h"
#include "wordSearch/puzzle/WordListPanelController.h"
#include "wordSearch/puzzle/WordSource.h"

namespace wordSearch {

// Builds a board in small steps that share the grid and a run count. start() sets the directions,
// target and found words and zeroes the count; runOnce() is then repeated until isFinished(), and
// fillBlankTiles() comes last, because fitting needs the empty tiles. Each run fixes a direction
// order and length bounds, draws words that the word list accepts, and writes one into the first
// line of tiles that takes it. The grid, word list, random source and word source are borrowed and
// must outlive this object.
BoardGenerator::BoardGenerator(TileGrid& grid, WordSource& words, WordListPanelController& wordList,
                               platform::Random& random)
    : mGrid(grid), mDictionary(&words), mWordList(wordList), mRandom(random) {}

int BoardGenerator::targetWordCount(int rows, int columns, double density, int dictionaryWords) {
    // A 10 by 10 grid at density 25 aims for 2 * 20 * 1 = 40 words.
    int target = static_cast<int>(2.0 * (rows + columns) * (density / 25.0));
    target = std::max(target, SHORTEST_WORD);
    // The dictionary's cap comes last, so a source of two words gives 2, below SHORTEST_WORD.
    return std::min(target, dictionaryWords);
}

// Later runs ask for shorter words. With 10 columns the first run gets 6 to 10 (10 / 2 = 5, raised
// to 6), and the run after five attempts gets 6 to 6. With 8 columns or fewer the bounds can sink
// to zero or below; runOnce() raises them.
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

void BoardGenerator::start(WordSource& words, std::vector<Step> directions, int target,
                           const std::vector<std::string>* foundWords) {
    mDictionary = &words;
    start(std::move(directions), target, foundWords);
}

// The found words are kept as a bare pointer, so the list must outlive the runs. The grid and word
// list are not emptied here.
void BoardGenerator::start(std::vector<Step> directions, int target, const std::vector<std::string>* foundWords) {
    mDirections = std::move(directions);
    mTarget = target;
    mFoundWords = foundWords;
    mWordsAttempted = 0;
}

// Counts runs made, not words placed: 10 of 40 gives 0.25 * 75 = 18.75, cut to 18.
int BoardGenerator::progress() const {
    if (mTarget <= 0) return 0;
    const double share = static_cast<double>(mWordsAttempted) / mTarget;
    return static_cast<int>(share * 100 * GENERATION_SHARE);
}

std::vector<Step> BoardGenerator::directionOrder() {
    std::vector<int> seen;
    if (mDirections.empty()) return {};
    for (int i = 0; i < DIRECTION_DRAWS; ++i) {
        const int index = static_cast<int>(mRandom.next() * static_cast<double>(mDirections.size()));
        // Repeats are dropped, so directions stand in order of first appearance; one that no draw
        // hits is left out of this run.
        if (std::find(seen.begin(), seen.end(), index) == seen.end()) seen.push_back(index);
    }
    std::vector<Step> order;
    for (int index : seen) order.push_back(mDirections[static_cast<size_t>(index)]);
    return order;
}

// Asks again after an empty draw or a refused word; nullopt once the picks are spent makes
// runOnce() end its run.
std::optional<std::string> BoardGenerator::pickWord(int minimum, int maximum) {
    for (int i = 0; i < PICKS_PER_ATTEMPT; ++i) {
        auto word = mDictionary->drawUnusedWord(minimum, maximum, mFoundWords, mRandom);
        if (!word) continue;
        if (mWordList.containsPortionOfWordAlreadyOnList(*word) || mWordList.isConflicting(*word)) continue;
        return word;
    }
    return std::nullopt;
}

TileController* BoardGenerator::chooseStartTile(const std::string& upperWord) {
    // The middle letter is the anchor: for five letters k is 2, so with a first direction of east
    // the start lies two columns to its left.
    const int k = static_cast<int>(upperWord.size()) / 2;
    TileController* start = nullptr;
    // Anchor on a letter already in the grid, stepping back against the first allowed direction.
    if (TileController* anchor = mGrid.firstContaining(upperWord.substr(static_cast<size_t>(k), 1));
        anchor && !mDirections.empty()) {
        const Step first = mDirections.front();
        start = mGrid.at(anchor->getRowIndex() - k * first.y, anchor->getColumnIndex() - k * first.x);
    }
    // Reached without an anchor, or when stepping back left the grid.
    if (!start) {
        const int row = static_cast<int>(mRandom.next() * mGrid.rows());
        const int column = static_cast<int>(mRandom.next() * mGrid.columns());
        start = mGrid.at(row, column);
    }
    const std::string firstLetter = upperWord.substr(0, 1);
    // A start holding another letter could never fit. If the retries find nothing either, null is
    // returned and placeWord() begins at tile 0.
    if (start && !start->getValue().empty() && start->getValue() != firstLetter) {
        start = nullptr;
        for (int i = 0; i < START_TILE_RETRIES; ++i) {
            // Never the last tile: the draw spans all tiles but one.
            TileController* candidate = mGrid.at(static_cast<int>(mRandom.next() * (mGrid.size() - 1)));
            if (candidate && (candidate->getValue().empty() || candidate->getValue() == firstLetter)) {
                start = candidate;
                break;
            }
        }
    }
    return start;
}

std::optional<std::vector<TileController*>> BoardGenerator::fitAt(const TileController& start, Step step,
                                                                  const std::string& upperWord) const {
    const int length = static_cast<int>(upperWord.size());
    const int r0 = start.getRowIndex(), c0 = start.getColumnIndex();
    // The start is on the grid and the run is straight, so a last cell on the grid puts those
    // between there too; the loop below needs no null check.
    if (!mGrid.at(r0 + step.y * (length - 1), c0 + step.x * (length - 1))) return std::nullopt;
    std::vector<TileController*> run;
    bool previousHeldLetter = false;
    for (int i = 0; i < length; ++i) {
        TileController* tile = mGrid.at(r0 + step.y * i, c0 + step.x * i);
        const std::string& value = tile->getValue();
        if (!value.empty()) {
            // Crossing at single cells is fine; two neighbouring held cells are not.
            if (value != upperWord.substr(static_cast<size_t>(i), 1) || previousHeldLetter) return std::nullopt;
            previousHeldLetter = true;
        } else {
            previousHeldLetter = false;
        }
        run.push_back(tile);
    }
    return run;
}

bool BoardGenerator::placeWord(const std::string& word, const std::vector<Step>& order, uint32_t textColor) {
    const std::string upperWord = toUpperCase(word);
    TileController* chosen = chooseStartTile(upperWord);
    std::vector<TileController*> candidates;
    candidates.push_back(chosen ? chosen : mGrid.at(0));
    for (int i = 1; i < mGrid.size(); ++i) candidates.push_back(mGrid.at(i));
    // The preferred start is followed by a scan in index order. Each tile is tried in all of the
    // run's directions before the next, and the first fit wins.
    for (TileController* start : candidates) {
        if (!start) continue;
        for (const Step& step : order) {
            auto run = fitAt(*start, step, upperWord);
            if (!run) continue;
            for (size_t i = 0; i < run->size(); ++i) {
                (*run)[i]->setValue(upperWord.substr(i, 1));
                (*run)[i]->setTextColor(textColor);
            }
            mWordList.addWord(*run);
            // Marked in the source's own spelling, not upper case. A word that fits nowhere stays
            // unmarked and can be drawn again.
            mDictionary->markWordAsUsed(word);
            return true;
        }
    }
    return false;
}

bool BoardGenerator::runOnce(uint32_t textColor) {
    const std::vector<Step> order = directionOrder();
    const LengthBounds bounds = lengthBounds(mGrid.columns(), mWordsAttempted);
    int minimum = bounds.minimum, maximum = bounds.maximum;
    bool placed = false;
    for (int attempt = 0; attempt < ATTEMPTS_PER_RUN && !placed && mDictionary->getNumberOfUnusedWords() > 0;
         ++attempt) {
        // Bounds of 6 to 10 become 5 to 10, then 5 to 9, down to 5 to 5; attempt 10 makes them 4
        // to 4.
        if (attempt == 0 || attempt == 10) --minimum;
        minimum = std::max(minimum, SHORTEST_WORD);
        maximum = std::max(maximum, minimum);
        const auto word = pickWord(minimum, maximum);
        --maximum;
        if (!word) break;
        placed = placeWord(*word, order, textColor);
    }
    // Counted even when nothing was placed, so isFinished() is still reached on a crowded grid.
    ++mWordsAttempted;
    return placed;
}

std::vector<TileController*> BoardGenerator::fillBlankTiles(uint32_t textColor) {
    std::vector<TileController*> blanks;
    for (const auto& tile : mGrid.tiles()) {
        if (!tile->getValue().empty()) continue;
        tile->setValue(randomFillLetter(mRandom));
        tile->setTextColor(textColor);
        // The grid keeps ownership; callers get bare pointers.
        blanks.push_back(tile.get());
    }
    return blanks;
}

}  // namespace wordSearch
