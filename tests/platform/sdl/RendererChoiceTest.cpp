// Telling a software rasteriser from a GPU by its OpenGL renderer string, and the option's words.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/RendererChoice.h"

namespace platform {
namespace {

// Pins three functions: isSoftwareRasteriser sorts OpenGL renderer strings, parseRendererChoice
// turns a word into a choice or nothing, and preferEgl sets an SDL hint and tells whether EGL is
// asked for. The first two are checked on plain values. The last depends on the process
// environment and SDL's stored hint, so its test puts both into a known state first.
TEST(RendererChoice, SoftwareRasterisersAreRecognisedByName) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // "Mesa" stands in both software and hardware names, so the maker's name alone cannot decide.
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"Mesa DRI swrast", true}, Case{"Software Rasterizer", true},
                          Case{"GDI Generic", true}, Case{"Apple Software Renderer", true},
                          Case{"Google SwiftShader", true}, Case{"AMD Radeon RX 6600 (radeonsi, navi23)", false},
                          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                          Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false}, Case{"", false}}) {
        EXPECT_EQ(isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
    }
}

TEST(RendererChoice, TheOptionTakesThreeWords) {
    EXPECT_EQ(parseRendererChoice("software"), RendererChoice::Software);
    EXPECT_EQ(parseRendererChoice("accelerated"), RendererChoice::Accelerated);
    EXPECT_EQ(parseRendererChoice("auto"), RendererChoice::Automatic);
    // The words are matched with their case.
    EXPECT_EQ(parseRendererChoice("Software"), std::nullopt);
    EXPECT_EQ(parseRendererChoice(""), std::nullopt);
}

// EGL is asked for before video starts when OpenGL may draw; the environment has the last word.
TEST(RendererChoice, EglIsAskedForWhenOpenGLMayDrawUnlessTheEnvironmentSaysNo) {
    const char* hint = SDL_HINT_VIDEO_X11_FORCE_EGL;
    // The environment is changed first because SDL_ResetHint takes the hint's value from it, and
    // so also drops what an earlier preferEgl set.
    const auto fresh = [hint](const char* environment) {
        if (environment) setenv(hint, environment, 1);
        else unsetenv(hint);
        SDL_ResetHint(hint);
    };
    fresh(nullptr);
    EXPECT_FALSE(preferEgl(RendererChoice::Software));
    EXPECT_FALSE(SDL_GetHintBoolean(hint, SDL_FALSE)) << "the software renderer uses no OpenGL";
    EXPECT_TRUE(preferEgl(RendererChoice::Accelerated));
    EXPECT_TRUE(SDL_GetHintBoolean(hint, SDL_FALSE));
    fresh("0");
    EXPECT_FALSE(preferEgl(RendererChoice::Accelerated)) << "SDL_VIDEO_X11_FORCE_EGL=0 keeps GLX";
    fresh(nullptr);
}

}  // namespace
}  // namespace platform
