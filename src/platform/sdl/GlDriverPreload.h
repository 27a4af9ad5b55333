// Loading the OpenGL driver while SDL's video starts.
#pragma once

#include <thread>

namespace platform {

/// Loads the system's OpenGL driver on a worker thread, through an EGL display of its own that
/// draws nowhere (Mesa's surfaceless platform), so that the driver's libraries (over Mesa's
/// llvmpipe: LLVM, the bulk of an accelerated start-up) are mapped and initialised while SDL's
/// video starts; SDL's own EGL display then finds them loaded. Kept until SDL has made its
/// renderer; where EGL or that platform is missing it does nothing. Linux only.
class GlDriverPreload {
public:
    GlDriverPreload();
    /// Waits for the worker and lets the display go (the driver stays loaded while SDL uses it).
    ~GlDriverPreload();
    GlDriverPreload(const GlDriverPreload&) = delete;
    GlDriverPreload& operator=(const GlDriverPreload&) = delete;

private:
    void load();

    std::thread mWorker;
    void* mLibrary = nullptr;
    void* mDisplay = nullptr;
    unsigned (*mTerminate)(void*) = nullptr;
};

}  // namespace platform
