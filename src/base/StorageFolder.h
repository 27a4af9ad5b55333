// The storage folder on disk: whole-file reads, and writes that replace a file atomically
// (temporary file, flush, fsync, rename), so that a crash never leaves half a file.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/StoreFolder.h"

namespace base {

/// The bytes of a regular file, or nullopt when it is missing, not a regular file or cannot be
/// read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

/// Replaces `file` as StorageFolder::write does: the bytes go to a fresh temporary file beside
/// it (".NAME.tmp-XXXXXX"), which is synced and renamed over it, and the folder is synced; the
/// new file gets the permissions `mode`. Returns 0, or the errno of the failure, in which case
/// the previous file is untouched and the temporary file is gone.
int replaceFileAtomically(const std::filesystem::path& file, const std::string& bytes, mode_t mode);

/// The per-application storage folder: whole-file read and atomic whole-file write.
class StorageFolder final : public StoreFolder {
public:
    /// The wall clock that names kept copies (seconds since the epoch).
    using WallClock = std::function<std::time_t()>;

    /// Creates the folder when needed and removes the temporary files that a write killed
    /// halfway left behind (".NAME.tmp-XXXXXX", not locked by a write in progress).
    explicit StorageFolder(std::filesystem::path folder);
    const std::filesystem::path& folder() const { return mFolder; }
    bool exists(const std::string& name) const override;
    /// The file's bytes, or nullopt when it is missing or cannot be read.
    std::optional<std::string> read(const std::string& name) const override;
    /// Replaces the file atomically (temporary file, flush, fsync, rename). False on failure,
    /// in which case the previous file is untouched and lastError() says why.
    bool write(const std::string& name, const std::string& bytes) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool remove(const std::string& name) override;
    /// Moves `name` aside under a name no file has yet: NAME + tag + "-YYYYMMDD-HHMMSS" (UTC),
    /// followed by "-2", "-3", ... when that is taken. Never replaces a file. Returns the new
    /// name, or nullopt when the file could not be moved (it is then where it was).
    std::optional<std::string> keepAside(const std::string& name, const std::string& tag) override;
    /// Replaces the clock that keepAside() reads (tests).
    void setWallClock(WallClock clock) { mClock = std::move(clock); }
    /// The reason the last failed write gave ("No space left on device").
    std::string lastError() const override { return mLastError; }

    /// Called after each completed write with the file's name (tests stop a run there).
    using WriteObserver = std::function<void(const std::string& name)>;
    void setWriteObserver(WriteObserver observer) { mWriteObserver = std::move(observer); }

    /// The system calls of a write, a rename and a kept copy that a test can make fail.
    enum class Call { Write, Fsync, Rename };
    /// Consulted before each such call with the store file's name: 0 lets the call run, an
    /// errno (EIO, ENOSPC) makes it fail with that error instead, as a full or failing disk
    /// would. Without a plan every call runs (the game never sets one).
    using FaultPlan = std::function<int(Call call, const std::string& name)>;
    void setFaultPlan(FaultPlan plan) { mFaultPlan = std::move(plan); }

    /// True for the names of this class's own temporary files.
    static bool isTemporaryName(const std::string& name);

private:
    void removeStaleTemporaries();
    bool notWritten(const std::filesystem::path& file, int error);

    std::filesystem::path mFolder;
    WallClock mClock;
    std::string mLastError;
    WriteObserver mWriteObserver;
    FaultPlan mFaultPlan;
};

}  // namespace base
