// Application files delivered on the next tick.
#include "platform/services/Files.h"

#include "platform/assets/AssetFolder.h"
#include "platform/services/ServiceHost.h"

namespace platform {

// ---- FileLoader ----

FileLoader::FileLoader(std::string path) : mPath(std::move(path)), mData(std::make_shared<const std::string>()) {}

FileLoader::~FileLoader() { close(); }

void FileLoader::load() {
    close();
    ServiceHost& host = ServiceHost::current();
    auto bytes = host.assets().read(mPath);
    bool ok = bytes.has_value();
    mData = std::make_shared<const std::string>(bytes ? std::move(*bytes) : std::string());
    if (ok) startPreparing(mData);
    auto pending = std::make_shared<bool>(true);
    mPending = pending;
    // `pending` is shared with the loader only, so close() or the loader's end cancels it.
    host.post([this, pending, ok] {
        if (!*pending) return;
        *pending = false;
        if (ok) finishPreparing();
        dispatchEvent(Event(ok ? Event::COMPLETE : Event::IO_ERROR));
    });
}

void FileLoader::close() {
    if (mPending) *mPending = false;
    mPending.reset();
}

}  // namespace platform
