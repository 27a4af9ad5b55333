// Tiles readied before Play: in budgeted frame jobs, handed to the board, the same picture as
// tiles made at Play, and made again when the plan or the window's scale changes.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "wordSearch/puzzle/BoardLayers.h"
#include "wordSearch/puzzle/TilePreparer.h"

namespace wordSearch {
namespace {

using testing::BoardFixture;

/// Every pixel of an image.
std::vector<uint32_t> pixelsOf(const platform::BitmapData& image) {
    std::vector<uint32_t> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) out.push_back(image.getPixel32(x, y));
    return out;
}

// Builds the plan from the board's current settings and play area, so two calls with the same size
// and unchanged settings should give plans that compare equal. build() depends on that: it asks
// once to prepare and again to check readiness.
TilePlan planFor(TilePreparer& preparer, BoardFixture& f, int size) {
    return preparer.plan(f.board->gameArea(), boardLookFromSettings(*f.settings), size, size);
}

/// Ticks until the preparer's jobs end; returns the ticks.
int prepareFully(TilePreparer& preparer, BoardFixture& f) {
    // The cap of 1000 ticks turns jobs that never end into a failed expectation in the caller
    // instead of a test run that hangs.
    int ticks = 0;
    while (preparer.isPreparing() && ticks < 1000) {
        f.world.ticks(1);
        ++ticks;
    }
    return ticks;
}

struct Look {
    const char* what;
    int size;
    const char* gridColor;  // "none": untinted tiles
    double scale;
};

/// A board built at `look`, its tiles readied first or made at Play: the grid, the tiles image,
/// the letters image, and how often the board drew its bare tiles.
struct Built {
    std::vector<std::string> rows;
    std::vector<uint32_t> tiles, letters;
    int bareDraws = 0;
};

// Both runs use seed 31 and the same settings, so `readied` is the one thing that differs between
// them. Any difference in letters or pixels then comes from preparing the tiles early.
Built build(const Look& look, bool readied) {
    BoardFixture f(31);
    f.configure(look.size, 8, {"E", "S", "SE"});
    f.settings->setState(GameState::STATE_GRID_COLOR, std::string(look.gridColor));
    f.world.stage().setContentsScaleFactor(look.scale);
    TilePreparer preparer(f.world.library());
    if (readied) {
        // The scale given here has to be the one set on the stage above, because an image made for
        // one scale is not used at another.
        preparer.prepare(planFor(preparer, f, look.size), f.board->gameArea(), look.scale, platform::Quality::Best);
        prepareFully(preparer, f);
        EXPECT_TRUE(preparer.isReady(planFor(preparer, f, look.size))) << look.what;
        f.board->setTilePreparer(&preparer);
    }
    f.buildBoard();
    const BoardLayers& layers = f.board->getLayers();
    // Rows and pixels are copied out while the fixture is alive. The board and its layers end with
    // this function, so the result must hold no pointers into them.
    Built out{testing::gridRows(f.board->getGrid()), pixelsOf(*layers.tilesImage()), pixelsOf(*layers.lettersImage()),
              layers.bareTileDraws()};
    // The preparer is declared after the fixture and so is destroyed before it. Clearing the
    // pointer keeps the board from holding a dead preparer while it is torn down.
    f.board->setTilePreparer(nullptr);
    return out;
}

TEST(TilePreparer, ReadiedTilesGiveTheBoardOfTilesMadeAtPlayWithoutDrawingThemAgain) {
    const Look looks[] = {
        {"12 x 12, tinted, at scale 1", 12, "8ECAE6", 1},
        {"20 x 20, untinted, at a 1080p window's scale", 20, "none", 1.5},
        {"5 x 5, tinted, at scale 2", 5, "FFB703", 2},
    };
    for (const Look& look : looks) {
        const Built readied = build(look, true), atPlay = build(look, false);
        EXPECT_EQ(readied.rows, atPlay.rows) << look.what;
        EXPECT_TRUE(readied.tiles == atPlay.tiles) << look.what << ": the tiles image differs";
        EXPECT_TRUE(readied.letters == atPlay.letters) << look.what << ": the letters image differs";
        EXPECT_EQ(readied.bareDraws, 0) << look.what << ": the readied image served";
        EXPECT_EQ(atPlay.bareDraws, 1) << look.what;
    }
}

TEST(TilePreparer, EachTickSpendsItsBudgetAndTheJobsEndWhenAllIsMade) {
    BoardFixture f(32);
    f.configure(6, 8, {"E"});
    TilePreparer preparer(f.world.library());
    // A clock that moves a millisecond each time it is read: a 4 ms budget makes four steps a
    // tick (36 tiles made, then 36 drawn).
    double clock = 0;
    preparer.setBudget(4, [&clock] { return clock += 1; });
    const TilePlan plan = planFor(preparer, f, 6);
    preparer.prepare(plan, f.board->gameArea(), 1, platform::Quality::Best);
    EXPECT_TRUE(preparer.isPreparing());
    // A 6 x 6 board has 36 tiles, each made and then drawn: 72 steps at four a tick is 18 ticks. A
    // tick that overran its budget or stopped early would change the count.
    EXPECT_EQ(prepareFully(preparer, f), 72 / 4);
    EXPECT_TRUE(preparer.isReady(plan));
    EXPECT_FALSE(preparer.isPreparing());
    // The preparer alone reads this clock, so a value that stands still over ten ticks shows that
    // no job ran in them.
    const double read = clock;
    f.world.ticks(10);
    EXPECT_EQ(clock, read) << "no job is left once all is made";
    // Nothing has been taken yet, so the preparer still holds the finished tiles of this plan and
    // starts no new work.
    preparer.prepare(plan, f.board->gameArea(), 1, platform::Quality::Best);
    EXPECT_FALSE(preparer.isPreparing()) << "the same plan again: nothing to do";
}

TEST(TilePreparer, WhatIsTakenFollowsThePlanAndTheWindowsScale) {
    BoardFixture f(33);
    f.configure(7, 8, {"E"});
    TilePreparer preparer(f.world.library());
    const platform::Rectangle area = f.board->gameArea();
    // Both plans come from the same settings and area and differ in size alone, so a mismatch
    // between them is a mismatch of size.
    const TilePlan seven = planFor(preparer, f, 7), nine = planFor(preparer, f, 9);

    struct Case {
        const char* what;
        const TilePlan& prepared;
        double preparedScale;
        bool finish;
        const TilePlan& taken;
        double takenScale;
        size_t tiles;
        bool image;
    };
    // 7 x 7 gives 49 tiles and 9 x 9 gives 81. The image is expected where both plan and scale
    // match; a matching plan at another scale still yields its tiles.
    const Case cases[] = {
        {"all made", seven, 1, true, seven, 1, 49, true},
        {"taken half way: the rest made and drawn now", seven, 1, false, seven, 1, 49, true},
        {"another size: made now, no image", seven, 1, true, nine, 1, 81, false},
        {"another scale: the tiles serve, the image does not", seven, 1.5, true, seven, 1, 49, false},
    };
    double clock = 0;
    preparer.setBudget(4, [&clock] { return clock += 1; });
    for (const Case& c : cases) {
        preparer.prepare(c.prepared, area, c.preparedScale, platform::Quality::Best);
        // Three ticks at four steps each make 12 of the 49 tiles, so take() is called with tiles
        // still to make and no drawing begun, and has to do the rest in that one call.
        if (c.finish) prepareFully(preparer, f);
        else f.world.ticks(3);
        PreparedTiles taken = preparer.take(c.taken, c.takenScale, platform::Quality::Best);
        EXPECT_EQ(taken.tiles.size(), c.tiles) << c.what;
        EXPECT_EQ(taken.bareImage != nullptr, c.image) << c.what;
        if (taken.bareImage) {
            EXPECT_EQ(taken.bareImage->pixelScale(), c.takenScale) << c.what;
        }
        for (const auto& tile : taken.tiles) {
            EXPECT_FALSE(tile->getContainerDisplayObject()->parent()) << c.what << ": handed over off every layer";
            EXPECT_FALSE(tile->getContentDisplayObject()->parent()) << c.what;
        }
        // The tiles run to the last row in order: the final tile of the 7 x 7 plan has row index
        // 6, that of the 9 x 9 plan 8.
        EXPECT_EQ(taken.tiles.back()->getRowIndex(), c.taken.key.rows - 1) << c.what;
        EXPECT_FALSE(preparer.isPreparing()) << c.what;
        // This also matters to the next case, which prepares with the same preparer: tiles left
        // over from this one would make a repeated plan a request with nothing to do.
        EXPECT_FALSE(preparer.isReady(c.prepared)) << c.what << ": nothing is kept once taken";
        // No board receives these tiles, so the test that took them cleans them up.
        for (const auto& tile : taken.tiles) tile->cleanup();
    }
}

}  // namespace
}  // namespace wordSearch
