// Application files (read from the asset folder, delivered on a later tick) and the storage folder.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "base/StorageFolder.h"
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
    const std::string& data() const { return *mData; }

protected:
    /// Called by load() with the bytes it read (kept alive for the callee).
    virtual void startPreparing(std::shared_ptr<const std::string> /*bytes*/) {}
    /// Called at the notice, before COMPLETE goes out.
    virtual void finishPreparing() {}

private:
    std::string mPath;
    std::shared_ptr<const std::string> mData;
    std::shared_ptr<bool> mPending;
};

/// A FileLoader that also makes its file into a T on a worker thread, between load() and the
/// notice: pure work such as parsing, which must touch no display object and nothing of the
/// runtime. The notice still comes at the next tick and waits for the work when it has not
/// finished, so notices come in the same order and at the same ticks as a plain loader's.
template <class T>
class PreparingFileLoader : public FileLoader {
public:
    using Prepare = std::function<std::unique_ptr<T>(const std::string& bytes)>;
    PreparingFileLoader(std::string path, Prepare prepare)
        : FileLoader(std::move(path)), mPrepare(std::move(prepare)) {}
    /// What the worker made of the file, from COMPLETE on; null once taken.
    std::unique_ptr<T> takePrepared() { return std::move(mPrepared); }

private:
    void startPreparing(std::shared_ptr<const std::string> bytes) override {
        mPrepared.reset();
        mWork = std::async(std::launch::async, [prepare = mPrepare, bytes] { return prepare(*bytes); });
    }
    void finishPreparing() override {
        if (mWork.valid()) mPrepared = mWork.get();
    }

    Prepare mPrepare;
    std::future<std::unique_ptr<T>> mWork;  ///< its end is awaited when it is replaced or destroyed
    std::unique_ptr<T> mPrepared;
};

/// The per-application storage folder (the one implementation, shared with the model).
using Storage = base::StorageFolder;

}  // namespace platform
