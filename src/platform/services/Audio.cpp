// SoundManager: named sounds over the back end's audio device, with one volume for all.
#include "platform/services/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/AssetFolder.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/services/ServiceHost.h"

namespace platform {

namespace {
// Channels whose sound has finished may be handed out again by the device; forget them so a
// later stop or volume change cannot reach another manager's sound.
void pruneFinished(std::vector<int>& channels, const AudioDevice& audio) {
    channels.erase(std::remove_if(channels.begin(), channels.end(),
                                  [&](int ch) { return !audio.isPlaying(ch); }),
                   channels.end());
}
}  // namespace

SoundManager::SoundManager() = default;

SoundManager::~SoundManager() {
    if (!ServiceHost::exists()) return;
    for (const auto& entry : mSounds) stopSound(entry.first);
}

bool SoundManager::addLibrarySound(const std::string& templateName, const std::string& name) {
    if (mSounds.count(name)) return false;
    ServiceHost& host = ServiceHost::current();
    auto file = host.library().soundFile(templateName);
    if (!file) return false;
    int handle = host.audio().load(file->string());
    if (handle < 0) return false;
    mSounds[name] = Sound{handle, {}};
    return true;
}

bool SoundManager::addExternalSound(const std::string& path, const std::string& name) {
    if (mSounds.count(name)) return false;
    ServiceHost& host = ServiceHost::current();
    int handle = host.audio().load(host.assets().locate(path).string());
    bool ok = handle >= 0;
    if (ok) mSounds[name] = Sound{handle, {}};
    // The notice comes on the next tick, as a loader's does; a manager gone by then gets none.
    std::weak_ptr<const void> alive = lifetimeToken();
    host.post([this, alive, ok, name] {
        if (alive.expired()) return;
        SoundEvent e(ok ? Event::SOUND_LOAD_COMPLETE : Event::IO_ERROR, name);
        dispatchEvent(e);
    });
    return ok;
}

bool SoundManager::hasSound(const std::string& name) const { return mSounds.count(name) > 0; }

// The audio device plays from the beginning only; the game never asks for another start.
void SoundManager::playSound(const std::string& name, double /*startMs*/, int loops) {
    auto it = mSounds.find(name);
    if (it == mSounds.end() || !ServiceHost::exists()) return;
    AudioDevice& audio = ServiceHost::current().audio();
    pruneFinished(it->second.channels, audio);
    int channel = audio.play(it->second.handle, name, mVolume, std::max(0, loops));
    if (channel >= 0) it->second.channels.push_back(channel);
}

void SoundManager::stopSound(const std::string& name) {
    auto it = mSounds.find(name);
    if (it == mSounds.end() || !ServiceHost::exists()) return;
    AudioDevice& audio = ServiceHost::current().audio();
    pruneFinished(it->second.channels, audio);
    for (int ch : it->second.channels) audio.stop(ch);
    it->second.channels.clear();
}

void SoundManager::setVolume(double volume) {
    // A value that is not a number (a damaged settings file, say) would pass the clamp as it is.
    mVolume = std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
    if (!ServiceHost::exists()) return;
    AudioDevice& audio = ServiceHost::current().audio();
    for (auto& entry : mSounds) {
        pruneFinished(entry.second.channels, audio);
        for (int ch : entry.second.channels) audio.setVolume(ch, mVolume);
    }
}

}  // namespace platform
