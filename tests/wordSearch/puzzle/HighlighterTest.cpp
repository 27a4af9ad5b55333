// The highlighter: which tiles a selection holds, which piece each tile shows, found-word liners.
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace wordSearch {
namespace {

using testing::BoardFixture;

// One pointer path and what must come of it. Cells are row first, but state names put the column
// step first, with m1 for -1: column_up goes from row 4 to row 2, so its first piece is
// start_0_m1. The last piece points back along the run, here start_0_1.
struct SelectionCase {
    const char* name;
    Cell start;
    Cell end;
    std::vector<Cell> cells;
    // An input handed to pieceStates, not a result the test checks. When it is false, each cell
    // shows the lone piece start_0_0.
    bool straight;
    // One state per entry of cells, in the same order from start to end.
    std::vector<std::string> states;
};

class SelectionShape : public ::testing::TestWithParam<SelectionCase> {};

// The pieces are computed from the traced cells, not from the expected ones, so a wrong trace can
// fail both checks.
TEST_P(SelectionShape, HoldsTheRunAndShowsItsPieces) {
    const SelectionCase& c = GetParam();
    const auto cells = traceSelection(c.start, c.end);
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(pieceStates(cells, c.straight), c.states);
}

// The bent case expects one cell per column, the longer axis: from {0, 0} to {1, 3} the row passes
// 0, 1/3, 2/3 and 1, which round to 0, 0, 1 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionShape,
    ::testing::Values(
        SelectionCase{"lone", {3, 3}, {3, 3}, {{3, 3}}, true, {"start_0_0"}},
        SelectionCase{"row", {2, 2}, {2, 6}, {{2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}}, true,
                      {"start_1_0", "d_1_0", "d_1_0", "d_1_0", "start_m1_0"}},
        SelectionCase{"up_left", {5, 5}, {2, 2}, {{5, 5}, {4, 4}, {3, 3}, {2, 2}}, true,
                      {"start_m1_m1", "d_m1_m1", "d_m1_m1", "start_1_1"}},
        SelectionCase{"column_up", {4, 1}, {2, 1}, {{4, 1}, {3, 1}, {2, 1}}, true,
                      {"start_0_m1", "d_0_m1", "start_0_1"}},
        SelectionCase{"pair", {0, 0}, {1, 1}, {{0, 0}, {1, 1}}, true, {"start_1_1", "start_m1_m1"}},
        SelectionCase{"bent", {0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}, false,
                      {"start_0_0", "start_0_0", "start_0_0", "start_0_0"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Tests here pick tiles by row and column on an 8 by 8 board and compare with what those tiles
// report, so it does not matter which letters the board holds.
class HighlighterOnBoard : public ::testing::Test {
protected:
    void SetUp() override {
        f.configure(8, 8, {"E"});
        f.buildBoard();
    }
    TileController* tile(int r, int c) const { return f.board->getTileControllerAtRowAndColumn(r, c); }
    // A state without a child of that name counts as not shown. Just the child's own visible flag
    // is read, not whether its clip is on a layer.
    bool shows(const platform::MovieClipPtr& clip, const std::string& state) const {
        auto child = clip->getChildByName("mc_" + state);
        return child && child->visible();
    }
    BoardFixture f{31};
};

TEST_F(HighlighterOnBoard, ABentSelectionIsNotValidAndAStraightOneIs) {
    HighlightController& h = *f.board->getHighlighter();
    h.startHighlighting(tile(0, 0));
    h.highlightTo(tile(1, 3));
    EXPECT_FALSE(h.isValidHighlight());
    EXPECT_EQ(h.getHighlighterTileControllersArray().size(), 4u);
    // The start stays at (0, 0) and only the end moves. Four tiles are held before and after, so
    // piece 0 must drop start_0_0 when it takes on start_1_1.
    h.highlightTo(tile(3, 3));
    EXPECT_TRUE(h.isValidHighlight());
    EXPECT_TRUE(shows(h.pieces()[0], "start_1_1"));
    EXPECT_FALSE(shows(h.pieces()[0], "start_0_0"));
    EXPECT_EQ(h.getHighlightedWord(),
              tile(0, 0)->getValue() + tile(1, 1)->getValue() + tile(2, 2)->getValue() + tile(3, 3)->getValue());
}

TEST_F(HighlighterOnBoard, ShrinkingDetachesThePiecesNoLongerUsed) {
    HighlightController& h = *f.board->getHighlighter();
    const auto& layer = f.board->getLayers().highlightLayer();
    h.startHighlighting(tile(2, 2));
    h.highlightTo(tile(2, 6));
    // Stops the test on a mismatch, because the lines below index pieces 0 to 4.
    ASSERT_EQ(h.piecesInUse(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(h.pieces()[static_cast<size_t>(i)]->parent(), layer.get());
    // Pieces sit on their tiles, at the tiles' scale.
    EXPECT_EQ(h.pieces()[4]->x(), tile(2, 6)->getXPosition());
    EXPECT_DOUBLE_EQ(h.pieces()[4]->scaleX(), tile(2, 6)->getScalingFactor());
    // Going from five tiles to two leaves pieces 2 to 4 in the array without a parent. Piece 1 was
    // in the middle of the run and now ends it, so it must face back to the left.
    h.highlightTo(tile(2, 3));
    EXPECT_EQ(h.piecesInUse(), 2);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(h.pieces()[static_cast<size_t>(i)]->parent(), nullptr);
    EXPECT_TRUE(shows(h.pieces()[1], "start_m1_0"));
    h.removeHighlighting();
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(HighlighterOnBoard, ATileSharedByTwoFoundWordsKeepsBothPieces) {
    HighlightController& h = *f.board->getHighlighter();
    h.highlightTiles({tile(2, 2), tile(2, 3), tile(2, 4)}, false);
    // The second run goes down column 3 and meets the first at (2, 3). Both words mark that tile's
    // one liner clip, so showing d_0_1 must not hide the d_1_0 set by the first word.
    h.highlightTiles({tile(1, 3), tile(2, 3), tile(3, 3)}, false);
    const auto& liner = tile(2, 3)->getHighlighterClip();
    EXPECT_TRUE(liner->visible());
    EXPECT_TRUE(shows(liner, "d_1_0"));
    EXPECT_TRUE(shows(liner, "d_0_1"));
    EXPECT_TRUE(shows(tile(2, 2)->getHighlighterClip(), "start_1_0"));
    EXPECT_TRUE(shows(tile(3, 3)->getHighlighterClip(), "start_0_m1"));
    // The crossing cell plays the matched sparkle again for the second word.
    EXPECT_TRUE(tile(2, 3)->isStillDoingMatchedHighlight());
}

TEST_F(HighlighterOnBoard, TheLastTileOfAFoundWordAsksForOneRedraw) {
    HighlightController& h = *f.board->getHighlighter();
    // Bound once and read before and after, so a redraw has to go into this same bitmap to be
    // seen.
    const auto& image = *f.board->getLayers().tilesImage();
    TileController* middle = tile(4, 4);
    auto centrePixel = [&] {
        return image.getPixel32(static_cast<int>(middle->getXPosition() + middle->getWidth() / 2),
                                static_cast<int>(middle->getYPosition() + middle->getHeight() / 2));
    };
    // Must be sampled before the word is marked, as the later check is just that this pixel has
    // changed.
    const uint32_t bare = centrePixel();
    h.highlightTiles({tile(4, 3), middle, tile(4, 5)}, false);
    EXPECT_EQ(middle->getHighlighterClip()->parent(), f.board->getLayers().permanentHighlightLayer().get());
    // Waits for the clip's own length, so the test still holds if the sparkle is given more or
    // fewer frames.
    f.world.ticks(middle->getMatchedSparkleClip()->totalFrames());
    EXPECT_NE(centrePixel(), bare);
    // Drawn into the image, the liners stay on the hidden layer: every redraw starts from the
    // bare tiles and draws each liner once.
    EXPECT_EQ(middle->getHighlighterClip()->parent(), f.board->getLayers().permanentHighlightLayer().get());
    EXPECT_FALSE(middle->isStillDoingMatchedHighlight());
}

TEST_F(HighlighterOnBoard, RestoringMarksTilesWithoutASparkle) {
    HighlightController& h = *f.board->getHighlighter();
    // With true, the tiles are taken at once and no sparkle is attached, so the checks need no
    // ticks.
    h.highlightTiles({tile(5, 1), tile(5, 2), tile(5, 3)}, true);
    for (int c = 1; c <= 3; ++c) {
        EXPECT_FALSE(tile(5, c)->isFree());
        EXPECT_EQ(tile(5, c)->getMatchedSparkleClip()->parent(), nullptr);
        EXPECT_FALSE(tile(5, c)->isStillDoingMatchedHighlight());
    }
}

}  // namespace
}  // namespace wordSearch
