// Files the user names, in a file dialog or by typing a path: written by atomic replacement,
// and the home folder that "~" stands for. They are read by base::readRegularFile.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace base {

/// Writes `bytes` to `file` by atomic replacement, so that a crash leaves the old file or the new
/// one, never half of one. A file it replaces keeps its permissions; a new one is readable by
/// all. Returns an empty text on success, else why the file was not written.
std::string writeUserFile(const std::filesystem::path& file, const std::string& bytes);

/// The user's home folder: $HOME, else the password database's; empty when neither is known.
std::filesystem::path homeFolder();

/// The file that a typed path names: white space around it dropped, and a leading "~" or "~/"
/// standing for the home folder. Nothing else is expanded (no variables, no other user's "~").
std::filesystem::path typedPath(std::string_view typed);

/// `file` as a message shows it: under the home folder it starts with "~".
std::string pathForMessage(const std::filesystem::path& file);

}  // namespace base
