// Reading user-dirs.dirs for the documents folder.
#include "platform/sdl/dialogs/UserDirs.h"

#include <cstdlib>
#include <string>

#include "base/StorageFolder.h"
#include "base/Text.h"
#include "base/UserFiles.h"

namespace platform::dialogs {

namespace {

constexpr std::string_view KEY = "XDG_DOCUMENTS_DIR";

/// The value of one `KEY="..."` line: the quoted text with its backslash escapes undone, or
/// nullopt when the line is not such a line.
std::optional<std::string> quotedValue(std::string_view line) {
    line = base::trim(line);
    if (!line.starts_with(KEY)) return std::nullopt;
    line = base::trim(line.substr(KEY.size()));
    if (!line.starts_with('=')) return std::nullopt;
    line = base::trim(line.substr(1));
    if (line.size() < 2 || line.front() != '"' || line.back() != '"') return std::nullopt;
    line = line.substr(1, line.size() - 2);
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        out += line[i];
    }
    return out;
}

/// `path` normalised, without a trailing slash, so that two spellings of a folder compare equal.
std::filesystem::path plain(const std::filesystem::path& path) {
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

std::optional<std::filesystem::path> documentsFolderIn(std::string_view userDirs, const std::filesystem::path& home) {
    std::optional<std::string> value;
    size_t start = 0;
    while (start < userDirs.size()) {
        size_t end = userDirs.find('\n', start);
        if (end == std::string_view::npos) end = userDirs.size();
        if (auto v = quotedValue(userDirs.substr(start, end - start))) value = std::move(v);
        start = end + 1;
    }
    // A NUL would cut the folder's name short wherever it is handed on.
    if (!value || value->find('\0') != std::string::npos) return std::nullopt;
    std::filesystem::path folder;
    for (std::string_view prefix : {"$HOME", "${HOME}"}) {
        if (value->starts_with(prefix) && (value->size() == prefix.size() || (*value)[prefix.size()] == '/')) {
            if (home.empty()) return std::nullopt;
            folder = home / std::filesystem::path(value->substr(prefix.size())).relative_path();
            break;
        }
    }
    if (folder.empty()) {
        if (!value->starts_with('/')) return std::nullopt;
        folder = *value;
    }
    folder = plain(folder);
    if (!home.empty() && folder == plain(home)) return std::nullopt;
    return folder;
}

std::filesystem::path documentsFolder() {
    const std::filesystem::path home = base::homeFolder();
    std::filesystem::path config;
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c == '/') config = c;
    else if (!home.empty()) config = home / ".config";
    if (!config.empty()) {
        if (auto text = base::readWholeFile(config / "user-dirs.dirs")) {
            std::error_code ec;
            if (auto folder = documentsFolderIn(*text, home); folder && std::filesystem::is_directory(*folder, ec))
                return *folder;
        }
    }
    return home;
}

}  // namespace platform::dialogs
