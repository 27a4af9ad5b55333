// Fuzzes what the desktop hands the file dialogs: a portal's file URI and the user folders file.
// Every path that comes out is absolute and holds no NUL byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/sdl/dialogs/PortalProtocol.h"
#include "platform/sdl/dialogs/UserDirs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto check = [](const std::filesystem::path& path) {
        if (!path.is_absolute() || path.native().find('\0') != std::string::npos) std::abort();
    };
    if (auto path = platform::dialogs::portal::pathFromFileUri(text)) check(*path);
    if (auto folder = platform::dialogs::documentsFolderIn(text, "/home/fuzz")) check(*folder);
    return 0;
}
