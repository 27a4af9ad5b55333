// Leaving a game keeps it: every way out of a board worth saving asks first, each answer does
// what it says, and starting the board again asks too.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GameFixture.h"
#include "libs/events/GameEvent.h"
#include "libs/ui/QuestionDialog.h"
#include "platform/headless/ScriptRunner.h"
#include "support/Showing.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/persistence/SavedGameState.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/puzzle/WordController.h"
#include "wordSearch/puzzle/WordListPanelController.h"
#include "wordSearch/screens/TitleScreenController.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/shell/LeavingGuard.h"

namespace wordSearch::testing {
namespace {

using testSupport::showing;

// Ticks let pass after a screen change, so that the next step meets a settled screen.
constexpr int TRANSITION_TICKS = 15;
constexpr const char* MENU = "BoardScreen/mc_menuContainer/mc_bar/btn_options";
constexpr const char* MENU_QUIT = "BoardScreen/mc_options/mc_options/btn_quit";
constexpr const char* MENU_RESTART = "BoardScreen/mc_options/mc_options/btn_restart";

// Each test starts on a finished board, reached by the same clicks a player makes. Nothing has
// been found and hardly any time has passed, so the game is not yet worth saving.
class Leaving : public GameFixture {
protected:
    void SetUp() override {
        startGame();
        activate();
        click("TitleScreen/btn_start");
        ticks(TRANSITION_TICKS);
        click("PreGameScreen/btn_continue");
        ticksUntilBoardIsReady();
        ticks(TRANSITION_TICKS);
        // A fatal failure in SetUp makes googletest skip the test body, so board() is not used by
        // a test that never got to the board.
        ASSERT_EQ(mGame->currentScreen(), mGame->boardScreen());
        // The Cancel and Escape cases later expect isGameOver() to be false, so the flag is given
        // a known value here.
        board().setGameOver(false);
    }
    BoardScreenController& board() const { return *mGame->boardScreen(); }
    LeavingGuard& guard() const { return *mGame->leavingGuard(); }
    // Plays the lines through a fresh runner. Its result and both output streams are dropped, so
    // the expectations after a call have to show that the script took effect.
    void run(const std::string& script) {
        std::ostringstream out, err;
        platform::ScriptRunner runner(*mRuntime, *mDevice, out, err);
        std::istringstream in(script);
        runner.run(in, "leaving.txt");
    }
    /// Eleven seconds of play: the game is worth saving from now on.
    void playAWhile() {
        // 11000 ms is just past the ten seconds at which a game becomes worth saving. The clock is
        // moved first, and the tick then lets the game run at the new time.
        mDevice->advance(11000);
        ticks(1);
        // A failed ASSERT returns from this helper only. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(board().hasGameWorthSaving());
    }
};

struct WayOut {
    const char* name;
    const char* script;  ///< runner lines that ask to leave
    // Chooses what left() looks at: the device's quit request when true, a return to the title
    // screen when false.
    bool endsTheProgram;
};

// nameOf() uses the enumerators as indices into its array of names, so a change of order or a new
// answer must be made in both places.
enum class Answer { Save, DontSave, Cancel, Escape, Return };

struct LeaveCase {
    WayOut way;
    Answer answer;
};

// Builds the test name from way and answer: quitKeys with DontSave (index 1) gives
// "quitKeys_DontSave". Googletest wants these names unique and free of blanks and punctuation.
std::string nameOf(const ::testing::TestParamInfo<LeaveCase>& info) {
    const char* answers[] = {"Save", "DontSave", "Cancel", "Escape", "Return"};
    return std::string(info.param.way.name) + "_" + answers[static_cast<int>(info.param.answer)];
}

class LeavingAGame : public Leaving, public ::testing::WithParamInterface<LeaveCase> {
protected:
    bool left() const {
        return GetParam().way.endsTheProgram ? mDevice->quitRequested()
                                             : mGame->currentScreen() == static_cast<lu::ScreenController*>(mGame->titleScreen());
    }
};

// Runs once for each pair of way and answer. Return shares the branch of Save and Escape that of
// Cancel, because the keys must do exactly what those buttons do.
TEST_P(LeavingAGame, AsksToSaveAndDoesWhatTheAnswerSays) {
    const LeaveCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(playAWhile());
    run(c.way.script);
    ASSERT_TRUE(guard().isAsking()) << "leaving a game worth saving asks first";
    // Checked before the answer is given, so that a later left() can only come from the answer.
    EXPECT_FALSE(left());
    EXPECT_TRUE(showing(guard().dialog().getClip()));
    switch (c.answer) {
        case Answer::Save:
        case Answer::Return:
            if (c.answer == Answer::Save) answerLeaving(LeavingGuard::SAVE);
            else run("key Return\n");
            ASSERT_TRUE(showing(node("SelectSaveGameSlotPopupDialog"))) << "Save opens the save-slot popup";
            EXPECT_FALSE(left()) << "nothing is left before the game is saved";
            click("SelectSaveGameSlotPopupDialog/btn_slot_2");
            EXPECT_FALSE(mGame->savedGameState()->getSaveData(2).isNone()) << "the game went into slot 2";
            EXPECT_TRUE(left()) << "and then it leaves";
            break;
        case Answer::DontSave:
            answerLeaving(LeavingGuard::DONT_SAVE);
            EXPECT_TRUE(left());
            // Slot 2 is the one the Save branch fills, so finding it empty shows that leaving
            // wrote nothing there.
            EXPECT_TRUE(mGame->savedGameState()->getSaveData(2).isNone());
            break;
        case Answer::Cancel:
        case Answer::Escape:
            if (c.answer == Answer::Cancel) answerLeaving(LeavingGuard::CANCEL);
            else run("key Escape\n");
            EXPECT_FALSE(left());
            EXPECT_FALSE(guard().isAsking());
            EXPECT_EQ(mGame->currentScreen(), mGame->boardScreen());
            EXPECT_FALSE(board().isGameOver()) << "the game goes on";
            break;
    }
}

const WayOut WAYS_OUT[] = {
    {"menuQuit", "click-name BoardScreen/mc_menuContainer/mc_bar/btn_options\n"
                 "click-name BoardScreen/mc_options/mc_options/btn_quit\n", false},
    {"quitKeys", "key Ctrl+Q\n", true},
    {"windowClose", "close\n", true},
};

// Crosses the ways with the answers: 3 ways times 5 answers make 15 cases. A new entry in WAYS_OUT
// is tried with every answer without further change.
std::vector<LeaveCase> leaveCases() {
    std::vector<LeaveCase> cases;
    for (const WayOut& way : WAYS_OUT)
        for (Answer answer : {Answer::Save, Answer::DontSave, Answer::Cancel, Answer::Escape, Answer::Return})
            cases.push_back({way, answer});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, LeavingAGame, ::testing::ValuesIn(leaveCases()), nameOf);

// playAWhile() is left out on purpose: the same Ctrl+Q that asks in the quitKeys cases must go
// straight through here.
TEST_F(Leaving, AFreshBoardIsLeftWithoutAQuestion) {
    EXPECT_FALSE(board().hasGameWorthSaving()) << "no word found, hardly any time played";
    run("key Ctrl+Q\n");
    EXPECT_FALSE(guard().isAsking());
    EXPECT_TRUE(mDevice->quitRequested());
}

TEST_F(Leaving, AWordFoundMakesTheGameWorthSavingAndASaveKeepsItUntilMoreIsPlayed) {
    auto& list = board().board()->getWordList();
    GameAreaController& area = *board().board();
    const WordController& word = *list.getWordControllers().front();
    // The stage takes pointer positions in its own coordinates, so the tile centres are converted
    // before the drag.
    const auto start = area.tileCentreOnStage(*word.getStartingTile());
    const auto end = area.tileCentreOnStage(*word.getEndingTile());
    // A word is marked by one drag from its first tile to its last, so press, move and release
    // must come in this order.
    mRuntime->stage().handlePointerDown(start.x, start.y);
    mRuntime->stage().handlePointerMove(end.x, end.y);
    mRuntime->stage().handlePointerUp(end.x, end.y);
    ASSERT_EQ(list.getSolvedNumberOfWords(), 1);
    EXPECT_TRUE(board().hasGameWorthSaving());

    click(MENU);
    click("BoardScreen/mc_options/mc_options/btn_save");
    click("SelectSaveGameSlotPopupDialog/btn_slot_3");
    EXPECT_FALSE(board().hasGameWorthSaving()) << "nothing is lost right after a save";
    // Time counts from the save, not from the start of the game: another 11 seconds pass the
    // ten-second mark again.
    mDevice->advance(11000);
    ticks(1);
    EXPECT_TRUE(board().hasGameWorthSaving()) << "ten seconds more of play would be lost";
}

TEST_F(Leaving, RestartAsksAndReturnOrEscapeKeepsPlaying) {
    ASSERT_NO_FATAL_FAILURE(playAWhile());
    // Both keys are tried on one board. The second round gets its question only because the first
    // left the game worth saving.
    for (const char* key : {"Return", "Escape"}) {
        click(MENU);
        click(MENU_RESTART);
        ASSERT_TRUE(guard().isAsking()) << key;
        run(std::string("key ") + key + "\n");
        EXPECT_FALSE(guard().isAsking()) << key;
        EXPECT_TRUE(board().isDoneGeneratingBoard()) << key << " keeps the board";
        EXPECT_TRUE(board().hasGameWorthSaving()) << key;
    }
    click(MENU);
    click(MENU_RESTART);
    // The board is checked straight after the answer, before any tick is asked for here, to catch
    // it while it is still being built.
    answerLeaving(LeavingGuard::RESTART);
    EXPECT_FALSE(board().isDoneGeneratingBoard()) << "a new board is being built";
    ticksUntilBoardIsReady();
    EXPECT_FALSE(board().hasGameWorthSaving()) << "the new board starts afresh";
}

}  // namespace
}  // namespace wordSearch::testing
