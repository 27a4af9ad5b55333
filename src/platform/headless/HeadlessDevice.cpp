// The headless device: manual clock, sound records, save dialog into a folder, stage snapshots.
#include "platform/headless/HeadlessDevice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/render/Letterbox.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/runtime/Runtime.h"

namespace platform {

namespace {

// What sits behind the display where nothing is drawn (the game paints its own background).
constexpr uint32_t STAGE_BACKGROUND = 0xFF000000;

uint32_t readLe32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

enum class SoundFormat { None, Wav, Ogg, Mp3 };

// Sniffs the format from the first bytes, as the mixer does, so a file that the SDL back end
// would refuse is refused here too.
SoundFormat sniff(const unsigned char* head, size_t n) {
    if (n >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0)
        return SoundFormat::Wav;
    if (n >= 4 && std::memcmp(head, "OggS", 4) == 0) return SoundFormat::Ogg;
    if (n >= 3 && std::memcmp(head, "ID3", 3) == 0) return SoundFormat::Mp3;
    // An MPEG audio frame header: 11 sync bits, a valid layer.
    if (n >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0 && (head[1] & 0x06) != 0)
        return SoundFormat::Mp3;
    return SoundFormat::None;
}

// The playing time of a PCM WAV file from its "fmt " byte rate and "data" size; nullopt when the
// chunks do not say.
std::optional<double> wavLengthMs(std::ifstream& in) {
    in.clear();
    in.seekg(12);
    uint32_t byteRate = 0;
    std::optional<uint32_t> dataSize;
    std::array<unsigned char, 8> chunk{};
    // Bounded walk over the chunk list: a hostile size field ends it instead of looping.
    for (int guard = 0; guard < 64 && in.read(reinterpret_cast<char*>(chunk.data()), 8); ++guard) {
        uint32_t size = readLe32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && size >= 16) {
            std::array<unsigned char, 16> fmt{};
            if (!in.read(reinterpret_cast<char*>(fmt.data()), 16)) break;
            byteRate = readLe32(fmt.data() + 8);
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            dataSize = size;
            break;
        } else {
            in.seekg(std::streamoff(size) + (size & 1), std::ios::cur);
        }
    }
    if (!dataSize || byteRate == 0) return std::nullopt;
    return double(*dataSize) * 1000.0 / byteRate;
}

}  // namespace

// ---- HeadlessAudio ----

int HeadlessAudio::load(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return -1;
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    std::array<unsigned char, 12> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    SoundFormat format = sniff(head.data(), size_t(in.gcount()));
    if (format == SoundFormat::None) return -1;
    mFiles.push_back(path);
    mLengthsMs.push_back(format == SoundFormat::Wav ? wavLengthMs(in) : std::nullopt);
    return int(mFiles.size()) - 1;
}

int HeadlessAudio::play(int handle, const std::string& label, double volume, int loops) {
    if (handle < 0 || handle >= int(mFiles.size())) return -1;
    Channel c;
    c.label = label;
    c.volume = volume;
    c.loops = loops;
    c.startMs = mClock.milliseconds();
    if (const auto& length = mLengthsMs[size_t(handle)]; length && loops >= 0)
        c.endMs = c.startMs + *length * (1 + loops);
    forgetEndedChannels();
    int id = mNextChannel++;
    record(SoundRecord::Kind::Play, c);
    mChannels.emplace(id, std::move(c));
    return id;
}

void HeadlessAudio::stop(int channel) {
    auto it = mChannels.find(channel);
    if (it == mChannels.end()) return;
    it->second.stopped = true;
    record(SoundRecord::Kind::Stop, it->second);
}

void HeadlessAudio::setVolume(int channel, double volume) {
    auto it = mChannels.find(channel);
    if (it == mChannels.end()) return;
    it->second.volume = volume;
    record(SoundRecord::Kind::Volume, it->second);
}

bool HeadlessAudio::isPlaying(int channel) const {
    auto it = mChannels.find(channel);
    if (it == mChannels.end() || it->second.stopped) return false;
    return !it->second.endMs || mClock.milliseconds() < *it->second.endMs;
}

void HeadlessAudio::forgetEndedChannels() {
    std::erase_if(mChannels, [this](const auto& entry) { return !isPlaying(entry.first); });
}

void HeadlessAudio::record(SoundRecord::Kind kind, const Channel& c) {
    mRecords.push_back({kind, c.label, c.volume, c.loops, mClock.milliseconds()});
    if (mRecords.size() > MAX_RECORDS) mRecords.pop_front();
}

// ---- HeadlessDevice ----

HeadlessConfig HeadlessConfig::phone() {
    HeadlessConfig c;
    c.platformVersion = "AND 14";
    c.screenResolution = {1280, 800};
    c.windowSize = std::nullopt;
    c.mobile = true;
    c.orientation = StageOrientationEvent::ROTATED_RIGHT;
    return c;
}

HeadlessConfig HeadlessConfig::tablet() {
    HeadlessConfig c = phone();
    c.platformVersion = "IOS 17";
    c.screenResolution = {2048, 1536};
    return c;
}

HeadlessDevice::HeadlessDevice(HeadlessConfig config)
    : mConfig(std::move(config)), mAudio(*this), mAds(*this) {
    mAds.setSupported(mConfig.ads);
}

void HeadlessDevice::advance(double ms) {
    if (ms > 0) mNowMs += ms;
}

SaveOutcome HeadlessDevice::saveFileDialog(const std::string& defaultName, const std::string& contents) {
    if (mConfig.saveFolder.empty()) return {};
    // Only the file name is taken from the caller: a name with folders in it cannot write
    // outside the save folder.
    std::filesystem::path name = std::filesystem::path(defaultName).filename();
    if (name.empty() || name == "." || name == "..")
        return {SaveOutcome::Status::Failed, mConfig.saveFolder, "the suggested name is not a file name"};
    std::error_code ec;
    std::filesystem::create_directories(mConfig.saveFolder, ec);
    SaveOutcome saved = saveChosenFile(mConfig.saveFolder / name, contents);
    if (saved) mLastSaved = saved.file;
    return saved;
}

OpenOutcome HeadlessDevice::openFileDialog(const std::string& title) {
    mOpenTitles.push_back(title);
    if (mOpenAnswers.empty()) return {};
    const OpenAnswer answer = mOpenAnswers.front();
    mOpenAnswers.pop_front();
    if (answer.status != OpenOutcome::Status::Opened) return {answer.status, {}, {}, {}};
    return openChosenFile(answer.file);
}

// ---- Start ----

Point surfaceSize(const HeadlessDevice& device) {
    return device.config().windowSize ? *device.config().windowSize : device.config().screenResolution;
}

void announceSurface(Runtime& runtime, HeadlessDevice& device) {
    Stage& stage = runtime.stage();
    stage.setOrientation(device.config().orientation);
    const Point surface = surfaceSize(device);
    stage.handleResize(surface.x, surface.y);
}

// ---- Stepping ----

double tickLengthMs(double fps) {
    return 1000.0 / (fps > 0 ? fps : 1.0);
}

void stepTicks(Runtime& runtime, HeadlessDevice& device, int n) {
    for (int i = 0; i < n; ++i) {
        // The rate is read every tick: a listener may change it during the previous one.
        device.advance(tickLengthMs(runtime.stage().frameRate()));
        runtime.tick();
    }
}

int waitMs(Runtime& runtime, HeadlessDevice& device, double ms) {
    const double start = device.milliseconds();
    int ticks = 0;
    // The tolerance absorbs the rounding of tick lengths such as 1000/60 adding up.
    while (device.milliseconds() - start < ms - 1e-6) {
        stepTicks(runtime, device, 1);
        ++ticks;
    }
    return ticks;
}

// ---- Snapshots ----

BitmapDataPtr renderStage(Stage& stage, std::optional<std::pair<int, int>> window) {
    if (!window) {
        int w = std::max(1, int(std::lround(stage.stageWidth())));
        int h = std::max(1, int(std::lround(stage.stageHeight())));
        auto image = std::make_shared<BitmapData>(w, h, false, STAGE_BACKGROUND);
        image->draw(stage, Matrix{}, stage.quality());
        return image;
    }
    // As the SDL loop draws a window: the whole stage through the letterbox fit, no clip, the
    // images kept at the stage's scale made for the window's.
    const int w = std::max(1, window->first), h = std::max(1, window->second);
    Matrix m;
    if (stage.scaleMode() == ScaleMode::ShowAll) {
        m = fitLetterbox(stage.designWidth(), stage.designHeight(), w, h).toPixels();
    }
    const double scale = stage.contentsScaleFactor();
    stage.setContentsScaleFactor(m.a);
    auto image = std::make_shared<BitmapData>(w, h, false, STAGE_BACKGROUND);
    image->draw(stage, m, stage.quality());
    stage.setContentsScaleFactor(scale);
    return image;
}

bool saveStagePng(Stage& stage, const std::filesystem::path& file, std::optional<std::pair<int, int>> window) {
    return renderStage(stage, window)->savePng(file.string());
}

}  // namespace platform
