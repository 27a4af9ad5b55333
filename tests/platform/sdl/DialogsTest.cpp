// The desktop's file dialogs without a desktop: the documents folder from the user folders,
// the portal's URIs, request paths and bus address, zenity and kdialog run by stand-ins that
// note their arguments, the order of the ways, and the SDL device with none of them.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/dialogs/ChildProcess.h"
#include "platform/sdl/dialogs/DesktopDialogs.h"
#include "platform/sdl/dialogs/PortalProtocol.h"
#include "platform/sdl/dialogs/ProgramFileChooser.h"
#include "platform/sdl/dialogs/UserDirs.h"
#include "support/ScopedEnv.h"

namespace platform::dialogs {
namespace {

namespace fs = std::filesystem;
using testSupport::ScopedEnv;

// Reads in binary so that a comparison sees the bytes as they are on disk. A file that cannot be
// opened gives an empty string, so a test that expects text fails on it instead of throwing.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

/// A temporary folder that stands for the user's home, with the environment pointing at it:
/// HOME, XDG_CONFIG_HOME, and neither a session bus nor a runtime folder.
class DesktopFolders : public testing::Test {
protected:
    // The root is made first because the home folder and the PATH value are built from it. A null
    // value for a variable stands for one that is not set.
    DesktopFolders() {
        // mkdtemp writes the chosen name over the six X in place, so the pattern has to be a
        // writable string of its own.
        std::string pattern = (fs::temp_directory_path() / "ws-desk-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        home = root / "home";
        fs::create_directories(home / ".config");
        mHome = std::make_unique<ScopedEnv>("HOME", home.c_str());
        mConfig = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", nullptr);
        mBus = std::make_unique<ScopedEnv>("DBUS_SESSION_BUS_ADDRESS", nullptr);
        mRuntimeDir = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", nullptr);
        // PATH names just this one folder, which does not exist until standIn makes it. A real
        // zenity or kdialog on the machine is therefore out of reach, and a test that calls no
        // standIn has no dialog program.
        mPath = std::make_unique<ScopedEnv>("PATH", (root / "bin").c_str());
    }
    // The error_code form of remove_all keeps a failed clean-up from throwing out of a destructor.
    // The environment guards are members, so they are destroyed after this body has run.
    ~DesktopFolders() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the next line reads it. A second call replaces the earlier text.
    void userDirs(const std::string& text) { std::ofstream(home / ".config" / "user-dirs.dirs") << text; }
    /// A stand-in for `program` in the PATH folder: it writes each argument on a line of
    /// ARGS_FILE, prints `output`, and ends with `status`.
    void standIn(const std::string& program, const std::string& output, int status, const std::string& errors = "",
                 double seconds = 0) {
        fs::create_directories(root / "bin");
        const fs::path script = root / "bin" / program;
        // The quoted "$@" keeps an argument with spaces whole, but an argument that holds a line
        // break fills several lines of the noted file. `output` and `errors` stand between single
        // quotes, so they must not contain one. The shell's > empties the argument file first, so
        // it tells of the latest run only. sleep has its full path because PATH does not reach the
        // system's folders.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >'" << argsFile(program).string() << "'\n"
                              << (seconds > 0 ? "/bin/sleep " + std::to_string(seconds) + "\n" : "")
                              << "printf '%s' '" << output << "'\n"
                              << "printf '%s' '" << errors << "' >&2\n"
                              << "exit " << status << "\n";
        // The execute permission matters: findOnPath passes over a file without it.
        fs::permissions(script, fs::perms::owner_all);
    }
    // Kept beside the bin folder, not in it, so that the PATH folder holds programs only.
    fs::path argsFile(const std::string& program) const { return root / (program + ".args"); }
    // A program that was not run has no argument file, and the result is then empty.
    std::vector<std::string> argsOf(const std::string& program) const {
        std::vector<std::string> lines;
        std::ifstream in(argsFile(program));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path root, home;

private:
    // Held by pointer because their values depend on folders that the constructor's body makes
    // first.
    std::unique_ptr<ScopedEnv> mHome, mConfig, mBus, mRuntimeDir, mPath;
};

// ---- The documents folder ----

TEST(DocumentsFolderIn, ReadsTheUserFoldersFile) {
    // This folder is not made on disk, and neither are the expected ones: the function works on
    // the text and the given home alone.
    const fs::path home = "/home/ann";
    struct Case {
        std::string_view text;
        std::optional<fs::path> folder;
    };
    // The accepted values are quoted and begin with / or with the home variable followed by a
    // slash. The result is tidied: "/srv/papers/" loses its last slash and "$HOME/a/../b" becomes
    // /home/ann/b. In the last case the length 30 is given by hand, since a view made from the
    // bare literal would end at the NUL after 26 characters and the case would test a missing
    // quote instead.
    const Case cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", "/home/ann/Documents"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         "/home/ann/Dokumente"},
        {"XDG_DOCUMENTS_DIR=\"${HOME}/Papers\"", "/home/ann/Papers"},
        {"XDG_DOCUMENTS_DIR=\"/srv/papers/\"\n", "/srv/papers"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n", "/home/ann/My \"Docs\""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a/../b\"\n", "/home/ann/b"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/one\"\nXDG_DOCUMENTS_DIR=\"$HOME/two\"\n", "/home/ann/two"},  // the last counts
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", std::nullopt},  // the desktop's way of turning it off
        {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"Documents\"\n", std::nullopt},  // neither absolute nor under $HOME
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=$HOME/Documents\n", std::nullopt},  // not quoted
        {"# XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", std::nullopt},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", std::nullopt},
        {"", std::nullopt},
        {std::string_view("XDG_DOCUMENTS_DIR=\"$HOME/a\0b\"\n", 30), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(documentsFolderIn(c.text, home), c.folder) << c.text;
}

TEST_F(DesktopFolders, TheDocumentsFolderIsUsedWhenItExistsElseHome) {
    EXPECT_EQ(documentsFolder(), home) << "no user-dirs.dirs";
    userDirs("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    EXPECT_EQ(documentsFolder(), home) << "named but not made";
    // The same call gives another answer once the folder exists, so the folder is looked for at
    // the time of the call.
    fs::create_directories(home / "Papers");
    EXPECT_EQ(documentsFolder(), home / "Papers");
    // XDG_CONFIG_HOME moves the file.
    fs::create_directories(root / "config");
    // This file names a folder that does not exist, so the answer falls back to home. If the file
    // under .config were still read, the answer would be home / "Papers", which was made above.
    std::ofstream(root / "config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"/nowhere/at/all\"\n";
    ScopedEnv config("XDG_CONFIG_HOME", (root / "config").c_str());
    EXPECT_EQ(documentsFolder(), home);
}

// ---- The portal's protocol ----

TEST(PortalProtocol, TheRequestPathIsMadeFromTheCallersBusName) {
    // The leading colon goes and the dots become underscores, so ":1.42" gives 1_42. The token
    // follows as the last part of the path.
    EXPECT_EQ(portal::requestPath(":1.42", "wordsearch7_1"), "/org/freedesktop/portal/desktop/request/1_42/wordsearch7_1");
    EXPECT_EQ(portal::requestPath(":1.1234.5", "t"), "/org/freedesktop/portal/desktop/request/1_1234_5/t");
}

TEST(PortalProtocol, OnlyLocalFileUrisGiveAPath) {
    struct Case {
        std::string_view uri;
        std::optional<fs::path> path;
    };
    // Escapes are decoded to bytes: %C3%A9 becomes the two UTF-8 bytes of one letter, and %2F
    // becomes a real slash. An escape that is cut off or has no hex digits refuses the whole URI.
    // The length 15 keeps the raw NUL and the five characters behind it in the view.
    const Case cases[] = {
        {"file:///home/ann/list.txt", "/home/ann/list.txt"},
        {"file:///home/ann/a%20b/%C3%A9t%C3%A9.txt", "/home/ann/a b/\xC3\xA9t\xC3\xA9.txt"},
        {"FILE:///srv/x.txt", "/srv/x.txt"},
        {"file://localhost/srv/x.txt", "/srv/x.txt"},
        {"file:///a%2Fb", "/a/b"},
        {"file:///100%25.txt", "/100%.txt"},
        {"file://server/share/x.txt", std::nullopt},
        {"sftp://host/x.txt", std::nullopt},
        {"/home/ann/list.txt", std::nullopt},
        {"file:relative.txt", std::nullopt},
        {"file://", std::nullopt},
        {"file:///a%2", std::nullopt},
        {"file:///a%zz", std::nullopt},
        {"file:///a%00.txt", std::nullopt},  // a NUL would cut the path short
        {std::string_view("file:///a\0b.txt", 15), std::nullopt},
        {"file:///a.txt?query", std::nullopt},
        {"file:///a.txt#part", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(portal::pathFromFileUri(c.uri), c.path) << c.uri;
}

TEST_F(DesktopFolders, TheSessionBusIsTheNamedOneOrTheRuntimeFoldersSocket) {
    EXPECT_EQ(portal::sessionBusAddress(), "") << "no bus named and no runtime folder";
    // The space in the name is there for the address below, where it has to appear as %20.
    const fs::path run = root / "run dir";
    fs::create_directories(run);
    ScopedEnv runtime("XDG_RUNTIME_DIR", run.c_str());
    // A plain file with the right name is not enough for an address; the entry must be a socket.
    std::ofstream(run / "bus") << "not a socket";
    EXPECT_EQ(portal::sessionBusAddress(), "");
    // bind refuses a path that already exists, so the plain file has to go first.
    fs::remove(run / "bus");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Zeroed because string::copy writes no terminator; the zero after the copied path ends it.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (run / "bus").string();
    // Strictly less, so that the path and its closing zero both fit. Without this check a long
    // temporary path would be copied past the end of sun_path.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // bind creates the socket's file. There is no listen call, so the address is given without a
    // bus that answers.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(portal::sessionBusAddress(), "unix:path=" + (root / "run%20dir" / "bus").string());
    ::close(fd);
    // Closing the descriptor leaves the socket's file in place, so both sources are present here
    // and the named bus is seen to win. Its path does not exist, and the value comes back
    // unchanged.
    ScopedEnv named("DBUS_SESSION_BUS_ADDRESS", "unix:path=/elsewhere/bus");
    EXPECT_EQ(portal::sessionBusAddress(), "unix:path=/elsewhere/bus");
}

// ---- Dialog programs ----

TEST_F(DesktopFolders, ProgramsAreFoundOnlyInAbsoluteFoldersOfThePath) {
    standIn("zenity", "", 0);
    fs::create_directories(root / "other");
    // A file written by a stream gets no execute permission, which is the reason kdialog is not
    // found below.
    std::ofstream(root / "other" / "kdialog") << "#!/bin/sh\n";  // not executable
    {
        // The folder with zenity stands last, behind a relative entry and a folder without it, so
        // the search has to go on past both.
        ScopedEnv path("PATH", (".:" + (root / "other").string() + ":" + (root / "bin").string()).c_str());
        EXPECT_EQ(findOnPath("zenity"), root / "bin" / "zenity");
        EXPECT_EQ(findOnPath("kdialog"), fs::path());
        EXPECT_EQ(findOnPath("bin/zenity"), fs::path()) << "a name with a folder is not looked up";
    }
    const fs::path cwd = fs::current_path();
    // From inside bin, both the empty entry and the dot of the next PATH would lead to zenity if
    // they were followed, since a shell reads an empty entry as the working folder.
    fs::current_path(root / "bin");
    {
        ScopedEnv path("PATH", ":.");
        EXPECT_EQ(findOnPath("zenity"), fs::path()) << "the working folder is never searched";
    }
    // The working folder belongs to the whole process, and the fixture is about to delete this
    // one. The check above is an EXPECT, so a failure there still reaches this line.
    fs::current_path(cwd);
}

struct ProgramCase {
    const char* output;
    int status;
    const char* errors;
    FileChoice::Status answer;
    const char* file;
    const char* error;
};

TEST_F(DesktopFolders, ADialogProgramsAnswerIsReadFromItsOutputAndStatus) {
    // The line end is cut off, also when it is a carriage return and a line feed. Status 0 with no
    // output counts as cancelled, like status 1, while a relative path with status 0 is a failure.
    // Another status is reported together with the program's error text, without its line end.
    const ProgramCase cases[] = {
        {"/home/ann/list.txt\n", 0, "", FileChoice::Status::Chosen, "/home/ann/list.txt", ""},
        {"/home/ann/a list\r\n", 0, "", FileChoice::Status::Chosen, "/home/ann/a list", ""},
        {"", 1, "", FileChoice::Status::Cancelled, "", ""},
        {"", 0, "", FileChoice::Status::Cancelled, "", ""},
        {"list.txt\n", 0, "", FileChoice::Status::Failed, "", "zenity gave no file path"},
        {"", 5, "Gtk-WARNING: cannot open display\n", FileChoice::Status::Failed, "",
         "zenity ended with status 5: Gtk-WARNING: cannot open display"},
    };
    for (const ProgramCase& c : cases) {
        standIn("zenity", c.output, c.status, c.errors);
        // The null function shows that a caller with nothing to do while waiting may pass none.
        const FileChoice choice = ProgramFileChooser::zenity()->choose(FileRequest{}, nullptr);
        EXPECT_EQ(choice.status, c.answer) << c.output;
        EXPECT_EQ(choice.file, fs::path(c.file)) << c.output;
        EXPECT_EQ(choice.error, c.error) << c.output;
    }
    fs::remove(root / "bin" / "zenity");
    const FileChoice missing = ProgramFileChooser::zenity()->choose(FileRequest{}, nullptr);
    EXPECT_EQ(missing.status, FileChoice::Status::Failed);
    EXPECT_EQ(missing.error, "zenity is not installed");
}

TEST_F(DesktopFolders, DialogProgramsGetTheRequestAsArgumentsThatNothingInterprets) {
    FileRequest open;
    // A shell would act on the semicolon, the quotes, the $() and the backticks. The title has to
    // arrive unchanged, and the comparisons with open.title below check that.
    open.title = "Choose; a \"list\" $(touch pwned) `id`";
    open.folder = "/home/ann/Papers";
    open.filters = {{"Text files", {"*.txt", "*.csv"}}, {"All files", {"*"}}};
    FileRequest save;
    save.mode = FileRequest::Mode::Save;
    save.title = "Save sheet";
    save.suggestedName = "word-search-ABCD.pdf";
    save.folder = "/home/ann/My Papers";
    standIn("zenity", "", 1);
    standIn("kdialog", "", 1);
    const auto zenity = ProgramFileChooser::zenity();
    const auto kdialog = ProgramFileChooser::kdialog();
    zenity->choose(open, nullptr);
    // A folder without a suggested name gets a closing slash, so /home/ann/Papers becomes
    // /home/ann/Papers/. With a name, as in the save below, the two are joined into one path.
    EXPECT_EQ(argsOf("zenity"), (std::vector<std::string>{"--file-selection", "--title=" + open.title,
                                                          "--filename=/home/ann/Papers/",
                                                          "--file-filter=Text files | *.txt *.csv",
                                                          "--file-filter=All files | *"}));
    zenity->choose(save, nullptr);
    EXPECT_EQ(argsOf("zenity"), (std::vector<std::string>{"--file-selection", "--title=Save sheet", "--save",
                                                          "--confirm-overwrite",
                                                          "--filename=/home/ann/My Papers/word-search-ABCD.pdf"}));
    kdialog->choose(open, nullptr);
    // kdialog takes the patterns before the label, the reverse of zenity's order. The line break
    // between the two filters is inside one argument, so the noted file shows it as two entries.
    EXPECT_EQ(argsOf("kdialog"), (std::vector<std::string>{"--title", open.title, "--getopenfilename",
                                                           "/home/ann/Papers", "*.txt *.csv|Text files", "*|All files"}))
        << "the filters are one argument, a line each";
    kdialog->choose(save, nullptr);
    EXPECT_EQ(argsOf("kdialog"), (std::vector<std::string>{"--title", "Save sheet", "--getsavefilename",
                                                           "/home/ann/My Papers/word-search-ABCD.pdf"}));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(DesktopFolders, WhileADialogProgramRunsTheWaitHandsControlBack) {
    standIn("kdialog", "/home/ann/list.txt\n", 0, "", 0.3);
    int waits = 0;
    const FileChoice choice = ProgramFileChooser::kdialog()->choose(FileRequest{}, [&waits] { ++waits; });
    EXPECT_EQ(choice.status, FileChoice::Status::Chosen);
    // 300 / 40 gives about seven calls. Asking for three leaves room for a busy machine, yet fails
    // if the wait blocks until the program ends.
    EXPECT_GE(waits, 3) << "about every 40 ms of the 300 the program took";
}

// ---- The order of the ways, and a save without one ----

/// A way of asking that answers as told and keeps what it was asked.
class ScriptedChooser final : public FileChooser {
public:
    ScriptedChooser(bool available, FileChoice answer) : mAvailable(available), mAnswer(std::move(answer)) {}
    std::string name() const override { return "scripted"; }
    bool available() override { return mAvailable; }
    // The request is kept before the answer is given, so the length of `requests` is the number of
    // times this way was asked.
    FileChoice choose(const FileRequest& request, const WhileWaiting&) override {
        requests.push_back(request);
        return mAnswer;
    }
    std::vector<FileRequest> requests;

private:
    bool mAvailable;
    FileChoice mAnswer;
};

// The choosers are handed over to `dialogs`; the plain pointers are for looking at what they were
// asked and must not be used once `dialogs` is gone.
struct Ways {
    std::unique_ptr<DesktopDialogs> dialogs;
    std::vector<ScriptedChooser*> choosers;
};

// The order of the answers is the order of the ways, so choosers[i] belongs to answers[i].
Ways ways(std::vector<std::pair<bool, FileChoice>> answers) {
    Ways out;
    std::vector<std::unique_ptr<FileChooser>> list;
    for (auto& [available, answer] : answers) {
        auto chooser = std::make_unique<ScriptedChooser>(available, answer);
        // The pointer has to be taken before the move below, which leaves `chooser` null.
        out.choosers.push_back(chooser.get());
        list.push_back(std::move(chooser));
    }
    out.dialogs = std::make_unique<DesktopDialogs>(std::move(list));
    return out;
}

FileChoice chosen(const fs::path& file) { return {FileChoice::Status::Chosen, file, {}}; }

TEST_F(DesktopFolders, TheFirstWayThatCanBeUsedAsksAndItsFileIsWritten) {
    userDirs("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    fs::create_directories(home / "Papers");
    // The first way cannot be used and the third could be, so a file named /never would show that
    // the wrong one was asked.
    Ways w = ways({{false, chosen("/never")}, {true, chosen(root / "picked.pdf")}, {true, chosen("/never")}});
    const SaveOutcome saved = w.dialogs->save("../../word-search-ABCD.pdf", "%PDF", "x11:4a", nullptr);
    ASSERT_EQ(saved.status, SaveOutcome::Status::Saved) << saved.error;
    EXPECT_EQ(saved.file, root / "picked.pdf");
    // The scripted chooser writes nothing, so these bytes were put there by the save itself.
    EXPECT_EQ(readText(root / "picked.pdf"), "%PDF");
    EXPECT_TRUE(w.choosers[0]->requests.empty());
    ASSERT_EQ(w.choosers[1]->requests.size(), 1u);
    const FileRequest& asked = w.choosers[1]->requests[0];
    EXPECT_EQ(asked.mode, FileRequest::Mode::Save);
    EXPECT_EQ(asked.suggestedName, "word-search-ABCD.pdf") << "only the file name is suggested";
    EXPECT_EQ(asked.folder, home / "Papers");
    EXPECT_EQ(asked.parentWindow, "x11:4a");
    // This way was available too: the asking stops at the first one that can be used.
    EXPECT_TRUE(w.choosers[2]->requests.empty());
}

TEST_F(DesktopFolders, ASaveSaysWhatTheDialogDid) {
    struct Case {
        FileChoice answer;
        SaveOutcome::Status status;
        std::string error;
    };
    // The first two answers pass through as they are, the error text included. In the other two
    // the dialog succeeds and the writing fails: a missing parent folder is not made, and a folder
    // cannot be the target.
    const Case cases[] = {
        {{FileChoice::Status::Cancelled, {}, {}}, SaveOutcome::Status::Cancelled, ""},
        {{FileChoice::Status::Failed, {}, "the desktop portal stopped"}, SaveOutcome::Status::Failed,
         "the desktop portal stopped"},
        {chosen(root / "no-such-folder" / "x.pdf"), SaveOutcome::Status::Failed, "No such file or directory"},
        {chosen(root), SaveOutcome::Status::Failed, "is a folder"},
    };
    for (const Case& c : cases) {
        Ways w = ways({{true, c.answer}});
        const SaveOutcome saved = w.dialogs->save("x.pdf", "%PDF", "", nullptr);
        EXPECT_EQ(saved.status, c.status) << c.error;
        EXPECT_EQ(saved.error, c.error);
    }
}

TEST_F(DesktopFolders, WithoutAWaySavesGoIntoTheDocumentsFolderAndNeverReplaceAFile) {
    userDirs("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    fs::create_directories(home / "Papers");
    // The file takes the plain name, so the first save below gets -2 and the next one, which finds
    // that taken as well, gets -3.
    std::ofstream(home / "Papers" / "word-search-ABCD.pdf") << "the player's own";
    Ways w = ways({{false, chosen("/never")}});
    const SaveOutcome second = w.dialogs->save("word-search-ABCD.pdf", "%PDF 2", "", nullptr);
    // The folder part is dropped from the name, so this asks for the same file as the line before.
    const SaveOutcome third = w.dialogs->save("elsewhere/../word-search-ABCD.pdf", "%PDF 3", "", nullptr);
    ASSERT_EQ(second.status, SaveOutcome::Status::Saved) << second.error;
    EXPECT_EQ(second.file, home / "Papers" / "word-search-ABCD-2.pdf");
    EXPECT_EQ(third.file, home / "Papers" / "word-search-ABCD-3.pdf");
    EXPECT_EQ(readText(second.file), "%PDF 2");
    EXPECT_EQ(readText(home / "Papers" / "word-search-ABCD.pdf"), "the player's own");
    // With the documents folder turned off, home.
    userDirs("XDG_DOCUMENTS_DIR=\"$HOME/\"\n");
    // The same DesktopDialogs object now saves elsewhere, so the user folders are read again at a
    // save. No dict.txt exists in home yet, and the name stays without a number.
    EXPECT_EQ(w.dialogs->save("dict.txt", "words", "", nullptr).file, home / "dict.txt");
}

TEST_F(DesktopFolders, AnOpenReadsTheChosenFileAsARegularFileOnly) {
    std::ofstream(root / "fruit.txt") << "apple\npear\n";
    // One byte over the limit, the smallest size that has to be refused.
    std::ofstream(root / "big.txt") << std::string(Device::MAX_OPENED_FILE + 1, 'a');
    // A plain open of a pipe for reading waits for a writer, and there is none here. The refusal
    // has to come without such a wait, or this test would hang.
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    struct Case {
        FileChoice answer;
        OpenOutcome::Status status;
        std::string error;
    };
    // The refusals by size and kind come after a successful choice, so they are the open's own
    // checks. A cancelled or failed dialog keeps its status and text.
    const Case cases[] = {
        {chosen(root / "fruit.txt"), OpenOutcome::Status::Opened, ""},
        {chosen(root / "big.txt"), OpenOutcome::Status::Failed, "is larger than 256 KB"},
        {chosen(root / "pipe"), OpenOutcome::Status::Failed, "is not a regular file"},
        {chosen(root), OpenOutcome::Status::Failed, "is a folder"},
        {chosen(root / "missing.txt"), OpenOutcome::Status::Failed, "cannot be read: No such file or directory"},
        {{FileChoice::Status::Cancelled, {}, {}}, OpenOutcome::Status::Cancelled, ""},
        {{FileChoice::Status::Failed, {}, "zenity ended with status 5"}, OpenOutcome::Status::Failed,
         "zenity ended with status 5"},
    };
    for (const Case& c : cases) {
        Ways w = ways({{true, c.answer}});
        const OpenOutcome opened = w.dialogs->open("Choose a list", "", nullptr);
        EXPECT_EQ(opened.status, c.status) << c.answer.file;
        EXPECT_EQ(opened.error, c.error) << c.answer.file;
        if (c.status == OpenOutcome::Status::Opened) {
            EXPECT_EQ(opened.file.name, "fruit.txt");
            EXPECT_EQ(opened.file.contents, "apple\npear\n");
        }
        // One request per open: a refused file does not bring the dialog up a second time.
        ASSERT_EQ(w.choosers[0]->requests.size(), 1u);
        EXPECT_EQ(w.choosers[0]->requests[0].title, "Choose a list");
        EXPECT_FALSE(w.choosers[0]->requests[0].filters.empty()) << "text files are offered first";
    }
    // Unlike a save, an open has no folder to fall back on, so it reports that no dialog exists
    // although the unavailable way holds a good answer.
    EXPECT_EQ(ways({{false, chosen(root / "fruit.txt")}}).dialogs->open("t", "", nullptr).status,
              OpenOutcome::Status::NoDialog);
}

// ---- The SDL device with no dialog at all ----

TEST_F(DesktopFolders, TheSdlDeviceWithoutAnyDialogSavesIntoTheDocumentsFolder) {
    userDirs("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    fs::create_directories(home / "Papers");
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    // Declared after the two driver settings, so it is destroyed before them and SDL is shut down
    // while they still hold.
    std::unique_ptr<Device> device;
    try {
        device = makeSdlDevice(SdlWindowOptions{});
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no dummy SDL video: " << e.what();
    }
    // PATH holds no dialog program and there is no session bus: the device's own ways find none.
    const SaveOutcome saved = device->saveFileDialog("../../elsewhere/export.json", "{\"a\":1}");
    ASSERT_EQ(saved.status, SaveOutcome::Status::Saved) << saved.error;
    EXPECT_EQ(saved.file, home / "Papers" / "export.json");
    EXPECT_EQ(readText(saved.file), "{\"a\":1}");
    // From home / "Papers", the two upward steps of the asked name would lead to root /
    // "elsewhere". Its absence shows that only export.json was used.
    EXPECT_FALSE(fs::exists(root / "elsewhere"));
    EXPECT_EQ(device->openFileDialog("Choose a list").status, OpenOutcome::Status::NoDialog);
}

}  // namespace
}  // namespace platform::dialogs
