// Whole-file reads that open only regular files, so that a pipe, a device or a folder named in
// their place can neither hang the program nor make it read without end.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace base {

/// The largest file that a player names for the game to read (a word list), whichever way it
/// comes: the command line or the open-file dialog.
constexpr std::size_t MAX_PLAYER_FILE_BYTES = 256 * 1024;

/// The bytes of a file, or why it was not read.
struct FileRead {
    std::optional<std::string> bytes;
    /// Empty when read; otherwise a phrase that follows the file's name: "is a folder",
    /// "is not a regular file", "is larger than 256 KB", "cannot be read: No such file or directory".
    std::string problem;
};

/// Reads `file` whole when it is a regular file of at most `maxBytes` bytes. The file is opened
/// without blocking and looked at before a byte is read: a FIFO, a device, a socket or a folder
/// is refused at once. A file that grows past `maxBytes` while it is read is refused too.
FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

/// A size as the messages write it: "256 KB", "1 MB", "300 bytes".
std::string sizeText(std::size_t bytes);

}  // namespace base
