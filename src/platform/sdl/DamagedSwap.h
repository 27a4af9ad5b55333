// Shows the accelerated renderer's frame by what changed: the back buffer is brought up to date
// only where it is stale (it is kept across swaps, or EGL's buffer age says what it missed), and
// the swap is told the changed rectangles.
#pragma once

#include <deque>
#include <vector>

#include <SDL.h>

namespace platform {

class DamagedSwap {
public:
    /// Looks up the EGL calls it needs in the renderer's OpenGL context (made current by SDL);
    /// without them every frame is copied and presented whole, as SDL does it.
    explicit DamagedSwap(SDL_Renderer* renderer);
    /// Shows `texture` (the window's pixels, `h` rows), of which `damage` changed since the last
    /// frame: copies into the back buffer the damage of the frames it has missed and swaps
    /// with this frame's damage. `whole` (a new texture, a lost buffer) copies everything.
    void present(SDL_Texture* texture, const std::vector<SDL_Rect>& damage, int h, bool whole);
    /// True when frames are shown by their damage (the EGL calls were found).
    bool byDamage() const { return mSwapWithDamage != nullptr; }

private:
    using QuerySurface = unsigned (*)(void*, void*, int, int*);
    using SwapWithDamage = unsigned (*)(void*, void*, const int*, int);
    using GetCurrent = void* (*)();
    using GetCurrentSurface = void* (*)(int);
    using SurfaceAttrib = unsigned (*)(void*, void*, int, int);

    /// The back buffer's age in frames (0: unknown contents).
    int bufferAge() const;
    void presentWhole(SDL_Texture* texture, const std::vector<SDL_Rect>& damage);

    SDL_Renderer* mRenderer;
    QuerySurface mQuerySurface = nullptr;
    SwapWithDamage mSwapWithDamage = nullptr;
    GetCurrent mCurrentDisplay = nullptr;
    GetCurrentSurface mCurrentSurface = nullptr;
    /// The back buffer keeps the last frame across a swap (EGL_BUFFER_PRESERVED).
    bool mPreserved = false;
    /// The damage of the latest frames, newest first.
    std::deque<std::vector<SDL_Rect>> mHistory;
};

}  // namespace platform
