// What new boards are dealt from: the run's seeds with unseen words first, a chosen list, codes
// read back; and a board dealt around the found words, which has no code, on the board.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "../puzzle/BoardFixture.h"
#include "platform/services/Files.h"
#include "wordSearch/model/board/Letters.h"
#include "wordSearch/model/codes/BoardDealer.h"
#include "wordSearch/model/codes/GeneratedBoard.h"
#include "wordSearch/model/codes/WordListFingerprint.h"
#include "wordSearch/model/persistence/BoardSnapshot.h"
#include "wordSearch/model/services/Clock.h"
#include "wordSearch/model/themes/ThemeLibrary.h"
#include "wordSearch/model/wordlists/WordListLibrary.h"
#include "wordSearch/model/words/ListWordSource.h"

namespace wordSearch::testing {
namespace {

// One word per line. The line break after the last word matters too, since a test looks up each
// board word together with its line break.
constexpr const char* FRUIT = "apple\nbanana\ncherry\nlemon\nmango\norange\npapaya\npeach\n";

/// A millisecond each time it is read: the search's budget allows about thirty candidates.
class CountingClock : public Clock {
public:
    double milliseconds() const override { return mNow++; }

private:
    mutable double mNow = 0;
};

class BoardDealerTest : public ::testing::Test {
protected:
    BoardDealerTest() {
        f.configure(10, 10, {"E", "S", "SE"});
        std::filesystem::remove_all(mListFolder);
        std::filesystem::create_directories(mListFolder);
    }
    ~BoardDealerTest() override { std::filesystem::remove_all(mListFolder); }
    BoardDealer dealer(uint64_t runSeed) {
        return BoardDealer(*f.settings, *f.history, *f.dictionary, lists, themes, runSeed, clock);
    }
    /// Every word of the board that `fields` deals joins the history.
    void find(const BoardCodeFields& fields) {
        for (const DealtWord& w : dealBoard(fields, *f.dictionary).words) f.history->addToNewlyFoundWordsArray(toUpperCase(w.text));
        f.history->moveNewlyFoundWordsToRegularList();
    }
    int foundOnBoard() {
        int n = 0;
        for (const auto& word : f.words()) n += f.history->getArrayOFoundWords().contains(word->getWord());
        return n;
    }

    BoardFixture f{31};
    CountingClock clock;
    // The lists' own folder: test processes running side by side share the fixture's.
    std::filesystem::path mListFolder =
        std::filesystem::temp_directory_path() / ("ws-dealer-lists-" + std::to_string(::getpid()));
    platform::Storage mListStorage{mListFolder};
    WordListLibrary lists{mListStorage};
    ThemeLibrary themes;
};

TEST_F(BoardDealerTest, OrdinaryBoardsTakeTheRunsSeedsInOrder) {
    BoardDealer fresh = dealer(77);
    BoardSeeds seeds(77);
    for (int i = 0; i < 3; ++i) {
        const BoardDeal deal = fresh.dealNewBoard();
        EXPECT_EQ(deal.fields.seed, seeds.next()) << "board " << i;
        EXPECT_TRUE(deal.hasCode());
        EXPECT_EQ(deal.fields.source, WordSourceKind::Dictionary);
        EXPECT_EQ(deal.fields.fingerprint, f.dictionary->fingerprint());
        EXPECT_EQ(deal.fields.size, 10);
        EXPECT_FALSE(deal.words);
    }
}

TEST_F(BoardDealerTest, ABoardWhoseWordsWereAllFoundGivesWayToACandidateWithNone) {
    BoardCodeFields fields = boardFieldsFromSettings(*f.settings);
    fields.fingerprint = f.dictionary->fingerprint();
    fields.seed = BoardSeeds(78).next();
    find(fields);
    const BoardDeal deal = dealer(78).dealNewBoard();
    ASSERT_TRUE(deal.hasCode());
    EXPECT_NE(deal.fields.seed, fields.seed);
    int candidate = 1;
    while (candidate < 100 && candidateSeed(fields.seed, candidate) != deal.fields.seed) ++candidate;
    EXPECT_LT(candidate, 100) << "a candidate of the board's own seed";
    // On the board: none of its words was found, and its code deals it anywhere.
    f.board->setNextDeal(deal);
    f.buildBoard();
    EXPECT_GT(f.board->getNumberOfWords(), 3);
    EXPECT_EQ(foundOnBoard(), 0);
    EXPECT_FALSE(f.board->isDealtAroundFoundWords());
    EXPECT_EQ(f.board->getBoardCode(), *BoardCode::encode(deal.fields));
    EXPECT_EQ(dealer(1).dealCode(f.board->getBoardCode()).deal->fields, deal.fields);
}

TEST_F(BoardDealerTest, ABoardDealtAroundTheFoundWordsHasNoCode) {
    // Every word of the dictionary found: no candidate can qualify.
    for (int length = 3; length <= 15; ++length)
        for (const std::string& word : f.dictionary->bucket(length)) f.history->addToNewlyFoundWordsArray(toUpperCase(word));
    f.history->moveNewlyFoundWordsToRegularList();
    const BoardDeal deal = dealer(79).dealNewBoard();
    EXPECT_FALSE(deal.hasCode());
    EXPECT_EQ(deal.aroundWords, &f.history->getArrayOFoundWords());
    EXPECT_EQ(deal.fields.seed, BoardSeeds(79).next()) << "the board's own seed";
    f.board->setNextDeal(deal);
    f.buildBoard();
    ASSERT_TRUE(f.board->isReady());
    EXPECT_EQ(f.board->getBoardCode(), "");
    EXPECT_FALSE(f.board->getBoardCodeFields());
    EXPECT_TRUE(f.board->isDealtAroundFoundWords());
    // The board is the one the found-words rule deals from the board's seed, and a game saved
    // from it keeps no code.
    EXPECT_EQ(f.board->getDealtBoard().letters,
              GeneratedBoard(deal.fields, *f.dictionary, deal.aroundWords).letters().rowTexts());
    const auto record = BoardSnapshot::fromValue(f.board->getSaveData());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->boardCode, "");
    // The next board from a code has one again.
    BoardCodeFields coded = deal.fields;
    f.board->setNextDeal({coded, nullptr});
    f.buildBoard();
    EXPECT_FALSE(f.board->isDealtAroundFoundWords());
    EXPECT_EQ(f.board->getBoardCode(), *BoardCode::encode(coded));
}

TEST_F(BoardDealerTest, AChosenListDealsFromItsWordsWhenEnoughFit) {
    std::string why;
    const int slot = *lists.keep("fruit", FRUIT, why);
    f.settings->setState(GameState::STATE_WORD_SOURCE, slot);
    // A list has no history: its boards are history-blind even with every list word found.
    for (const std::string& word : cleanWordList(FRUIT).words) f.history->addToNewlyFoundWordsArray(word);
    f.history->moveNewlyFoundWordsToRegularList();
    const std::shared_ptr<UnseenFirstDeal> search = dealer(5).startNewBoard();
    EXPECT_TRUE(search->isDone());
    EXPECT_EQ(search->candidatesDealt(), 0);
    EXPECT_EQ(search->deal().fields.seed, BoardSeeds(5).next());
    BoardDeal deal = search->deal();
    EXPECT_TRUE(deal.hasCode());
    EXPECT_EQ(deal.fields.source, WordSourceKind::PlayerList);
    ASSERT_TRUE(lists.find(slot));
    EXPECT_EQ(deal.fields.fingerprint, lists.find(slot)->fingerprint);
    ASSERT_TRUE(deal.words);
    // Played on the board: list words only, and none of them enters the history.
    f.board->setNextDeal(deal);
    f.buildBoard();
    EXPECT_FALSE(f.board->countsTowardHistory());
    for (const auto& word : f.words())
        EXPECT_NE(std::string(FRUIT).find(toLowerCase(word->getWord()) + "\n"), std::string::npos) << word->getWord();
    f.find(*f.words().front());
    EXPECT_TRUE(f.words().front()->isSolved());
    EXPECT_TRUE(f.history->getArrayOfNewlyFoundWords().empty());
    // A list with fewer than three words that fit the grid: the built-in words are used.
    f.settings->setState(GameState::STATE_WORD_SOURCE, *lists.keep("long", "banana\ncherry\napple\npapaya\n", why));
    f.configure(5, 4, {"E"});
    EXPECT_EQ(dealer(6).dealNewBoard().fields.source, WordSourceKind::Dictionary);
    f.configure(6, 4, {"E"});
    EXPECT_EQ(dealer(6).dealNewBoard().fields.source, WordSourceKind::PlayerList);
}

TEST_F(BoardDealerTest, CodesOfOtherWordListsAreRefusedWithAReason) {
    BoardCodeFields fields = boardFieldsFromSettings(*f.settings);
    fields.seed = 1234;
    fields.fingerprint = f.dictionary->fingerprint() ^ 1;
    EXPECT_EQ(dealer(9).dealCode(*BoardCode::encode(fields)).message,
              "This code was dealt from another version of the game's word list");
    fields.source = WordSourceKind::PlayerList;
    fields.fingerprint = wordListFingerprint(cleanWordList(FRUIT).words);
    const CodeDeal missing = dealer(9).dealCode(*BoardCode::encode(fields));
    EXPECT_FALSE(missing.deal);
    EXPECT_EQ(missing.message, "This code was dealt from a word list that is not kept here: add that list first");
    std::string why;
    lists.keep("fruit", FRUIT, why);
    const CodeDeal kept = dealer(9).dealCode(*BoardCode::encode(fields));
    ASSERT_TRUE(kept.deal);
    EXPECT_TRUE(kept.deal->words);
    EXPECT_FALSE(dealer(9).dealCode("nonsense").deal);
}

TEST_F(BoardDealerTest, ASavedListBoardStaysOutOfTheHistoryWhenContinued) {
    std::string why;
    f.settings->setState(GameState::STATE_WORD_SOURCE, *lists.keep("fruit", FRUIT, why));
    f.board->setNextDeal(dealer(6).dealNewBoard());
    f.buildBoard();
    const std::string code = f.board->getBoardCode();
    f.find(*f.words().front());
    f.world.ticks(GameAreaController::RELEASE_WAIT_TICKS + 2);
    f.savedGames->saveGame(f.board->getSaveData(), 1);
    f.buildBoard(true, 1);
    EXPECT_EQ(f.board->getBoardCode(), code);
    EXPECT_FALSE(f.board->countsTowardHistory());
    EXPECT_TRUE(f.history->getArrayOfNewlyFoundWords().empty());
}

}  // namespace
}  // namespace wordSearch::testing
