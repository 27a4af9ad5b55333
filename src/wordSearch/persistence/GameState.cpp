// The settings and statistics store and the file handling that the other stores reuse.
#include "wordSearch/persistence/GameState.h"

#include "libs/amf3/Reader.h"
#include "libs/amf3/Writer.h"
#include "platform/runtime/Runtime.h"

namespace wordSearch {

platform::EventDispatcher* GameState::applicationExitNotices() {
    return platform::Runtime::exists() ? &platform::Runtime::current().application() : nullptr;
}

GameState::GameState(platform::Storage& storage, std::shared_ptr<const pugi::xml_document> document,
                     platform::EventDispatcher* exitNotices)
    : GameState(storage, std::move(document), exitNotices, Deferred{}) {
    start();
}

GameState::GameState(platform::Storage& storage, std::shared_ptr<const pugi::xml_document> document,
                     platform::EventDispatcher* exitNotices, Deferred)
    : mXML(std::move(document)), mStorage(storage), mExitNotices(exitNotices) {}

GameState::~GameState() {
    if (mExitNotices && !mExitNoticesAlive.expired()) {
        mExitNotices->removeEventListener(platform::Event::EXITING,
                                          platform::Listener(this, &GameState::onExiting));
    }
}

void GameState::start() {
    reset();
    // Registered directly on the source, not through listenToEvent, so that reset()'s cleanup
    // leaves it in place for the whole life of the store.
    if (mExitNotices) {
        mExitNoticesAlive = mExitNotices->lifetimeToken();
        mExitNotices->addEventListener(platform::Event::EXITING,
                                       platform::Listener(this, &GameState::onExiting));
    }
    load();
}

void GameState::onExiting(platform::Event&) { save(); }

amf3::Value GameState::getState(const std::string& key) const {
    const amf3::Value* stored = mStates.find(key);
    if (const SettingsRegistry::Setting* setting = settingOf(key)) return SettingsRegistry::validated(*setting, stored);
    if (stored) return *stored;
    return getDefault(key);
}

void GameState::setState(const std::string& key, amf3::Value value) {
    const SettingsRegistry::Setting* setting = settingOf(key);
    const bool changedChoice = setting && setting->choice && !(getState(key) == value);
    mStates.set(key, std::move(value));
    if (changedChoice) saveSoon();
}

amf3::Value GameState::getDefault(const std::string& key) const {
    if (const SettingsRegistry::Setting* setting = settingOf(key)) return setting->defaultValue;
    return amf3::Value(nullptr);
}

const SettingsRegistry::Setting* GameState::settingOf(const std::string& key) const {
    return SettingsRegistry::find(key);
}

void GameState::reset() {
    cleanup();
    mStates = SettingsRegistry::defaults();
}

void GameState::cleanup() {
    lu::ControlledEventDispatcher::cleanup();
    mStates = amf3::Object{};
}

std::string GameState::getBaseFilename() const { return "wordSearch.dat"; }

std::string GameState::getFilename() {
    mFilename = getBaseFilename() + VERSION;
    return mFilename;
}

bool GameState::acceptsRecord(const amf3::Object&) const { return true; }

std::string GameState::encodeRecord() const { return amf3::encode(mStates); }

std::optional<amf3::Object> GameState::readRecord(const std::string& name, bool& damaged) const {
    damaged = false;
    if (!mStorage.exists(name)) return std::nullopt;
    damaged = true;
    std::optional<std::string> bytes = mStorage.read(name);
    if (!bytes) return std::nullopt;
    try {
        amf3::Value value = amf3::decode(*bytes);
        amf3::Object* record = value.object();
        if (!record || !acceptsRecord(*record)) return std::nullopt;
        damaged = false;
        return std::move(*record);
    } catch (const amf3::Error&) {
        // Nothing is reported to the player; the file is kept aside at the next save.
        return std::nullopt;
    }
}

void GameState::load() {
    const std::string name = getFilename();
    bool damaged = false;
    mKeptDamagedCopy.reset();
    mDamagedFile.reset();
    mCurrentFileDamaged = false;
    mCurrentFileMissing = false;
    if (std::optional<amf3::Object> record = readRecord(name, damaged)) {
        mStates = std::move(*record);
        normalizeRecord();
    } else if (damaged) {
        // Kept aside at once, so that the title screen can say where it went.
        mCurrentFileDamaged = true;
        mDamagedFile = name;
        keepDamagedFile(name);
    } else {
        mCurrentFileMissing = true;
        restoreFromBaseSaveData();
    }
}

void GameState::normalizeRecord() {
    // Once, at load: later reads are cheap (a list of 200,000 directions becomes at most eight)
    // and the next save writes values the game accepts.
    for (amf3::Member& member : mStates.members) {
        if (const SettingsRegistry::Setting* setting = settingOf(member.name))
            member.value = SettingsRegistry::validated(*setting, &member.value);
    }
}

void GameState::restoreFromBaseSaveData() {
    const std::string base = getBaseFilename();
    if (!base.empty()) {
        bool damaged = false;
        if (std::optional<amf3::Object> record = readRecord(base, damaged)) {
            mStates = std::move(*record);
            normalizeRecord();
        }
    }
    setState(STATE_HAS_TRANSFERRED_FROM_BASE_VERSION, true);
}

bool GameState::keepDamagedFile(const std::string& name) {
    if (mDamagedFile != name) return true;
    if (!mStorage.exists(name)) {
        mDamagedFile.reset();
        return true;
    }
    // The storage names the copy NAME.damaged-YYYYMMDD-HHMMSS and never replaces an earlier one.
    std::optional<std::string> kept = mStorage.keepAside(name, ".damaged");
    if (!kept) return false;
    mKeptDamagedCopy = std::move(kept);
    mDamagedFile.reset();
    return true;
}

bool GameState::save() {
    const std::string name = getFilename();
    auto fail = [&](const std::string& reason) {
        if (mSaveFailed) mSaveFailed(name, reason);
        return false;
    };
    if (!keepDamagedFile(name)) return fail("the unreadable file could not be kept aside");
    std::string bytes;
    try {
        bytes = encodeRecord();
    } catch (const amf3::Error& e) {
        return fail(e.what());  // a value the format cannot hold; the previous file stays
    }
    // Storage::write replaces the file atomically; on failure the previous file is untouched
    // and the record is written again at the next save.
    if (!mStorage.write(name, bytes)) return fail(mStorage.lastError());
    return true;
}

void GameState::saveSoon() {
    if (!platform::Runtime::exists()) {
        save();
        return;
    }
    if (mSaveSoonPending) return;
    mSaveSoonPending = true;
    std::weak_ptr<const void> alive = lifetimeToken();
    platform::Runtime::current().post([this, alive] {
        if (!alive.expired()) onSaveSoonTick();
    });
}

void GameState::onSaveSoonTick() {
    mSaveSoonPending = false;
    const double now = platform::getTimer();
    if (now - mLastChoiceSave < CHOICE_SAVE_INTERVAL_MILISECONDS) {
        saveSoon();  // looked at again next tick
        return;
    }
    mLastChoiceSave = now;
    save();
}

}  // namespace wordSearch
