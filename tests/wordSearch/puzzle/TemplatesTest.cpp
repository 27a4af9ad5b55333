// The board's templates: tiles, highlighters and liners, the list pieces; a run of pieces
// drawn as one even capsule in every direction, and a run drawn as the board draws it (one band
// in a template's look) even across tile edges, and crossing bands no darker than two liners.
#include <gtest/gtest.h>

#include <cmath>

#include "PuzzleTestSupport.h"
#include "platform/display/Bitmap.h"
#include "wordSearch/puzzle/HighlightController.h"
#include "wordSearch/puzzle/StrokeLook.h"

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

/// The piece each cell of a straight run shows: "start_" toward the next cell at either end,
/// "d_" with the step of travel between them (the setup screen's previews are built so).
std::vector<std::string> pieceStates(const std::vector<Cell>& cells) {
    const auto suffix = stepStateSuffix;
    std::vector<std::string> states;
    for (size_t j = 0; j < cells.size(); ++j) {
        if (j == 0) states.push_back("start_" + suffix(stepBetween(cells[0], cells[1])));
        else if (j + 1 == cells.size()) states.push_back("start_" + suffix(stepBetween(cells[j], cells[j - 1])));
        else states.push_back("d_" + suffix(stepBetween(cells[j - 1], cells[j])));
    }
    return states;
}

/// Shows only the child "mc_" + state of a piece.
void showOnlyState(platform::MovieClip& piece, const std::string& state) {
    for (const auto& child : piece.children()) child->setVisible(child->name() == "mc_" + state);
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
    const auto states = pieceStates(cells);
    for (const char* name : HIGHLIGHTERS) {
        platform::Sprite canvas;
        for (size_t i = 0; i < cells.size(); ++i) {
            auto piece = world.library().instantiate(name);
            showOnlyState(*piece, states[i]);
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

/// Tiles of a 20 × 20 board in a 1920 × 1080 window: 0.527 units a template unit, 33 units
/// apart, 1.5 pixels a unit, so that the tiles' edges fall between pixels.
constexpr double TILE_SCALE = 0.527, PIXEL_SCALE = 1.5;
constexpr int PITCH = 33;

/// A run drawn as the board draws it, into an image of `side` pixels.
struct DrawnRun {
    std::vector<platform::Point> corners;
    std::shared_ptr<platform::Shape> shape = std::make_shared<platform::Shape>();
};

DrawnRun runOf(const std::vector<Cell>& cells, const StrokeLook& look, std::optional<uint32_t> fill = std::nullopt) {
    DrawnRun run;
    for (const Cell& c : cells) run.corners.push_back({10.0 + c.column * PITCH, 10.0 + c.row * PITCH});
    drawRun(run.shape->graphics(), run.corners, true, look, TILE_SCALE, fill);
    return run;
}

platform::Point centreOf(const DrawnRun& run, size_t i, const StrokeLook& look) {
    return {(run.corners[i].x + look.centre.x * TILE_SCALE) * PIXEL_SCALE,
            (run.corners[i].y + look.centre.y * TILE_SCALE) * PIXEL_SCALE};
}

double alphaOf(const platform::BitmapData& image, double x, double y) {
    return (image.getPixel32(static_cast<int>(x), static_cast<int>(y)) >> 24) / 255.0;
}

class BandRun : public ::testing::TestWithParam<Step> {
protected:
    testing::HeadlessWorld world;
};

TEST_P(BandRun, IsEvenAcrossTileEdgesInEveryLook) {
    const Step step = GetParam();
    const int n = 5;
    std::vector<Cell> cells;
    const int r0 = step.y < 0 ? n - 1 : 0, c0 = step.x < 0 ? n - 1 : 0;
    for (int i = 0; i < n; ++i) cells.push_back({r0 + step.y * i, c0 + step.x * i});
    for (const char* name : HIGHLIGHTERS) {
        const auto clip = world.library().instantiate(name);
        const StrokeLook look = readStrokeLook(*clip, HighlightController::LOOK_PIECE);
        ASSERT_FALSE(look.empty()) << name;
        // The band is as wide, against the tile, as the template's lone piece.
        EXPECT_NEAR(look.radius / 64, name[0] == 'H' ? 23.0 / 64 : 21.0 / 64, 0.01) << name;
        const DrawnRun run = runOf(cells, look);
        platform::BitmapData image(300, 300, true, 0);
        image.draw(*run.shape, platform::Matrix::scaling(PIXEL_SCALE, PIXEL_SCALE));
        const platform::Point a = centreOf(run, 0, look), b = centreOf(run, cells.size() - 1, look);
        const double len = std::hypot(step.x, step.y), nx = -step.y / len, ny = step.x / len;
        const double r = look.radius * TILE_SCALE * PIXEL_SCALE;
        for (double offset : {0.0, 0.5 * r, -0.5 * r}) {
            const double reference = alphaOf(image, a.x + nx * offset, a.y + ny * offset);
            EXPECT_NEAR(reference, look.fillAlpha, 0.01) << name;
            // Every pixel along the band, over every tile edge: one shade (a notch would be a
            // lighter or darker step where two tiles meet).
            for (int k = 0; k <= 200; ++k) {
                const double t = k / 200.0;
                EXPECT_NEAR(alphaOf(image, a.x + (b.x - a.x) * t + nx * offset, a.y + (b.y - a.y) * t + ny * offset),
                            reference, 1.5 / 255)
                    << name << " direction " << step.x << "," << step.y << " at " << t;
            }
        }
        // Round ends: nothing past either end by more than the band's reach.
        const double beyond = (look.reach() * TILE_SCALE + 1) * PIXEL_SCALE + 1;
        EXPECT_EQ(alphaOf(image, a.x - step.x / len * beyond, a.y - step.y / len * beyond), 0.0) << name;
        EXPECT_EQ(alphaOf(image, b.x + step.x / len * beyond, b.y + step.y / len * beyond), 0.0) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(EightDirections, BandRun,
                         ::testing::Values(Step{1, 0}, Step{-1, 0}, Step{0, 1}, Step{0, -1}, Step{1, 1}, Step{1, -1},
                                           Step{-1, 1}, Step{-1, -1}));

TEST_F(BoardTemplates, CrossingMarksAreNoDarkerThanTwoLinersAndMeetWithoutNotches) {
    for (const char* name : {"Liner", "LinerTeal", "LinerMulti"}) {
        const StrokeLook look = readStrokeLook(*world.library().instantiate(name), HighlightController::LOOK_PIECE);
        // A row, then a column and a diagonal crossing it at its middle cell, in other colours.
        platform::Sprite canvas;
        const DrawnRun row = runOf({{3, 0}, {3, 6}}, look);
        const DrawnRun column = runOf({{0, 3}, {6, 3}}, look, 0x88CCEE);
        const DrawnRun diagonal = runOf({{0, 0}, {6, 6}}, look, 0xDDCC77);
        for (const auto* run : {&row, &column, &diagonal}) canvas.addChild(run->shape);
        platform::BitmapData image(360, 360, true, 0);
        image.draw(canvas, platform::Matrix::scaling(PIXEL_SCALE, PIXEL_SCALE));
        const double one = look.fillAlpha, two = 1 - (1 - one) * (1 - one), three = 1 - (1 - two) * (1 - one);
        double darkest = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) darkest = std::max(darkest, alphaOf(image, x, y));
        // Where all three cross, three layers at most, as their pieces were.
        EXPECT_NEAR(darkest, three, 1.5 / 255) << name;
        // Along the row, away from the crossing: one shade; inside the row-column crossing
        // (off the diagonal): two, even, with straight sides.
        const platform::Point left = centreOf(row, 0, look);
        const double cell = PITCH * PIXEL_SCALE;
        for (double x = left.x; x < left.x + 1.5 * cell; x += 1) EXPECT_NEAR(alphaOf(image, x, left.y), one, 1.5 / 255) << name;
        const platform::Point crossing = {left.x + 3 * cell, left.y};
        const double halfWidth = look.radius * TILE_SCALE * PIXEL_SCALE;
        const double off = 0.88 * halfWidth;
        EXPECT_NEAR(alphaOf(image, crossing.x + off, crossing.y - off), two, 1.5 / 255) << name;
        EXPECT_NEAR(alphaOf(image, crossing.x - off, crossing.y + off), two, 1.5 / 255) << name;
        // The crossing's colour is the mark drawn last (an opaque liner shows only it).
        if (one >= 1) {
            EXPECT_EQ(image.getPixel32(static_cast<int>(crossing.x), static_cast<int>(crossing.y)) & 0xFFFFFF, 0xDDCC77u)
                << name;
        }
    }
}

}  // namespace
}  // namespace wordSearch
