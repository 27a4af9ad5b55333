// Sound through SDL_mixer, silent (but never failing) when there is no audio device.
#pragma once

#include <future>
#include <map>
#include <string>
#include <vector>

#include "platform/services/Audio.h"

struct Mix_Chunk;

namespace platform {

/// Every sound, music included, is decoded into a mixer chunk and played on a mixer channel.
/// Channel ids handed out are never reused, so stopping an old id cannot stop a later sound
/// that happens to get the same mixer channel. A load checks that the file can be read and
/// starts as a sound file of a kind the mixer knows, and decodes it on a worker thread, so that
/// start-up does not wait for its sounds; the first play of a sound waits for its decoding when
/// that has not finished, and a sound whose data turns out to be damaged stays silent (its
/// error goes to standard error). When the audio device cannot be opened (no
/// hardware, SDL_AUDIODRIVER=dummy or unknown) the device is silent: loads of readable files
/// succeed, plays return channel ids, nothing sounds and no channel reports playing.
class SdlAudio : public AudioDevice {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int load(const std::string& path) override;
    int play(int handle, const std::string& label, double volume, int loops) override;
    void stop(int channel) override;
    void setVolume(int channel, double volume) override;
    bool isPlaying(int channel) const override;

    /// True when sound goes to a real mixer; false in the silent fallback.
    bool audible() const { return mOpen; }

private:
    /// The mixer channel that currently plays our channel id, or -1.
    int mixerChannel(int id) const;
    /// The decoded sound of a handle (waiting for its decoding), or null.
    Mix_Chunk* chunk(int handle);

    bool mOpen = false;
    std::vector<Mix_Chunk*> mChunks;   ///< by handle; null in the silent fallback or while decoding
    std::vector<std::future<Mix_Chunk*>> mDecoding;  ///< by handle; valid until the chunk is taken
    std::map<int, int> mChannels;      ///< our channel id -> mixer channel
    std::vector<int> mOwners;          ///< mixer channel -> our id playing on it, or -1
    int mNextId = 0;
};

}  // namespace platform
