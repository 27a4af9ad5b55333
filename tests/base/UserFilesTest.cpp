// Files the user names: only regular files are read, within the limit and without blocking;
// writes replace atomically and keep the permissions; "~" and the home folder in messages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/UserFiles.h"
#include "support/ScopedEnv.h"

namespace base {
namespace {

namespace fs = std::filesystem;
using testSupport::ScopedEnv;

// Gives each test an empty directory and removes it afterwards. The directory is flat, and the
// tests check its entries to see that a write left nothing beside the file it was asked for.
class UserFilesTest : public testing::Test {
protected:
    UserFilesTest() {
        // mkdtemp fills in the six X characters in place, so it needs this writable copy.
        std::string pattern = (fs::temp_directory_path() / "ws-user-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
    }
    ~UserFilesTest() override {
        // Removal reports through ec because a destructor must not throw.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void put(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
    // The order is whatever the file system gives, so callers compare the count or a single name.
    // Sort the result before comparing a longer list.
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(root)) out.push_back(e.path().filename().string());
        return out;
    }
    fs::path root;
};


TEST_F(UserFilesTest, AWriteReplacesWholeAndKeepsTheFilesPermissions) {
    // An empty result means success; anything else is the reason for the failure.
    EXPECT_EQ(writeUserFile(root / "new.pdf", "%PDF new"), "");
    struct stat st {};
    ASSERT_EQ(::stat((root / "new.pdf").c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and keeps the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "a new file is readable by all, as other programs' files are";

    put(root / "kept.pdf", "old");
    // 0600 differs from the 0644 of a new file, so the check below can tell kept permissions from
    // default ones.
    ASSERT_EQ(::chmod((root / "kept.pdf").c_str(), 0600), 0);
    EXPECT_EQ(writeUserFile(root / "kept.pdf", "replaced"), "");
    ASSERT_EQ(::stat((root / "kept.pdf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::ifstream in(root / "kept.pdf");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "replaced");
    EXPECT_EQ(entries().size(), 2u) << "no temporary file is left beside them";
}

TEST_F(UserFilesTest, AWriteThatCannotBeMadeSaysWhyAndLeavesNothing) {
    fs::create_directory(root / "folder");
    EXPECT_EQ(writeUserFile(root / "folder", "x"), "is a folder");
    EXPECT_TRUE(fs::is_directory(root / "folder"));
    EXPECT_EQ(writeUserFile(root / "no-such-folder" / "x.pdf", "x"), "No such file or directory");
    // Joining an empty name leaves a path that ends in a slash, so it has no file name part.
    EXPECT_EQ(writeUserFile(root / "", "x"), "has no file name");
    // The folder made above is the sole entry: no temporary file stayed, and "no-such-folder" was
    // not created.
    EXPECT_EQ(entries(), std::vector<std::string>{"folder"});
}

TEST(TypedPath, ExpandsTheHomeFolderOnlyAtTheStart) {
    // HOME is set here so that the results do not depend on who runs the tests.
    ScopedEnv home("HOME", "/home/ann");
    struct Case {
        const char* typed;
        const char* path;
    };
    const Case cases[] = {
        {"~", "/home/ann"},
        {"~/", "/home/ann"},
        {"~/lists/fruit.txt", "/home/ann/lists/fruit.txt"},
        {"  /srv/a list.txt \n", "/srv/a list.txt"},
        {"~bob/x.txt", "~bob/x.txt"},  // another user's folder is not looked up
        {"lists/~/x.txt", "lists/~/x.txt"},
        {"$HOME/x.txt", "$HOME/x.txt"},  // nothing else is expanded
        {"", ""},
    };
    // Both sides are compared as paths, where "/home/ann/" and "/home/ann" differ. "~/" must
    // therefore come out without its final slash.
    for (const Case& c : cases) EXPECT_EQ(typedPath(c.typed), fs::path(c.path)) << '"' << c.typed << '"';
}

TEST(PathForMessage, WritesTheHomeFolderAsTilde) {
    // The slash at the end is deliberate: the home folder must match with or without it.
    ScopedEnv home("HOME", "/home/ann/");
    EXPECT_EQ(pathForMessage("/home/ann/Documents"), "~/Documents");
    EXPECT_EQ(pathForMessage("/home/ann"), "~");
    // "/home/anna" begins with the same letters as the home folder but is another folder, so the
    // match must end at a whole path component.
    EXPECT_EQ(pathForMessage("/home/anna/Documents"), "/home/anna/Documents");
    EXPECT_EQ(pathForMessage("/srv/docs"), "/srv/docs");
}

}  // namespace
}  // namespace base
