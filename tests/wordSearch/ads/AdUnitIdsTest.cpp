// AdUnitIds: the unit form and reading "ads.xml".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/AssetFolder.h"
#include "wordSearch/ads/AdUnitIds.h"

namespace wordSearch::testing {
namespace {

// Checks which texts AdUnitIds accepts as a unit identifier and what it keeps from XML text or
// from an asset folder. The FormCase table feeds isUnitIdentifier directly, while the
// AdUnitIdsRead tests go through parse or load and look at the resulting id fields. An empty field
// is the sign of failure throughout: a malformed id, an unlisted unit and an unreadable text all
// end as an empty string.
struct FormCase {
    const char* text;
    bool valid;
};

class AdUnitForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(AdUnitForm, OnlyTheNetworksFormPasses) {
    EXPECT_EQ(AdUnitIds::isUnitIdentifier(GetParam().text), GetParam().valid) << GetParam().text;
}

// The accepted form has 38 characters: the 11 of "ca-app-pub-", 16 digits, a slash and 10 digits.
// Several bad cases keep that length, such as 15 digits before the slash and 11 after it, so a
// length check alone would let them through.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdUnitForm,
    ::testing::Values(FormCase{"ca-app-pub-0123456789012345/0123456789", true},
                      FormCase{"", false},
                      FormCase{"ca-app-pub-012345678901234/01234567890", false},   // slash one early
                      FormCase{"ca-app-pub-0123456789012345/012345678", false},    // 37 characters
                      FormCase{"ca-app-pub-0123456789012345/01234567890", false},  // 39 characters
                      FormCase{"ca-app-pab-0123456789012345/0123456789", false},
                      FormCase{"ca-app-pub-01234567890123x5/0123456789", false},
                      FormCase{"ca-app-pub-0123456789012345/01234567x9", false},
                      FormCase{"ca-app-pub-0123456789012345-0123456789", false},
                      FormCase{"REPLACE-WITH-THE-RELEASE-BANNER-UNIT!", false}));

// A malformed id or an unknown name costs only its own entry: the unit listed after the malformed
// one is still read.
TEST(AdUnitIdsRead, NamedUnitsOfTheRightFormAreKept) {
    const AdUnitIds ids = AdUnitIds::parse(R"(<ads>
        <unit name="ADMOB_PUBLISHER_ID_ANDROID" id="ca-app-pub-1111111111111111/1111111111"/>
        <unit name="ADMOB_INTERSTITIAL_ID_ANDROID" id="not a unit"/>
        <unit name="ADMOB_PUBLISHER_ID_IOS" id="ca-app-pub-3333333333333333/3333333333"/>
        <unit name="SOMETHING_ELSE" id="ca-app-pub-9999999999999999/9999999999"/>
      </ads>)");
    EXPECT_EQ(ids.ADMOB_PUBLISHER_ID_ANDROID, "ca-app-pub-1111111111111111/1111111111");
    EXPECT_EQ(ids.ADMOB_INTERSTITIAL_ID_ANDROID, "");
    EXPECT_EQ(ids.ADMOB_PUBLISHER_ID_IOS, "ca-app-pub-3333333333333333/3333333333");
    EXPECT_EQ(ids.ADMOB_INTERSTITIAL_ID_IOS, "");
}

TEST(AdUnitIdsRead, TextThatIsNotTheFileGivesNoUnits) {
    for (const char* text : {"", "<ads><unit name=", "<other><unit name=\"ADMOB_PUBLISHER_ID_IOS\" "
                                                     "id=\"ca-app-pub-3333333333333333/3333333333\"/></other>"}) {
        const AdUnitIds ids = AdUnitIds::parse(text);
        // Joining the four fields checks them at once, since the result is empty only if each part
        // is.
        EXPECT_EQ(ids.ADMOB_PUBLISHER_ID_ANDROID + ids.ADMOB_INTERSTITIAL_ID_ANDROID + ids.ADMOB_PUBLISHER_ID_IOS +
                      ids.ADMOB_INTERSTITIAL_ID_IOS,
                  "")
            << text;
    }
}

TEST(AdUnitIdsRead, TheShippedFileNamesEveryUnitAndHoldsNoIdentifier) {
    const std::filesystem::path file = std::filesystem::path(WS_SOURCE_DIR) / "assets" / AdUnitIds::FILE_NAME;
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The names are sought in the raw text because the loaded result cannot show them: a unit left
    // out and a unit with a malformed id both give an empty field.
    for (const char* name : {"ADMOB_PUBLISHER_ID_ANDROID", "ADMOB_INTERSTITIAL_ID_ANDROID", "ADMOB_PUBLISHER_ID_IOS",
                             "ADMOB_INTERSTITIAL_ID_IOS"})
        EXPECT_NE(text.find(std::string("name=\"") + name + "\""), std::string::npos) << name;
    const AdUnitIds ids = AdUnitIds::load(platform::DiskAssetFolder(file.parent_path()));
    EXPECT_EQ(ids.ADMOB_PUBLISHER_ID_ANDROID + ids.ADMOB_INTERSTITIAL_ID_ANDROID + ids.ADMOB_PUBLISHER_ID_IOS +
                  ids.ADMOB_INTERSTITIAL_ID_IOS,
              "");
}

TEST(AdUnitIdsRead, AMissingFileGivesNoUnits) {
    const AdUnitIds ids = AdUnitIds::load(platform::DiskAssetFolder(std::filesystem::path(::testing::TempDir()) / "no-such-folder"));
    EXPECT_EQ(ids.ADMOB_PUBLISHER_ID_ANDROID, "");
}

}  // namespace
}  // namespace wordSearch::testing
