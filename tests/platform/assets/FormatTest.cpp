// Each feature of the library format: a small snippet and the tree or property it must give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/assets/AssetLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"

#include "TempFolder.h"

namespace {

using namespace platform;

// Definitions every snippet may use.
const char* const DEFINITIONS = R"(
  <color name="panel" value="#F7F4EC"/>
  <color name="alias" value="@panel"/>
  <color name="half" value="#10203080"/>
  <linear name="sky" from="#000000" to="#FFFFFF"/>
  <radial name="glow" cx="0.5" cy="0.5" r="0.5"><stop at="0" color="#FF0000"/><stop at="1" color="#0000FF" opacity="0"/></radial>
  <shadow name="soft" color="#000000" opacity="0.3" dx="0" dy="4" blur="12" steps="3"/>
  <style name="card" fill="@panel" radius="10"/>
  <style name="heading" font="Comfortaa" size="30" weight="bold" color="#112233"/>
  <style name="loud" style="heading" size="40"/>
  <template name="Inner"><text name="textField_label" w="80">inner</text><shape name="mc_face"><rect w="80" h="20" fill="#FFFFFF"/></shape></template>
)";

// Puts a snippet into a template named T behind the shared definitions, loads it and returns the
// clip made from it. The library is local and gone on return, so the clip has to live on without
// it. baseDir matters to snippets that name a file; the others leave it empty. A load error passes
// through to the caller.
std::shared_ptr<MovieClip> build(const std::string& body, const std::filesystem::path& baseDir = {}) {
    AssetLibrary library;
    library.loadText(std::string("<library>") + DEFINITIONS + "<template name=\"T\">" + body + "</template></library>",
                     "snippet.xml", baseDir);
    return library.require("T");
}

// Gives null both when the path leads nowhere and when the node has another type, and records a
// failure with the path in either case. EXPECT doesn't stop the test, so code that must go on
// after a miss has to test the result, as onlyPath does. The cast also accepts classes derived
// from T; where the exact class matters, kind() is compared.
template <class T>
std::shared_ptr<T> child(const MovieClip& clip, const std::string& path) {
    auto node = std::dynamic_pointer_cast<T>(findByPath(clip, path));
    EXPECT_TRUE(node) << path;
    return node;
}

// Hands out a reference into the shape's own drawing, so it must not be used after the clip is
// gone.
const Path& onlyPath(const MovieClip& clip, const std::string& name) {
    // Static, so that a reference to it stays valid after the return. When the shape is missing or
    // draws nothing, the caller then compares against an empty path and reports plain failures.
    static const Path EMPTY;
    auto shape = child<Shape>(clip, name);
    if (!shape || shape->graphics().paths().empty()) return EMPTY;
    // More than one path is a failure but not a stop. The last one is returned then, which is the
    // shape itself when shadow layers come before it.
    EXPECT_EQ(shape->graphics().paths().size(), 1u);
    return shape->graphics().paths().back();
}

// One feature: a snippet and the function that inspects the clip built from it.
struct FormatCase {
    const char* feature;
    // Goes inside the template element, so it may be empty or hold several children, but not a
    // template of its own.
    const char* body;
    // Must return void, as the ASSERT macros inside it need that. A failing ASSERT leaves this
    // function alone and not the test that called it, which is enough because nothing follows the
    // call.
    std::function<void(const MovieClip&)> check;
};

// Colours are compared as 0xRRGGBB, with the alpha held apart as a number from 0 to 1.
const FormatCase CASES[] = {
    {"rect with corner radius and solid fill", R"(<shape name="s"><rect x="10" y="20" w="100" h="50" radius="8" fill="#FF8000"/></shape>)",
     [](const MovieClip& c) {
         const Path& p = onlyPath(c, "s");
         EXPECT_EQ(p.fill.kind, Fill::Kind::Solid);
         EXPECT_EQ(p.fill.color, 0xFF8000u);
         EXPECT_NEAR(p.bounds.x, 10, 1e-6);
         EXPECT_NEAR(p.bounds.width, 100, 1e-6);
         EXPECT_NEAR(p.bounds.height, 50, 1e-6);
         // Rounded corners: the path has curves, a plain rectangle would not.
         bool curves = false;
         for (const auto& cmd : p.commands) curves = curves || cmd.op == PathCommand::Op::CurveTo;
         EXPECT_TRUE(curves);
     }},
    {"short hex and colour alpha", R"(<shape name="s"><rect w="4" h="4" fill="#F80"/></shape><shape name="t"><rect w="4" h="4" fill="@half"/></shape>)",
     [](const MovieClip& c) {
         // Each short digit is doubled: F, 8, 0 become FF, 88, 00.
         EXPECT_EQ(onlyPath(c, "s").fill.color, 0xFF8800u);
         // "half" is written #10203080: the first six digits are the colour and the last two the
         // alpha. 0x80 is 128, so the alpha is 128 / 255, about 0.502.
         EXPECT_EQ(onlyPath(c, "t").fill.color, 0x102030u);
         EXPECT_NEAR(onlyPath(c, "t").fill.alpha, 128.0 / 255, 1e-9);
     }},
    {"colour definition through an alias", R"(<shape name="s"><rect w="4" h="4" fill="@alias"/></shape>)",
     [](const MovieClip& c) { EXPECT_EQ(onlyPath(c, "s").fill.color, 0xF7F4ECu); }},
    {"style supplies attributes, the element overrides", R"(<shape name="s"><rect style="card" w="40" h="40"/></shape><shape name="t"><rect style="card" w="40" h="40" fill="#000000"/></shape>)",
     [](const MovieClip& c) {
         // The fill comes from the style, which itself refers to @panel, so the reference is
         // resolved inside a style too.
         EXPECT_EQ(onlyPath(c, "s").fill.color, 0xF7F4ECu);
         EXPECT_EQ(onlyPath(c, "t").fill.color, 0x000000u);
     }},
    {"circle and ellipse", R"(<shape name="c"><circle cx="50" cy="40" r="10" fill="#FFFFFF"/></shape><shape name="e"><ellipse cx="0" cy="0" rx="30" ry="5" fill="#FFFFFF"/></shape>)",
     [](const MovieClip& c) {
         Rectangle b = onlyPath(c, "c").bounds;
         // The box runs from the centre minus the radius: 50 - 10 = 40 across and 40 - 10 = 30
         // down, and is 2 * 10 = 20 wide.
         EXPECT_NEAR(b.x, 40, 1e-6);
         EXPECT_NEAR(b.y, 30, 1e-6);
         EXPECT_NEAR(b.width, 20, 1e-6);
         Rectangle e = onlyPath(c, "e").bounds;
         EXPECT_NEAR(e.width, 60, 1e-6);
         EXPECT_NEAR(e.height, 10, 1e-6);
     }},
    {"line: stroke without fill", R"(<shape name="s"><line x1="0" y1="0" x2="30" y2="40" stroke="#00FF00" strokeWidth="3" opacity="0.5"/></shape>)",
     [](const MovieClip& c) {
         const Path& p = onlyPath(c, "s");
         EXPECT_EQ(p.fill.kind, Fill::Kind::None);
         EXPECT_EQ(p.stroke.thickness, 3);
         EXPECT_EQ(p.stroke.color, 0x00FF00u);
         // With no fill to take it, the opacity of the line ends up in the stroke.
         EXPECT_DOUBLE_EQ(p.stroke.alpha, 0.5);
         // One move to the start and one line to the end. ASSERT guards the index below.
         ASSERT_EQ(p.commands.size(), 2u);
         EXPECT_EQ(p.commands[1].x, 30);
         EXPECT_EQ(p.commands[1].y, 40);
     }},
    {"polygon is closed", R"(<shape name="s"><polygon points="0,0 10,0 10,10" fill="#000000"/></shape>)",
     [](const MovieClip& c) {
         const Path& p = onlyPath(c, "s");
         // Three points give a move and two lines; the fourth command is the line back to 0,0 that
         // closes the outline.
         ASSERT_EQ(p.commands.size(), 4u);
         EXPECT_EQ(p.commands[0].op, PathCommand::Op::MoveTo);
         EXPECT_EQ(p.commands[3].x, 0);
         EXPECT_EQ(p.commands[3].y, 0);
     }},
    {"path data M L H V Q Z, absolute and relative", R"(<shape name="s"><path d="M10 10 L 20,10 q5 5 0 10 H 10 v-5 Z" fill="#000000"/></shape>)",
     [](const MovieClip& c) {
         const Path& p = onlyPath(c, "s");
         // One command for each letter in the data, with H, v and Z turned into plain points.
         // Relative ones are already added up, so the values below are all absolute.
         ASSERT_EQ(p.commands.size(), 6u);
         EXPECT_EQ(p.commands[2].op, PathCommand::Op::CurveTo);
         // The relative curve starts at 20,10, where L ended. Its control point is 20 + 5, 10 + 5
         // = 25,15 and its end is 20 + 0, 10 + 10 = 20,20.
         EXPECT_EQ(p.commands[2].cx, 25);
         EXPECT_EQ(p.commands[2].cy, 15);
         EXPECT_EQ(p.commands[2].x, 20);
         EXPECT_EQ(p.commands[2].y, 20);
         EXPECT_EQ(p.commands[3].x, 10);  // H 10
         // H changed x alone, so y was still 20 and v -5 leads to 15.
         EXPECT_EQ(p.commands[4].y, 15);  // v -5
         EXPECT_EQ(p.commands[5].x, 10);  // Z back to the start
         EXPECT_EQ(p.commands[5].y, 10);
     }},
    {"linear gradient in box fractions", R"(<shape name="s"><rect x="100" y="0" w="200" h="50"><linear x0="0" y0="0" x1="1" y1="0"><stop at="0" color="#FF0000"/><stop at="0.5" color="#00FF00"/><stop at="1" color="#0000FF"/></linear></rect></shape>)",
     [](const MovieClip& c) {
         const Fill& f = onlyPath(c, "s").fill;
         EXPECT_EQ(f.kind, Fill::Kind::Linear);
         // Fractions are taken of the rectangle's box: 100 + 0 * 200 = 100 and 100 + 1 * 200 =
         // 300. A gradient placed without the box's own x would start at 0.
         EXPECT_EQ(f.x0, 100);
         EXPECT_EQ(f.x1, 300);
         ASSERT_EQ(f.stops.size(), 3u);
         EXPECT_EQ(f.stops[1].ratio, 0.5);
         EXPECT_EQ(f.stops[1].color, 0x00FF00u);
     }},
    {"gradient definition by reference: vertical by default", R"(<shape name="s"><rect x="0" y="10" w="40" h="100" fill="@sky"/></shape>)",
     [](const MovieClip& c) {
         const Fill& f = onlyPath(c, "s").fill;
         EXPECT_EQ(f.kind, Fill::Kind::Linear);
         // "sky" names no direction, so it runs from the top edge, 10, to the bottom edge, 10 +
         // 100 = 110. Equal x values make it vertical.
         EXPECT_EQ(f.y0, 10);
         EXPECT_EQ(f.y1, 110);
         EXPECT_EQ(f.x0, f.x1);
     }},
    {"radial gradient with stop opacity and shape opacity", R"(<shape name="s"><rect x="0" y="0" w="80" h="40" fill="@glow" opacity="0.5"/></shape>)",
     [](const MovieClip& c) {
         const Fill& f = onlyPath(c, "s").fill;
         EXPECT_EQ(f.kind, Fill::Kind::Radial);
         // The centre is half of each side: 0.5 * 80 = 40 and 0.5 * 40 = 20. The radius follows
         // the width here, 0.5 * 80 = 40; taken from the height it would be 20.
         EXPECT_EQ(f.x0, 40);
         EXPECT_EQ(f.y0, 20);
         EXPECT_EQ(f.radius, 40);
         ASSERT_EQ(f.stops.size(), 2u);
         // The opacity of the element multiplies that of each stop: 1 * 0.5 = 0.5 here, and 0 *
         // 0.5 = 0 for the second, which stays fully clear.
         EXPECT_DOUBLE_EQ(f.stops[0].alpha, 0.5);
         EXPECT_DOUBLE_EQ(f.stops[1].alpha, 0);
     }},
    {"stroke with opacity on a filled rect", R"(<shape name="s"><rect w="10" h="10" fill="#FFFFFF" stroke="#D9D4C7" strokeWidth="2" opacity="0.5"/></shape>)",
     [](const MovieClip& c) {
         const Path& p = onlyPath(c, "s");
         EXPECT_EQ(p.stroke.thickness, 2);
         EXPECT_EQ(p.stroke.color, 0xD9D4C7u);
         // One opacity attribute reaches both the stroke and the fill.
         EXPECT_DOUBLE_EQ(p.stroke.alpha, 0.5);
         EXPECT_DOUBLE_EQ(p.fill.alpha, 0.5);
     }},
    {"stroke none leaves the fill alone", R"(<shape name="s"><rect w="10" h="10" fill="#FFFFFF" stroke="none"/></shape>)",
     [](const MovieClip& c) {
         // A thickness of 0 stands for no stroke.
         EXPECT_EQ(onlyPath(c, "s").stroke.thickness, 0);
         EXPECT_EQ(onlyPath(c, "s").fill.kind, Fill::Kind::Solid);
     }},
    {"shadow: widening translucent layers under the shape", R"(<shape name="s"><rect w="100" h="40" radius="10" fill="#FFFFFF" shadow="@soft"/></shape>)",
     [](const MovieClip& c) {
         const auto& paths = child<Shape>(c, "s")->graphics().paths();
         // Three layers from steps="3", then the rectangle itself, which comes last so that it
         // lies on top.
         ASSERT_EQ(paths.size(), 4u);
         EXPECT_GT(paths[0].bounds.width, paths[1].bounds.width);  // widest first
         EXPECT_GT(paths[1].bounds.width, paths[2].bounds.width);
         // The innermost layer grows by 12 / 3 / 2 = 2 on each side, so its top edge is 0 + 4 - 2
         // = 2.
         EXPECT_NEAR(paths[2].bounds.y, 4 - 2, 1e-6);  // dy 4, grown by blur / steps / 2
         // The opacity of 0.3 is shared out among the 3 layers, 0.1 each, so the shadow is darkest
         // where they overlap.
         EXPECT_NEAR(paths[0].fill.alpha, 0.1, 1e-9);
         EXPECT_EQ(paths[3].fill.color, 0xFFFFFFu);
         EXPECT_NEAR(paths[3].bounds.width, 100, 1e-6);
     }},
    {"text field with every format attribute",
     R"(<text name="textField_t" x="5" y="6" w="200" h="80" font="Comfortaa" size="30" weight="bold" color="#112233" align="center" valign="middle" wrap="true" letterSpacing="1.5" leading="4" maxChars="12">Hello</text>)",
     [](const MovieClip& c) {
         auto t = child<TextField>(c, "textField_t");
         EXPECT_EQ(t->text(), "Hello");
         EXPECT_EQ(t->format().font, "Comfortaa");
         EXPECT_EQ(t->format().size, 30);
         // The word "bold" is stored as the number 700.
         EXPECT_EQ(t->format().weight, 700);
         EXPECT_EQ(t->format().color, 0x112233u);
         EXPECT_EQ(t->format().align, TextFormat::Align::Center);
         EXPECT_EQ(t->format().valign, TextFormat::VAlign::Middle);
         EXPECT_EQ(t->format().letterSpacing, 1.5);
         EXPECT_EQ(t->format().leading, 4);
         EXPECT_EQ(t->boxWidth(), 200);
         EXPECT_EQ(t->boxHeight(), 80);
         EXPECT_TRUE(t->wordWrap());
         EXPECT_TRUE(t->multiline());  // wrapping implies several lines unless told otherwise
         EXPECT_EQ(t->maxChars(), 12);
         // No type attribute was given, so this is the default.
         EXPECT_EQ(t->type(), TextField::Type::Dynamic);
         EXPECT_EQ(t->x(), 5);
     }},
    {"input text field, text attribute, numeric weight", R"(<text name="in" type="input" weight="900" multiline="false" text="type here"/>)",
     [](const MovieClip& c) {
         auto t = child<TextField>(c, "in");
         EXPECT_EQ(t->type(), TextField::Type::Input);
         // A weight written as a number is kept as it is, beside the named form tested above.
         EXPECT_EQ(t->format().weight, 900);
         EXPECT_EQ(t->text(), "type here");
         EXPECT_FALSE(t->multiline());
     }},
    {"text content: lines trimmed, blank edges dropped", "<text name=\"t\" multiline=\"true\">\n      First line\n      second line\n    </text>",
     [](const MovieClip& c) { EXPECT_EQ(child<TextField>(c, "t")->text(), "First line\nsecond line"); }},
    {"text style chain: the nearer style wins", R"(<text name="a" style="heading"/><text name="b" style="loud"/>)",
     [](const MovieClip& c) {
         EXPECT_EQ(child<TextField>(c, "a")->format().size, 30);
         // "loud" builds on "heading" and sets a size of its own, so 40 replaces 30, while the
         // font it doesn't mention still comes through from "heading".
         EXPECT_EQ(child<TextField>(c, "b")->format().size, 40);
         EXPECT_EQ(child<TextField>(c, "b")->format().font, "Comfortaa");
         // A style has a name attribute too. It must not be handed down with the rest, or this
         // field would be called "loud" or "heading".
         EXPECT_EQ(child<TextField>(c, "b")->name(), "b");
     }},
    {"display properties of a child",
     R"(<shape name="s" x="12" y="-3" scaleX="2" scaleY="0.5" rotation="45" alpha="0.25" visible="false" mouseEnabled="false"><rect w="1" h="1" fill="#000"/></shape>)",
     [](const MovieClip& c) {
         // Values such as 0.25 and 0.5 are exact in binary, so they can be compared without a
         // tolerance.
         auto s = child<Shape>(c, "s");
         EXPECT_EQ(s->x(), 12);
         EXPECT_EQ(s->y(), -3);
         EXPECT_EQ(s->scaleX(), 2);
         EXPECT_EQ(s->scaleY(), 0.5);
         EXPECT_EQ(s->rotation(), 45);
         EXPECT_EQ(s->alpha(), 0.25);
         EXPECT_FALSE(s->visible());
         EXPECT_FALSE(s->mouseEnabled());
     }},
    {"scale sets both axes", R"(<sprite name="g" scale="3"/>)",
     [](const MovieClip& c) {
         EXPECT_EQ(child<Sprite>(c, "g")->scaleX(), 3);
         EXPECT_EQ(child<Sprite>(c, "g")->scaleY(), 3);
     }},
    {"children keep document order, bottom first", R"(<sprite name="a"/><clip name="b"/><sprite name="c"/>)",
     [](const MovieClip& c) {
         // Stops before getChildAt is asked for an index that isn't there.
         ASSERT_EQ(c.numChildren(), 3);
         EXPECT_EQ(c.getChildAt(0)->name(), "a");
         EXPECT_EQ(c.getChildAt(2)->name(), "c");
         // Names the class actually created: <clip> gives a MovieClip and <sprite> a plain Sprite.
         // STREQ compares the characters, not the pointers.
         EXPECT_STREQ(c.getChildAt(1)->kind(), "MovieClip");
         EXPECT_STREQ(c.getChildAt(0)->kind(), "Sprite");
     }},
    {"nested clips and sprites with mouseChildren", R"(<clip name="mc_a" mouseChildren="false"><sprite name="mc_b"><text name="textField_c">deep</text></sprite></clip>)",
     [](const MovieClip& c) {
         EXPECT_FALSE(child<MovieClip>(c, "mc_a")->mouseChildren());
         // The path goes through a sprite inside a clip, so the lookup isn't limited to movie
         // clips.
         EXPECT_EQ(child<TextField>(c, "mc_a/mc_b/textField_c")->text(), "deep");
     }},
    {"instance of another template, with an override", R"(<instance name="btn_x" template="Inner" x="7"><set path="textField_label" text="changed" alpha="0.5"/></instance>)",
     [](const MovieClip& c) {
         auto inst = child<MovieClip>(c, "btn_x");
         // The instance takes its own name in place of the template's, "Inner".
         EXPECT_EQ(inst->name(), "btn_x");
         EXPECT_EQ(inst->x(), 7);
         // The override replaces the "inner" text that the template gave this field.
         EXPECT_EQ(child<TextField>(c, "btn_x/textField_label")->text(), "changed");
         EXPECT_EQ(child<TextField>(c, "btn_x/textField_label")->alpha(), 0.5);
         // The part of the template that <set> doesn't mention is still there.
         EXPECT_TRUE(findByPath(c, "btn_x/mc_face"));
     }},
    {"a template's root is a clip named after it", "",
     [](const MovieClip& c) {
         EXPECT_EQ(c.name(), "T");
         // Without a timeline a clip has a single frame and stands still.
         EXPECT_EQ(c.totalFrames(), 1);
         EXPECT_FALSE(c.isPlaying());
     }},
};

// Carries the parameter type and nothing else; the clip is built in the test body.
class Format : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Format, GivesTheTree) {
    // Declared apart from the assignment, because the macro below wraps its statement in a block
    // and a variable made there would be out of reach.
    std::shared_ptr<MovieClip> clip;
    // ASSERT, since a failed load leaves the pointer null and the next line dereferences it.
    ASSERT_NO_THROW(clip = build(GetParam().body)) << GetParam().body;
    GetParam().check(*clip);
}

// Turns the feature into a test name, such as "circle_and_ellipse" for "circle and ellipse".
// Features must therefore still differ once their punctuation is replaced.
INSTANTIATE_TEST_SUITE_P(Features, Format, ::testing::ValuesIn(CASES), [](const auto& param_info) {
    std::string name;
    for (const char* p = param_info.param.feature; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// Writes a real PNG and loads it through a snippet, so that file lookup, decoding and the
// attributes of <bitmap> are tested together.
TEST(FormatBitmap, ImageBesideTheXml) {
    TempFolder folder("ws-asset-bitmap-test");
    const auto& dir = folder.path();
    std::filesystem::create_directories(dir / "img");
    BitmapData source(3, 2, true, 0xFF336699);
    // Marks one pixel, the last of the 3 by 2 image, with a half-clear red. A picture read back
    // flipped or shifted would have it elsewhere.
    source.fillRect({2, 1, 1, 1}, 0x80FF0000);
    // Without the file the load below would fail for the wrong reason, so the test ends here if it
    // can't be written.
    ASSERT_TRUE(source.savePng((dir / "img" / "dot.png").string()));

    // The folder is passed as baseDir, and "img/dot.png" is looked up from there.
    auto clip = build(R"(<bitmap name="mc_pic" file="img/dot.png" x="4" smoothing="false"/>)", dir);
    auto bitmap = child<Bitmap>(*clip, "mc_pic");
    ASSERT_TRUE(bitmap && bitmap->bitmapData());
    EXPECT_EQ(bitmap->bitmapData()->width(), 3);
    EXPECT_EQ(bitmap->bitmapData()->height(), 2);
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(0, 0), 0xFF336699u);
    // The shift leaves the alpha byte alone; the colour of this translucent pixel isn't compared.
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(2, 1) >> 24, 0x80u);
    EXPECT_FALSE(bitmap->smoothing());
    EXPECT_EQ(bitmap->x(), 4);
}

// Sounds are looked up from the parent of the library folder: /game/assets/library gives
// /game/assets/sounds/click.wav. Images, in contrast, start at the library folder itself. The test
// creates no sound files, so loading must not depend on their being there.
TEST(FormatSounds, FilesRelativeToTheAssetFolder) {
    AssetLibrary library;
    library.loadText(R"(<library><sound name="ClickSound" file="sounds/click.wav"/><sound name="WinSound" file="sounds/win.ogg"/></library>)",
                     "sounds.xml", "/game/assets/library");
    EXPECT_EQ(library.soundFile("ClickSound"), std::filesystem::path("/game/assets/sounds/click.wav"));
    EXPECT_EQ(library.soundNames(), (std::vector<std::string>{"ClickSound", "WinSound"}));
    // An unknown sound gives an empty result, not an exception.
    EXPECT_FALSE(library.soundFile("MatchSound"));
    EXPECT_FALSE(library.has("ClickSound"));  // a sound is not a graphic template
}

// In std::filesystem the parent of "library/" is "library", not the folder above it. The slash has
// to be dealt with before the parent is taken, or the result would be
// /game/assets/library/sounds/s.wav.
TEST(FormatSounds, TrailingSlashOnTheFolderMakesNoDifference) {
    AssetLibrary library;
    library.loadText(R"(<library><sound name="S" file="sounds/s.wav"/></library>)", "s.xml", "/game/assets/library/");
    EXPECT_EQ(library.soundFile("S"), std::filesystem::path("/game/assets/sounds/s.wav"));
}

// Definitions of a whole folder must be gathered before references are resolved; reading and
// resolving one file at a time would fail at a.xml.
TEST(FormatFiles, DefinitionsAreSharedAcrossFilesInAnyOrder) {
    TempFolder folder("ws-asset-folder-test");
    const auto& dir = folder.path();
    // "a.xml" loads first but uses the colour of "b.xml" and a template of "c.xml".
    std::ofstream(dir / "a.xml") << R"(<library><template name="A"><shape name="s"><rect w="1" h="1" fill="@late"/></shape><instance name="c" template="C"/></template></library>)";
    // The stream is a temporary, closed at the end of its statement, so the content is on disk
    // before loadFolder runs.
    std::ofstream(dir / "b.xml") << R"(<library><color name="late" value="#123456"/></library>)";
    std::ofstream(dir / "c.xml") << R"(<library><template name="C"/></library>)";
    // Isn't XML at all, so trying to read it would make the load throw.
    std::ofstream(dir / "notes.txt") << "not a library file";
    AssetLibrary library;
    ASSERT_NO_THROW(library.loadFolder(dir));
    EXPECT_EQ(library.templateNames(), (std::vector<std::string>{"A", "C"}));
    auto a = library.require("A");
    // 0x123456 is the value from b.xml, which proves that the reference in a.xml was resolved to
    // it.
    EXPECT_EQ(std::dynamic_pointer_cast<Shape>(a->getChildByName("s"))->graphics().paths()[0].fill.color, 0x123456u);
}

// Two separate loads into one library, unlike the folder test: here the order counts, and the
// second text relies on a colour and a template that the first left in the library.
TEST(FormatFiles, LaterFilesUseEarlierDefinitions) {
    AssetLibrary library;
    library.loadText(R"(<library><color name="ink" value="#010203"/><template name="Base"/></library>)", "first.xml");
    library.loadText(R"(<library><template name="T"><instance name="b" template="Base"/><text name="t" color="@ink"/></template></library>)",
                     "second.xml");
    auto t = library.require("T");
    // The field has the colour from the first text, 0x010203, so the definition outlived the load
    // that brought it in.
    EXPECT_EQ(std::dynamic_pointer_cast<TextField>(t->getChildByName("t"))->textColor(), 0x010203u);
}

}  // namespace
