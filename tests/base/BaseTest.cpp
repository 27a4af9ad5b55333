// The storage folder on disk: atomic replacement, failures that leave the old file whole, kept
// copies, stale temporary files; and the shared text helpers.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/StorageFolder.h"
#include "base/Text.h"

namespace base {
namespace {

namespace fs = std::filesystem;

class StorageFolderTest : public testing::Test {
protected:
    StorageFolderTest() {
        std::string pattern = (fs::temp_directory_path() / "ws-base-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
    }
    ~StorageFolderTest() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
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
    std::string bytes("one\0two", 7);
    ASSERT_TRUE(s.write("a.bin", bytes));
    EXPECT_EQ(s.read("a.bin"), bytes);
    ASSERT_TRUE(s.write("a.bin", "second"));
    EXPECT_EQ(s.read("a.bin"), "second");
    ASSERT_TRUE(s.write("empty.bin", ""));
    EXPECT_EQ(s.read("empty.bin"), "");
    EXPECT_EQ(folderEntries(s.folder()), (std::vector<std::string>{"a.bin", "empty.bin"}));
    EXPECT_TRUE(s.rename("a.bin", "b.bin"));
    EXPECT_EQ(s.read("b.bin"), "second");
    EXPECT_TRUE(s.remove("b.bin"));
    EXPECT_FALSE(s.remove("b.bin"));
}

TEST_F(StorageFolderTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
    StorageFolder s(root / "storage");
    ASSERT_TRUE(s.write("keep.bin", "old"));
    // The rename cannot replace a folder that has something in it.
    fs::create_directories(s.folder() / "blocked.bin" / "inside");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(s.write("blocked.bin", "new"));
    // The failure is not silent: it names the file.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write " + (s.folder() / "blocked.bin").string()),
              std::string::npos);
    EXPECT_TRUE(fs::is_directory(s.folder() / "blocked.bin" / "inside"));
    // No temporary file can be made in a folder that does not exist.
    EXPECT_FALSE(s.write("missing/keep.bin", "new"));
    EXPECT_EQ(s.read("keep.bin"), "old");
    EXPECT_EQ(folderEntries(s.folder()), (std::vector<std::string>{"blocked.bin", "keep.bin"}));
}

TEST_F(StorageFolderTest, WriteThatFailsHalfwayLeavesTheOldFileWhole) {
    StorageFolder s(root / "storage");
    ASSERT_TRUE(s.write("state.amf", "old contents"));
    // Files may not grow past 1 KiB for a moment: the write of 64 KiB fails partway through.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = s.write("state.amf", std::string(64 * 1024, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(s.read("state.amf"), "old contents");
    EXPECT_EQ(folderEntries(s.folder()), (std::vector<std::string>{"state.amf"}));
}

TEST_F(StorageFolderTest, StorageCreatesItsFolder) {
    StorageFolder s(root / "deep" / "er");
    EXPECT_TRUE(fs::is_directory(root / "deep" / "er"));
    EXPECT_TRUE(s.write("x", "1"));
}

TEST_F(StorageFolderTest, KeptCopiesAreNamedByTheTimeAndNeverReplaceAFile) {
    StorageFolder s(root / "storage");
    s.setWallClock([] { return std::time_t(1766610000); });  // 2025-12-24 21:00:00 UTC
    const std::string stamped = "a.dat.damaged-20251224-210000";
    // Someone else's file under the third name of this second.
    ASSERT_TRUE(s.write(stamped + "-3", "not ours"));
    std::vector<std::string> kept;
    for (const char* bytes : {"first", "second", "third"}) {
        ASSERT_TRUE(s.write("a.dat", bytes));
        std::optional<std::string> name = s.keepAside("a.dat", ".damaged");
        ASSERT_TRUE(name.has_value());
        kept.push_back(*name);
        EXPECT_FALSE(s.exists("a.dat"));
    }
    EXPECT_EQ(kept, (std::vector<std::string>{stamped, stamped + "-2", stamped + "-4"}));
    EXPECT_EQ(s.read(stamped), "first");
    EXPECT_EQ(s.read(stamped + "-2"), "second");
    EXPECT_EQ(s.read(stamped + "-3"), "not ours");
    EXPECT_EQ(s.read(stamped + "-4"), "third");

    // A later second starts its own names.
    s.setWallClock([] { return std::time_t(1766610001); });
    ASSERT_TRUE(s.write("a.dat", "fourth"));
    EXPECT_EQ(s.keepAside("a.dat", ".damaged"), "a.dat.damaged-20251224-210001");

    // Nothing to move: refused, and said.
    testing::internal::CaptureStderr();
    EXPECT_EQ(s.keepAside("missing.dat", ".damaged"), std::nullopt);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot keep " + (s.folder() / "missing.dat").string()),
              std::string::npos);
}

TEST_F(StorageFolderTest, OpeningTheFolderRemovesOnlyStaleTemporaryFiles) {
    const fs::path folder = root / "opened";
    fs::create_directories(folder / ".folder.tmp-ABCDEF");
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
    int inProgress = ::open((folder / ".locked.tmp-LOCKED").c_str(), O_RDONLY);
    ASSERT_GE(inProgress, 0);
    ASSERT_EQ(::flock(inProgress, LOCK_EX), 0);

    StorageFolder s(folder);
    ::close(inProgress);
    for (const auto& n : stale) EXPECT_FALSE(fs::exists(folder / n)) << n;
    for (const auto& n : others) EXPECT_TRUE(fs::exists(folder / n)) << n;
    EXPECT_TRUE(fs::is_directory(folder / ".folder.tmp-ABCDEF"));
    EXPECT_TRUE(fs::is_symlink(folder / ".link.tmp-LINKED"));
    EXPECT_TRUE(fs::exists(folder / "wordSearch.dat1.1.dat"));

    // Its own writes leave none behind.
    ASSERT_TRUE(s.write("wordSearch.dat1.1.dat", "new"));
    EXPECT_FALSE(fs::exists(folder / stale[0]));
    EXPECT_TRUE(StorageFolder::isTemporaryName(stale[0]));
    EXPECT_FALSE(StorageFolder::isTemporaryName(others[1]));
}

TEST_F(StorageFolderTest, OnlyARegularFileIsReadWhole) {
    std::ofstream(root / "file") << "bytes";
    fs::create_directories(root / "folder");
    EXPECT_EQ(readWholeFile(root / "file"), "bytes");
    EXPECT_EQ(readWholeFile(root / "folder"), std::nullopt);
    EXPECT_EQ(readWholeFile(root / "missing"), std::nullopt);
}

// ---- Text ----

struct TrimCase {
    std::string in, out;
    friend std::ostream& operator<<(std::ostream& os, const TrimCase& c) { return os << '"' << c.in << '"'; }
};

class Trim : public testing::TestWithParam<TrimCase> {};

TEST_P(Trim, RemovesWhiteSpaceAtBothEndsOnly) { EXPECT_EQ(trim(GetParam().in), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(Cases, Trim,
                         testing::Values(TrimCase{"  adc  ", "adc"}, TrimCase{"", ""}, TrimCase{"   ", ""},
                                         TrimCase{"\t\r\nnoadc\n", "noadc"}, TrimCase{"a b", "a b"},
                                         TrimCase{" two  words ", "two  words"}, TrimCase{"x", "x"},
                                         TrimCase{"\n\n", ""}, TrimCase{"\f\vform\v\f", "form"},
                                         TrimCase{"\xC2\xA0nbsp", "\xC2\xA0nbsp"}));

TEST(JsonQuoted, EscapesQuotesAndBackslashesAndDropsControlCharacters) {
    EXPECT_EQ(jsonQuoted("plain"), "\"plain\"");
    EXPECT_EQ(jsonQuoted("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(jsonQuoted(std::string("x\ty\n\0z", 6)), "\"xyz\"");
}

}  // namespace
}  // namespace base
