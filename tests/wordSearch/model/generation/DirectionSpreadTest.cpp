// How generation spreads words over the allowed directions, and how many of the target words it
// places, over a fixed set of seeds with the shipped dictionary.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "wordSearch/model/codes/GeneratedBoard.h"
#include "wordSearch/model/services/Random.h"
#include "wordSearch/model/words/WordsDictionary.h"

namespace wordSearch {
namespace {

// Deals boards in bulk and holds their counts against fixed bounds. tally() sums the placed words,
// target words and directions of one board per seed, and the tests turn those sums into direction
// shares or placement rates. The boards all draw on the one dictionary that dictionary() loads on
// first use. The last test takes its bounds from the file named here, or rewrites that file when
// an environment variable asks for it.
const std::filesystem::path FLOORS =
    std::filesystem::path(WS_SOURCE_DIR) / "tests" / "wordSearch" / "puzzle" / "data" / "placement-floors.txt";
const std::vector<std::string> ALL_EIGHT = {"E", "W", "N", "S", "NE", "SE", "SW", "NW"};

WordsDictionary& dictionary() {
    // Static and declared ahead of the dictionary that is built with it, so it is constructed
    // first and destroyed last.
    static wordSearch::Random random(1);
    static WordsDictionary words = [] {
        std::ifstream in(std::filesystem::path(WS_TEST_ASSET_DIR) / "dictionary" / "dictionaryclean.txt",
                         std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return WordsDictionary(text.str(), random);
    }();
    return words;
}

struct Tally {
    int placed = 0;
    int target = 0;
    std::map<std::string, int> byDirection;
    double share(const std::string& direction) const {
        const auto it = byDirection.find(direction);
        // A direction with no words has no map entry and counts as 0, as does an empty tally,
        // which also avoids dividing by zero. With 30 of 200 words on E the share is 0.15.
        return placed == 0 || it == byDirection.end() ? 0 : static_cast<double>(it->second) / placed;
    }
};

// Seeds run from 1 to `seeds` inclusive, so a smaller run covers the first boards of a larger one.
Tally tally(int size, int density, const std::vector<std::string>& directions, int seeds) {
    Tally t;
    for (int seed = 1; seed <= seeds; ++seed) {
        const GeneratedBoard board({static_cast<uint32_t>(seed), size, density, directions}, dictionary());
        t.target += board.target();
        for (const PlacedWord& word : board.words().all()) {
            ++t.placed;
            ++t.byDirection[std::string(directionName(word.step))];
        }
    }
    return t;
}

TEST(DirectionSpread, AllEightDirectionsEachHoldSevenToNineteenPerCentOnALargeBoard) {
    const Tally t = tally(20, 15, ALL_EIGHT, 40);
    // More than 1600 words over 40 boards, so the shares below rest on a large sample.
    ASSERT_GT(t.placed, 40 * 40);
    for (const auto& direction : ALL_EIGHT) {
        // An even split over eight directions would be 0.125 each, which lies between the two
        // bounds.
        EXPECT_GE(t.share(direction), 0.07) << direction;
        EXPECT_LE(t.share(direction), 0.19) << direction;
    }
}

TEST(DirectionSpread, TheDefaultBoardPutsAtLeastThirtyPerCentOnTheDiagonals) {
    const Tally t = tally(12, 12, {"E", "S", "NE", "SE"}, 60);
    EXPECT_GE(t.share("NE") + t.share("SE"), 0.30) << "NE " << t.share("NE") << ", SE " << t.share("SE");
    // Every seed's board, not only the sum: no board without a diagonal word among many.
    int boardsWithoutDiagonal = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        const GeneratedBoard board({static_cast<uint32_t>(seed), 12, 12, {"E", "S", "NE", "SE"}}, dictionary());
        bool diagonal = false;
        for (const PlacedWord& word : board.words().all()) diagonal = diagonal || (word.step.x != 0 && word.step.y != 0);
        if (!diagonal) ++boardsWithoutDiagonal;
    }
    EXPECT_EQ(boardsWithoutDiagonal, 0);
}

/// Placed over target words, for every grid size and density the setup screen offers.
std::map<std::pair<int, int>, double> placementRates() {
    std::map<std::pair<int, int>, double> rates;
    for (int size = 5; size <= 20; ++size) {
        for (int density = 4; density <= 15; ++density) {
            const Tally t = tally(size, density, {"E", "S", "NE", "SE"}, 6);
            // Both counts are ints, so without the cast any rate below 1 would become 0. The
            // target sum must be above zero.
            rates[{size, density}] = static_cast<double>(t.placed) / t.target;
        }
    }
    return rates;
}

TEST(DirectionSpread, EverySizeAndDensityPlacesAtLeastAsManyWordsAsBefore) {
    const auto rates = placementRates();
    // The floors are the earlier rule's rates: recorded once, with that rule, and kept since.
    if (std::getenv("WS_RECORD_PLACEMENT_FLOORS")) {
        // Opening for output empties the file, so the earlier floors are replaced as a whole.
        std::ofstream out(FLOORS);
        out << "# size density placed/target of the earlier placement rule (seeds 1 to 6, E S NE SE)\n";
        for (const auto& [key, rate] : rates) out << key.first << " " << key.second << " " << rate << "\n";
        // The skip leaves the test here, so fresh floors are not compared with the very rates they
        // came from.
        GTEST_SKIP() << "recorded " << FLOORS;
    }
    std::ifstream in(FLOORS);
    ASSERT_TRUE(in) << FLOORS;
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int size = 0, density = 0;
        double floor = 0;
        fields >> size >> density >> floor;
        // Stops before at() below, which would throw for a size or density outside the measured
        // ranges.
        ASSERT_TRUE(rates.count({size, density})) << line;
        // The file keeps six digits.
        EXPECT_GE(rates.at({size, density}) + 1e-5, floor) << "size " << size << " density " << density;
        ++checked;
    }
    // Sizes 5 to 20 and densities 4 to 15 make 192 lines; a file cut short fails here even if its
    // remaining lines hold.
    EXPECT_EQ(checked, 16 * 12);
}

}  // namespace
}  // namespace wordSearch
