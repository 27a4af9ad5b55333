// The running platform: stage, clock, application, storage, assets, frame tick.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayHost.h"
#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "platform/runtime/Device.h"
#include "platform/services/Audio.h"
#include "platform/services/Files.h"
#include "platform/services/ServiceHost.h"
#include "platform/services/Tween.h"

namespace platform {

class AssetFolder;
class AssetLibrary;
class MovieClip;
class Timer;

struct RuntimeOptions {
    int designWidth = 1067;
    int designHeight = 720;
    std::filesystem::path assetDir = "assets";
    /// Empty: "storage" in the working folder. The programs pass the user's preference folder
    /// (the SDL back end's defaultStorageFolder()) unless told otherwise.
    std::filesystem::path storageDir;
    uint64_t seed = 0x5EED;  ///< the seed of the game's one random source (--seed)
    /// The calendar date the game sees instead of the device's (--today); unset: the device's.
    std::optional<std::chrono::year_month_day> today;
    std::string version = "1.0.0";     ///< the application's version number
};

/// The application object: activate, deactivate and exiting notices; version facts; quitting.
class Application : public EventDispatcher {
public:
    explicit Application(Device& device, std::string version)
        : mDevice(device), mVersion(std::move(version)) {}
    const std::string& version() const { return mVersion; }
    std::string platformVersion() const { return mDevice.platformVersion(); }
    Point screenResolution() const { return mDevice.screenResolution(); }
    std::optional<Point> windowSize() const { return mDevice.windowSize(); }
    bool isMobile() const { return mDevice.isMobile(); }
    SaveOutcome saveFileDialog(const std::string& name, const std::string& contents) {
        return mDevice.saveFileDialog(name, contents);
    }
    OpenOutcome openFileDialog(const std::string& title) { return mDevice.openFileDialog(title); }
    bool isActive() const { return mActive; }
    /// Raises ACTIVATE / DEACTIVATE (on the application and on the stage); repeated notices of
    /// the same state are passed on as they come, the game makes them idempotent.
    void handleActivate();
    void handleDeactivate();
    /// Raises EXITING once, then asks the back end to end the loop; the program ends with
    /// `status` (the first non-zero status asked for wins).
    void exit(int status = 0);
    /// The user asks to close: raises the cancelable CLOSING, and exits unless a listener
    /// prevented it (a listener that asks the user first exits itself once answered).
    void requestClose();
    bool exiting() const { return mExiting; }
    int exitStatus() const { return mExitStatus; }

private:
    friend class Runtime;
    Device& mDevice;
    std::string mVersion;
    bool mActive = true;
    bool mExiting = false;
    int mExitStatus = 0;
};

/// One per process while it runs; Runtime::current() reaches it from the game and the back
/// ends (the display platform is a process-wide fact, like Flash's stage). Display objects and
/// services reach it as their host (DisplayHost, ServiceHost), never as the runtime.
class Runtime final : public DisplayHost, public ServiceHost {
public:
    Runtime(std::unique_ptr<Device> device, RuntimeOptions options);
    ~Runtime() override;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool exists();

    Stage& stage() override { return *mStage; }
    const StagePtr& stagePtr() const { return mStage; }
    Device& device() { return *mDevice; }
    Application& application() { return *mApplication; }
    Storage& storage() { return *mStorage; }
    AssetLibrary& library() override { return *mLibrary; }
    AudioDevice& audio() override { return mDevice->audio(); }
    const std::filesystem::path& assetDir() const override { return mOptions.assetDir; }
    const AssetFolder& assets() const override { return *mAssets; }
    const RuntimeOptions& options() const { return mOptions; }

    /// Milliseconds since start from the device clock.
    double getTimer() const override { return mDevice->milliseconds(); }
    /// Today's calendar date where the player is: the options' date when given, else the
    /// device's.
    std::chrono::year_month_day today() const { return mOptions.today.value_or(mDevice->today()); }

    /// One frame tick: pending notices (file loads), due timers, tweens, the timelines of playing
    /// clips on the display, then ENTER_FRAME to every display object that listens for it, on or
    /// off the display.
    void tick();
    uint64_t tickCount() const { return mTicks; }
    /// False when a tick now would do nothing: no notice posted, no tween running, no clip
    /// playing on the display and no node listening for ENTER_FRAME. A back end may then sleep
    /// until input arrives, or until nextTimerDue(), instead of ticking.
    bool hasFrameWork() const;
    /// The earliest due time of a running timer, in milliseconds of the clock; infinity when
    /// none runs.
    double nextTimerDue() const;
    /// Runs `fn` at the start of the next tick (loader completions use it).
    void post(std::function<void()> fn) override;

    // Registries kept by the display objects themselves.
    void registerEnterFrame(DisplayObject* node) override;
    void unregisterEnterFrame(DisplayObject* node) override;
    void registerPlaying(MovieClip* clip) override;
    void unregisterPlaying(MovieClip* clip) override;
    void addTween(std::shared_ptr<Tween> tween) override;
    void registerTimer(Timer* timer) override;
    void unregisterTimer(Timer* timer) override;

private:
    // What the stage asks of the device, as display objects' host.
    void setHandCursor(bool hand) override { mDevice->setHandCursor(hand); }
    std::string clipboardText() const override { return mDevice->clipboardText(); }
    void setClipboardText(const std::string& text) override { mDevice->setClipboardText(text); }

    /// Makes `runtime` (or none) the current runtime and the host of display objects and services.
    static void makeCurrent(Runtime* runtime);
    void fireDueTimers(double now);

    static Runtime* sCurrent;
    RuntimeOptions mOptions;
    std::unique_ptr<Device> mDevice;
    StagePtr mStage;
    std::unique_ptr<Application> mApplication;
    std::unique_ptr<Storage> mStorage;
    std::unique_ptr<AssetLibrary> mLibrary;
    std::unique_ptr<AssetFolder> mAssets;
    std::vector<std::function<void()>> mPosted;
    /// The frame-tick listeners and the playing clips (constant-time add and remove).
    struct Registries;
    std::unique_ptr<Registries> mRegistries;
    std::vector<std::shared_ptr<Tween>> mTweens;
    /// The running timers; few, so a plain list.
    std::vector<Timer*> mTimers;
    uint64_t mTicks = 0;
};

/// Milliseconds since start (Flash's getTimer).
inline double getTimer() { return Runtime::current().getTimer(); }

}  // namespace platform
