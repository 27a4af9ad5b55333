// Whole files through SDL's file streams.
#include "platform/sdl/SdlAssetFolder.h"

#include <SDL.h>

#include <memory>

#include "base/TargetPlatform.h"
#include "platform/sdl/SdlBackend.h"

namespace platform {

std::optional<std::string> SdlAssetFolder::read(const std::string& name) const {
    const std::string path = locate(name).string();
    std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> stream(SDL_RWFromFile(path.c_str(), "rb"), SDL_RWclose);
    if (!stream) return std::nullopt;
    std::string bytes;
    // The size is a hint (a package's compressed asset may not know it): read until the end.
    const Sint64 size = SDL_RWsize(stream.get());
    if (size > 0 && static_cast<uint64_t>(size) <= MAX_FILE) bytes.reserve(static_cast<size_t>(size));
    char chunk[64 * 1024];
    for (;;) {
        const size_t got = SDL_RWread(stream.get(), chunk, 1, sizeof chunk);
        if (got == 0) break;
        if (bytes.size() + got > MAX_FILE) return std::nullopt;
        bytes.append(chunk, got);
    }
    // SDL's read answers 0 at the end and on an error alike: a file that came short of its
    // known size failed.
    if (size > 0 && bytes.size() != static_cast<uint64_t>(size)) return std::nullopt;
    return bytes;
}

std::optional<std::filesystem::path> packagedAssetFolder() {
#if defined(__ANDROID__)
    return std::filesystem::path();
#elif WS_MOBILE
    return sdlBasePath();
#else
    return std::nullopt;
#endif
}

}  // namespace platform
