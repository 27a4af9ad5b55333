// The stores as the running game meets them: hostile settings files that must still lead to a
// playable board, a completed game stopped half way through its commit, damaged files told once
// on the title screen, saves that fail told in a fading message, and the sound after a reset.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "libs/amf3/Reader.h"
#include "support/Showing.h"
#include "libs/amf3/Writer.h"
#include "libs/ui/LuPopupFadeMessage.h"
#include "libs/ui/SimpleDialog.h"
#include "platform/display/TextField.h"
#include "platform/services/Audio.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/SavedGameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/puzzle/WordListPanelController.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/screens/TitleScreenController.h"

namespace wordSearch::testing {
namespace {

using testSupport::showing;

namespace fs = std::filesystem;
using amf3::Value;

// The current file names. A start that finds no file under the first two names takes over
// wordSearch.dat and wordSearchWordStates.dat instead, as the takeover test below shows.
constexpr const char* SETTINGS_FILE = "wordSearch.dat1.1.dat";
constexpr const char* WORDS_FILE = "wordSearchWordStates.dat1.1.dat";
constexpr const char* SLOTS_FILE = "wordSearchSavedGame.dat";
constexpr double INF = std::numeric_limits<double>::infinity();

// A missing node and a node of another type both give the marker text, because casting a null
// pointer yields null again. A comparison then fails with readable output instead of crashing the
// test.
std::string textOf(const std::shared_ptr<platform::DisplayObject>& node) {
    auto field = std::dynamic_pointer_cast<platform::TextField>(node);
    return field ? field->text() : "<no text field>";
}

// The tests call makeRuntime first, then plant files in mStorage, and then call addGame. The Game
// opens its stores in the ticks after addGame, so a file planted after those ticks would not
// affect that start.
class GameStoresTest : public GameFixture {
protected:
    // The record is encoded as a single AMF3 value and replaces whatever the file held. The
    // temporary stream closes at the end of the statement, so the file is complete before the next
    // line runs.
    void writeStore(const std::string& name, const amf3::Object& record) {
        std::ofstream(mStorage / name, std::ios::binary) << amf3::encode(Value(record));
    }
    // Bytes go to disk without any encoding, which lets a test plant content that is not a record
    // at all.
    void writeRaw(const std::string& name, const std::string& bytes) {
        std::ofstream(mStorage / name, std::ios::binary) << bytes;
    }
    /// From the title screen through the setup screen to a ready board.
    void playNewBoard() {
        click("TitleScreen/btn_start");
        click("PreGameScreen/btn_continue");
        ticks(2);
        // The board is built over a number of ticks. The limit of 3000 turns a generator that
        // never finishes into a failed assertion rather than a test that hangs.
        for (int i = 0; i < 3000 && !mGame->boardScreen()->isDoneGeneratingBoard(); ++i) ticks(1);
        // A fatal assertion leaves just this helper, not the test that called it. Callers that go
        // on to use the board wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(mGame->boardScreen()->isDoneGeneratingBoard());
    }
    // Dereferences the board screen without a check, so the Game must already have created it.
    BoardScreenController& board() { return *mGame->boardScreen(); }
};

// ---- Hostile settings lead to a playable board ------------------------------------------------

struct HostileSetting {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within the suite.
    const char* label;
    const char* key;
    // Stored under the key as it is, so its type can be as wrong as its size.
    Value value;
};

class HostileSettingsFile : public GameStoresTest, public ::testing::WithParamInterface<HostileSetting> {};

TEST_P(HostileSettingsFile, StartsAPlayableBoardWithTheDefault) {
    makeRuntime();
    amf3::Object record{{GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 1}};
    const HostileSetting& hostile = GetParam();
    record.set(hostile.key, hostile.value);
    // Grid settings are damaged in pairs, as a file written by hand would have them.
    if (std::string(hostile.key) == GameState::STATE_NUMBER_OF_ROWS) record.set(GameState::STATE_NUMBER_OF_COLUMNS, hostile.value);
    writeStore(SETTINGS_FILE, record);
    addGame();
    ticks(5);
    ASSERT_NO_FATAL_FAILURE(playNewBoard());
    GameAreaController& area = *board().board();
    // Every case must end at 12 by 12. The rows cases fall back to that default, and the density,
    // direction, tile and highlighter cases get it because their record names no grid size.
    EXPECT_EQ(area.getGrid().rows(), 12);
    EXPECT_EQ(area.getGrid().columns(), 12);
    // The count depends on the generated board, so a range is checked. It still shows that a
    // density of a billion or of -1 did not reach the generator as a usable number.
    EXPECT_GE(area.getNumberOfWords(), 3);
    EXPECT_LE(area.getNumberOfWords(), 48);
    EXPECT_FALSE(board().isGameOver());
}

// Each entry is a valid direction by itself, alternating S and E from index 0. Just the length of
// the list, 200000, is hostile.
amf3::Array manyDirections() {
    amf3::Array list;
    for (int i = 0; i < 200000; ++i) list.dense.emplace_back(i % 2 ? "E" : "S");
    return list;
}

// The rows cases cover values that are not finite, too small, too large or of the wrong type. A
// size of 100 is finite and whole yet refused, while other tests in this suite store 5 and 17 and
// have them honoured, so the upper limit lies from 17 up to below 100.
INSTANTIATE_TEST_SUITE_P(
    Values, HostileSettingsFile,
    ::testing::Values(HostileSetting{"billionRows", GameState::STATE_NUMBER_OF_ROWS, Value(1e9)},
                      HostileSetting{"infiniteRows", GameState::STATE_NUMBER_OF_ROWS, Value(INF)},
                      HostileSetting{"minusInfiniteRows", GameState::STATE_NUMBER_OF_ROWS, Value(-INF)},
                      HostileSetting{"notANumberRows", GameState::STATE_NUMBER_OF_ROWS, Value(std::nan(""))},
                      HostileSetting{"zeroRows", GameState::STATE_NUMBER_OF_ROWS, Value(0)},
                      HostileSetting{"oneRow", GameState::STATE_NUMBER_OF_ROWS, Value(1)},
                      HostileSetting{"negativeRows", GameState::STATE_NUMBER_OF_ROWS, Value(-12)},
                      HostileSetting{"hundredRows", GameState::STATE_NUMBER_OF_ROWS, Value(100)},
                      HostileSetting{"textRows", GameState::STATE_NUMBER_OF_ROWS, Value("12")},
                      HostileSetting{"noneRows", GameState::STATE_NUMBER_OF_ROWS, Value(nullptr)},
                      HostileSetting{"billionDensity", GameState::STATE_WORD_DENSITY, Value(1e9)},
                      HostileSetting{"negativeDensity", GameState::STATE_WORD_DENSITY, Value(-1)},
                      HostileSetting{"manyDirections", GameState::STATE_WORD_DIRECTIONS_ARRAY, Value(manyDirections())},
                      HostileSetting{"unknownTiles", GameState::STATE_TILE_SET_NAME, Value("../../etc")},
                      HostileSetting{"recordHighlighter", GameState::STATE_HIGHLIGHTER_NAME,
                                     Value(amf3::Object{{"a", 1}})}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(GameStoresTest, AMissingGridSizeIsTheDefaultOnTheSetupScreen) {
    makeRuntime();
    // The rows and columns keys are absent here, which is a different path from a key that holds a
    // bad value. The slider must still show a number.
    writeStore(SETTINGS_FILE, amf3::Object{{GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 1}});
    addGame();
    ticks(5);
    click("TitleScreen/btn_start");
    EXPECT_EQ(textOf(node("PreGameScreen/mc_gridDensitySlider/textField_value")), "12");
}

TEST_F(GameStoresTest, ARecordWithoutTheLookDealsPlainTilesAndNoFirstGameTooltip) {
    // A settings file with the games count alone: the look's keys answer none, which is the
    // untinted default tile set, and the first-game tooltip is not to be shown again.
    makeRuntime();
    writeStore(SETTINGS_FILE, amf3::Object{{GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 1}});
    addGame();
    ticks(5);
    ASSERT_NO_FATAL_FAILURE(playNewBoard());
    const auto& tiles = board().board()->getGrid().tiles();
    ASSERT_FALSE(tiles.empty());
    for (const auto& tile : tiles) ASSERT_EQ(tile->getContainerDisplayObject()->tint(), platform::Tint{}) << "no tint";
    EXPECT_FALSE(showing(node("BoardScreen/mc_tooltip"))) << "isFirstTime answers none: no tooltip";
}

// ---- Choices are written when they are made ---------------------------------------------------

TEST_F(GameStoresTest, ChoicesAreWrittenWhenMadeAlsoBeforeAnyCompletedGame) {
    startGame();
    activate();
    click("TitleScreen/btn_start");
    click("PreGameScreen/btn_direction_W");
    ticks(1);
    // Read as the next start would read it, with no exit or deactivation in between (a kill).
    auto stored = [&] { return GameState(mRuntime->storage(), nullptr, nullptr); };
    // One click adds W behind the four directions that were already on, so the whole list is
    // compared, including its order.
    EXPECT_EQ(stored().getState(GameState::STATE_WORD_DIRECTIONS_ARRAY), Value::strings({"E", "S", "NE", "SE", "W"}));
    // No game is complete at this point, which shows that the write did not wait for one.
    EXPECT_EQ(stored().getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED), Value(0));
    click("PreGameScreen/btn_continue");
    ticks(2);
    for (int i = 0; i < 3000 && !board().isDoneGeneratingBoard(); ++i) ticks(1);
    // Choices are written at most every CHOICE_SAVE_INTERVAL_MILISECONDS; the board may be ready
    // sooner than that after the last write (a headless build takes one tick).
    const int interval = static_cast<int>(GameState::CHOICE_SAVE_INTERVAL_MILISECONDS * 60 / 1000) + 1;
    // The count assumes 60 ticks a second: an interval of 1000 ms gives 60, plus one to make up
    // for the rounding down and to step past the limit.
    ticks(interval);
    EXPECT_EQ(stored().getState(GameState::STATE_IS_FIRST_TIME), Value(false)) << "the first-game help was seen";
}

TEST_F(GameStoresTest, EveryStoreIsSavedOnTheExitNotice) {
    startGame();
    // Nothing of these is written when it is set: the statistics, the history and a slot wait
    // for a save.
    mGame->gameState()->setState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 7);
    mGame->wordsState()->addToNewlyFoundWordsArray("ZEBRA");
    mGame->wordsState()->moveNewlyFoundWordsToRegularList();
    mGame->savedGameState()->setState(SavedGameState::slotKey(4), Value("kept"));
    EXPECT_EQ(GameState(mRuntime->storage(), nullptr, nullptr).getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED),
              Value(0));
    mRuntime->application().dispatchEvent(platform::Event(platform::Event::EXITING));
    EXPECT_EQ(GameState(mRuntime->storage(), nullptr, nullptr).getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED),
              Value(7));
    EXPECT_TRUE(WordsState(mRuntime->storage()).getArrayOFoundWords().contains("ZEBRA"));
    EXPECT_EQ(SavedGameState(mRuntime->storage()).getSaveData(4), Value("kept"));
}

TEST_F(GameStoresTest, TheEarlierVersionsFilesAreTakenOverOnce) {
    makeRuntime();
    // The value 17 differs from the default of 12, so finding it later proves that the old file
    // was read and not merely replaced by defaults.
    writeStore("wordSearch.dat", amf3::Object{{GameState::STATE_NUMBER_OF_ROWS, 17}, {GameState::STATE_NUMBER_OF_COLUMNS, 17}});
    writeStore("wordSearchWordStates.dat", amf3::Object{{WordsState::STATE_OF_FOUND_WORDS, Value::strings({"OLD"})}});
    addGame();
    ticks(5);
    EXPECT_EQ(mGame->gameState()->getState(GameState::STATE_NUMBER_OF_ROWS), Value(17));
    EXPECT_EQ(mGame->wordsState()->getArrayOFoundWords().toStrings(), std::vector<std::string>{"OLD"});
    // The takeover also writes the data under the current names during start-up. The second half
    // of the test depends on these two files.
    EXPECT_TRUE(stored(SETTINGS_FILE));
    EXPECT_TRUE(stored(WORDS_FILE));

    // A later start reads the current files, whatever the earlier version's hold now.
    writeStore("wordSearch.dat", amf3::Object{{GameState::STATE_NUMBER_OF_ROWS, 9}});
    writeStore("wordSearchWordStates.dat", amf3::Object{{WordsState::STATE_OF_FOUND_WORDS, Value::strings({"OTHER"})}});
    // Simulates a restart on the same runtime and storage. The old Game leaves its parent before
    // the pointer is dropped, and addGame then makes a new one that has to read its state from the
    // files.
    mGame->parent()->removeChild(mGame.get());
    mGame.reset();
    addGame();
    ticks(5);
    // A result of 9 here, or OTHER below, would mean that the old files were read a second time.
    EXPECT_EQ(mGame->gameState()->getState(GameState::STATE_NUMBER_OF_ROWS), Value(17));
    EXPECT_EQ(mGame->wordsState()->getArrayOFoundWords().toStrings(), std::vector<std::string>{"OLD"});
}

// ---- One commit per completed game ------------------------------------------------------------

TEST_F(GameStoresTest, AGamesPendingWordsAreAddedToTheHistoryAtStartOnce) {
    makeRuntime();
    // What a run stopped between the commit's two writes, or a history that could not be
    // written, leaves behind.
    writeStore(SETTINGS_FILE, amf3::Object{{GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 2},
                                           {GameState::STATE_NEWEST_WORDS_ARRAY, Value::strings({"PEAR", "APPLE"})},
                                           {GameState::STATE_HISTORY_WORDS_PENDING,
                                            amf3::Array{Value::strings({"APPLE", "PEAR"})}}});
    writeStore(WORDS_FILE, amf3::Object{{WordsState::STATE_OF_FOUND_WORDS, Value::strings({"KIWI"})}});
    addGame();
    ticks(5);
    const std::vector<std::string> expected = {"KIWI", "APPLE", "PEAR"};
    EXPECT_EQ(mGame->wordsState()->getArrayOFoundWords().toStrings(), expected);
    EXPECT_EQ(WordsState(mRuntime->storage()).getArrayOFoundWords().toStrings(), expected) << "written at once";
    // The next start finds them there and adds nothing.
    mGame->parent()->removeChild(mGame.get());
    mGame.reset();
    addGame();
    ticks(5);
    EXPECT_EQ(mGame->wordsState()->getArrayOFoundWords().toStrings(), expected);
}

TEST_F(GameStoresTest, ACompleteCommitIsLeftAsItIs) {
    makeRuntime();
    writeStore(SETTINGS_FILE, amf3::Object{{GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 2},
                                           {GameState::STATE_NEWEST_WORDS_ARRAY, Value::strings({"PEAR", "PEAR"})},
                                           {GameState::STATE_HISTORY_WORDS_PENDING,
                                            amf3::Array{Value::strings({"PEAR", "PEAR"})}}});
    writeStore(WORDS_FILE, amf3::Object{{WordsState::STATE_OF_FOUND_WORDS, Value::strings({"PEAR", "KIWI", "PEAR"})}});
    addGame();
    ticks(5);
    EXPECT_EQ(mGame->wordsState()->getArrayOFoundWords().toStrings(), (std::vector<std::string>{"PEAR", "KIWI", "PEAR"}));
}

TEST_F(GameStoresTest, AResetsFilesReadAsTheyWereLeftAndTheLastGamesWordsStayOutOfTheHistory) {
    // A statistics reset by the earlier build: the history written empty, the settings file
    // still holding the last game's words under "newestWordsArray" (21 words of the dictionary).
    std::ifstream dictionary(fs::path(WS_TEST_ASSET_DIR) / "dictionary" / "dictionaryclean.txt");
    std::vector<std::string> newest;
    for (std::string line; newest.size() < 21 && std::getline(dictionary, line);) {
        for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        newest.push_back(line);
    }
    makeRuntime();
    const amf3::Object settings{{GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 5},
                                {GameState::STATE_NEWEST_WORDS_ARRAY, Value::strings(newest)}};
    writeStore(SETTINGS_FILE, settings);
    writeStore(WORDS_FILE, amf3::Object{{WordsState::STATE_OF_FOUND_WORDS, Value::strings({})}});
    const auto record = [&](const char* name) {
        std::ifstream in(mStorage / name, std::ios::binary);
        return amf3::decode(std::string((std::istreambuf_iterator<char>(in)), {}));
    };
    addGame();
    ticks(5);
    EXPECT_EQ(mGame->wordsState()->getNumberOfFoundWords(), 0) << "0 words uncovered, as the design shows";
    // The screen changes write the settings, as the design does: what it read.
    EXPECT_EQ(record(SETTINGS_FILE), Value(settings));
    mRuntime->application().exit();
    EXPECT_EQ(record(WORDS_FILE), Value(amf3::Object{{WordsState::STATE_OF_FOUND_WORDS, Value::strings({})}}))
        << "nor on quit";
    EXPECT_EQ(record(SETTINGS_FILE), Value(settings));
    EXPECT_EQ(GameState(mRuntime->storage(), nullptr, nullptr).getState(GameState::STATE_NEWEST_WORDS_ARRAY),
              Value::strings(newest));
}

// ---- Damaged files are told once, on the title screen ----------------------------------------

TEST_F(GameStoresTest, DamagedFilesAreToldOnceOnTheTitleScreenWithTheNameTheyWereKeptAs) {
    makeRuntime();
    writeRaw(SLOTS_FILE, "\x0a\x0b\x01 not a record");
    writeRaw(WORDS_FILE, "");
    ::testing::internal::CaptureStderr();
    addGame();
    ticks(5);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(mGame->currentScreen(), mGame->titleScreen());
    lu::SimpleDialog* notice = mGame->titleScreen()->notice();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(showing(notice->getClip()));
    const std::string message = textOf(node("TitleScreen/PopupDialog/textField_message"));
    const std::string savedGames = "Your saved games could not be read; the file was kept as " +
                                   *mGame->savedGameState()->keptDamagedCopy() + ".";
    const std::string foundWords = "Your found words could not be read; the file was kept as " +
                                   *mGame->wordsState()->keptDamagedCopy() + ".";
    EXPECT_NE(message.find(savedGames), std::string::npos) << message;
    EXPECT_NE(message.find(foundWords), std::string::npos) << message;
    EXPECT_EQ(message.find("settings"), std::string::npos) << "the settings file was fine";
    EXPECT_NE(err.find(savedGames), std::string::npos) << err;
    EXPECT_TRUE(stored(*mGame->savedGameState()->keptDamagedCopy()));

    click("TitleScreen/PopupDialog/btn_ok");
    EXPECT_FALSE(showing(notice->getClip()));
    // Back to the title screen later in the run: nothing more to tell.
    click("TitleScreen/btn_start");
    click("PreGameScreen/btn_back");
    ticks(20);
    EXPECT_FALSE(showing(notice->getClip()));

    // Nor at the next start: the files are whole again.
    mGame->parent()->removeChild(mGame.get());
    mGame.reset();
    addGame();
    ticks(5);
    ASSERT_NE(mGame->titleScreen(), nullptr);
    EXPECT_EQ(mGame->titleScreen()->notice(), nullptr);
}

// ---- Failed saves are told, at most once a minute ---------------------------------------------

TEST_F(GameStoresTest, ASaveThatFailsIsToldInAFadingMessageAtMostOnceAMinute) {
    makeRuntime();
    // A folder where the settings file belongs: every write of it fails.
    fs::create_directory(mStorage / SETTINGS_FILE);
    addGame();
    ticks(5);  // the title screen's transition saves the settings
    lu::LuPopupFadeMessage* message = mGame->saveFailureMessage();
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->isVisible());
    // The part after the colon is the system's own text for trying to write to a directory.
    EXPECT_EQ(textOf(node("FadeMessage/textField_message")), "Could not save: Is a directory");
    EXPECT_EQ(mGame->children().back(), message->getClip()) << "over the screen whose transition saved";
    // These 240 ticks outlast the message's time on display together with its fade.
    ticks(40 * 6);
    EXPECT_FALSE(message->isVisible()) << "it fades";

    deactivate();  // saves again, within the minute: not told again
    activate();
    ticks(1);
    EXPECT_FALSE(message->isVisible());

    deactivate();
    ticks(61);  // one tick a second while inactive
    // Saving comes with the change to inactive, so the Game has to become active once before it
    // can be deactivated again. The 61 inactive ticks stand for 61 seconds, just past the
    // one-minute limit.
    activate();
    deactivate();
    ticks(1);
    EXPECT_TRUE(message->isVisible()) << "a minute later it is told again";
}

// ---- The sound after a reset ------------------------------------------------------------------

TEST_F(GameStoresTest, AfterAStatisticsResetTheSoundFollowsTheSwitchAgain) {
    makeRuntime();
    // Three completed games make the statistics button available on the title screen. The volume
    // of 0.6 is stored beside a switch that is off, so the two can be told apart.
    writeStore(SETTINGS_FILE, amf3::Object{{GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 3},
                                           {GameState::SOUND_IS_ON, false},
                                           {GameState::STATE_OF_SOUND_VOLUME, 0.6}});
    addGame();
    ticks(5);
    activate();
    // The switch wins over the stored 0.6.
    ASSERT_EQ(mGame->soundManager()->volume(), 0);
    click("TitleScreen/btn_stat");
    click("StatScreen/btn_clear");
    click("StatScreen/PopupDialog/btn_yes");
    EXPECT_EQ(mGame->gameState()->getState(GameState::SOUND_IS_ON), Value(true));
    // The reset restores the default volume of 1 as well as the switch; turning the switch on
    // alone would have given 0.6.
    EXPECT_DOUBLE_EQ(mGame->soundManager()->volume(), 1);
    EXPECT_DOUBLE_EQ(mGame->musicManager()->volume(), 0.2);
    // And the reset sticks: the next start reads it.
    GameState reread(mRuntime->storage(), nullptr, nullptr);
    EXPECT_EQ(reread.getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED), Value(0));
    EXPECT_EQ(reread.getState(GameState::SOUND_IS_ON), Value(true));
}

// ---- A board the dictionary cannot fill -------------------------------------------------------

TEST_F(GameStoresTest, ABoardTheDictionaryCannotGiveThreeWordsToIsToldAndNeverStartsEmpty) {
    makeRuntime({}, [](const fs::path& assets) {
        // Three usable words, none of which fits a 5 by 5 grid.
        std::ofstream(assets / "dictionary/dictionaryclean.txt") << "abcdefghijkl\nmnopqrstuvwx\nzyxwvutsrqpo\n";
    });
    // Five is an accepted size, so the grid stays at 5 by 5 and a word of twelve letters has no
    // line long enough to hold it.
    writeStore(SETTINGS_FILE, amf3::Object{{GameState::STATE_NUMBER_OF_ROWS, 5}, {GameState::STATE_NUMBER_OF_COLUMNS, 5}});
    addGame();
    ticks(5);
    // Generation counts as done even when no word was placed, so the helper succeeds and the
    // checks below see the finished, empty board.
    ASSERT_NO_FATAL_FAILURE(playNewBoard());
    EXPECT_EQ(board().board()->getNumberOfWords(), 0);
    EXPECT_TRUE(board().fadeMessage().isVisible());
    EXPECT_EQ(textOf(node("BoardScreen/mc_popup/textField_message")), BoardScreenController::tooFewWordsText(0));
    EXPECT_TRUE(board().isGameOver()) << "a board without words is not a game";
    // The clock text is read once the board has settled and compared after 120 more ticks, so a
    // clock still running would show a later time.
    const std::string clock = textOf(node("BoardScreen/textField_time"));
    ticks(40 * 3);
    EXPECT_EQ(textOf(node("BoardScreen/textField_time")), clock) << "no clock runs";
}

}  // namespace
}  // namespace wordSearch::testing
