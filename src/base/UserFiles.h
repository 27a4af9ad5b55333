// Files the user names, in a file dialog or by typing a path: read as regular files only,
// written by atomic replacement, and the home folder that "~" stands for.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace base {

/// What reading a file the user named gave: its bytes, or why there are none.
struct UserFileRead {
    std::optional<std::string> bytes;
    std::string error;  ///< "is a folder", "is larger than 1 MB", "No such file or directory"
};

/// Reads `file` when it is a regular file of at most `maxBytes` bytes. Anything else (a folder,
/// a FIFO, a device) is refused without reading from it, and opening it never blocks.
UserFileRead readUserFile(const std::filesystem::path& file, std::size_t maxBytes);

/// Writes `bytes` to `file` by atomic replacement, so that a crash leaves the old file or the new
/// one, never half of one. A file it replaces keeps its permissions; a new one is readable by
/// all. Returns an empty text on success, else why the file was not written.
std::string writeUserFile(const std::filesystem::path& file, const std::string& bytes);

/// "1 MB", "256 KB", "100 bytes": a size limit as messages give it.
std::string sizeText(std::size_t bytes);

/// The user's home folder: $HOME, else the password database's; empty when neither is known.
std::filesystem::path homeFolder();

/// The file that a typed path names: white space around it dropped, and a leading "~" or "~/"
/// standing for the home folder. Nothing else is expanded (no variables, no other user's "~").
std::filesystem::path typedPath(std::string_view typed);

/// `file` as a message shows it: under the home folder it starts with "~".
std::string pathForMessage(const std::filesystem::path& file);

}  // namespace base
