// SDL_mixer playback with a silent fallback.
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>

namespace platform {
namespace {

constexpr int START_CHANNELS = 16;
constexpr int MAX_CHANNELS = 256;

int mixVolume(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); }

/// Whether a file starts as a sound file of a kind the mixer decodes (WAV, AIFF, VOC, Ogg,
/// FLAC, MP3): the answer of a load that decodes later. False when it cannot be read.
bool looksLikeSound(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[20] = {};
    if (!in.read(head, sizeof head) && in.gcount() < 4) return false;
    const std::string_view h(head, static_cast<size_t>(in.gcount()));
    const auto at = [&](size_t offset, std::string_view magic) {
        return offset + magic.size() <= h.size() && h.substr(offset, magic.size()) == magic;
    };
    const auto byte = [&](size_t i) { return i < h.size() ? static_cast<unsigned char>(h[i]) : 0u; };
    return (at(0, "RIFF") && at(8, "WAVE")) || (at(0, "FORM") && (at(8, "AIFF") || at(8, "AIFC"))) ||
           at(0, "Creative Voice") || at(0, "OggS") || at(0, "fLaC") || at(0, "ID3") ||
           (byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0);  // an MPEG audio frame
}

}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: %s; sound is off\n", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "audio: %s; sound is off\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mOpen = true;
    mOwners.assign(static_cast<size_t>(Mix_AllocateChannels(START_CHANNELS)), -1);
}

SdlAudio::~SdlAudio() {
    if (!mOpen) return;
    Mix_HaltChannel(-1);
    for (int handle = 0; handle < static_cast<int>(mChunks.size()); ++handle)
        if (Mix_Chunk* c = chunk(handle)) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::load(const std::string& path) {
    // A file that cannot be read, or is no sound file, is refused at once.
    if (!looksLikeSound(path)) {
        if (mOpen) std::fprintf(stderr, "audio: cannot load %s: not a readable sound file\n", path.c_str());
        return -1;
    }
    mChunks.push_back(nullptr);
    mDecoding.emplace_back();
    // Silent: nothing to decode into.
    if (!mOpen) return static_cast<int>(mChunks.size()) - 1;
    mDecoding.back() = std::async(std::launch::async, [path]() -> Mix_Chunk* {
        Mix_Chunk* decoded = Mix_LoadWAV(path.c_str());
        if (!decoded) std::fprintf(stderr, "audio: cannot load %s: %s\n", path.c_str(), Mix_GetError());
        // SDL keeps its error text per thread; a thread it did not start frees it itself.
        SDL_TLSCleanup();
        return decoded;
    });
    return static_cast<int>(mChunks.size()) - 1;
}

Mix_Chunk* SdlAudio::chunk(int handle) {
    const auto h = static_cast<size_t>(handle);
    if (mDecoding[h].valid()) mChunks[h] = mDecoding[h].get();
    return mChunks[h];
}

int SdlAudio::play(int handle, const std::string& /*label*/, double volume, int loops) {
    if (handle < 0 || handle >= static_cast<int>(mChunks.size())) return -1;
    int id = mNextId++;
    if (!mOpen) return id;
    Mix_Chunk* chunk = this->chunk(handle);
    if (!chunk) return id;  // could not be decoded: silent
    int mixLoops = loops < 0 ? -1 : loops;
    int ch = Mix_PlayChannel(-1, chunk, mixLoops);
    if (ch < 0 && static_cast<int>(mOwners.size()) < MAX_CHANNELS) {
        // All channels busy: grow the mixer rather than drop the sound.
        mOwners.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(mOwners.size()) * 2)), -1);
        ch = Mix_PlayChannel(-1, chunk, mixLoops);
    }
    if (ch < 0) return id;  // dropped like a sound on a saturated mixer; the call still succeeds
    Mix_Volume(ch, mixVolume(volume));
    if (static_cast<size_t>(ch) >= mOwners.size()) mOwners.resize(static_cast<size_t>(ch) + 1, -1);
    mOwners[static_cast<size_t>(ch)] = id;
    mChannels[id] = ch;
    // Forget ids whose mixer channel has gone to another sound, so the map stays small.
    for (auto it = mChannels.begin(); it != mChannels.end();) {
        if (mOwners[static_cast<size_t>(it->second)] != it->first) it = mChannels.erase(it);
        else ++it;
    }
    return id;
}

int SdlAudio::mixerChannel(int id) const {
    auto it = mChannels.find(id);
    if (it == mChannels.end()) return -1;
    int ch = it->second;
    return mOwners[static_cast<size_t>(ch)] == id ? ch : -1;
}

void SdlAudio::stop(int channel) {
    if (!mOpen) return;
    int ch = mixerChannel(channel);
    if (ch >= 0) Mix_HaltChannel(ch);
}

void SdlAudio::setVolume(int channel, double volume) {
    if (!mOpen) return;
    int ch = mixerChannel(channel);
    if (ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

bool SdlAudio::isPlaying(int channel) const {
    if (!mOpen) return false;
    int ch = mixerChannel(channel);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace platform
