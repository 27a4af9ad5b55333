// Window sizes written as text: what the command line and the runner's `shot` accept.
#include <gtest/gtest.h>

#include "platform/geom/SizeText.h"

namespace platform {
namespace {

// Feeds texts to parseWindowSize and checks the optional pair it gives back. A row with a width
// must parse to exactly its two numbers; a row with width 0 must give no value, and its h is then
// not looked at.
struct SizeCase {
    const char* text;
    int w, h;  ///< 0: refused
};

class WindowSizeText : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSizeText, Parses) {
    auto size = parseWindowSize(GetParam().text);
    if (GetParam().w == 0) {
        EXPECT_FALSE(size) << GetParam().text;
    } else {
        ASSERT_TRUE(size) << GetParam().text;
        EXPECT_EQ(size->first, GetParam().w);
        EXPECT_EQ(size->second, GetParam().h);
    }
}

// 99999999x1 has the right form, so only a limit on size can refuse it.
INSTANTIATE_TEST_SUITE_P(Cases, WindowSizeText, ::testing::Values(
    SizeCase{"1067x720", 1067, 720}, SizeCase{"1920X1080", 1920, 1080}, SizeCase{"800x", 0, 0},
    SizeCase{"x600", 0, 0}, SizeCase{"0x600", 0, 0}, SizeCase{"-800x600", 0, 0}, SizeCase{"800x600x2", 0, 0},
    SizeCase{"800*600", 0, 0}, SizeCase{"99999999x1", 0, 0}, SizeCase{"", 0, 0}));

}  // namespace
}  // namespace platform
