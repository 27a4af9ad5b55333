// The accelerated renderer's frame shown by its damage: buffer age, partial copies, damaged swap.
#include "platform/sdl/DamagedSwap.h"

#include <cstring>

namespace platform {
namespace {

constexpr int EGL_DRAW = 0x3059;
constexpr int EGL_BUFFER_AGE = 0x313D;
constexpr int EGL_SWAP_BEHAVIOR = 0x3093;
constexpr int EGL_BUFFER_PRESERVED = 0x3094;
/// Frames of damage kept: a back buffer older than this is copied whole.
constexpr size_t HISTORY = 4;

}  // namespace

DamagedSwap::DamagedSwap(SDL_Renderer* renderer) : mRenderer(renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) ||
        std::strncmp(info.name, "opengl", 6) != 0)
        return;
    mQuerySurface = reinterpret_cast<QuerySurface>(SDL_GL_GetProcAddress("eglQuerySurface"));
    mCurrentDisplay = reinterpret_cast<GetCurrent>(SDL_GL_GetProcAddress("eglGetCurrentDisplay"));
    mCurrentSurface = reinterpret_cast<GetCurrentSurface>(SDL_GL_GetProcAddress("eglGetCurrentSurface"));
    mSwapWithDamage = reinterpret_cast<SwapWithDamage>(SDL_GL_GetProcAddress("eglSwapBuffersWithDamageKHR"));
    if (!mSwapWithDamage)
        mSwapWithDamage = reinterpret_cast<SwapWithDamage>(SDL_GL_GetProcAddress("eglSwapBuffersWithDamageEXT"));
    auto surfaceAttrib = reinterpret_cast<SurfaceAttrib>(SDL_GL_GetProcAddress("eglSurfaceAttrib"));
    // Through GLX (or without a current EGL surface) none of this applies.
    if (!mQuerySurface || !mCurrentDisplay || !mCurrentSurface || !surfaceAttrib || !mCurrentDisplay() ||
        !mCurrentSurface(EGL_DRAW)) {
        mSwapWithDamage = nullptr;
        return;
    }
    // A back buffer kept from frame to frame (a software rasteriser's is) needs only this frame's
    // damage copied; otherwise the buffer's age says how much it has missed.
    int behaviour = 0;
    mPreserved = surfaceAttrib(mCurrentDisplay(), mCurrentSurface(EGL_DRAW), EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) &&
                 mQuerySurface(mCurrentDisplay(), mCurrentSurface(EGL_DRAW), EGL_SWAP_BEHAVIOR, &behaviour) &&
                 behaviour == EGL_BUFFER_PRESERVED;
}

int DamagedSwap::bufferAge() const {
    int age = 0;
    if (!mQuerySurface(mCurrentDisplay(), mCurrentSurface(EGL_DRAW), EGL_BUFFER_AGE, &age)) return 0;
    return age;
}

void DamagedSwap::presentWhole(SDL_Texture* texture, const std::vector<SDL_Rect>& damage) {
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    SDL_RenderCopy(mRenderer, texture, nullptr, nullptr);
    SDL_RenderPresent(mRenderer);
    mHistory.clear();
    mHistory.push_front(damage);
}

void DamagedSwap::present(SDL_Texture* texture, const std::vector<SDL_Rect>& damage, int h, bool whole) {
    if (!mSwapWithDamage || whole) {
        presentWhole(texture, damage);
        return;
    }
    // SDL draws on the context it keeps current; its queued drawing goes first.
    SDL_RenderFlush(mRenderer);
    const int age = mPreserved ? 1 : bufferAge();
    if (age <= 0 || static_cast<size_t>(age) > mHistory.size() + 1) {
        presentWhole(texture, damage);
        return;
    }
    // The back buffer shows the frame of `age` frames ago: what changed since then is copied.
    std::vector<SDL_Rect> stale = damage;
    for (int i = 0; i + 1 < age; ++i) stale.insert(stale.end(), mHistory[static_cast<size_t>(i)].begin(), mHistory[static_cast<size_t>(i)].end());
    for (const SDL_Rect& r : stale) SDL_RenderCopy(mRenderer, texture, &r, &r);
    SDL_RenderFlush(mRenderer);
    // The swap's rectangles count from the bottom left.
    std::vector<int> rects;
    rects.reserve(damage.size() * 4);
    for (const SDL_Rect& r : damage) rects.insert(rects.end(), {r.x, h - r.y - r.h, r.w, r.h});
    if (!mSwapWithDamage(mCurrentDisplay(), mCurrentSurface(EGL_DRAW), rects.data(), static_cast<int>(damage.size())))
        SDL_RenderPresent(mRenderer);
    mHistory.push_front(damage);
    if (mHistory.size() > HISTORY) mHistory.pop_back();
}

}  // namespace platform
