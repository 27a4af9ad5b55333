// Reading and writing the files that the user names, and the home folder.
#include "base/UserFiles.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/StorageFolder.h"
#include "base/Text.h"

namespace base {

namespace {

/// A new file's permissions: the owner writes, everyone reads, as a desktop program's files are.
constexpr mode_t NEW_FILE_MODE = 0644;

// Called only for a path that exists and is not a regular file. The words follow on from a file
// name in a message.
std::string refusal(const struct stat& st) { return S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file"; }

}  // namespace

// When stat fails, as it does for a new file, the default mode stands and the write goes ahead, so
// its error is the one reported.
std::string writeUserFile(const std::filesystem::path& file, const std::string& bytes) {
    if (file.filename().empty()) return "has no file name";
    mode_t mode = NEW_FILE_MODE;
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return refusal(st);
        // The mask drops the file type bits and keeps the permissions: 0100600 becomes 0600, so a
        // private file stays private when replaced.
        mode = st.st_mode & 07777;
    }
    const int error = replaceFileAtomically(file, bytes, mode);
    return error == 0 ? std::string() : std::strerror(error);
}

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buffer(16 * 1024);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // pw_dir points into buffer, so the returned path has to copy it before the buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::filesystem::path typedPath(std::string_view typed) {
    const std::string_view text = trim(typed);
    if (text == "~" || text.starts_with("~/")) {
        const std::filesystem::path home = homeFolder();
        // Two characters or fewer means "~" or "~/" alone. With no known home the text is kept as
        // typed, tilde included.
        if (!home.empty()) return text.size() <= 2 ? home : home / text.substr(2);
    }
    return std::filesystem::path(text);
}

std::string pathForMessage(const std::filesystem::path& file) {
    const std::string home = homeFolder().lexically_normal().string();
    const std::string path = file.string();
    if (home.empty() || home == "/") return path;
    // The closing slash keeps a home of /home/u from matching /home/user2/a.txt.
    const std::string prefix = home.back() == '/' ? home : home + "/";
    if (path == home || path + "/" == prefix) return "~";
    if (path.starts_with(prefix)) return "~/" + path.substr(prefix.size());
    return path;
}

}  // namespace base
