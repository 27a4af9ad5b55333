// The command line: accepted forms, refused ones, and where storage and assets come from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "apps/main/CommandLine.h"

using app::CommandLine;
using app::parseCommandLine;

// Gives argument lists straight to the parser, without starting a program, and checks the fields
// that come back. Accepted lines are checked option by option; refused ones stand in one table,
// each with a part of the message that its UsageError must carry. The last tests cover the steps
// after parsing: choosing the storage and asset folders from the parsed options and their
// fallbacks, and the version and usage texts. The lists hold the arguments only, without the
// program's name.
TEST(CommandLine, NoArgumentsMeansAWindowWithDefaults) {
    CommandLine cl = parseCommandLine({});
    EXPECT_FALSE(cl.help || cl.version || cl.headless || cl.fullscreen);
    EXPECT_FALSE(cl.windowed || cl.storage || cl.assets || cl.seed || cl.gallery || cl.script);
    EXPECT_EQ(cl.renderer, platform::RendererChoice::Automatic);
}

// Values are accepted both as the next argument and after an equals sign, and the lines here mix
// the two.
TEST(CommandLine, EveryOptionIsRead) {
    // The seed is 2 to the power 64 less 1, the largest that fits in 64 bits; the table of refused
    // lines has the next number up.
    CommandLine cl = parseCommandLine({"--windowed", "800x600", "--storage", "/tmp/s", "--assets=/opt/a",
                                       "--seed", "18446744073709551615"});
    ASSERT_TRUE(cl.windowed);
    EXPECT_EQ(cl.windowed->width, 800);
    EXPECT_EQ(cl.windowed->height, 600);
    EXPECT_EQ(*cl.storage, "/tmp/s");
    EXPECT_EQ(*cl.assets, "/opt/a");
    EXPECT_EQ(*cl.seed, 18446744073709551615ull);

    // A lone dash is taken as the script's value and not as an option. A seed of 0 is a given
    // seed, which differs from giving none.
    cl = parseCommandLine({"--headless", "--script", "-", "--seed=0"});
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(*cl.script, "-");
    EXPECT_EQ(*cl.seed, 0u);

    cl = parseCommandLine({"--gallery", "out", "--assets", "a"});
    EXPECT_EQ(*cl.gallery, "out");
    EXPECT_TRUE(parseCommandLine({"--fullscreen"}).fullscreen);
    EXPECT_TRUE(parseCommandLine({"-h"}).help);
    EXPECT_TRUE(parseCommandLine({"--version"}).version);
    EXPECT_EQ(parseCommandLine({"--renderer", "software"}).renderer, platform::RendererChoice::Software);
    EXPECT_EQ(parseCommandLine({"--renderer=accelerated"}).renderer, platform::RendererChoice::Accelerated);
    // Asking for "auto" gives the same choice as leaving the option out, as the first test shows.
    EXPECT_EQ(parseCommandLine({"--renderer", "auto"}).renderer, platform::RendererChoice::Automatic);
}

TEST(CommandLine, SharingOptionsAreRead) {
    CommandLine cl = parseCommandLine({"--print", "out.pdf", "--paper", "letter", "--size", "9", "--density=15",
                                       "--directions", "e,S,nw", "--count", "3", "--answers", "--seed", "4"});
    EXPECT_EQ(cl.print, std::filesystem::path("out.pdf"));
    EXPECT_EQ(cl.paper, "letter");
    EXPECT_EQ(cl.size, 9);
    EXPECT_EQ(cl.density, 15);
    // Directions are turned to capitals and keep the order they were given in: "e,S,nw" becomes E,
    // S, NW.
    EXPECT_EQ(cl.directions, (std::vector<std::string>{"E", "S", "NW"}));
    EXPECT_EQ(cl.count, 3);
    EXPECT_TRUE(cl.answers);
    cl = parseCommandLine({"--code", "K7QF-2M9D", "--words", "list.txt"});
    EXPECT_EQ(cl.code, "K7QF-2M9D");
    EXPECT_EQ(cl.words, std::filesystem::path("list.txt"));
    // A code is handed on as text: the single letter X passes here, and only an empty one is
    // refused in the table.
    EXPECT_EQ(parseCommandLine({"--print", "a.pdf", "--code", "X"}).code, "X");
    cl = parseCommandLine({"--theme", "animals", "--print", "a.pdf", "--count", "2"});
    EXPECT_EQ(cl.theme, "animals");
    // A theme fits each way of getting boards: printed sheets, generated lines and a headless
    // game.
    EXPECT_EQ(parseCommandLine({"--generate", "3", "--json", "--theme=sport"}).theme, "sport");
    EXPECT_EQ(parseCommandLine({"--headless", "--script", "s", "--theme", "food"}).theme, "food");
    EXPECT_TRUE(parseCommandLine({"--themes"}).themes);
    EXPECT_TRUE(parseCommandLine({"--themes", "--assets", "a"}).themes);
}

TEST(CommandLine, TheBoardOfTheDayAndTheDateAreRead) {
    // A seed may stand beside --daily in a game, but not beside it with --print, where the table
    // refuses the pair.
    CommandLine cl = parseCommandLine({"--daily", "--today", "2027-01-04", "--seed", "3"});
    EXPECT_TRUE(cl.daily);
    EXPECT_EQ(cl.today, (std::chrono::year_month_day{std::chrono::year{2027}, std::chrono::January,
                                                     std::chrono::day{4}}));
    EXPECT_FALSE(parseCommandLine({}).daily || parseCommandLine({}).today);
    // 2028 is a leap year, so February 29 exists; the table refuses February 30 of 2027, so a date
    // must be a real day and not just three numbers in shape.
    EXPECT_TRUE(parseCommandLine({"--today=2028-02-29"}).today);
    EXPECT_TRUE(parseCommandLine({"--headless", "--script", "s", "--daily"}).daily);
    // With --daily a printed sheet may take a date and answers; without --daily the same date is
    // refused.
    cl = parseCommandLine({"--print", "a.pdf", "--daily", "--today", "2027-01-05", "--answers"});
    EXPECT_TRUE(cl.daily && cl.today && cl.answers);
}

TEST(CommandLine, HelpAndVersionNeedNothingElseToFit) {
    // --help wins over combinations that would otherwise be refused.
    EXPECT_TRUE(parseCommandLine({"--headless", "--help"}).help);
    // A window size and full screen exclude each other in the table, yet --version is still
    // answered.
    EXPECT_TRUE(parseCommandLine({"--windowed", "10x10", "--fullscreen", "--version"}).version);
}

// A command line that must be refused, with a piece of the message expected for it. Only a piece
// is compared, so the rest of the wording may change freely.
struct BadLine {
    std::vector<std::string> args;
    const char* message;
};

// Runs the test below once for each row of the table.
class CommandLineErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineErrors, AreRefusedWithAReason) {
    try {
        parseCommandLine(GetParam().args);
        // FAIL records the failure and returns from the test; it is not caught below. An exception
        // of another type is not caught either, and the test library reports it as a failure.
        FAIL() << "accepted";
    } catch (const app::UsageError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Each row should break just one rule, so the other options in it have to be good, or another
// message may come first. Limits are tried just outside: sizes run from 5 to 20, so 4 and 21 are
// refused, and densities 3 and 16 fall on either side of the range. The rows are named by their
// number alone, so a row put in the middle renumbers those after it; add new ones at the end.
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
                      BadLine{{"--renderer", "opengl"}, "--renderer expects software, accelerated or auto"},
                      BadLine{{"--seed", "1", "--seed", "2"}, "--seed is given more than once"},
                      BadLine{{"--windowed", "800x600", "--fullscreen"}, "exclude each other"},
                      BadLine{{"--script", "a.txt"}, "--script needs --headless"},
                      BadLine{{"--headless"}, "--headless needs --script FILE"},
                      BadLine{{"--headless", "--script"}, "--script needs a value"},
                      BadLine{{"--gallery", "g", "--headless", "--script", "s"}, "exclude each other"},
                      BadLine{{"--gallery", "g", "--fullscreen"}, "--gallery opens no window"},
                      BadLine{{"--size", "9"}, "choose the boards of --print or --generate"},
                      BadLine{{"--answers"}, "go with --print"},
                      BadLine{{"--print", "a.pdf", "--size", "4"}, "--size expects a whole number from 5 to 20"},
                      BadLine{{"--print", "a.pdf", "--density", "16"}, "--density expects"},
                      BadLine{{"--print", "a.pdf", "--count", "0"}, "--count expects"},
                      BadLine{{"--print", "a.pdf", "--paper", "a5"}, "--paper expects a4 or letter"},
                      BadLine{{"--print", "a.pdf", "--directions", "E,UP"}, "--directions expects"},
                      BadLine{{"--print", "a.pdf", "--directions", "E,E"}, "--directions expects"},
                      BadLine{{"--print", "a.pdf", "--code", "X", "--size", "9"}, "--code already holds the board"},
                      BadLine{{"--print", "a.pdf", "--code", "X", "--count", "2"}, "--code prints one board"},
                      BadLine{{"--print", "a.pdf", "--headless", "--script", "s"}, "--print writes a file"},
                      BadLine{{"--code="}, "--code expects a board code"},
                      BadLine{{"--generate", "0", "--json"}, "--generate expects a whole number from 1"},
                      BadLine{{"--generate", "5"}, "--generate needs --json"},
                      BadLine{{"--json"}, "--json needs --generate N"},
                      BadLine{{"--generate", "1", "--json", "--size", "21"}, "--size expects a whole number from 5 to 20"},
                      BadLine{{"--generate", "1", "--json", "--density", "3"}, "--density expects a whole number from 4"},
                      BadLine{{"--generate", "1", "--json", "--directions", "E,,S"}, "--directions expects"},
                      BadLine{{"--generate", "1", "--json", "--directions", "E,S,E"}, "--directions expects"},
                      BadLine{{"--generate", "1", "--json", "--headless", "--script", "s"}, "opens no window"},
                      BadLine{{"--generate", "1", "--json", "--windowed", "800x600"}, "opens no window"},
                      BadLine{{"--generate", "1", "--json", "--print", "a.pdf"}, "exclude each other"},
                      BadLine{{"--today", "2027-02-30"}, "--today expects a date as YYYY-MM-DD"},
                      BadLine{{"--today", "2027-1-4"}, "not '2027-1-4'"},
                      BadLine{{"--today", "tomorrow"}, "--today expects a date"},
                      BadLine{{"--today"}, "--today needs a value"},
                      BadLine{{"--daily=yes"}, "--daily takes no value"},
                      BadLine{{"--daily", "--code", "X"}, "--daily deals today's board"},
                      BadLine{{"--daily", "--words", "w.txt"}, "drop --code and --words"},
                      BadLine{{"--generate", "1", "--json", "--daily"}, "not --generate or --gallery"},
                      BadLine{{"--generate", "1", "--json", "--today", "2027-01-04"}, "not --generate"},
                      BadLine{{"--print", "a.pdf", "--today", "2027-01-04"}, "--today chooses the day of --daily"},
                      BadLine{{"--print", "a.pdf", "--daily", "--seed", "4"}, "--daily already holds the board"},
                      BadLine{{"--print", "a.pdf", "--daily", "--count", "2"}, "--daily prints one board"},
                      BadLine{{"--device", "phone", "--script", "s"}, "--script needs --headless"},
                      BadLine{{"--device", "phone"}, "--device chooses the device of a --headless run"},
                      BadLine{{"--headless", "--script", "s", "--device", "watch"}, "expects phone, tablet"},
                      BadLine{{"--headless", "--script", "s", "--device", "phone=800"}, "not '800'"},
                      BadLine{{"--headless", "--script", "s", "--device", "phone=0x800"}, "not '0x800'"},
                      BadLine{{"--headless", "--script", "s", "--device", "tablet=9000x800"}, "sides from 1 to 8192"},
                      BadLine{{"--headless", "--script", "s", "--device", "phone=800x1280"},
                              "give the screen's longer side first (1280x800)"},
                      BadLine{{"--headless", "--script", "s", "--device", "phone", "--windowed", "800x600"},
                              "drop --windowed"},
                      BadLine{{"--theme="}, "--theme expects a theme's name"},
                      BadLine{{"--theme", "animals", "--words", "w.txt"}, "--theme and --words exclude each other"},
                      BadLine{{"--theme", "animals", "--code", "X"}, "--code already holds the board and its words"},
                      BadLine{{"--themes", "--seed", "3"}, "--themes lists the themes and exits"},
                      BadLine{{"--themes", "--theme", "animals"}, "--themes lists the themes and exits"},
                      BadLine{{"--themes=yes"}, "--themes takes no value"}));

// The profile is read whole: the kind, and a screen that replaces the profile's own.
TEST(CommandLine, TheDeviceOfAHeadlessRunIsRead) {
    // Only the first equals sign parts the option from its value, so the value keeps the second
    // one: "phone=2400x1080".
    const CommandLine cl = parseCommandLine({"--headless", "--script", "s", "--device=phone=2400x1080"});
    EXPECT_EQ(cl.device, "phone=2400x1080");
    // A headless run without the option leaves the device unset rather than filling in a default.
    EXPECT_FALSE(parseCommandLine({"--headless", "--script", "s"}).device);
    EXPECT_EQ(parseCommandLine({"--headless", "--script", "s", "--device", "tablet"}).device, "tablet");
}

TEST(CommandLine, TheBoardOptionsOfGenerateAreRead) {
    // Size 20 and density 15 are the largest accepted, one below the refused 21 and 16. NW before
    // E shows that the directions are not sorted.
    const CommandLine cl = parseCommandLine(
        {"--generate", "1000", "--json", "--size=20", "--density", "15", "--directions", "NW,E,S", "--seed", "9"});
    EXPECT_EQ(cl.generate, 1000);
    EXPECT_TRUE(cl.json);
    EXPECT_EQ(cl.size, 20);
    EXPECT_EQ(cl.density, 15);
    EXPECT_EQ(cl.directions, (std::vector<std::string>{"NW", "E", "S"}));
    EXPECT_EQ(cl.seed, 9u);
}

TEST(CommandLine, StorageOptionWinsOverTheEnvironment) {
    CommandLine none = parseCommandLine({});
    CommandLine given = parseCommandLine({"--storage", "/opt/mine"});
    // The option is chosen even though the environment names a folder as well.
    EXPECT_EQ(app::chooseStorage(given, "/from/env"), "/opt/mine");
    EXPECT_EQ(app::chooseStorage(none, "/from/env"), "/from/env");
    EXPECT_EQ(app::chooseStorage(none, ""), "");
    // A variable that is not set comes as a null pointer and counts the same as an empty one. The
    // empty path that comes back says that neither place named a folder.
    EXPECT_EQ(app::chooseStorage(none, nullptr), "");
}

// Tries the order of choice on a real folder tree: the option first, then the installed folder if
// it exists, then the assets folder beside the program.
TEST(CommandLine, AssetsFromOptionInstalledFolderOrBesideTheProgram) {
    // An installed layout: prefix/bin/wordsearch with its files in prefix/share/wordsearch.
    std::string pattern = (std::filesystem::temp_directory_path() / "ws-prefix-XXXXXX").string();
    const std::filesystem::path prefix = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(prefix / "bin");
    // This folder has to exist, because the choice depends on finding it; the share/other folder
    // asked for later is left out on purpose.
    std::filesystem::create_directories(prefix / "share" / "wordsearch");
    const std::filesystem::path installedRelative = "../share/wordsearch";

    CommandLine none = parseCommandLine({});
    CommandLine given = parseCommandLine({"--assets", "/opt/a"});
    // The option wins although the installed folder is there.
    EXPECT_EQ(app::chooseAssets(given, prefix / "bin", installedRelative), "/opt/a");
    // Paths compare part by part, so the result must come back with its ".." worked out:
    // bin/../share/wordsearch would not equal share/wordsearch.
    EXPECT_EQ(app::chooseAssets(none, prefix / "bin", installedRelative), prefix / "share" / "wordsearch");
    // The build tree: no installed folder, the program's assets beside it.
    EXPECT_EQ(app::chooseAssets(none, prefix / "bin", "../share/other"), prefix / "bin" / "assets");
    // An empty relative path joined to the program's folder would name that folder itself, which
    // exists; it must count as no installed folder instead.
    EXPECT_EQ(app::chooseAssets(none, prefix / "bin", ""), prefix / "bin" / "assets");
    // The checks above are all EXPECT, which go on after a failure, so this line is still reached
    // and the folder does not stay behind.
    std::filesystem::remove_all(prefix);
}

TEST(CommandLine, VersionNamesProgramEditionAndNumber) {
    // The flag chooses the lite edition, and with it both the program's name and the note in
    // brackets. The text has no line break at its end; the whole-program test expects one after it
    // in the printed output.
    EXPECT_EQ(app::versionText(false, "1.2.3"), "wordsearch 1.2.3 (full edition)");
    EXPECT_EQ(app::versionText(true, "1.2.3"), "wordsearch-lite 1.2.3 (lite edition, ad-supported)");
    EXPECT_NE(app::usageText("wordsearch-lite").find("usage: wordsearch-lite [options]"), std::string::npos);
}
