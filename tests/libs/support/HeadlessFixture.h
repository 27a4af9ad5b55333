// Shared test support for the game's own library: a headless runtime, templates from XML text,
// pointer input at stage coordinates and an event recorder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/events/ControlledEventDispatcher.h"
#include "libs/events/GameEvent.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Audio.h"

namespace luTest {

/// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ws-libs-XXXXXX").string();
        mPath = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return mPath; }
    /// Writes `bytes` to `name` inside the folder, creating sub-folders.
    void write(const std::string& name, const std::string& bytes) const {
        auto file = mPath / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path mPath;
};

/// One event as a listener saw it.
struct Recorded {
    std::string type;
    std::optional<lu::GameEventParameters> params;
    const platform::EventDispatcher* target = nullptr;
};

/// Subscribes to named events of sources and keeps what arrives, in order.
class EventRecorder : public lu::ControlledEventDispatcher {
public:
    void watch(platform::EventDispatcher& source, const std::string& type) {
        listenToEvent(source, type, platform::Listener(this, &EventRecorder::onEvent));
    }
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.type);
        return out;
    }
    size_t count(const std::string& type) const {
        size_t n = 0;
        for (const auto& e : events) n += e.type == type;
        return n;
    }
    std::vector<Recorded> events;

private:
    void onEvent(platform::Event& e) {
        auto* game = dynamic_cast<lu::GameEvent*>(&e);
        std::optional<lu::GameEventParameters> params;
        if (game && game->getParameters()) params = *game->getParameters();
        events.push_back({e.type(), params, e.target()});
    }
};

/// A header-only WAV file with no samples: enough for the headless audio device to load.
inline std::string silentWav() {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + u32(36) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) +
           u16(16) + "data" + u32(0);
}

/// A runtime on the headless device, with an asset folder of its own and the pointer at hand.
class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() {
        auto dev = std::make_unique<platform::HeadlessDevice>();
        device = dev.get();
        platform::RuntimeOptions options;
        options.assetDir = assets.path();
        options.storageDir = storage.path();
        runtime = std::make_unique<platform::Runtime>(std::move(dev), options);
    }
    ~HeadlessTest() override {
        // The display and the sounds go before the runtime they may still reach.
        mSounds.reset();
        stage().removeChildren();
    }

    platform::Stage& stage() { return runtime->stage(); }
    platform::AssetLibrary& library() { return runtime->library(); }

    /// Loads library XML text (templates for the test).
    void loadLibrary(const std::string& xml) { library().loadText(xml, "test.xml", assets.path()); }
    /// A fresh clip of a template the test loaded.
    std::shared_ptr<platform::MovieClip> make(const std::string& name) { return library().require(name); }
    /// A fresh clip of `name`, added to the stage at (x, y).
    std::shared_ptr<platform::MovieClip> place(const std::string& name, double x, double y) {
        auto clip = make(name);
        clip->setX(x);
        clip->setY(y);
        stage().addChild(clip);
        return clip;
    }

    // Pointer input at stage coordinates, as the back end delivers it.
    void press(double x, double y) { stage().handlePointerDown(x, y); }
    void move(double x, double y) { stage().handlePointerMove(x, y); }
    void release(double x, double y) { stage().handlePointerUp(x, y); }
    void click(double x, double y) {
        press(x, y);
        release(x, y);
    }
    /// The centre of a node's bounds in stage coordinates.
    platform::Point centreOf(const platform::DisplayObject& node) const {
        auto b = node.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void clickNode(const platform::DisplayObject& node) {
        auto c = centreOf(node);
        click(c.x, c.y);
    }
    void pressNode(const platform::DisplayObject& node) {
        auto c = centreOf(node);
        press(c.x, c.y);
    }
    /// `n` frame ticks at the stage's frame rate.
    void ticks(int n) { platform::stepTicks(*runtime, *device, n); }

    /// A sound manager with "clickButton" registered, made on first use.
    platform::SoundManager& sounds() {
        if (!mSounds) {
            assets.write("sounds/click.wav", silentWav());
            mSounds = std::make_unique<platform::SoundManager>();
            if (!mSounds->addExternalSound("sounds/click.wav", "clickButton")) {
                ADD_FAILURE() << "the click sound did not register";
            }
        }
        return *mSounds;
    }
    /// The names of the sounds played so far, in order.
    std::vector<std::string> playedSounds() const {
        std::vector<std::string> out;
        for (const auto& r : device->headlessAudio().records()) {
            if (r.kind == platform::SoundRecord::Kind::Play) out.push_back(r.label);
        }
        return out;
    }

    TempDir assets;
    TempDir storage;
    platform::HeadlessDevice* device = nullptr;
    std::unique_ptr<platform::Runtime> runtime;

private:
    std::unique_ptr<platform::SoundManager> mSounds;
};

}  // namespace luTest
