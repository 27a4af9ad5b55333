// The application's own folder: its files read by name, and the manifest that lists them.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The application's own files (library, fonts, sounds, dictionary), read by their names in the
/// folder ("library/board.xml", parts joined by '/'). On a desktop it is a folder on disk; in an
/// Android package the APK's assets, which only the back end's file streams open. What the folder
/// holds is listed by its manifest, written when the game is built: a package cannot be listed.
class AssetFolder {
public:
    /// The manifest's name in the folder: one file name a line.
    static constexpr const char* MANIFEST = "manifest.txt";

    explicit AssetFolder(std::filesystem::path root) : mRoot(std::move(root)) {}
    virtual ~AssetFolder() = default;
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    /// The whole file `name`, or nullopt when it cannot be read.
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    /// Whether locate() gives paths of files on disk that may be opened or mapped directly (a
    /// package's assets are not).
    virtual bool isOnDisk() const = 0;

    /// Where the folder is: a path on disk, or empty for a package's own assets.
    const std::filesystem::path& root() const { return mRoot; }
    /// The path that names `name` for what opens files itself (the mixer's sounds, messages):
    /// the folder's path joined with it, or the name alone in a package.
    std::filesystem::path locate(const std::string& name) const { return mRoot.empty() ? std::filesystem::path(name) : mRoot / name; }

    /// The names the manifest lists, in its order. Throws AssetError when the manifest cannot be
    /// read or a line is not a file name inside the folder.
    std::vector<std::string> listed() const;
    /// The listed files directly in `folder` (not in its subfolders) whose names end with one of
    /// `extensions` (any case), sorted by name.
    std::vector<std::string> listedIn(std::string_view folder, std::initializer_list<std::string_view> extensions) const;

private:
    std::filesystem::path mRoot;
};

/// An asset folder on disk, read with the standard library.
class DiskAssetFolder : public AssetFolder {
public:
    using AssetFolder::AssetFolder;
    std::optional<std::string> read(const std::string& name) const override;
    bool isOnDisk() const override { return true; }
};

/// The names of a manifest's text: one a line, '/' between folders; blank lines and lines that
/// start with '#' are skipped. Throws AssetError (file `source`, the line) for a name that is
/// absolute, climbs out ("..") or is otherwise not a plain relative name, and for a name given
/// twice.
std::vector<std::string> parseManifest(const std::string& text, const std::string& source);

/// Whether `name` is a plain relative file name: parts joined by '/', none empty, "." or "..",
/// no backslash and no control character.
bool isPlainAssetName(std::string_view name);

}  // namespace platform
