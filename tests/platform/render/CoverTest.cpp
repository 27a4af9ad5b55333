// Opaque cover: which nodes hide what lies under them, and the renderer skipping what is hidden.
#include <gtest/gtest.h>

#include <cstring>

#include "RenderTestSupport.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/render/Cover.h"
#include "platform/render/StageFrame.h"

namespace platform {
namespace {

// Checks when a display node hides a whole area, and that drawing a stage makes use of it. A table
// pairs nodes and matrices with the answer coversOpaquely must give for this one area. The second
// test draws two stacked screens into a StageFrame and uses a cached layer in the lower one as a
// probe: the layer gets its cache only if that screen was drawn. It also compares the pixels with
// and without the hidden screen, so skipping it must not change the picture.
const Rectangle AREA{0, 0, 100, 50};

// The rectangle spans x -10 to 190 and y -10 to 90, well past AREA, so size never decides the
// result. The first stop stays opaque; a `stopAlpha` below 1 therefore shows that one translucent
// stop is enough to lose the cover.
std::shared_ptr<Shape> gradientShape(double stopAlpha) {
    auto shape = std::make_shared<Shape>();
    Fill fill;
    fill.kind = Fill::Kind::Linear;
    fill.x1 = 0;
    fill.y1 = 100;
    fill.stops = {{0, 0x102030, 1}, {1, 0x405060, stopAlpha}};
    shape->graphics().beginGradientFill(fill);
    shape->graphics().drawRect(-10, -10, 200, 100);
    shape->graphics().endFill();
    return shape;
}

TEST(Cover, OnlyAnOpaqueAxisAlignedRectangleHoldingTheAreaCovers) {
    // `make` is a factory, so each node is built when its row runs and no row can alter the node
    // of another.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<DisplayObject>()> make;
        Matrix m;
        bool covers;
    };
    // A 102 by 52 rectangle from (-1, -1) reaches (101, 51) and holds AREA with a unit to spare,
    // so the rows that reuse it fail for alpha, visibility or tint and not for size. Scaling 50 by
    // 25 by two gives exactly 100 by 50. The turned square still contains AREA, so there the
    // rotation itself rules it out.
    const Case cases[] = {
        {"an opaque rectangle over the area", [] { return test::rectShape(-1, -1, 102, 52, 0x336699); }, {}, true},
        {"one exactly on the area's edges", [] { return test::rectShape(0, 0, 100, 50, 0x336699); }, {}, true},
        {"one a pixel short", [] { return test::rectShape(0, 0, 99, 50, 0x336699); }, {}, false},
        {"a half-transparent fill", [] { return test::rectShape(-1, -1, 102, 52, 0x336699, 0.5); }, {}, false},
        {"an opaque gradient", [] { return gradientShape(1); }, {}, true},
        {"a gradient with a transparent stop", [] { return gradientShape(0.9); }, {}, false},
        {"a node at alpha 0.94", [] { auto s = test::rectShape(-1, -1, 102, 52, 0x336699); s->setAlpha(0.94); return s; }, {}, false},
        {"a hidden node", [] { auto s = test::rectShape(-1, -1, 102, 52, 0x336699); s->setVisible(false); return s; }, {}, false},
        {"a tinted node", [] { auto s = test::rectShape(-1, -1, 102, 52, 0x336699); s->setTint({0xFF0000, 0.5}); return s; }, {}, false},
        {"scaled up from a small rectangle", [] { return test::rectShape(0, 0, 50, 25, 0x336699); }, Matrix::scaling(2, 2), true},
        {"turned", [] { return test::rectShape(-100, -100, 400, 400, 0x336699); }, Matrix{0.99, 0.1, -0.1, 0.99, 0, 0}, false},
        {"a rounded rectangle", [] {
             // Spans -20 to 120 by -20 to 70, which keeps the cut corners outside AREA. Its size
             // would suffice; the rounding is what makes the answer false.
             auto s = std::make_shared<Shape>();
             s->graphics().beginFill(0x336699);
             s->graphics().drawRoundRect(-20, -20, 140, 90, 8);
             return s;
         }, {}, false},
        {"a sprite whose bottom child covers", [] {
             auto sprite = std::make_shared<Sprite>();
             sprite->addChild(test::rectShape(-1, -1, 102, 52, 0x336699));
             sprite->addChild(test::rectShape(10, 10, 5, 5, 0xFF0000, 0.5));
             return std::static_pointer_cast<DisplayObject>(sprite);
         }, {}, true},
        {"a sprite whose cover is not its bottom child", [] {
             // The larger child would cover AREA by itself, but it is not the lowest one. The
             // answer rests on the lowest visible child, so it is false here.
             auto sprite = std::make_shared<Sprite>();
             sprite->addChild(test::rectShape(10, 10, 5, 5, 0xFF0000));
             sprite->addChild(test::rectShape(-1, -1, 102, 52, 0x336699));
             return std::static_pointer_cast<DisplayObject>(sprite);
         }, {}, false},
        {"a sprite whose hidden bottom child is passed over", [] {
             auto sprite = std::make_shared<Sprite>();
             auto hidden = test::rectShape(10, 10, 5, 5, 0xFF0000);
             hidden->setVisible(false);
             sprite->addChild(hidden);
             sprite->addChild(test::rectShape(-1, -1, 102, 52, 0x336699));
             return std::static_pointer_cast<DisplayObject>(sprite);
         }, {}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(coversOpaquely(*c.make(), c.m, 1, AREA), c.covers) << c.what;
}

TEST(Cover, AScreenUnderAnOpaqueOneIsNotDrawnAndThePictureIsTheSame) {
    // Two "screens" on a stage, each a sprite with an opaque background; the lower one holds a
    // cached layer, which is made only when it is drawn.
    auto stage = std::make_shared<Stage>(100, 50);
    auto screen = [](uint32_t colour) {
        auto s = std::make_shared<Sprite>();
        s->addChild(test::rectShape(-50, -50, 200, 150, colour));
        return s;
    };
    auto lower = screen(0x204060), upper = screen(0x603010);
    auto cached = test::rectShape(20, 10, 30, 20, 0x00FF00);
    cached->setCacheAsBitmap(true);
    lower->addChild(cached);
    upper->addChild(test::rectShape(40, 20, 10, 10, 0xFFFF00, 0.5));
    stage->addChild(lower);
    stage->addChild(upper);

    StageFrame frame;
    ASSERT_TRUE(frame.resize(200, 100));
    frame.draw(*stage, true);
    EXPECT_FALSE(cached->renderCache()) << "the hidden screen was not drawn";
    // Copied out because the same frame is drawn into again below; the bytes are taken by stride,
    // so whole rows are compared.
    std::vector<unsigned char> covered(frame.pixels(), frame.pixels() + frame.stride() * frame.height());

    // The local `lower` still owns the sprite after its removal, which lets it be added back
    // later.
    stage->removeChild(lower.get());
    frame.draw(*stage, true);
    EXPECT_EQ(0, std::memcmp(covered.data(), frame.pixels(), covered.size())) << "the same pixels without it";

    // Once the upper screen lets the lower one through, it is drawn again.
    stage->addChildAt(lower, 0);
    // At alpha 0.5 the upper screen no longer covers, so the lower one must be drawn and its layer
    // gets a cache.
    upper->setAlpha(0.5);
    frame.draw(*stage, true);
    EXPECT_TRUE(cached->renderCache());
}

}  // namespace
}  // namespace platform
