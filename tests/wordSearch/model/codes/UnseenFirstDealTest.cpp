// Ordinary new boards put the player's unseen words first: candidates of the board's seed until
// one holds no found word (it keeps its code), else the board's own seed dealt around the found
// words (no code). Measured against the found-words rule of the dictionary alone, on histories
// of a fixed share of the shipped dictionary; and the run seeds that deal the same first board in
// a window, on paper and in --generate.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <vector>

#include "wordSearch/model/board/Letters.h"
#include "wordSearch/model/codes/BoardSeeds.h"
#include "wordSearch/model/codes/GeneratedBoard.h"
#include "wordSearch/model/codes/UnseenFirstDeal.h"
#include "wordSearch/model/services/Clock.h"
#include "wordSearch/model/words/WordsDictionary.h"

namespace wordSearch {
namespace {

WordsDictionary& dictionary() {
    static Random random(1);
    static WordsDictionary words = [] {
        std::ifstream in(std::filesystem::path(WS_TEST_ASSET_DIR) / "dictionary" / "dictionaryclean.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return WordsDictionary(text.str(), random);
    }();
    return words;
}

/// A fixed random sample of about `share` of the dictionary's words, upper case.
FoundWordSet historyOf(double share, uint64_t seed) {
    Random random(seed);
    std::vector<std::string> found;
    for (int length = WordsDictionary::SHORTEST_WORD_LENGTH; length <= WordsDictionary::LONGEST_WORD_LENGTH; ++length)
        for (const std::string& word : dictionary().bucket(length))
            if (random.next() < share) found.push_back(toUpperCase(word));
    return FoundWordSet(found.begin(), found.end());
}

/// A clock that moves `stepMs` each time it is read: every candidate dealt costs that much.
class SteppingClock : public Clock {
public:
    explicit SteppingClock(double stepMs) : mStep(stepMs) {}
    double milliseconds() const override {
        const double now = mNow;
        mNow += mStep;
        return now;
    }

private:
    double mStep;
    mutable double mNow = 0;
};

/// Frame ticks run by hand: the work posted now runs at the next tick().
class HandTicks : public FrameTicks {
public:
    explicit HandTicks(double stepMs) : mClock(stepMs) {}
    double milliseconds() const override { return mClock.milliseconds(); }
    void post(std::function<void()> task) override { mPosted.push_back(std::move(task)); }
    void tick() {
        auto due = std::move(mPosted);
        mPosted.clear();
        for (auto& task : due) task();
    }
    bool idle() const { return mPosted.empty(); }

private:
    SteppingClock mClock;
    std::vector<std::function<void()>> mPosted;
};

BoardDeal ordinary(uint32_t seed, int size, int density, std::vector<std::string> directions) {
    BoardDeal deal;
    deal.fields.seed = seed;
    deal.fields.size = size;
    deal.fields.density = density;
    deal.fields.directions = std::move(directions);
    deal.fields.fingerprint = dictionary().fingerprint();
    return deal;
}

int foundWordsOn(const GeneratedBoard& board, const FoundWordSet& history) {
    int found = 0;
    for (const PlacedWord& word : board.words().all()) found += history.contains(word.letters);
    return found;
}

// ---- The table of histories ----

struct HistoryRow {
    const char* board;
    int size;
    int density;
    std::vector<std::string> directions;
    double share;
};

void PrintTo(const HistoryRow& row, std::ostream* out) { *out << row.board << " with a history of " << row.share * 100 << " %"; }

/// Shares in per cent, with the counts behind them.
struct Tally {
    int boards = 0, withCode = 0, placed = 0, found = 0;
    double percent() const { return placed == 0 ? 0 : 100.0 * found / placed; }
};

std::string describe(const Tally& t) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << t.percent() << " % (" << t.found << " of " << t.placed << ")";
    return out.str();
}

class UnseenFirstHistories : public ::testing::TestWithParam<HistoryRow> {};

TEST_P(UnseenFirstHistories, PlaceNoMoreFoundWordsThanTheDictionarysRuleAndKeepCodesWhereTheyCan) {
    const HistoryRow& row = GetParam();
    const FoundWordSet history = historyOf(row.share, 4000 + static_cast<uint64_t>(row.share * 100));
    // A slow machine's dealing: a quarter of a millisecond a candidate, 120 in the budget.
    SteppingClock clock(0.25);
    BoardSeeds seeds(2024);
    Tally unseenFirst, rule;
    for (int i = 0; i < 100; ++i) {
        const BoardDeal deal = ordinary(seeds.next(), row.size, row.density, row.directions);
        UnseenFirstDeal search(deal, dictionary(), &history, clock);
        search.runToEnd();
        ASSERT_TRUE(search.isDone());
        const BoardDeal& chosen = search.deal();
        const GeneratedBoard board(chosen.fields, dictionary(), chosen.aroundWords);
        // The dictionary's own rule on the same board seed: the found words as the excluded list
        // of each word's first draws. It is what the search falls back on.
        const GeneratedBoard byRule(deal.fields, dictionary(), &history);
        if (chosen.hasCode()) {
            ++unseenFirst.withCode;
            EXPECT_EQ(foundWordsOn(board, history), 0) << "a candidate with a code holds no found word";
            const auto code = board.code();
            ASSERT_TRUE(code);
            EXPECT_EQ(BoardCode::decode(*code).fields, chosen.fields) << "its code deals it anywhere";
        } else {
            EXPECT_EQ(chosen.fields, deal.fields) << "the fallback keeps the board's own seed";
            EXPECT_EQ(chosen.aroundWords, &history);
            EXPECT_FALSE(board.code());
            EXPECT_EQ(board.letters().rowTexts(), byRule.letters().rowTexts());
        }
        ++unseenFirst.boards;
        unseenFirst.placed += board.words().count();
        unseenFirst.found += foundWordsOn(board, history);
        ++rule.boards;
        rule.placed += byRule.words().count();
        rule.found += foundWordsOn(byRule, history);
    }
    std::cout << "    " << row.board << ", history " << row.share * 100 << " %: unseen first " << describe(unseenFirst)
              << ", " << unseenFirst.withCode << " of " << unseenFirst.boards << " boards with a code; the rule alone "
              << describe(rule) << "\n";
    EXPECT_LE(unseenFirst.percent(), rule.percent() + 0.5);
    if (row.share == 0) {
        EXPECT_EQ(unseenFirst.found, 0);
    }
    if (row.size == 12 && row.share <= 0.05) {
        EXPECT_EQ(unseenFirst.withCode, unseenFirst.boards) << "every board has a code";
    }
}

const std::vector<std::string> DEFAULT_DIRECTIONS = {"E", "S", "NE", "SE"};
const std::vector<std::string> ALL_EIGHT = {"E", "W", "N", "S", "NE", "SE", "SW", "NW"};

INSTANTIATE_TEST_SUITE_P(
    Table, UnseenFirstHistories,
    ::testing::Values(HistoryRow{"12x12", 12, 12, DEFAULT_DIRECTIONS, 0}, HistoryRow{"12x12", 12, 12, DEFAULT_DIRECTIONS, 0.05},
                      HistoryRow{"12x12", 12, 12, DEFAULT_DIRECTIONS, 0.2}, HistoryRow{"12x12", 12, 12, DEFAULT_DIRECTIONS, 0.5},
                      HistoryRow{"20x20", 20, 15, ALL_EIGHT, 0}, HistoryRow{"20x20", 20, 15, ALL_EIGHT, 0.05},
                      HistoryRow{"20x20", 20, 15, ALL_EIGHT, 0.2}, HistoryRow{"20x20", 20, 15, ALL_EIGHT, 0.5}),
    [](const auto& row) {
        return std::string(row.param.board) + "_history" + std::to_string(static_cast<int>(row.param.share * 100));
    });

// ---- The search itself ----

TEST(UnseenFirstDeal, WithoutFoundWordsTheBoardsOwnSeedQualifiesAndNothingIsDealt) {
    SteppingClock clock(1);
    const FoundWordSet none;
    for (const FoundWordSet* found : {static_cast<const FoundWordSet*>(nullptr), &none}) {
        UnseenFirstDeal search(ordinary(777, 12, 12, DEFAULT_DIRECTIONS), dictionary(), found, clock);
        EXPECT_TRUE(search.isDone());
        EXPECT_TRUE(search.run(4));
        EXPECT_EQ(search.candidatesDealt(), 0);
        EXPECT_EQ(search.deal().fields.seed, 777u);
        EXPECT_TRUE(search.deal().hasCode());
        EXPECT_EQ(search.progress(), 100);
    }
}

TEST(UnseenFirstDeal, TheFirstCandidateWithoutFoundWordsIsTheBoard) {
    // The history holds every word of the board seed's own board and of its next two candidates.
    const BoardDeal deal = ordinary(4242, 10, 10, {"E", "S", "SE"});
    std::vector<std::string> found;
    for (int k = 0; k < 3; ++k) {
        BoardCodeFields fields = deal.fields;
        fields.seed = candidateSeed(deal.fields.seed, k);
        const GeneratedBoard board(fields, dictionary());
        for (const PlacedWord& word : board.words().all()) found.push_back(word.letters);
    }
    const FoundWordSet history(found.begin(), found.end());
    SteppingClock clock(0.01);
    UnseenFirstDeal search(deal, dictionary(), &history, clock);
    search.runToEnd();
    // The dictionary's record of used words is left empty for the board that follows.
    EXPECT_EQ(dictionary().getNumberOfUnusedWords(), dictionary().getNumberOfWords());
    ASSERT_TRUE(search.deal().hasCode());
    int first = 0;
    while (candidateSeed(deal.fields.seed, first) != search.deal().fields.seed) ++first;
    EXPECT_GE(first, 3);
    EXPECT_EQ(search.candidatesDealt(), first + 1);
    // Every candidate before it held a found word; it holds none, and its code deals it.
    for (int k = 0; k <= first; ++k) {
        BoardCodeFields fields = deal.fields;
        fields.seed = candidateSeed(deal.fields.seed, k);
        EXPECT_EQ(foundWordsOn(GeneratedBoard(fields, dictionary()), history) == 0, k == first) << "candidate " << k;
    }
}

/// Every word of the dictionary: no candidate can qualify.
const FoundWordSet& everyWord() {
    static const FoundWordSet all = historyOf(1.0, 1);
    return all;
}

TEST(UnseenFirstDeal, PastItsBudgetTheBoardIsDealtAroundTheFoundWordsWithoutACode) {
    struct Case {
        double msPerRead;
        int candidates;  ///< dealt before the budget is spent
    };
    // The clock is read once as a slice starts and once after each candidate.
    const Case cases[] = {{10, 3}, {7.5, 4}, {1, 30}};
    for (const Case& c : cases) {
        SteppingClock clock(c.msPerRead);
        UnseenFirstDeal search(ordinary(99, 12, 12, DEFAULT_DIRECTIONS), dictionary(), &everyWord(), clock);
        search.runToEnd();
        EXPECT_EQ(search.candidatesDealt(), c.candidates) << c.msPerRead << " ms a read";
        EXPECT_FALSE(search.deal().hasCode());
        EXPECT_EQ(search.deal().aroundWords, &everyWord());
        EXPECT_EQ(search.deal().fields.seed, 99u) << "the board's own seed";
    }
}

TEST(UnseenFirstDeal, AClockThatDoesNotMoveStopsAtTheMostCandidates) {
    SteppingClock frozen(0);
    UnseenFirstDeal search(ordinary(5, 8, 8, {"E", "S"}), dictionary(), &everyWord(), frozen);
    EXPECT_TRUE(search.run(4)) << "a slice never ends on a frozen clock: the cap ends the search";
    EXPECT_EQ(search.candidatesDealt(), UnseenFirstDeal::MOST_CANDIDATES);
    EXPECT_FALSE(search.deal().hasCode());
}

TEST(UnseenFirstDeal, EachTickTakesASliceAndTellsItsProgressUntilTheDealIsHandedOver) {
    // A candidate a millisecond, a slice of 4: the 30 ms budget spreads over eight ticks.
    HandTicks ticks(1);
    auto search = std::make_shared<UnseenFirstDeal>(ordinary(31, 12, 12, DEFAULT_DIRECTIONS), dictionary(), &everyWord(), ticks);
    std::vector<int> progress;
    std::vector<BoardDeal> done;
    UnseenFirstDeal::runEachTick(search, ticks, 4, [&](int percent) { progress.push_back(percent); },
                                 [&](BoardDeal deal) { done.push_back(std::move(deal)); });
    int tickCount = 0;
    while (!ticks.idle() && tickCount < 100) {
        ticks.tick();
        ++tickCount;
    }
    ASSERT_EQ(done.size(), 1u);
    EXPECT_FALSE(done[0].hasCode());
    EXPECT_EQ(tickCount, 7) << "the first slice runs at once, then one a tick";
    ASSERT_EQ(progress.size(), 7u);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    EXPECT_LT(progress.back(), 100);

    // A search let go of between ticks stops and hands nothing over.
    done.clear();
    search = std::make_shared<UnseenFirstDeal>(ordinary(32, 12, 12, DEFAULT_DIRECTIONS), dictionary(), &everyWord(), ticks);
    UnseenFirstDeal::runEachTick(search, ticks, 4, [](int) {}, [&](BoardDeal deal) { done.push_back(std::move(deal)); });
    search.reset();
    ticks.tick();
    EXPECT_TRUE(ticks.idle());
    EXPECT_TRUE(done.empty());

    // A search that ends in its first slice hands its deal over at once.
    const FoundWordSet none;
    search = std::make_shared<UnseenFirstDeal>(ordinary(33, 12, 12, DEFAULT_DIRECTIONS), dictionary(), &none, ticks);
    UnseenFirstDeal::runEachTick(search, ticks, 4, [](int) {}, [&](BoardDeal deal) { done.push_back(std::move(deal)); });
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].fields.seed, 33u);
    EXPECT_TRUE(ticks.idle());
}

// ---- Seeds ----

TEST(BoardSeeds, ARunsBoardsTakeTheSeedsOfItsBatchAndCandidatesStartWithTheBoardsSeed) {
    BoardSeeds seeds(5);
    for (uint64_t i = 0; i < 4; ++i) EXPECT_EQ(seeds.next(), boardSeedInBatch(5, i));
    std::vector<uint32_t> candidates;
    for (int k = 0; k < 50; ++k) {
        const uint32_t seed = candidateSeed(123456, k);
        EXPECT_LE(seed, BoardCodeFields::SEED_MASK);
        EXPECT_EQ(std::count(candidates.begin(), candidates.end(), seed), 0) << "candidate " << k;
        candidates.push_back(seed);
    }
    EXPECT_EQ(candidates[0], 123456u);
    EXPECT_NE(candidateSeed(123457, 1), candidates[1]) << "each board seed has candidates of its own";
}

}  // namespace
}  // namespace wordSearch
