// The word list: marking, counting, sorting with the markers, caching, clipping and scrolling.
#include <gtest/gtest.h>

#include <fstream>

#include "BoardFixture.h"
#include "etc/SwipeControl.h"
#include "platform/display/Bitmap.h"
#include "wordSearch/model/board/Letters.h"

namespace wordSearch {
namespace {

using testing::BoardFixture;

// Each test gets its own board, built from seed 41 with the same settings, so words marked or
// sorted in one test do not reach another. The list exists for use once SetUp has built the board.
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
    // The result says whether the text is on the list, not whether it was newly solved. A second
    // marking also returns true, while the count stays at 1.
    EXPECT_TRUE(list().markAsSolved(word, false));
    EXPECT_EQ(list().getSolvedNumberOfWords(), 1);
    EXPECT_TRUE(list().getWordController(word)->isSolved());
    EXPECT_FALSE(list().areAllSolved());
}

TEST_F(WordList, TheListIsOneCachedImageWithTheMarkersAboveIt) {
    const auto& panel = list().getPanelClip();
    // An entry has no parent because the panel shows it through the cached image. One left among
    // the panel's children would be drawn a second time over its own picture.
    for (const auto& word : f.words()) EXPECT_EQ(word->getClip()->parent(), nullptr);
    const auto marker = f.words()[1]->getSolvedMarker();
    list().markAsSolved(f.words()[1]->getWord(), false);
    EXPECT_EQ(marker->parent(), panel.get());
    // Children are drawn in index order, so the highest index puts the marker on top. Below the
    // image, the entry's picture could cover it.
    EXPECT_EQ(panel->getChildIndex(marker.get()), panel->numChildren() - 1);
    EXPECT_TRUE(marker->visible());
}

/// The list's image (the panel's one Bitmap) and how many of its pixels hold any ink.
struct ListImage {
    platform::BitmapDataPtr data;
    long inked = 0;
};
// Searches the panel's direct children only. With no Bitmap among them it returns null data and a
// count of 0, which the callers check before reading sizes.
ListImage listImage(const platform::MovieClip& panel) {
    ListImage image;
    for (const auto& child : panel.children()) {
        if (auto* bitmap = dynamic_cast<const platform::Bitmap*>(child.get())) image.data = bitmap->bitmapData();
    }
    if (!image.data) return image;
    // The top byte of a pixel is its alpha, so a pixel counts as inked whatever its colour, and
    // the faint edge of a letter counts as much as its middle.
    for (int y = 0; y < image.data->height(); ++y)
        for (int x = 0; x < image.data->width(); ++x)
            if (image.data->getPixel32(x, y) >> 24) ++image.inked;
    return image;
}

TEST_F(WordList, TheImageIsMadeAtTheWindowsScaleAndAgainWhenThatChanges) {
    const auto& panel = list().getPanelClip();
    // One word is solved before the scale changes, so that each remade image has a marker it could
    // wrongly cover or drop.
    list().markAsSolved(f.words()[1]->getWord(), false);
    const auto marker = f.words()[1]->getSolvedMarker();
    const ListImage design = listImage(*panel);
    ASSERT_TRUE(design.data);
    EXPECT_EQ(design.data->pixelScale(), 1);
    ASSERT_GT(design.inked, 0);

    // The last step goes back to 1, so the image must also shrink again: a list that only remade
    // its image for larger scales would fail there.
    for (double scale : {1.5, 2.0, 1.0}) {
        SCOPED_TRACE(scale);
        f.world.stage().setContentsScaleFactor(scale);
        const ListImage made = listImage(*panel);
        ASSERT_TRUE(made.data);
        EXPECT_EQ(made.data->pixelScale(), scale);
        // The cast drops any fraction: a design width of 311 at scale 1.5 is 466.5, and 466 pixels
        // are expected.
        EXPECT_EQ(made.data->width(), static_cast<int>(design.data->width() * scale));
        EXPECT_EQ(made.data->height(), static_cast<int>(design.data->height() * scale));
        // The same words, in about scale² as many pixels.
        const double ratio = double(made.inked) / double(design.inked) / (scale * scale);
        // At scale 2 the words should cover about four times the pixels, which gives a ratio near
        // 1. Words drawn at their old size in the larger image would give about 0.25. The margin
        // leaves room for letter edges that fall differently on the pixels.
        EXPECT_GT(ratio, 0.8);
        EXPECT_LT(ratio, 1.25);
        for (const auto& word : f.words()) EXPECT_EQ(word->getClip()->parent(), nullptr) << "entries live in the image";
        EXPECT_EQ(marker->parent(), panel.get());
        EXPECT_EQ(panel->getChildIndex(marker.get()), panel->numChildren() - 1) << "the marker stays above the image";
    }

    // A list emptied for the next board keeps its image until its words are all added.
    list().restart();
    const auto kept = listImage(*panel).data;
    f.world.stage().setContentsScaleFactor(1.5);
    // Compares the image object, not its contents: with the list emptied, a change of scale must
    // not replace the picture still on show with a blank one.
    EXPECT_EQ(listImage(*panel).data, kept);
}

TEST_F(WordList, SortingKeepsEveryMarkerBesideItsWord) {
    // Two solved words some way apart in the list give the sorts markers that have to move, while
    // the others show that unsolved words gain none.
    list().markAsSolved(f.words()[0]->getWord(), false);
    list().markAsSolved(f.words()[3]->getWord(), false);
    // The sorts run one after the other on the same list, so the second starts from the
    // alphabetical order and must move entries and markers again.
    for (auto sort : {&WordListPanelController::sortListByAlphabet, &WordListPanelController::sortListByLength}) {
        (list().*sort)();
        for (size_t i = 1; i < f.words().size(); ++i) {
            // The words are read afresh after each sort, since their order here is the order of
            // the list. The alphabetical check is strict and so also rules out duplicates; the
            // length check allows ties.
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
            // Entries are stacked without gaps: with entries 32 units high, the one at index 3
            // starts at 96. Its marker is placed from the same value plus the word's own offset.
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
    // Waits long enough for a scroll to show itself, so that the unchanged position below means
    // something.
    f.world.ticks(60);
    EXPECT_DOUBLE_EQ(panel->y(), rest);  // no scrolling when asked not to
    // The last word is already solved, so the one before it is used. It too lies far below the
    // visible area and needs a scroll to be seen.
    const auto& other = *f.words()[f.words().size() - 2];
    list().markAsSolved(other.getWord(), true);
    f.world.ticks(100);
    // Scrolling up the list moves the panel to a smaller y. With 23 entries of 32 units, 736 in
    // all, the limit below is rest + 352 - 40 - 736, or 424 units above the starting place.
    EXPECT_LT(panel->y(), rest);
    // The bottom never rises more than 40 units above the bottom of the visible area.
    EXPECT_GE(panel->y(), rest + 352 - 40 - panel->height() - 1e-9);
}

TEST_F(WordList, EntriesOutsideTheVisibleAreaAreNeitherShownNorHitNorMeasured) {
    const auto container = std::dynamic_pointer_cast<platform::MovieClip>(f.screen->getChildByName("mc_wordListPanel"));
    ASSERT_TRUE(container);
    const auto& panel = list().getPanelClip();
    // The clipping belongs to the panel's parent, which stays put while the panel scrolls inside
    // it.
    const auto* view = panel->parent();
    ASSERT_TRUE(view && view->scrollRect());
    EXPECT_EQ(*view->scrollRect(), (platform::Rectangle{0, 0, 310, 352}));
    // 23 entries reach far below the list's own 380 units, which stay its size.
    ASSERT_GT(panel->height(), 352);
    // Were the clipped entries measured, the container would grow with the number of words, and
    // anything laid out by its height would shift.
    EXPECT_DOUBLE_EQ(container->height(), container->getChildByName("mc_back")->height());
    // A point over the hidden part of the list, just below its panel, is not the list's.
    const platform::Point below = view->localToGlobal({150, 352 + 20});
    platform::DisplayObject* target = f.world.stage().hitTarget(below.x, below.y);
    // Hitting nothing, or something else on the screen, is fine here; only a target inside the
    // panel is wrong. The point at y = 100 below shows that the same test does find the list where
    // it is visible.
    EXPECT_FALSE(target && panel->contains(target));
    const platform::Point inside = view->localToGlobal({150, 100});
    target = f.world.stage().hitTarget(inside.x, inside.y);
    EXPECT_TRUE(target && panel->contains(target));
}

// Every 15-letter word of the shipped dictionary fits its entry's box, at no less than the
// smallest size; a short word keeps the template's size.
TEST(WordListEntry, EveryLongestWordFitsItsBoxAndAShortOneKeepsItsSize) {
    testing::HeadlessWorld world(3);
    std::vector<std::string> rows;
    std::ifstream in(std::string(WS_TEST_ASSET_DIR) + "/dictionary/dictionaryclean.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.size() == 15) rows.push_back(toUpperCase(line));
    }
    // Without this check a missing or empty dictionary would leave the loop below with nothing to
    // test.
    ASSERT_GT(rows.size(), 50u);
    // Pads the short word to 15 letters because each row fills a grid 15 tiles wide. Only its
    // first three tiles are used, which makes the word CAT.
    rows.push_back("CATXXXXXXXXXXXX");
    BoardState state;
    TileGrid grid;
    testing::makeBareGrid(grid, state, static_cast<int>(rows.size()), 15);
    testing::setGridRows(grid, rows);
    // Row r starts at tile r * 15, so row 2 begins at index 30. The state gets the matching place
    // and step first, because the controller is built on the index that addWord returns.
    const auto entryOf = [&](size_t row, int length) {
        std::vector<TileController*> run;
        for (int i = 0; i < length; ++i) run.push_back(grid.at(static_cast<int>(row) * 15 + i));
        const int index = state.addWord({static_cast<int>(row), 0}, {1, 0}, length);
        return std::make_unique<WordController>(state, index, run, world.library().instantiate("WordPanel"));
    };
    const auto fieldOf = [](const WordController& word) {
        return std::dynamic_pointer_cast<platform::TextField>(word.getClip()->getChildByName("textField_word"));
    };
    int shrunk = 0;
    // Stops one short of the end: the last row is the padded one and is checked separately.
    for (size_t row = 0; row + 1 < rows.size(); ++row) {
        const auto word = entryOf(row, 15);
        const auto field = fieldOf(*word);
        EXPECT_LE(field->textWidth(), field->boxWidth() - 4) << word->getWord();
        EXPECT_GE(field->format().size, WordController::MIN_WORD_TEXT_SIZE) << word->getWord();
        if (field->format().size < 21) ++shrunk;
    }
    // At least one word has to shrink, or the checks on the smallest size would pass without the
    // fitting ever being used.
    EXPECT_GT(shrunk, 0) << "the widest words are set smaller";
    EXPECT_DOUBLE_EQ(fieldOf(*entryOf(rows.size() - 1, 3))->format().size, 21);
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
    wordSearch::Random random(1);
    BoardState state;
    // The list works on its records alone here, without a clip to draw in. With no words nothing
    // is left unsolved, so areAllSolved() is true while every request for a word to point at comes
    // back empty.
    WordListPanelController list(nullptr, false, state, random, nullptr);
    EXPECT_TRUE(list.areAllSolved());
    EXPECT_FALSE(list.showHint());
    EXPECT_FALSE(list.showFinder());
    EXPECT_EQ(list.getUnsolvedWordController(), nullptr);
    EXPECT_FALSE(list.isOnWordsList({}));
    EXPECT_TRUE(list.getSaveData().empty());
}

TEST(WordListRecords, AListedRunIsOnTheListAndSavedWithItsPlaceAndStep) {
    wordSearch::Random random(1);
    BoardState state;
    TileGrid grid;
    testing::makeBareGrid(grid, state, 1, 7);
    testing::setGridRows(grid, {"CATALOG"});
    WordListPanelController list(nullptr, false, state, random, nullptr);
    std::vector<TileController*> run;
    for (int i = 0; i < 7; ++i) run.push_back(grid.at(i));
    // The word's text, place and step are all worked out from the run of tiles: seven tiles from
    // row 0, column 0, one column apart, save as 0, 0 and 1, 0, with the word not yet solved.
    list.addWord(run);
    EXPECT_TRUE(list.isOnWordsList(run));
    const auto records = list.getSaveData();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (WordSaveRecord{"CATALOG", 0, 0, 1, 0, false}));
}

}  // namespace
}  // namespace wordSearch
