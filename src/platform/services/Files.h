// Application files (read from the asset folder, delivered on a later tick) and the storage folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace platform {

/// Loads one file of the application's own folder. Completion arrives as Event::COMPLETE or
/// Event::IO_ERROR at the next frame tick, never inside load().
class FileLoader : public EventDispatcher {
public:
    explicit FileLoader(std::string path);
    ~FileLoader() override;
    /// Reads the file now and schedules the notice for the next tick.
    void load();
    /// Cancels a notice not yet delivered.
    void close();
    const std::string& path() const { return mPath; }
    const std::string& data() const { return mData; }

private:
    std::string mPath;
    std::string mData;
    std::shared_ptr<bool> mPending;
};

/// The per-application storage folder: whole-file read and atomic whole-file write.
class Storage {
public:
    explicit Storage(std::filesystem::path folder);
    const std::filesystem::path& folder() const { return mFolder; }
    bool exists(const std::string& name) const;
    /// The file's bytes, or nullopt when it is missing or cannot be read.
    std::optional<std::string> read(const std::string& name) const;
    /// Replaces the file atomically (temporary file, flush, fsync, rename). False on failure,
    /// in which case the previous file is untouched and lastError() says why.
    bool write(const std::string& name, const std::string& bytes);
    bool rename(const std::string& from, const std::string& to);
    bool remove(const std::string& name);
    /// Moves a file that could not be read out of the way under a name no other file has,
    /// and returns that name; nullopt when it could not be moved.
    std::optional<std::string> keepAside(const std::string& name);
    /// The reason the last failed write gave ("No space left on device").
    const std::string& lastError() const { return mLastError; }

    /// Called after each completed write with the file's name (tests stop a run there).
    using WriteObserver = std::function<void(const std::string& name)>;
    void setWriteObserver(WriteObserver observer) { mWriteObserver = std::move(observer); }

private:
    bool notWritten(const std::filesystem::path& file, int error);

    std::filesystem::path mFolder;
    std::string mLastError;
    WriteObserver mWriteObserver;
};

}  // namespace platform
