// The built programs run as a user runs them: exit codes, texts, and a headless script session.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/display/Bitmap.h"

namespace {

namespace fs = std::filesystem;

// Runs the built full and lite programs through the shell and checks their exit status, their
// printed text and the files they leave. runCommand() gives back both output streams as one text,
// so a test can look for a message wherever it was printed. Tests that need files work in a
// TempDir; HeadlessApp adds a script file and a storage folder inside it. Screen contents are read
// from the dumps and pictures that a script writes, one node a line in a dump. The tests need the
// programs, the asset folder and the version from the build's WS_ macros.
struct Result {
    int status = -1;
    std::string output;  ///< standard output and error together
};

// Runs a shell command line; arguments here are ours and quoted where they hold paths.
Result runCommand(const std::string& commandLine) {
    Result r;
    // The redirection goes at the very end, so it covers the last command of the line; a command
    // line that chains several would have only that one's errors caught.
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    // The status stays -1, which is no exit code, so a check for 0, 1 or 2 fails instead of
    // passing by chance.
    if (!pipe) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    // The output is read to its end before this wait: a program that fills the pipe would
    // otherwise block on its next write and never exit.
    int raw = pclose(pipe);
    // pclose gives a wait status, not the exit code, so it is unpacked here; an end by a signal
    // has no exit code and is told as -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Single quotes keep the shell from splitting or expanding a path with spaces or a dollar sign.
// The path itself must hold no single quote, as that would end the quoting early.
std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a dump that
// was never written shows up as a node that is not found.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Owns a new folder with a name of its own, so that tests running side by side do not meet, and
// removes it with all its contents at the end of its scope.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "ws-app-XXXXXX").string();
        // mkdtemp writes the chosen letters over the six X's in place, which is why the pattern is
        // a string of our own and not a literal.
        mPath = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        // The form with an error code does not throw for a file that cannot be removed; an
        // exception leaving a destructor would end the whole test program.
        fs::remove_all(mPath, ec);
    }
    const fs::path& path() const { return mPath; }

private:
    fs::path mPath;
};

// Stays all zero when a dump line holds no bounds, so callers check the width and height before
// they use it.
struct Bounds {
    double x = 0, y = 0, width = 0, height = 0;
};

// The dump line of the first node with this name (one node a line in dumps).
/// The dump line of the node whose path ends with `path` ("HelpScreen/btn_link"), or "".
std::string nodeLineAtPath(const std::string& dump, const std::string& path) {
    // The slash and the closing quote hold the match to whole names at the end of a path:
    // "HelpScreen" does not find the line of "HelpScreen/btn_link". The first match wins.
    size_t at = dump.find("/" + path + "\"");
    if (at == std::string::npos) return {};
    // On the first line rfind finds no line break and gives npos, and npos + 1 wraps to 0, the
    // start of the dump.
    size_t begin = dump.rfind('\n', at) + 1;
    return dump.substr(begin, dump.find('\n', at) - begin);
}

Bounds boundsOf(const std::string& line) {
    Bounds b;
    size_t at = line.find("\"bounds\": ");
    if (at != std::string::npos)
        std::sscanf(line.c_str() + at, "\"bounds\": {\"x\": %lf, \"y\": %lf, \"width\": %lf, \"height\": %lf", &b.x,
                    &b.y, &b.width, &b.height);
    return b;
}

/// Runs the full edition headless with a fresh storage folder.
class HeadlessApp : public ::testing::Test {
protected:
    // Writes the script and runs it to its end. `extra` goes into the command line as it is, so
    // paths in it must be quoted by the caller. Two runs in one test share the storage folder: the
    // second starts with what the first one saved.
    Result runScript(const std::string& script, const std::string& extra = "") {
        fs::path file = dir.path() / "script.txt";
        std::ofstream(file) << script;
        return runCommand(std::string(WS_APP_EXE) + " --headless --storage " + quoted(dir.path() / "storage") +
                          " " + extra + " --script " + quoted(file));
    }
    fs::path at(const std::string& name) const { return dir.path() / name; }
    // The test library makes a new fixture object for each test, and so a new folder.
    TempDir dir;
};

}  // namespace

TEST(AppCommandLine, VersionNamesEachEdition) {
    Result full = runCommand(std::string(WS_APP_EXE) + " --version");
    EXPECT_EQ(full.status, 0);
    // The whole output is compared, so a stray warning or a second line fails the test too.
    EXPECT_EQ(full.output, "wordsearch " WS_APP_VERSION " (full edition)\n");
    Result lite = runCommand(std::string(WS_APP_LITE_EXE) + " --version");
    EXPECT_EQ(lite.status, 0);
    EXPECT_EQ(lite.output, "wordsearch-lite " WS_APP_VERSION " (lite edition, ad-supported)\n");
}

TEST(AppCommandLine, HelpListsTheOptions) {
    Result r = runCommand(std::string(WS_APP_EXE) + " --help");
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--windowed WxH", "--fullscreen", "--storage DIR", "--assets DIR", "--seed N",
                               "--gallery DIR", "--headless --script FILE", "--generate N --json", "--size N",
                               "--density N", "--directions LIST"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

TEST(AppGenerate, PrintsBoardsAsJsonLinesThatParseAndRepeat) {
    TempDir dir;
    // The storage folder is named through the environment only so that a run that made one would
    // make it here, where its absence can be checked.
    const std::string command = "WORDSEARCH_STORAGE=" + quoted(dir.path() / "storage") + " " + WS_APP_EXE +
                                " --generate 25 --json --seed 42 --size 9 --density 10 --directions E,SW,N";
    const Result first = runCommand(command);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(runCommand(command).output, first.output) << "the same seed prints the same boards";
    EXPECT_FALSE(fs::exists(dir.path() / "storage")) << "no storage is made";
    // Every line parses; every run spells its word on the letters, in an allowed direction.
    const fs::path lines = dir.path() / "boards.jsonl";
    std::ofstream(lines) << first.output;
    const fs::path checker = dir.path() / "check.py";
    // Walks each run from its first letter and compares the letters with the word. Rows count
    // downward, so N is -1 in y: a run of 3 going SW from row 2, column 5 reads (2,5), (3,4) and
    // (4,3).
    std::ofstream(checker) << R"PY(import json, sys
steps = {"E": (1, 0), "W": (-1, 0), "N": (0, -1), "S": (0, 1), "NE": (1, -1), "SE": (1, 1), "SW": (-1, 1), "NW": (-1, -1)}
boards = [json.loads(line) for line in open(sys.argv[1])]
assert len(boards) == 25, len(boards)
assert len({b["seed"] for b in boards}) == 25, "each board has its own seed"
for b in boards:
    assert (b["size"], b["density"], b["directions"], b["wordSource"]) == (9, 10, ["E", "SW", "N"], "dictionary"), b
    assert len(b["letters"]) == 9 and all(len(row) == 9 and row.isalpha() and row.isupper() for row in b["letters"])
    assert len(b["words"]) == len(b["runs"]) > 0
    for word, run in zip(b["words"], b["runs"]):
        assert run["direction"] in b["directions"] and run["length"] == len(word), run
        dx, dy = steps[run["direction"]]
        spelled = "".join(b["letters"][run["row"] + dy * i][run["column"] + dx * i] for i in range(run["length"]))
        assert spelled == word, (spelled, word)
print("ok")
)PY";
    const Result check = runCommand("python3 " + quoted(checker) + " " + quoted(lines));
    // A failed assertion in Python prints its trace to standard error, which is part of this
    // output, so the comparison shows which board was wrong.
    EXPECT_EQ(check.output, "ok\n");
}

TEST(AppCommandLine, BadArgumentsExitTwoWithTheReasonAndUsage) {
    // Each entry breaks one rule of the command line. They go to the shell unquoted, so that an
    // entry such as "--windowed 12" arrives as two arguments.
    for (const char* args : {"--bogus", "--windowed 12", "--seed x", "--headless", "--script s.txt", "stray",
                             "--generate 3", "--generate 3 --json --size 4", "--generate 3 --json --directions E,UP"}) {
        Result r = runCommand(std::string(WS_APP_LITE_EXE) + " " + args);
        EXPECT_EQ(r.status, 2) << args;
        // Searching backwards from position 0 can only match at the very start: the reason must
        // come first, before the usage text.
        EXPECT_EQ(r.output.rfind("wordsearch-lite: ", 0), 0u) << r.output;
        EXPECT_NE(r.output.find("usage: wordsearch-lite [options]"), std::string::npos) << args;
    }
}

// A file named on the command line is looked at before it is read: a FIFO would hang a plain
// read, /dev/zero would read until the memory runs out, a folder read as an empty file, a 100 MB
// file was taken by --print after seconds. Each is refused at once with status 2 and the reason.
struct NamedFileCase {
    // The part before the underscore is the kind of file to make; the whole label becomes the
    // test's name, so it must be unique and hold only letters, digits and underscores.
    const char* label;
    // Picks the command line to build. For "--print" the refused file is still the one given to
    // --words.
    const char* option;
    const char* reason;
};

// Makes a file of the kind its case asks for and runs the program on it, once for each row of the
// table below.
class RefusedNamedFile : public HeadlessApp, public ::testing::WithParamInterface<NamedFileCase> {
protected:
    /// The named file of the case's kind, made in the test's folder.
    fs::path make(const std::string& kind) {
        const fs::path file = at(kind);
        if (kind == "fifo") {
            EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0);
        }
        // The device is there already, so its own path is returned and nothing is made in the
        // test's folder.
        if (kind == "zero") return "/dev/zero";
        if (kind == "folder") fs::create_directories(file);
        if (kind == "large") {
            std::ofstream(file) << "apple\n";
            // The size is 104857600 bytes, above both the 256 KB limit for words and the 64 MB
            // limit for scripts, so one kind serves both.
            fs::resize_file(file, 100u << 20);  // 100 MB, sparse: no time to write it
        }
        // The length is given because the text holds zero bytes; without it the string would end
        // before the first of them.
        if (kind == "binary") std::ofstream(file, std::ios::binary) << std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
        return file;
    }
};

TEST_P(RefusedNamedFile, ExitsTwoAtOnceNamingTheFileAndWhy) {
    // "fifo_words" gives "fifo": the label is cut at its first underscore.
    const std::string kind = std::string(GetParam().label).substr(0, std::string(GetParam().label).find('_'));
    const fs::path file = make(kind);
    const std::string option = GetParam().option;
    // One command line for each way a named file is read: as a script, as words for a printed
    // sheet, and as words for a headless run, which also needs a good script.
    std::string args = option == "--script" ? " --headless --storage " + quoted(at("storage")) + " --script " + quoted(file)
                       : option == "--print" ? " --words " + quoted(file) + " --print " + quoted(at("out.pdf"))
                                             : " --headless --storage " + quoted(at("storage")) + " --words " + quoted(file) +
                                                   " --script " + quoted(at("script.txt"));
    std::ofstream(at("script.txt")) << "tick 1\nquit\n";
    // A FIFO or /dev/zero read as before would not end: the timeout ends the test instead.
    const Result r = runCommand("timeout 20 " + std::string(WS_APP_EXE) + args);
    // The timeout command exits with 124 when the time runs out, so a hanging read cannot be taken
    // for the refusal's 2.
    EXPECT_EQ(r.status, 2) << r.output;
    // The message names the option that brought the file in, which for a printed sheet is --words
    // and not --print.
    const std::string named = (option == "--print" ? std::string("--words") : option) + " " + file.string() + ": the file " +
                              GetParam().reason;
    EXPECT_NE(r.output.find(named), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(at("out.pdf")));
    EXPECT_FALSE(fs::exists(at("storage") / "wordList1.txt")) << "nothing kept";
}

// The reasons show the limits in force: 256 KB for a word list and 64 MB for a script. The last
// argument names each test by its label instead of by its number.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedNamedFile,
    ::testing::Values(NamedFileCase{"fifo_words", "--words", "is not a regular file"},
                      NamedFileCase{"zero_words", "--words", "is not a regular file"},
                      NamedFileCase{"folder_words", "--words", "is a folder"},
                      NamedFileCase{"large_words", "--words", "is larger than 256 KB"},
                      NamedFileCase{"large_print", "--print", "is larger than 256 KB"},
                      NamedFileCase{"binary_words", "--words", "is not a text file"},
                      NamedFileCase{"binary_print", "--print", "is not a text file"},
                      NamedFileCase{"fifo_script", "--script", "is not a regular file"},
                      NamedFileCase{"zero_script", "--script", "is not a regular file"},
                      NamedFileCase{"folder_script", "--script", "is a folder"},
                      NamedFileCase{"large_script", "--script", "is larger than 64 MB"}),
    [](const ::testing::TestParamInfo<NamedFileCase>& p) { return std::string(p.param.label); });

TEST_F(HeadlessApp, BrokenLibraryExitsOneWithTheFileAndLine) {
    fs::create_directories(at("assets/library"));
    std::ofstream(at("assets/library/broken.xml")) << "<library>\n  <template name=\"A\">\n</library>\n";
    std::ofstream(at("assets/manifest.txt")) << "library/broken.xml\n";
    Result r = runScript("tick 1\n", "--assets " + quoted(at("assets")));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("broken.xml:"), std::string::npos) << r.output;
}

/// Drops the lines of the asset folder's manifest that name files under `folder`.
void unlist(const fs::path& assets, const std::string& folder) {
    // The slash added to the folder's name keeps a neighbour in the list: dropping "library"
    // leaves a line such as "library2/a.xml" alone. Lines are compared from their first character.
    std::ifstream in(assets / "manifest.txt");
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(folder + "/", 0) != 0) kept += line + "\n";
    // The same file is written next, and opening it for writing empties it, so the reading must be
    // over by now.
    in.close();
    std::ofstream(assets / "manifest.txt") << kept;
}

// A copy of the asset folder (the fonts linked) that a case may break.
fs::path copyAssets(const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(WS_TEST_ASSET_DIR)) {
        // Linking spares copying the fonts for each case. A case may remove the link, which leaves
        // the real folder as it was, but must not write through it. The asset folder's path must
        // be absolute, or the link would be looked up from the copy.
        if (entry.path().filename() == "fonts")
            fs::create_directory_symlink(entry.path(), to / "fonts");
        else
            fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive);
    }
    return to;
}

// Breaks one thing at a time in a copy of the real assets and expects status 1 with a message that
// names the file and what is wrong with it.
TEST_F(HeadlessApp, AStartUpThatCannotGoOnExitsOneNamingTheFileAndTheReason) {
    struct Case {
        const char* label;
        // A plain function pointer is enough, as the lambdas below capture nothing and work only
        // on the folder they are given.
        void (*damage)(const fs::path& assets);
        const char* expected;
    };
    // Each expected text starts with the path inside the asset folder. The one-word dictionary has
    // two lines, of which one counts as usable.
    const Case cases[] = {
        {"no dictionary", [](const fs::path& a) { fs::remove(a / "dictionary/dictionaryclean.txt"); },
         "dictionary/dictionaryclean.txt: is missing or cannot be read"},
        {"a one-word dictionary", [](const fs::path& a) { std::ofstream(a / "dictionary/dictionaryclean.txt") << "ox\napple\n"; },
         "dictionary/dictionaryclean.txt: holds 1 usable words"},
        {"broken game.xml", [](const fs::path& a) { std::ofstream(a / "game.xml") << "<game"; },
         "game.xml: is not well-formed XML"},
        {"no fonts", [](const fs::path& a) { fs::remove(a / "fonts"); fs::create_directory(a / "fonts"); },
         "fonts: holds no font that can be used"},
        {"an empty library",
         [](const fs::path& a) {
             fs::remove_all(a / "library");
             fs::create_directory(a / "library");
             // The list must lose its library lines too; otherwise the run would stop at a listed
             // file that is gone, which is a case of its own below.
             unlist(a, "library");
         },
         "library: has no template TitleScreen"},
        {"a listed library file gone", [](const fs::path& a) { fs::remove(a / "library/board.xml"); },
         "library/board.xml: cannot open the file"},
        {"no list of the asset folder's files", [](const fs::path& a) { fs::remove(a / "manifest.txt"); },
         "manifest.txt: cannot read the asset folder's list of files"},
        {"a list naming a file outside the folder", [](const fs::path& a) { std::ofstream(a / "manifest.txt") << "../../etc/passwd\n"; },
         "manifest.txt: line 1: '../../etc/passwd' is not a file name inside the asset folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The distance from the start of the array is the case's number, so the copies are
        // assets-0, assets-1 and so on, and no case sees another's damage.
        const fs::path assets = copyAssets(at(std::string("assets-") + std::to_string(&c - cases)));
        c.damage(assets);
        // The run ends at the failure, before the script's later commands.
        Result r = runScript("tick 10\ndump " + quoted(at("never.json")) + "\n", "--assets " + quoted(assets));
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("Word Search cannot start: "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(at("never.json")));
    }
}

TEST_F(HeadlessApp, MissingAssetFolderExitsOne) {
    Result r = runScript("tick 1\n", "--assets " + quoted(at("nowhere")));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("no asset folder"), std::string::npos) << r.output;
}

TEST_F(HeadlessApp, ScriptErrorExitsNonZeroNamingTheLine) {
    Result r = runScript("tick 1\n\nclick 1\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("script.txt:3: click: missing arguments"), std::string::npos) << r.output;
}

// The footer pill opens the help; there, over the help screen, it is pressed and let go.
TEST_F(HeadlessApp, TheFooterPillOpensTheHelpAndPressesAndReleasesThere) {
    // Both runs begin with these same commands, so that the place measured in the first run is
    // still the button's place in the second.
    const std::string opening = "tick 5\nclick-name TitleScreen/btn_link\nwait 800\n";
    // First run: where the help screen's pill is, once the title's pill has opened the help.
    Result first = runScript(opening + "dump " + at("start.json").string() + "\n");
    ASSERT_EQ(first.status, 0) << first.output;
    std::string start = readFile(at("start.json"));
    EXPECT_NE(nodeLineAtPath(start, "HelpScreen").find("\"shown\": true"), std::string::npos) << "the pill opened the help";
    std::string button = nodeLineAtPath(start, "HelpScreen/btn_link");
    ASSERT_FALSE(button.empty()) << start;
    // The button must start in its up face, or the change to "down" later would prove nothing.
    EXPECT_NE(button.find("\"label\": \"up\""), std::string::npos) << button;
    Bounds b = boundsOf(button);
    // Stops here when the dump gave no bounds: a centre worked out from zeros would press the
    // corner of the screen.
    ASSERT_GT(b.width, 0);
    ASSERT_GT(b.height, 0);
    std::ostringstream centre;
    // A button at x 100 with width 40 is pressed at 120, as far as can be from edges where a
    // rounding could miss it.
    centre << b.x + b.width / 2 << " " << b.y + b.height / 2;

    // Second run: hold it down, look, let go, click it by name, quit.
    Result r = runScript(opening +
                         "shot " + at("up.png").string() + "\n"
                         "press " + centre.str() + "\n"
                         "tick 1\n"
                         "dump " + at("pressed.json").string() + "\n"
                         "shot " + at("down.png").string() + "\n"
                         "release " + centre.str() + "\n"
                         "click-name HelpScreen/btn_link\n"
                         "tick 1\n"
                         "dump " + at("after.json").string() + "\n"
                         "shot " + at("after.png").string() + "\n"
                         "quit\n"
                         "tick 1\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(nodeLineAtPath(readFile(at("pressed.json")), "HelpScreen/btn_link").find("\"label\": \"down\""),
              std::string::npos);
    std::string after = readFile(at("after.json"));
    // The pointer stays over the button after the click: its hover face shows.
    EXPECT_NE(nodeLineAtPath(after, "HelpScreen/btn_link").find("\"label\": \"over\""), std::string::npos);
    // On the help screen the pill leaves the help where it is, over the title.
    EXPECT_NE(nodeLineAtPath(after, "HelpScreen").find("\"shown\": true"), std::string::npos) << after;
    EXPECT_NE(nodeLineAtPath(after, "TitleScreen").find("\"shown\": true"), std::string::npos) << after;

    auto up = platform::BitmapData::fromPng(at("up.png").string());
    auto down = platform::BitmapData::fromPng(at("down.png").string());
    // Both pictures are looked into below, so the test must stop here if either could not be read.
    ASSERT_TRUE(up && down && fs::exists(at("after.png")));
    EXPECT_EQ(up->width(), 1067);
    EXPECT_EQ(up->height(), 720);
    int changed = 0;
    for (int y = int(b.y); y < int(b.y + b.height); ++y)
        for (int x = int(b.x); x < int(b.x + b.width); ++x) changed += up->getPixel32(x, y) != down->getPixel32(x, y);
    // For a button of 100 by 40 more than 400 of its 4000 pixels must differ, so a few changed
    // edge pixels are not enough.
    EXPECT_GT(changed, int(b.width * b.height / 10)) << "the pressed face looks like the up face";
}

// Three runs: the environment alone, then both with the option's folder made, then both again with
// the environment's folder absent. The command lines are built here because runScript() always
// gives --storage.
TEST_F(HeadlessApp, StorageOptionWinsOverTheEnvironment) {
    fs::path script = at("tick.txt");
    std::ofstream(script) << "tick 1\n";
    std::string env = "WORDSEARCH_STORAGE=" + quoted(at("from-env")) + " ";
    Result r = runCommand(env + WS_APP_EXE + " --headless --script " + quoted(script));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::is_directory(at("from-env")));
    r = runCommand(env + WS_APP_EXE + " --headless --storage " + quoted(at("from-option")) + " --script " +
                   quoted(script));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::is_directory(at("from-option")));
    // The first run made this folder, so it must go before the last run can show that the option
    // keeps it from being made.
    fs::remove_all(at("from-env"));
    r = runCommand(env + WS_APP_EXE + " --headless --storage " + quoted(at("from-option")) + " --script " +
                   quoted(script));
    EXPECT_FALSE(fs::exists(at("from-env")));
}

TEST_F(HeadlessApp, GalleryWritesEveryTemplateAndAnIndex) {
    // The gallery is a way of running by itself and takes no script, so the fixture lends only its
    // folder.
    Result r = runCommand(std::string(WS_APP_EXE) + " --storage " + quoted(at("storage")) + " --gallery " +
                          quoted(at("gallery")));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(at("gallery/index.html")));
    EXPECT_TRUE(fs::exists(at("gallery/PlaceholderScene_01.png")));
    EXPECT_NE(r.output.find("written to"), std::string::npos) << r.output;
}
