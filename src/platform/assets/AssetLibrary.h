// The asset library: graphic and sound templates read from XML files, instantiated by name.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"

namespace platform {

/// A broken library file: names the file and the line.
class AssetError : public std::runtime_error {
public:
    AssetError(const std::string& fileName, int lineNumber, const std::string& message)
        : std::runtime_error(fileName + ":" + std::to_string(lineNumber) + ": " + message),
          file(fileName), line(lineNumber) {}
    std::string file;
    int line;
};

class AssetFolder;
struct TemplateDef;  // parsed form, private to the loader
struct Definition;   // a named colour, gradient, shadow or style, private to the loader

class AssetLibrary {
public:
    AssetLibrary();
    ~AssetLibrary();
    /// A library read elsewhere (on a worker thread at start-up, say) takes the place of another.
    AssetLibrary(AssetLibrary&&) noexcept;
    AssetLibrary& operator=(AssetLibrary&&) noexcept;

    /// Loads every "library/*.xml" file that the asset folder's manifest lists (sorted by name),
    /// read through the folder, as the game does at start-up. Throws AssetError.
    void load(const AssetFolder& assets);
    /// Loads every *.xml file found in the folder `folder` on disk (sorted by name): a library
    /// of tests and tools, which need no manifest. Throws AssetError.
    void loadFolder(const std::filesystem::path& folder);
    /// Loads one library file. Throws AssetError.
    void loadFile(const std::filesystem::path& file);
    /// Parses XML text as if it came from `fileName` (tests). Throws AssetError.
    void loadText(const std::string& xml, const std::string& fileName, const std::filesystem::path& baseDir = {});

    /// A fresh, independent clip tree of the template, or null when the library lacks it.
    /// A clip of more than one frame starts playing, as a timeline does in Flash.
    std::shared_ptr<MovieClip> instantiate(const std::string& name) const;
    /// Like instantiate, but throws std::runtime_error naming the template when it is missing.
    std::shared_ptr<MovieClip> require(const std::string& name) const;
    bool has(const std::string& name) const;
    std::vector<std::string> templateNames() const;

    /// The sound file (absolute path) of a sound template, or nullopt.
    std::optional<std::filesystem::path> soundFile(const std::string& name) const;
    std::vector<std::string> soundNames() const;

private:
    std::map<std::string, std::shared_ptr<const TemplateDef>> mTemplates;
    std::map<std::string, std::filesystem::path> mSounds;
    std::map<std::string, std::shared_ptr<const Definition>> mDefinitions;
};

/// Finds a descendant by a path of instance names joined by '/'. Null when any step is missing.
std::shared_ptr<DisplayObject> findByPath(const DisplayObjectContainer& from, const std::string& path);
/// As findByPath, but throws std::runtime_error with the full path when it is missing.
std::shared_ptr<DisplayObject> requireByPath(const DisplayObjectContainer& from, const std::string& path);

}  // namespace platform
