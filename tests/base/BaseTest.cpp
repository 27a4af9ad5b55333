// The storage folder on disk: atomic replacement, failures that leave the old file whole (each call
// failed in turn through the fault plan), kept copies, stale temporary files; files a player names
// (regular files under a cap); and the shared text helpers.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/RegularFile.h"
#include "base/StorageFolder.h"
#include "base/Text.h"

namespace base {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty directory of its own under the system's temporary folder and deletes it
// afterwards. gtest builds a new fixture object per test, so files from one test cannot reach the
// next. Most tests open the store in a subfolder of root, which leaves root free for files that
// are not part of the store.
class StorageFolderTest : public testing::Test {
protected:
    StorageFolderTest() {
        // mkdtemp overwrites the six X characters in place, so the pattern must sit in a writable
        // string. The pointer it returns points into that string, and root copies the text before
        // the string goes away.
        std::string pattern = (fs::temp_directory_path() / "ws-base-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
    }
    ~StorageFolderTest() override {
        // The error_code overload is needed because a throw out of a destructor would end the
        // whole test program.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Sorted because a directory iterator gives no fixed order. Names with a leading dot are
    // listed too, so a leftover temporary file makes a comparison with the expected list fail.
    static std::vector<std::string> folderEntries(const fs::path& dir) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path root;
};

TEST_F(StorageFolderTest, StorageWritesReadsAndReplaces) {
    StorageFolder s(root / "storage");
    EXPECT_FALSE(s.exists("a.bin"));
    EXPECT_EQ(s.read("a.bin"), std::nullopt);
    // The length 7 is given because the plain constructor would stop at the zero byte and keep
    // just "one".
    std::string bytes("one\0two", 7);
    ASSERT_TRUE(s.write("a.bin", bytes));
    EXPECT_EQ(s.read("a.bin"), bytes);
    ASSERT_TRUE(s.write("a.bin", "second"));
    EXPECT_EQ(s.read("a.bin"), "second");
    // An empty file and an absent one must stay distinct: the first reads as "", the second as
    // nullopt.
    ASSERT_TRUE(s.write("empty.bin", ""));
    EXPECT_EQ(s.read("empty.bin"), "");
    // The exact list shows that neither the first write nor the replacement left an extra file
    // behind.
    EXPECT_EQ(folderEntries(s.folder()), (std::vector<std::string>{"a.bin", "empty.bin"}));
    EXPECT_TRUE(s.rename("a.bin", "b.bin"));
    EXPECT_EQ(s.read("b.bin"), "second");
    EXPECT_TRUE(s.remove("b.bin"));
    // The name is already gone, and removing nothing reports false.
    EXPECT_FALSE(s.remove("b.bin"));
}

TEST_F(StorageFolderTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
    StorageFolder s(root / "storage");
    ASSERT_TRUE(s.write("keep.bin", "old"));
    // The rename cannot replace a folder that has something in it.
    fs::create_directories(s.folder() / "blocked.bin" / "inside");
    // Capturing has to start before the write, since it catches just what is printed from here
    // until GetCapturedStderr.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(s.write("blocked.bin", "new"));
    // The failure is not silent: it names the file.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write " + (s.folder() / "blocked.bin").string()),
              std::string::npos);
    EXPECT_TRUE(fs::is_directory(s.folder() / "blocked.bin" / "inside"));
    // No temporary file can be made in a folder that does not exist.
    EXPECT_FALSE(s.write("missing/keep.bin", "new"));
    EXPECT_EQ(s.read("keep.bin"), "old");
    // Here "blocked.bin" is the folder made above. The list also shows that the refused write did
    // not create "missing".
    EXPECT_EQ(folderEntries(s.folder()), (std::vector<std::string>{"blocked.bin", "keep.bin"}));
}

// Makes the operating system itself refuse a write partway by lowering the process's file size
// limit. The limit is process-wide, so the order of saving, lowering and restoring matters.
TEST_F(StorageFolderTest, WriteThatFailsHalfwayLeavesTheOldFileWhole) {
    StorageFolder s(root / "storage");
    ASSERT_TRUE(s.write("state.amf", "old contents"));
    // Files may not grow past 1 KiB for a moment: the write of 64 KiB fails partway through.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the limit raises SIGXFSZ, whose default action kills the process. With the signal
    // ignored, the write call returns an error that the store can handle.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Just the soft limit goes down. The hard limit stays as it was, so a process without
    // privileges may raise the soft one again.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // 65536 bytes against a limit of 1024. The result is kept in a variable so that the limit and
    // the handler are restored before any check can print or leave the test.
    bool written = s.write("state.amf", std::string(64 * 1024, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(s.read("state.amf"), "old contents");
    EXPECT_EQ(folderEntries(s.folder()), (std::vector<std::string>{"state.amf"}));
}

TEST_F(StorageFolderTest, StorageCreatesItsFolder) {
    // Neither "deep" nor "er" exists yet, so the constructor has to create both levels.
    StorageFolder s(root / "deep" / "er");
    EXPECT_TRUE(fs::is_directory(root / "deep" / "er"));
    EXPECT_TRUE(s.write("x", "1"));
}

TEST_F(StorageFolderTest, KeptCopiesAreNamedByTheTimeAndNeverReplaceAFile) {
    StorageFolder s(root / "storage");
    // A fixed clock makes the names predictable and puts all three copies below into the same
    // second.
    s.setWallClock([] { return std::time_t(1766610000); });  // 2025-12-24 21:00:00 UTC
    const std::string stamped = "a.dat.damaged-20251224-210000";
    // Someone else's file under the third name of this second.
    ASSERT_TRUE(s.write(stamped + "-3", "not ours"));
    std::vector<std::string> kept;
    for (const char* bytes : {"first", "second", "third"}) {
        ASSERT_TRUE(s.write("a.dat", bytes));
        // keepAside moves the file away, which is why each round writes "a.dat" anew. The first
        // round gets the bare stamp, the second finds it taken and gets "-2", and the third finds
        // the stamp, "-2" and the foreign "-3" taken and gets "-4".
        std::optional<std::string> name = s.keepAside("a.dat", ".damaged");
        ASSERT_TRUE(name.has_value());
        kept.push_back(*name);
        EXPECT_FALSE(s.exists("a.dat"));
    }
    EXPECT_EQ(kept, (std::vector<std::string>{stamped, stamped + "-2", stamped + "-4"}));
    // The contents are read back because the names alone would not show whether a move had
    // overwritten an earlier copy.
    EXPECT_EQ(s.read(stamped), "first");
    EXPECT_EQ(s.read(stamped + "-2"), "second");
    EXPECT_EQ(s.read(stamped + "-3"), "not ours");
    EXPECT_EQ(s.read(stamped + "-4"), "third");

    // A later second starts its own names.
    s.setWallClock([] { return std::time_t(1766610001); });
    ASSERT_TRUE(s.write("a.dat", "fourth"));
    // One second later the stamp ends in 210001, which is free, so no number is added.
    EXPECT_EQ(s.keepAside("a.dat", ".damaged"), "a.dat.damaged-20251224-210001");

    // Nothing to move: refused, and said.
    testing::internal::CaptureStderr();
    EXPECT_EQ(s.keepAside("missing.dat", ".damaged"), std::nullopt);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot keep " + (s.folder() / "missing.dat").string()),
              std::string::npos);
}

// The constructor does the cleaning, so every file, link and lock must be in place before the
// store is opened. A name counts as temporary when it has a leading dot, a name, ".tmp-" and
// exactly six letters or digits at its end; even then a folder, a link or a locked file stays.
TEST_F(StorageFolderTest, OpeningTheFolderRemovesOnlyStaleTemporaryFiles) {
    const fs::path folder = root / "opened";
    fs::create_directories(folder / ".folder.tmp-ABCDEF");
    // The temporary stream closes at the end of the statement, so the file is complete when make
    // returns.
    auto make = [&](const std::string& name) { std::ofstream(folder / name) << "x"; };
    const std::vector<std::string> stale{".wordSearch.dat1.1.dat.tmp-a1B2c3", ".x.tmp-ZZZZZZ"};
    const std::vector<std::string> others{
        "wordSearch.dat1.1.dat",  // the store itself
        ".x.tmp-ABCDE",           // not mkstemp's six letters
        ".x.tmp-ABCDEFG",
        ".x.tmp-ABC-EF",
        "x.tmp-ABCDEF",           // no leading dot
        ".tmp-ABCDEF",            // no name
        ".x.tmp-ABCDEF.bak",
        ".locked.tmp-LOCKED",     // a write in progress holds it locked
    };
    for (const auto& n : stale) make(n);
    for (const auto& n : others) make(n);
    fs::create_symlink(folder / "wordSearch.dat1.1.dat", folder / ".link.tmp-LINKED");
    // flock belongs to the open file description, not to the process. A second open of the same
    // file therefore meets this lock even though the store runs in the same process.
    int inProgress = ::open((folder / ".locked.tmp-LOCKED").c_str(), O_RDONLY);
    ASSERT_GE(inProgress, 0);
    ASSERT_EQ(::flock(inProgress, LOCK_EX), 0);

    // The descriptor must stay open until the constructor is done, because closing it releases the
    // lock.
    StorageFolder s(folder);
    ::close(inProgress);
    for (const auto& n : stale) EXPECT_FALSE(fs::exists(folder / n)) << n;
    for (const auto& n : others) EXPECT_TRUE(fs::exists(folder / n)) << n;
    EXPECT_TRUE(fs::is_directory(folder / ".folder.tmp-ABCDEF"));
    // is_symlink looks at the link itself, so this would notice a removed link even though its
    // target still exists.
    EXPECT_TRUE(fs::is_symlink(folder / ".link.tmp-LINKED"));
    EXPECT_TRUE(fs::exists(folder / "wordSearch.dat1.1.dat"));

    // Its own writes leave none behind.
    ASSERT_TRUE(s.write("wordSearch.dat1.1.dat", "new"));
    EXPECT_FALSE(fs::exists(folder / stale[0]));
    // The name check is static and needs no file: stale[0] was deleted above and still counts as a
    // temporary name. others[1] has five characters after the dash and does not.
    EXPECT_TRUE(StorageFolder::isTemporaryName(stale[0]));
    EXPECT_FALSE(StorageFolder::isTemporaryName(others[1]));
}

TEST_F(StorageFolderTest, OnlyARegularFileIsReadWhole) {
    std::ofstream(root / "file") << "bytes";
    fs::create_directories(root / "folder");
    // Nothing ever opens this FIFO for writing. A plain blocking open for reading would wait for a
    // writer and hang the test.
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(readWholeFile(root / "file"), "bytes");
    EXPECT_EQ(readWholeFile(root / "folder"), std::nullopt);
    EXPECT_EQ(readWholeFile(root / "missing"), std::nullopt);
    EXPECT_EQ(readWholeFile(root / "fifo"), std::nullopt) << "refused at once, not waited on";
}

// ---- The fault plan: each call of a write failing as a disk would ----

struct FailedCall {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold just
    // letters, digits and underscores.
    const char* label;
    StorageFolder::Call call;
    // The errno value that the plan returns for the chosen call.
    int error;
    // The system's text for that errno value, which lastError must return word for word.
    const char* reason;
};

// Joins the folder fixture with a parameter, so each case starts with its own empty directory.
class FailedCallOfAWrite : public StorageFolderTest, public testing::WithParamInterface<FailedCall> {};

// Each case lets the calls before the chosen one succeed and fails that one. Whichever step fails,
// the old contents must still be readable and the temporary file must be gone.
TEST_P(FailedCallOfAWrite, LeavesTheOldFileAndNoTemporaryAndSaysWhy) {
    StorageFolder s(root / "storage");
    ASSERT_TRUE(s.write("state.amf", "old contents"));
    std::vector<std::string> asked;
    // The plan is asked with the kind of call and a file name. Zero lets the call go ahead; any
    // other value is taken as its errno.
    s.setFaultPlan([&](StorageFolder::Call call, const std::string& name) {
        asked.push_back(name);
        // A write syncs twice, first the data and later the folder. The Fsync cases fail at the
        // first of these, before the rename, so the old file is still in place.
        return call == GetParam().call ? GetParam().error : 0;
    });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(s.write("state.amf", std::string(64 * 1024, 'x')));
    // The captured text is dropped, as the reason is checked through lastError; fetching it also
    // ends the capture.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.lastError(), GetParam().reason);
    EXPECT_EQ(s.read("state.amf"), "old contents");
    EXPECT_EQ(folderEntries(s.folder()), (std::vector<std::string>{"state.amf"}));
    EXPECT_EQ(asked.front(), "state.amf") << "the plan is told the store file's name";
    // Without the plan the same write goes through.
    s.setFaultPlan(nullptr);
    // Shows that a failed write leaves the store object usable.
    EXPECT_TRUE(s.write("state.amf", "new contents"));
    EXPECT_EQ(s.read("state.amf"), "new contents");
}

// The last argument turns each label into the test's name, which makes a failing case easy to find
// and to run alone.
INSTANTIATE_TEST_SUITE_P(Cases, FailedCallOfAWrite,
                         testing::Values(FailedCall{"writeFull", StorageFolder::Call::Write, ENOSPC, "No space left on device"},
                                         FailedCall{"writeIo", StorageFolder::Call::Write, EIO, "Input/output error"},
                                         FailedCall{"fsyncFull", StorageFolder::Call::Fsync, ENOSPC, "No space left on device"},
                                         FailedCall{"fsyncIo", StorageFolder::Call::Fsync, EIO, "Input/output error"},
                                         FailedCall{"renameIo", StorageFolder::Call::Rename, EIO, "Input/output error"}),
                         [](const testing::TestParamInfo<FailedCall>& p) { return p.param.label; });

// Records the calls in order. The order is what protects the data: the contents are synced before
// the rename makes them visible, and the folder is synced after it so that the new name lasts.
TEST_F(StorageFolderTest, TheFaultPlanIsAskedBeforeEveryCallThatChangesTheFolder) {
    StorageFolder s(root / "storage");
    ASSERT_TRUE(s.write("a.bin", "x"));
    std::vector<StorageFolder::Call> calls;
    s.setFaultPlan([&](StorageFolder::Call call, const std::string&) {
        calls.push_back(call);
        return 0;
    });
    using C = StorageFolder::Call;
    ASSERT_TRUE(s.write("a.bin", "y"));
    // The data, its fsync, the rename, then the folder's fsync.
    EXPECT_EQ(calls, (std::vector<C>{C::Write, C::Fsync, C::Rename, C::Fsync}));
    // Without this the next comparison would still hold the four calls of the write.
    calls.clear();
    ASSERT_TRUE(s.rename("a.bin", "b.bin"));
    ASSERT_TRUE(s.keepAside("b.bin", ".damaged"));
    // The first Rename comes from rename, which does not sync the folder; the second Rename and
    // the Fsync come from keepAside.
    EXPECT_EQ(calls, (std::vector<C>{C::Rename, C::Rename, C::Fsync}));
    // A failed rename leaves both names as they were.
    s.setFaultPlan([](StorageFolder::Call call, const std::string&) { return call == C::Rename ? EIO : 0; });
    // The data and its fsync go through here, and the write still has to report failure because
    // the last step before the new name fails.
    ASSERT_TRUE(s.write("c.bin", "z") == false);
    EXPECT_FALSE(s.rename("missing", "d.bin"));
}

// ---- Files a player names: regular files under a cap ----

struct NamedFileCase {
    const char* label;
    // A function rather than a path, because the cases are built before any test has its
    // directory. The test body calls it with root; it creates what the case needs and returns the
    // path to read.
    std::function<fs::path(const fs::path& folder)> make;
    const char* problem;  ///< empty when read
};

class NamedFile : public StorageFolderTest, public testing::WithParamInterface<NamedFileCase> {};

TEST_P(NamedFile, IsReadOnlyWhenARegularFileWithinTheCap) {
    const fs::path file = GetParam().make(root);
    // The cap is inclusive: the case with 1000 bytes is read and the one with 1001 is refused.
    const FileRead read = readRegularFile(file, 1000);
    EXPECT_EQ(read.problem, GetParam().problem);
    // Bytes must be present exactly when there is no problem text. The empty file therefore yields
    // an empty string, not an absent one.
    EXPECT_EQ(read.bytes.has_value(), *GetParam().problem == 0);
}

// The refusals cover more than size. A device such as /dev/zero reports no length yet never ends,
// so the kind of file has to be checked as well as its size.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamedFile,
    testing::Values(
        NamedFileCase{"text", [](const fs::path& d) { std::ofstream(d / "a.txt") << "apple\n"; return d / "a.txt"; }, ""},
        NamedFileCase{"empty", [](const fs::path& d) { std::ofstream(d / "e.txt"); return d / "e.txt"; }, ""},
        NamedFileCase{"atTheCap",
                      [](const fs::path& d) { std::ofstream(d / "c.txt") << std::string(1000, 'a'); return d / "c.txt"; }, ""},
        NamedFileCase{"overTheCap",
                      [](const fs::path& d) { std::ofstream(d / "b.txt") << std::string(1001, 'a'); return d / "b.txt"; },
                      "is larger than 1000 bytes"},
        NamedFileCase{"folder", [](const fs::path& d) { fs::create_directory(d / "f"); return d / "f"; }, "is a folder"},
        NamedFileCase{"fifo", [](const fs::path& d) { ::mkfifo((d / "p").c_str(), 0600); return d / "p"; },
                      "is not a regular file"},
        // The player chose the link: what it names is read, and held to the same rules.
        NamedFileCase{"linkToText",
                      [](const fs::path& d) {
                          std::ofstream(d / "t.txt") << "pear\n";
                          fs::create_symlink(d / "t.txt", d / "t-link");
                          return d / "t-link";
                      },
                      ""},
        NamedFileCase{"linkToFifo",
                      [](const fs::path& d) {
                          ::mkfifo((d / "q").c_str(), 0600);
                          // The link itself is an ordinary one; the refusal must come from the
                          // FIFO it leads to.
                          fs::create_symlink(d / "q", d / "q-link");
                          return d / "q-link";
                      },
                      "is not a regular file"},
        NamedFileCase{"deviceOfEndlessZeros", [](const fs::path&) { return fs::path("/dev/zero"); }, "is not a regular file"},
        NamedFileCase{"missing", [](const fs::path& d) { return d / "none"; }, "cannot be read: No such file or directory"}),
    [](const testing::TestParamInfo<NamedFileCase>& p) { return p.param.label; });

// A unit is used for whole multiples: 262144 bytes is exactly 256 KB and 67108864 is exactly 64
// MB. 1000 is not a multiple of 1024, so it stays in bytes, and 1 takes the singular.
TEST(SizeText, WritesWholeKilobytesAndMegabytes) {
    EXPECT_EQ(sizeText(256 * 1024), "256 KB");
    EXPECT_EQ(sizeText(64u << 20), "64 MB");
    EXPECT_EQ(sizeText(1000), "1000 bytes");
    EXPECT_EQ(sizeText(1), "1 byte");
}

// ---- Text ----

struct TrimCase {
    std::string in, out;
    // gtest prints a failing parameter with this operator. The quotes make blanks at either end
    // visible.
    friend std::ostream& operator<<(std::ostream& os, const TrimCase& c) { return os << '"' << c.in << '"'; }
};

class Trim : public testing::TestWithParam<TrimCase> {};

TEST_P(Trim, RemovesWhiteSpaceAtBothEndsOnly) { EXPECT_EQ(trim(GetParam().in), GetParam().out); }

// Inner blanks stay, including the two in "two  words". The last case starts with a no-break space
// in UTF-8, which is not trimmed: just ASCII white space counts.
INSTANTIATE_TEST_SUITE_P(Cases, Trim,
                         testing::Values(TrimCase{"  adc  ", "adc"}, TrimCase{"", ""}, TrimCase{"   ", ""},
                                         TrimCase{"\t\r\nnoadc\n", "noadc"}, TrimCase{"a b", "a b"},
                                         TrimCase{" two  words ", "two  words"}, TrimCase{"x", "x"},
                                         TrimCase{"\n\n", ""}, TrimCase{"\f\vform\v\f", "form"},
                                         TrimCase{"\xC2\xA0nbsp", "\xC2\xA0nbsp"}));

struct TextCase {
    const char* label;
    // A std::string and not a char pointer, because one case holds a zero byte in the middle.
    std::string bytes;
    bool text;
};

class Utf8Text : public testing::TestWithParam<TextCase> {};

TEST_P(Utf8Text, IsValidUtf8WithoutNulBytes) { EXPECT_EQ(isUtf8Text(GetParam().bytes), GetParam().text); }

// The cases sit on the edges of valid UTF-8: "highest" is U+10FFFF and "pastTheLast" is the number
// after it. In "leadThenAscii" the literal is split in two because "a" is a hex digit and would
// otherwise be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Text,
    testing::Values(TextCase{"ascii", "apple\r\npear\n", true}, TextCase{"empty", "", true},
                    TextCase{"twoBytes", "caf\xC3\xA9", true}, TextCase{"threeBytes", "\xE2\x82\xAC", true},
                    TextCase{"fourBytes", "\xF0\x9F\x98\x80", true}, TextCase{"highest", "\xF4\x8F\xBF\xBF", true},
                    TextCase{"nul", std::string("a\0b", 3), false}, TextCase{"loneContinuation", "\x80", false},
                    TextCase{"truncated", "\xE2\x82", false}, TextCase{"overlongTwo", "\xC1\xBF", false},
                    TextCase{"overlongThree", "\xE0\x80\xAF", false}, TextCase{"surrogate", "\xED\xBF\xBF", false},
                    TextCase{"pastTheLast", "\xF4\x90\x80\x80", false}, TextCase{"leadFive", "\xF8\x88\x80\x80\x80", false},
                    TextCase{"leadThenAscii", "\xC3" "a", false}),
    [](const testing::TestParamInfo<TextCase>& p) { return p.param.label; });

TEST(JsonQuoted, EscapesQuotesAndBackslashesAndDropsControlCharacters) {
    EXPECT_EQ(jsonQuoted("plain"), "\"plain\"");
    EXPECT_EQ(jsonQuoted("a\"b\\c"), "\"a\\\"b\\\\c\"");
    // Length 6 carries the zero byte into the input. The tab, newline and zero byte vanish instead
    // of becoming escapes, which leaves "xyz".
    EXPECT_EQ(jsonQuoted(std::string("x\ty\n\0z", 6)), "\"xyz\"");
}

}  // namespace
}  // namespace base
