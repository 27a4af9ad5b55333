// Today's board in the running game: the title's button deals the date's board whatever the
// player's history, a won board counts once for the day it was dealt for, and a day done opens
// its board finished.
#include <gtest/gtest.h>

#include <chrono>

#include "GameFixture.h"
#include "PlaySupport.h"
#include "libs/utils/Util.h"
#include "platform/display/TextField.h"
#include "wordSearch/model/codes/BoardDeal.h"
#include "wordSearch/model/daily/BoardOfTheDay.h"
#include "wordSearch/model/daily/DailyRecord.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/screens/TitleScreenController.h"

namespace wordSearch::testing {
namespace {

using namespace std::chrono;

// The device is given this date, so the board dealt does not depend on the day the tests are run.
constexpr year_month_day DAY{year{2027}, January, day{4}};
constexpr year_month_day NEXT_DAY{year{2027}, January, day{5}};

// Runs the whole game on a headless device whose date is fixed. Tests press the title's button,
// win the board by dragging its words, then compare the board, the stored daily record and the
// title's text. The helpers follow the order of play: open the board, win it, and leave the
// statistics screen before reading the title again.
class TodaysBoardTest : public GameFixture {
protected:
    void SetUp() override {
        platform::HeadlessConfig config;
        config.date = DAY;
        startGame(config);
        activate();
        ticks(2);
    }
    BoardScreenController& screen() { return *mGame->boardScreen(); }
    // The fields come from the date and the dictionary's fingerprint together, so the expected
    // values have to use the running game's own dictionary.
    BoardCodeFields fieldsOf(year_month_day date) const {
        return BoardOfTheDay::fields(date, mGame->wordsDictionary()->fingerprint());
    }
    void openTodaysBoard() {
        click("TitleScreen/btn_daily");
        ticksUntilBoardIsReady();
        // In a helper, a failed assertion returns from the helper only; the calling test goes on.
        ASSERT_TRUE(screen().isDoneGeneratingBoard());
    }
    /// Finds every word and closes the end-game popup, which commits the game.
    void winTheBoard() {
        closeBoardTooltips();
        ASSERT_TRUE(dragEveryWord(mRuntime->stage(), *screen().board(), [&] { ticks(2); }));
        // The end of the game plays out over a number of ticks, so time has to pass before the win
        // is checked and the popup's button clicked.
        ticks(80);
        ASSERT_TRUE(screen().hasWon());
        click("BoardScreen/mc_endGamePopup/btn_close");
        ticks(40);
    }
    std::string titleTime() const {
        auto field = std::dynamic_pointer_cast<platform::TextField>(node("TitleScreen/textField_dailyTime"));
        // A missing field gives a text of its own, because "" is a meaningful result here: it says
        // that today's board is not done.
        return field ? field->text() : "<no field>";
    }
};

TEST_F(TodaysBoardTest, TheButtonDealsTheDatesBoardWhateverTheHistory) {
    // A player who has found every word of the day's board still gets that board.
    const DealtBoard expected = dealBoard(fieldsOf(DAY), *mGame->wordsDictionary());
    for (const DealtWord& word : expected.words) mGame->wordsState()->addToNewlyFoundWordsArray(word.text);
    // Moves the words from the newly found to the regular list, so they count as history. A deal
    // that took found words into account could then differ from the expected one.
    mGame->wordsState()->moveNewlyFoundWordsToRegularList();
    EXPECT_EQ(titleTime(), "") << "nothing done today yet";
    openTodaysBoard();
    const GameAreaController& board = *screen().board();
    EXPECT_EQ(board.getBoardCodeFields(), fieldsOf(DAY));
    EXPECT_FALSE(board.isDealtAroundFoundWords());
    // The expected board was dealt directly from the fields, before the history was changed, so
    // equal letters show that the history had no influence.
    EXPECT_EQ(board.getDealtBoard().letters, expected.letters);
    EXPECT_EQ(screen().boardCodeText(), std::string(BoardScreenController::BOARD_CODE_LABEL) +
                                            *BoardCode::encode(fieldsOf(DAY)));
}

TEST_F(TodaysBoardTest, AWonBoardCountsOnceForTheDayItWasDealtForAlsoPastMidnight) {
    openTodaysBoard();
    // Changed after the deal and before the win: the board belongs to DAY but is committed on
    // NEXT_DAY. Taking the date at commit time would record the wrong day and leave the new day's
    // board marked as done.
    mDevice->config().date = NEXT_DAY;  // the clock passes midnight during the game
    winTheBoard();
    const DailyRecord record = DailyRecord::read(*mGame->gameState());
    EXPECT_EQ(record.daysPlayed, 1);
    EXPECT_EQ(record.lastDay, DAY);
    EXPECT_EQ(mGame->gameState()->getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asInt(), 1)
        << "a board of the day is a game like any other";
    // The new day's board is still to do.
    click("StatScreen/btn_close");
    ticks(40);
    EXPECT_EQ(titleTime(), "");
    openTodaysBoard();
    EXPECT_EQ(screen().board()->getBoardCodeFields(), fieldsOf(NEXT_DAY));
    // The new day's board has to start with nothing found, although yesterday's was won in the
    // same run.
    EXPECT_EQ(screen().board()->getState().foundCount(), 0);
}

TEST_F(TodaysBoardTest, ADayDoneOpensItsBoardFinishedAndCountsItNoMore) {
    openTodaysBoard();
    winTheBoard();
    // Read once after the win. Its lastSeconds is the time that both the title and the reopened
    // board have to show.
    const DailyRecord done = DailyRecord::read(*mGame->gameState());
    ASSERT_TRUE(done.isDone(DAY));
    click("StatScreen/btn_close");
    ticks(40);
    EXPECT_EQ(titleTime(), "Done today in " + lu::Util::getTimeStringFromSeconds(done.lastSeconds));
    openTodaysBoard();
    const GameAreaController& board = *screen().board();
    EXPECT_EQ(board.getBoardCodeFields(), fieldsOf(DAY));
    EXPECT_TRUE(board.getState().allFound());
    EXPECT_TRUE(screen().isGameOver()) << "a finished board takes no selection";
    EXPECT_FALSE(screen().hasGameWorthSaving());
    auto clock = std::dynamic_pointer_cast<platform::TextField>(node("BoardScreen/textField_time"));
    ASSERT_TRUE(clock);
    // The clock shows the recorded time of the win instead of starting again from zero.
    EXPECT_EQ(clock->text(), lu::Util::getTimeStringFromSeconds(done.lastSeconds));
    // More than the 80 and 40 ticks that winTheBoard() waits, so a popup or a second commit set
    // off by the finished board would have come by now.
    ticks(200);
    EXPECT_FALSE(screen().hasWon()) << "no end-game popup, nothing committed";
    // Still the 1 from the real win: opening a finished board adds neither a game nor a day.
    EXPECT_EQ(mGame->gameState()->getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asInt(), 1);
    EXPECT_EQ(DailyRecord::read(*mGame->gameState()).daysPlayed, 1);
}

}  // namespace
}  // namespace wordSearch::testing
