// The word list: marking, counting, sorting with the markers, caching, clipping and scrolling.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "etc/SwipeControl.h"

namespace wordSearch {
namespace {

using testing::BoardFixture;

class WordList : public ::testing::Test {
protected:
    void SetUp() override {
        f.configure(12, 12, {"E", "S", "NE", "SE"});
        f.buildBoard();
    }
    WordListPanelController& list() { return f.board->getWordList(); }
    BoardFixture f{41};
};

TEST_F(WordList, MarkingCountsEachWordOnceAndRefusesUnlistedText) {
    const std::string word = f.words()[2]->getWord();
    EXPECT_FALSE(list().markAsSolved("NOTAWORDATALL", false));
    EXPECT_EQ(list().getSolvedNumberOfWords(), 0);
    EXPECT_TRUE(list().markAsSolved(word, false));
    EXPECT_TRUE(list().markAsSolved(word, false));
    EXPECT_EQ(list().getSolvedNumberOfWords(), 1);
    EXPECT_TRUE(list().getWordController(word)->isSolved());
    EXPECT_FALSE(list().areAllSolved());
}

TEST_F(WordList, TheListIsOneCachedImageWithTheMarkersAboveIt) {
    const auto& panel = list().getPanelClip();
    for (const auto& word : f.words()) EXPECT_EQ(word->getClip()->parent(), nullptr);
    const auto marker = f.words()[1]->getSolvedMarker();
    list().markAsSolved(f.words()[1]->getWord(), false);
    EXPECT_EQ(marker->parent(), panel.get());
    EXPECT_EQ(panel->getChildIndex(marker.get()), panel->numChildren() - 1);
    EXPECT_TRUE(marker->visible());
}

TEST_F(WordList, SortingKeepsEveryMarkerBesideItsWord) {
    list().markAsSolved(f.words()[0]->getWord(), false);
    list().markAsSolved(f.words()[3]->getWord(), false);
    for (auto sort : {&WordListPanelController::sortListByAlphabet, &WordListPanelController::sortListByLength}) {
        (list().*sort)();
        for (size_t i = 1; i < f.words().size(); ++i) {
            const auto& a = *f.words()[i - 1];
            const auto& b = *f.words()[i];
            if (sort == &WordListPanelController::sortListByAlphabet) {
                EXPECT_LT(a.getWord(), b.getWord());
            } else {
                EXPECT_GE(a.getWord().size(), b.getWord().size());
            }
        }
        for (size_t i = 0; i < f.words().size(); ++i) {
            const auto& word = *f.words()[i];
            const double entryY = static_cast<double>(i) * word.getClip()->height();
            EXPECT_DOUBLE_EQ(word.getClip()->y(), entryY);
            if (word.isSolved()) {
                EXPECT_DOUBLE_EQ(word.getSolvedMarker()->y(), entryY + word.getMarkerYPos());
                EXPECT_EQ(word.getSolvedMarker()->parent(), list().getPanelClip().get());
            } else {
                EXPECT_EQ(word.getSolvedMarker()->parent(), nullptr);
            }
        }
    }
}

TEST_F(WordList, ALongListIsClippedAndScrollsToAFoundWord) {
    // 23 entries of 32 units do not fit in the 352-unit area.
    ASSERT_TRUE(list().isClipped());
    EXPECT_TRUE(f.board->isWordListPanelClipped());
    const auto& panel = list().getPanelClip();
    const double rest = panel->y();
    const auto& last = *f.words().back();
    list().markAsSolved(last.getWord(), false);
    f.world.ticks(60);
    EXPECT_DOUBLE_EQ(panel->y(), rest);  // no scrolling when asked not to
    const auto& other = *f.words()[f.words().size() - 2];
    list().markAsSolved(other.getWord(), true);
    f.world.ticks(100);
    EXPECT_LT(panel->y(), rest);
    // The bottom never rises more than 40 units above the bottom of the visible area.
    EXPECT_GE(panel->y(), rest + 352 - 40 - panel->height() - 1e-9);
}

TEST(WordListShort, AShortListHidesBothArrows) {
    BoardFixture small(42);
    small.configure(5, 4, {"E"});
    small.buildBoard();
    auto container = std::dynamic_pointer_cast<platform::MovieClip>(small.screen->getChildByName("mc_wordListPanel"));
    EXPECT_FALSE(small.board->getWordList().isClipped());
    EXPECT_FALSE(container->getChildByName("btn_up")->visible());
    EXPECT_FALSE(container->getChildByName("btn_down")->visible());
}

TEST(WordListEmpty, AnEmptyListHasEverythingFoundAndNothingToPick) {
    platform::Random random(1);
    WordListPanelController list(nullptr, false, random, nullptr);
    EXPECT_TRUE(list.areAllSolved());
    EXPECT_FALSE(list.showHint());
    EXPECT_FALSE(list.showFinder());
    EXPECT_EQ(list.getUnsolvedWordController(), nullptr);
    EXPECT_FALSE(list.isOnWordsList({}));
    EXPECT_TRUE(list.getSaveData().empty());
}

TEST(WordListRules, NoWordEqualToOrInsideOrAroundAListedWordMayJoin) {
    platform::Random random(1);
    TileGrid grid;
    testing::makeBareGrid(grid, 1, 7);
    testing::setGridRows(grid, {"CATALOG"});
    WordListPanelController list(nullptr, false, random, nullptr);
    std::vector<TileController*> run;
    for (int i = 0; i < 7; ++i) run.push_back(grid.at(i));
    list.addWord(run);
    struct Case { const char* word; bool portion; bool conflicting; };
    const Case cases[] = {{"cat", true, false}, {"log", true, false}, {"catalog", true, true},
                          {"catalogs", false, true}, {"dog", false, false}, {"CaTaLoG", true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(list.containsPortionOfWordAlreadyOnList(c.word), c.portion) << c.word;
        EXPECT_EQ(list.isConflicting(c.word), c.conflicting) << c.word;
    }
    EXPECT_TRUE(list.isOnWordsList(run));
    const auto records = list.getSaveData();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (WordSaveRecord{"CATALOG", 0, 0, 1, 0, false}));
}

}  // namespace
}  // namespace wordSearch
