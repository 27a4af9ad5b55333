// Reading regular files only, with a size cap.
#include "base/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace base {

namespace {

constexpr std::size_t KB = 1024;

FileRead refused(std::string problem) { return FileRead{std::nullopt, std::move(problem)}; }

FileRead unreadable(int error) { return refused(std::string("cannot be read: ") + std::strerror(error)); }

}  // namespace

std::string sizeText(std::size_t bytes) {
    if (bytes >= KB * KB && bytes % (KB * KB) == 0) return std::to_string(bytes / (KB * KB)) + " MB";
    if (bytes >= KB && bytes % KB == 0) return std::to_string(bytes / KB) + " KB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // A look before opening: opening a device can have effects of its own.
    struct stat named {};
    if (::stat(file.c_str(), &named) != 0) return unreadable(errno);
    if (S_ISDIR(named.st_mode)) return refused("is a folder");
    if (!S_ISREG(named.st_mode)) return refused("is not a regular file");
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come; the name may
    // have become one since the look above, and the check of what was opened refuses it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return unreadable(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return unreadable(errno);
    if (S_ISDIR(info.st_mode)) return refused("is a folder");
    if (!S_ISREG(info.st_mode)) return refused("is not a regular file");
    const std::string tooLarge = "is larger than " + sizeText(maxBytes);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return refused(tooLarge);
    // One byte more than the cap is asked for, so that a file growing meanwhile is noticed.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have > maxBytes) return refused(tooLarge);
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            return unreadable(errno);
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    if (have > maxBytes) return refused(tooLarge);
    bytes.resize(have);
    return FileRead{std::move(bytes), ""};
}

}  // namespace base
