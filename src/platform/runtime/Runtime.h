// The running platform: stage, clock, application, storage, assets, frame tick.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "platform/runtime/Device.h"
#include "platform/services/Audio.h"
#include "platform/services/Files.h"
#include "platform/services/Tween.h"

namespace platform {

class AssetLibrary;
class MovieClip;
class Timer;

/// The storage folder of a runtime made without one: the user's preference folder for the game,
/// or "storage" in the working folder when the system names none.
std::filesystem::path defaultStorageFolder();

struct RuntimeOptions {
    int designWidth = 1067;
    int designHeight = 720;
    std::filesystem::path assetDir = "assets";
    std::filesystem::path storageDir;  ///< empty: the back end's preference path
    uint64_t seed = 0x5EED;            ///< the seed of the game's one random source (--seed)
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
    bool saveFileDialog(const std::string& name, const std::string& contents) {
        return mDevice.saveFileDialog(name, contents);
    }
    std::optional<OpenedFile> openFileDialog(const std::string& title) { return mDevice.openFileDialog(title); }
    bool isActive() const { return mActive; }
    /// Raises ACTIVATE / DEACTIVATE (on the application and on the stage); repeated notices of
    /// the same state are passed on as they come, the game makes them idempotent.
    void handleActivate();
    void handleDeactivate();
    /// Raises EXITING once, then asks the back end to end the loop; the program ends with
    /// `status` (the first non-zero status asked for wins).
    void exit(int status = 0);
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

/// One per process while it runs; Runtime::current() reaches it from anywhere in the platform
/// and the game (the display platform is a process-wide fact, like Flash's stage).
class Runtime {
public:
    Runtime(std::unique_ptr<Device> device, RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool exists();

    Stage& stage() { return *mStage; }
    const StagePtr& stagePtr() const { return mStage; }
    Device& device() { return *mDevice; }
    Application& application() { return *mApplication; }
    Storage& storage() { return *mStorage; }
    AssetLibrary& library() { return *mLibrary; }
    AudioDevice& audio() { return mDevice->audio(); }
    const std::filesystem::path& assetDir() const { return mOptions.assetDir; }
    const RuntimeOptions& options() const { return mOptions; }

    /// Milliseconds since start from the device clock.
    double getTimer() const { return mDevice->milliseconds(); }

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
    void post(std::function<void()> fn);

    // Registries kept by the display objects themselves.
    void registerEnterFrame(DisplayObject* node);
    void unregisterEnterFrame(DisplayObject* node);
    void registerPlaying(MovieClip* clip);
    void unregisterPlaying(MovieClip* clip);
    void addTween(std::shared_ptr<Tween> tween);
    void registerTimer(Timer* timer);
    void unregisterTimer(Timer* timer);

private:
    void fireDueTimers(double now);

    static Runtime* sCurrent;
    RuntimeOptions mOptions;
    std::unique_ptr<Device> mDevice;
    StagePtr mStage;
    std::unique_ptr<Application> mApplication;
    std::unique_ptr<Storage> mStorage;
    std::unique_ptr<AssetLibrary> mLibrary;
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
