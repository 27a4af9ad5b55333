// A runtime on the headless device with a tiny scene, shared by the headless tests.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Graphics.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/runtime/Runtime.h"

namespace headlessTest {

/// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ws-headless-XXXXXX").string();
        mPath = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    const std::filesystem::path& path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

/// Two labelled frames, "up" and "down"; the frames change nothing but the frame number.
class UpDownTimeline : public platform::Timeline {
public:
    int totalFrames() const override { return 2; }
    const std::vector<platform::FrameLabel>& labels() const override { return mLabels; }
    void apply(platform::MovieClip&, int) const override {}

private:
    std::vector<platform::FrameLabel> mLabels{{"up", 1}, {"down", 2}};
};

/// A runtime on a headless device whose handle the test keeps.
struct HeadlessRuntime {
    explicit HeadlessRuntime(platform::HeadlessConfig config = {}) {
        auto dev = std::make_unique<platform::HeadlessDevice>(std::move(config));
        device = dev.get();
        platform::RuntimeOptions options;
        options.assetDir = WS_TEST_ASSET_DIR;
        options.storageDir = storage.path();
        runtime = std::make_unique<platform::Runtime>(std::move(dev), options);
    }
    platform::Stage& stage() { return runtime->stage(); }

    TempDir storage;
    platform::HeadlessDevice* device = nullptr;
    std::unique_ptr<platform::Runtime> runtime;
};

/// A filled rectangle as a sprite, at (x, y) in its parent.
inline platform::SpritePtr box(const std::string& name, double x, double y, double w, double h,
                               uint32_t color) {
    auto s = std::make_shared<platform::Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    s->graphics().beginFill(color);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

}  // namespace headlessTest
