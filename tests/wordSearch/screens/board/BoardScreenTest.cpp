// The board screen's controls through the real game: the in-game menu and its pairs, dimming
// behind the wait, the sound switch, the sort switch, restart and quit, the clock of a board that
// becomes ready while the application is away, saving, leaving or stepping away in the wait
// after the last find, and the popup's speed texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "support/ScopedEnv.h"
#include "support/Showing.h"
#include "libs/ui/LuButton.h"
#include "libs/ui/LuPopupFadeMessage.h"
#include "libs/utils/ClipUtil.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/display/TextField.h"
#include "platform/services/Audio.h"
#include "PlaySupport.h"
#include "wordSearch/shell/LeavingGuard.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/SavedGameState.h"
#include "wordSearch/print/SheetExport.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/puzzle/HighlightController.h"
#include "wordSearch/puzzle/WordListPanelController.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/screens/EndGamePopupController.h"
#include "wordSearch/screens/OptionsMenuController.h"
#include "wordSearch/screens/StatScreenController.h"
#include "wordSearch/screens/TitleScreenController.h"

namespace wordSearch::testing {
namespace {

using testSupport::showing;

// Digits past the second are dropped, not rounded, and a zero among the kept ones stays: 390.5 /
// 52 is 7.5096..., which gives "7.50" and not "7.51" or "7.5". A speed with fewer digits gets no
// padding, so 10.5 stays "10.5".
TEST(SpeedText, CutsTwoDigitsAfterThePointWithoutRounding) {
    const struct {
        double speed;
        const char* text;
    } cases[] = {
        {15, "15"}, {10.5, "10.5"}, {10.25, "10.25"}, {10.256, "10.25"}, {7.541666666666667, "7.54"},
        {0, "0"},   {0.999, "0.99"}, {390.5 / 52, "7.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(EndGamePopupController::speedText(c.speed), c.text) << c.speed;
}

// A missing node and a node of another type both give the marker text, because the cast of a null
// pointer is null too. A comparison then fails with a readable message instead of a crash.
std::string textAt(const std::shared_ptr<platform::DisplayObject>& node) {
    auto field = std::dynamic_pointer_cast<platform::TextField>(node);
    return field ? field->text() : "<no text field>";
}

// Drives the screen by clicking nodes by their path, as a player would. The helpers that assert
// return only from themselves on failure, so tests wrap them in ASSERT_NO_FATAL_FAILURE to stop as
// well.
class BoardScreenTest : public GameFixture {
protected:
    // Dereferences the running game, so it is usable only once startGame has run, which openBoard
    // does first.
    BoardScreenController& screen() { return *mGame->boardScreen(); }
    OptionsMenuController& menu() { return screen().optionsMenu(); }

    /// The title screen, then a new game up to its ready board (or only started, `untilReady` false).
    void openBoard(bool untilReady = true) {
        startGame();
        activate();
        ticks(2);
        click("TitleScreen/btn_start");
        click("PreGameScreen/btn_continue");
        ticks(1);  // the setup screen starts the game a tick later
        // The bound turns a board that never gets ready into a failed assertion below instead of
        // an endless loop. With `untilReady` false the loop body never runs.
        for (int i = 0; untilReady && i < 2000 && !screen().isDoneGeneratingBoard(); ++i) ticks(1);
        if (!untilReady) return;
        ASSERT_TRUE(screen().isDoneGeneratingBoard());
        // Either tooltip may or may not be up, so each is closed only if it shows. The tests then
        // begin with neither of them open over the board.
        for (const char* tooltip : {"BoardScreen/mc_tooltip", "BoardScreen/mc_tooltipWordListScroll"})
            if (showing(node(tooltip))) click(std::string(tooltip) + "/btn_close");
        ticks(1);
    }
    void openMenu() {
        click("BoardScreen/mc_menuContainer/mc_bar/btn_options");
        ASSERT_TRUE(menu().isVisible());
    }
    // Needs the menu open. Since a press closes the menu again, each further press has to be
    // preceded by another openMenu. The check before the click reports a button that is hidden at
    // the moment by its name.
    void pressInMenu(const std::string& name) {
        ASSERT_TRUE(showing(node("BoardScreen/mc_options/mc_options/" + name))) << name << " is not offered";
        click("BoardScreen/mc_options/mc_options/" + name);
    }
    bool offered(const std::string& name) { return showing(node("BoardScreen/mc_options/mc_options/" + name)); }
    /// Finds every listed word; the end-game popup follows after the board's end wait.
    void findEveryWord() {
        // Each word is searched in the letters and dragged between the centres of its two end
        // tiles. locateWord gives tile indices counted row by row, and `centres` is indexed the
        // same way. Only two ticks follow the last drag, so callers continue inside the wait that
        // precedes the popup.
        const BoardReadout board = BoardReadout::read(*screen().board());
        for (const auto& listed : board.words) {
            auto run = locateWord(board, listed.text);
            ASSERT_TRUE(run) << listed.text;
            dragOnStage(mRuntime->stage(), board.centres[run->first], board.centres[run->second]);
            ticks(2);
        }
    }
    // Keeps the order in which the readout gives the words; the sort test relies on that, so do
    // not sort here.
    std::vector<std::string> listedWords() {
        std::vector<std::string> out;
        for (const auto& w : BoardReadout::read(*screen().board()).words) out.push_back(w.text);
        return out;
    }
};

TEST_F(BoardScreenTest, TheTemplateHasEveryChildTheScreenNames) {
    // No game is started: the template alone is instantiated from the library, so a missing child
    // is reported as such and not as a failure of some later screen.
    makeRuntime();
    const auto clip = mRuntime->library().instantiate("BoardScreen");
    ASSERT_TRUE(clip);
    const char* paths[] = {
        "textField_time", "textField_numberOfWordsSolved", "mc_gameArea", "mc_wordBar", "mc_wordListPanel",
        "mc_overlay", "mc_bounds", "mc_loader/textField_message", "mc_popup/textField_message", "btn_newGame",
        "btn_sortByAlphabet", "btn_sortByLength", "mc_menuContainer/btn_openMenu",
        "mc_menuContainer/mc_bar/btn_options", "mc_menuContainer/mc_bar/btn_help",
        "mc_menuContainer/mc_bar/btn_finder", "mc_menuContainer/mc_bar/btn_hint", "mc_tooltip/btn_close",
        "mc_tooltip/mc_frame/mc_demo", "mc_tooltipWordListScroll/btn_close", "mc_endGamePopup/btn_close",
        "mc_endGamePopup/textField_numberOfNewWordsUncovered", "mc_endGamePopup/textField_words",
        "mc_endGamePopup/textField_numberOfTotalWordsUncovered", "mc_endGamePopup/textField_bottom",
        "textField_boardCode", "mc_endGamePopup/textField_boardCode",
    };
    // EXPECT keeps the loop going after a miss, so one run lists every absent path.
    for (const char* path : paths) EXPECT_TRUE(platform::findByPath(*clip, path)) << path;
    // The menu's buttons sit two levels down, in a clip that has the same name as its parent;
    // pressInMenu uses the same nesting.
    for (const char* name : {"btn_hint", "btn_finder", "btn_dimOn", "btn_dimOff", "btn_soundOn", "btn_soundOff",
                             "btn_save", "btn_restart", "btn_help", "btn_moreOptions", "btn_quit", "btn_close",
                             "btn_print"})
        EXPECT_TRUE(platform::findByPath(*clip, std::string("mc_options/mc_options/") + name)) << name;
    // The board measures its area from the drawing of mc_gameArea: a square, as the grid is.
    const auto area = platform::findByPath(*clip, "mc_gameArea");
    ASSERT_TRUE(area);
    EXPECT_EQ(area->width(), area->height());
}

// The popup's word box holds the 48 words of a 20 x 20 board at the highest density (these are
// one such board's, revealed as the popup writes them) without cutting the oldest off.
TEST_F(BoardScreenTest, ThePopupsWordBoxHoldsTheWordsOfTheLargestDensestBoard) {
    makeRuntime();
    const auto clip = mRuntime->library().instantiate("BoardScreen");
    ASSERT_TRUE(clip);
    const auto field = std::dynamic_pointer_cast<platform::TextField>(
        platform::findByPath(*clip, "mc_endGamePopup/textField_words"));
    ASSERT_TRUE(field);
    const char* words[] = {
        "MULTIPLICATIONS", "ACCOMPANIMENTS", "CONFRONTATIONS", "COMMUNICATION", "INTERROGATION", "PROSPECTUSES",
        "PROPORTIONED", "EMBARRASSED", "CONDOMINIUM", "APPLICATOR", "INDELICATE", "DESERTING", "MARINATED",
        "ANCESTOR", "COMEBACK", "PURPLES", "LOUDEST", "BROOKS", "DESPOT", "DUPING", "RUBIES", "QUARTS", "SANITY",
        "RASPED", "PAUSES", "LUSTER", "FITFUL", "STALER", "BARGED", "TANGLE", "EPILOG", "SEETHE", "MAYORS",
        "STACKS", "PLUMPS", "PILFER", "SAUTED", "CHEERY", "SCARES", "SIMILE", "MAPPED", "SPINES", "DEJECT",
        "SPACES", "GOODIE", "BRAVED", "MANTEL", "SNORT"};
    // Three spaces precede each word, the first one included, which is the form the popup itself
    // writes. Another separator would change where the lines wrap and so the measured height.
    std::string text;
    for (const char* word : words) text += std::string("   ") + word;
    field->setText(text);
    // Pins the letter size from below, so that the height check that follows cannot be met by
    // shrinking the text.
    EXPECT_GE(field->format().size, 16);
    EXPECT_LE(field->textHeight(), field->boxHeight() - 4) << "the oldest words would be cut off";
}

TEST_F(BoardScreenTest, TheMenuOffersOneOfEachPairAndClosesOnEveryPress) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    EXPECT_FALSE(menu().isVisible());
    ASSERT_NO_FATAL_FAILURE(openMenu());
    // A button is named after what a press does, not after the present state: btn_soundOff is
    // offered while the sound is on, and btn_dimOn while the board is not dimmed.
    EXPECT_TRUE(offered("btn_soundOff"));
    EXPECT_FALSE(offered("btn_soundOn"));
    EXPECT_TRUE(offered("btn_dimOn"));
    EXPECT_FALSE(offered("btn_dimOff"));

    // While the menu covers the board a drag selects nothing.
    const BoardReadout board = BoardReadout::read(*screen().board());
    // Runs from the first tile to the fourth in index order, a drag that would highlight letters
    // if the pointer reached the board through the menu.
    dragOnStage(mRuntime->stage(), board.centres.front(), board.centres[3]);
    EXPECT_FALSE(screen().board()->isDragging());
    EXPECT_EQ(screen().board()->getHighlightLength(), 0);

    pressInMenu("btn_soundOff");
    EXPECT_FALSE(menu().isVisible()) << "every press closes the menu";
    // The press has to reach three places: the stored setting and the volumes of the sound and the
    // music manager. Checking the setting alone would miss a switch that is saved but not heard.
    EXPECT_FALSE(mGame->gameState()->getState(GameState::SOUND_IS_ON).asBool());
    EXPECT_EQ(mGame->soundManager()->volume(), 0) << "the switch reaches the sound managers";
    EXPECT_EQ(mGame->musicManager()->volume(), 0);
    ASSERT_NO_FATAL_FAILURE(openMenu());
    // The pair is chosen anew when the menu opens, so the changed setting shows in the next
    // opening and not in the one where the button was pressed.
    EXPECT_TRUE(offered("btn_soundOn"));
    EXPECT_FALSE(offered("btn_soundOff"));
    pressInMenu("btn_soundOn");
    EXPECT_TRUE(mGame->gameState()->getState(GameState::SOUND_IS_ON).asBool());

    ASSERT_NO_FATAL_FAILURE(openMenu());
    pressInMenu("btn_close");
    EXPECT_FALSE(menu().isVisible());
}

TEST_F(BoardScreenTest, DimmingWaitsSixTicksBehindThePleaseWaitLoader) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    ASSERT_NO_FATAL_FAILURE(openMenu());
    // The press has two effects at different times: the setting flips immediately, while the tiles
    // fade after a wait that the loader covers.
    pressInMenu("btn_dimOn");
    EXPECT_TRUE(mGame->gameState()->getState(GameState::STATE_DIM_IS_ON).asBool()) << "the setting changes at once";
    const auto& loader = screen().getLoaderClip();
    EXPECT_TRUE(showing(loader));
    EXPECT_EQ(textAt(platform::findByPath(*loader, "textField_message")), "PLEASE WAIT");

    // A tile that no listed word uses fades only on the sixth tick.
    const auto& grid = screen().board()->getGrid();
    // Any tile outside the listed words will do, so the loop has no break and ends with the last
    // one it meets. A board whose words used every tile would leave nothing to test, which the
    // assertion after it reports.
    const TileController* spare = nullptr;
    for (const auto& tile : grid.tiles())
        if (!screen().board()->getWordList().isUsing(tile.get())) spare = tile.get();
    ASSERT_NE(spare, nullptr);
    // Five ticks and then one more pin the boundary from both sides: at the fifth the loader still
    // shows and the tile is opaque, at the sixth the loader is gone and the tile has its dimmed
    // alpha.
    ticks(5);
    EXPECT_TRUE(showing(loader));
    EXPECT_EQ(spare->getContainerDisplayObject()->alpha(), 1);
    ticks(1);
    EXPECT_FALSE(showing(loader));
    EXPECT_EQ(spare->getContainerDisplayObject()->alpha(), GameAreaController::DIMMED_ALPHA);

    ASSERT_NO_FATAL_FAILURE(openMenu());
    EXPECT_TRUE(offered("btn_dimOff"));
    EXPECT_FALSE(offered("btn_dimOn"));
    // The dim setting is on at this point, so the restart shows that it belongs to the board:
    // btn_dimOn is offered again afterwards.
    pressInMenu("btn_restart");
    for (int i = 0; i < 2000 && !screen().isDoneGeneratingBoard(); ++i) ticks(1);
    ASSERT_NO_FATAL_FAILURE(openMenu());
    EXPECT_TRUE(offered("btn_dimOn")) << "a new board starts undimmed";
}

TEST_F(BoardScreenTest, TheSortSwitchNamesTheOrderTheListIsIn) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    // The comparison looks at the length alone, longest first, so words of equal length may stand
    // in any order among themselves.
    auto byLength = listedWords();
    EXPECT_TRUE(std::is_sorted(byLength.begin(), byLength.end(),
                               [](const auto& a, const auto& b) { return a.size() > b.size(); }));
    // Unlike the sound and dim pairs, the visible sort button names the present order. Pressing
    // btn_sortByLength therefore leaves the length order and sorts by alphabet.
    EXPECT_TRUE(showing(node("BoardScreen/btn_sortByLength")));
    EXPECT_FALSE(showing(node("BoardScreen/btn_sortByAlphabet")));

    click("BoardScreen/btn_sortByLength");
    auto alphabetical = listedWords();
    EXPECT_TRUE(std::is_sorted(alphabetical.begin(), alphabetical.end()));
    EXPECT_TRUE(showing(node("BoardScreen/btn_sortByAlphabet")));
    EXPECT_FALSE(showing(node("BoardScreen/btn_sortByLength")));

    click("BoardScreen/btn_sortByAlphabet");
    auto again = listedWords();
    EXPECT_TRUE(std::is_sorted(again.begin(), again.end(),
                               [](const auto& a, const auto& b) { return a.size() > b.size(); }));
    // Sorting the second length-ordered list makes it comparable with the alphabetical one. Equal
    // vectors then prove that switching neither lost, added nor doubled a word.
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, alphabetical) << "the same words";
}

TEST_F(BoardScreenTest, RestartBuildsANewBoardAndQuitReturnsToTheTitle) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    const auto words = listedWords();
    ASSERT_NO_FATAL_FAILURE(openMenu());
    pressInMenu("btn_restart");
    // Checked before any tick runs: the press itself must withdraw the ready state and bring up
    // the loader. Otherwise the loop that follows would end at once on the old board.
    EXPECT_FALSE(screen().isDoneGeneratingBoard());
    EXPECT_TRUE(showing(screen().getLoaderClip()));
    for (int i = 0; i < 2000 && !screen().isDoneGeneratingBoard(); ++i) ticks(1);
    ASSERT_TRUE(screen().isDoneGeneratingBoard());
    // The list from before the restart is the reference; a restart that brought back the same
    // board would give equal lists.
    EXPECT_NE(listedWords(), words);
    EXPECT_EQ(mGame->currentScreen(), static_cast<lu::ScreenController*>(mGame->boardScreen()));

    ASSERT_NO_FATAL_FAILURE(openMenu());
    pressInMenu("btn_quit");
    // The game is over and the title is current as soon as the button is pressed, but the board's
    // clip leaves the stage later. That is why its absence is tested only after 20 ticks.
    EXPECT_TRUE(screen().isGameOver());
    EXPECT_EQ(mGame->currentScreen(), static_cast<lu::ScreenController*>(mGame->titleScreen()));
    ticks(20);
    EXPECT_FALSE(showing(node("BoardScreen")));
    // The rate raised for building a board must not outlast it; 40 ticks a second is the rate the
    // timing in these tests counts with.
    EXPECT_EQ(mRuntime->stage().frameRate(), 40);
}

TEST_F(BoardScreenTest, SavingIntoASlotKeepsTheGameGoing) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    // At 40 ticks a second this is three seconds of play, or 3000 ms. The ticks openBoard ran on
    // the ready board may add a little, hence the lower bound on the saved time further down.
    ticks(40 * 3);
    ASSERT_NO_FATAL_FAILURE(openMenu());
    pressInMenu("btn_save");
    ASSERT_TRUE(showing(node("SelectSaveGameSlotPopupDialog/btn_slot_2"))) << "the slots open over the board";
    click("SelectSaveGameSlotPopupDialog/btn_slot_2");
    EXPECT_FALSE(showing(node("SelectSaveGameSlotPopupDialog")));
    // Reads the slot back from the saved state instead of trusting the closed dialog. The checks
    // on the record and its entries are fatal because the lines after them dereference the
    // pointers.
    const amf3::Value record = mGame->savedGameState()->getSaveData(2);
    ASSERT_NE(record.object(), nullptr) << "the slot holds the board";
    const amf3::Value* elapsed = record.object()->find("elapsedTimeMiliseconds");
    ASSERT_NE(elapsed, nullptr);
    // Exact equality is possible because the test runs no tick between choosing the slot and
    // reading the screen's clock.
    EXPECT_EQ(elapsed->asNumber(), screen().getElapsedTimeMiliseconds());
    EXPECT_GE(elapsed->asNumber(), 3000);
    const amf3::Value* label = record.object()->find("slotName");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->asString(), "March 05, 2026") << "labelled with the device's date";
    EXPECT_EQ(mGame->currentScreen(), static_cast<lu::ScreenController*>(mGame->boardScreen()));
    EXPECT_FALSE(screen().isGameOver());
}

TEST_F(BoardScreenTest, ABoardWithEveryWordFoundIsNotSavedIntoASlot) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    ASSERT_NO_FATAL_FAILURE(findEveryWord());
    // In the wait before the end-game popup the menu still opens; a slot chosen now stays empty,
    // as a finished board would continue as a game that can never end.
    ASSERT_FALSE(screen().endGamePopup().getClip()->stage());
    ASSERT_NO_FATAL_FAILURE(openMenu());
    pressInMenu("btn_save");
    click("SelectSaveGameSlotPopupDialog/btn_slot_4");
    EXPECT_FALSE(showing(node("SelectSaveGameSlotPopupDialog")));
    // The dialog takes the click and closes as it does for a playable board, so the slot itself
    // has to be read to see that nothing was written.
    EXPECT_TRUE(mGame->savedGameState()->getSaveData(4).isNone());
    // Trying to save must not disturb the pending end of the game. At 40 ticks a second 200 ticks
    // are five seconds, within which the win has to arrive.
    for (int i = 0; i < 200 && !screen().hasWon(); ++i) ticks(1);
    EXPECT_TRUE(screen().hasWon()) << "the game ends as usual";
}

// The parameter is the name of the menu button that leaves the board, so the same checks run for
// quitting and for restarting.
class GameLeftInTheEndWait : public BoardScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GameLeftInTheEndWait, BringsNoEndGamePopup) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    ASSERT_NO_FATAL_FAILURE(findEveryWord());
    ASSERT_FALSE(screen().hasWon()) << "still in the wait after the last find";
    ASSERT_NO_FATAL_FAILURE(openMenu());
    pressInMenu(GetParam());
    // Cleared after the press, so that the records examined below hold only what is played once
    // the board has been left.
    mDevice->headlessAudio().clearRecords();
    // The same span in which an undisturbed game must reach its win in the test before, so a popup
    // still pending would show up here.
    ticks(200);
    EXPECT_FALSE(screen().hasWon());
    EXPECT_FALSE(screen().endGamePopup().getClip()->stage());
    for (const auto& record : mDevice->headlessAudio().records())
        EXPECT_NE(record.label, "win") << "no win sound over the next screen";
}

INSTANTIATE_TEST_SUITE_P(BoardScreen, GameLeftInTheEndWait, ::testing::Values("btn_quit", "btn_restart"));

TEST_F(BoardScreenTest, PrintWritesTheBoardsSheetThroughTheSaveDialog) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    // The folder set here is where the headless device's save dialog puts the file. The later
    // steps change it to a path that cannot serve as a folder, and then to none, to get the other
    // outcomes.
    mDevice->config().saveFolder = mRoot / "exports";
    // The code is part of the expected file name and is compared again after printing to show that
    // the board was not replaced.
    const std::string code = screen().board()->getBoardCode();
    ASSERT_FALSE(code.empty());
    ASSERT_NO_FATAL_FAILURE(openMenu());
    pressInMenu("btn_print");
    EXPECT_FALSE(menu().isVisible());
    ASSERT_TRUE(mDevice->lastSavedFile());
    EXPECT_EQ(*mDevice->lastSavedFile(), mRoot / "exports" / ("word-search-" + code + ".pdf"));
    std::ifstream in(*mDevice->lastSavedFile(), std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), {});
    // rfind with start position 0 can match only at the beginning, so this is a "starts with"
    // test: 0 means the file opens with the PDF signature. The same form is used on the message
    // below.
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos) << "the sheet and its answer page";
    // The player is told where it went.
    const auto message = lu::ClipUtil::getTextField(screen().fadeMessage().getClip().get(), "textField_message");
    EXPECT_TRUE(screen().fadeMessage().isVisible());
    EXPECT_EQ(message->text(), sheetSavedText(platform::SaveOutcome{platform::SaveOutcome::Status::Saved,
                                                                    *mDevice->lastSavedFile(), ""}, ""));
    // Only the beginning is compared, since the folder after "in " depends on where the test's
    // directory lies and may be shortened.
    EXPECT_EQ(message->text().rfind("Saved word-search-" + code + ".pdf\nin ", 0), 0u) << message->text();
    // The game goes on: the board and its clock are untouched.
    EXPECT_FALSE(screen().isGameOver());
    EXPECT_EQ(screen().board()->getBoardCode(), code);
    // A file that cannot be written says why.
    screen().fadeMessage().hide();
    // The temporary stream closes at the end of the statement and leaves an ordinary file. Using
    // it as the save folder makes the write fail with the system's "Not a directory".
    std::ofstream(mRoot / "not-a-folder") << "x";
    mDevice->config().saveFolder = mRoot / "not-a-folder";
    EXPECT_FALSE(screen().printBoard());
    EXPECT_TRUE(screen().fadeMessage().isVisible());
    EXPECT_EQ(message->text(), "Could not save word-search-" + code + ".pdf:\nNot a directory");
    // A cancelled dialog writes nothing and says nothing.
    screen().fadeMessage().hide();
    // An empty folder makes the dialog end as cancelled. printBoard returns false as it does for a
    // failure, so only the absent message tells the two apart; hiding the earlier one first is
    // what makes that check mean something.
    mDevice->config().saveFolder.clear();
    EXPECT_FALSE(screen().printBoard());
    EXPECT_FALSE(screen().fadeMessage().isVisible());
}

TEST(SheetSavedText, NamesTheFileAndItsFolderOrWhyItWasNotWritten) {
    // A folder below HOME is shown with "~", so the expected texts hold only with this value and
    // not with that of the machine running the test.
    testSupport::ScopedEnv home("HOME", "/home/ann");
    using Status = platform::SaveOutcome::Status;
    // Covers a folder under HOME, one outside it that is short enough to show whole, one that must
    // be cut, both kinds of failure, and a cancel, which gives an empty text.
    const struct {
        platform::SaveOutcome saved;
        const char* text;
    } cases[] = {
        {{Status::Saved, "/home/ann/Documents/word-search-AB12.pdf", ""}, "Saved word-search-AB12.pdf\nin ~/Documents"},
        {{Status::Saved, "/srv/shared/sheets/word-search-AB12-2.pdf", ""},
         "Saved word-search-AB12-2.pdf\nin /srv/shared/sheets"},
        // A long folder is cut at a slash, from the left.
        {{Status::Saved, "/media/ann/USB STICK 2024/school/words/sheets/w.pdf", ""},
         "Saved w.pdf\nin \xE2\x80\xA6/school/words/sheets"},
        {{Status::Failed, "/home/ann/Documents/word-search-AB12.pdf", "Permission denied"},
         "Could not save word-search-AB12.pdf:\nPermission denied"},
        {{Status::Failed, "", "the desktop portal stopped before it answered"},
         "Could not save word-search-SUGGESTED.pdf:\nthe desktop portal stopped before it answered"},
        {{Status::Cancelled, "", ""}, ""},
    };
    // The suggested name goes into every call but appears only in the failure that carries no
    // path; where the outcome has a file, its own name wins.
    for (const auto& c : cases) EXPECT_EQ(sheetSavedText(c.saved, "word-search-SUGGESTED.pdf"), c.text) << c.saved.file;
}

TEST_F(BoardScreenTest, AGameWonBehindTheOptionsScreenIsThereOnTheWayBack) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    ASSERT_NO_FATAL_FAILURE(findEveryWord());
    ASSERT_NO_FATAL_FAILURE(openMenu());
    pressInMenu("btn_moreOptions");
    ASSERT_TRUE(showing(node("OptionsScreen/btn_back")));
    // The options screen covers the board, yet the board's wait has to keep running. The win is
    // asserted before going back, so the popup seen afterwards comes from a game that ended out of
    // sight.
    ticks(200);  // the board's wait after the last find runs out meanwhile
    ASSERT_TRUE(screen().hasWon());
    click("OptionsScreen/btn_back");
    EXPECT_FALSE(showing(node("OptionsScreen")));
    ASSERT_TRUE(showing(screen().endGamePopup().getClip())) << "the board comes back with its popup";
    click("BoardScreen/mc_endGamePopup/btn_close");
    EXPECT_EQ(mGame->currentScreen(), static_cast<lu::ScreenController*>(mGame->statScreen()));
}

TEST_F(BoardScreenTest, AContinuedGameGoesOnFromItsSavedTimeAlsoAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    // 40 ticks a second times 65 is 65 seconds, which the clock shows as 01:05 when the slot is
    // loaded.
    ticks(40 * 65);
    ASSERT_NO_FATAL_FAILURE(openMenu());
    pressInMenu("btn_save");
    click("SelectSaveGameSlotPopupDialog/btn_slot_1");
    // Taken right after saving, before the quit and its ticks, so that it is the time stored in
    // the slot.
    const double saved = screen().getElapsedTimeMiliseconds();
    const auto savedWords = listedWords();
    ASSERT_NO_FATAL_FAILURE(openMenu());
    pressInMenu("btn_quit");
    ticks(20);

    click("TitleScreen/btn_continue");
    click("SelectSaveGameSlotPopupDialog/btn_slot_1");
    // Both conditions are needed: the ready flag alone does not tell the continued board from the
    // one just left.
    for (int i = 0; i < 2000 && !(screen().isDoneGeneratingBoard() && screen().isContinuingFromSavedGame()); ++i)
        ticks(1);
    ASSERT_TRUE(screen().isDoneGeneratingBoard());
    ASSERT_TRUE(screen().isContinuingFromSavedGame());
    EXPECT_EQ(textAt(node("BoardScreen/textField_time")), "01:05");
    EXPECT_EQ(screen().getElapsedTimeMiliseconds(), saved);
    EXPECT_EQ(listedWords(), savedWords);

    // Ten more seconds would bring the clock to about 01:15, so finding 01:05 after the restart
    // proves that the slot was read again and the later play dropped.
    ticks(40 * 10);
    // A dim in between has written its wait into the loader; the rebuilt board still loads.
    ASSERT_NO_FATAL_FAILURE(openMenu());
    pressInMenu("btn_dimOn");
    ticks(6);
    ASSERT_NO_FATAL_FAILURE(openMenu());
    pressInMenu("btn_restart");
    // Ten seconds have been played since the save, and here the guard's question is answered with
    // RESTART. The quit straight after saving was followed by no such answer.
    answerLeaving(LeavingGuard::RESTART);
    EXPECT_EQ(textAt(platform::findByPath(*screen().getLoaderClip(), "textField_message")), "LOADING");
    for (int i = 0; i < 2000 && !screen().isDoneGeneratingBoard(); ++i) ticks(1);
    ASSERT_TRUE(screen().isDoneGeneratingBoard());
    EXPECT_EQ(textAt(node("BoardScreen/textField_time")), "01:05") << "restart loads the slot again, as saved";
    EXPECT_EQ(listedWords(), savedWords);
}

TEST_F(BoardScreenTest, ASlotChosenToContinueWhileTheLeftBoardTransitionsOutIsNotSavedOver) {
    // Board A goes into slot 1; a new board B is left for the title screen, and slot 1 is
    // chosen to continue within the 0.25 s that B's screen takes to leave.
    ASSERT_NO_FATAL_FAILURE(openBoard());
    ASSERT_NO_FATAL_FAILURE(openMenu());
    pressInMenu("btn_save");
    click("SelectSaveGameSlotPopupDialog/btn_slot_1");
    // Kept for comparison: the slot must still equal this record right after it is chosen and
    // again once its board is loaded.
    const amf3::Value savedA = mGame->savedGameState()->getSaveData(1);
    const auto wordsA = listedWords();
    ASSERT_NO_FATAL_FAILURE(openMenu());
    pressInMenu("btn_restart");
    for (int i = 0; i < 2000 && !screen().isDoneGeneratingBoard(); ++i) ticks(1);
    // Without different word lists the later comparison could not tell whether board A or board B
    // was loaded.
    ASSERT_NE(listedWords(), wordsA);
    ASSERT_NO_FATAL_FAILURE(openMenu());
    pressInMenu("btn_quit");
    // Two ticks at 40 a second are 0.05 s, well inside the transition. The assertion that the clip
    // is still on the stage guards this premise; with a longer wait the test would pass without
    // reaching its case.
    ticks(2);
    ASSERT_TRUE(node("BoardScreen") && node("BoardScreen")->stage()) << "still transitioning out";
    click("TitleScreen/btn_continue");
    click("SelectSaveGameSlotPopupDialog/btn_slot_1");
    EXPECT_EQ(mGame->savedGameState()->getSaveData(1), savedA) << "the left board was saved over the slot";
    for (int i = 0; i < 2000 && !(screen().isDoneGeneratingBoard() && screen().isContinuingFromSavedGame()); ++i)
        ticks(1);
    ASSERT_TRUE(screen().isContinuingFromSavedGame());
    EXPECT_EQ(listedWords(), wordsA);
    EXPECT_EQ(mGame->savedGameState()->getSaveData(1), savedA);
}

TEST_F(BoardScreenTest, ASlotWithEveryWordFoundOrNoneListedStartsANewGame) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    ASSERT_NO_FATAL_FAILURE(openMenu());
    pressInMenu("btn_save");
    click("SelectSaveGameSlotPopupDialog/btn_slot_1");
    // One real save is the source of both altered records, so they differ from a playable slot
    // only in their words.
    amf3::Value record = mGame->savedGameState()->getSaveData(1);
    amf3::Object& saved = *const_cast<amf3::Object*>(record.object());
    amf3::Value allFound = record;
    // Marks each stored word as solved, which makes this copy a finished board. The other record
    // gets an empty word list instead; they go into slots 2 and 3.
    for (auto& word : const_cast<amf3::Array*>(allFound.object()->find("wordsData")->array())->dense)
        const_cast<amf3::Object*>(word.object())->set("isSolved", true);
    saved.set("wordsData", amf3::Array{});
    mGame->savedGameState()->saveGame(allFound, 2);
    mGame->savedGameState()->saveGame(record, 3);
    ASSERT_NO_FATAL_FAILURE(openMenu());
    pressInMenu("btn_quit");
    ticks(20);
    // Each round starts at the title screen, so the quit and the 20 ticks at the end of the body
    // are what prepare the next slot.
    for (const char* slot : {"btn_slot_2", "btn_slot_3"}) {
        SCOPED_TRACE(slot);
        click("TitleScreen/btn_continue");
        click(std::string("SelectSaveGameSlotPopupDialog/") + slot);
        ticks(2);  // the continue waits a tick for its loader
        for (int i = 0; i < 2000 && !screen().isDoneGeneratingBoard(); ++i) ticks(1);
        ASSERT_TRUE(screen().isDoneGeneratingBoard());
        // A new board, which can be won, instead of one that could never end.
        EXPECT_GE(screen().board()->getNumberOfWords(), 3);
        // Together with the word count this rules out both altered records: one would have no
        // words, the other only solved ones.
        EXPECT_FALSE(screen().board()->getWordList().areAllSolved());
        ASSERT_NO_FATAL_FAILURE(openMenu());
        pressInMenu("btn_quit");
        ticks(20);
    }
}

/// Runs `seconds` of the clock as the window's loop does: a tick only when the runtime has frame
/// work or a timer is due. Returns the ticks run.
int idleLoopTicks(platform::Runtime& runtime, platform::HeadlessDevice& device, double seconds) {
    int ticked = 0;
    // Read once, so a rate that changes during the run does not alter the step. At 40 frames a
    // second the period is 25 ms, and 10 seconds make 400 steps.
    const double period = 1000.0 / runtime.stage().frameRate();
    for (double t = 0; t < seconds * 1000; t += period) {
        device.advance(period);
        // The device's time moves on even when the tick is skipped. A timer due exactly now counts
        // as due, so the tick runs at that step and not one later.
        if (!runtime.hasFrameWork() && runtime.nextTimerDue() > runtime.getTimer()) continue;
        runtime.tick();
        ++ticked;
    }
    return ticked;
}

TEST_F(BoardScreenTest, AnIdleBoardWakesOncePerShownSecondAndTheTitleAfterItOncePerMinute) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    ticks(40);
    const std::string before = textAt(node("BoardScreen/textField_time"));
    // Of about 400 possible frames only the changes of the shown second may run. Ten seconds hold
    // ten changes, and the upper bound leaves room for one extra wake.
    const int boardTicks = idleLoopTicks(*mRuntime, *mDevice, 10);
    EXPECT_LE(boardTicks, 11) << "one tick for each change of the clock, not one per frame";
    EXPECT_GE(boardTicks, 10);
    const std::string after = textAt(node("BoardScreen/textField_time"));
    ASSERT_EQ(before.size(), 5u);
    // The text is "mm:ss", so substr(3) is the seconds. The plain difference works because the
    // board has run for only about a second before the ten are measured, so both readings fall in
    // the first minute.
    EXPECT_EQ(std::stoi(after.substr(3)) - std::stoi(before.substr(3)), 10) << before << " then " << after;

    // Away, the clock is frozen and only the banner's once-a-minute refresh wakes the loop.
    deactivate();
    // Two minutes hold two of the banner's refreshes; the limit of three leaves one wake to spare.
    EXPECT_LE(idleLoopTicks(*mRuntime, *mDevice, 120), 3);
    activate();
    EXPECT_EQ(textAt(node("BoardScreen/textField_time")), after) << "time away does not count";
    EXPECT_LE(idleLoopTicks(*mRuntime, *mDevice, 2), 3);
    EXPECT_NE(textAt(node("BoardScreen/textField_time")), after) << "and the clock goes on after the return";

    openMenu();
    pressInMenu("btn_quit");
    answerLeaving(LeavingGuard::DONT_SAVE);
    // Lets the board finish leaving before the title is measured, since a running transition would
    // need ticks of its own.
    ticks(60);
    ASSERT_TRUE(showing(node("TitleScreen")));
    EXPECT_LE(idleLoopTicks(*mRuntime, *mDevice, 120), 3) << "the left game's clock no longer ticks every frame";
}

TEST_F(BoardScreenTest, ABoardReadyWhileAwayCountsFromTheReturn) {
    // Play shows a board at the next tick; the menu's Restart shows the loader first and builds
    // the board over the ticks after it.
    ASSERT_NO_FATAL_FAILURE(openBoard());
    openMenu();
    pressInMenu("btn_restart");
    ASSERT_FALSE(screen().isDoneGeneratingBoard());
    EXPECT_EQ(mRuntime->stage().frameRate(), 60) << "a board is built at the raised rate";
    deactivate();
    // Ticks continue while the application is inactive, so the board is completed during the
    // absence; that is the case under test.
    for (int i = 0; i < 600 && !screen().isDoneGeneratingBoard(); ++i) ticks(1);
    ASSERT_TRUE(screen().isDoneGeneratingBoard());
    EXPECT_EQ(mRuntime->stage().frameRate(), 1) << "a board ready while away leaves the rate of an idle application";
    ticks(10);  // ten seconds away at one tick a second
    activate();
    // The ten seconds spent away with a finished board must not show: the clock starts at the
    // return and not when the board became ready.
    EXPECT_EQ(textAt(node("BoardScreen/textField_time")), "00:00");
    EXPECT_EQ(screen().getElapsedTimeMiliseconds(), 0);
    // At 40 ticks a second, 40 ticks make exactly one second; the extra one carries the clock
    // safely past the boundary.
    ticks(41);
    EXPECT_EQ(textAt(node("BoardScreen/textField_time")), "00:01");
}

}  // namespace
}  // namespace wordSearch::testing
