// The board's saved-game record, rebuilding a board from one a frame tick at a time, and a
// board shown with every word found.
#include "libs/utils/Util.h"
#include "platform/events/Event.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/SavedGameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/puzzle/BoardOwner.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/puzzle/HighlightController.h"
#include "wordSearch/puzzle/WordController.h"
#include "wordSearch/puzzle/WordListPanelController.h"

namespace wordSearch {

using platform::Event;
using platform::Listener;

namespace {

std::string today() {
    return lu::Util::formatDate(platform::Runtime::current().today());
}

}  // namespace

// Reads and checks the slot's record anew on each call. No save store, no readable record and an
// inconsistent record all give nullopt, so callers need a single test.
std::optional<BoardSnapshot> GameAreaController::usableSlotRecord(int slot) const {
    if (!mSavedGames) return std::nullopt;
    auto snapshot = BoardSnapshot::fromValue(mSavedGames->getSaveData(slot));
    // A damaged record (wrong number of letters, a word off the grid or not matching its
    // letters) is refused whole: the board starts afresh instead of showing a broken game.
    if (!snapshot || snapshot->inconsistency()) return std::nullopt;
    return snapshot;
}

// The values are matched to the look's fields by position: grid colour comes before grid tint
// here, the reverse of the order in which getSaveData copies them.
BoardLook GameAreaController::lookFromRecord(const BoardSnapshot& record) {
    return {record.gridColorString, record.gridTintString,  record.tileSetName,
            record.textColor,       record.highlighterName, record.highlightLinerName};
}

amf3::Value GameAreaController::getSaveData() const {
    BoardSnapshot s;
    s.slotName = today();
    // A continued board keeps the look of the slot it came from, whatever the settings say now.
    BoardLook look = lookFromSettings();
    if (mIsContinuing) {
        if (auto record = usableSlotRecord(mSlot)) look = lookFromRecord(*record);
        else if (mRebuildRecord) look = lookFromRecord(*mRebuildRecord);
    }
    s.gridTintString = look.gridTint;
    s.gridColorString = look.gridColor;
    s.tileSetName = look.tileSetName;
    s.textColor = look.textColor;
    s.highlighterName = look.highlighterName;
    s.highlightLinerName = look.highlightLinerName;
    s.numberOfRows = mState.rows();
    s.numberOfColumns = mState.columns();
    for (const char letter : mState.letters())
        if (letter != '\0') s.boardContent += letter;
    for (const WordSaveRecord& w : mWordList->getSaveData()) {
        s.wordsData.push_back({w.word, w.tileRowIndex, w.tileColumnIndex, w.directionX, w.directionY, w.isSolved});
    }
    s.elapsedTimeMiliseconds = mOwner.getElapsedTimeMiliseconds();
    s.boardCode = getBoardCode();
    return s.toValue();
}

void GameAreaController::startRebuilding(const BoardSnapshot& record) {
    mRebuildRecord = record;
    mRebuildIndex = 0;
    // The code it was dealt from, when the record keeps one, says where its words came from.
    const BoardCodeResult code = BoardCode::decode(record.boardCode);
    mBoardCode = code.fields;
    mCountsTowardHistory = !code.fields || code.fields->source == WordSourceKind::Dictionary;
    layOutGrid(record.numberOfRows, record.numberOfColumns, lookFromRecord(record));
    listenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onRebuildLettersFrame));
}

void GameAreaController::onRebuildLettersFrame(Event&) {
    const std::string& content = mRebuildRecord->boardContent;
    const uint32_t color = parseHexColor(mRebuildRecord->textColor);
    // The batch is clamped to the grid. With 100 tiles and 30 per tick, the ends would be 30, 60,
    // 90 and 100.
    const int end = std::min(mGrid.size(), mRebuildIndex + REBUILD_TILES_PER_TICK);
    for (; mRebuildIndex < end; ++mRebuildIndex) {
        TileController* tile = mGrid.at(mRebuildIndex);
        const auto i = static_cast<size_t>(mRebuildIndex);
        tile->setValue(i < content.size() ? content.substr(i, 1) : std::string());
        tile->setTextColor(color);
    }
    if (mRebuildIndex < mGrid.size()) return;
    // The word stage reuses this index to count words, so it must restart at zero before that
    // stage's first tick.
    mRebuildIndex = 0;
    unlistenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onRebuildLettersFrame));
    listenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onRebuildWordsFrame));
}

void GameAreaController::onRebuildWordsFrame(Event&) {
    const auto& words = mRebuildRecord->wordsData;
    const int count = static_cast<int>(words.size());
    if (mRebuildIndex < count) {
        const BoardSnapshot::Word& w = words[static_cast<size_t>(mRebuildIndex++)];
        std::vector<TileController*> run;
        for (int i = 0; i < static_cast<int>(w.word.size()); ++i) {
            run.push_back(mGrid.at(w.tileRowIndex + w.directionY * i, w.tileColumnIndex + w.directionX * i));
        }
        mWordList->addWord(run);
        if (w.isSolved) {
            // The listed text is the one on the tiles (capitals), whatever case the record keeps.
            const std::string text = mWordList->getWordControllers().back()->getWord();
            markWordFound(text, run, true);
            if (mCountsTowardHistory) mWordsHistory.addToNewlyFoundWordsArray(text);
        }
    }
    if (mRebuildIndex < count) return;
    unlistenToEvent(*mScreenClip, Event::ENTER_FRAME, Listener(this, &GameAreaController::onRebuildWordsFrame));
    dispatchGameReadySignal();
}

void GameAreaController::showEveryWordFound() {
    for (int i = 0; i < mState.wordCount(); ++i) {
        if (mState.word(i).found) continue;
        const std::string text = mState.word(i).text;
        std::vector<Cell> run;
        for (int k = 0; k < mState.word(i).length(); ++k) run.push_back(mState.word(i).cellAt(k));
        markWordFound(text, tilesOf(run), true);
    }
    updateCounter();
    recacheBitmaps();
}

}  // namespace wordSearch
