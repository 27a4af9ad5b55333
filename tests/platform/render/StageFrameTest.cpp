// The window's picture: the whole stage through the letterbox fit, repainted only where it changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/display/Stage.h"
#include "platform/render/StageFrame.h"

namespace platform {
namespace {

uint32_t pixelAt(const StageFrame& frame, int x, int y) {
    uint32_t p;
    std::memcpy(&p, frame.pixels() + static_cast<ptrdiff_t>(y) * frame.stride() + x * 4, 4);
    return p & 0xFFFFFF;
}

class StageFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A background that reaches well beyond the 100 x 50 design space, and a marker in it.
        stage->addChild(test::rectShape(-100, -100, 300, 250, 0x204060));
        stage->addChild(marker);
        marker->setX(10);
        marker->setY(10);
    }
    StagePtr stage = std::make_shared<Stage>(100, 50);
    std::shared_ptr<Shape> marker = test::rectShape(0, 0, 10, 10, 0xFF0000);
    StageFrame frame;
};

TEST_F(StageFrameTest, TheWholeStageFillsAWindowOfAnyShape) {
    // 400 x 100: scale 2, the design space 200 px wide in the middle; 300 x 300: scale 3, 150 px tall.
    for (auto [w, h] : {std::pair{400, 100}, std::pair{300, 300}}) {
        ASSERT_TRUE(frame.resize(w, h));
        StageFrame::Repaint r = frame.draw(*stage);
        EXPECT_EQ(r.pixels, long(w) * h) << "a new size is repainted whole";
        for (auto [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
            EXPECT_EQ(pixelAt(frame, x, y), 0x204060u) << w << "x" << h << " at " << x << "," << y;
        const Point inMarker = frame.stageToPixels(*stage).apply({15, 15});
        EXPECT_EQ(pixelAt(frame, int(inMarker.x), int(inMarker.y)), 0xFF0000u);
    }
}

TEST_F(StageFrameTest, OnlyTheOldAndNewPlacesOfAChangeAreRepainted) {
    ASSERT_TRUE(frame.resize(200, 100));  // scale 2, no offset
    frame.draw(*stage);
    EXPECT_TRUE(frame.draw(*stage).empty()) << "nothing changed";

    marker->setX(30);
    StageFrame::Repaint r = frame.draw(*stage);
    // Old place 20..40 px, new 60..80 px (and the antialiasing edge): nothing of the rest.
    EXPECT_LE(r.x, 20);
    EXPECT_GE(r.x + r.width, 80);
    EXPECT_LT(r.pixels, 2 * 24 * 24 + 1);
    EXPECT_EQ(pixelAt(frame, 25, 25), 0x204060u) << "the old place shows the background again";
    EXPECT_EQ(pixelAt(frame, 65, 25), 0xFF0000u);

    // A change outside the window, or under a hidden node, repaints nothing.
    auto far = test::rectShape(0, 0, 5, 5, 0x00FF00);
    far->setX(500);
    stage->addChild(far);
    frame.draw(*stage);
    far->setX(600);
    EXPECT_TRUE(frame.draw(*stage).empty());
    marker->setVisible(false);
    frame.draw(*stage);
    marker->setX(40);
    EXPECT_TRUE(frame.draw(*stage).empty());
}

TEST_F(StageFrameTest, AQualityChangedRepaintsEverythingUnlessItIsChangedBackFirst) {
    ASSERT_TRUE(frame.resize(200, 100));
    frame.draw(*stage);
    stage->setQuality(Quality::Medium);
    stage->setQuality(Quality::Best);
    marker->setX(30);
    EXPECT_LT(frame.draw(*stage).pixels, 200L * 100) << "changed and back: only the marker";
    stage->setQuality(Quality::Medium);
    EXPECT_EQ(frame.draw(*stage).pixels, 200L * 100);
    EXPECT_TRUE(frame.draw(*stage).empty());
}

TEST_F(StageFrameTest, ACachedLayerLooksTheSameAndIsMadeAgainOnlyWhenItChangesOrTheWindowDoes) {
    auto layer = std::make_shared<Sprite>();
    auto inner = test::rectShape(0, 0, 30, 20, 0x00AA00);
    inner->setX(40);
    layer->addChild(inner);
    layer->addChild(test::rectShape(5, 30, 10, 10, 0x0000CC, 0.5));
    stage->addChild(layer);
    StageFrame plain;
    ASSERT_TRUE(plain.resize(300, 150));
    plain.draw(*stage, true);

    layer->setCacheAsBitmap(true);
    ASSERT_TRUE(frame.resize(300, 150));
    frame.draw(*stage, true);
    for (auto [x, y] : {std::pair{130, 30}, std::pair{30, 100}, std::pair{5, 5}, std::pair{121, 31}})
        EXPECT_EQ(pixelAt(frame, x, y), pixelAt(plain, x, y)) << x << "," << y;
    const void* image = layer->renderCache().get();
    ASSERT_NE(image, nullptr);

    marker->setX(20);  // beside the layer: its image stays
    frame.draw(*stage);
    EXPECT_EQ(layer->renderCache().get(), image);
    frame.draw(*stage, true);
    EXPECT_EQ(layer->renderCache().get(), image) << "a whole repaint copies the same image";

    inner->setX(50);  // inside it: made again, showing the change
    EXPECT_EQ(layer->renderCache(), nullptr);
    frame.draw(*stage);
    EXPECT_NE(layer->renderCache(), nullptr);
    EXPECT_EQ(pixelAt(frame, 165, 30), 0x00AA00u);
    EXPECT_EQ(pixelAt(frame, 125, 30), 0x204060u);

    image = layer->renderCache().get();
    ASSERT_TRUE(frame.resize(600, 300));  // another window size: another scale
    frame.draw(*stage);
    EXPECT_NE(layer->renderCache().get(), image);
    EXPECT_EQ(pixelAt(frame, 330, 60), 0x00AA00u);

    // Off the display it keeps no image.
    auto holder = std::make_shared<Sprite>();
    stage->addChild(holder);
    holder->addChild(layer);
    frame.draw(*stage);
    ASSERT_NE(layer->renderCache(), nullptr);
    stage->removeChild(holder.get());
    EXPECT_EQ(layer->renderCache(), nullptr);

    // Unless it is to keep it: it comes back and its image is copied as it was.
    layer->setKeepsCacheOffStage(true);
    stage->addChild(holder);
    frame.draw(*stage);
    image = layer->renderCache().get();
    ASSERT_NE(image, nullptr);
    stage->removeChild(holder.get());
    frame.draw(*stage);
    EXPECT_EQ(layer->renderCache().get(), image);
    stage->addChild(holder);
    frame.draw(*stage);
    EXPECT_EQ(layer->renderCache().get(), image);
    EXPECT_EQ(pixelAt(frame, 330, 60), 0x00AA00u);
}


TEST_F(StageFrameTest, CachedLayersOpaqueOrNotGiveTheSamePixelsAsDrawingThem) {
    // An opaque backdrop (a background with a half-transparent round shape over it), kept as an
    // opaque image, and above it a faint outline (the board's rim): at a scale that puts their
    // edges between pixels.
    auto backdrop = std::make_shared<Sprite>();
    backdrop->addChild(test::rectShape(-100, -100, 300, 250, 0x305070));
    auto shade = std::make_shared<Shape>();
    shade->graphics().beginFill(0x000000, 0.3);
    shade->graphics().drawRoundRect(7.3, 5.1, 60.2, 30.7, 6);
    shade->graphics().endFill();
    backdrop->addChild(shade);
    auto panel = std::make_shared<Shape>();
    panel->graphics().lineStyle(1.5, 0xFFFFFF, 0.14);
    panel->graphics().drawRoundRect(40.4, 5.2, 37.6, 30.1, 4);
    stage->addChildAt(backdrop, 1);
    stage->addChild(panel);
    StageFrame plain;
    ASSERT_TRUE(plain.resize(333, 171));
    ASSERT_TRUE(frame.resize(333, 171));
    plain.draw(*stage, true);
    backdrop->setCacheAsBitmap(true);
    panel->setCacheAsBitmap(true);
    for (int round = 0; round < 2; ++round) {  // made, then copied from the images kept
        frame.draw(*stage, true);
        ASSERT_NE(backdrop->renderCache(), nullptr);
        ASSERT_NE(panel->renderCache(), nullptr);
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                ASSERT_EQ(pixelAt(frame, x, y), pixelAt(plain, x, y)) << x << "," << y << ", round " << round;
    }
}

TEST_F(StageFrameTest, APartialRepaintOfSeveralBoxesGivesThePixelsOfAWholeOne) {
    // A round outline and a half-transparent panel across the whole stage, under changes in a
    // few places and then in many: each box is drawn apart (or, when there are many, all of them
    // in one walk), and where the boxes meet nothing may show.
    auto ring = std::make_shared<Shape>();
    ring->graphics().lineStyle(2.5, 0xF0E8D0, 0.6);
    ring->graphics().drawCircle(50.3, 25.1, 21.7);
    ring->graphics().beginFill(0x802040, 0.5);
    ring->graphics().drawRoundRect(3.3, 4.6, 93.1, 41.2, 9);
    ring->graphics().endFill();
    stage->addChild(ring);
    std::vector<std::shared_ptr<Shape>> dots;
    for (int i = 0; i < 12; ++i) {
        dots.push_back(test::rectShape(0, 0, 2.3, 2.3, 0x00CC00 + i));
        dots.back()->setX(4 + 8.1 * i);
        dots.back()->setY(i % 2 ? 8.4 : 38.2);
        stage->addChild(dots.back());
    }
    ASSERT_TRUE(frame.resize(317, 163));
    frame.draw(*stage, true);
    for (size_t moved : {size_t(3), dots.size()}) {
        for (size_t i = 0; i < moved; ++i) dots[i * dots.size() / moved]->setY(dots[i * dots.size() / moved]->y() + 1.7);
        const StageFrame::Repaint r = frame.draw(*stage);
        EXPECT_GT(r.rects.size(), moved == 3 ? 1u : 8u);
        StageFrame whole;
        ASSERT_TRUE(whole.resize(317, 163));
        whole.draw(*stage, true);
        // Within a unit a channel for each of the two half-transparent layers: cairo rounds the
        // blend of a clipped edge its own way (so did the one walk under a clip of all the
        // rectangles, before boxes were drawn apart).
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const uint32_t a = pixelAt(frame, x, y), b = pixelAt(whole, x, y);
                for (int shift : {0, 8, 16})
                    ASSERT_LE(std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)), 2)
                        << x << "," << y << " with " << moved << " moved";
            }
    }
}

TEST_F(StageFrameTest, WhatAnOpaqueImageHidesIsNotDrawnAndThePictureIsTheSame) {
    // A panel whose own drawing, a child under the image and a child over it cross the image's
    // edges, and a later node over its corner: with the image opaque (nothing under it drawn)
    // and with the same pixels in an image that could show through (everything drawn).
    auto scene = [&](bool opaque) {
        auto root = std::make_shared<Stage>(100, 50);
        root->addChild(test::rectShape(-100, -100, 300, 250, 0x204060));
        auto panel = std::make_shared<Sprite>();
        panel->graphics().beginFill(0xC08030, 0.7);
        panel->graphics().drawCircle(30.3, 20.2, 14.1);
        panel->graphics().endFill();
        panel->addChild(test::rectShape(20.5, 30.5, 60.2, 12.3, 0x30A050, 0.8));
        auto image = BitmapData::atScale(50, 30, 2, !opaque, 0xFF807020);
        image->fillRect({10, 10, 20, 5}, 0xFF1060E0);
        auto bitmap = std::make_shared<Bitmap>(image);
        bitmap->setX(25);
        bitmap->setY(10);
        panel->addChild(bitmap);
        panel->addChild(test::rectShape(60.7, 5.2, 9.1, 9.4, 0xE0E0E0, 0.6));
        panel->setX(2);
        root->addChild(panel);
        root->addChild(test::rectShape(70.1, 33.3, 12.2, 10.1, 0x901010, 0.5));
        return root;
    };
    StageFrame plain;
    ASSERT_TRUE(plain.resize(200, 100));
    ASSERT_TRUE(frame.resize(200, 100));
    auto drawn = scene(false), hidden = scene(true);
    plain.draw(*drawn, true);
    frame.draw(*hidden, true);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) ASSERT_EQ(pixelAt(frame, x, y), pixelAt(plain, x, y)) << x << "," << y;
    EXPECT_EQ(pixelAt(frame, 2 * 27 + 1, 2 * 11 + 1), 0x807020u) << "the image, over the panel's circle";
    EXPECT_EQ(pixelAt(frame, 2 * 40, 2 * 22), 0x1060E0u);
}

TEST_F(StageFrameTest, TellsTheStageTheScaleItIsDrawnAtBeforeDrawing) {
    int changes = 0;
    double seenAt = 0;
    stage->addEventListener(Event::CONTENTS_SCALE_CHANGE, Listener::function(this, "scale", [&](Event&) {
        ++changes;
        seenAt = stage->contentsScaleFactor();
    }));
    EXPECT_EQ(stage->contentsScaleFactor(), 1);
    struct Step { int w, h; double scale; int changes; };
    const Step steps[] = {{200, 100, 2, 1}, {200, 120, 2, 1}, {300, 150, 3, 2}, {100, 50, 1, 3}};
    for (const Step& s : steps) {
        ASSERT_TRUE(frame.resize(s.w, s.h));
        frame.draw(*stage);
        frame.draw(*stage);
        EXPECT_EQ(stage->contentsScaleFactor(), s.scale) << s.w << "x" << s.h;
        EXPECT_EQ(changes, s.changes) << s.w << "x" << s.h;
    }
    EXPECT_EQ(seenAt, 1);
    // The game scales its own root on a phone: the stage's unit is a pixel.
    stage->setScaleMode(ScaleMode::NoScale);
    ASSERT_TRUE(frame.resize(400, 200));
    frame.draw(*stage);
    EXPECT_EQ(stage->contentsScaleFactor(), 1);
}

TEST_F(StageFrameTest, AFrameDrawsIntoPixelsItDoesNotOwnAndNamesTheRectanglesItRepainted) {
    // A window's framebuffer: rows wider than the picture, as a window system may pad them.
    const int w = 200, h = 100, stride = 208 * 4;
    std::vector<uint32_t> window(static_cast<size_t>(stride / 4) * h, 0xDEADBEEF);
    ASSERT_TRUE(frame.attach(reinterpret_cast<unsigned char*>(window.data()), w, h, stride));
    StageFrame::Repaint r = frame.draw(*stage);
    EXPECT_EQ(r.pixels, long(w) * h) << "new pixels are repainted whole";
    EXPECT_EQ(window[static_cast<size_t>(25 * stride / 4 + 25)] & 0xFFFFFF, 0xFF0000u) << "the marker, in the window's pixels";
    EXPECT_EQ(window[static_cast<size_t>(90 * stride / 4 + 190)] & 0xFFFFFF, 0x204060u);
    EXPECT_EQ(window[static_cast<size_t>(5 * stride / 4 + 205)], 0xDEADBEEFu) << "the padding is left alone";

    // Two changes far apart: two rectangles, each holding one, and the pixels are theirs alone.
    auto other = test::rectShape(80, 30, 5, 5, 0x00FF00);
    stage->addChild(other);
    frame.draw(*stage);
    marker->setY(12);
    other->setY(32);
    r = frame.draw(*stage);
    ASSERT_EQ(r.rects.size(), 2u);
    long sum = 0;
    for (const auto& rect : r.rects) sum += long(rect.width) * rect.height;
    EXPECT_EQ(sum, r.pixels);
    EXPECT_LT(r.pixels, long(r.width) * r.height) << "less than their bounding box";

    // The same pixels again change nothing; other pixels (a new framebuffer) are repainted whole.
    ASSERT_TRUE(frame.attach(reinterpret_cast<unsigned char*>(window.data()), w, h, stride));
    EXPECT_TRUE(frame.draw(*stage).empty());
    std::vector<uint32_t> moved(window.size(), 0);
    ASSERT_TRUE(frame.attach(reinterpret_cast<unsigned char*>(moved.data()), w, h, stride));
    EXPECT_EQ(frame.draw(*stage).pixels, long(w) * h);
    EXPECT_FALSE(frame.attach(reinterpret_cast<unsigned char*>(moved.data()), w, h, w * 4 - 4)) << "rows too short";
    EXPECT_FALSE(frame.attach(nullptr, w, h, stride));
}

}  // namespace
}  // namespace platform
