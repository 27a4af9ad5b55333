#include "platform/sdl/GlDriverPreload.h"

#include <SDL_loadso.h>
#include <SDL_thread.h>

#include <cstdint>

#include "platform/services/StartupTrace.h"

namespace platform {
namespace {

// The few EGL entry points and constants used, without EGL's headers.
using GetPlatformDisplay = void* (*)(unsigned platform, void* nativeDisplay, const intptr_t* attributes);
using Initialize = unsigned (*)(void* display, int32_t* major, int32_t* minor);
using Terminate = unsigned (*)(void* display);
constexpr unsigned PLATFORM_SURFACELESS_MESA = 0x31DD;

}  // namespace

GlDriverPreload::GlDriverPreload() {
#ifdef __linux__
    mWorker = std::thread([this] {
        load();
        // SDL keeps its error text per thread; a thread it did not start frees it itself.
        SDL_TLSCleanup();
    });
#endif
}

GlDriverPreload::~GlDriverPreload() {
    if (mWorker.joinable()) mWorker.join();
    if (mDisplay) mTerminate(mDisplay);
    if (mLibrary) SDL_UnloadObject(mLibrary);
}

void GlDriverPreload::load() {
    mLibrary = SDL_LoadObject("libEGL.so.1");
    if (!mLibrary) return;
    auto getDisplay = reinterpret_cast<GetPlatformDisplay>(SDL_LoadFunction(mLibrary, "eglGetPlatformDisplay"));
    auto initialize = reinterpret_cast<Initialize>(SDL_LoadFunction(mLibrary, "eglInitialize"));
    mTerminate = reinterpret_cast<Terminate>(SDL_LoadFunction(mLibrary, "eglTerminate"));
    if (!getDisplay || !initialize || !mTerminate) return;
    void* display = getDisplay(PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
    if (display && initialize(display, nullptr, nullptr)) mDisplay = display;
    markStartup("gl-driver");
}

}  // namespace platform
