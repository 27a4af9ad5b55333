// The headless back end: a manual clock, recorded sound and ads, configurable device facts, PNG output.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/headless/HeadlessAds.h"
#include "platform/runtime/Device.h"
#include "platform/services/Audio.h"

namespace platform {

class Runtime;
class Stage;

/// Records what the game asks of the sound device instead of playing it.
///
/// A channel counts as playing from play() until stop(). For a WAV file the header gives the
/// length, so such a channel also ends once the clock has passed length × (1 + loops); the length
/// of OGG and MP3 files is not worked out, those play until stopped. A negative loop count plays
/// without end.
class HeadlessAudio : public AudioDevice {
public:
    /// `clock` supplies the time stamped on each record.
    explicit HeadlessAudio(const Device& clock) : mClock(clock) {}

    /// -1 unless the file exists, is readable and starts like a WAV, OGG or MP3 file.
    int load(const std::string& path) override;
    int play(int handle, const std::string& label, double volume, int loops) override;
    void stop(int channel) override;
    void setVolume(int channel, double volume) override;
    bool isPlaying(int channel) const override;

    /// The latest plays, stops and volume changes (at most MAX_RECORDS), in call order. Bounded,
    /// so that a long run does not grow with every sound.
    static constexpr std::size_t MAX_RECORDS = 1000;
    const std::deque<SoundRecord>& records() const { return mRecords; }
    void clearRecords() { mRecords.clear(); }
    /// Channels still known: the playing ones, and those that ended since the last play().
    std::size_t knownChannels() const { return mChannels.size(); }
    /// The files loaded so far, by handle.
    const std::vector<std::string>& loadedFiles() const { return mFiles; }

private:
    struct Channel {
        std::string label;
        double volume = 1;
        int loops = 0;
        double startMs = 0;
        std::optional<double> endMs;  ///< nullopt: until stopped
        bool stopped = false;
    };
    void record(SoundRecord::Kind kind, const Channel& c);
    /// Forgets the channels that have ended: a later stop() or setVolume() on one does nothing.
    void forgetEndedChannels();

    const Device& mClock;
    std::vector<std::string> mFiles;
    std::vector<std::optional<double>> mLengthsMs;
    std::map<int, Channel> mChannels;
    int mNextChannel = 0;
    std::deque<SoundRecord> mRecords;
};

/// The facts the headless device reports; tests change them to take the phone paths.
struct HeadlessConfig {
    std::string platformVersion = "LNX headless";
    Point screenResolution{1920, 1080};
    /// The desktop window's size; nullopt on phones and tablets.
    std::optional<Point> windowSize = Point{1067, 720};
    bool mobile = false;
    /// Where the save-file dialog writes; empty: the dialog reports "cancelled".
    std::filesystem::path saveFolder;
    /// Whether the device has an ad network (the scripted one); off, so nothing is placed.
    bool ads = false;
    /// The calendar date the device reports, fixed so that runs repeat.
    std::chrono::year_month_day date{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{5}};
    /// The orientation the device is held in at start, as the stage names it (announceSurface).
    std::string orientation = "default";

    /// A phone-like device: "AND 14", 1280 × 800, no window, held landscape.
    static HeadlessConfig phone();
    /// A tablet: an iPad's "IOS 17", 2048 × 1536, no window, held landscape.
    static HeadlessConfig tablet();
};

/// The device of tests and of the script runner. Time moves only through advance().
class HeadlessDevice : public Device {
public:
    explicit HeadlessDevice(HeadlessConfig config = {});

    double milliseconds() const override { return mNowMs; }
    AudioDevice& audio() override { return mAudio; }
    void setFrameRate(double fps) override { mFrameRate = fps; }
    std::string platformVersion() const override { return mConfig.platformVersion; }
    Point screenResolution() const override { return mConfig.screenResolution; }
    std::optional<Point> windowSize() const override { return mConfig.windowSize; }
    bool isMobile() const override { return mConfig.mobile; }
    void requestQuit() override { mQuitRequested = true; }
    /// Writes `contents` to the save folder under the last component of `defaultName`, as a
    /// chosen file is written; Cancelled without a save folder.
    SaveOutcome saveFileDialog(const std::string& defaultName, const std::string& contents) override;
    /// The next scripted answer: a file read as openChosenFile reads it, Cancelled (also when
    /// nothing is queued) or NoDialog.
    OpenOutcome openFileDialog(const std::string& title) override;
    /// What the next open-file dialog answers: a file to read, or nullopt to cancel.
    void scriptOpenFile(std::optional<std::filesystem::path> file) {
        mOpenAnswers.push_back({file ? OpenOutcome::Status::Opened : OpenOutcome::Status::Cancelled, file.value_or("")});
    }
    /// The next open-file dialog answers that the device has none.
    void scriptNoOpenDialog() { mOpenAnswers.push_back({OpenOutcome::Status::NoDialog, {}}); }
    /// The titles of the open-file dialogs asked so far.
    const std::vector<std::string>& openFileTitles() const { return mOpenTitles; }
    void setHandCursor(bool hand) override { mHandCursor = hand; }
    /// A clipboard of the process's own (the runner's `clipboard TEXT` fills it).
    std::string clipboardText() const override { return mClipboard; }
    void setClipboardText(const std::string& text) override { mClipboard = text; }
    bool isFullscreen() const override { return mFullscreen; }
    /// Records the mode (a desktop's window only); the window keeps its size.
    void setFullscreen(bool on) override { mFullscreen = on && mConfig.windowSize.has_value(); }
    std::chrono::year_month_day today() const override { return mConfig.date; }
    AdExtension& ads() override { return mAds; }

    /// Moves the clock forward; negative steps are ignored (the clock never runs backwards).
    void advance(double ms);
    HeadlessAudio& headlessAudio() { return mAudio; }
    ScriptedAds& headlessAds() { return mAds; }
    HeadlessConfig& config() { return mConfig; }
    const HeadlessConfig& config() const { return mConfig; }
    bool quitRequested() const { return mQuitRequested; }
    /// The last frame rate the stage reported (0 before any).
    double frameRate() const { return mFrameRate; }
    bool handCursor() const { return mHandCursor; }
    /// The file the last successful save-file dialog wrote.
    const std::optional<std::filesystem::path>& lastSavedFile() const { return mLastSaved; }

private:
    HeadlessConfig mConfig;
    double mNowMs = 0;
    double mFrameRate = 0;
    bool mQuitRequested = false;
    bool mHandCursor = false;
    bool mFullscreen = false;
    std::string mClipboard;
    std::optional<std::filesystem::path> mLastSaved;
    struct OpenAnswer {
        OpenOutcome::Status status;
        std::filesystem::path file;
    };
    std::deque<OpenAnswer> mOpenAnswers;
    std::vector<std::string> mOpenTitles;
    HeadlessAudio mAudio;
    ScriptedAds mAds;
};

/// What the back end tells the stage as it starts, as the SDL loop does when it begins: the
/// orientation the device is held in, then the resize notice with the surface's size (the
/// window's pixels on a desktop, the screen on a phone or tablet). Call it once the
/// application's root is on the stage.
void announceSurface(Runtime& runtime, HeadlessDevice& device);
/// The surface the stage shows on: the desktop's window, else the screen.
Point surfaceSize(const HeadlessDevice& device);

/// The length of one frame tick at `fps` in milliseconds (a non-positive rate counts as 1).
double tickLengthMs(double fps);
/// `n` frame ticks: each advances the clock by one tick's length at the stage's frame rate of
/// that moment, then runs Runtime::tick().
void stepTicks(Runtime& runtime, HeadlessDevice& device, int n);
/// Ticks at the current frame rate until at least `ms` milliseconds have passed. Returns the
/// number of ticks run.
int waitMs(Runtime& runtime, HeadlessDevice& device, double ms);

/// The stage drawn into an opaque image of its size (the design size when it scales to fit).
/// With a window size: the picture a window of that many pixels shows, as the SDL loop draws
/// it (the design space fitted and centred, everything around it that the stage reaches drawn
/// too, black where nothing is). For that picture the stage's contentsScaleFactor is the
/// window's scale, and then what it was again (images kept at it are made for each).
BitmapDataPtr renderStage(Stage& stage, std::optional<std::pair<int, int>> window = std::nullopt);
/// renderStage written as a PNG file. False when the file cannot be written.
bool saveStagePng(Stage& stage, const std::filesystem::path& file,
                  std::optional<std::pair<int, int>> window = std::nullopt);

}  // namespace platform
