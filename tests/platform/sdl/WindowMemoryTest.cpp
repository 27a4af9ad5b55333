// The window's memory: its file, what a start makes of it with the command line, and the check
// that a remembered place is still on a display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/services/Files.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/WindowMemory.h"

namespace platform {
namespace {

// Checks that a window's size, place and full-screen flag survive the trip through text and
// through a storage folder, and that command-line requests win over what was remembered. The
// parsing tests work on strings, the choice and display tests on plain values, and only the last
// test opens a real SdlDevice, on SDL's dummy drivers. The value under test is the same
// throughout: formatted, parsed, saved, merged with a request, and finally reported by the device.
TEST(WindowMemoryFile, RoundTripsWithAndWithoutAPlace) {
    // One case has a negative x, as a window left of the main display gives, and the other has no
    // place, so both the sign and the absent pair must survive.
    for (const WindowMemory& memory : {WindowMemory{1280, 800, std::make_pair(-1200, 40), true},
                                       WindowMemory{1067, 720, std::nullopt, false}}) {
        auto back = parseWindowMemory(formatWindowMemory(memory));
        // Fatal on purpose: the next line dereferences the optional.
        ASSERT_TRUE(back.has_value()) << formatWindowMemory(memory);
        EXPECT_EQ(*back, memory) << formatWindowMemory(memory);
    }
    // The round trip would still pass if writer and reader changed together, so the exact text,
    // key order and final newline are pinned here.
    EXPECT_EQ(formatWindowMemory({1280, 800, std::make_pair(10, 20), true}),
              "width=1280\nheight=800\nx=10\ny=20\nfullscreen=1\n");
}

struct BadFile {
    const char* text;
    const char* why;
};

// A file that cannot be believed is no memory at all: the window opens as if there were none.
TEST(WindowMemoryFile, RefusesFilesThatCannotBeBelieved) {
    // Each row breaks a needed number in its own way. "1e3" would be 1000 to a floating-point
    // reader, so the row holds the parser to plain whole numbers.
    for (const BadFile& bad : {BadFile{"", "empty"}, BadFile{"height=720\n", "no width"},
                               BadFile{"width=12\nheight=720\n", "too small"},
                               BadFile{"width=99999\nheight=720\n", "too large"},
                               BadFile{"width=1e3\nheight=720\n", "not a whole number"},
                               BadFile{"width=-800\nheight=-600\n", "negative"},
                               BadFile{"\x01\xff garbage", "binary"}}) {
        EXPECT_FALSE(parseWindowMemory(bad.text).has_value()) << bad.why;
    }
}

TEST(WindowMemoryFile, KeepsWhatItCanOfAPartlyDamagedFile) {
    // The carriage returns must not count as part of a number, or "900\r" would be refused. The
    // note and the unknown key are passed over, and x has no y beside it.
    auto memory = parseWindowMemory("# a note\r\nwidth=900\r\nheight=600\r\nx=40\r\nfullscreen=yes\r\ncolour=7\r\n");
    ASSERT_TRUE(memory.has_value());
    EXPECT_EQ(memory->width, 900);
    EXPECT_EQ(memory->height, 600);
    EXPECT_FALSE(memory->position.has_value()) << "half a place is no place";
    EXPECT_FALSE(memory->fullscreen) << "only 1 means full screen";
    // This x is a well-formed number that lies too far out: only the place is dropped, and the
    // size still counts.
    auto far = parseWindowMemory("width=900\nheight=600\nx=99999999\ny=5\n");
    ASSERT_TRUE(far.has_value());
    EXPECT_FALSE(far->position.has_value()) << "a place beyond any desktop";
}

TEST(WindowMemoryFile, IsWrittenIntoTheStorageFolderAndReadBack) {
    // The process id keeps two test processes running at once out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("ws_window_memory_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        Storage storage(folder);
        EXPECT_FALSE(loadWindowMemory(storage).has_value()) << "no file yet";
        const WindowMemory memory{1400, 900, std::make_pair(100, 50), false};
        ASSERT_TRUE(saveWindowMemory(storage, memory));
        EXPECT_TRUE(std::filesystem::exists(folder / WINDOW_MEMORY_FILE));
        // Compares an optional with a plain value, so a load that finds nothing fails here too.
        EXPECT_EQ(loadWindowMemory(storage), memory);
        // Nothing is left beside it (the file is replaced through a temporary).
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file();
        EXPECT_EQ(files, 1);
    }
    std::error_code ec;
    // The error_code overload does not throw, so a failed clean-up cannot fail the test.
    std::filesystem::remove_all(folder, ec);
}

struct Choice {
    const char* name;
    std::optional<WindowMemory> memory;
    WindowRequest request;
    int width, height;
    bool fullscreen;
    bool hasPosition;
};

// The command line wins over the memory: --windowed picks a window of its size, --fullscreen
// fills the screen; the remembered place stays either way.
TEST(WindowChoice, TheCommandLineWinsOverTheMemory) {
    // Remembered as full screen, so the false expected for --windowed can only come from the
    // request; windowedMemory below does the reverse for --fullscreen.
    const WindowMemory remembered{1400, 900, std::make_pair(100, 50), true};
    const WindowRequest none;
    WindowRequest windowed;
    windowed.size = std::make_pair(800, 600);
    WindowRequest fullscreen;
    fullscreen.fullscreen = true;
    const WindowMemory windowedMemory{1400, 900, std::nullopt, false};
    for (const Choice& c : {Choice{"nothing remembered", std::nullopt, none, 1067, 720, false, false},
                            Choice{"remembered", remembered, none, 1400, 900, true, true},
                            Choice{"--windowed", remembered, windowed, 800, 600, false, true},
                            Choice{"--fullscreen", windowedMemory, fullscreen, 1400, 900, true, false},
                            Choice{"--fullscreen, nothing remembered", std::nullopt, fullscreen, 1067, 720, true, false}}) {
        SdlWindowOptions defaults;
        const SdlWindowOptions chosen = chooseWindow(defaults, c.memory, c.request);
        EXPECT_EQ(chosen.width, c.width) << c.name;
        EXPECT_EQ(chosen.height, c.height) << c.name;
        EXPECT_EQ(chosen.fullscreen, c.fullscreen) << c.name;
        EXPECT_EQ(chosen.position.has_value(), c.hasPosition) << c.name;
        EXPECT_EQ(chosen.title, defaults.title) << c.name;
    }
}

TEST(WindowChoice, ARememberedPlaceCountsOnlyOnAConnectedDisplay) {
    const std::vector<Rectangle> twoDisplays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    EXPECT_TRUE(isOnADisplay({100, 100}, 800, 600, twoDisplays));
    EXPECT_TRUE(isOnADisplay({2000, 100}, 800, 600, twoDisplays)) << "on the second display";
    // The centre decides: -300 + 800 / 2 = 100 lies on the first display, while -700 + 400 = -300
    // in the next check lies on none.
    EXPECT_TRUE(isOnADisplay({-300, 100}, 800, 600, twoDisplays)) << "partly off, its centre on";
    EXPECT_FALSE(isOnADisplay({-700, 100}, 800, 600, twoDisplays)) << "its centre left of every display";
    EXPECT_FALSE(isOnADisplay({2000, 100}, 800, 600, {{0, 0, 1920, 1080}})) << "the second display is gone";
    EXPECT_FALSE(isOnADisplay({100, 100}, 800, 600, {})) << "no displays";
}

// On SDL's dummy driver: the device opens where it is asked, remembers its size and place as a
// window, and keeps them while full screen.
TEST(WindowChoice, TheSdlDeviceReportsWhatItRemembers) {
    // SDL picks its drivers when its subsystems start, so both variables must be set before the
    // device is made.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlWindowOptions options;
    options.width = 900;
    options.height = 640;
    std::unique_ptr<SdlDevice> device;
    try {
        device = std::make_unique<SdlDevice>(options);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no dummy SDL video: " << e.what();
    }
    WindowMemory memory = device->windowMemory();
    EXPECT_EQ(memory.width, 900);
    EXPECT_EQ(memory.height, 640);
    EXPECT_FALSE(memory.fullscreen);
    device->setFullscreen(true);
    // Where the driver cannot fill the screen, these checks are passed over.
    if (device->isFullscreen()) {
        // Noting the placement now must not replace the remembered 900 with the screen's width.
        device->noteWindowPlacement();
        memory = device->windowMemory();
        EXPECT_TRUE(memory.fullscreen);
        EXPECT_EQ(memory.width, 900) << "the window's own size is kept while it fills the screen";
        device->setFullscreen(false);
        EXPECT_FALSE(device->windowMemory().fullscreen);
    }
    device.reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace platform
