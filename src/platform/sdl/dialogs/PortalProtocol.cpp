// Request paths, file URIs and the session bus's address for the portal client.
#include "platform/sdl/dialogs/PortalProtocol.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>

namespace platform::dialogs::portal {

namespace {

// The result is 0 to 15, or -1 for anything else, so a caller can spot a bad digit by its sign.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// A D-Bus address value escaped: bytes outside [-0-9A-Za-z_/.\*] become %XX.
std::string addressEscaped(std::string_view value) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    // The byte is taken as unsigned so that c >> 4 stays within 0 to 15 as an index into HEX: 0xE9
    // becomes "%e9".
    for (unsigned char c : value) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           c == '-' || c == '_' || c == '/' || c == '.' || c == '\\' || c == '*';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out;
}

}  // namespace

// An element of a D-Bus object path may hold only letters, digits and underscores, so the leading
// colon goes and dots become underscores. The token is copied as it stands and must already keep
// to that set.
std::string requestPath(std::string_view uniqueName, std::string_view token) {
    std::string sender(uniqueName.starts_with(':') ? uniqueName.substr(1) : uniqueName);
    for (char& c : sender)
        if (c == '.') c = '_';
    return std::string(OBJECT) + "/request/" + sender + "/" + std::string(token);
}

std::optional<std::filesystem::path> pathFromFileUri(std::string_view uri) {
    constexpr std::string_view SCHEME = "file://";
    if (uri.size() < SCHEME.size()) return std::nullopt;
    for (size_t i = 0; i < SCHEME.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(uri[i])) != SCHEME[i]) return std::nullopt;
    uri.remove_prefix(SCHEME.size());
    const size_t slash = uri.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = uri.substr(0, slash);
    if (!host.empty() && host != "localhost") return std::nullopt;
    uri.remove_prefix(slash);
    std::string path;
    for (size_t i = 0; i < uri.size(); ++i) {
        const char c = uri[i];
        if (c == '?' || c == '#' || c == '\0') return std::nullopt;
        if (c != '%') {
            path += c;
            continue;
        }
        // An escape cut off by the end of the text counts as a bad digit, so "%4" at the end is
        // refused without reading past it.
        const int high = i + 1 < uri.size() ? hexValue(uri[i + 1]) : -1;
        const int low = i + 2 < uri.size() ? hexValue(uri[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        const char decoded = static_cast<char>(high * 16 + low);
        if (decoded == '\0') return std::nullopt;
        path += decoded;
        // Skips both digits, so decoded text is never decoded again: "%2541" gives "%41", not "A".
        i += 2;
    }
    if (path.empty() || path.front() != '/') return std::nullopt;
    return std::filesystem::path(path);
}

std::string sessionBusAddress() {
    // A set variable already holds a complete address, so it is returned unescaped; only the path
    // built below needs escaping.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || *runtime != '/') return {};
    const std::string socket = std::string(runtime) + "/bus";
    struct stat st {};
    if (::stat(socket.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return {};
    return "unix:path=" + addressEscaped(socket);
}

}  // namespace platform::dialogs::portal
