// Pointer targets, bubbling, clicks, over/out/roll, touch points and keyboard focus on the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestDevice.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace platform {
namespace {

// Everything passed in must be a DisplayObject, because the static_cast does no check; a Tween or
// a Timer given here would be undefined behaviour. The stage is recognised by its address first,
// so it reads as "stage" whatever its own name holds, and a null target reads as "none".
std::string nameOf(const EventDispatcher* d, const Stage& stage) {
    if (!d) return "none";
    if (d == &stage) return "stage";
    return static_cast<const DisplayObject*>(d)->name();
}

// Scene, in stage coordinates:
//   button (100,100) 100x50 with label (TextField at 10,10, 40x30) and icon (Shape 60..90 x 10..40)
//   panel  (300,100) 200x200 with tile (Sprite at 50,50, 20x20)
class PointerTest : public platformTest::PlatformTest {
public:  // the case tables reach into the scene
    // Runs before each test on a new fixture object, so a test may move, hide or remove nodes
    // without touching the next one.
    void SetUp() override {
        button = sprite("button", 100, 100, 100, 50);
        label = std::make_shared<TextField>();
        label->setName("label");
        label->setX(10);
        label->setY(10);
        // On the stage this box covers 110..150 by 110..140. That is why (120,120) probes the
        // label while (105,105) probes only the button's own background.
        label->setBoxSize(40, 30);
        button->addChild(label);
        icon = std::make_shared<Shape>();
        icon->setName("icon");
        icon->graphics().beginFill(0x00FF00);
        // The square is offset inside the drawing, not by the icon's x and y, so on the stage it
        // covers 160..190 by 110..140 and (175,125) is its centre.
        icon->graphics().drawRect(60, 10, 30, 30);
        button->addChild(icon);
        panel = sprite("panel", 300, 100, 200, 200);
        tile = sprite("tile", 50, 50, 20, 20);
        // The tile ends up at 350..370 by 150..170 on the stage, which puts (355,155) five units
        // inside it.
        panel->addChild(tile);
        stage().addChild(button);
        stage().addChild(panel);
    }

    std::shared_ptr<Sprite> sprite(const std::string& name, double x, double y, double w, double h) {
        return platformTest::filledSprite(name, x, y, w, h);
    }

    // The stage belongs to the runtime under test. This accessor is public so that the lambdas of
    // the case tables can reach it through the fixture.
    Stage& stage() { return rt.stage(); }
    // Empty space gives a null hit target and so "none", whereas a pointer event at such a place
    // is delivered with the stage as its target. Comparing names rather than pointers makes a
    // failed expectation readable.
    std::string targetAt(double x, double y) {
        DisplayObject* t = stage().hitTarget(x, y);
        return t ? t->name() : "none";
    }
    // Records "type@target" on the stage, where every bubbling event ends.
    void recordAtStage(std::initializer_list<const char*> types) {
        for (const char* type : types) {
            // The target is logged, not the stage the listener sits on, so an entry such as
            // "click@button" tells where the event began.
            stage().addEventListener(type, Listener::function(this, type, [this](Event& e) {
                log.push_back(e.type() + "@" + nameOf(e.target(), stage()));
            }));
        }
    }

    std::shared_ptr<Sprite> button, panel, tile;
    std::shared_ptr<TextField> label;
    std::shared_ptr<Shape> icon;
    // Shared by recordAtStage and the listeners that tests add themselves, so the order between
    // the two kinds is checked as well. Tests with several phases clear it between them.
    std::vector<std::string> log;
};

// ---- Targets ----

struct TargetCase {
    const char* name;
    // Runs after SetUp, on the finished scene. The test calls it unconditionally, so a case that
    // changes nothing passes an empty lambda; an empty std::function would throw when called.
    std::function<void(PointerTest&)> setup;
    double x, y;
    const char* target;
};

// PointerTest already brings in the gtest base class, so only the parameter interface is added;
// TestWithParam would add a second Test base.
class PointerTargetTest : public PointerTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(PointerTargetTest, TopmostMouseEnabledNode) {
    // The change has to come before the probe, since hitTarget answers for the scene as it stands
    // at the call.
    GetParam().setup(*this);
    EXPECT_EQ(targetAt(GetParam().x, GetParam().y), GetParam().target);
}

// Edges are half open: the button spans 100..200, so x = 200 already misses it. A container with
// mouseChildren off still counts its children's area as its own: with the tile moved to x = 250 it
// covers 550..570 on the stage, outside the panel's 300..500, yet (555,155) reports the panel. The
// names become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Pointer, PointerTargetTest,
    ::testing::Values(
        TargetCase{"Background", [](PointerTest&) {}, 105, 105, "button"},
        TargetCase{"TextFieldIsATarget", [](PointerTest&) {}, 120, 120, "label"},
        TargetCase{"ShapePassesToParent", [](PointerTest&) {}, 175, 125, "button"},
        TargetCase{"NestedSprite", [](PointerTest&) {}, 355, 155, "tile"},
        TargetCase{"EmptySpaceHasNone", [](PointerTest&) {}, 50, 50, "none"},
        TargetCase{"RightEdgeIsOutside", [](PointerTest&) {}, 200, 120, "none"},
        TargetCase{"DisabledChildLetsParentTakeIt",
                   [](PointerTest& f) { f.label->setMouseEnabled(false); }, 120, 120, "button"},
        TargetCase{"MouseChildrenFalseMakesOneTarget",
                   [](PointerTest& f) { f.button->setMouseChildren(false); }, 120, 120, "button"},
        TargetCase{"MouseChildrenFalseCoversChildOutsideOwnDrawing",
                   [](PointerTest& f) { f.tile->setX(250); f.panel->setMouseChildren(false); }, 555, 155, "panel"},
        TargetCase{"InvisibleNodeIsNotHit", [](PointerTest& f) { f.tile->setVisible(false); }, 355, 155, "panel"},
        TargetCase{"InvisibleParentHidesChildren", [](PointerTest& f) { f.panel->setVisible(false); }, 355, 155, "none"},
        TargetCase{"TransparentNodeIsStillHit", [](PointerTest& f) { f.tile->setAlpha(0); }, 355, 155, "tile"},
        TargetCase{"DisabledOverlayIsTransparent",
                   [](PointerTest& f) {
                       auto overlay = f.sprite("overlay", 0, 0, 1067, 720);
                       overlay->setMouseEnabled(false);
                       // Added last, the overlay lies above the button and covers the probe point.
                       // Being disabled and without children, it must let the search go on to the
                       // nodes beneath it.
                       f.stage().addChild(overlay);
                   },
                   105, 105, "button"},
        TargetCase{"EnabledOverlayCatchesAll",
                   [](PointerTest& f) { f.stage().addChild(f.sprite("overlay", 0, 0, 1067, 720)); }, 105, 105, "overlay"},
        TargetCase{"TopmostSiblingWins",
                   [](PointerTest& f) { f.stage().addChild(f.sprite("cover", 90, 90, 30, 30)); }, 105, 105, "cover"},
        TargetCase{"MovingToTopChangesWinner",
                   [](PointerTest& f) {
                       f.stage().addChild(f.sprite("cover", 90, 90, 30, 30));
                       // Adding a node that is already a child moves it to the top of the order,
                       // so the button now covers the sprite that was added after it.
                       f.stage().addChild(f.button);
                   },
                   105, 105, "button"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PointerTest, HitTestsFollowScaleAndRotation) {
    // A 10x10 square turned 45 degrees clockwise and doubled: a diamond below (500,400).
    auto diamond = sprite("diamond", 500, 400, 10, 10);
    diamond->setRotation(45);
    diamond->setScaleX(2);
    diamond->setScaleY(2);
    stage().addChild(diamond);
    // Scale applies first, then rotation, then position: local (5,5) becomes (10,10), turns to
    // (0,14.14) and lands on (500,414.14). Probes made this way check that hit testing agrees with
    // localToGlobal; the probes written as plain stage numbers would still catch an error that
    // both share.
    auto toStage = [&](double lx, double ly) { return diamond->localToGlobal({lx, ly}); };
    struct Probe {
        Point at;
        bool hit;
    };
    // Half the diagonal of the doubled square is 10 * s, about 14.14. The diamond therefore
    // reaches from 485.86 to 514.14 across and from 400 to 428.28 down, and at y = 401 it is only
    // two units wide.
    const double s = std::sqrt(2.0);
    std::vector<Probe> probes = {
        {toStage(5, 5), true},                  // centre: (500, 414.1)
        {toStage(9, 1), true},                  // near the right corner
        {toStage(12, 5), false},                // beyond the local right edge
        {{495, 401}, false},                    // inside the axis-aligned box, outside the diamond
        {{500 + 10 * s - 0.5, 400 + 10 * s}, true},
        {{500, 400 + 20 * s - 0.5}, true},      // just above the bottom corner
    };
    for (const auto& p : probes) {
        EXPECT_EQ(targetAt(p.at.x, p.at.y) == "diamond", p.hit) << p.at.x << "," << p.at.y;
        // hitTestPoint takes stage coordinates too and must give the same answer as the search
        // through the whole stage.
        EXPECT_EQ(diamond->hitTestPoint(p.at.x, p.at.y), p.hit);
    }
    // Nested: the diamond inside a scaled parent.
    auto holder = sprite("holder", 0, 0, 0, 0);
    holder->setScaleX(0.5);
    holder->setScaleY(0.5);
    stage().addChild(holder);
    // The diamond leaves the stage's child list and keeps its own position, rotation and scale,
    // which now count inside the holder. Its origin moves to (250,200) and its centre offset
    // shrinks from 14.14 to 7.07.
    holder->addChild(diamond);
    Point centre = diamond->localToGlobal({5, 5});
    EXPECT_NEAR(centre.x, 250, 1e-9);
    EXPECT_NEAR(centre.y, 200 + 5 * s, 1e-9);
    EXPECT_EQ(targetAt(centre.x, centre.y), "diamond");
    // The old centre is empty now: the node must not be found at the place it had before it
    // changed parents.
    EXPECT_EQ(targetAt(500, 414), "none");
}

TEST_F(PointerTest, NodeScaledToNothingTakesNoHit) {
    // A square around its own origin, flattened to nothing: no point of the stage lies on it.
    struct Flat {
        const char* name;
        double scaleX, scaleY;
    };
    // Without rotation the determinant of the node's matrix is scaleX * scaleY, which is 0 in
    // these three cases, so there is no inverse to carry a stage point back into the node's own
    // space.
    for (const Flat& f : {Flat{"zeroWidth", 0, 1}, Flat{"zeroHeight", 1, 0}, Flat{"zeroBoth", 0, 0}}) {
        auto flat = std::make_shared<Sprite>();
        flat->setName(f.name);
        flat->graphics().beginFill(0x336699);
        // The square surrounds the local origin on purpose. If a stage point were wrongly mapped
        // to local (0,0), it would fall inside the drawing and the test would notice.
        flat->graphics().drawRect(-10, -10, 20, 20);
        flat->setX(700);
        flat->setY(500);
        flat->setScaleX(f.scaleX);
        flat->setScaleY(f.scaleY);
        auto holder = sprite("holder", 0, 0, 0, 0);
        holder->addChild(flat);
        stage().addChild(holder);
        // The middle point is the node's own position on the stage, the likeliest false hit; the
        // other two lie far from it on empty ground.
        for (Point at : {Point{50, 600}, Point{700, 500}, Point{900, 700}}) {
            EXPECT_EQ(targetAt(at.x, at.y), "none") << f.name << " at " << at.x << "," << at.y;
            EXPECT_FALSE(flat->hitTestPoint(at.x, at.y)) << f.name;
            // The holder has no area of its own, so a hit on it could come only through the
            // flattened child.
            EXPECT_FALSE(holder->hitTestPoint(at.x, at.y)) << f.name;
        }
        // Takes this round's node away, so that the next round judges its own scale alone.
        stage().removeChild(holder.get());
    }
}

TEST_F(PointerTest, RoundShapesHitOnTheirOutlineNotTheirBox) {
    auto disc = std::make_shared<Sprite>();
    disc->setName("disc");
    disc->graphics().beginFill(0xFFFFFF);
    disc->graphics().drawCircle(700, 500, 50);
    stage().addChild(disc);
    EXPECT_EQ(targetAt(700, 500), "disc");
    // 40 units from the centre, inside the radius of 50.
    EXPECT_EQ(targetAt(740, 500), "disc");
    // The point is 45 units away on both axes, about 63.6 from the centre and so beyond the
    // radius, although the bounding box starts at (650,450).
    EXPECT_EQ(targetAt(655, 455), "none") << "the corner of the bounding box is outside the disc";
}

// ---- Bubbling ----

TEST_F(PointerTest, EventsBubbleToTheStageWithLocalCoordinatesPerCurrentTarget) {
    std::vector<std::string> seen;
    auto record = [&](DisplayObject* who) {
        // The values are turned into text inside the listener, because localX and localY are
        // relative to the current target and hold for that stop of the bubbling only.
        who->addEventListener(MouseEvent::MOUSE_DOWN, Listener::function(this, "rec", [&seen, this](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            seen.push_back(nameOf(m.currentTarget(), stage()) + " " + std::to_string(int(m.localX)) + "," +
                           std::to_string(int(m.localY)) + " target=" + nameOf(m.target(), stage()));
        }));
    };
    record(label.get());
    record(button.get());
    record(&stage());
    // The pointer is at (125,130). Taking off the button's (100,100) leaves 25,30, and taking off
    // the label's further (10,10) leaves 15,20. The target stays the label at each of the three
    // stops, and the order of the entries is the order of bubbling.
    stage().handlePointerDown(125, 130);
    EXPECT_EQ(seen, (std::vector<std::string>{"label 15,20 target=label", "button 25,30 target=label",
                                              "stage 125,130 target=label"}));
}

TEST_F(PointerTest, StopPropagationEndsBubbling) {
    recordAtStage({MouseEvent::MOUSE_DOWN});
    button->addEventListener(MouseEvent::MOUSE_DOWN,
                             Listener::function(this, "stop", [](Event& e) { e.stopPropagation(); }));
    // (105,105) hits the button's background, so the button is itself the target. Its listener
    // ends the event there, before the stage's recorder can see it.
    stage().handlePointerDown(105, 105);
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerTest, MouseChildrenFalseDeliversAtTheContainer) {
    button->setMouseChildren(false);
    recordAtStage({MouseEvent::MOUSE_DOWN, MouseEvent::CLICK});
    // The press falls on the label and the release on the icon. With the children switched off
    // both points belong to the button, so this counts as a press and a release on the same node.
    stage().handlePointerDown(120, 120);
    stage().handlePointerUp(175, 125);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown@button", "click@button"}));
}

// ---- Clicks ----

struct ClickCase {
    const char* name;
    Point press, release;
    // Visited in order while the button is held; empty means that the release follows the press
    // directly.
    std::vector<Point> movesBetween;
    // The complete log in order, so an extra event fails the case just as a lost one does.
    std::vector<std::string> expected;
};

class ClickTest : public PointerTest, public ::testing::WithParamInterface<ClickCase> {};

// The click goes to the node that was pressed, and only if the release lands on it or on something
// inside it.
TEST_P(ClickTest, ClickOnlyWhenReleasedOverThePressedNode) {
    recordAtStage({MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    const auto& c = GetParam();
    stage().handlePointerDown(c.press.x, c.press.y);
    for (auto p : c.movesBetween) stage().handlePointerMove(p.x, p.y);
    stage().handlePointerUp(c.release.x, c.release.y);
    EXPECT_EQ(log, c.expected);
}

// Pressing the button and releasing over its label gives mouseUp@label but click@button. The
// reverse gives no click, since the button does not lie inside the label. Wandering over empty
// space and the panel during the hold does not cancel a click; only the place of the release
// counts.
INSTANTIATE_TEST_SUITE_P(
    Pointer, ClickTest,
    ::testing::Values(
        ClickCase{"SameNode", {105, 105}, {190, 140}, {}, {"mouseDown@button", "mouseUp@button", "click@button"}},
        ClickCase{"ReleaseOnDescendant", {105, 105}, {120, 120}, {}, {"mouseDown@button", "mouseUp@label", "click@button"}},
        ClickCase{"ReleaseOnAncestor", {120, 120}, {105, 105}, {}, {"mouseDown@label", "mouseUp@button"}},
        ClickCase{"PressOnOneReleaseOnAnother", {105, 105}, {355, 155}, {}, {"mouseDown@button", "mouseUp@tile"}},
        ClickCase{"LeaveAndComeBack", {355, 155}, {356, 156}, {{50, 50}, {400, 250}}, {"mouseDown@tile", "mouseUp@tile", "click@tile"}},
        ClickCase{"EmptyStage", {20, 20}, {30, 30}, {}, {"mouseDown@stage", "mouseUp@stage", "click@stage"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PointerTest, ReleaseWithoutPressIsNoClick) {
    recordAtStage({MouseEvent::CLICK});
    stage().handlePointerUp(105, 105);
    stage().handlePointerDown(105, 105);
    stage().handlePointerUp(105, 105);
    // The release before this one has used up the press, so a second release in a row must not
    // make another click. Together with the first release, which had no press at all, exactly one
    // click remains.
    stage().handlePointerUp(105, 105);
    EXPECT_EQ(log, (std::vector<std::string>{"click@button"}));
}

// ---- Over, out, roll ----

TEST_F(PointerTest, OverOutAndRollEventsAsThePointerMoves) {
    for (DisplayObject* n : std::initializer_list<DisplayObject*>{button.get(), label.get(), panel.get(), tile.get()}) {
        for (const char* type : {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OVER,
                                 MouseEvent::ROLL_OUT}) {
            n->addEventListener(type, Listener::function(this, type, [this, n](Event& e) {
                // A bubbling event also passes through the parents' listeners. Without this filter
                // the label's mouseOver would be logged a second time under the button's name.
                if (e.target() == n) log.push_back(e.type() + "@" + n->name());
            }));
        }
    }
    struct Step {
        Point to;
        std::vector<std::string> expected;
    };
    // Leaving comes before entering: mouseOut, then rollOut from the inside outwards, then
    // rollOver from the outside inwards, then mouseOver. Going from the label to the button's
    // background gives the button a mouseOver but no rollOver, because the pointer was inside it
    // all along.
    std::vector<Step> steps = {
        {{120, 120}, {"rollOver@button", "rollOver@label", "mouseOver@label"}},
        {{121, 121}, {}},
        {{105, 105}, {"mouseOut@label", "rollOut@label", "mouseOver@button"}},
        {{355, 155}, {"mouseOut@button", "rollOut@button", "rollOver@panel", "rollOver@tile", "mouseOver@tile"}},
        {{50, 50}, {"mouseOut@tile", "rollOut@tile", "rollOut@panel"}},
    };
    for (const auto& s : steps) {
        // Only the log starts afresh. The stage remembers what the pointer was over, so each step
        // depends on the one before it and the order of the steps matters.
        log.clear();
        stage().handlePointerMove(s.to.x, s.to.y);
        EXPECT_EQ(log, s.expected) << "moving to " << s.to.x << "," << s.to.y;
    }
}

TEST_F(PointerTest, LeavingTheWindowEndsTheHoverOfWhatThePointerWasOver) {
    for (DisplayObject* n : std::initializer_list<DisplayObject*>{button.get(), label.get()}) {
        for (const char* type : {MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OUT}) {
            n->addEventListener(type, Listener::function(this, type, [this, n](Event& e) {
                if (e.target() == n) log.push_back(e.type() + "@" + n->name());
            }));
        }
    }
    // The stage's notice goes into the same log, which lets the test check that it comes after the
    // nodes' out events.
    recordAtStage({MouseEvent::MOUSE_LEAVE});
    stage().handlePointerMove(120, 120);
    stage().handlePointerLeave();
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOut@label", "rollOut@label", "rollOut@button", "mouseLeave@stage"}));
    // Coming back over the same node is a fresh hover.
    log.clear();
    stage().handlePointerMove(120, 120);
    stage().handlePointerLeave();
    // The same four notices as the first time. The move itself logs nothing, since no over events
    // are listened to here.
    EXPECT_EQ(log.size(), 4u);
    // With the button held the drag goes on outside: nothing ends yet.
    log.clear();
    stage().handlePointerDown(120, 120);
    // Not even mouseLeave is sent during a drag, or the stage's recorder would have logged it.
    stage().handlePointerLeave();
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerTest, OutIsRaisedWhileTheButtonIsHeld) {
    // Starts as false, so the test also fails when no mouseOut arrives at all.
    bool heldDuringOut = false;
    button->addEventListener(MouseEvent::MOUSE_OUT, Listener::function(this, "out", [&](Event& e) {
        heldDuringOut = static_cast<MouseEvent&>(e).buttonDown;
    }));
    stage().handlePointerDown(105, 105);
    stage().handlePointerMove(50, 50);
    EXPECT_TRUE(heldDuringOut);
}

TEST_F(PointerTest, HandCursorOverButtonModeSpritesAndTheirChildren) {
    button->setButtonMode(true);
    struct Step {
        Point to;
        bool hand;
    };
    // The hand must show over the label and over the icon's place as well as over the button's
    // background, and the steps switch it off and on again, so a cursor that is only ever set
    // would fail.
    for (const Step& s : {Step{{105, 105}, true}, Step{{120, 120}, true}, Step{{355, 155}, false},
                          Step{{175, 125}, true}, Step{{50, 50}, false}}) {
        stage().handlePointerMove(s.to.x, s.to.y);
        EXPECT_EQ(rt.device->handCursor, s.hand) << s.to.x << "," << s.to.y;
    }
}

TEST_F(PointerTest, RollOutReachesAncestorsWhenTheHoveredNodeDied) {
    std::vector<std::string> outs;
    button->addEventListener(MouseEvent::ROLL_OUT, Listener::function(this, "out", [&](Event&) { outs.push_back("button"); }));
    stage().handlePointerMove(120, 120);  // over the label inside the button
    // Removal comes first because it needs the pointer; the reset then gives up the fixture's own
    // reference. After this the label can no longer lead to its parent, so the stage has to know
    // by other means that the pointer was inside the button.
    button->removeChild(label.get());
    label.reset();
    stage().handlePointerMove(50, 50);
    EXPECT_EQ(outs, (std::vector<std::string>{"button"}));
}

// ---- Touch points ----

TEST_F(PointerTest, PrimaryTouchAlsoDrivesThePointerInTouchPointMode) {
    // Outside this mode a touch makes no mouse events, so the mode must be on before the first
    // finger comes down.
    stage().setTouchPointMode(true);
    std::vector<std::string> touches;
    for (const char* type : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END, TouchEvent::TOUCH_OUT}) {
        stage().addEventListener(type, Listener::function(this, type, [&, this](Event& e) {
            auto& t = static_cast<TouchEvent&>(e);
            // The "p" marks the primary finger: "touchBegin#7p@button" is finger 7, primary, on
            // the button.
            touches.push_back(t.type() + "#" + std::to_string(t.touchPointID) + (t.isPrimaryTouchPoint ? "p" : "") +
                              "@" + nameOf(t.target(), stage()));
        }));
    }
    recordAtStage({MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP, MouseEvent::CLICK});

    stage().handleTouch(TouchEvent::TOUCH_BEGIN, 7, 105, 105);
    // A second finger while the first is down is not primary. It sends touch events only, which is
    // why the mouse log holds no press on the tile.
    stage().handleTouch(TouchEvent::TOUCH_BEGIN, 8, 355, 155);
    // Finger 7 slides from the button to the tile, so the button gets touchOut before the tile
    // gets touchMove. The release on the tile then makes no click, as the press was on the button.
    stage().handleTouch(TouchEvent::TOUCH_MOVE, 7, 356, 156);
    EXPECT_EQ(stage().pointer(), (Point{356, 156}));
    stage().handleTouch(TouchEvent::TOUCH_END, 7, 356, 156);
    // Finger 8 does not take over as primary when finger 7 lifts; its end is logged without the
    // "p" and makes no mouseUp.
    stage().handleTouch(TouchEvent::TOUCH_END, 8, 355, 155);

    EXPECT_EQ(touches, (std::vector<std::string>{"touchBegin#7p@button", "touchBegin#8@tile", "touchOut#7p@button",
                                                 "touchMove#7p@tile", "touchEnd#7p@tile", "touchEnd#8@tile"}));
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown@button", "mouseMove@tile", "mouseUp@tile"}));

    // The next first finger becomes primary again, and a tap is a click.
    log.clear();
    touches.clear();
    // handleTouch takes the short phase names as well as the event types; both come out as the
    // same touch events.
    stage().handleTouch("begin", 9, 105, 105);
    stage().handleTouch("end", 9, 105, 105);
    EXPECT_EQ(touches, (std::vector<std::string>{"touchBegin#9p@button", "touchEnd#9p@button"}));
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown@button", "mouseUp@button", "click@button"}));
}

TEST_F(PointerTest, TouchesOutsideTouchPointModeMakeNoPointerEvents) {
    // touchBegin is recorded too, to show that the touch did arrive; an empty log would not tell a
    // working touch from a lost one.
    recordAtStage({MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, TouchEvent::TOUCH_BEGIN});
    stage().handleTouch(TouchEvent::TOUCH_BEGIN, 1, 105, 105);
    stage().handleTouch(TouchEvent::TOUCH_END, 1, 105, 105);
    EXPECT_EQ(log, (std::vector<std::string>{"touchBegin@button"}));
}

// ---- Keyboard ----

TEST_F(PointerTest, TypingGoesToTheFocusedInputFieldElseToTheStage) {
    auto input = std::make_shared<TextField>();
    input->setName("input");
    // Only an input field takes the focus from a press; the label, left at its default type, does
    // not.
    input->setType(TextField::Type::Input);
    input->setX(600);
    input->setY(600);
    input->setBoxSize(200, 30);
    input->setMaxChars(4);
    stage().addChild(input);
    recordAtStage({KeyboardEvent::KEY_DOWN, KeyboardEvent::TEXT_INPUT});

    stage().handlePointerDown(610, 610);
    stage().handlePointerUp(610, 610);
    EXPECT_EQ(stage().focus(), input.get());
    // The limit counts characters, not bytes. In UTF-8 the first four characters take five bytes,
    // so a limit on bytes would already have stopped after the third.
    stage().handleTextInput("héllo");
    stage().handleKeyDown("Backspace");
    EXPECT_EQ(input->text(), "hél") << "four characters kept, then one erased";
    // One place is free after the erasing, so "y" fits and "z" is dropped. The call still sends a
    // single textInput event.
    stage().handleTextInput("yz");
    EXPECT_EQ(input->text(), "hély");

    stage().handlePointerDown(120, 120);  // a dynamic field does not take focus; focus is cleared
    EXPECT_EQ(stage().focus(), nullptr);
    // With no focus the stage itself becomes the target of text and keys, and the field keeps what
    // it has.
    stage().handleTextInput("z");
    stage().handleKeyDown("Escape");
    EXPECT_EQ(input->text(), "hély");
    EXPECT_EQ(log, (std::vector<std::string>{"textInput@input", "keyDown@input", "textInput@input",
                                             "textInput@stage", "keyDown@stage"}));
}

TEST_F(PointerTest, CtrlOrCmdWithVPastesTheClipboardAndWithCCopiesTheField) {
    auto input = std::make_shared<TextField>();
    input->setType(TextField::Type::Input);
    input->setMaxChars(8);
    stage().addChild(input);
    // Without the tab and the newline this is "abcd efghij"; the space stays, and the first eight
    // characters are "abcd efg".
    rt.device->clipboard = "ab\tc\nd efghij";
    stage().handleKeyDown("V");
    EXPECT_EQ(input->text(), "") << "no field has the focus: the stage's key, nothing pasted";

    stage().setFocus(input);
    stage().handleKeyDown("V");
    EXPECT_EQ(input->text(), "") << "V alone is a letter, which comes as typed text";
    KeyModifiers ctrl;
    ctrl.ctrl = true;
    stage().handleKeyDown("V", ctrl);
    EXPECT_EQ(input->text(), "abcd efg") << "control characters left out, cut at the field's limit";
    input->setText("K7QF");
    stage().handleKeyDown("C", ctrl);
    EXPECT_EQ(rt.device->clipboard, "K7QF");
    KeyModifiers cmd;
    cmd.command = true;
    // The clipboard now holds the field's own "K7QF" from the copy. Pasting adds it after the
    // existing text, and the eight characters just fit the limit.
    stage().handleKeyDown("V", cmd);
    EXPECT_EQ(input->text(), "K7QFK7QF");
}

TEST_F(PointerTest, FocusedFieldTakenOffTheStageGetsNoKeys) {
    auto input = std::make_shared<TextField>();
    input->setType(TextField::Type::Input);
    stage().addChild(input);
    stage().setFocus(input);
    // The field is removed while it still has the focus, and the test's own reference keeps it
    // alive, so its text can be checked afterwards.
    stage().removeChild(input.get());
    stage().handleTextInput("a");
    EXPECT_EQ(input->text(), "");
}

// ---- Stage notices ----

TEST_F(PointerTest, OrientationChangeCanBeRefused) {
    // With no listener to object the change goes through, and the stage takes the new orientation.
    EXPECT_TRUE(stage().handleOrientationChanging("rotatedLeft"));
    EXPECT_EQ(stage().orientation(), "rotatedLeft");
    std::string before;
    stage().addEventListener(StageOrientationEvent::ORIENTATION_CHANGING,
                             Listener::function(this, "refuse", [&](Event& e) {
                                 // At this moment the event carries the orientation still in
                                 // force. preventDefault then makes the call return false and
                                 // leaves that orientation in place.
                                 before = static_cast<StageOrientationEvent&>(e).beforeOrientation;
                                 e.preventDefault();
                             }));
    EXPECT_FALSE(stage().handleOrientationChanging("upsideDown"));
    EXPECT_EQ(before, "rotatedLeft");
    EXPECT_EQ(stage().orientation(), "rotatedLeft");
}

TEST_F(PointerTest, FrameRateAndResizeReachTheBackEndAndListeners) {
    stage().setFrameRate(60);
    stage().setFrameRate(1);
    // Both rates reach the device in order and unchanged, the very low one too.
    EXPECT_EQ(rt.device->frameRates, (std::vector<double>{60, 1}));
    EXPECT_EQ(stage().frameRate(), 1);
    int resizes = 0;
    stage().addEventListener(Event::RESIZE, Listener::function(this, "resize", [&](Event&) { ++resizes; }));
    // In this mode the stage takes on the window's size, so it has to be set before the resize for
    // the width to become 800.
    stage().setScaleMode(ScaleMode::NoScale);
    stage().handleResize(800, 600);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(stage().stageWidth(), 800);
    stage().setScaleMode(ScaleMode::ShowAll);
    // ShowAll scales the picture instead, so the stage reports its design width again although the
    // window is still 800 wide.
    EXPECT_EQ(stage().stageWidth(), 1067);
}

}  // namespace
}  // namespace platform
