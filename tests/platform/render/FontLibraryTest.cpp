// The shipped faces: which family and weight a text gets, fallbacks for missing glyphs, folders that hold no font.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/FontLibrary.h"

namespace platform::text {
namespace {

// Checks how a FontLibrary is filled from a folder and how it picks a face for a family, weight
// and character. The choice and fallback tests read the shipped folder directly. The FontFiles
// tests build a folder of their own from copies, damaged files and a patched italic, then read
// that. In both, the faces are reached through the library, so it has to stay alive while they are
// used.
const std::filesystem::path SHIPPED = std::filesystem::path(WS_TEST_ASSET_DIR) / "fonts";

// The first field becomes part of the test's name, so it must be unique and made of letters and
// digits. `family` and `weight` are what is asked for, the `got` fields what must come back.
struct ChoiceCase {
    const char* name;
    const char* family;
    int weight;
    const char* gotFamily;
    int gotWeight;
};

class FaceChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(FaceChoice, PicksTheFamilyAndTheNearestWeight) {
    // Static, so the folder is read once for all the cases, and the faces stay valid from one case
    // to the next.
    static const auto fonts = FontLibrary::read(SHIPPED);
    ASSERT_TRUE(fonts);
    const ChoiceCase& c = GetParam();
    const FontFace& face = fonts->choose(c.family, c.weight);
    EXPECT_EQ(face.family(), c.gotFamily);
    EXPECT_EQ(face.weight(), c.gotWeight);
}

// The nearest weight wins and a tie goes to the heavier face: 800 is 100 away from both 700 and
// 900 and gets 900; 550 is 150 away from both 400 and 700 and gets 700.
INSTANTIATE_TEST_SUITE_P(Cases, FaceChoice, ::testing::Values(
    ChoiceCase{"LatoRegular", "Lato", 400, "Lato", 400},
    ChoiceCase{"LatoBold", "Lato", 700, "Lato", 700},
    ChoiceCase{"LatoBlack", "Lato", 900, "Lato", 900},
    ChoiceCase{"AnyCase", "lATO", 700, "Lato", 700},
    ChoiceCase{"HeavierWinsATieAboveMedium", "Lato", 800, "Lato", 900},
    ChoiceCase{"AHalfwayTieGoesHeavier", "Comfortaa", 550, "Comfortaa", 700},
    ChoiceCase{"LightGetsRegular", "Lato", 300, "Lato", 400},
    ChoiceCase{"HeaviestGetsBlack", "Lato", 1000, "Lato", 900},
    ChoiceCase{"ComfortaaBlackIsItsBold", "Comfortaa", 900, "Comfortaa", 700},
    ChoiceCase{"ComfortaaRegular", "Comfortaa", 400, "Comfortaa", 400},
    ChoiceCase{"AnUnknownFamilyGetsTheFirstFile", "Arial", 400, "Comfortaa", 400}),
    [](const ::testing::TestParamInfo<ChoiceCase>& param) { return std::string(param.param.name); });

TEST(FontLibrary, FallsBackToTheFaceThatHasTheGlyph) {
    const auto fonts = FontLibrary::read(SHIPPED);
    ASSERT_TRUE(fonts);
    const FontFace& lato = fonts->choose("Lato", 400);
    // A precondition: if Lato gained this glyph, the fallback checks below would prove nothing.
    ASSERT_FALSE(lato.hasGlyph(0x20BD));
    const FontFace* other = fonts->fallback(0x20BD, lato, 400);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->family(), "Comfortaa");
    EXPECT_EQ(other->weight(), 400);
    // The weight asked for counts anew in the fallback family: 900 gets Comfortaa's 700, while 400
    // above got 400.
    EXPECT_EQ(fonts->fallback(0x20BD, lato, 900)->weight(), 700);
    EXPECT_EQ(fonts->fallback(0x4E00, lato, 400), nullptr) << "no shipped face writes Chinese";
}

class FontFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so the tests of this fixture do not share a folder.
        dir = std::filesystem::temp_directory_path() /
              ("fonts-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left; a folder that does not exist is no error
        // here.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(FontFiles, ReadsTheFontFilesAndSkipsTheRest) {
    std::ofstream(dir / "broken.ttf") << "not a font";
    std::ofstream(dir / "LICENSE.txt") << "text";
    // The upper-case extension is deliberate: the file must still be read as a font.
    std::filesystem::copy_file(SHIPPED / "Lato-Bold.ttf", dir / "Lato-Bold.TTF");
    const auto fonts = FontLibrary::read(dir);
    ASSERT_TRUE(fonts);
    EXPECT_EQ(fonts->faces(), 1u);
    EXPECT_EQ(fonts->choose("Lato", 400).weight(), 700) << "the only face serves every weight";
}

/// Copies a font file, marked italic in its 'head' and 'OS/2' tables (where FreeType reads the style).
void copyAsItalic(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::ifstream in(from, std::ios::binary);
    std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Font files are big-endian. The casts to `uint8_t` come first because `char` may be signed,
    // and a byte of 0x80 or more would otherwise turn negative.
    auto u16 = [&](size_t at) { return static_cast<unsigned>(static_cast<uint8_t>(font[at]) << 8 | static_cast<uint8_t>(font[at + 1])); };
    auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    const unsigned tables = u16(4);
    for (unsigned i = 0; i < tables; ++i) {
        // The header takes 12 bytes and each table record 16, so the third record starts at 12 +
        // 32 = 44. The table's offset in the file stands 8 bytes into its record.
        const size_t record = 12 + 16 * static_cast<size_t>(i);
        // macStyle is a 16-bit field at byte 44 of the table, so its low bits are in byte 45;
        // fsSelection likewise starts at 62 and has its low bits in 63.
        if (font.compare(record, 4, "head") == 0) font[u32(record + 8) + 45] |= 0x02;  // macStyle: italic
        if (font.compare(record, 4, "OS/2") == 0) font[u32(record + 8) + 63] |= 0x01;  // fsSelection: italic
    }
    std::ofstream(to, std::ios::binary) << font;
}

TEST_F(FontFiles, UprightFacesComeBeforeItalicOnes) {
    copyAsItalic(SHIPPED / "Lato-Regular.ttf", dir / "Lato-Italic.ttf");
    std::filesystem::copy_file(SHIPPED / "Lato-Bold.ttf", dir / "Lato-Bold.ttf");
    const auto fonts = FontLibrary::read(dir);
    ASSERT_TRUE(fonts);
    // Also proves that the patched copy still loads; otherwise the bold face would win merely by
    // being alone.
    ASSERT_EQ(fonts->faces(), 2u);
    // The italic has exactly the weight asked for, yet the bold wins: being upright counts before
    // the distance in weight.
    const FontFace& regular = fonts->choose("Lato", 400);
    EXPECT_FALSE(regular.italic()) << "an upright face of another weight, not the italic of this one";
    EXPECT_EQ(regular.weight(), 700);
}

TEST_F(FontFiles, WithoutAFontIsNoLibrary) {
    std::ofstream(dir / "broken.ttf") << "not a font";
    EXPECT_EQ(FontLibrary::read(dir), nullptr);
    // A missing folder gives null just as a folder without a usable font does.
    EXPECT_EQ(FontLibrary::read(dir / "missing"), nullptr);
}

TEST_F(FontFiles, SubfoldersAreReadOnlyWhenAsked) {
    std::filesystem::create_directories(dir / "lato");
    std::filesystem::copy_file(SHIPPED / "Lato-Regular.ttf", dir / "lato" / "Lato-Regular.ttf");
    // The same folder is read twice, so only the second argument can account for the different
    // result.
    EXPECT_EQ(FontLibrary::read(dir), nullptr);
    const auto fonts = FontLibrary::read(dir, true);
    ASSERT_TRUE(fonts);
    EXPECT_EQ(fonts->faces(), 1u);
}

}  // namespace
}  // namespace platform::text
