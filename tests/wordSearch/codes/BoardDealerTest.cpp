// What new boards are dealt from: candidate seeds for unseen words, a chosen list, codes read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "../puzzle/BoardFixture.h"
#include "platform/services/Files.h"
#include "wordSearch/model/board/Letters.h"
#include "wordSearch/model/codes/BoardDealer.h"
#include "wordSearch/model/codes/WordListFingerprint.h"
#include "wordSearch/model/wordlists/WordListLibrary.h"
#include "wordSearch/model/words/ListWordSource.h"

namespace wordSearch::testing {
namespace {

constexpr const char* FRUIT = "apple\nbanana\ncherry\nlemon\nmango\norange\npapaya\npeach\n";

class BoardDealerTest : public ::testing::Test {
protected:
    BoardDealerTest() {
        f.configure(10, 10, {"E", "S", "SE"});
        std::filesystem::remove_all(mListFolder);
        std::filesystem::create_directories(mListFolder);
    }
    ~BoardDealerTest() override { std::filesystem::remove_all(mListFolder); }
    BoardDealer dealer(wordSearch::Random& random) { return BoardDealer(*f.settings, *f.history, *f.dictionary, lists, random); }
    int unseen(const BoardCodeFields& fields) {
        const auto& found = f.history->getArrayOFoundWords();
        int n = 0;
        for (const DealtWord& w : dealBoard(fields, *f.dictionary).words)
            n += std::find(found.begin(), found.end(), toUpperCase(w.text)) == found.end();
        return n;
    }

    BoardFixture f{31};
    // The lists' own folder: test processes running side by side share the fixture's.
    std::filesystem::path mListFolder =
        std::filesystem::temp_directory_path() / ("ws-dealer-lists-" + std::to_string(::getpid()));
    platform::Storage mListStorage{mListFolder};
    WordListLibrary lists{mListStorage};
};

TEST_F(BoardDealerTest, TheCandidateWithTheMostUnseenWordsIsKept) {
    // The history holds every word of the first two candidates' boards.
    wordSearch::Random peek(77);
    std::vector<uint32_t> seeds;
    for (int i = 0; i < BoardDealer::CANDIDATE_SEEDS; ++i) seeds.push_back(drawBoardSeed(peek));
    BoardCodeFields fields = boardFieldsFromSettings(*f.settings);
    fields.fingerprint = f.dictionary->fingerprint();
    for (int i = 0; i < 2; ++i) {
        fields.seed = seeds[static_cast<size_t>(i)];
        for (const DealtWord& w : dealBoard(fields, *f.dictionary).words) f.history->addToNewlyFoundWordsArray(toUpperCase(w.text));
    }
    f.history->moveNewlyFoundWordsToRegularList();
    std::vector<int> counts;
    for (uint32_t seed : seeds) {
        fields.seed = seed;
        counts.push_back(unseen(fields));
    }
    const auto best = static_cast<size_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    ASSERT_GE(best, 2u);
    wordSearch::Random random(77);
    const BoardDeal deal = dealer(random).dealNewBoard();
    EXPECT_EQ(deal.fields.seed, seeds[best]);
    EXPECT_EQ(deal.fields.source, WordSourceKind::Dictionary);
    EXPECT_EQ(deal.fields.fingerprint, f.dictionary->fingerprint());
    EXPECT_FALSE(deal.words);
    // The choice never changes what a seed deals: the code deals the chosen board.
    EXPECT_EQ(dealer(random).dealCode(*BoardCode::encode(deal.fields)).deal->fields, deal.fields);
}

TEST_F(BoardDealerTest, AChosenListDealsFromItsWordsWhenEnoughFit) {
    std::string why;
    const int slot = *lists.keep("fruit", FRUIT, why);
    f.settings->setState(GameState::STATE_WORD_SOURCE, slot);
    wordSearch::Random random(5);
    BoardDeal deal = dealer(random).dealNewBoard();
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
    EXPECT_EQ(dealer(random).dealNewBoard().fields.source, WordSourceKind::Dictionary);
    f.configure(6, 4, {"E"});
    EXPECT_EQ(dealer(random).dealNewBoard().fields.source, WordSourceKind::PlayerList);
}

TEST_F(BoardDealerTest, CodesOfOtherWordListsAreRefusedWithAReason) {
    wordSearch::Random random(9);
    BoardCodeFields fields = boardFieldsFromSettings(*f.settings);
    fields.seed = 1234;
    fields.fingerprint = f.dictionary->fingerprint() ^ 1;
    EXPECT_EQ(dealer(random).dealCode(*BoardCode::encode(fields)).message,
              "This code was dealt from another version of the game's word list");
    fields.source = WordSourceKind::PlayerList;
    fields.fingerprint = wordListFingerprint(cleanWordList(FRUIT).words);
    const CodeDeal missing = dealer(random).dealCode(*BoardCode::encode(fields));
    EXPECT_FALSE(missing.deal);
    EXPECT_EQ(missing.message, "This code was dealt from a word list that is not kept here: add that list first");
    std::string why;
    lists.keep("fruit", FRUIT, why);
    const CodeDeal kept = dealer(random).dealCode(*BoardCode::encode(fields));
    ASSERT_TRUE(kept.deal);
    EXPECT_TRUE(kept.deal->words);
    EXPECT_FALSE(dealer(random).dealCode("nonsense").deal);
}

TEST_F(BoardDealerTest, ASavedListBoardStaysOutOfTheHistoryWhenContinued) {
    std::string why;
    f.settings->setState(GameState::STATE_WORD_SOURCE, *lists.keep("fruit", FRUIT, why));
    wordSearch::Random random(6);
    f.board->setNextDeal(dealer(random).dealNewBoard());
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
