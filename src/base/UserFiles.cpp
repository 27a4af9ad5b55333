// Reading and writing the files that the user names, and the home folder.
#include "base/UserFiles.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/StorageFolder.h"
#include "base/Text.h"

namespace base {

namespace {

/// A new file's permissions: the owner writes, everyone reads, as a desktop program's files are.
constexpr mode_t NEW_FILE_MODE = 0644;

std::string refusal(const struct stat& st) { return S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file"; }

}  // namespace

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t KB = 1024, MB = KB * KB;
    if (bytes >= MB && bytes % MB == 0) return std::to_string(bytes / MB) + " MB";
    if (bytes >= KB && bytes % KB == 0) return std::to_string(bytes / KB) + " KB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

UserFileRead readUserFile(const std::filesystem::path& file, std::size_t maxBytes) {
    const std::string tooLarge = "is larger than " + sizeText(maxBytes);
    // A look before opening: opening a device can have effects of its own.
    struct stat before {};
    if (::stat(file.c_str(), &before) != 0) return {std::nullopt, std::strerror(errno)};
    if (!S_ISREG(before.st_mode)) return {std::nullopt, refusal(before)};
    if (static_cast<std::uintmax_t>(before.st_size) > maxBytes) return {std::nullopt, tooLarge};
    // O_NONBLOCK: should the name have become a FIFO meanwhile, opening it does not wait for a
    // writer; the check on what was opened then refuses it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {std::nullopt, std::strerror(errno)};
    struct stat opened {};
    UserFileRead out;
    if (::fstat(fd, &opened) != 0) {
        out.error = std::strerror(errno);
    } else if (!S_ISREG(opened.st_mode)) {
        out.error = refusal(opened);
    } else {
        std::string bytes;
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                out.error = std::strerror(errno);
                break;
            }
            if (n == 0) {
                out.bytes = std::move(bytes);
                break;
            }
            bytes.append(buffer.data(), static_cast<std::size_t>(n));
            // A file that grows while it is read is held to the same limit.
            if (bytes.size() > maxBytes) {
                out.error = tooLarge;
                break;
            }
        }
    }
    ::close(fd);
    return out;
}

std::string writeUserFile(const std::filesystem::path& file, const std::string& bytes) {
    if (file.filename().empty()) return "has no file name";
    mode_t mode = NEW_FILE_MODE;
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return refusal(st);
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
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::filesystem::path typedPath(std::string_view typed) {
    const std::string_view text = trim(typed);
    if (text == "~" || text.starts_with("~/")) {
        const std::filesystem::path home = homeFolder();
        if (!home.empty()) return text.size() <= 2 ? home : home / text.substr(2);
    }
    return std::filesystem::path(text);
}

std::string pathForMessage(const std::filesystem::path& file) {
    const std::string home = homeFolder().lexically_normal().string();
    const std::string path = file.string();
    if (home.empty() || home == "/") return path;
    const std::string prefix = home.back() == '/' ? home : home + "/";
    if (path == home || path + "/" == prefix) return "~";
    if (path.starts_with(prefix)) return "~/" + path.substr(prefix.size());
    return path;
}

}  // namespace base
