// The highlighter: which tiles a selection holds, its one band and what a change of it repaints,
// the miss look, and found words' marks (one band each, joined where two share a line).
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace wordSearch {
namespace {

using testing::BoardFixture;

struct SelectionCase {
    const char* name;
    Cell start;
    Cell end;
    std::vector<Cell> cells;
    bool straight;
};

class SelectionShape : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionShape, HoldsTheRun) {
    const SelectionCase& c = GetParam();
    const auto cells = traceSelection(c.start, c.end);
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(isStraightRun(c.start, c.end), c.straight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionShape,
    ::testing::Values(SelectionCase{"lone", {3, 3}, {3, 3}, {{3, 3}}, true},
                      SelectionCase{"row", {2, 2}, {2, 6}, {{2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}}, true},
                      SelectionCase{"up_left", {5, 5}, {2, 2}, {{5, 5}, {4, 4}, {3, 3}, {2, 2}}, true},
                      SelectionCase{"column_up", {4, 1}, {2, 1}, {{4, 1}, {3, 1}, {2, 1}}, true},
                      SelectionCase{"pair", {0, 0}, {1, 1}, {{0, 0}, {1, 1}}, true},
                      SelectionCase{"bent", {0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

/// Two runs by their end cells (corners 64 units a cell) and the run they join into, if any.
struct JoinCase {
    const char* name;
    Cell a0, a1, b0, b1;
    std::optional<std::pair<Cell, Cell>> joined;
};

class JoinedRuns : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinedRuns, JoinOnlyAlongOneLineOverTwoCellsOrMore) {
    const JoinCase& c = GetParam();
    auto end = [](Cell cell) { return RunEnd{cell, {cell.column * 64.0, cell.row * 64.0}}; };
    const auto joined = joinedRun({end(c.a0), end(c.a1)}, {end(c.b0), end(c.b1)});
    ASSERT_EQ(joined.has_value(), c.joined.has_value());
    if (!joined) return;
    EXPECT_EQ(joined->first.cell, c.joined->first);
    EXPECT_EQ(joined->second.cell, c.joined->second);
    // The corners travel with their cells.
    EXPECT_EQ(joined->first.corner.x, c.joined->first.column * 64.0);
    EXPECT_EQ(joined->second.corner.y, c.joined->second.row * 64.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinedRuns,
    ::testing::Values(
        JoinCase{"row_overlapping_two", {2, 1}, {2, 4}, {2, 3}, {2, 7}, std::pair{Cell{2, 1}, Cell{2, 7}}},
        JoinCase{"row_the_other_way", {2, 1}, {2, 4}, {2, 6}, {2, 3}, std::pair{Cell{2, 1}, Cell{2, 6}}},
        JoinCase{"inside", {0, 0}, {0, 6}, {0, 2}, {0, 4}, std::pair{Cell{0, 0}, Cell{0, 6}}},
        JoinCase{"diagonal", {5, 5}, {2, 2}, {3, 3}, {0, 0}, std::pair{Cell{5, 5}, Cell{0, 0}}},
        JoinCase{"anti_diagonal", {0, 4}, {3, 1}, {2, 2}, {4, 0}, std::pair{Cell{0, 4}, Cell{4, 0}}},
        // One cell shared end to end darkens there as two crossing words do: kept apart.
        JoinCase{"end_to_end", {2, 1}, {2, 4}, {2, 4}, {2, 7}, std::nullopt},
        JoinCase{"apart_on_the_line", {2, 1}, {2, 3}, {2, 5}, {2, 7}, std::nullopt},
        JoinCase{"parallel_rows", {2, 1}, {2, 4}, {3, 1}, {3, 4}, std::nullopt},
        JoinCase{"crossing", {2, 1}, {2, 4}, {0, 2}, {4, 2}, std::nullopt},
        JoinCase{"diagonal_beside", {0, 0}, {3, 3}, {0, 1}, {3, 4}, std::nullopt},
        JoinCase{"lone_first", {1, 1}, {1, 1}, {1, 0}, {1, 3}, std::nullopt}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

class HighlighterOnBoard : public ::testing::Test {
protected:
    void SetUp() override {
        f.configure(8, 8, {"E"});
        f.buildBoard();
    }
    TileController* tile(int r, int c) const { return f.board->getTileControllerAtRowAndColumn(r, c); }
    platform::Point tileCentre(int r, int c) const {
        return {tile(r, c)->getXPosition() + tile(r, c)->getWidth() / 2,
                tile(r, c)->getYPosition() + tile(r, c)->getHeight() / 2};
    }
    /// The band alone, drawn as the highlight layer shows it (grid units, one pixel each), over
    /// nothing or over white.
    std::shared_ptr<platform::BitmapData> drawBand(bool overWhite = false) const {
        auto image = std::make_shared<platform::BitmapData>(680, 680, !overWhite, overWhite ? 0xFFFFFFFF : 0);
        image->draw(*f.board->getHighlighter()->selectionBand());
        return image;
    }
    static double alphaAt(const platform::BitmapData& image, platform::Point p) {
        return (image.getPixel32(static_cast<int>(p.x), static_cast<int>(p.y)) >> 24) / 255.0;
    }
    static platform::Point between(platform::Point a, platform::Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
    /// What the stage will repaint, in grid units (the layers' coordinates).
    platform::Rectangle changedArea() {
        platform::Rectangle area;
        for (const auto& r : f.world.stage().takeChangedArea().rects) {
            const auto& layer = *f.board->getLayers().highlightLayer();
            const auto a = layer.globalToLocal({r.x, r.y}), b = layer.globalToLocal({r.right(), r.bottom()});
            area = area.united({a.x, a.y, b.x - a.x, b.y - a.y});
        }
        return area;
    }
    BoardFixture f{31};
};

TEST_F(HighlighterOnBoard, AStraightRunIsOneBandAndABentOneADotOnEachTile) {
    HighlightController& h = *f.board->getHighlighter();
    h.startHighlighting(tile(0, 0));
    h.highlightTo(tile(1, 3));
    EXPECT_FALSE(h.isValidHighlight());
    ASSERT_EQ(h.getHighlighterTileControllersArray().size(), 4u);
    auto image = drawBand();
    for (auto [r, c] : {std::pair{0, 0}, {0, 1}, {1, 2}, {1, 3}}) EXPECT_GT(alphaAt(*image, tileCentre(r, c)), 0.3);
    // Between two dots of a bent run nothing is drawn.
    EXPECT_EQ(alphaAt(*image, between(tileCentre(0, 0), tileCentre(0, 1))), 0);

    h.highlightTo(tile(3, 3));
    EXPECT_TRUE(h.isValidHighlight());
    EXPECT_EQ(h.getHighlightedWord(),
              tile(0, 0)->getValue() + tile(1, 1)->getValue() + tile(2, 2)->getValue() + tile(3, 3)->getValue());
    image = drawBand();
    const double inside = alphaAt(*image, tileCentre(0, 0));
    EXPECT_GT(inside, 0.3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(alphaAt(*image, between(tileCentre(i, i), tileCentre(i + 1, i + 1))), inside, 0.02) << i;
    // Round ends: past the last centre by more than the band's half-width, nothing.
    const double reach = h.liveLook().reach() * tile(0, 0)->getScalingFactor();
    const auto last = tileCentre(3, 3);
    EXPECT_EQ(alphaAt(*image, {last.x + reach * 0.75 + 2, last.y + reach * 0.75 + 2}), 0);
}

TEST_F(HighlighterOnBoard, ShrinkingAndRemovingTakeTheBandBack) {
    HighlightController& h = *f.board->getHighlighter();
    const auto& layer = f.board->getLayers().highlightLayer();
    h.startHighlighting(tile(2, 2));
    h.highlightTo(tile(2, 6));
    ASSERT_EQ(h.tilesShown(), 5);
    EXPECT_EQ(h.selectionBand()->parent(), layer.get());
    EXPECT_GT(alphaAt(*drawBand(), tileCentre(2, 6)), 0.3);
    h.highlightTo(tile(2, 3));
    EXPECT_EQ(h.tilesShown(), 2);
    auto image = drawBand();
    EXPECT_GT(alphaAt(*image, tileCentre(2, 3)), 0.3);
    EXPECT_EQ(alphaAt(*image, tileCentre(2, 5)), 0);
    h.removeHighlighting();
    EXPECT_EQ(h.tilesShown(), 0);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(HighlighterOnBoard, GrowingAlongItsLineRepaintsOnlyTheFarEnd) {
    HighlightController& h = *f.board->getHighlighter();
    const double w = tile(0, 0)->getWidth();
    h.startHighlighting(tile(1, 1));
    h.highlightTo(tile(5, 5));
    changedArea();
    // One tile further along the diagonal: the area of the two far tiles, not the band's square.
    h.highlightTo(tile(6, 6));
    platform::Rectangle area = changedArea();
    EXPECT_FALSE(area.isEmpty());
    EXPECT_LT(area.width, 2.6 * w);
    EXPECT_LT(area.height, 2.6 * w);
    EXPECT_GT(area.x, tile(4, 4)->getXPosition());
    // It holds every pixel that changed: pictures drawn before and after differ only there.
    // Elsewhere the band's long edges are the same lines rasterised from other end points,
    // which moves an edge pixel's coverage by a sample or two: a few units, never a change
    // that shows.
    const auto grown = drawBand(true);
    h.highlightTo(tile(5, 5));
    area = changedArea();
    const auto back = drawBand(true);
    auto differ = [](uint32_t p, uint32_t q) {
        int most = 0;
        for (int shift : {16, 8, 0})
            most = std::max(most, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
        return most;
    };
    for (int y = 0; y < 680; ++y) {
        for (int x = 0; x < 680; ++x) {
            if (differ(grown->getPixel32(x, y), back->getPixel32(x, y)) > 6) {
                ASSERT_TRUE(area.contains(x, y)) << x << "," << y << std::hex << " " << grown->getPixel32(x, y) << " " << back->getPixel32(x, y);
            }
        }
    }
    // Another direction draws the whole band again: its old and its new place.
    h.highlightTo(tile(1, 5));
    area = changedArea();
    EXPECT_LT(area.x, tileCentre(1, 1).x);
    EXPECT_GT(area.bottom(), tileCentre(5, 5).y);
}

TEST_F(HighlighterOnBoard, AMissTakesTheMissLookUntilItGoes) {
    HighlightController& h = *f.board->getHighlighter();
    h.startHighlighting(tile(2, 2));
    h.highlightTo(tile(2, 5));
    const uint32_t live = drawBand()->getPixel32(static_cast<int>(tileCentre(2, 3).x), static_cast<int>(tileCentre(2, 3).y));
    h.showMiss();
    EXPECT_TRUE(h.isShowingMiss());
    const uint32_t miss = drawBand()->getPixel32(static_cast<int>(tileCentre(2, 3).x), static_cast<int>(tileCentre(2, 3).y));
    // Red: more red than green or blue, where the live band is light and even.
    const int red = (miss >> 16) & 0xFF, green = (miss >> 8) & 0xFF, blue = miss & 0xFF;
    EXPECT_GT(red, green + 60) << std::hex << miss;
    EXPECT_GT(red, blue + 60) << std::hex << miss;
    EXPECT_NE(miss, live);
    EXPECT_GE(miss >> 24, live >> 24);
    h.shake(1);
    EXPECT_GE(std::abs(h.selectionBand()->x()), HighlightController::SHAKE_MIN_UNITS);
    h.removeHighlighting();
    EXPECT_FALSE(h.isShowingMiss());
    EXPECT_EQ(h.selectionBand()->x(), 0);
}

TEST_F(HighlighterOnBoard, CrossingFoundWordsEachGetOneMark) {
    HighlightController& h = *f.board->getHighlighter();
    h.highlightTiles({tile(2, 2), tile(2, 3), tile(2, 4)}, false);
    h.highlightTiles({tile(1, 3), tile(2, 3), tile(3, 3)}, false);
    const auto marks = h.marks().shapes();
    ASSERT_EQ(marks.size(), 2u);
    for (const auto& mark : marks) EXPECT_EQ(mark->parent(), f.board->getLayers().permanentHighlightLayer().get());
    for (const TileController* t : {tile(2, 2), tile(2, 3), tile(2, 4), tile(1, 3), tile(3, 3)}) EXPECT_FALSE(t->isFree());
    // The crossing cell plays the matched sparkle again for the second word.
    EXPECT_TRUE(tile(2, 3)->isStillDoingMatchedHighlight());
    // A copy on the first word's line over two of its cells lengthens its mark.
    h.highlightTiles({tile(2, 3), tile(2, 4), tile(2, 5), tile(2, 6)}, false);
    EXPECT_EQ(h.marks().shapes().size(), 2u);
    h.restart();
    EXPECT_TRUE(h.marks().shapes().empty());
    EXPECT_EQ(f.board->getLayers().permanentHighlightLayer()->numChildren(), 0);
}

TEST_F(HighlighterOnBoard, CrossingMarksAreEvenAlongTheirLinesAndWholeWhereTheyCross) {
    HighlightController& h = *f.board->getHighlighter();
    h.highlightTiles({tile(2, 1), tile(2, 2), tile(2, 3), tile(2, 4), tile(2, 5)}, false, 0);
    h.highlightTiles({tile(0, 3), tile(1, 3), tile(2, 3), tile(3, 3), tile(4, 3)}, false, 1);
    // The marks as the tiles image takes them: each once, in order, over white.
    platform::BitmapData image(680, 680, false, 0xFFFFFFFF);
    for (const auto& mark : h.marks().shapes()) image.draw(*mark);
    auto at = [&](double x, double y) { return image.getPixel32(static_cast<int>(x), static_cast<int>(y)); };
    auto near = [](uint32_t p, uint32_t q) {
        for (int shift : {16, 8, 0})
            if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > 3) return false;
        return true;
    };
    const double reach = h.marks().look().reach() * tile(0, 0)->getScalingFactor();
    const platform::Point cross = tileCentre(2, 3);
    // Along each line, from the first centre to the last, over the tiles' edges, one shade,
    // except where the other mark lies over it.
    struct Line {
        const char* what;
        platform::Point from, to;
    };
    for (const Line& line : {Line{"row", tileCentre(2, 1), tileCentre(2, 5)}, Line{"column", tileCentre(0, 3), tileCentre(4, 3)}}) {
        const uint32_t shade = at(line.from.x, line.from.y);
        EXPECT_FALSE(near(shade, 0xFFFFFFFF)) << line.what;
        for (double t = 0; t <= 1; t += 1.0 / 256) {
            const double x = line.from.x + (line.to.x - line.from.x) * t, y = line.from.y + (line.to.y - line.from.y) * t;
            if (std::abs(x - cross.x) <= reach + 2 && std::abs(y - cross.y) <= reach + 2) continue;
            EXPECT_TRUE(near(at(x, y), shade)) << line.what << " at " << x << "," << y << std::hex << " " << at(x, y) << " " << shade;
        }
    }
    // Where they cross, both are drawn, each once: one shade over the whole square, darker
    // than either mark alone and no notch in it.
    const uint32_t both = at(cross.x, cross.y);
    EXPECT_FALSE(near(both, at(tileCentre(2, 1).x, tileCentre(2, 1).y)));
    EXPECT_FALSE(near(both, at(tileCentre(0, 3).x, tileCentre(0, 3).y)));
    const double inner = h.marks().look().radius * tile(0, 0)->getScalingFactor() - 2;
    for (double dy = -inner; dy <= inner; dy += 1)
        for (double dx = -inner; dx <= inner; dx += 1)
            EXPECT_TRUE(near(at(cross.x + dx, cross.y + dy), both)) << dx << "," << dy << std::hex << " " << at(cross.x + dx, cross.y + dy);
}

TEST_F(HighlighterOnBoard, TheLastTileOfAFoundWordAsksForOneRedraw) {
    HighlightController& h = *f.board->getHighlighter();
    const auto& image = *f.board->getLayers().tilesImage();
    TileController* middle = tile(4, 4);
    auto centrePixel = [&] {
        return image.getPixel32(static_cast<int>(middle->getXPosition() + middle->getWidth() / 2),
                                static_cast<int>(middle->getYPosition() + middle->getHeight() / 2));
    };
    const uint32_t bare = centrePixel();
    h.highlightTiles({tile(4, 3), middle, tile(4, 5)}, false);
    EXPECT_EQ(centrePixel(), bare);
    f.world.ticks(middle->getMatchedSparkleClip()->totalFrames());
    EXPECT_NE(centrePixel(), bare);
    // Drawn into the image, the mark stays on the hidden layer: every redraw starts from the
    // bare tiles and draws each mark once.
    ASSERT_EQ(h.marks().shapes().size(), 1u);
    EXPECT_EQ(h.marks().shapes()[0]->parent(), f.board->getLayers().permanentHighlightLayer().get());
    EXPECT_FALSE(middle->isStillDoingMatchedHighlight());
}

TEST_F(HighlighterOnBoard, RestoringMarksTilesWithoutASparkle) {
    HighlightController& h = *f.board->getHighlighter();
    h.highlightTiles({tile(5, 1), tile(5, 2), tile(5, 3)}, true);
    for (int c = 1; c <= 3; ++c) {
        EXPECT_FALSE(tile(5, c)->isFree());
        EXPECT_EQ(tile(5, c)->getMatchedSparkleClip()->parent(), nullptr);
        EXPECT_FALSE(tile(5, c)->isStillDoingMatchedHighlight());
    }
    EXPECT_EQ(h.marks().shapes().size(), 1u);
}

}  // namespace
}  // namespace wordSearch
