// The application's own folder read through SDL's file streams: a folder on a desktop, the APK on Android.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/assets/AssetFolder.h"

namespace platform {

/// Reads the asset folder with SDL_RWFromFile. On a desktop and on iOS (the bundle's resource
/// folder) that is a folder on disk; on Android an empty root names the APK's own assets, which
/// only SDL's streams reach.
class SdlAssetFolder : public AssetFolder {
public:
    using AssetFolder::AssetFolder;
    std::optional<std::string> read(const std::string& name) const override;
    bool isOnDisk() const override { return !root().empty(); }

    /// The largest file it reads (the dictionary is a few megabytes): a stream that reports more,
    /// or an unknown size, is read in pieces up to this.
    static constexpr size_t MAX_FILE = 64 * 1024 * 1024;
};

/// Where a phone's or tablet's build keeps its asset folder: the APK's assets on Android (an
/// empty path), the bundle's resource folder on iOS; nullopt on a desktop, which is told.
std::optional<std::filesystem::path> packagedAssetFolder();

}  // namespace platform
