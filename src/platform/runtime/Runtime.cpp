// The running platform: owns the stage and services, and runs the frame tick.
#include "platform/runtime/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "platform/assets/AssetLibrary.h"
#include "platform/display/MovieClip.h"

namespace platform {

Runtime* Runtime::sCurrent = nullptr;

namespace {
std::filesystem::path defaultStorageDir() {
    // SDL creates the folder; without it (no home folder) the working folder keeps the files.
    if (char* pref = SDL_GetPrefPath("lu", "wordSearch")) {
        std::filesystem::path dir(pref);
        SDL_free(pref);
        return dir;
    }
    return std::filesystem::current_path() / "storage";
}

template <class T>
void removeEntry(std::vector<std::pair<T*, std::weak_ptr<const void>>>& list, T* item) {
    auto it = std::find_if(list.begin(), list.end(), [item](const auto& e) { return e.first == item; });
    if (it != list.end()) list.erase(it);
}

template <class T>
void addEntry(std::vector<std::pair<T*, std::weak_ptr<const void>>>& list, T* item) {
    if (std::none_of(list.begin(), list.end(), [item](const auto& e) { return e.first == item; })) {
        list.emplace_back(item, item->lifetimeToken());
    }
}
}  // namespace

// ---- Application ----

void Application::handleActivate() {
    mActive = true;
    dispatchEvent(Event(Event::ACTIVATE));
    if (Runtime::exists()) Runtime::current().stage().handleActivate();
}

void Application::handleDeactivate() {
    mActive = false;
    dispatchEvent(Event(Event::DEACTIVATE));
    if (Runtime::exists()) Runtime::current().stage().handleDeactivate();
}

void Application::exit() {
    if (!mExiting) {
        mExiting = true;
        dispatchEvent(Event(Event::EXITING));
    }
    mDevice.requestQuit();
}

// ---- Runtime ----

Runtime::Runtime(std::unique_ptr<Device> device, RuntimeOptions options)
    : mOptions(std::move(options)), mDevice(std::move(device)), mRandom(mOptions.seed) {
    if (sCurrent) throw std::logic_error("a platform runtime is already running");
    if (!mDevice) throw std::invalid_argument("the runtime needs a device");
    sCurrent = this;
    mStage = std::make_shared<Stage>(mOptions.designWidth, mOptions.designHeight);
    Device* dev = mDevice.get();
    mStage->onFrameRateChanged = [dev](double fps) { dev->setFrameRate(fps); };
    mApplication = std::make_unique<Application>(*mDevice, mOptions.version);
    mStorage = std::make_unique<Storage>(mOptions.storageDir.empty() ? defaultStorageDir()
                                                                     : mOptions.storageDir);
    mLibrary = std::make_unique<AssetLibrary>();
}

Runtime::~Runtime() {
    // Nodes and clips that die with the stage must not reach back into a runtime half gone.
    mEnterFrame.clear();
    mPlaying.clear();
    mTweens.clear();
    mPosted.clear();
    sCurrent = nullptr;
    mStage.reset();
    mLibrary.reset();
}

Runtime& Runtime::current() {
    if (!sCurrent) throw std::logic_error("no platform runtime is running");
    return *sCurrent;
}

bool Runtime::exists() { return sCurrent != nullptr; }

void Runtime::post(std::function<void()> fn) { mPosted.push_back(std::move(fn)); }

void Runtime::tick() {
    ++mTicks;

    // Notices posted during this tick wait for the next one.
    auto posted = std::move(mPosted);
    mPosted.clear();
    for (auto& fn : posted) fn();

    double now = getTimer();
    auto tweens = mTweens;
    for (const auto& t : tweens) {
        if (t->update(now)) continue;
        auto it = std::find(mTweens.begin(), mTweens.end(), t);
        if (it != mTweens.end()) mTweens.erase(it);
    }

    auto playing = mPlaying;
    for (const auto& [clip, alive] : playing) {
        if (!alive.expired()) clip->advanceTimeline();
    }

    // Every node that listens, on the display or off it, in the order they subscribed.
    auto listeners = mEnterFrame;
    for (const auto& [node, alive] : listeners) {
        if (alive.expired()) continue;
        auto held = node->weak_from_this().lock();
        node->dispatchEvent(Event(Event::ENTER_FRAME));
    }
}

void Runtime::registerEnterFrame(DisplayObject* node) { addEntry(mEnterFrame, node); }
void Runtime::unregisterEnterFrame(DisplayObject* node) { removeEntry(mEnterFrame, node); }
void Runtime::registerPlaying(MovieClip* clip) { addEntry(mPlaying, clip); }
void Runtime::unregisterPlaying(MovieClip* clip) { removeEntry(mPlaying, clip); }

void Runtime::addTween(std::shared_ptr<Tween> tween) {
    if (tween) mTweens.push_back(std::move(tween));
}

}  // namespace platform
