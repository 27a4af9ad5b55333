// Broken library files: each error names the file and the line, and the library stays as it was.
#include <gtest/gtest.h>

#include "platform/assets/AssetLibrary.h"

namespace {

using namespace platform;

// Feeds library XML that must be refused to an AssetLibrary and checks the AssetError that comes
// back: its file, its line and a part of its text. A table of faults drives one parameterised
// test, which gives each entry a library of its own, so no entry sees what another defined. The
// tests after it cover what one snippet can't show: a failed load that changes nothing, a
// duplicate across two files, the limits on nesting and node count, and paths that don't exist.
struct BrokenCase {
    // Becomes the gtest name through the generator further down, where letters and digits stay and
    // the rest turns into '_'. Two faults that differ just in punctuation would give the same
    // name, which gtest refuses.
    const char* fault;
    // Passed to the library as it stands. The newlines inside are part of the test: adding or
    // moving one shifts the line that the error must report.
    const char* xml;
    int line;
    const char* message;  ///< a part of the message
};

// Where a fault spans two places, the expected line fixes which one is reported. A bad value in a
// style points at the style (2), not at the text that uses it (4). A named timeline that doesn't
// fit points at the use (5), not at its key (3). For templates that hold each other it is the
// instance that closes the loop (4).
const BrokenCase CASES[] = {
    {"malformed XML", "<library>\n<template name=\"A\">\n<sprite name=\"x\">\n</template>\n</library>", 4, "malformed XML"},
    {"not a library", "<templates/>", 1, "<library>"},
    {"unknown top-level element", "<library>\n\n  <button name=\"B\"/>\n</library>", 3, "unknown element <button>"},
    {"misspelt element gets a suggestion", "<library>\n<templat name=\"B\"/>\n</library>", 2, "(did you mean 'template'?)"},
    {"misspelt attribute gets a suggestion", "<library><template name=\"A\"><shape name=\"s\">\n<rect w=\"1\" h=\"1\" fill=\"#000\" raduis=\"3\"/></shape></template></library>", 2,
     "(did you mean 'radius'?)"},
    {"unknown child element", "<library>\n<template name=\"A\">\n  <shape name=\"a\"/>\n  <rectangle/>\n</template>\n</library>", 4,
     "unknown element"},
    {"unknown drawing element", "<library>\n<template name=\"A\"><shape name=\"a\">\n<square w=\"1\"/></shape></template></library>", 3,
     "unknown drawing element"},
    {"unknown attribute, on its own line", "<library>\n<template name=\"A\">\n  <text name=\"t\"\n        widht=\"10\"/>\n</template></library>", 4,
     "unknown attribute 'widht' (did you mean 'w'?)"},
    {"unknown template reference", "<library>\n<template name=\"A\">\n\n  <instance name=\"b\" template=\"Nowhere\"/>\n</template></library>", 4,
     "unknown template 'Nowhere'"},
    {"bad number", "<library><template name=\"A\">\n<shape name=\"s\">\n<rect w=\"ten\" h=\"4\" fill=\"#000\"/></shape></template></library>", 3,
     "not a number"},
    {"number out of range", "<library><template name=\"A\">\n<sprite name=\"s\" alpha=\"1.5\"/></template></library>", 2, "between 0 and 1"},
    {"not a whole number", "<library><template name=\"A\">\n<timeline frames=\"2.5\"/></template></library>", 2, "whole number"},
    {"bad flag", "<library><template name=\"A\">\n<sprite name=\"s\" visible=\"yes\"/></template></library>", 2, "true or false"},
    {"bad colour", "<library><template name=\"A\"><shape name=\"s\">\n<rect w=\"1\" h=\"1\" fill=\"#12345\"/></shape></template></library>", 2,
     "not a colour"},
    {"unknown colour name", "<library><template name=\"A\"><shape name=\"s\">\n<rect w=\"1\" h=\"1\" fill=\"@nothing\"/></shape></template></library>", 2,
     "unknown colour"},
    {"circular colours", "<library>\n<color name=\"a\" value=\"@b\"/>\n<color name=\"b\" value=\"@a\"/>\n</library>", 2, "circular"},
    {"unknown style", "<library><template name=\"A\">\n\n<text name=\"t\" style=\"heading\"/></template></library>", 3, "unknown style 'heading'"},
    {"bad value inside a style names the style's line",
     "<library>\n<style name=\"big\" size=\"huge\"/>\n<template name=\"A\">\n<text name=\"t\" style=\"big\"/></template></library>", 2, "not a number"},
    {"shape that draws nothing", "<library><template name=\"A\"><shape name=\"s\">\n<rect w=\"1\" h=\"1\"/></shape></template></library>", 2,
     "draws nothing"},
    {"bad path data", "<library><template name=\"A\"><shape name=\"s\">\n<path d=\"M 0 0 C 1 1 2 2 3 3\" fill=\"#000\"/></shape></template></library>", 2,
     "unsupported path command 'C'"},
    {"shadow on a polygon", "<library><shadow name=\"s\"/><template name=\"A\"><shape name=\"s\">\n<polygon points=\"0,0 1,0 1,1\" fill=\"#000\" shadow=\"@s\"/></shape></template></library>", 2,
     "rect, circle and ellipse"},
    {"gradient with one stop", "<library>\n<linear name=\"g\"><stop at=\"0\" color=\"#000\"/></linear></library>", 2, "two stops"},
    {"key for a child that does not exist", "<library><template name=\"A\"><sprite name=\"a\"/><timeline>\n<frame n=\"1\">\n<key target=\"b\" x=\"1\"/></frame></timeline></template></library>", 3,
     "no child named 'b'"},
    {"frame beyond the frame count", "<library><template name=\"A\"><timeline frames=\"3\">\n<frame n=\"4\"/></timeline></template></library>", 2,
     "between 1 and 3"},
    {"duplicate label", "<library><template name=\"A\"><timeline>\n<frame n=\"1\" label=\"up\"/>\n<frame n=\"2\" label=\"up\"/></timeline></template></library>", 3,
     "already on frame 1"},
    {"unknown named timeline", "<library><template name=\"A\">\n<timeline use=\"buttons\"/></template></library>", 2, "unknown timeline 'buttons'"},
    {"named timeline whose target the clip lacks",
     "<library>\n<timeline name=\"t\"><frame n=\"1\">\n<key target=\"mc_x\" x=\"1\"/></frame></timeline>\n<template name=\"A\">\n<timeline use=\"t\"/></template></library>", 5,
     "no child named 'mc_x'"},
    {"template containing itself", "<library>\n<template name=\"A\"><instance name=\"b\" template=\"B\"/></template>\n<template name=\"B\">\n<instance name=\"a\" template=\"A\"/></template></library>", 4,
     "contain itself"},
    {"override of a missing child", "<library><template name=\"B\"/><template name=\"A\"><instance name=\"b\" template=\"B\">\n<set path=\"textField_label\" text=\"x\"/></instance></template></library>", 2,
     "no child at 'textField_label'"},
    {"instance frame label the template lacks", "<library><template name=\"B\"/>\n<template name=\"A\"><instance name=\"b\" template=\"B\" frame=\"down\"/></template></library>", 2,
     "no frame labelled 'down'"},
    {"duplicate template", "<library>\n<template name=\"A\"/>\n<template name=\"A\"/></library>", 3, "already defined at broken.xml:2"},
    {"duplicate definition", "<library>\n<color name=\"c\" value=\"#000\"/>\n<style name=\"c\"/></library>", 3, "already defined"},
    {"missing image", "<library><template name=\"A\">\n<bitmap name=\"b\" file=\"nothing-here.png\"/></template></library>", 2, "cannot read the PNG"},
    {"image outside the library folder", "<library><template name=\"A\">\n<bitmap name=\"b\" file=\"../secret.png\"/></template></library>", 2,
     "inside the library folder"},
    {"absolute sound file", "<library>\n<sound name=\"S\" file=\"/etc/passwd\"/></library>", 2, "inside the asset folder"},
    {"text outside a text field", "<library><template name=\"A\">\n<sprite name=\"s\">\n  hello</sprite></template></library>", 3, "unexpected text"},
    {"name with a slash", "<library><template name=\"A\">\n<sprite name=\"a/b\"/></template></library>", 2, "cannot contain '/'"},
};

// Adds nothing to the gtest base: it names the suite and sets the parameter type. No platform
// runtime is started, since an AssetLibrary is used here without one.
class Broken : public ::testing::TestWithParam<BrokenCase> {};

// Runs once per entry of CASES. Another exception type isn't caught here, so gtest reports it as a
// failure of that entry.
TEST_P(Broken, NamesFileAndLine) {
    const auto& c = GetParam();
    AssetLibrary library;
    try {
        // The folder is one that shouldn't exist, so an entry that names an image can't find a
        // real file by chance.
        library.loadText(c.xml, "broken.xml", "/nonexistent/library");
        // FAIL records the failure and returns from the test body, so the catch below doesn't take
        // it for the expected error.
        FAIL() << "loaded without error";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file, "broken.xml");
        EXPECT_EQ(e.line, c.line) << e.what();
        std::string what = e.what();
        EXPECT_EQ(what.rfind("broken.xml:" + std::to_string(c.line) + ": ", 0), 0u) << what;
        // Only a part is compared, so the wording around it can change without touching the table.
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
}

// gtest accepts just letters, digits and '_' in these names, so "not a library" becomes
// "not_a_library".
INSTANTIATE_TEST_SUITE_P(Faults, Broken, ::testing::ValuesIn(CASES), [](const auto& param_info) {
    std::string name;
    // The cast matters because isalnum is undefined for a negative char.
    for (const char* p = param_info.param.fault; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// The valid colour and template stand before the fault in the bad file, so a load that stored
// things as it read them would leave them behind and be noticed.
TEST(BrokenFiles, AFailedLoadLeavesTheLibraryAsItWas) {
    AssetLibrary library;
    library.loadText(R"(<library><color name="ink" value="#000"/><template name="Kept"/></library>)", "good.xml");
    EXPECT_THROW(library.loadText(R"(<library><color name="paper" value="#FFF"/><template name="New"/>
                                     <template name="Bad"><sprite visible="maybe"/></template></library>)",
                                  "bad.xml"),
                 AssetError);
    // This list covers templates alone. The leftover colour can only show up in the load below,
    // where a second "paper" would count as a duplicate.
    EXPECT_EQ(library.templateNames(), std::vector<std::string>{"Kept"});
    // Neither the template nor the colour of the broken file stayed behind.
    EXPECT_NO_THROW(library.loadText(R"(<library><color name="paper" value="#FFF"/><template name="New"/></library>)", "again.xml"));
}

// The templates sit on different lines, 2 and 3, so a mix-up of the two places can't pass
// unnoticed.
TEST(BrokenFiles, ADuplicateAcrossFilesNamesBoth) {
    AssetLibrary library;
    library.loadText("<library>\n<template name=\"A\"/></library>", "one.xml");
    try {
        library.loadText("<library>\n\n<template name=\"A\"/></library>", "two.xml");
        FAIL();
    } catch (const AssetError& e) {
        // The error itself belongs to the file being loaded; the earlier definition appears in the
        // message text alone.
        EXPECT_EQ(e.file, "two.xml");
        EXPECT_EQ(e.line, 3);
        EXPECT_NE(std::string(e.what()).find("one.xml:2"), std::string::npos) << e.what();
    }
}

TEST(BrokenFiles, NestingIsBounded) {
    // T0 holds T1 holds ... holds Tn: 32 levels of instances load, 33 do not.
    auto chain = [](int levels) {
        // chain(2) gives T0 holding T1 and T1 holding T2: one instance per level and one template
        // more than there are levels.
        std::string xml = "<library>\n";
        for (int i = 0; i < levels; ++i)
            xml += "<template name=\"T" + std::to_string(i) + "\"><instance name=\"c\" template=\"T" + std::to_string(i + 1) +
                   "\"/></template>\n";
        // The last template is empty and ends the chain; without it the deepest instance would
        // name an unknown template.
        return xml + "<template name=\"T" + std::to_string(levels) + "\"/>\n</library>";
    };
    AssetLibrary ok;
    EXPECT_NO_THROW(ok.loadText(chain(32), "deep.xml"));
    // Each step enters one more instance, all named "c", so a hit proves the nested clips were
    // really built and not just accepted.
    EXPECT_TRUE(findByPath(*ok.require("T0"), "c/c/c/c/c/c/c/c/c/c/c/c/c/c/c/c/c/c/c/c/c/c/c/c/c/c/c/c/c/c/c/c"));
    AssetLibrary tooDeep;
    try {
        tooDeep.loadText(chain(33), "deep.xml");
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("nested more than 32"), std::string::npos) << e.what();
    }
    // Built from a template that was checked first as a shallow root, the chain is still seen.
    AssetLibrary split;
    split.loadText(chain(32), "deep.xml");
    // Top adds one level above the 32 that T0 already has, making 33. A check that counted just
    // the levels written in this file would see a single one.
    EXPECT_THROW(split.loadText(R"(<library><template name="Top"><instance name="c" template="T0"/></template></library>)", "top.xml"),
                 AssetError);
}

TEST(BrokenFiles, NodeCountIsBounded) {
    // Each level holds ten of the next: 4 levels make 11110 nodes and load, 5 make 111110.
    auto fan = [](int levels) {
        // The innermost template holds a sprite, so each copy of it adds two nodes: the clip and
        // its leaf.
        std::string xml = "<library><template name=\"L" + std::to_string(levels) + "\"><sprite name=\"leaf\"/></template>\n";
        for (int i = levels - 1; i >= 0; --i) {
            xml += "<template name=\"L" + std::to_string(i) + "\">";
            // The ten instances share the name "c"; siblings with equal names are accepted.
            for (int k = 0; k < 10; ++k) xml += "<instance name=\"c\" template=\"L" + std::to_string(i + 1) + "\"/>";
            xml += "</template>\n";
        }
        return xml + "</library>";
    };
    AssetLibrary ok;
    // With fan(3), L0 comes to 1 + 10 + 100 + 1000 clips and 1000 leaves, 2111 nodes, well under
    // the limit. ASSERT stops here on a throw, as the next line needs the loaded template.
    ASSERT_NO_THROW(ok.loadText(fan(3), "fan.xml"));
    EXPECT_EQ(ok.require("L0")->numChildren(), 10);
    AssetLibrary tooMany;
    try {
        // The copies of L5 alone number 10 to the fifth, 100000, already past 50000, although the
        // XML has just six templates.
        tooMany.loadText(fan(5), "fan.xml");
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("more than 50000 display nodes"), std::string::npos) << e.what();
    }
}

TEST(BrokenFiles, MissingFileAndFolder) {
    AssetLibrary library;
    try {
        library.loadFile("/nonexistent/library/screens.xml");
        FAIL();
    } catch (const AssetError& e) {
        // The error carries the path as it was given. No line is checked, since there is no text
        // to point into.
        EXPECT_EQ(e.file, "/nonexistent/library/screens.xml");
    }
    // A missing folder is an error and isn't taken for an empty one.
    EXPECT_THROW(library.loadFolder("/nonexistent/library"), AssetError);
}

}  // namespace
