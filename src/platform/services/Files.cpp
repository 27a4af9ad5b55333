// Application files delivered on the next tick, and the storage folder with atomic replacement.
#include "platform/services/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace platform {

namespace {
std::optional<std::string> readWhole(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

// Later kept copies of one file are numbered from 2; past this many, keeping aside fails
// rather than searching without end or overwriting an earlier copy.
constexpr int MAX_KEPT_COPIES = 100;

bool writeAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

// ---- FileLoader ----

FileLoader::FileLoader(std::string path) : mPath(std::move(path)) {}

FileLoader::~FileLoader() { close(); }

void FileLoader::load() {
    close();
    Runtime& rt = Runtime::current();
    auto bytes = readWhole(rt.assetDir() / mPath);
    mData = bytes ? std::move(*bytes) : std::string();
    bool ok = bytes.has_value();
    auto pending = std::make_shared<bool>(true);
    mPending = pending;
    // `pending` is shared with the loader only, so close() or the loader's end cancels it.
    rt.post([this, pending, ok] {
        if (!*pending) return;
        *pending = false;
        dispatchEvent(Event(ok ? Event::COMPLETE : Event::IO_ERROR));
    });
}

void FileLoader::close() {
    if (mPending) *mPending = false;
    mPending.reset();
}

// ---- Storage ----

Storage::Storage(std::filesystem::path folder) : mFolder(std::move(folder)) {
    std::error_code ec;
    std::filesystem::create_directories(mFolder, ec);
}

bool Storage::exists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(mFolder / name, ec);
}

std::optional<std::string> Storage::read(const std::string& name) const {
    return readWhole(mFolder / name);
}

// The new bytes go to a fresh temporary file beside the target and replace it by rename, which
// is atomic on one file system: a reader or a crash sees the old file or the new one, never half.
bool Storage::write(const std::string& name, const std::string& bytes) {
    std::filesystem::path target = mFolder / name;
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return notWritten(target, errno);
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.data(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.data());
        return notWritten(target, error);
    }
    // Make the rename itself durable.
    int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    if (mWriteObserver) mWriteObserver(name);
    return true;
}

// Callers keep the old file and try again at their next save.
bool Storage::notWritten(const std::filesystem::path& file, int error) {
    mLastError = std::strerror(error);
    std::fprintf(stderr, "warning: cannot write %s: %s\n", file.string().c_str(), mLastError.c_str());
    return false;
}

std::optional<std::string> Storage::keepAside(const std::string& name) {
    const std::string first = name + ".damaged";
    std::string aside = first;
    for (int n = 2; exists(aside); ++n) {
        if (n > MAX_KEPT_COPIES) return std::nullopt;
        aside = first + "." + std::to_string(n);
    }
    if (!rename(name, aside)) return std::nullopt;
    return aside;
}

bool Storage::rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    std::filesystem::rename(mFolder / from, mFolder / to, ec);
    return !ec;
}

bool Storage::remove(const std::string& name) {
    std::error_code ec;
    return std::filesystem::remove(mFolder / name, ec);
}

}  // namespace platform
