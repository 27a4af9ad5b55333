// Drawing a display subtree into an image: placement, alpha, visibility, shapes and bitmaps.
#include <gtest/gtest.h>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/render/Renderer.h"
#include "RenderTestSupport.h"

namespace platform {
namespace {

using test::alphaOf;
using test::blueOf;
using test::greenOf;
using test::inkedPixels;
using test::rectShape;
using test::redOf;

// Each test gets a fresh fixture with a fully transparent image, so any ink found afterwards was
// put there by that test's draw.
class DrawTree : public ::testing::Test {
protected:
    BitmapData image{40, 40, true, 0};
    Sprite root;
};

TEST_F(DrawTree, ChildrenLandAtTheirPositionsAndTheSourceTransformIsIgnored) {
    auto child = rectShape(0, 0, 10, 10, 0xFF0000);
    child->setX(20);
    child->setY(5);
    root.addChild(child);
    root.setX(100);  // the source's own transform does not apply, as in Flash
    root.setScaleX(3);
    root.setRotation(45);
    image.draw(root);
    // The child covers x 20 to 30 and y 5 to 15, and this pixel is its middle. The two reads after
    // it lie just to the left and below.
    EXPECT_EQ(image.getPixel32(25, 10), 0xFFFF0000u);
    EXPECT_EQ(image.getPixel32(15, 10), 0u);
    EXPECT_EQ(image.getPixel32(25, 20), 0u);
    // The count is the child's 10 × 10 area. Had the root's scale of 3 been applied, the area
    // would not be 100.
    EXPECT_EQ(inkedPixels(image, 0, 0, 40, 40), 100);
}

TEST_F(DrawTree, TheMatrixMapsSourceUnitsToPixels) {
    root.addChild(rectShape(0, 0, 10, 10, 0x00FF00));
    // The right-hand factor applies first: 0 to 10 is scaled to 0 to 20, then moved to 5 to 25. In
    // the other order the square would start at 10 and pixel (6, 6) would be empty.
    image.draw(root, Matrix::translation(5, 5) * Matrix::scaling(2, 2));
    EXPECT_EQ(image.getPixel32(6, 6), 0xFF00FF00u);
    EXPECT_EQ(image.getPixel32(24, 24), 0xFF00FF00u);
    EXPECT_EQ(image.getPixel32(4, 4), 0u);
    EXPECT_EQ(image.getPixel32(26, 26), 0u);
}

TEST_F(DrawTree, ChildScaleAndRotationCompose) {
    auto holder = std::make_shared<Sprite>();
    holder->setX(20);
    holder->setY(20);
    holder->setRotation(90);  // clockwise: local +x points down
    // The bar runs 15 units along the holder's x axis. Turned by 90 degrees around (20, 20), it
    // covers x 19 to 21 and y 20 to 35, so (20, 30) is blue, while (30, 20), where it would lie
    // unrotated, stays empty.
    auto bar = rectShape(0, -1, 15, 2, 0x0000FF);
    holder->addChild(bar);
    root.addChild(holder);
    image.draw(root);
    EXPECT_EQ(blueOf(image.getPixel32(20, 30)), 255);
    EXPECT_EQ(alphaOf(image.getPixel32(30, 20)), 0);
}

struct AlphaCase {
    double parent, child;
};

class AlphaDownTheTree : public DrawTree, public ::testing::WithParamInterface<AlphaCase> {};

// The white square fills the image, so a pixel's alpha is just the product of both alphas: 0.25 ×
// 0.8 × 255 = 51. The tolerance of 1 allows for rounding.
TEST_P(AlphaDownTheTree, Multiplies) {
    auto holder = std::make_shared<Sprite>();
    holder->setAlpha(GetParam().parent);
    auto r = rectShape(0, 0, 40, 40, 0xFFFFFF);
    r->setAlpha(GetParam().child);
    holder->addChild(r);
    root.addChild(holder);
    image.draw(root);
    double expected = GetParam().parent * GetParam().child * 255;
    EXPECT_NEAR(alphaOf(image.getPixel32(20, 20)), expected, 1.0);
}

// The last case has an opaque child under a parent of alpha 0, which must hide it completely.
INSTANTIATE_TEST_SUITE_P(Cases, AlphaDownTheTree,
                         ::testing::Values(AlphaCase{1, 1}, AlphaCase{0.5, 1}, AlphaCase{0.5, 0.5},
                                           AlphaCase{0.25, 0.8}, AlphaCase{0, 1}));

// Unlike its position, scale and rotation, the alpha of the drawn root counts.
TEST_F(DrawTree, TheSourceAlphaAppliesToo) {
    root.addChild(rectShape(0, 0, 40, 40, 0xFFFFFF));
    root.setAlpha(0.5);
    image.draw(root);
    EXPECT_NEAR(alphaOf(image.getPixel32(1, 1)), 128, 1);
}

TEST_F(DrawTree, AlphaAppliesToEachDrawingNotToTheGroup) {
    // Two overlapping half-transparent children under a half-transparent parent: where they
    // overlap, the coverage builds up, as Flash draws it.
    auto holder = std::make_shared<Sprite>();
    holder->setAlpha(0.5);
    holder->addChild(rectShape(0, 0, 30, 40, 0xFFFFFF));
    holder->addChild(rectShape(10, 0, 30, 40, 0xFFFFFF));
    root.addChild(holder);
    image.draw(root);
    EXPECT_NEAR(alphaOf(image.getPixel32(5, 5)), 128, 1);
    // Each child covers half, so together they cover 1 - 0.5 × 0.5 = 0.75, or 191 of 255. Fading
    // the finished group would give 128 here as well.
    EXPECT_NEAR(alphaOf(image.getPixel32(20, 5)), 191, 2);
}

TEST_F(DrawTree, InvisibleNodesAndTheirSubtreesAreNotDrawn) {
    auto hidden = std::make_shared<Sprite>();
    hidden->addChild(rectShape(0, 0, 20, 20, 0xFF0000));
    hidden->setVisible(false);
    auto shown = rectShape(20, 20, 20, 20, 0x00FF00);
    auto hiddenLeaf = rectShape(20, 0, 20, 20, 0x0000FF);
    hiddenLeaf->setVisible(false);
    root.addChild(hidden);
    root.addChild(shown);
    root.addChild(hiddenLeaf);
    image.draw(root);
    // The red rectangle is itself visible and is left out only because its parent is hidden.
    EXPECT_EQ(inkedPixels(image, 0, 0, 20, 20), 0);
    EXPECT_EQ(inkedPixels(image, 20, 0, 40, 20), 0);
    EXPECT_EQ(image.getPixel32(30, 30), 0xFF00FF00u);
}

// Visibility, like alpha, is honoured on the drawn root itself, so the image stays untouched.
TEST_F(DrawTree, AnInvisibleSourceDrawsNothing) {
    root.addChild(rectShape(0, 0, 40, 40, 0xFFFFFF));
    root.setVisible(false);
    image.draw(root);
    EXPECT_EQ(inkedPixels(image, 0, 0, 40, 40), 0);
}

TEST_F(DrawTree, ChildrenDrawInOrderOverTheSpritesOwnGraphics) {
    root.graphics().beginFill(0xFF0000);
    root.graphics().drawRect(0, 0, 40, 40);
    root.graphics().endFill();
    root.addChild(rectShape(0, 0, 20, 40, 0x00FF00));
    root.addChild(rectShape(10, 0, 20, 40, 0x0000FF));
    image.draw(root);
    // Green covers x 0 to 20 and blue 10 to 30. At 5 green hides the root's red, at 15 the later
    // child wins over the earlier one, and at 35 only the root's own graphics remain.
    EXPECT_EQ(image.getPixel32(5, 5), 0xFF00FF00u);
    EXPECT_EQ(image.getPixel32(15, 5), 0xFF0000FFu);
    EXPECT_EQ(image.getPixel32(35, 5), 0xFFFF0000u);
}

TEST_F(DrawTree, ANodeScaledToZeroIsSkippedWithoutSpoilingTheRest) {
    // A scale of 0 gives a matrix that has no inverse. The flat node is added first, so a drawing
    // state spoiled by it would show in the green square that follows.
    auto flat = rectShape(0, 0, 20, 20, 0xFF0000);
    flat->setScaleX(0);
    root.addChild(flat);
    root.addChild(rectShape(20, 20, 20, 20, 0x00FF00));
    image.draw(root);
    EXPECT_EQ(image.getPixel32(30, 30), 0xFF00FF00u);
    EXPECT_EQ(inkedPixels(image, 0, 0, 20, 20), 0);
}

TEST_F(DrawTree, RoundedRectanglesLeaveTheirCornersEmpty) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFFFFFF);
    s->graphics().drawRoundRect(0, 0, 40, 40, 12);
    s->graphics().endFill();
    root.addChild(s);
    image.draw(root);
    EXPECT_EQ(alphaOf(image.getPixel32(0, 0)), 0);
    EXPECT_EQ(alphaOf(image.getPixel32(39, 39)), 0);
    // The middles of the top and left edges are far from the corner arcs, so they must be solid
    // right to the border.
    EXPECT_EQ(alphaOf(image.getPixel32(20, 0)), 255);
    EXPECT_EQ(alphaOf(image.getPixel32(0, 20)), 255);
}

TEST_F(DrawTree, StrokesDrawOutlinesOnly) {
    auto s = std::make_shared<Shape>();
    s->graphics().lineStyle(2, 0x000000);
    s->graphics().drawRect(5, 5, 30, 30);
    root.addChild(s);
    image.draw(root);
    // The line is 2 wide and centred on y = 5, so it covers 4 to 6 and fills pixel row 5
    // completely. No fill was begun, which leaves the inside empty.
    EXPECT_EQ(alphaOf(image.getPixel32(20, 5)), 255);
    EXPECT_EQ(alphaOf(image.getPixel32(20, 20)), 0);
}

TEST_F(DrawTree, QuadraticCurvesBulgeTowardsTheirControlPoint) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x000000);
    s->graphics().moveTo(0, 20);
    s->graphics().curveTo(20, -20, 40, 20);  // the curve's peak is at y = 0
    s->graphics().lineTo(0, 20);
    s->graphics().endFill();
    root.addChild(s);
    image.draw(root);
    // Above x = 20 the shape reaches from y = 0 down to the closing line at y = 20, so row 3 is
    // inside and row 25 is below it. Near x = 3 the curve has only climbed to about y = 14, which
    // leaves row 5 outside.
    EXPECT_EQ(alphaOf(image.getPixel32(20, 3)), 255);
    EXPECT_EQ(alphaOf(image.getPixel32(20, 25)), 0);
    EXPECT_EQ(alphaOf(image.getPixel32(3, 5)), 0) << "outside the curve near its end";
}

TEST_F(DrawTree, LinearGradientRunsBetweenItsEndPoints) {
    auto s = std::make_shared<Shape>();
    Fill g;
    g.kind = Fill::Kind::Linear;
    g.stops = {{0, 0x000000, 1}, {1, 0xFFFFFF, 1}};
    g.x0 = 0; g.y0 = 0; g.x1 = 40; g.y1 = 0;
    s->graphics().beginGradientFill(g);
    s->graphics().drawRect(0, 0, 40, 40);
    s->graphics().endFill();
    root.addChild(s);
    image.draw(root);
    EXPECT_LT(redOf(image.getPixel32(1, 20)), 20);
    EXPECT_GT(redOf(image.getPixel32(38, 20)), 235);
    // Colour is taken at the pixel's centre: 20.5 / 40 × 255 is about 131. In the same way pixel 1
    // gives about 10 and pixel 38 about 245, inside the two bounds above.
    EXPECT_NEAR(redOf(image.getPixel32(20, 20)), 131, 10);
    EXPECT_EQ(redOf(image.getPixel32(20, 2)), redOf(image.getPixel32(20, 37))) << "no vertical change";
}

TEST_F(DrawTree, RadialGradientIsBrightInTheMiddleAndFadesOut) {
    auto s = std::make_shared<Shape>();
    Fill g;
    g.kind = Fill::Kind::Radial;
    g.stops = {{0, 0xFFFFFF, 1}, {1, 0xFFFFFF, 0}};
    // Both stops are white and only the alpha falls, from 1 at the centre to 0 at distance 20.
    // Halfway out it is about 0.5, and the image's corner, some 26 units away, keeps the last
    // stop's alpha of 0.
    g.x0 = 20; g.y0 = 20; g.radius = 20;
    s->graphics().beginGradientFill(g);
    s->graphics().drawRect(0, 0, 40, 40);
    s->graphics().endFill();
    root.addChild(s);
    image.draw(root);
    EXPECT_GT(alphaOf(image.getPixel32(20, 20)), 240);
    EXPECT_NEAR(alphaOf(image.getPixel32(30, 20)), 128, 12);
    EXPECT_EQ(alphaOf(image.getPixel32(1, 1)), 0);
}

class BitmapNodes : public ::testing::Test {
protected:
    void SetUp() override {
        // A 2×2 checker of black and white, shown ten times larger.
        source->fillRect({0, 0, 1, 1}, 0xFFFFFFFF);
        // The second white pixel sits diagonally from the first, so each row and column has one
        // edge between black and white.
        source->fillRect({1, 1, 1, 1}, 0xFFFFFFFF);
    }
    std::shared_ptr<BitmapData> source = std::make_shared<BitmapData>(2, 2, false, 0xFF000000);
    BitmapData image{20, 20, true, 0};
};

TEST_F(BitmapNodes, WithoutSmoothingPixelsStayHardEdged) {
    Bitmap b(source, false);
    // Source column 0 fills pixels 0 to 9 and column 1 fills 10 to 19. Row 5 still belongs to
    // source row 0, so it is white and then black with nothing between.
    image.draw(b, Matrix::scaling(10, 10));
    for (int x : {0, 8, 9}) EXPECT_EQ(image.getPixel32(x, 5), 0xFFFFFFFFu) << x;
    for (int x : {10, 11, 19}) EXPECT_EQ(image.getPixel32(x, 5), 0xFF000000u) << x;
}

TEST_F(BitmapNodes, WithSmoothingTheEdgeBlends) {
    Bitmap b(source, true);
    image.draw(b, Matrix::scaling(10, 10));
    int r9 = redOf(image.getPixel32(9, 5)), r10 = redOf(image.getPixel32(10, 5));
    EXPECT_GT(r9, r10);
    // It is enough that one of the two pixels beside the edge has a mixed value; which one depends
    // on how the samples fall.
    EXPECT_TRUE((r9 > 0 && r9 < 255) || (r10 > 0 && r10 < 255)) << r9 << " " << r10;
    // Smoothing must not blend the outermost pixels with the empty space around the image, or its
    // border would fade.
    EXPECT_EQ(image.getPixel32(0, 0), 0xFFFFFFFFu) << "the image's border stays solid";
}

TEST_F(BitmapNodes, AlphaAppliesToTheImage) {
    Bitmap b(source, false);
    b.setAlpha(0.5);
    image.draw(b, Matrix::scaling(10, 10));
    // The source is opaque, so the node's 0.5 is the only alpha at work: 0.5 × 255 = 127.5.
    EXPECT_NEAR(alphaOf(image.getPixel32(2, 2)), 128, 1);
    EXPECT_EQ(alphaOf(image.getPixel32(15, 15)) > 0, true);
}

TEST(Quality, MediumStillCoversShapesAndKeepsSolidColours) {
    // Both qualities face the same checks. The inside must have the exact colour, while the edge
    // only has to be partly covered, since its precise value may differ between them.
    for (Quality q : {Quality::Best, Quality::Medium}) {
        BitmapData image(40, 40, true, 0);
        Sprite root;
        auto s = std::make_shared<Shape>();
        s->graphics().beginFill(0x123456);
        s->graphics().drawCircle(20, 20, 14.5);  // the top edge halves pixel row 5
        s->graphics().endFill();
        root.addChild(s);
        image.draw(root, {}, q);
        EXPECT_EQ(image.getPixel32(20, 20), 0xFF123456u);
        EXPECT_EQ(image.getPixel32(2, 2), 0u);
        int edge = alphaOf(image.getPixel32(20, 5));
        EXPECT_GT(edge, 0) << "antialiased edge, quality " << static_cast<int>(q);
        EXPECT_LT(edge, 255) << "antialiased edge, quality " << static_cast<int>(q);
    }
}

}  // namespace
}  // namespace platform
