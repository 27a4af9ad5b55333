// The asset folder: its manifest, the library and fonts read through it, and the build's own list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "TempFolder.h"
#include "platform/assets/AssetFolder.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/render/FontLibrary.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Checks that assets are found through a manifest and not by looking at the disk. The tests start
// with the manifest's text and its errors, then load an AssetLibrary and a FontLibrary through an
// AssetFolder, and end with the folder the build made. DiskAssetFolder serves the cases with real
// files, written under a TempFolder; PackedAssets serves the same calls from a map, so code that
// goes round the folder to the disk fails there. In both, the manifest must be in place before a
// load, as the load takes its file names from it.
const fs::path BUILD_ASSETS = WS_TEST_ASSET_DIR;

// Reads in binary so that PNG and font bytes arrive unchanged. A file that cannot be opened gives
// an empty string and no error.
std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the function returns.
    std::ofstream(file, std::ios::binary) << text;
}

/// A package's assets: files by name with no folder on disk behind them, as an APK's are.
class PackedAssets : public AssetFolder {
public:
    PackedAssets() : AssetFolder("") {}
    // A name that is not in the map gives nullopt, which keeps a missing file apart from one that
    // is present but empty.
    std::optional<std::string> read(const std::string& name) const override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool isOnDisk() const override { return false; }
    // Looked up afresh on each read, so a test can change or erase an entry between two loads and
    // the next read sees it.
    std::map<std::string, std::string> files;
};

// ---- The manifest's text ----

TEST(AssetManifest, ListsOneNameALineSkippingBlankAndCommentLines) {
    // Covers the trimming too: the \r of a Windows line end and the spaces around the Lato name
    // must go, and the last name counts although no newline follows it.
    const std::string text = "# made by the build\n\nlibrary/a.xml\r\n  fonts/Lato-Regular.ttf  \n#fonts/x.ttf\nsounds/click.wav";
    EXPECT_EQ(parseManifest(text, "manifest.txt"),
              (std::vector<std::string>{"library/a.xml", "fonts/Lato-Regular.ttf", "sounds/click.wav"}));
    EXPECT_TRUE(parseManifest("", "manifest.txt").empty());
}

struct BadManifest {
    const char* text;
    int line;
    const char* message;
};

class AssetManifestErrors : public ::testing::TestWithParam<BadManifest> {};

TEST_P(AssetManifestErrors, NameTheLineOfANameOutsideTheFolder) {
    const BadManifest& c = GetParam();
    try {
        parseManifest(c.text, "/game/manifest.txt");
        FAIL() << "accepted " << c.text;
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file, "/game/manifest.txt");
        EXPECT_EQ(e.line, c.line);
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AssetManifestErrors,
    ::testing::Values(BadManifest{"library/a.xml\n/etc/passwd\n", 2, "'/etc/passwd' is not a file name inside"},
                      BadManifest{"../secret.txt\n", 1, "'../secret.txt' is not a file name"},
                      BadManifest{"library/../../x\n", 1, "is not a file name"},
                      BadManifest{"library//a.xml\n", 1, "is not a file name"},
                      BadManifest{"library/./a.xml\n", 1, "is not a file name"},
                      BadManifest{"library/\n", 1, "is not a file name"},
                      BadManifest{"library\\a.xml\n", 1, "is not a file name"},
                      BadManifest{"library/a\x01.xml\n", 1, "is not a file name"},
                      BadManifest{"a.xml\n\nb.xml\na.xml\n", 4, "'a.xml' is listed twice"}));

TEST(AssetManifest, ListedInTakesOneFoldersFilesOfTheKindsAsked) {
    PackedAssets assets;
    // Only the manifest is in the map, so the answer has to come from the list and not from the
    // fonts themselves. b.TTF matches ".ttf" whatever its case and keeps its spelling, and a.otf
    // comes out first although it is listed second. fonts/more/c.ttf lies one folder too deep, and
    // fontsx/d.ttf shares only the first letters of the folder's name.
    assets.files[AssetFolder::MANIFEST] =
        "fonts/b.TTF\nfonts/a.otf\nfonts/LICENSE.txt\nfonts/more/c.ttf\nlibrary/fonts.ttf\nfontsx/d.ttf\n";
    EXPECT_EQ(assets.listedIn("fonts", {".ttf", ".otf"}), (std::vector<std::string>{"fonts/a.otf", "fonts/b.TTF"}));
    EXPECT_TRUE(assets.listedIn("sounds", {".wav"}).empty());
}

// ---- The library and the fonts through a folder ----

/// Two listed library files (the second uses the first's colour), one not listed, one in a
/// subfolder: only the listed ones load.
TEST(AssetFolderLibrary, LoadsTheListedLibraryFilesOnly) {
    TempFolder folder("ws-asset-folder-test");
    const fs::path& dir = folder.path();
    write(dir / "library/b.xml", R"(<library><template name="B"><shape name="mc_box"><rect w="4" h="4" fill="@ink"/></shape></template></library>)");
    write(dir / "library/a.xml", R"(<library><color name="ink" value="#102030"/><sound name="S" file="sounds/s.wav"/></library>)");
    write(dir / "library/stray.xml", R"(<library><template name="Stray"/></library>)");
    write(dir / "library/old/c.xml", R"(<library><template name="Old"/></library>)");
    // b.xml is listed before a.xml, which defines the @ink it uses, so a colour must be found
    // whatever the order of the files. sounds/s.wav is listed but was not written: loading must
    // not need the sound itself.
    write(dir / AssetFolder::MANIFEST, "library/b.xml\nlibrary/a.xml\nlibrary/old/c.xml\nsounds/s.wav\n");
    AssetLibrary library;
    library.load(DiskAssetFolder(dir));
    EXPECT_EQ(library.templateNames(), std::vector<std::string>{"B"});
    // A sound's file is taken from the asset folder's root, not from library/ where the XML naming
    // it lies.
    EXPECT_EQ(library.soundFile("S"), fs::absolute(dir / "sounds/s.wav").lexically_normal());
}

struct MissingCase {
    const char* manifest;  ///< nullptr: no manifest at all
    const char* file;      ///< the file the error names, under the folder
    const char* message;
};

TEST(AssetFolderLibrary, AMissingManifestOrListedFileIsAnErrorNamingIt) {
    for (const MissingCase& c : {MissingCase{nullptr, "manifest.txt", "cannot read the asset folder's list of files"},
                                 MissingCase{"library/gone.xml\n", "library/gone.xml", "cannot open the file"},
                                 MissingCase{"library/../x.xml\n", "manifest.txt", "is not a file name"}}) {
        // Each round uses the same path; the folder is removed at the end of the round, so no
        // manifest is left over for the next case.
        TempFolder folder("ws-asset-missing-test");
        if (c.manifest) write(folder.path() / AssetFolder::MANIFEST, c.manifest);
        AssetLibrary library;
        try {
            library.load(DiskAssetFolder(folder.path()));
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << "loaded with " << c.file;
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file, (folder.path() / c.file).string());
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // A load that throws must leave no templates behind.
        EXPECT_TRUE(library.templateNames().empty());
    }
}

// A package has no files on disk: its library, its images and its fonts come as bytes, and its
// sounds keep the names that the back end's file streams open inside the package.
TEST(AssetFolderLibrary, APackagesLibraryImagesAndFontsComeThroughTheFolderAlone) {
    PackedAssets assets;
    BitmapData dot(3, 2, true, 0xFF336699);
    TempFolder scratch("ws-asset-packed-test");
    // savePng writes to a path, so the image takes a detour through a scratch folder; the package
    // gets only its bytes.
    ASSERT_TRUE(dot.savePng((scratch.path() / "dot.png").string()));
    assets.files["library/images/dot.png"] = fileText(scratch.path() / "dot.png");
    // The two file attributes start from different places: images/dot.png is looked for beside the
    // XML, as library/images/dot.png, while sounds/click.wav is already the full name in the
    // package.
    assets.files["library/pic.xml"] = R"(<library><sound name="Click" file="sounds/click.wav"/>
        <template name="Pic"><bitmap name="mc_dot" file="images/dot.png"/></template></library>)";
    for (const char* font : {"Lato-Regular.ttf", "Comfortaa-Bold.ttf"})
        assets.files[std::string("fonts/") + font] = fileText(BUILD_ASSETS / "fonts" / font);
    assets.files[AssetFolder::MANIFEST] =
        "library/pic.xml\nlibrary/images/dot.png\nfonts/Lato-Regular.ttf\nfonts/Comfortaa-Bold.ttf\n";

    AssetLibrary library;
    library.load(assets);
    auto pic = library.require("Pic");
    auto bitmap = std::dynamic_pointer_cast<Bitmap>(findByPath(*pic, "mc_dot"));
    // Stops here if mc_dot is missing, is no Bitmap or has no pixels, since the next lines
    // dereference it.
    ASSERT_TRUE(bitmap && bitmap->bitmapData());
    EXPECT_EQ(bitmap->bitmapData()->width(), 3);
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(1, 1), 0xFF336699u);
    EXPECT_EQ(library.soundFile("Click"), fs::path("sounds/click.wav"));

    auto fonts = text::FontLibrary::read(assets);
    ASSERT_TRUE(fonts);
    EXPECT_EQ(fonts->faces(), 2u);
    EXPECT_EQ(fonts->choose("Lato", 400).family(), "Lato");
    EXPECT_EQ(fonts->choose("Comfortaa", 700).weight(), 700);
    // The manifest still names both fonts, so each fails in its own way: Lato's bytes are no font,
    // and Comfortaa's cannot be read at all.
    assets.files["fonts/Lato-Regular.ttf"] = "not a font";
    assets.files.erase("fonts/Comfortaa-Bold.ttf");
    EXPECT_FALSE(text::FontLibrary::read(assets)) << "no usable face: no library";
}

// ---- The build's own folder ----

// The manifest the build writes lists every file of the asset folder, and nothing else.
TEST(AssetFolderOfTheBuild, ItsManifestListsEveryFileOfTheFolder) {
    std::set<std::string> onDisk;
    // generic_string gives forward slashes, the form the manifest uses, so the two sets can be
    // compared as text.
    for (const auto& entry : fs::recursive_directory_iterator(BUILD_ASSETS))
        if (entry.is_regular_file()) onDisk.insert(fs::relative(entry.path(), BUILD_ASSETS).generic_string());
    // The manifest does not list itself.
    onDisk.erase(AssetFolder::MANIFEST);
    const DiskAssetFolder assets(BUILD_ASSETS);
    const auto listed = assets.listed();
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), onDisk);
    AssetLibrary fromList, fromFolder;
    fromList.load(assets);
    // loadFolder is given the library folder directly, without the manifest, so equal names show
    // that the list leaves out no library file that matters.
    fromFolder.loadFolder(BUILD_ASSETS / "library");
    EXPECT_EQ(fromList.templateNames(), fromFolder.templateNames());
    EXPECT_EQ(fromList.soundNames(), fromFolder.soundNames());
}

}  // namespace
