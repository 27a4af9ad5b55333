// Frames, labels and key-frame interpolation; independent instances; path lookups.
#include <gtest/gtest.h>

#include "platform/assets/AssetLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"

#include "TempFolder.h"

namespace {

using namespace platform;

// Checks how timelines drive the children of a clip, and how templates turn into separate trees
// that can be searched by path. This text is the library for the timeline tests: the fixture loads
// it anew for each of them, and each template in it covers one case, such as looping, stopping at
// the end, a shared timeline or nested clips. The tests then step or jump a clip and read the
// values its children ended up with. The tests on instances and lookups bring small libraries of
// their own.
const char* const LIBRARY = R"(<library>
  <timeline name="shared" frames="2">
    <frame n="1" label="off"><key target="mc_dot" visible="false"/></frame>
    <frame n="2" label="on"><key target="mc_dot" visible="true"/></frame>
  </timeline>
  <template name="Anim">
    <shape name="mc_dot"><circle r="4" fill="#FF0000"/></shape>
    <text name="textField_t">start</text>
    <timeline frames="12">
      <frame n="1" label="begin"><key target="mc_dot" x="0" alpha="1" rotation="0" visible="true"/></frame>
      <frame n="5" label="middle"><key target="mc_dot" x="100" rotation="360" visible="false"/></frame>
      <frame n="9"><key target="mc_dot" x="20" tween="false" scale="2"/></frame>
      <frame n="11"><key target="mc_dot" x="60" visible="true"/></frame>
    </timeline>
  </template>
  <template name="Once">
    <shape name="mc_dot"><circle r="4" fill="#FF0000"/></shape>
    <timeline frames="3" loop="false"/>
  </template>
  <template name="Uses">
    <shape name="mc_dot"><circle r="4" fill="#FF0000"/></shape>
    <timeline use="shared"/>
  </template>
  <template name="Holder">
    <instance name="mc_anim" template="Anim" x="5"/>
    <instance name="mc_stopped" template="Anim" frame="middle"/>
    <clip name="mc_inline" frame="2">
      <sprite name="mc_child"/>
      <timeline frames="3"><frame n="3"><key target="mc_child" y="30"/></frame></timeline>
    </clip>
  </template>
</library>)";

class Timelines : public ::testing::Test {
protected:
    // Runs before each test, so a test may change its clips without any effect on the others. The
    // second argument is the name given to the text.
    void SetUp() override { mLibrary.loadText(LIBRARY, "timelines.xml"); }
    AssetLibrary mLibrary;
};

TEST_F(Timelines, FrameCountAndLabels) {
    auto clip = mLibrary.require("Anim");
    EXPECT_EQ(clip->totalFrames(), 12);
    EXPECT_EQ(clip->frameOfLabel("begin"), 1);
    EXPECT_EQ(clip->frameOfLabel("middle"), 5);
    // No frame has the label "end", and the answer is 0, not an exception.
    EXPECT_EQ(clip->frameOfLabel("end"), 0);
    // Anim has four key frames but only two carry a label, and only those are listed.
    ASSERT_EQ(clip->currentLabels().size(), 2u);
    clip->gotoAndStop(7);
    // On frame 7 the current label is the last one passed, "middle" from frame 5. The frame label
    // belongs to the exact frame, so it is empty here.
    EXPECT_EQ(clip->currentLabel(), "middle");
    EXPECT_EQ(clip->currentFrameLabel(), "");
}

TEST_F(Timelines, KeyFramesInterpolateAndHold) {
    auto clip = mLibrary.require("Anim");
    auto dot = clip->getChildByName("mc_dot");
    // One row per frame visited. The single scale stands for both scaleX and scaleY, as the keys
    // set them together.
    struct Expect {
        int frame;
        double x, rotation, scale;
        bool visible;
    };
    // scale has one key (frame 9): it starts from the drawn scale 1 on frame 1.
    const Expect table[] = {
        {1, 0, 0, 1, true},
        {3, 50, 180, 1.25, true},  // halfway between frames 1 and 5
        {4, 75, 270, 1.375, true},
        {5, 100, 360, 1.5, false},  // visibility holds from its key
        {7, 60, 360, 1.75, false},  // x from 100 towards 20 over frames 5..9
        {9, 20, 360, 2, false},
        {10, 20, 360, 2, false},    // tween="false": 20 holds until frame 11
        {11, 60, 360, 2, true},
        {12, 60, 360, 2, true},     // after the last key its value stays
    };
    // Each property runs between the keys that name it and skips the others. Scale is keyed only
    // on frame 9, so frame 3 is 2/8 of the way from 1 to 2, which is 1.25. On frame 7, x is 2/4 of
    // the way from 100 to 20, which is 60. Rotation has no key after frame 5 and stays at 360.
    for (const auto& e : table) {
        SCOPED_TRACE(e.frame);
        clip->gotoAndStop(e.frame);
        EXPECT_DOUBLE_EQ(dot->x(), e.x);
        EXPECT_DOUBLE_EQ(dot->rotation(), e.rotation);
        EXPECT_DOUBLE_EQ(dot->scaleX(), e.scale);
        EXPECT_DOUBLE_EQ(dot->scaleY(), e.scale);
        EXPECT_EQ(dot->visible(), e.visible);
        // Alpha has its only key on frame 1, so it must hold 1 on each frame visited.
        EXPECT_DOUBLE_EQ(dot->alpha(), 1);
    }
    // Children without keys are left to the code.
    clip->getChildByName("textField_t")->setX(33);
    // Changing frame writes only to the targets of keys, so the x set by hand on the text must
    // survive it.
    clip->gotoAndStop(2);
    EXPECT_EQ(clip->getChildByName("textField_t")->x(), 33);
}

TEST_F(Timelines, SeveralFramesPlayFromTheStartOneFrameDoesNot) {
    auto anim = mLibrary.require("Anim");
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->currentFrame(), 1);
    // Moves on by exactly one frame without a running stage. Frame 2 is a quarter of the way from
    // frame 1 to frame 5, so x is 25.
    anim->advanceTimeline();
    EXPECT_EQ(anim->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(anim->getChildByName("mc_dot")->x(), 25);
    AssetLibrary single;
    // A template without a timeline has nothing to play and starts out stopped.
    single.loadText(R"(<library><template name="S"><sprite name="a"/></template></library>)", "s.xml");
    EXPECT_FALSE(single.require("S")->isPlaying());
}

TEST_F(Timelines, LoopingAndStoppingAtTheEnd) {
    auto once = mLibrary.require("Once");
    auto anim = mLibrary.require("Anim");
    // Once needs two steps to get from frame 1 to frame 3, and the other ten must leave it there.
    // Anim reaches frame 12 after eleven steps and wraps to frame 1 on the twelfth.
    for (int i = 0; i < 12; ++i) {
        once->advanceTimeline();
        anim->advanceTimeline();
    }
    EXPECT_EQ(once->currentFrame(), 3);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(anim->currentFrame(), 1);  // 12 frames later a looping clip is back at the start
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(Timelines, NamedTimelineSharedByTemplates) {
    auto clip = mLibrary.require("Uses");
    EXPECT_EQ(clip->totalFrames(), 2);
    // The clip has not been moved yet: frame 1 of the timeline is already applied when the
    // instance is made, and its key hides the dot. The target name is looked up in the clip that
    // uses the timeline.
    EXPECT_FALSE(clip->getChildByName("mc_dot")->visible());
    clip->gotoAndStop("on");
    EXPECT_TRUE(clip->getChildByName("mc_dot")->visible());
}

TEST_F(Timelines, NestedClipsPlayOrStopAsWritten) {
    auto holder = mLibrary.require("Holder");
    auto anim = std::dynamic_pointer_cast<MovieClip>(holder->getChildByName("mc_anim"));
    auto stopped = std::dynamic_pointer_cast<MovieClip>(holder->getChildByName("mc_stopped"));
    auto inlineClip = std::dynamic_pointer_cast<MovieClip>(holder->getChildByName("mc_inline"));
    // The casts give null for a missing child or one that is not a MovieClip, so this guards the
    // dereferences below.
    ASSERT_TRUE(anim && stopped && inlineClip);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->x(), 5);
    // A frame attribute makes a nested clip start stopped on that frame, given as a label here and
    // as a number for mc_inline. Without one, as for mc_anim, the clip plays.
    EXPECT_FALSE(stopped->isPlaying());
    EXPECT_EQ(stopped->currentFrame(), 5);
    EXPECT_FALSE(stopped->getChildByName("mc_dot")->visible());
    EXPECT_FALSE(inlineClip->isPlaying());
    EXPECT_EQ(inlineClip->currentFrame(), 2);
    // One key on frame 3 (y 30): frame 2 is halfway from the drawn y 0.
    EXPECT_DOUBLE_EQ(inlineClip->getChildByName("mc_child")->y(), 15);
}

// Changes one instance in several ways, covering position, drawing, text, pixels, children and
// frame, then checks that a second instance of the same template kept its values. Anything shared
// between the two trees would show up in the second.
TEST(Instances, AreIndependentTrees) {
    TempFolder folder("ws-asset-independence");
    const auto& dir = folder.path();
    // Written before the library loads, because the template names w.png relative to the folder
    // passed to loadText. It is 2 by 2 pixels, opaque white.
    ASSERT_TRUE(BitmapData(2, 2, true, 0xFFFFFFFF).savePng((dir / "w.png").string()));
    AssetLibrary library;
    library.loadText(R"(<library>
      <template name="Part"><text name="textField_label">part</text></template>
      <template name="W">
        <shape name="mc_s"><rect w="10" h="10" fill="#FFFFFF"/></shape>
        <text name="textField_t">hello</text>
        <bitmap name="mc_b" file="w.png"/>
        <instance name="mc_part" template="Part"/>
        <timeline frames="2"><frame n="2"><key target="mc_s" x="9"/></frame></timeline>
      </template></library>)", "w.xml", dir);
    auto a = library.require("W");
    auto b = library.require("W");
    ASSERT_NE(a, b);

    a->getChildByName("mc_s")->setY(40);
    std::dynamic_pointer_cast<Shape>(a->getChildByName("mc_s"))->graphics().clear();
    std::dynamic_pointer_cast<TextField>(a->getChildByName("textField_t"))->setText("changed");
    // Must come before mc_part is removed below, as the path leads through it.
    std::dynamic_pointer_cast<TextField>(findByPath(*a, "mc_part/textField_label"))->setText("changed");
    // Paints into the existing pixels instead of setting a new bitmap. If the instances shared
    // their pixel data, the other one would turn black too.
    std::dynamic_pointer_cast<Bitmap>(a->getChildByName("mc_b"))->bitmapData()->fillRect({0, 0, 2, 2}, 0xFF000000);
    a->removeChild(a->getChildByName("mc_part").get());
    // The key on frame 2 moves mc_s to x 9 here, while the other instance must stay on frame 1
    // with x 0.
    a->gotoAndStop(2);

    EXPECT_EQ(b->getChildByName("mc_s")->y(), 0);
    EXPECT_FALSE(std::dynamic_pointer_cast<Shape>(b->getChildByName("mc_s"))->graphics().empty());
    EXPECT_EQ(std::dynamic_pointer_cast<TextField>(b->getChildByName("textField_t"))->text(), "hello");
    EXPECT_EQ(std::dynamic_pointer_cast<TextField>(findByPath(*b, "mc_part/textField_label"))->text(), "part");
    EXPECT_EQ(std::dynamic_pointer_cast<Bitmap>(b->getChildByName("mc_b"))->bitmapData()->getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(b->currentFrame(), 1);
    EXPECT_EQ(b->getChildByName("mc_s")->x(), 0);
    // A third instance comes out as the template says, whatever happened to the others.
    auto c = library.require("W");
    EXPECT_EQ(std::dynamic_pointer_cast<TextField>(c->getChildByName("textField_t"))->text(), "hello");
    // The shape, the text, the bitmap and the nested instance. The timeline is not a child, and
    // the removal from the first instance must not show.
    EXPECT_EQ(c->numChildren(), 4);
}

TEST(Lookup, MissingTemplates) {
    AssetLibrary library;
    library.loadText(R"(<library><template name="Here"/></library>)", "l.xml");
    EXPECT_TRUE(library.has("Here"));
    EXPECT_FALSE(library.has("Gone"));
    // The two ways to get a template differ only when it is missing: instantiate returns null for
    // the caller to check, while require throws and names the template.
    EXPECT_EQ(library.instantiate("Gone"), nullptr);
    try {
        library.require("Gone");
        FAIL() << "require of a missing template must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("'Gone'"), std::string::npos) << e.what();
    }
}

TEST(Lookup, FindByPathAndRequireByPath) {
    AssetLibrary library;
    library.loadText(R"(<library><template name="Screen">
        <clip name="mc_bar"><sprite name="btn_help"><text name="textField_label"/></sprite></clip>
        <sprite name="dup"/><text name="dup"/>
      </template></library>)", "l.xml");
    auto screen = library.require("Screen");
    EXPECT_EQ(findByPath(*screen, "mc_bar/btn_help/textField_label")->kind(), std::string("TextField"));
    EXPECT_EQ(findByPath(*screen, "dup")->kind(), std::string("Sprite"));  // the first of that name
    // Besides plain misses, this covers a step below a text field and paths with an empty part. An
    // empty path, a leading or trailing slash and a double slash all find nothing; they are not
    // tidied up.
    for (const char* missing : {"mc_bar/btn_hint", "mc_bar/btn_help/textField_label/x", "", "/mc_bar", "mc_bar/", "mc_bar//btn_help"})
        EXPECT_EQ(findByPath(*screen, missing), nullptr) << missing;
    try {
        requireByPath(*screen, "mc_bar/btn_hint/textField_label");
        FAIL() << "requireByPath of a missing node must throw";
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("Screen"), std::string::npos) << what;
        EXPECT_NE(what.find("mc_bar/btn_hint/textField_label"), std::string::npos) << what;
        // The message must also name the part where the search stopped. The closing quote matters:
        // in the full path btn_hint is followed by a slash, so only a separate mention of it can
        // match.
        EXPECT_NE(what.find("btn_hint'"), std::string::npos) << what;
    }
    EXPECT_EQ(requireByPath(*screen, "mc_bar/btn_help")->name(), "btn_help");
}

}  // namespace
