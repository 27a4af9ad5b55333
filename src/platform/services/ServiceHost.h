// What the services ask of the running platform, without knowing the runtime that provides it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

namespace platform {

class AssetFolder;
class AssetLibrary;
class AudioDevice;
class Timer;
class Tween;

/// The clock, the next tick, the application's folder and asset library, the audio device, and
/// the registries of running timers and tweens. The runtime is the host while it runs.
class ServiceHost {
public:
    virtual ~ServiceHost() = default;

    static bool exists() { return sCurrent != nullptr; }
    /// The running host; throws std::logic_error when none runs.
    static ServiceHost& current() {
        if (!sCurrent) throw std::logic_error("no platform runtime is running");
        return *sCurrent;
    }

    /// Milliseconds since start.
    virtual double getTimer() const = 0;
    /// Runs `fn` at the start of the next tick.
    virtual void post(std::function<void()> fn) = 0;
    /// The application's own folder (its files and sounds).
    virtual const std::filesystem::path& assetDir() const = 0;
    /// The same folder as the back end reads it (through its file streams, into a package).
    virtual const AssetFolder& assets() const = 0;
    virtual AssetLibrary& library() = 0;
    virtual AudioDevice& audio() = 0;
    virtual void registerTimer(Timer* timer) = 0;
    virtual void unregisterTimer(Timer* timer) = 0;
    /// Keeps a running tween and updates it every tick until it ends.
    virtual void addTween(std::shared_ptr<Tween> tween) = 0;

protected:
    /// The runtime makes itself the host when it starts and takes itself away when it ends.
    static void setCurrent(ServiceHost* host) { sCurrent = host; }

private:
    static inline ServiceHost* sCurrent = nullptr;
};

}  // namespace platform
