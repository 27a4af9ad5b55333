// Child order and moving, name lookup, stage membership notices, transforms and invalidation.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestDevice.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace platform {
namespace {

// Tests identify nodes by name, so this gives each one its name at creation.
std::shared_ptr<Sprite> named(const std::string& n) {
    auto s = std::make_shared<Sprite>();
    s->setName(n);
    return s;
}

// Lists the child names from bottom to top, separated by commas. A container without children
// gives an empty string, which is what the table expects after everything has moved out.
std::string order(const DisplayObjectContainer& c) {
    std::string out;
    for (const auto& ch : c.children()) out += (out.empty() ? "" : ",") + ch->name();
    return out;
}

// ---- Child order: a table of operations on a parent [a,b,c] and a second parent [x] ----

struct OrderCase {
    const char* name;
    // The map gives the operation the starting nodes by name: a, b and c from the parent, and x
    // from the other container. It also holds a reference to each, so a removed node stays alive
    // until the checks are done.
    std::function<void(Sprite& p, Sprite& other, std::map<std::string, DisplayObjectPtr>& n)> op;
    const char* expected;       // parent's children afterwards
    const char* expectedOther;  // other's children afterwards
};

class ChildOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ChildOrderTest, ResultingOrder) {
    Sprite parent, other;
    std::map<std::string, DisplayObjectPtr> n;
    // addChild returns the child it was given, so the node can be added and recorded in one step.
    for (const char* k : {"a", "b", "c"}) n[k] = parent.addChild(named(k));
    n["x"] = other.addChild(named("x"));
    GetParam().op(parent, other, n);
    EXPECT_EQ(order(parent), GetParam().expected);
    EXPECT_EQ(order(other), GetParam().expectedOther);
    // Order alone would miss a stale back pointer, so each child must also name the container that
    // now holds it. This matters most for the cases that move a node between parents.
    for (const auto& ch : parent.children()) EXPECT_EQ(ch->parent(), &parent);
    for (const auto& ch : other.children()) EXPECT_EQ(ch->parent(), &other);
}

// Adding a node that already has a parent moves it, so it never appears in two lists. An index
// counts positions after the node has been taken out: moving a to 2 leaves [b,c] and inserts at
// the end, giving "b,c,a". Indices outside the range are clamped when adding or moving (99 goes on
// top, -5 to the bottom), but removeChildAt(3) on three children returns null and removes nothing.
INSTANTIATE_TEST_SUITE_P(
    DisplayList, ChildOrderTest,
    ::testing::Values(
        OrderCase{"AddAppendsOnTop", [](auto&, auto&, auto&) {}, "a,b,c", "x"},
        OrderCase{"AddExistingMovesToTop", [](auto& p, auto&, auto& n) { p.addChild(n["a"]); }, "b,c,a", "x"},
        OrderCase{"AddTopmostAgainKeepsOrder", [](auto& p, auto&, auto& n) { p.addChild(n["c"]); }, "a,b,c", "x"},
        OrderCase{"AddChildAtBottom", [](auto& p, auto&, auto& n) { p.addChildAt(n["c"], 0); }, "c,a,b", "x"},
        OrderCase{"AddChildAtClampsIndex", [](auto& p, auto&, auto&) { p.addChildAt(named("d"), 99); }, "a,b,c,d", "x"},
        OrderCase{"AddChildAtNegativeClamps", [](auto& p, auto&, auto&) { p.addChildAt(named("d"), -5); }, "d,a,b,c", "x"},
        OrderCase{"AddFromOtherParentMovesIt", [](auto& p, auto&, auto& n) { p.addChild(n["x"]); }, "a,b,c,x", ""},
        OrderCase{"AddChildAtFromOtherParent", [](auto& p, auto&, auto& n) { p.addChildAt(n["x"], 1); }, "a,x,b,c", ""},
        OrderCase{"MoveToOtherParent", [](auto&, auto& o, auto& n) { o.addChild(n["b"]); }, "a,c", "x,b"},
        OrderCase{"RemoveChild", [](auto& p, auto&, auto& n) { EXPECT_EQ(p.removeChild(n["b"].get()), n["b"]); }, "a,c", "x"},
        OrderCase{"RemoveNonChildIsNull", [](auto& p, auto&, auto& n) { EXPECT_EQ(p.removeChild(n["x"].get()), nullptr); }, "a,b,c", "x"},
        OrderCase{"RemoveChildAtOutOfRange", [](auto& p, auto&, auto&) { EXPECT_EQ(p.removeChildAt(3), nullptr); }, "a,b,c", "x"},
        OrderCase{"SetChildIndex", [](auto& p, auto&, auto& n) { p.setChildIndex(n["a"].get(), 2); }, "b,c,a", "x"},
        OrderCase{"SetChildIndexClamps", [](auto& p, auto&, auto& n) { p.setChildIndex(n["c"].get(), -1); }, "c,a,b", "x"},
        OrderCase{"RemoveChildren", [](auto& p, auto&, auto&) { p.removeChildren(); }, "", "x"},
        OrderCase{"AddNullIsIgnored", [](auto& p, auto&, auto&) { EXPECT_EQ(p.addChild(nullptr), nullptr); }, "a,b,c", "x"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DisplayList, RemovedChildSurvivesWhileHeldAndCanBePutBack) {
    Sprite parent;
    auto clip = std::make_shared<MovieClip>();
    parent.addChild(clip);
    std::weak_ptr<MovieClip> weak = clip;
    parent.removeChild(clip.get());
    EXPECT_EQ(clip->parent(), nullptr);
    // This was the last strong reference, so the weak pointer expires only if removeChild really
    // gave up the parent's share.
    clip.reset();
    EXPECT_TRUE(weak.expired());  // the parent no longer owns it

    auto kept = std::make_shared<Sprite>();
    parent.addChild(kept);
    parent.removeChild(kept.get());
    parent.addChild(kept);
    EXPECT_EQ(kept->parent(), &parent);
}

// The parent is a local that dies at the end of the inner block while the child is still held
// outside. Its destruction has to clear the child's parent pointer, or parent() would return a
// dangling address.
TEST(DisplayList, ChildOutlivingItsParentHasNoParent) {
    auto child = named("c");
    {
        Sprite parent;
        parent.addChild(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(DisplayList, CyclesAreRefused) {
    auto a = named("a"), b = named("b");
    a->addChild(b);
    // a already contains b, so putting a under b would close a loop of owners. The call throws,
    // and the final order check shows that the refused additions left a's list as it was.
    EXPECT_THROW(b->addChild(a), std::invalid_argument);
    EXPECT_THROW(a->addChild(a), std::invalid_argument);
    EXPECT_EQ(order(*a), "b");
}

TEST(DisplayList, GetChildByNameFindsFirstDirectChildOnly) {
    Sprite parent;
    auto first = parent.addChild(named("btn"));
    parent.addChild(named("btn"));
    // The cast gives back the Sprite type, which is needed to add a child to the holder.
    auto holder = std::static_pointer_cast<Sprite>(parent.addChild(named("holder")));
    holder->addChild(named("deep"));
    // Two children share the name "btn", and the lower one, added first, is returned.
    EXPECT_EQ(parent.getChildByName("btn"), first);
    EXPECT_EQ(parent.getChildByName("deep"), nullptr);
    EXPECT_EQ(parent.getChildByName("missing"), nullptr);
    EXPECT_NE(holder->getChildByName("deep"), nullptr);
    // contains looks through all levels and counts the container itself, unlike getChildByName,
    // which stops at direct children.
    EXPECT_TRUE(parent.contains(holder->getChildByName("deep").get()));
    EXPECT_TRUE(parent.contains(&parent));
    EXPECT_FALSE(holder->contains(first.get()));
}

// ---- Stage membership ----

class StageMembershipTest : public platformTest::PlatformTest {
protected:
    std::vector<std::string> log;
    // Records both stage notices of a node as "name:type", followed by whether the node could
    // reach the stage when the notice arrived.
    void watch(const DisplayObjectPtr& node) {
        for (const char* type : {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE}) {
            // The listener is stored on the node, so it captures a raw pointer. A shared pointer
            // would make the node own itself and never be freed.
            DisplayObject* raw = node.get();
            node->addEventListener(type, Listener::function(this, type, [this, raw](Event& e) {
                log.push_back(raw->name() + ":" + e.type() + (raw->stage() ? "+stage" : "-stage"));
            }));
        }
    }
};

TEST_F(StageMembershipTest, WholeSubtreeHearsJoiningAndLeaving) {
    auto branch = named("branch");
    auto leaf = named("leaf");
    branch->addChild(leaf);
    watch(branch);
    watch(leaf);
    auto holder = named("holder");
    holder->addChild(branch);
    EXPECT_TRUE(log.empty()) << "an off-stage parent does not put the branch on the stage";

    rt.stage().addChild(holder);
    // The notices go from the top of the subtree down: branch is told before leaf. The holder
    // joins too, but it is not watched and so leaves no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"branch:addedToStage+stage", "leaf:addedToStage+stage"}));
    EXPECT_EQ(leaf->stage(), &rt.stage());
    log.clear();

    rt.stage().removeChild(holder.get());
    // Heard while still attached, so listeners can still reach the stage.
    EXPECT_EQ(log, (std::vector<std::string>{"branch:removedFromStage+stage", "leaf:removedFromStage+stage"}));
    EXPECT_EQ(leaf->stage(), nullptr);
}

TEST_F(StageMembershipTest, ReorderingOnStageSendsNothing) {
    auto a = named("a");
    rt.stage().addChild(a);
    rt.stage().addChild(named("b"));
    // Watching starts after both nodes are on the stage, so the log holds only what the reordering
    // sends.
    watch(a);
    // Adding a again moves it above b without leaving the stage in between. If this were done as a
    // removal and a fresh addition, the log would show both notices.
    rt.stage().addChild(a);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(order(rt.stage()), "b,a");
}

// ---- Transforms ----

TEST(DisplayList, LocalToGlobalThroughScaleAndRotation) {
    auto outer = named("outer");
    outer->setX(100);
    outer->setY(50);
    outer->setRotation(90);
    outer->setScaleX(2);
    outer->setScaleY(2);
    auto inner = named("inner");
    inner->setX(10);
    outer->addChild(inner);
    // inner (1,0) -> outer (11,0) -> scaled (22,0) -> rotated clockwise (0,22) -> (100,72)
    Point g = inner->localToGlobal({1, 0});
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 72, 1e-9);
    // The way back must undo rotation, scale and offset in the reverse order, and so returns the
    // starting point (1,0).
    Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(DisplayList, BoundsWidthAndHeight) {
    auto parent = named("p");
    auto box = std::make_shared<Shape>();
    box->graphics().beginFill(0xFF0000);
    box->graphics().drawRect(0, 0, 40, 20);
    box->setX(10);
    box->setScaleX(2);
    parent->addChild(box);
    // Width is measured in the parent's space: 40 drawn units times scaleX 2 is 80. The height has
    // no scaling and stays 20.
    EXPECT_DOUBLE_EQ(box->width(), 80);
    EXPECT_DOUBLE_EQ(box->height(), 20);
    EXPECT_EQ(parent->localBounds(), (Rectangle{10, 0, 80, 20}));
    // Setting the width changes the scale and not the drawing: 40 wanted over 40 drawn gives
    // scaleX 1.
    box->setWidth(40);
    EXPECT_DOUBLE_EQ(box->scaleX(), 1);
    box->setVisible(false);
    EXPECT_TRUE(parent->localBounds().isEmpty()) << "invisible children do not count";
}

TEST(DisplayList, CopiedDrawingsShareTheirPathsUntilOneChanges) {
    // A board's tiles are copies of one template's drawings: they hold its paths once.
    Graphics original;
    original.beginFill(0xFF0000);
    original.drawRoundRect(0, 0, 40, 40, 6);
    Graphics copy = original;
    // Comparing addresses rather than contents shows that the copy has duplicated nothing yet.
    EXPECT_EQ(&copy.paths(), &original.paths()) << "one set of paths for both";
    // The first change to the copy must give it its own paths. Otherwise the line and circle would
    // appear in the original as well.
    copy.lineStyle(2, 0x00FF00);
    copy.drawCircle(20, 20, 5);
    EXPECT_NE(&copy.paths(), &original.paths());
    EXPECT_EQ(original.paths().size(), 1u) << "the original keeps its own drawing";
    EXPECT_NEAR(original.bounds().right(), 40, 1e-9);
    EXPECT_GT(copy.paths().size(), 1u);
    Graphics cleared = original;
    // Clearing is a change like any other: it empties this copy and must leave the shared paths to
    // the original.
    cleared.clear();
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(original.paths().size(), 1u);
}

// A capsule is every point within r of the segment from (x0,y0) to (x1,y1). When both ends are the
// same point, it becomes a plain disc.
TEST(DisplayList, ACapsuleIsOneBandWithRoundEnds) {
    struct Case {
        const char* what;
        double x0, y0, x1, y1;
        std::vector<Point> inside, outside;
    };
    const double r = 10;
    // The points lie just on either side of the edge at distance 10. In the row, (88,50) is 8 from
    // the end and inside, while (88,58) is about 11.3 away and outside, which a square end would
    // get wrong. On the diagonal, (57,43) is about 9.9 from the middle line and (58,42) about
    // 11.3.
    const std::vector<Case> cases = {
        {"row", 20, 50, 80, 50, {{20, 50}, {50, 59}, {80, 41}, {88, 50}, {12, 50}}, {{50, 61}, {91, 50}, {9, 50}, {88, 58}}},
        {"diagonal", 20, 20, 80, 80, {{50, 50}, {57, 43}, {86, 86}}, {{58, 42}, {88, 88}, {12, 12}}},
        {"lone", 50, 50, 50, 50, {{50, 50}, {59, 50}, {50, 41}}, {{61, 50}, {58, 58}}},
    };
    for (const auto& c : cases) {
        Graphics g;
        g.beginFill(0x000000);
        g.drawCapsule(c.x0, c.y0, c.x1, c.y1, r);
        g.endFill();
        // Stops here on failure, because the hit tests and bounds below describe a single path.
        ASSERT_EQ(g.paths().size(), 1u) << c.what;
        for (const Point& p : c.inside) EXPECT_TRUE(g.hitTest(p)) << c.what << " " << p.x << "," << p.y;
        for (const Point& p : c.outside) EXPECT_FALSE(g.hitTest(p)) << c.what << " " << p.x << "," << p.y;
        // The bounds hold the band (quadratic arcs bound by their control points, a little more).
        const Rectangle b = g.bounds();
        EXPECT_LE(b.x, std::min(c.x0, c.x1) - r) << c.what;
        EXPECT_GE(b.right(), std::max(c.x0, c.x1) + r) << c.what;
        // The factor 1.1 leaves room for control points beyond the arc. For the row, the height
        // may be at most 0 + 2 * 10 * 1.1 = 22, where the exact band is 20.
        EXPECT_LE(b.bottom() - b.y, std::abs(c.y1 - c.y0) + 2 * r * 1.1) << c.what;
    }
}

// ---- Invalidation ----

TEST(DisplayList, VisibleChangesMoveTheRevisionAndRepeatsDoNot) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto parent = named("p");
    stage->addChild(parent);
    auto field = std::make_shared<TextField>();
    auto offStage = named("off");
    auto hidden = named("hidden");
    auto underHidden = named("underHidden");
    // A node under a hidden one is on the stage but is not drawn, so changes to it must leave the
    // revision alone.
    hidden->addChild(underHidden);
    hidden->setVisible(false);
    stage->addChild(hidden);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    // The steps run in order on the same nodes, and each depends on the state left by those before
    // it. The field is off the display at "text off the display" only because the previous step
    // removed it, and the last step adds to a hidden node only because "hiding" has just hidden
    // the parent. Moving or inserting a step can therefore change the expected result of later
    // ones.
    std::vector<Step> steps = {
        {"setX", [&] { parent->setX(5); }, true},
        {"same x", [&] { parent->setX(5); }, false},
        {"alpha", [&] { parent->setAlpha(0.5); }, true},
        {"tint", [&] { parent->setTint({0xFF0000, 0.5}); }, true},
        {"same tint", [&] { parent->setTint({0xFF0000, 0.5}); }, false},
        {"add child", [&] { parent->addChild(field); }, true},
        {"set text", [&] { field->setText("hello"); }, true},
        {"same text", [&] { field->setText("hello"); }, false},
        {"remove child", [&] { parent->removeChild(field.get()); }, true},
        {"text off the display", [&] { field->setText("gone"); }, false},
        {"node off the display", [&] { offStage->setX(3); }, false},
        {"child of a hidden node", [&] { underHidden->setX(3); }, false},
        {"hidden node's alpha", [&] { hidden->setAlpha(0.2); }, false},
        {"showing the hidden node", [&] { hidden->setVisible(true); }, true},
        {"hiding", [&] { parent->setVisible(false); }, true},
        {"adding to a hidden node", [&] { parent->addChild(offStage); }, false},
    };
    for (const auto& s : steps) {
        // The revision is read without an object and so is not tied to one stage. Only a
        // difference from a value taken just before the change means anything, not the number
        // itself.
        uint64_t before = DisplayObject::displayRevision();
        s.change();
        EXPECT_EQ(DisplayObject::displayRevision() != before, s.moves) << s.what;
    }
}

// The changed area holds where a changed node was and where it is now, in stage coordinates.
TEST(DisplayList, ChangedAreaCoversTheOldAndNewPlaces) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto holder = named("holder");
    holder->setX(100);
    stage->addChild(holder);
    auto box = std::make_shared<Shape>();
    box->graphics().beginFill(0xFF0000);
    box->graphics().drawRect(0, 0, 10, 10);
    box->graphics().endFill();
    holder->addChild(box);
    // Building the scene has itself marked areas as changed. Taking them here empties the record,
    // so the first case sees only its own change.
    stage->takeChangedArea();
    EXPECT_FALSE(stage->hasChangedArea());

    using Rects = std::vector<Rectangle>;
    struct Case {
        const char* what;
        std::function<void()> change;
        Rects expected;
    };
    // Each case continues from the last one. "moved" sets x twice, but only the place before (100)
    // and the final place (100 + 30) are noted, not the stop at 120. Equal rectangles are not
    // merged: "shown" and "added" list the same place twice. By "changed within" the holder is at
    // (100,50) and the box at x 0, so the part (2,3) lands at (102,53). In the last case, hiding
    // the holder notes the whole box, and the part invalidated afterwards adds nothing.
    std::vector<Case> cases = {
        {"moved", [&] { box->setX(20); box->setX(30); }, Rects{{100, 0, 10, 10}, {130, 0, 10, 10}}},
        {"hidden", [&] { box->setVisible(false); }, Rects{{130, 0, 10, 10}}},
        {"shown", [&] { box->setVisible(true); }, Rects{{130, 0, 10, 10}, {130, 0, 10, 10}}},
        {"removed", [&] { holder->removeChild(box.get()); }, Rects{{130, 0, 10, 10}}},
        {"changed off the display", [&] { box->setX(0); }, Rects{}},
        {"added", [&] { holder->addChild(box); }, Rects{{100, 0, 10, 10}, {100, 0, 10, 10}}},
        {"parent moved", [&] { holder->setY(50); }, Rects{{100, 0, 10, 10}, {100, 50, 10, 10}}},
        // A drawing changed only in a known part notes only that part, through its parents.
        {"changed within", [&] { box->graphicsChangingWithin({2, 3, 4, 5}).drawRect(2, 3, 4, 5); },
         Rects{{102, 53, 4, 5}}},
        {"changed within, hidden", [&] { holder->setVisible(false); box->invalidateWithin({0, 0, 1, 1}); },
         Rects{{100, 50, 10, 10}}},
    };
    for (const auto& c : cases) {
        c.change();
        // Taking the area also empties it, which keeps one case's rectangles out of the next.
        auto area = stage->takeChangedArea();
        EXPECT_EQ(area.rects, c.expected) << c.what;
    }
    // The stage's own settings change how everything is drawn: the revision moves, and the
    // picture compares them with its last draw (StageFrameTest).
    uint64_t before = DisplayObject::displayRevision();
    stage->setQuality(Quality::Medium);
    EXPECT_NE(DisplayObject::displayRevision(), before);
    EXPECT_FALSE(stage->hasChangedArea());
    // A new baseline is needed, because the first setQuality has already moved the revision.
    before = DisplayObject::displayRevision();
    stage->setQuality(Quality::Medium);
    EXPECT_EQ(DisplayObject::displayRevision(), before) << "the same quality again changes nothing";
}

}  // namespace
}  // namespace platform
