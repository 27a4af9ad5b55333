// The parts of the desktop portal's file-chooser protocol that need no bus: the request
// object's path and the file URIs of its answers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::dialogs::portal {

constexpr const char* SERVICE = "org.freedesktop.portal.Desktop";
constexpr const char* OBJECT = "/org/freedesktop/portal/desktop";
constexpr const char* FILE_CHOOSER = "org.freedesktop.portal.FileChooser";
constexpr const char* REQUEST = "org.freedesktop.portal.Request";

/// The answer codes of a request's Response signal.
enum class ResponseCode : unsigned { Success = 0, Cancelled = 1, Ended = 2 };

/// The object path of the request that the portal makes for a caller with the bus name
/// `uniqueName` (":1.42") and the token it gave: ".../request/1_42/TOKEN".
std::string requestPath(std::string_view uniqueName, std::string_view token);

/// The local path that a "file://" URI names ("file:///home/a%20b/x.txt" is "/home/a b/x.txt";
/// the host may be empty or "localhost"). Nullopt for any other URI, a bad escape, a NUL (as
/// it is or escaped), a query or fragment, or a path that is not absolute.
std::optional<std::filesystem::path> pathFromFileUri(std::string_view uri);

/// The session bus's address: DBUS_SESSION_BUS_ADDRESS, else the socket "bus" in
/// XDG_RUNTIME_DIR when there is one; empty without either. A bus is never started for this.
std::string sessionBusAddress();

}  // namespace platform::dialogs::portal
