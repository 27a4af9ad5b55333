// The settings and statistics store and the file handling that the other stores reuse.
#include "wordSearch/persistence/GameState.h"

#include "libs/amf3/Reader.h"
#include "libs/amf3/Writer.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/Edition.h"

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
    if (const amf3::Value* v = mStates.find(key)) return *v;
    return getDefault(key);
}

void GameState::setState(const std::string& key, amf3::Value value) { mStates.set(key, std::move(value)); }

amf3::Value GameState::getDefault(const std::string& key) const {
    if (key == STATE_WORD_DIRECTIONS_ARRAY) return amf3::Value::strings({"E", "S", "NE", "SE"});
    return amf3::Value(nullptr);
}

void GameState::reset() {
    cleanup();
    const int gridSide = kIsLiteEdition ? 9 : 12;
    mStates = amf3::Object{
        {STATE_OF_SOUND_VOLUME, 1},
        {STATE_OF_MUSIC_VOLUME, 0.2},
        {SOUND_IS_ON, true},
        {STATE_NUMBER_OF_ROWS, gridSide},
        {STATE_NUMBER_OF_COLUMNS, gridSide},
        {STATE_WORD_DENSITY, 12},
        {STATE_WORD_DIRECTIONS_ARRAY, amf3::Value::strings({"E", "S", "NE", "SE"})},
        {STATE_TEXT_COLOR, "000000"},
        {STATE_GRID_COLOR, "nonec1"},
        {STATE_GRID_TINT, "0"},
        {STATE_TILE_SET_NAME, "Tile"},
        {STATE_HIGHLIGHTER_NAME, "Highlighter"},
        {STATE_HIGHLIGHT_LINER_NAME, "Highlighter"},
        {STATE_DIM_IS_ON, false},
        {STATE_IS_FIRST_TIME, true},
        {STATE_HAS_SHOWN_SCROLL_TOOLTIP_HELP, false},
        {STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 0},
        {STATE_TOTAL_NUMBER_OF_SECONDS_PLAYING, 0},
        {STATE_TOTAL_NUMBER_OF_WORDS_EVER_FOUND_INCLUDING_DUPLICATES, 0},
        {STATE_SPEED, 0},
        {STATE_NEWEST_WORDS_ARRAY, amf3::Array{}},
        {STATE_HAS_TRANSFERRED_FROM_BASE_VERSION, false},
        {STATE_ADS_ENABLED, false},
    };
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

bool GameState::saveAllowed() const {
    return getState(STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber() > 0;
}

bool GameState::acceptsRecord(const amf3::Object&) const { return true; }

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
    if (std::optional<amf3::Object> record = readRecord(name, damaged)) {
        mStates = std::move(*record);
        mDamagedFile.reset();
    } else if (damaged) {
        mDamagedFile = name;
    } else {
        restoreFromBaseSaveData();
    }
}

void GameState::restoreFromBaseSaveData() {
    const std::string base = getBaseFilename();
    if (!base.empty()) {
        bool damaged = false;
        if (std::optional<amf3::Object> record = readRecord(base, damaged)) mStates = std::move(*record);
    }
    setState(STATE_HAS_TRANSFERRED_FROM_BASE_VERSION, true);
}

bool GameState::keepDamagedFile(const std::string& name) {
    if (mDamagedFile != name) return true;
    if (!mStorage.exists(name)) {
        mDamagedFile.reset();
        return true;
    }
    // The storage names the copy by the time and never replaces an earlier one.
    std::optional<std::string> kept = mStorage.keepAside(name, DAMAGED_SUFFIX);
    if (!kept) return false;
    mDamagedFile.reset();
    return true;
}

void GameState::save() {
    if (!saveAllowed()) return;
    const std::string name = getFilename();
    if (!keepDamagedFile(name)) return;
    std::string bytes;
    try {
        bytes = amf3::encode(amf3::Value(mStates));
    } catch (const amf3::Error&) {
        return;  // a value the format cannot hold; the previous file stays
    }
    // Storage::write replaces the file atomically; on failure the previous file is untouched
    // and the record is written again at the next save.
    mStorage.write(name, bytes);
}

}  // namespace wordSearch
