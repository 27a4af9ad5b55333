// The command line: accepted forms, refused ones, and where storage and assets come from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "apps/main/CommandLine.h"

using app::CommandLine;
using app::parseCommandLine;

// Checks how argument lists become a CommandLine, which lists are refused with a UsageError, and
// how the storage and asset folders are then chosen. Accepted forms have tests of their own, while
// refused ones sit in a table that feeds a single parameterised test. The lists hold no program
// name. Only the asset choice needs real folders, which its test makes and removes.
TEST(CommandLine, NoArgumentsMeansAWindowWithDefaults) {
    CommandLine cl = parseCommandLine({});
    EXPECT_FALSE(cl.help || cl.version || cl.headless || cl.fullscreen);
    EXPECT_FALSE(cl.windowed || cl.storage || cl.assets || cl.seed || cl.gallery || cl.script);
}

TEST(CommandLine, EveryOptionIsRead) {
    // A value may follow as the next argument or after an equals sign; both forms are mixed here
    // on purpose.
    CommandLine cl = parseCommandLine({"--windowed", "800x600", "--storage", "/tmp/s", "--assets=/opt/a",
                                       "--seed", "18446744073709551615"});
    ASSERT_TRUE(cl.windowed);
    EXPECT_EQ(cl.windowed->width, 800);
    EXPECT_EQ(cl.windowed->height, 600);
    EXPECT_EQ(*cl.storage, "/tmp/s");
    EXPECT_EQ(*cl.assets, "/opt/a");
    // This is 2^64 - 1, the largest seed that fits; the error table holds the next number up.
    EXPECT_EQ(*cl.seed, 18446744073709551615ull);

    cl = parseCommandLine({"--headless", "--script", "-", "--seed=0"});
    EXPECT_TRUE(cl.headless);
    // A lone dash is taken as the value of --script, not as an unknown option.
    EXPECT_EQ(*cl.script, "-");
    // A seed of 0 is a given seed, distinct from no seed at all, so callers must test for presence
    // and not for zero.
    EXPECT_EQ(*cl.seed, 0u);

    cl = parseCommandLine({"--gallery", "out", "--assets", "a"});
    EXPECT_EQ(*cl.gallery, "out");
    EXPECT_TRUE(parseCommandLine({"--fullscreen"}).fullscreen);
    EXPECT_TRUE(parseCommandLine({"-h"}).help);
    EXPECT_TRUE(parseCommandLine({"--version"}).version);
}

TEST(CommandLine, HelpAndVersionNeedNothingElseToFit) {
    // --help wins over combinations that would otherwise be refused.
    EXPECT_TRUE(parseCommandLine({"--headless", "--help"}).help);
    // The window size and --fullscreen exclude each other, yet --version still gets through.
    EXPECT_TRUE(parseCommandLine({"--windowed", "10x10", "--fullscreen", "--version"}).version);
}

// The message is a fragment that must occur somewhere in the error text, so the wording around it
// may change.
struct BadLine {
    std::vector<std::string> args;
    const char* message;
};

class CommandLineErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineErrors, AreRefusedWithAReason) {
    try {
        parseCommandLine(GetParam().args);
        // FAIL returns from the test at once. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "accepted";
    } catch (const app::UsageError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Some rows differ by a hair: --storage with nothing after it lacks a value, while "--storage="
// has an empty one and gets another message. With "--headless --script" the missing value is
// reported, not the pairing of the two options.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    ::testing::Values(BadLine{{"--frobnicate"}, "unknown option '--frobnicate'"},
                      BadLine{{"extra"}, "unexpected argument 'extra'"},
                      BadLine{{"--storage"}, "--storage needs a value"},
                      BadLine{{"--storage="}, "--storage expects a folder"},
                      BadLine{{"--windowed", "800"}, "--windowed expects WIDTHxHEIGHT"},
                      BadLine{{"--windowed", "0x600"}, "not '0x600'"},
                      BadLine{{"--windowed", "800x-6"}, "--windowed expects"},
                      BadLine{{"--windowed", "800x600px"}, "--windowed expects"},
                      BadLine{{"--windowed", "99999x600"}, "--windowed expects"},
                      BadLine{{"--seed", "-1"}, "--seed expects a whole number"},
                      BadLine{{"--seed", "12abc"}, "not '12abc'"},
                      BadLine{{"--seed", "18446744073709551616"}, "--seed expects"},
                      BadLine{{"--fullscreen=yes"}, "--fullscreen takes no value"},
                      BadLine{{"--seed", "1", "--seed", "2"}, "--seed is given more than once"},
                      BadLine{{"--windowed", "800x600", "--fullscreen"}, "exclude each other"},
                      BadLine{{"--script", "a.txt"}, "--script needs --headless"},
                      BadLine{{"--headless"}, "--headless needs --script FILE"},
                      BadLine{{"--headless", "--script"}, "--script needs a value"},
                      BadLine{{"--gallery", "g", "--headless", "--script", "s"}, "exclude each other"},
                      BadLine{{"--gallery", "g", "--fullscreen"}, "--gallery opens no window"}));

TEST(CommandLine, StorageOptionWinsOverTheEnvironment) {
    CommandLine none = parseCommandLine({});
    CommandLine given = parseCommandLine({"--storage", "/opt/mine"});
    // The order is option, then environment, then an empty path.
    EXPECT_EQ(app::chooseStorage(given, "/from/env"), "/opt/mine");
    EXPECT_EQ(app::chooseStorage(none, "/from/env"), "/from/env");
    EXPECT_EQ(app::chooseStorage(none, ""), "");
    // getenv gives a null pointer for a variable that is not set, so null has to count like an
    // empty text.
    EXPECT_EQ(app::chooseStorage(none, nullptr), "");
}

TEST(CommandLine, AssetsFromOptionInstalledFolderOrBesideTheProgram) {
    // An installed layout: prefix/bin/wordsearch with its files in prefix/share/wordsearch.
    std::string pattern = (std::filesystem::temp_directory_path() / "ws-prefix-XXXXXX").string();
    // The choice depends on whether the installed folder exists, so the layout is built on disk.
    const std::filesystem::path prefix = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share" / "wordsearch");
    const std::filesystem::path installedRelative = "../share/wordsearch";

    CommandLine none = parseCommandLine({});
    CommandLine given = parseCommandLine({"--assets", "/opt/a"});
    EXPECT_EQ(app::chooseAssets(given, prefix / "bin", installedRelative), "/opt/a");
    // Paths compare by their parts, not by the folder they lead to, so the result must come back
    // with the ".." already resolved.
    EXPECT_EQ(app::chooseAssets(none, prefix / "bin", installedRelative), prefix / "share" / "wordsearch");
    // The build tree: no installed folder, the program's assets beside it.
    EXPECT_EQ(app::chooseAssets(none, prefix / "bin", "../share/other"), prefix / "bin" / "assets");
    // An empty relative path joined to the program folder gives that folder itself, which exists;
    // it must still count as not installed.
    EXPECT_EQ(app::chooseAssets(none, prefix / "bin", ""), prefix / "bin" / "assets");
    std::filesystem::remove_all(prefix);
}

TEST(CommandLine, VersionNamesProgramEditionAndNumber) {
    // The first argument picks the edition: true is lite.
    EXPECT_EQ(app::versionText(false, "1.2.3"), "wordsearch 1.2.3 (full edition)");
    EXPECT_EQ(app::versionText(true, "1.2.3"), "wordsearch-lite 1.2.3 (lite edition, ad-supported)");
    EXPECT_NE(app::usageText("wordsearch-lite").find("usage: wordsearch-lite [options]"), std::string::npos);
}
