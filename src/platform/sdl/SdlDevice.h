// The SDL device: window, renderer, clock, platform facts, cursor, file dialogs, audio.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Device.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/WindowMemory.h"
#include "base/TargetPlatform.h"
#if !WS_MOBILE
#include "platform/sdl/dialogs/DesktopDialogs.h"
#endif

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;

namespace platform {

class SdlDevice : public Device {
public:
    /// Throws std::runtime_error when SDL video or the window cannot be initialised.
    explicit SdlDevice(const SdlWindowOptions& options);
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    double milliseconds() const override;
    AudioDevice& audio() override { return *mAudio; }
    void setFrameRate(double fps) override { mFrameRate = fps; }
    std::string platformVersion() const override;
    Point screenResolution() const override;
    /// The window's drawable size in pixels.
    std::optional<Point> windowSize() const override;
    bool isMobile() const override;
    void requestQuit() override { mQuit = true; }
    /// The desktop's save dialog (its portal, zenity or kdialog, see DesktopDialogs); without
    /// one the file goes into the documents folder under `defaultName` (its file name only).
    SaveOutcome saveFileDialog(const std::string& defaultName, const std::string& contents) override;
    /// The desktop's open dialog; NoDialog without one.
    OpenOutcome openFileDialog(const std::string& title) override;
#if !WS_MOBILE
    /// Replaces the desktop's dialogs (tests give ways of their own).
    void setDialogs(std::unique_ptr<dialogs::DesktopDialogs> dialogs) { mDialogs = std::move(dialogs); }
#endif
    void setHandCursor(bool hand) override;
    std::string clipboardText() const override;
    void setClipboardText(const std::string& text) override;
    bool isFullscreen() const override;
    void setFullscreen(bool on) override;
    /// Read through SDL's file streams (SdlAssetFolder), as a package's must be.
    std::unique_ptr<AssetFolder> openAssets(const std::filesystem::path& dir) const override;

    bool quitRequested() const { return mQuit; }
    double frameRate() const { return mFrameRate; }
    SDL_Window* window() const { return mWindow; }
    SDL_Renderer* renderer() const { return mRenderer; }
    /// The drawable size in pixels (differs from the window's point size on high-DPI screens).
    void pixelSize(int& w, int& h) const;
    /// Frames the loop has drawn and presented so far (an idle screen adds none).
    uint64_t presentedFrames() const { return mPresented; }
    /// Called by the loop after each present.
    void countPresentedFrame() { ++mPresented; }
    /// Called by the loop when the window moved or changed size: remembers its size and place
    /// while it is an ordinary window (not full screen, maximised or minimised).
    void noteWindowPlacement();
    /// The window's size and place as a window, and its full-screen state now.
    WindowMemory windowMemory() const;

private:
    void pumpWhileWaiting();
    void dropInputFromTheDialog();

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Cursor* mArrow = nullptr;
    SDL_Cursor* mHand = nullptr;
    bool mHandShown = false;
    std::unique_ptr<SdlAudio> mAudio;
    uint64_t mStartCounter = 0;
    double mCounterToMs = 0;
    double mFrameRate = 40;
    bool mQuit = false;
    uint64_t mPresented = 0;
    WindowMemory mWindowed;  ///< the last size and place as an ordinary window
#if !WS_MOBILE
    std::unique_ptr<dialogs::DesktopDialogs> mDialogs = std::make_unique<dialogs::DesktopDialogs>();
#endif
};

}  // namespace platform
