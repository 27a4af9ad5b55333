// The running platform: owns the stage and services, and runs the frame tick.
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "platform/assets/AssetFolder.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/services/Timer.h"

namespace platform {

Runtime* Runtime::sCurrent = nullptr;

namespace {

// Members in the order they registered. Adding and removing cost O(1): a removal only forgets
// the member's serial, and the entries left behind are dropped when the next tick walks the list.
template <class T>
class Registry {
public:
    void add(T* item) {
        if (mSerials.count(item)) return;
        mSerials[item] = ++mNextSerial;
        mEntries.push_back({item, item->lifetimeToken(), mNextSerial});
    }
    void remove(T* item) { mSerials.erase(item); }
    bool empty() const { return mSerials.empty(); }
    /// True when `pred` holds for a member.
    template <class Pred>
    bool any(Pred pred) const {
        for (const auto& [item, serial] : mSerials) {
            if (pred(*item)) return true;
        }
        return false;
    }
    void clear() {
        mSerials.clear();
        mEntries.clear();
    }
    /// The live members now, for one walk; later changes do not affect it.
    std::vector<std::pair<T*, std::weak_ptr<const void>>> snapshot() {
        std::vector<std::pair<T*, std::weak_ptr<const void>>> out;
        out.reserve(mSerials.size());
        size_t kept = 0;
        for (size_t i = 0; i < mEntries.size(); ++i) {
            Entry& e = mEntries[i];
            auto it = mSerials.find(e.item);
            if (it == mSerials.end() || it->second != e.serial) continue;
            out.emplace_back(e.item, e.alive);
            if (kept != i) mEntries[kept] = std::move(e);  // a self-move would empty the token
            ++kept;
        }
        mEntries.resize(kept);
        return out;
    }

private:
    struct Entry {
        T* item;
        std::weak_ptr<const void> alive;
        uint64_t serial;
    };
    std::vector<Entry> mEntries;
    std::unordered_map<const T*, uint64_t> mSerials;
    uint64_t mNextSerial = 0;
};
}  // namespace

struct Runtime::Registries {
    Registry<DisplayObject> enterFrame;
    Registry<MovieClip> playing;
};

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

void Application::requestClose() {
    if (mExiting) return;
    Event closing(Event::CLOSING, false, true);
    dispatchEvent(closing);
    if (!closing.isDefaultPrevented()) exit();
}

void Application::exit(int status) {
    if (mExitStatus == 0) mExitStatus = status;
    if (!mExiting) {
        mExiting = true;
        dispatchEvent(Event(Event::EXITING));
    }
    mDevice.requestQuit();
}

// ---- Runtime ----

Runtime::Runtime(std::unique_ptr<Device> device, RuntimeOptions options)
    : mOptions(std::move(options)), mDevice(std::move(device)),
      mRegistries(std::make_unique<Registries>()) {
    if (sCurrent) throw std::logic_error("a platform runtime is already running");
    if (!mDevice) throw std::invalid_argument("the runtime needs a device");
    mStage = std::make_shared<Stage>(mOptions.designWidth, mOptions.designHeight);
    Device* dev = mDevice.get();
    mStage->onFrameRateChanged = [dev](double fps) { dev->setFrameRate(fps); };
    mApplication = std::make_unique<Application>(*mDevice, mOptions.version);
    mStorage = std::make_unique<Storage>(mOptions.storageDir.empty() ? std::filesystem::current_path() / "storage"
                                                                     : mOptions.storageDir);
    mLibrary = std::make_unique<AssetLibrary>();
    mAssets = mDevice->openAssets(mOptions.assetDir);
    // Last, so that a failed construction leaves no dangling current runtime.
    makeCurrent(this);
}

Runtime::~Runtime() {
    // Nodes and clips that die with the stage must not reach back into a runtime half gone.
    mRegistries->enterFrame.clear();
    mRegistries->playing.clear();
    mTweens.clear();
    mTimers.clear();
    mPosted.clear();
    makeCurrent(nullptr);
    mStage.reset();
    mLibrary.reset();
}

Runtime& Runtime::current() {
    if (!sCurrent) throw std::logic_error("no platform runtime is running");
    return *sCurrent;
}

bool Runtime::exists() { return sCurrent != nullptr; }

void Runtime::makeCurrent(Runtime* runtime) {
    sCurrent = runtime;
    DisplayHost::setCurrent(runtime);
    ServiceHost::setCurrent(runtime);
}

void Runtime::post(std::function<void()> fn) { mPosted.push_back(std::move(fn)); }

void Runtime::tick() {
    ++mTicks;

    // Notices posted during this tick wait for the next one.
    auto posted = std::move(mPosted);
    mPosted.clear();
    for (auto& fn : posted) fn();

    double now = getTimer();
    fireDueTimers(now);

    auto tweens = mTweens;
    for (const auto& t : tweens) {
        if (t->update(now)) continue;
        auto it = std::find(mTweens.begin(), mTweens.end(), t);
        if (it != mTweens.end()) mTweens.erase(it);
    }

    // A clip off the display (taken off, or never shown) holds its frame until it is back.
    auto playing = mRegistries->playing.snapshot();
    for (const auto& [clip, alive] : playing) {
        if (!alive.expired() && clip->stage()) clip->advanceTimeline();
    }

    // Every node that listens, on the display or off it, in the order they subscribed.
    auto listeners = mRegistries->enterFrame.snapshot();
    for (const auto& [node, alive] : listeners) {
        if (alive.expired()) continue;
        auto held = node->weak_from_this().lock();  // a listener may drop the node's last owner
        node->dispatchEvent(Event(Event::ENTER_FRAME));
    }
}

bool Runtime::hasFrameWork() const {
    if (!mPosted.empty() || !mTweens.empty() || !mRegistries->enterFrame.empty()) return true;
    return mRegistries->playing.any([](const MovieClip& clip) { return clip.stage() != nullptr; });
}

double Runtime::nextTimerDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const Timer* timer : mTimers) due = std::min(due, timer->dueTime());
    return due;
}

void Runtime::fireDueTimers(double now) {
    // In the order they fall due; a listener may stop, restart or destroy any timer.
    std::vector<std::pair<Timer*, std::weak_ptr<const void>>> due;
    for (Timer* timer : mTimers) {
        if (timer->dueTime() <= now) due.emplace_back(timer, timer->lifetimeToken());
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first->dueTime() < b.first->dueTime(); });
    for (const auto& [timer, alive] : due) {
        if (alive.expired() || !timer->running() || timer->dueTime() > now) continue;
        timer->fire(now);
    }
}

void Runtime::registerTimer(Timer* timer) {
    if (std::find(mTimers.begin(), mTimers.end(), timer) == mTimers.end()) mTimers.push_back(timer);
}

void Runtime::unregisterTimer(Timer* timer) { std::erase(mTimers, timer); }

void Runtime::registerEnterFrame(DisplayObject* node) { mRegistries->enterFrame.add(node); }
void Runtime::unregisterEnterFrame(DisplayObject* node) { mRegistries->enterFrame.remove(node); }
void Runtime::registerPlaying(MovieClip* clip) { mRegistries->playing.add(clip); }
void Runtime::unregisterPlaying(MovieClip* clip) { mRegistries->playing.remove(clip); }

void Runtime::addTween(std::shared_ptr<Tween> tween) {
    if (tween) mTweens.push_back(std::move(tween));
}

}  // namespace platform
