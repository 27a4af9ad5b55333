// The user's documents folder, as the desktop's user folders (xdg-user-dirs) name it.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::dialogs {

/// The folder that XDG_DOCUMENTS_DIR names in `userDirs` (the text of user-dirs.dirs: lines
/// `XDG_DOCUMENTS_DIR="$HOME/Documents"`, the last one counting), with "$HOME" standing for
/// `home`. Nullopt when it names none, names the home folder itself (the desktop's way of
/// turning the folder off), or names one that is neither absolute nor under "$HOME".
std::optional<std::filesystem::path> documentsFolderIn(std::string_view userDirs, const std::filesystem::path& home);

/// The documents folder from $XDG_CONFIG_HOME/user-dirs.dirs (~/.config without it) when that
/// names a folder that exists; else the home folder; empty when there is no home either.
std::filesystem::path documentsFolder();

}  // namespace platform::dialogs
