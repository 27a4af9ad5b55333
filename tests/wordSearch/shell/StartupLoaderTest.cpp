// The start-up loader on its own: which notice comes at which tick, for whole and broken assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "libs/ui/StartupErrorScreen.h"
#include "wordSearch/model/services/Random.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "wordSearch/shell/StartupLoader.h"

namespace wordSearch::testing {
namespace {

namespace fs = std::filesystem;

/// A notice and the tick it came at (0: during start()).
struct Notice {
    int tick;
    std::string event;
    // Compares tick and event together, so comparing two lists checks order, timing and number of
    // notices in one go.
    bool operator==(const Notice&) const = default;
};

// Lets GoogleTest print the two lists readably when they differ.
std::ostream& operator<<(std::ostream& out, const Notice& n) { return out << "tick " << n.tick << ": " << n.event; }

constexpr const char* CONFIGURATION = StartupLoader::EVENT_CONFIGURATION_LOADED;
constexpr const char* DICTIONARY = StartupLoader::EVENT_DICTIONARY_LOADED;
constexpr const char* FAILED = StartupLoader::EVENT_FAILED;

// The temporary stream replaces what the file held and closes at the end of the statement, so the
// text is complete on disk before the loader starts. Binary mode keeps line ends as given.
void writeAsset(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// One state of the assets and what start-up makes of it. The edit breaks or moves files before the
// loader is built; an empty edit leaves the assets whole.
struct LoaderCase {
    const char* label;
    std::function<void(const fs::path&)> edit;
    std::vector<Notice> notices;
    const char* errorText;  ///< part of the error screen's text; null when start-up goes on
};

void PrintTo(const LoaderCase& c, std::ostream* out) { *out << c.label; }

class StartupLoaderTest : public GameFixture, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(StartupLoaderTest, RaisesOneNoticePerArrivalInOrderAndStopsAtAFailure) {
    makeRuntime({}, GetParam().edit);
    Random random;
    StartupLoader loader(random);
    std::vector<Notice> seen;
    // Captured by reference in the listeners below, so each notice is stamped with the loop's
    // current value. It stays 0 until start() has returned.
    int tick = 0;
    // What each notice promises is there when it is raised.
    for (const char* type : {CONFIGURATION, DICTIONARY, FAILED})
        loader.addEventListener(type, platform::Listener::function(this, type, [&, type](platform::Event&) {
            seen.push_back({tick, type});
            // This compares addresses, not text. It works because type is a copy of one of the
            // same three constants, taken by value for each listener.
            if (type == CONFIGURATION) {
                EXPECT_NE(loader.configuration(), nullptr);
                EXPECT_EQ(loader.dictionary(), nullptr) << "the dictionary loads after the configuration";
            }
            if (type == DICTIONARY) {
                // A failed assertion leaves only this listener; the test itself goes on to compare
                // the notices.
                ASSERT_NE(loader.dictionary(), nullptr);
                EXPECT_TRUE(loader.dictionary()->hasEnoughWords());
            }
            if (type == FAILED) {
                EXPECT_NE(loader.error(), nullptr);
            }
        }));
    ::testing::internal::CaptureStderr();
    // Standard error is captured around both start() and the ticks, because a failure can come in
    // either.
    loader.start();
    // The latest notice expected in the table is at tick 3. Running to 6 lets a repeated notice,
    // or one raised after a failure, show up as an extra entry.
    for (tick = 1; tick <= 6; ++tick) ticks(1);
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(seen, GetParam().notices);
    if (GetParam().errorText) {
        ASSERT_NE(loader.error(), nullptr);
        EXPECT_NE(loader.error()->text().find(GetParam().errorText), std::string::npos) << loader.error()->text();
        // An exact match: title, colon, text and one line end. A second report would make the
        // captured text longer and fail.
        EXPECT_EQ(err, std::string(lu::StartupErrorScreen::TITLE) + ": " + loader.error()->text() + "\n")
            << "told once on standard error";
    } else {
        EXPECT_EQ(loader.error(), nullptr);
        EXPECT_EQ(err, "");
    }
}

// Each file that arrives takes one tick: configuration at 1, dictionary at 2. A configuration
// missing from its first path costs one more tick for the fallback, so everything moves to 2 and
// 3, and with neither there the failure comes at 2. A file that arrives with the wrong content
// fails at 1 without trying the fallback. A missing template fails within start(), at tick 0.
INSTANTIATE_TEST_SUITE_P(
    Assets, StartupLoaderTest,
    ::testing::Values(
        LoaderCase{"whole", {}, {{1, CONFIGURATION}, {2, DICTIONARY}}, nullptr},
        LoaderCase{"configurationAtTheFallbackPath",
                   [](const fs::path& a) {
                       // The folder has to exist before the rename, which does not create it.
                       // Renaming rather than copying leaves nothing at the first path.
                       fs::create_directories(a / "bin");
                       fs::rename(a / "game.xml", a / "bin" / "game.xml");
                   },
                   {{2, CONFIGURATION}, {3, DICTIONARY}}, nullptr},
        LoaderCase{"noConfiguration", [](const fs::path& a) { fs::remove(a / "game.xml"); }, {{2, FAILED}},
                   "game.xml"},
        LoaderCase{"foreignConfiguration", [](const fs::path& a) { writeAsset(a / "game.xml", "<level/>"); },
                   {{1, FAILED}}, "game.xml"},
        LoaderCase{"noDictionary", [](const fs::path& a) { fs::remove(a / "dictionary/dictionaryclean.txt"); },
                   {{1, CONFIGURATION}, {2, FAILED}}, "dictionary/dictionaryclean.txt"},
        LoaderCase{"oneWordDictionary",
                   [](const fs::path& a) { writeAsset(a / "dictionary/dictionaryclean.txt", "apple\n"); },
                   {{1, CONFIGURATION}, {2, FAILED}}, "dictionary/dictionaryclean.txt"},
        LoaderCase{"noBoardScreenTemplate",
                   [](const fs::path& a) {
                       // The templates live in several files: drop the one that defines it.
                       for (const auto& entry : fs::directory_iterator(a / "library")) {
                           std::ifstream in(entry.path());
                           // The empty braces make the end-of-stream iterator, so the whole file
                           // is read.
                           const std::string text((std::istreambuf_iterator<char>(in)), {});
                           // Searching by content keeps the case independent of file names. Any
                           // other templates in the same file go with it.
                           if (text.find("name=\"BoardScreen\"") != std::string::npos) fs::remove(entry.path());
                       }
                   },
                   {{0, FAILED}}, "has no template BoardScreen"}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace wordSearch::testing
