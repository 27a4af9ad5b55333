// Fuzz target: the asset library reader must refuse any text with an AssetError, never crash;
// whatever it accepts must build into clips and step through their frames.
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
        return 0;  // a refused file is the expected outcome for most inputs; anything else escapes
    }
    // The loader bounds the size of every template, so building each one stays cheap.
    for (const auto& name : library.templateNames()) {
        auto clip = library.instantiate(name);
        for (int f = 1; f <= clip->totalFrames() && f <= 16; ++f) clip->gotoAndStop(f);
        clip->gotoAndStop(clip->totalFrames());
    }
    return 0;
}
