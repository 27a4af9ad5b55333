// The letter grid's cell sets, and the placement and the overlap check that work on them, held
// against the rules done the plain way (cell by cell, ray by ray) on grids of few letters,
// where words cross, fail and repeat by accident far more often than on a real board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "wordSearch/model/board/Letters.h"
#include "wordSearch/model/generation/CellBits.h"
#include "wordSearch/model/generation/LetterGrid.h"
#include "wordSearch/model/generation/OverlapChecker.h"
#include "wordSearch/model/generation/PlacedWords.h"
#include "wordSearch/model/generation/WordPlacement.h"
#include "wordSearch/model/services/Random.h"

namespace wordSearch {
namespace {

const std::vector<Step> ALL_STEPS = stepsForDirectionNames({"E", "W", "N", "S", "NE", "SE", "SW", "NW"});

struct Size {
    int rows;
    int columns;
};
// One cell, one row, one column, a word's worth of cells (64), one more, and board sizes.
const Size SIZES[] = {{1, 1}, {1, 7}, {7, 1}, {8, 8}, {5, 13}, {13, 5}, {12, 12}, {20, 20}};

/// A grid with about `filled` of its cells given one of `letters` (the rest empty).
LetterGrid randomGrid(Size size, const std::string& letters, double filled, Random& random) {
    LetterGrid grid(size.rows, size.columns);
    for (int i = 0; i < grid.size(); ++i)
        if (random.next() < filled) grid.set(i, letters[static_cast<size_t>(random.nextInt(static_cast<int>(letters.size())))]);
    return grid;
}

std::string randomWord(int length, const std::string& letters, Random& random) {
    std::string word;
    for (int i = 0; i < length; ++i) word += letters[static_cast<size_t>(random.nextInt(static_cast<int>(letters.size())))];
    return word;
}

/// Every cell that each set claims, against the cells themselves.
void expectSetsMatchCells(const LetterGrid& grid, const std::string& letters) {
    for (const char letter : letters + std::string(1, LetterGrid::EMPTY)) {
        const cellBits::Word* set = grid.cellsHolding(letter);
        for (int i = 0; i < grid.size(); ++i)
            ASSERT_EQ(cellBits::test(set, i), grid.at(i) == letter) << "cell " << i << " letter " << int(letter);
        // Past the last cell, and in the zero words around the set, nothing.
        for (int bit = grid.size(); bit < grid.setWords() * cellBits::WORD_BITS; ++bit) ASSERT_FALSE(cellBits::test(set, bit));
        for (int w = 1; w <= grid.setWords() + 2; ++w) {
            ASSERT_EQ(set[-w], 0u);
            ASSERT_EQ(set[grid.setWords() - 1 + w], 0u);
        }
    }
}

TEST(LetterGridCellSets, EachLetterSetHoldsExactlyItsCellsThroughChangesCopiesAndResets) {
    Random random(3);
    for (const Size size : SIZES) {
        LetterGrid grid = randomGrid(size, "ABC", 0.5, random);
        expectSetsMatchCells(grid, "ABCDZ");
        // Letters changed, letters cleared, a letter new to the grid.
        for (int round = 0; round < 3 * grid.size(); ++round) {
            const int cell = random.nextInt(grid.size());
            const int pick = random.nextInt(5);
            grid.set(cell, pick == 4 ? LetterGrid::EMPTY : "ABCZ"[pick]);
        }
        expectSetsMatchCells(grid, "ABCDZ");
        const LetterGrid copy = grid;
        grid.set(0, 'Q');
        expectSetsMatchCells(copy, "ABCQZ");
        EXPECT_NE(copy.at(0), 'Q');
        grid.reset(size.rows, size.columns);
        expectSetsMatchCells(grid, "ABCQZ");
        EXPECT_EQ(cellBits::count(grid.cellsHolding(LetterGrid::EMPTY), grid.setWords()), grid.size());
    }
}

TEST(LetterGridCellSets, RunStartsAreTheCellsWhoseRunStaysInside) {
    for (const Size size : SIZES) {
        LetterGrid grid(size.rows, size.columns);
        for (const Step step : ALL_STEPS) {
            for (int length = 0; length <= std::max(size.rows, size.columns) + 1; ++length) {
                const cellBits::Word* starts = grid.startsInside(step, length);
                for (int i = 0; i < grid.size(); ++i) {
                    const int lastRow = grid.rowOf(i) + step.y * (length - 1);
                    const int lastColumn = grid.columnOf(i) + step.x * (length - 1);
                    ASSERT_EQ(cellBits::test(starts, i), length > 0 && grid.contains(lastRow, lastColumn))
                        << size.rows << "x" << size.columns << " " << directionName(step) << " length " << length
                        << " cell " << i;
                }
            }
        }
    }
}

/// The placement rule done the plain way: every start in scan order, every direction of the order.
WordPlacement::Spot plainBest(const LetterGrid& grid, const std::string& word, const std::vector<Step>& order, int offset) {
    WordPlacement::Spot best;
    size_t bestWay = 0;
    for (int k = 0; k < grid.size(); ++k) {
        const int start = (offset + k) % grid.size();
        for (size_t w = 0; w < order.size(); ++w) {
            const Step step = order[w];
            const int reach = static_cast<int>(word.size()) - 1;
            if (!grid.contains(grid.rowOf(start) + step.y * reach, grid.columnOf(start) + step.x * reach)) continue;
            const ptrdiff_t stride = static_cast<ptrdiff_t>(step.y) * grid.columns() + step.x;
            const int crossings = WordPlacement::crossingsAt(grid.cells() + start, stride, word);
            if (crossings > best.crossings || (crossings == best.crossings && crossings >= 0 && w < bestWay)) {
                best = {start, crossings, step, stride};
                bestWay = w;
            }
        }
    }
    return best;
}

TEST(WordPlacementRule, TheCellSetsChooseTheSpotOfThePlainScan) {
    Random random(11);
    WordPlacement placement;
    int placed = 0, crossed = 0, nowhere = 0;
    for (const Size size : SIZES) {
        for (const double filled : {0.0, 0.2, 0.5, 0.8}) {
            for (int round = 0; round < 40; ++round) {
                const LetterGrid grid = randomGrid(size, "AB", filled, random);
                const int side = std::max(size.rows, size.columns);
                const std::string word = randomWord(1 + random.nextInt(side + 1), "AB", random);
                // A random order of some of the directions, now and then one given twice.
                std::vector<Step> order;
                for (const Step step : ALL_STEPS)
                    if (random.next() < 0.5) order.push_back(step);
                if (order.empty() || random.next() < 0.2) order.push_back(ALL_STEPS[static_cast<size_t>(random.nextInt(8))]);
                for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[static_cast<size_t>(random.nextInt(static_cast<int>(i)))]);
                const int offset = random.nextInt(grid.size());

                const WordPlacement::Spot expected = plainBest(grid, word, order, offset);
                const WordPlacement::Spot actual = placement.best(grid, word, order, offset);
                ASSERT_EQ(actual.start, expected.start) << word << " on " << size.rows << "x" << size.columns;
                if (expected.start < 0) {
                    ++nowhere;
                    continue;
                }
                ASSERT_EQ(actual.crossings, expected.crossings) << word;
                ASSERT_EQ(actual.step, expected.step) << word;
                ASSERT_EQ(actual.stride, expected.stride) << word;
                ++placed;
                crossed += expected.crossings > 0;
            }
        }
    }
    // The table reached every outcome: placed across letters, placed on empty cells, nowhere.
    EXPECT_GT(crossed, 100);
    EXPECT_GT(placed - crossed, 100);
    EXPECT_GT(nowhere, 100);
}

/// The overlap check done the plain way: each ray's letters searched for each word in list order.
class PlainCheck {
public:
    PlainCheck(LetterGrid& grid, const PlacedWords& words, Random& random) : mGrid(grid), mWords(words), mRandom(random) {}
    void runCell(int index, const std::vector<Step>& directions) {
        std::string ray;
        for (const Step step : directions) {
            mGrid.ray(index, step, ray);
            if (ray.size() < OverlapChecker::SHORTEST_RAY || ray.find(LetterGrid::EMPTY) != std::string::npos) continue;
            for (const PlacedWord& word : mWords.all()) {
                const size_t at = ray.find(word.letters);
                if (at == std::string::npos) continue;
                const int offset = static_cast<int>(at);
                const int first = mGrid.indexOf(mGrid.rowOf(index) + step.y * offset, mGrid.columnOf(index) + step.x * offset);
                const Step own = signOf(word.step);
                if (first != mGrid.indexOf(word.row, word.column) && step.x != own.x && step.y != own.y &&
                    !mWords.uses(first)) {
                    mGrid.set(first, randomFillLetter(mRandom));
                    break;
                }
            }
        }
    }

private:
    LetterGrid& mGrid;
    const PlacedWords& mWords;
    Random& mRandom;
};

TEST(OverlapCheckRule, TheKeptCopiesBreakTheCellsOfThePlainRaySearch) {
    // Grids of three letters are full of copies; the letters the check writes make and break
    // copies as it goes, and later rays must see them.
    const std::string letters = "ABC";
    int changed = 0;
    for (const Size size : SIZES) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            Random setup(seed * 977 + static_cast<uint64_t>(size.rows * 31 + size.columns));
            // Mostly full grids of few letters, some with empty cells left.
            LetterGrid grid = randomGrid(size, letters, seed % 4 == 0 ? 0.9 : 1.0, setup);
            PlacedWords words;
            words.reset(grid.size());
            // Listed words read off the grid along random runs, short ones often.
            for (int tries = 0; tries < 30 && words.count() < 8; ++tries) {
                const Step step = ALL_STEPS[static_cast<size_t>(setup.nextInt(8))];
                const int length = 2 + setup.nextInt(4);
                const int start = setup.nextInt(grid.size());
                const int reach = length - 1;
                if (!grid.contains(grid.rowOf(start) + step.y * reach, grid.columnOf(start) + step.x * reach)) continue;
                std::string text;
                for (int i = 0; i < length; ++i) text += grid.at(grid.rowOf(start) + step.y * i, grid.columnOf(start) + step.x * i);
                if (text.find(LetterGrid::EMPTY) != std::string::npos) continue;
                words.add({text, grid.rowOf(start), grid.columnOf(start), step}, grid);
            }
            std::vector<Step> directions;
            for (const Step step : ALL_STEPS)
                if (setup.next() < 0.6) directions.push_back(step);
            if (directions.empty()) directions.push_back(ALL_STEPS[0]);

            LetterGrid plainGrid = grid;
            Random fastRandom(seed), plainRandom(seed);
            OverlapChecker checker(grid, words, fastRandom);
            PlainCheck plain(plainGrid, words, plainRandom);
            checker.start(directions);
            for (int cell = 0; cell < grid.size(); ++cell) {
                ASSERT_TRUE(checker.runOnce());
                plain.runCell(cell, directions);
                ASSERT_EQ(grid.rowTexts(), plainGrid.rowTexts())
                    << size.rows << "x" << size.columns << " seed " << seed << " after cell " << cell;
            }
            EXPECT_FALSE(checker.runOnce());
            for (int i = 0; i < grid.size(); ++i) changed += grid.at(i) != LetterGrid::EMPTY && !std::count(letters.begin(), letters.end(), grid.at(i));
        }
    }
    // Many copies were broken along the way.
    EXPECT_GT(changed, 200);
}

}  // namespace
}  // namespace wordSearch
