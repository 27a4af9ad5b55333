// The asset folder through SDL's file streams: the same bytes as the disk's, and what it refuses.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/AssetLibrary.h"
#include "platform/sdl/SdlAssetFolder.h"

namespace platform {
namespace {

const std::filesystem::path BUILD_ASSETS = WS_TEST_ASSET_DIR;

TEST(SdlAssetFolder, ReadsTheFilesOfTheFolderAsTheDiskHasThem) {
    const SdlAssetFolder streams(BUILD_ASSETS);
    const DiskAssetFolder disk(BUILD_ASSETS);
    EXPECT_TRUE(streams.isOnDisk());
    for (const char* name : {AssetFolder::MANIFEST, "library/widgets.xml", "sounds/click.wav", "fonts/Lato-Bold.ttf",
                             "dictionary/dictionaryclean.txt"}) {
        const auto bytes = streams.read(name);
        ASSERT_TRUE(bytes) << name;
        EXPECT_EQ(*bytes, disk.read(name).value()) << name;
    }
    for (const char* absent : {"library/none.xml", "library", "", "../assets/game.xml/x"})
        EXPECT_FALSE(streams.read(absent)) << absent;
}

// The game's library read as a window reads it at start-up: the manifest's files through SDL.
TEST(SdlAssetFolder, TheGamesLibraryLoadsThroughIt) {
    AssetLibrary streamed, listed;
    streamed.load(SdlAssetFolder(BUILD_ASSETS));
    listed.loadFolder(BUILD_ASSETS / "library");
    EXPECT_EQ(streamed.templateNames(), listed.templateNames());
    EXPECT_EQ(streamed.soundFile("ClickSound"), listed.soundFile("ClickSound"));
}

TEST(SdlAssetFolder, ADesktopHasNoPackagedFolder) { EXPECT_FALSE(packagedAssetFolder()); }

}  // namespace
}  // namespace platform
