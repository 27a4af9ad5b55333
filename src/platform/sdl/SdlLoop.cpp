// The SDL main loop: paced frame ticks, input to the stage, redraws only on change.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/render/Renderer.h"
#include "platform/render/StageFrame.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/StartupTrace.h"
#include "platform/render/Letterbox.h"
#include "platform/sdl/DamagedSwap.h"
#include "platform/sdl/DeviceOrientation.h"
#include "platform/sdl/EventWait.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlDevice.h"

namespace platform {
namespace {

/// Between ticks a change (a hover, say) is still shown, but not more often than this.
constexpr double MIN_REDRAW_MS = 1000.0 / 60.0;
/// With nothing for a tick to do, the loop sleeps until input arrives, waking this often anyway.
constexpr double IDLE_WAIT_MS = 1000;

class SdlLoop {
public:
    SdlLoop(Runtime& runtime, SdlDevice& device)
        : mRuntime(runtime), mDevice(device), mStage(runtime.stage()), mEvents(device.window()) {
        // A log of every presented frame, for measuring an idle screen from outside.
        if (const char* log = std::getenv("WORDSEARCH_FRAME_LOG"); log && *log) mFrameLog = std::fopen(log, "w");
        // SDL's software renderer would clear and copy the whole window into the window's
        // framebuffer and show all of it every frame: the frame is drawn straight into that
        // framebuffer instead, and only the repainted rectangles are shown.
        SDL_RendererInfo info;
        mDrawsIntoWindow = SDL_GetRendererInfo(device.renderer(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
    ~SdlLoop() {
        if (mTexture) SDL_DestroyTexture(mTexture);
        if (mFrameLog) std::fclose(mFrameLog);
    }
    SdlLoop(const SdlLoop&) = delete;
    SdlLoop& operator=(const SdlLoop&) = delete;

    int run();

private:
    void handle(const SDL_Event& e);
    void handleWindow(const SDL_WindowEvent& e);
    void handleKey(const SDL_KeyboardEvent& e);
    void handleWheel(const SDL_MouseWheelEvent& e);
    void resized();
    /// Window points (mouse) to stage coordinates.
    Point pointToStage(double x, double y) const;
    /// Normalised touch coordinates (0..1 of the window) to stage coordinates.
    Point touchToStage(double nx, double ny) const;
    Point pixelToStage(Point pixel) const;
    int touchId(SDL_FingerID finger, bool begin);
    void draw();
    /// Makes the frame image and texture for w×h pixels; `fresh` is set when they are new.
    bool ensureTarget(int w, int h, bool& fresh);
    /// The frame on the window's own framebuffer; false when it cannot be (the texture serves).
    bool attachToWindow(int w, int h, bool& fresh);
    /// Shows the repainted pixels: on the window's framebuffer, only its rectangles; through the
    /// accelerated renderer, the texture's changed rectangle updated and the whole drawn.
    void present(const StageFrame::Repaint& repaint);
    void logFrame(const StageFrame::Repaint& repaint, double drawMs, double presentMs);

    Runtime& mRuntime;
    SdlDevice& mDevice;
    Stage& mStage;
    int mPixelW = 0, mPixelH = 0;
    Letterbox mBox;
    bool mNeedsRedraw = true;
    uint64_t mDrawnRevision = 0;
    double mLastDrawMs = -1e9;
    EventWait mEvents;
    SDL_Texture* mTexture = nullptr;
    /// True while the frame is the window's framebuffer (the software renderer).
    bool mDrawsIntoWindow = false;
    /// Shows the texture through the accelerated renderer; the texture is new (copied whole).
    std::unique_ptr<DamagedSwap> mSwap;
    bool mTextureFresh = true;
    StageFrame mFrame;
    int mTargetW = 0, mTargetH = 0;
    std::map<SDL_FingerID, int> mTouches;
    std::FILE* mFrameLog = nullptr;
};

int SdlLoop::run() {
    // The game's fonts, through its asset folder (already open when the program opened them first).
    Renderer::useFonts(mRuntime.assets());
    startOrientation(mStage, mDevice.window());
    resized();
    double next = mDevice.milliseconds();
    while (!mDevice.quitRequested()) {
        double period = 1000.0 / std::max(1.0, mStage.frameRate());
        double now = mDevice.milliseconds();
        // A higher frame rate set since the last tick takes effect at once.
        if (next - now > period) next = now + period;
        // A tick that would do nothing is skipped: an idle screen sleeps until input arrives or
        // a timer falls due (the board's clock, once a second), on the frame pace.
        double wait = mRuntime.hasFrameWork() ? next - now
                                              : std::min(IDLE_WAIT_MS, std::max(next, mRuntime.nextTimerDue()) - now);
        // A change already made (by input between ticks) is shown without waiting for a tick.
        if (mNeedsRedraw || DisplayObject::displayRevision() != mDrawnRevision)
            wait = std::min(wait, mLastDrawMs + MIN_REDRAW_MS - now);
        SDL_Event e;
        bool got = mEvents.next(e, std::max(0.0, wait));
        while (got) {
            handle(e);
            // The wait has read the window system's queue already: the rest is taken without
            // asking it again (each ask is a round of socket reads, the bulk of an idle tick).
            got = SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
        }
        if (mDevice.quitRequested()) break;

        now = mDevice.milliseconds();
        bool ticked = false;
        if (now >= next) {
            if (mRuntime.hasFrameWork() || mRuntime.nextTimerDue() <= now) mRuntime.tick();
            ticked = true;
            next += period;
            // After a stall (a dialog, a debugger) go on from now instead of catching up.
            if (next < now) next = now + period;
        }
        if (mDevice.quitRequested()) break;
        bool changed = mNeedsRedraw || DisplayObject::displayRevision() != mDrawnRevision;
        if (changed && (ticked || now - mLastDrawMs >= MIN_REDRAW_MS)) draw();
    }
    return mRuntime.application().exitStatus();
}

void SdlLoop::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // A signal (Ctrl+C in a terminal, a logout's SIGTERM) or the system's quit: final, with
            // no question to wait on; exit() still keeps the game and the stores.
            mRuntime.application().exit();
            mDevice.requestQuit();
            break;
        case SDL_WINDOWEVENT: handleWindow(e.window); break;
        case SDL_DISPLAYEVENT: translateDisplayEvent(e.display, mStage, mDevice.window()); break;
        case SDL_APP_WILLENTERBACKGROUND: mRuntime.application().handleDeactivate(); break;
        case SDL_APP_DIDENTERFOREGROUND: mRuntime.application().handleActivate(); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (mTexture) SDL_DestroyTexture(mTexture);
            mTexture = nullptr;
            mTargetW = mTargetH = 0;
            mNeedsRedraw = true;
            mSwap.reset();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            {
                Point p = pointToStage(e.button.x, e.button.y);
                // Keep receiving the release when a drag leaves the window.
                SDL_CaptureMouse(SDL_TRUE);
                // The trace times what a press leads to (Play to the board's first frame).
                markStartup("press");
                mStage.handlePointerDown(p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            {
                Point p = pointToStage(e.button.x, e.button.y);
                SDL_CaptureMouse(SDL_FALSE);
                markStartup("release");
                mStage.handlePointerUp(p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            {
                Point p = pointToStage(e.motion.x, e.motion.y);
                mStage.handlePointerMove(p.x, p.y);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Point p = touchToStage(e.tfinger.x, e.tfinger.y);
            const char* type = e.type == SDL_FINGERDOWN   ? TouchEvent::TOUCH_BEGIN
                               : e.type == SDL_FINGERUP   ? TouchEvent::TOUCH_END
                                                          : TouchEvent::TOUCH_MOVE;
            int id = touchId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (e.type == SDL_FINGERUP) mTouches.erase(e.tfinger.fingerId);
            mStage.handleTouch(type, id, p.x, p.y);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(e.key); break;
        case SDL_MOUSEWHEEL: handleWheel(e.wheel); break;
        case SDL_TEXTINPUT: mStage.handleTextInput(e.text.text); break;
        default: break;
    }
}

void SdlLoop::handleWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            resized();
            mDevice.noteWindowPlacement();
            break;
        case SDL_WINDOWEVENT_MOVED: mDevice.noteWindowPlacement(); break;
        // The close button asks: the game may cancel to ask first, or exit(), which ends the loop.
        case SDL_WINDOWEVENT_CLOSE: mRuntime.application().requestClose(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: mNeedsRedraw = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: mRuntime.application().handleActivate(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: mRuntime.application().handleDeactivate(); break;
        case SDL_WINDOWEVENT_LEAVE:
            mDevice.setHandCursor(false);
            mStage.handlePointerLeave();
            break;
        default: break;
    }
}

void SdlLoop::handleKey(const SDL_KeyboardEvent& e) {
    std::string key = e.keysym.sym == SDLK_AC_BACK ? "Back" : SDL_GetKeyName(e.keysym.sym);
    if (key.empty()) return;
    KeyModifiers held;
    held.shift = (e.keysym.mod & KMOD_SHIFT) != 0;
    held.ctrl = (e.keysym.mod & KMOD_CTRL) != 0;
    held.alt = (e.keysym.mod & KMOD_ALT) != 0;
    held.command = (e.keysym.mod & KMOD_GUI) != 0;
    if (e.type == SDL_KEYDOWN) mStage.handleKeyDown(key, held, e.repeat != 0);
    else mStage.handleKeyUp(key, held);
}

void SdlLoop::handleWheel(const SDL_MouseWheelEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    // Trackpads report fractions of a notch. A system set to "natural" scrolling sends the
    // values flipped, which is what its user wants the list to do, so they are kept as sent.
    const double dx = e.preciseX, dy = e.preciseY;
    if (dx != 0 || dy != 0) mStage.handleWheel(dx, dy);
}

void SdlLoop::resized() {
    int w = 0, h = 0;
    mDevice.pixelSize(w, h);
    mNeedsRedraw = true;
    if (w == mPixelW && h == mPixelH) return;
    mPixelW = w;
    mPixelH = h;
    mBox = fitLetterbox(mStage.designWidth(), mStage.designHeight(), w, h);
    mStage.handleResize(w, h);
}

Point SdlLoop::pixelToStage(Point pixel) const {
    if (mStage.scaleMode() == ScaleMode::NoScale) return pixel;
    return mBox.toStage(pixel);
}

Point SdlLoop::pointToStage(double x, double y) const {
    // Mouse positions come in window points; on high-DPI screens a point is several pixels.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(mDevice.window(), &ww, &wh);
    double sx = ww > 0 ? static_cast<double>(mPixelW) / ww : 1;
    double sy = wh > 0 ? static_cast<double>(mPixelH) / wh : 1;
    return pixelToStage({x * sx, y * sy});
}

Point SdlLoop::touchToStage(double nx, double ny) const { return pixelToStage({nx * mPixelW, ny * mPixelH}); }

int SdlLoop::touchId(SDL_FingerID finger, bool begin) {
    auto it = mTouches.find(finger);
    if (it != mTouches.end()) return it->second;
    // Small ids, the lowest free one, as a phone numbers its touch points.
    int id = 0;
    for (bool taken = true; taken; ) {
        taken = false;
        for (const auto& [f, used] : mTouches)
            if (used == id) { taken = true; ++id; break; }
    }
    if (begin) mTouches[finger] = id;
    return id;
}

bool SdlLoop::attachToWindow(int w, int h, bool& fresh) {
    SDL_Surface* surface = SDL_GetWindowSurface(mDevice.window());
    // The frame's pixels are native-endian 0x00RRGGBB words: the window's must be the same.
    const bool same = surface && surface->w == w && surface->h == h && surface->format->BytesPerPixel == 4 &&
                      surface->format->Rmask == 0xFF0000 && surface->format->Gmask == 0xFF00 &&
                      surface->format->Bmask == 0xFF && !SDL_MUSTLOCK(surface);
    if (!same) return false;
    fresh = mFrame.pixels() != surface->pixels || mFrame.width() != w || mFrame.height() != h;
    return mFrame.attach(static_cast<unsigned char*>(surface->pixels), w, h, surface->pitch);
}

bool SdlLoop::ensureTarget(int w, int h, bool& fresh) {
    fresh = false;
    if (w <= 0 || h <= 0) return false;
    if (mDrawsIntoWindow) {
        if (attachToWindow(w, h, fresh)) return true;
        // A framebuffer of another layout: the renderer shows a texture of the frame instead.
        mDrawsIntoWindow = false;
        mTargetW = mTargetH = 0;
    }
    if (mTexture && w == mTargetW && h == mTargetH) return true;
    if (mTexture) SDL_DestroyTexture(mTexture);
    // The frame's RGB24 pixels are native-endian 0x00RRGGBB words, which SDL reads as ARGB8888.
    mTexture = SDL_CreateTexture(mDevice.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!mTexture || !mFrame.resize(w, h)) {
        std::fprintf(stderr, "display: cannot make a %dx%d frame: %s\n", w, h, SDL_GetError());
        if (mTexture) SDL_DestroyTexture(mTexture);
        mTexture = nullptr;
        mTargetW = mTargetH = 0;
        return false;
    }
    mTargetW = w;
    mTargetH = h;
    fresh = true;
    mTextureFresh = true;
    return true;
}

void SdlLoop::logFrame(const StageFrame::Repaint& r, double drawMs, double presentMs) {
    if (!mFrameLog) return;
    // Milliseconds, the repainted area's extents in window pixels, the pixels repainted, and
    // the microseconds of drawing and of showing it.
    std::fprintf(mFrameLog, "%.0f %d %d %d %d %ld %.0f %.0f\n", mDevice.milliseconds(), r.x, r.y, r.width, r.height,
                 r.pixels, drawMs * 1000, presentMs * 1000);
    std::fflush(mFrameLog);
}

void SdlLoop::draw() {
    // Read before drawing: anything that changes while the frame is made shows next time.
    uint64_t revision = DisplayObject::displayRevision();
    const double started = mDevice.milliseconds();
    bool fresh = false;
    if (!ensureTarget(mPixelW, mPixelH, fresh)) return;
    StageFrame::Repaint r = mFrame.draw(mStage, fresh || mNeedsRedraw);
    mDrawnRevision = revision;
    mNeedsRedraw = false;
    // A change that lies outside the window shows nothing.
    if (r.empty()) return;
    const double drawn = mDevice.milliseconds();
    present(r);
    mDevice.countPresentedFrame();
    mLastDrawMs = mDevice.milliseconds();
    logFrame(r, drawn - started, mLastDrawMs - drawn);
}

void SdlLoop::present(const StageFrame::Repaint& r) {
    std::vector<SDL_Rect> damage;
    damage.reserve(r.rects.size());
    for (const auto& p : r.rects) damage.push_back({p.x, p.y, p.width, p.height});
    if (mDrawsIntoWindow) {
        SDL_UpdateWindowSurfaceRects(mDevice.window(), damage.data(), static_cast<int>(damage.size()));
        return;
    }
    // Only the repainted pixels go to the texture, and only what changed to the window.
    SDL_Rect changed{r.x, r.y, r.width, r.height};
    SDL_UpdateTexture(mTexture, &changed, mFrame.pixels() + static_cast<ptrdiff_t>(r.y) * mFrame.stride() + r.x * 4,
                      mFrame.stride());
    if (!mSwap) mSwap = std::make_unique<DamagedSwap>(mDevice.renderer());
    mSwap->present(mTexture, damage, mTargetH, mTextureFresh);
    mTextureFresh = false;
}

}  // namespace

int runSdlLoop(Runtime& runtime) {
    auto* device = dynamic_cast<SdlDevice*>(&runtime.device());
    if (!device) {
        std::fprintf(stderr, "runSdlLoop: the runtime's device is not an SDL device\n");
        return 1;
    }
    SdlLoop loop(runtime, *device);
    return loop.run();
}

}  // namespace platform
