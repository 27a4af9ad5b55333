// The board's templates: tiles, highlighters and liners, the list pieces; a run of pieces
// drawn as one even capsule in every direction.
#include <gtest/gtest.h>

#include <cmath>

#include "PuzzleTestSupport.h"
#include "platform/display/Bitmap.h"
#include "wordSearch/puzzle/HighlightController.h"

namespace wordSearch {
namespace {

const char* const TILE_SETS[] = {"Tile", "TileSky", "TileMint", "TilePeach", "TileLavender", "TileSand"};
const char* const HIGHLIGHTERS[] = {"Highlighter",       "Liner",       "HighlighterAmber", "LinerAmber",
                                    "HighlighterTeal",   "LinerTeal",   "HighlighterCoral", "LinerCoral",
                                    "HighlighterViolet", "LinerViolet", "HighlighterMulti", "LinerMulti"};

std::vector<std::string> allStates() {
    std::vector<std::string> states = {"start_0_0"};
    const char* parts[] = {"m1", "0", "1"};
    for (const char* prefix : {"start", "d"}) {
        for (const char* x : parts) {
            for (const char* y : parts) {
                if (std::string(x) == "0" && std::string(y) == "0") continue;
                states.push_back(std::string(prefix) + "_" + x + "_" + y);
            }
        }
    }
    return states;
}

class BoardTemplates : public ::testing::Test {
protected:
    testing::HeadlessWorld world;
};

TEST_F(BoardTemplates, EveryTileSetHasTheChildrenAndTheHotspotOfTile) {
    const auto base = world.library().instantiate("Tile");
    ASSERT_TRUE(base);
    const auto baseHotspot = base->getChildByName("mc_hotspot");
    ASSERT_TRUE(baseHotspot);
    for (const char* name : TILE_SETS) {
        const auto tile = world.library().instantiate(name);
        ASSERT_TRUE(tile) << name;
        const auto hotspot = tile->getChildByName("mc_hotspot");
        ASSERT_TRUE(hotspot) << name;
        EXPECT_EQ(hotspot->width(), baseHotspot->width()) << name;
        EXPECT_EQ(hotspot->height(), baseHotspot->height()) << name;
        EXPECT_TRUE(std::dynamic_pointer_cast<platform::TextField>(tile->getChildByName("textField_letter"))) << name;
        const auto sparkle = std::dynamic_pointer_cast<platform::MovieClip>(tile->getChildByName("mc_sparkle"));
        const auto matched = std::dynamic_pointer_cast<platform::MovieClip>(tile->getChildByName("mc_matchedSparkle"));
        ASSERT_TRUE(sparkle && matched) << name;
        // A star burst of 12 to 20 frames (long enough to catch the eye on a 20 x 20 board, short
        // enough for the finder's letters to follow each other), a ring of 10 to 14, and the
        // still ring of a hinted letter.
        EXPECT_GE(sparkle->totalFrames(), 12);
        EXPECT_LE(sparkle->totalFrames(), 20);
        const auto ring = std::dynamic_pointer_cast<platform::MovieClip>(tile->getChildByName("mc_hintRing"));
        ASSERT_TRUE(ring) << name;
        EXPECT_EQ(ring->totalFrames(), 1) << name;
        EXPECT_GE(matched->totalFrames(), 10);
        EXPECT_LE(matched->totalFrames(), 14);
    }
}

TEST_F(BoardTemplates, EveryHighlighterAndLinerHasTheSeventeenPieces) {
    const auto states = allStates();
    ASSERT_EQ(states.size(), 17u);
    for (const char* name : HIGHLIGHTERS) {
        const auto clip = world.library().instantiate(name);
        ASSERT_TRUE(clip) << name;
        for (const auto& state : states) EXPECT_TRUE(clip->getChildByName("mc_" + state)) << name << " " << state;
    }
}

TEST_F(BoardTemplates, TheListPiecesHaveTheirNamedChildren) {
    const auto entry = world.library().instantiate("WordPanel");
    ASSERT_TRUE(entry);
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::TextField>(entry->getChildByName("textField_word")));
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::MovieClip>(entry->getChildByName("mc_checkmark")));
    const auto bar = world.library().instantiate("WordBar");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::TextField>(bar->getChildByName("textField_highlightedWord")));
    const auto list = world.library().instantiate("WordListPanel");
    ASSERT_TRUE(list);
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::MovieClip>(platform::findByPath(*list, "mc_view/mc_panel")));
    EXPECT_TRUE(list->getChildByName("btn_up"));
    EXPECT_TRUE(list->getChildByName("btn_down"));
}

/// A straight run of four pieces drawn on its own, sampled along its centre line and along a
/// line parallel to it inside the band: the coverage must be even, with no gap or double
/// coverage where two pieces meet.
class CapsuleRun : public ::testing::TestWithParam<Step> {
protected:
    testing::HeadlessWorld world;
};

TEST_P(CapsuleRun, ReadsAsOneEvenCapsule) {
    const Step step = GetParam();
    const int n = 4, cell = 64;
    std::vector<Cell> cells;
    const int r0 = step.y < 0 ? n - 1 : 0, c0 = step.x < 0 ? n - 1 : 0;
    for (int i = 0; i < n; ++i) cells.push_back({r0 + step.y * i, c0 + step.x * i});
    const auto states = pieceStates(cells, true);
    for (const char* name : HIGHLIGHTERS) {
        platform::Sprite canvas;
        for (size_t i = 0; i < cells.size(); ++i) {
            auto piece = world.library().instantiate(name);
            HighlightController::showOnlyState(*piece, states[i]);
            piece->setX(cells[i].column * cell);
            piece->setY(cells[i].row * cell);
            canvas.addChild(piece);
        }
        platform::BitmapData image(n * cell, n * cell, true, 0);
        image.draw(canvas);
        auto alphaAt = [&](double x, double y) {
            return (image.getPixel32(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))) >> 24) / 255.0;
        };
        const double len = std::hypot(step.x, step.y);
        const double nx = -step.y / len, ny = step.x / len;
        const double sx = cells.front().column * cell + cell / 2.0, sy = cells.front().row * cell + cell / 2.0;
        const double ex = cells.back().column * cell + cell / 2.0, ey = cells.back().row * cell + cell / 2.0;
        for (double offset : {0.0, 12.0, -12.0}) {
            const double reference = alphaAt(sx + nx * offset, sy + ny * offset);
            EXPECT_GT(reference, 0.3) << name;
            for (int k = 0; k <= 90; ++k) {
                const double t = k / 90.0;
                const double x = sx + (ex - sx) * t + nx * offset, y = sy + (ey - sy) * t + ny * offset;
                // Where two pieces meet, their anti-aliased edges may leave a hairline a little
                // lighter; a gap (0) or a doubled overlap (0.75) is far outside this.
                EXPECT_NEAR(alphaAt(x, y), reference, 0.07)
                    << name << " direction " << step.x << "," << step.y << " at " << x << "," << y;
            }
        }
        // Past either end the cap closes the capsule: nothing is drawn a full band-width beyond it.
        EXPECT_EQ(alphaAt(sx - step.x * 30, sy - step.y * 30), 0.0) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(EightDirections, CapsuleRun,
                         ::testing::Values(Step{1, 0}, Step{-1, 0}, Step{0, 1}, Step{0, -1}, Step{1, 1}, Step{1, -1},
                                           Step{-1, 1}, Step{-1, -1}));

}  // namespace
}  // namespace wordSearch
