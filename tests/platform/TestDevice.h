// A test-only device: a clock moved by hand and an audio device that records what it is told.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Runtime.h"

namespace platformTest {

/// Loads any existing file; plays record the label, volume and loops; channels play until
/// stopped or finished by the test.
class RecordingAudio : public platform::AudioDevice {
public:
    int load(const std::string& path) override {
        if (!std::filesystem::exists(path)) return -1;
        loaded.push_back(path);
        return static_cast<int>(loaded.size()) - 1;
    }
    int play(int handle, const std::string& label, double volume, int loops) override {
        if (handle < 0) return -1;
        records.push_back({platform::SoundRecord::Kind::Play, label, volume, loops, 0});
        int ch = nextChannel++;
        playing[ch] = label;
        return ch;
    }
    void stop(int channel) override {
        auto it = playing.find(channel);
        if (it == playing.end()) return;
        records.push_back({platform::SoundRecord::Kind::Stop, it->second, 0, 0, 0});
        playing.erase(it);
    }
    void setVolume(int channel, double volume) override {
        auto it = playing.find(channel);
        if (it != playing.end()) records.push_back({platform::SoundRecord::Kind::Volume, it->second, volume, 0, 0});
    }
    bool isPlaying(int channel) const override { return playing.count(channel) > 0; }
    /// Lets a channel end by itself, as a sound that has played out.
    void finish(int channel) { playing.erase(channel); }

    std::vector<std::string> loaded;
    std::vector<platform::SoundRecord> records;
    std::map<int, std::string> playing;
    int nextChannel = 0;
};

class TestDevice : public platform::Device {
public:
    double milliseconds() const override { return now; }
    platform::AudioDevice& audio() override { return sound; }
    void setFrameRate(double fps) override { frameRates.push_back(fps); }
    std::string platformVersion() const override { return "LNX test"; }
    platform::Point screenResolution() const override { return {1067, 720}; }
    std::optional<platform::Point> windowSize() const override { return std::nullopt; }
    void requestQuit() override { ++quitRequests; }
    void setHandCursor(bool on) override { handCursor = on; }
    platform::SaveOutcome saveFileDialog(const std::string&, const std::string&) override { return {}; }
    std::string clipboardText() const override { return clipboard; }
    void setClipboardText(const std::string& text) override { clipboard = text; }

    double now = 0;
    RecordingAudio sound;
    std::vector<double> frameRates;
    int quitRequests = 0;
    bool handCursor = false;
    std::string clipboard;
};

/// A runtime over a TestDevice with a fresh storage folder and asset folder per test.
class RuntimeFixture {
public:
    explicit RuntimeFixture(const std::string& testName) {
        root = std::filesystem::temp_directory_path() /
               ("ws-platform-" + testName + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "assets");
        auto dev = std::make_unique<TestDevice>();
        device = dev.get();
        platform::RuntimeOptions options;
        options.assetDir = root / "assets";
        options.storageDir = root / "storage";
        runtime = std::make_unique<platform::Runtime>(std::move(dev), options);
    }
    ~RuntimeFixture() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    platform::Stage& stage() { return runtime->stage(); }
    /// One frame tick at 40 per second.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            device->now += 25;
            runtime->tick();
        }
    }

    std::filesystem::path root;
    TestDevice* device = nullptr;
    std::unique_ptr<platform::Runtime> runtime;
};

/// A sprite named `name` at (x, y) whose graphics fill a w × h rectangle from its origin.
inline std::shared_ptr<platform::Sprite> filledSprite(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<platform::Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}

/// Base of the tests that need a running platform.
class PlatformTest : public ::testing::Test {
protected:
    static std::string testName() {
        std::string n = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : n) {
            if (c == '/') c = '_';
        }
        return n;
    }
    RuntimeFixture rt{testName()};
};

}  // namespace platformTest
