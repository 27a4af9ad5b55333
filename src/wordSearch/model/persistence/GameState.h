// The settings and statistics store, and the file handling shared by every store: one AMF3
// record per file in the storage folder, the one-time takeover of the earlier version's file,
// atomic saves, damaged files kept aside instead of overwritten, and failures reported.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/StoreFolder.h"
#include "libs/amf3/Reader.h"
#include "libs/amf3/Value.h"
#include "wordSearch/model/persistence/SettingsRegistry.h"
#include "wordSearch/model/services/Clock.h"

namespace pugi {
class xml_document;
}

namespace wordSearch {

/// Key/value record of the player's settings and lifetime statistics, kept in
/// "wordSearch.dat1.1.dat". Every value read passes through the SettingsRegistry; a choice of
/// the player is written soon after it is made. The game saves every store on the platform's
/// exit notice.
class GameState {
public:
    /// The version suffix of the current file's name.
    static constexpr const char* VERSION = "1.1.dat";
    /// Least time between two writes caused by the player's choices (a slider drag makes many).
    static constexpr double CHOICE_SAVE_INTERVAL_MILISECONDS = 500;
    /// Called with the file's name and the reason when a save cannot be written.
    using SaveFailureHandler = std::function<void(const std::string& file, const std::string& reason)>;

    static constexpr const char* STATE_OF_SOUND_VOLUME = "soundVolume";
    static constexpr const char* STATE_OF_MUSIC_VOLUME = "musicVolume";
    static constexpr const char* SOUND_IS_ON = "soundIsOn";
    static constexpr const char* STATE_NUMBER_OF_ROWS = "numOfRows";
    static constexpr const char* STATE_NUMBER_OF_COLUMNS = "numOfColumns";
    static constexpr const char* STATE_WORD_DENSITY = "wordDensity";
    static constexpr const char* STATE_WORD_DIRECTIONS_ARRAY = "wordDirectionsArray";
    static constexpr const char* STATE_TEXT_COLOR = "textColor";
    static constexpr const char* STATE_GRID_COLOR = "gridColor";
    static constexpr const char* STATE_GRID_TINT = "gridTint";
    static constexpr const char* STATE_TILE_SET_NAME = "tileSetName";
    static constexpr const char* STATE_HIGHLIGHTER_NAME = "highlighterName";
    static constexpr const char* STATE_HIGHLIGHT_LINER_NAME = "highlightLinerName";
    static constexpr const char* STATE_HIGHLIGHT_SET_NAME = "highlightSetName";
    static constexpr const char* STATE_DIM_IS_ON = "isDimOn";
    static constexpr const char* STATE_IS_FIRST_TIME = "isFirstTime";
    static constexpr const char* STATE_HAS_SHOWN_SCROLL_TOOLTIP_HELP = "hasShownScrollTooltipHelp";
    static constexpr const char* STATE_TOTAL_NUMBER_OF_GAMES_PLAYED = "totalNumberOfGamesPlayed";
    static constexpr const char* STATE_TOTAL_NUMBER_OF_SECONDS_PLAYING = "totalNumberOfSecondsPlaying";
    static constexpr const char* STATE_TOTAL_NUMBER_OF_WORDS_EVER_FOUND_INCLUDING_DUPLICATES =
        "totalNumberOfWordsEverFoundIncludingDuplicates";
    static constexpr const char* STATE_SPEED = "speed";
    static constexpr const char* STATE_NEWEST_WORDS_ARRAY = "newestWordsArray";
    static constexpr const char* STATE_HAS_TRANSFERRED_FROM_BASE_VERSION = "hasTransferredFromBaseVersion";
    static constexpr const char* STATE_ADS_ENABLED = "adsEnabled";
    // ---- Added with the player's own word lists (not written by reset(); absent reads as 0) ----
    /// The word source of new boards: 0 the built-in dictionary, 1..10 a kept list's slot.
    static constexpr const char* STATE_WORD_SOURCE = "wordSource";
    // ---- Added with the commit of a completed game (not written by reset(); absent: none) ----
    /// The new words of counted games that the history file may not hold yet, one list a game
    /// in the order the history appends them (PendingWords); absent once they are all there.
    static constexpr const char* STATE_HISTORY_WORDS_PENDING = "historyWordsPending";
    // ---- Added with the board of the day and its streaks (not written by reset(); a record
    // without them has no day played) ----
    static constexpr const char* STATE_DAILY_DAYS_PLAYED = "dailyDaysPlayed";
    /// Consecutive days done, up to and with the last day done.
    static constexpr const char* STATE_DAILY_STREAK = "dailyStreak";
    static constexpr const char* STATE_DAILY_LONGEST_STREAK = "dailyLongestStreak";
    /// The last day whose board was done (YYYY-MM-DD), and its time in seconds.
    static constexpr const char* STATE_DAILY_LAST_DAY = "dailyLastDay";
    static constexpr const char* STATE_DAILY_LAST_SECONDS = "dailyLastSeconds";
    static constexpr const char* STATE_DAILY_BEST_SECONDS = "dailyBestSeconds";
    // ---- Added with words from either end (not written by reset(); absent reads as false) ----
    /// A straight run that spells a listed word from its last letter to its first is a find too.
    static constexpr const char* STATE_WORDS_FROM_EITHER_END = "wordsFromEitherEnd";
    // ---- Added with themed boards (not written by reset(); absent reads as none) ----
    /// The theme new boards are dealt from, by its name ("animals"); none or a theme the game
    /// does not have: the word source above. Choosing a list or the built-in words clears it.
    static constexpr const char* STATE_WORD_THEME = "wordTheme";

    /// Keeps `document`, writes the defaults and loads the file from `folder`. The player's
    /// choices are saved at a later tick of `ticks`; without it, at once.
    explicit GameState(base::StoreFolder& folder, std::shared_ptr<const pugi::xml_document> document = nullptr,
                       FrameTicks* ticks = nullptr);
    virtual ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    /// The value stored under `key` as the registry accepts it (a value it refuses, or none
    /// stored, gives the setting's default); a key the registry does not know is answered as
    /// stored, otherwise getDefault(key).
    amf3::Value getState(const std::string& key) const;
    /// Stores `value` under `key`. A changed choice of the player is written soon after
    /// (saveSoon); anything else waits for save().
    void setState(const std::string& key, amf3::Value value);
    /// Forgets `key`: the record no longer holds it (the next save writes it without).
    void removeState(const std::string& key) { mStates.remove(key); }
    /// The answer for a key the record does not hold: the registry's default, none for a key
    /// it does not know.
    virtual amf3::Value getDefault(const std::string& key) const;

    /// Writes the record to the current file; false when it cannot be written, in which case
    /// the failure handler is told and the record stays in memory for the next save.
    bool save();
    /// Saves at the next frame tick, at most once per CHOICE_SAVE_INTERVAL_MILISECONDS (at once
    /// without frame ticks).
    void saveSoon();
    /// Replaces the record with the current file's; runs restoreFromBaseSaveData() when the
    /// file does not exist. A file that cannot be read leaves the record as it is.
    virtual void load();
    /// Replaces the record with the earlier version's file's, when that reads; then sets
    /// "hasTransferredFromBaseVersion" to true in every case.
    virtual void restoreFromBaseSaveData();
    /// cleanup(), then the defaults.
    virtual void reset();

    /// The current file's name: the base name followed by VERSION. Remembered in mFilename.
    virtual std::string getFilename();
    /// The earlier version's file name; empty when the store has none.
    virtual std::string getBaseFilename() const;

    /// Drops the record.
    virtual void cleanup();

    /// What the store holds, as the player would call it ("settings and statistics").
    virtual std::string contents() const { return "settings and statistics"; }
    /// The name under which the last load kept an unreadable current file, or nullopt.
    const std::optional<std::string>& keptDamagedCopy() const { return mKeptDamagedCopy; }
    /// True when the last load found the current file present but unreadable.
    bool currentFileDamaged() const { return mCurrentFileDamaged; }
    /// True when the last load found no current file (and took the earlier version's, if any).
    bool currentFileWasMissing() const { return mCurrentFileMissing; }
    /// Who is told when a save cannot be written (kept across reset()).
    void setSaveFailureHandler(SaveFailureHandler handler) { mSaveFailed = std::move(handler); }

protected:
    /// Chooses a constructor that does not reset or load: stores built on this one do that from
    /// their own constructor, through start(), so that their own overrides run.
    struct Deferred {};
    GameState(base::StoreFolder& folder, std::shared_ptr<const pugi::xml_document> document, FrameTicks* ticks,
              Deferred);
    /// reset(), then load(): the construction sequence of every store.
    void start();

    /// The registry's entry for `key` in this store, or null (the other stores have none).
    virtual const SettingsRegistry::Setting* settingOf(const std::string& key) const;
    /// True when a record read from a file is one this store can use; any other record is
    /// treated as an unreadable file.
    virtual bool acceptsRecord(const amf3::Object& record) const;
    /// The bytes a save writes: the record as one AMF3 value.
    virtual std::string encodeRecord() const;
    /// Reads `name` as a record: nullopt when it is missing (`damaged` false) or cannot be read
    /// or used (`damaged` true).
    std::optional<amf3::Object> readRecord(const std::string& name, bool& damaged);
    /// Where a record being read may send the texts of one long list of its own, instead of
    /// building them as values (the history's words); null: nowhere.
    virtual amf3::TextsSink* beginTexts() { return nullptr; }
    /// The record being read was refused: what beginTexts() received is dropped.
    virtual void dropTexts() {}
    /// Called after every save that wrote the file.
    virtual void saved() {}
    amf3::Object mStates;
    std::shared_ptr<const pugi::xml_document> mXML;
    std::string mFilename;

private:
    /// Moves an unreadable current file aside, so that no write replaces it; false when that
    /// failed and the file must not be overwritten.
    bool keepDamagedFile(const std::string& name);
    void onSaveSoonTick();
    /// Replaces every stored value of a known setting with the value the registry accepts.
    void normalizeRecord();

    base::StoreFolder& mFolder;
    FrameTicks* mTicks = nullptr;
    /// Cleared when the store goes, so that a save posted for a later tick does nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    /// The current file when it existed at load but could not be read, until it is kept aside.
    std::optional<std::string> mDamagedFile;
    std::optional<std::string> mKeptDamagedCopy;
    bool mCurrentFileDamaged = false;
    bool mCurrentFileMissing = false;
    SaveFailureHandler mSaveFailed;
    bool mSaveSoonPending = false;
    double mLastChoiceSave = -CHOICE_SAVE_INTERVAL_MILISECONDS;
};

}  // namespace wordSearch
