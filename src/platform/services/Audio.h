// The audio device interface of the back ends, and the SoundManager the game uses.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace platform {

/// What the back end provides: decoded sounds and playing channels. The SDL back end plays
/// through SDL_mixer (silently when there is no audio device); the headless one records.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Loads a sound file; returns a handle, or -1 when it cannot be read or decoded.
    virtual int load(const std::string& path) = 0;
    /// Plays a loaded sound `1 + loops` times; `label` names it for records. Returns a channel
    /// id, or -1.
    virtual int play(int handle, const std::string& label, double volume, int loops) = 0;
    virtual void stop(int channel) = 0;
    virtual void setVolume(int channel, double volume) = 0;
    virtual bool isPlaying(int channel) const = 0;
};

/// One record of the headless audio device.
struct SoundRecord {
    enum class Kind { Play, Stop, Volume } kind;
    std::string label;  ///< the sound's registered name
    double volume = 0;
    int loops = 0;
    double atMs = 0;
};

/// The load-complete notice of an external sound.
class SoundEvent : public Event {
public:
    SoundEvent(std::string type, std::string name)
        : Event(std::move(type)), soundName(std::move(name)) {}
    std::string soundName;
};

/// Named sounds with one volume for all of them.
class SoundManager : public EventDispatcher {
public:
    SoundManager();
    ~SoundManager() override;

    /// Registers the asset library's sound template under `name`. Refused (false) when the name
    /// is taken or the template is unknown; the first registration stays.
    bool addLibrarySound(const std::string& templateName, const std::string& name);
    /// Registers a file of the application's folder and starts loading it; raises
    /// Event::SOUND_LOAD_COMPLETE (a SoundEvent) on a later tick when it has loaded.
    bool addExternalSound(const std::string& path, const std::string& name);
    bool hasSound(const std::string& name) const;
    /// Plays from the start at the current volume, `loops` more times. Unknown names: ignored.
    void playSound(const std::string& name, double startMs = 0, int loops = 0);
    void stopSound(const std::string& name);
    /// Sets the volume of every sound, playing ones included, and of later plays.
    void setVolume(double volume);
    double volume() const { return mVolume; }

private:
    struct Sound {
        int handle = -1;
        std::vector<int> channels;
    };
    std::map<std::string, Sound> mSounds;
    double mVolume = 1;
};

}  // namespace platform
