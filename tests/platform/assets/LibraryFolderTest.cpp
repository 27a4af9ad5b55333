// The game's own library folder loads cleanly, names what the UI relies on, and renders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Gallery.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

#include "TempFolder.h"

namespace {

using namespace platform;

// Checks the game's real library folder against what the code expects of it, from loading through
// to drawn pixels. One fixture loads the folder a single time and shares the library among its
// tests, while each test takes its own instances from it, so a clip moved to another frame does
// not disturb the next test. The table of contracts drives the check of names and labels. The last
// test goes furthest: it writes a picture per frame to a temporary folder and reads some of them
// back.
const std::filesystem::path LIBRARY = std::filesystem::path(WS_TEST_ASSET_DIR) / "library";

class GameLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Set before the library loads, so the folder is known by the time a template with text is
        // built or drawn.
        Renderer::useFontFolder(std::filesystem::path(WS_TEST_ASSET_DIR) / "fonts");
        sLibrary = std::make_unique<AssetLibrary>();
        sLibrary->loadFolder(LIBRARY);
    }
    // Frees the library when the suite ends, not during the destruction of statics at process
    // exit.
    static void TearDownTestSuite() { sLibrary.reset(); }
    static std::unique_ptr<AssetLibrary> sLibrary;
};
std::unique_ptr<AssetLibrary> GameLibrary::sLibrary;

// A plain TEST, so the fixture's shared library is not involved and a load error shows up here by
// itself. The second check is needed because a folder that yields no templates could also load
// without throwing.
TEST(GameLibraryLoad, LoadsWithoutError) {
    AssetLibrary library;
    EXPECT_NO_THROW(library.loadFolder(LIBRARY));
    EXPECT_FALSE(library.templateNames().empty());
}

// The children that the widget code looks up by name, per template.
struct Contract {
    const char* templateName;
    // Slash-separated paths from the template's root: "btn_demo/textField_label" is the label
    // inside the child btn_demo.
    std::vector<const char*> paths;
    std::vector<const char*> labels;
};

const Contract CONTRACTS[] = {
    {"PlaceholderScene", {"btn_demo", "btn_demo/textField_label", "textField_title"}, {}},
    {"PrimaryButton", {"textField_label"}, {"up", "down", "over"}},
    {"SecondaryButton", {"textField_label"}, {"up", "down", "over"}},
    {"DangerButton", {"textField_label"}, {"up", "down", "over"}},
    {"PrimaryButtonSmall", {"textField_label"}, {"up", "down", "over"}},
    {"SecondaryButtonSmall", {"textField_label"}, {"up", "down", "over"}},
    {"ChoiceButton", {"textField_label", "mc_selected"}, {"up", "down", "over"}},
    {"SecondaryChoiceButton", {"textField_label", "mc_selected"}, {"up", "down", "over"}},
    {"CloseButton", {}, {"up", "down", "over"}},
    {"PopupDialog", {"textField_title", "textField_message", "btn_ok", "btn_yes", "btn_no", "btn_close"}, {}},
    {"Slider", {"mc_bar", "mc_thumb", "textField_value"}, {}},
    {"Tooltip", {"btn_close", "textField_title", "textField_message"}, {}},
    {"FadeMessage", {"textField_message"}, {}},
    {"DebugConsoleClip",
     {"textField_debug", "textField_command", "btn_toggle", "btn_toggle2", "btn_doCommand", "btn_clear", "btn_pause",
      "mc_bgr"},
     {}},
};

TEST_F(GameLibrary, TemplatesHaveTheNamedChildrenAndLabels) {
    for (const auto& c : CONTRACTS) {
        // Adds the template's name to a failure message, since the checks below are the same lines
        // for each row.
        SCOPED_TRACE(c.templateName);
        auto clip = sLibrary->instantiate(c.templateName);
        // The checks below dereference the clip, so a template that is not found ends the test
        // here. A missing child or label only marks a failure and the loop goes on.
        ASSERT_TRUE(clip);
        for (const char* p : c.paths) EXPECT_TRUE(findByPath(*clip, p)) << p;
        // Frames count from 1 and an unknown label gives 0, so above 0 means the label exists.
        for (const char* l : c.labels) EXPECT_GT(clip->frameOfLabel(l), 0) << l;
    }
}

TEST_F(GameLibrary, ButtonDownFrameSitsTwoUnitsLower) {
    auto button = sLibrary->require("PrimaryButton");
    auto label = std::dynamic_pointer_cast<TextField>(requireByPath(*button, "textField_label"));
    button->gotoAndStop("up");
    // Read while the button is on "up", because the test compares the two frames with each other.
    // The label may move in the artwork as long as "down" stays 2 units below "up".
    double upY = label->y();
    button->gotoAndStop("down");
    EXPECT_DOUBLE_EQ(label->y(), upY + 2);
    EXPECT_TRUE(requireByPath(*button, "mc_faceDown")->visible());
    EXPECT_FALSE(requireByPath(*button, "mc_faceUp")->visible());
}

TEST_F(GameLibrary, SliderThumbAndBarStartAtZero) {
    auto slider = sLibrary->require("Slider");
    EXPECT_EQ(requireByPath(*slider, "mc_thumb")->x(), 0);
    auto bar = requireByPath(*slider, "mc_bar");
    EXPECT_EQ(bar->x(), 0);
    // Measured in the slider's own coordinates, so it covers the bar's drawn left edge as well as
    // its x. The tolerance absorbs floating-point rounding.
    EXPECT_NEAR(bar->getBounds(slider.get()).x, 0, 1e-9);
    // The slider cuts the bar's width to a whole number: it must not come out a hair short.
    EXPECT_EQ(int(bar->width()), 300) << bar->width();
}

TEST_F(GameLibrary, GalleryRendersEveryFrameWithAnIndex) {
    TempFolder folder("ws-asset-gallery");
    const auto& dir = folder.path();
    int images = writeGallery(*sLibrary, dir);
    int frames = 0;
    // One picture is expected per frame of each template, so the total is the sum of all frame
    // counts.
    for (const auto& name : sLibrary->templateNames()) frames += sLibrary->instantiate(name)->totalFrames();
    EXPECT_EQ(images, frames);
    EXPECT_TRUE(std::filesystem::exists(dir / "PrimaryButton_02.png"));
    std::ifstream in(dir / "index.html");
    std::stringstream html;
    html << in.rdbuf();
    EXPECT_NE(html.str().find("PrimaryButton_02.png"), std::string::npos);
    EXPECT_NE(html.str().find("frame 2 · down"), std::string::npos);
    // Each frame is drawn in its own state: the pressed face is the darker amber.
    auto up = BitmapData::fromPng((dir / "PrimaryButton_01.png").string());
    auto down = BitmapData::fromPng((dir / "PrimaryButton_02.png").string());
    ASSERT_TRUE(up && down);
    // Both pictures are sampled at the same point, a sixth of the way across and halfway down: a
    // 120 by 48 picture would be read at (20, 24).
    int fx = up->width() / 6, fy = up->height() / 2;
    EXPECT_EQ(up->getPixel32(fx, fy), 0xFFF2A541u) << std::hex << up->getPixel32(fx, fy);
    EXPECT_EQ(down->getPixel32(fx, fy), 0xFFD98C2Bu) << std::hex << down->getPixel32(fx, fy);
    // The checker shows at the padding around a template.
    auto image = BitmapData::fromPng((dir / "PopupDialog_01.png").string());
    ASSERT_TRUE(image);
    uint32_t corner = image->getPixel32(1, 1);
    // Either of the checker's two greys will do, so the test does not depend on which square
    // covers the corner.
    EXPECT_TRUE(corner == 0xFF8E8E8E || corner == 0xFF7A7A7A) << std::hex << corner;
}

}  // namespace
