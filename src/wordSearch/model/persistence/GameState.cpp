// The settings and statistics store and the file handling that the other stores reuse.
#include "wordSearch/model/persistence/GameState.h"

#include "libs/amf3/Writer.h"

namespace wordSearch {

GameState::GameState(base::StoreFolder& folder, std::shared_ptr<const pugi::xml_document> document, FrameTicks* ticks)
    : GameState(folder, std::move(document), ticks, Deferred{}) {
    start();
}

GameState::GameState(base::StoreFolder& folder, std::shared_ptr<const pugi::xml_document> document, FrameTicks* ticks,
                     Deferred)
    : mXML(std::move(document)), mFolder(folder), mTicks(ticks) {}

GameState::~GameState() { *mAlive = false; }

void GameState::start() {
    reset();
    load();
}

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

void GameState::cleanup() { mStates = amf3::Object{}; }

std::string GameState::getBaseFilename() const { return "wordSearch.dat"; }

std::string GameState::getFilename() {
    mFilename = getBaseFilename() + VERSION;
    return mFilename;
}

bool GameState::acceptsRecord(const amf3::Object&) const { return true; }

std::string GameState::encodeRecord() const { return amf3::encode(mStates); }

std::optional<amf3::Object> GameState::readRecord(const std::string& name, bool& damaged) {
    damaged = false;
    if (!mFolder.exists(name)) return std::nullopt;
    damaged = true;
    std::optional<std::string> bytes = mFolder.read(name);
    if (!bytes) return std::nullopt;
    try {
        amf3::Value value = amf3::decode(*bytes, {}, beginTexts());
        amf3::Object* record = value.object();
        if (record && acceptsRecord(*record)) {
            damaged = false;
            return std::move(*record);
        }
    } catch (const amf3::Error&) {
        // Nothing is reported to the player; the file is kept aside at load.
    }
    dropTexts();
    return std::nullopt;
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
    if (!mFolder.exists(name)) {
        mDamagedFile.reset();
        return true;
    }
    // The storage names the copy NAME.damaged-YYYYMMDD-HHMMSS and never replaces an earlier one.
    std::optional<std::string> kept = mFolder.keepAside(name, ".damaged");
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
    // The folder replaces the file atomically; on failure the previous file is untouched
    // and the record is written again at the next save.
    if (!mFolder.write(name, bytes)) return fail(mFolder.lastError());
    saved();
    return true;
}

void GameState::saveSoon() {
    if (!mTicks) {
        save();
        return;
    }
    if (mSaveSoonPending) return;
    mSaveSoonPending = true;
    mTicks->post([this, alive = mAlive] {
        if (*alive) onSaveSoonTick();
    });
}

void GameState::onSaveSoonTick() {
    mSaveSoonPending = false;
    const double now = mTicks->milliseconds();
    if (now - mLastChoiceSave < CHOICE_SAVE_INTERVAL_MILISECONDS) {
        saveSoon();  // looked at again next tick
        return;
    }
    mLastChoiceSave = now;
    save();
}

}  // namespace wordSearch
