// The board's saved-game record, and rebuilding a board from one a frame tick at a time.
#include <chrono>

#include "libs/utils/Util.h"
#include "platform/events/Event.h"
#include "wordSearch/persistence/GameState.h"
#include "wordSearch/persistence/SavedGameState.h"
#include "wordSearch/persistence/WordsState.h"
#include "wordSearch/puzzle/BoardOwner.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/puzzle/HighlightController.h"
#include "wordSearch/puzzle/WordListPanelController.h"

namespace wordSearch {

using platform::Event;
using platform::Listener;

namespace {

// Larger grids than this are not boards this game makes: such a record is damaged.
constexpr int LARGEST_GRID_SIDE = 100;

std::string text(const amf3::Object& record, const char* key) {
    const amf3::Value* v = record.find(key);
    return v ? v->asString() : std::string();
}

int whole(const amf3::Object& record, const char* key) {
    const amf3::Value* v = record.find(key);
    return v ? v->asInt() : 0;
}

std::string today() {
    const auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return lu::Util::formatDate(std::chrono::year_month_day(now));
}

}  // namespace

std::optional<amf3::Object> GameAreaController::usableSlotRecord(int slot) const {
    if (!mSavedGames) return std::nullopt;
    const amf3::Value data = mSavedGames->getSaveData(slot);
    const amf3::Object* record = data.object();
    if (!record) return std::nullopt;
    const int rows = whole(*record, "mNumberOfRows"), columns = whole(*record, "mNumberOfColumns");
    if (rows < 1 || columns < 1 || rows > LARGEST_GRID_SIDE || columns > LARGEST_GRID_SIDE) return std::nullopt;
    return *record;
}

BoardLook GameAreaController::lookFromRecord(const amf3::Object& record) {
    return {text(record, "gridColorString"), text(record, "gridTintString"), text(record, "tileSetName"),
            text(record, "textColor"),       text(record, "highlighterName"), text(record, "highlightLinerName")};
}

amf3::Value GameAreaController::getSaveData() const {
    std::string content;
    for (const auto& tile : mGrid.tiles()) content += tile->getValue().substr(0, 1);
    // A continued board keeps the look of the slot it came from, whatever the settings say now.
    BoardLook look = lookFromSettings();
    if (mIsContinuing) {
        if (auto record = usableSlotRecord(mSlot)) look = lookFromRecord(*record);
        else if (mRebuildRecord) look = lookFromRecord(*mRebuildRecord);
    }
    amf3::Array words;
    for (const WordSaveRecord& w : mWordList->getSaveData()) {
        words.dense.emplace_back(amf3::Object{{"word", w.word},
                                              {"tileRowIndex", w.tileRowIndex},
                                              {"tileColumnIndex", w.tileColumnIndex},
                                              {"directionX", w.directionX},
                                              {"directionY", w.directionY},
                                              {"isSolved", w.isSolved}});
    }
    return amf3::Object{{"slotName", today()},
                        {"gridTintString", look.gridTint},
                        {"gridColorString", look.gridColor},
                        {"tileSetName", look.tileSetName},
                        {"textColor", look.textColor},
                        {"highlighterName", look.highlighterName},
                        {"highlightLinerName", look.highlightLinerName},
                        {"mNumberOfRows", mGrid.rows()},
                        {"mNumberOfColumns", mGrid.columns()},
                        {"boardContent", content},
                        {"wordsData", std::move(words)},
                        {"elapsedTimeMiliseconds", mOwner.getElapsedTimeMiliseconds()}};
}

void GameAreaController::startRebuilding(const amf3::Object& record) {
    mRebuildRecord = record;
    mRebuildIndex = 0;
    layOutGrid(whole(record, "mNumberOfRows"), whole(record, "mNumberOfColumns"), lookFromRecord(record));
    listenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onRebuildLettersFrame));
}

void GameAreaController::onRebuildLettersFrame(Event&) {
    const std::string content = text(*mRebuildRecord, "boardContent");
    const uint32_t color = parseHexColor(text(*mRebuildRecord, "textColor"));
    const int end = std::min(mGrid.size(), mRebuildIndex + REBUILD_TILES_PER_TICK);
    for (; mRebuildIndex < end; ++mRebuildIndex) {
        TileController* tile = mGrid.at(mRebuildIndex);
        const auto i = static_cast<size_t>(mRebuildIndex);
        tile->setValue(i < content.size() ? content.substr(i, 1) : std::string());
        tile->setTextColor(color);
    }
    if (mRebuildIndex < mGrid.size()) return;
    mRebuildIndex = 0;
    unlistenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onRebuildLettersFrame));
    listenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onRebuildWordsFrame));
}

void GameAreaController::onRebuildWordsFrame(Event&) {
    const amf3::Value* data = mRebuildRecord->find("wordsData");
    const amf3::Array* words = data ? data->array() : nullptr;
    const int count = words ? static_cast<int>(words->dense.size()) : 0;
    if (mRebuildIndex < count) {
        const amf3::Object* w = words->dense[static_cast<size_t>(mRebuildIndex)].object();
        ++mRebuildIndex;
        const std::string word = w ? text(*w, "word") : std::string();
        const int dx = w ? whole(*w, "directionX") : 0, dy = w ? whole(*w, "directionY") : 0;
        std::vector<TileController*> run;
        for (size_t i = 0; i < word.size(); ++i) {
            const int k = static_cast<int>(i);
            TileController* tile = mGrid.at(whole(*w, "tileRowIndex") + dy * k, whole(*w, "tileColumnIndex") + dx * k);
            if (!tile) break;
            run.push_back(tile);
        }
        std::string letters;
        for (const TileController* tile : run) letters += tile->getValue();
        // A damaged word record (off the grid, or not the letters saved there) is left out.
        const bool usable = !word.empty() && run.size() == word.size() && letters == word && (dx != 0 || dy != 0);
        if (usable) {
            mWordList->addWord(run);
            if (const amf3::Value* solved = w->find("isSolved"); solved && solved->asBool()) {
                mWordList->markAsSolved(word, false);
                mWordsHistory.addToNewlyFoundWordsArray(word);
                mHighlighter->highlightTiles(run, true);
            }
        }
    }
    if (mRebuildIndex < count) return;
    unlistenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onRebuildWordsFrame));
    dispatchGameReadySignal();
}

}  // namespace wordSearch
