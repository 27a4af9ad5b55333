// Fuzz target: the asset library reader must refuse any text with an AssetError, never crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/assets/AssetLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Images are looked up beside the file: an empty folder keeps the run off the disk's files.
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / "ws-asset-fuzz" / "library";
        std::filesystem::create_directories(dir);
        return dir;
    }();
    std::string xml(reinterpret_cast<const char*>(data), size);
    platform::AssetLibrary library;
    try {
        library.loadText(xml, "fuzz.xml", folder);
    } catch (const platform::AssetError&) {
        // A refused file is the expected outcome for most inputs; anything else escapes.
    }
    return 0;
}
