// The storage folder on disk with atomic replacement, and whole-file reads.
#include "base/StorageFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "base/RegularFile.h"

namespace base {

namespace {

using Call = StorageFolder::Call;

// The system calls that change the folder, each put first to the fault plan, which a test sets
// to make one of them fail as a full or failing disk would. Without a plan they are the plain
// calls.
class Calls {
public:
    Calls(const StorageFolder::FaultPlan& plan, const std::string& name) : mPlan(plan), mName(name) {}

    ssize_t write(int fd, const char* bytes, size_t size) const {
        return refused(Call::Write) ? -1 : ::write(fd, bytes, size);
    }
    int fsync(int fd) const { return refused(Call::Fsync) ? -1 : ::fsync(fd); }
    int rename(const char* from, const char* to) const { return refused(Call::Rename) ? -1 : ::rename(from, to); }
    int renameNoReplace(const char* from, const char* to) const {
        return refused(Call::Rename) ? -1 : ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
    }

private:
    bool refused(Call call) const {
        const int error = mPlan ? mPlan(call, mName) : 0;
        if (error != 0) errno = error;
        return error != 0;
    }
    const StorageFolder::FaultPlan& mPlan;
    const std::string& mName;
};

bool writeAll(const Calls& calls, int fd, const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = calls.write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A temporary file is ".NAME" + TEMP_MARKER + mkstemp's six random letters and digits.
constexpr const char* TEMP_MARKER = ".tmp-";
constexpr std::size_t TEMP_RANDOM_CHARS = 6;
// Copies kept aside in the same second are numbered; past this many the move is refused.
constexpr int MAX_KEPT_PER_SECOND = 1000;

// Makes renames and removals in the folder durable. A failure is not the write's: the file has
// its new bytes whatever the folder's sync says.
void syncFolder(const Calls& calls, const std::filesystem::path& folder) {
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        calls.fsync(dir);
        ::close(dir);
    }
}

// Writes `bytes` to a fresh temporary file beside `target` and renames it over the target.
// The temporary file stays locked until it is renamed, so that a Storage opening the folder
// meanwhile does not take it for a stale one. Returns 0 or the errno of the failure;
// `vanished` tells that the temporary file was removed before the rename. `mode`: the new
// file's permissions (the temporary file is made for the owner alone).
int replaceFile(const Calls& calls, const std::filesystem::path& target, const std::string& bytes, bool& vanished,
                std::optional<mode_t> mode = std::nullopt) {
    vanished = false;
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + TEMP_MARKER + "XXXXXX")).string();
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    int error = 0;
    if (::flock(fd, LOCK_EX) != 0 || !writeAll(calls, fd, bytes) || (mode && ::fchmod(fd, *mode) != 0) ||
        calls.fsync(fd) != 0)
        error = errno;
    if (error == 0 && calls.rename(temp.data(), target.c_str()) != 0) {
        error = errno;
        vanished = error == ENOENT;
    }
    // Once renamed, the synced data is in place whatever close() says.
    ::close(fd);
    if (error != 0) ::unlink(temp.data());
    return error;
}

// Renames without ever replacing a file: false with EEXIST when `to` is taken.
bool renameNoReplace(const Calls& calls, const std::filesystem::path& from, const std::filesystem::path& to,
                     int& error) {
    if (calls.renameNoReplace(from.c_str(), to.c_str()) == 0) return true;
    error = errno;
    if (error != EINVAL && error != ENOSYS) return false;
    // A file system without the flag: a hard link refuses a taken name as well.
    if (::link(from.c_str(), to.c_str()) != 0) {
        error = errno;
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

std::string utcStamp(std::time_t when) {
    std::tm utc{};
    char stamp[32] = "00000000-000000";
    if (::gmtime_r(&when, &utc)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return stamp;
}
}  // namespace

int replaceFileAtomically(const std::filesystem::path& file, const std::string& bytes, mode_t mode) {
    // A file the player chose: no fault plan applies.
    static const StorageFolder::FaultPlan NO_PLAN;
    const std::string name = file.filename().string();
    const Calls calls(NO_PLAN, name);
    bool vanished = false;
    const int error = replaceFile(calls, file, bytes, vanished, mode);
    if (error == 0) syncFolder(calls, file.parent_path());
    return error;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    // The store files have no cap of their own: the AMF3 reader's limits follow their size.
    constexpr std::size_t ANY_SIZE = std::size_t(1) << 40;
    return readRegularFile(file, ANY_SIZE).bytes;
}

StorageFolder::StorageFolder(std::filesystem::path folder) : mFolder(std::move(folder)) {
    std::error_code ec;
    std::filesystem::create_directories(mFolder, ec);
    removeStaleTemporaries();
}

bool StorageFolder::isTemporaryName(const std::string& name) {
    const std::size_t marker = name.rfind(TEMP_MARKER);
    if (name.size() < 2 || name[0] != '.' || marker == std::string::npos || marker < 2) return false;
    const std::size_t random = marker + std::strlen(TEMP_MARKER);
    if (name.size() != random + TEMP_RANDOM_CHARS) return false;
    for (std::size_t i = random; i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

// A write holds its temporary file locked until the rename, so a file that can be locked
// belongs to a write that will never finish: its process was killed.
void StorageFolder::removeStaleTemporaries() {
    std::error_code ec;
    bool removed = false;
    for (const auto& entry : std::filesystem::directory_iterator(mFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!isTemporaryName(name) || !entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(entry.path().c_str()) == 0) removed = true;
        ::close(fd);
    }
    if (removed) syncFolder(Calls(mFaultPlan, ""), mFolder);
}

bool StorageFolder::exists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(mFolder / name, ec);
}

std::optional<std::string> StorageFolder::read(const std::string& name) const {
    return readWholeFile(mFolder / name);
}

// The new bytes go to a fresh temporary file beside the target and replace it by rename, which
// is atomic on one file system: a reader or a crash sees the old file or the new one, never half.
bool StorageFolder::write(const std::string& name, const std::string& bytes) {
    std::filesystem::path target = mFolder / name;
    const Calls calls(mFaultPlan, name);
    int error = 0;
    // Another copy of the game opening the folder can take a temporary file for a stale one
    // in the instant between its creation and its lock; the write is then made once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool vanished = false;
        error = replaceFile(calls, target, bytes, vanished);
        if (error == 0) {
            syncFolder(calls, target.parent_path());
            if (mWriteObserver) mWriteObserver(name);
            return true;
        }
        if (!vanished) break;
    }
    return notWritten(target, error);
}

// Callers keep the old file and try again at their next save.
bool StorageFolder::notWritten(const std::filesystem::path& file, int error) {
    mLastError = std::strerror(error);
    std::fprintf(stderr, "warning: cannot write %s: %s\n", file.string().c_str(), mLastError.c_str());
    return false;
}

bool StorageFolder::rename(const std::string& from, const std::string& to) {
    return Calls(mFaultPlan, from).rename((mFolder / from).c_str(), (mFolder / to).c_str()) == 0;
}

bool StorageFolder::remove(const std::string& name) {
    std::error_code ec;
    return std::filesystem::remove(mFolder / name, ec);
}

std::optional<std::string> StorageFolder::keepAside(const std::string& name, const std::string& tag) {
    const std::string stamped = name + tag + "-" + utcStamp(mClock ? mClock() : std::time(nullptr));
    const Calls calls(mFaultPlan, name);
    int error = 0;
    for (int n = 1; n <= MAX_KEPT_PER_SECOND; ++n) {
        std::string aside = n == 1 ? stamped : stamped + "-" + std::to_string(n);
        if (renameNoReplace(calls, mFolder / name, mFolder / aside, error)) {
            syncFolder(calls, mFolder);
            return aside;
        }
        if (error != EEXIST) break;
    }
    std::fprintf(stderr, "warning: cannot keep %s aside: %s\n", (mFolder / name).string().c_str(),
                 std::strerror(error));
    return std::nullopt;
}

}  // namespace base
