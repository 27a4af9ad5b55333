// The statistics screen over its real template: its texts against the stores, the reset and
// restore confirmations, the hidden press sequence and Close.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "libs/ui/SimpleDialog.h"
#include "ScreenTestSupport.h"
#include "wordSearch/puzzle/WordListScroller.h"
#include "wordSearch/screens/WordsBox.h"
#include "wordSearch/model/daily/DailyRecord.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/services/Random.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "wordSearch/screens/StatScreenController.h"

namespace wordSearch::testing {
namespace {

using Strings = std::vector<std::string>;
// Storage names under which the two stores save. The reset test reads the first one raw, and the
// restore test renames both to the names the restore looks for.
constexpr const char* SETTINGS_FILE = "wordSearch.dat1.1.dat";
constexpr const char* WORDS_FILE = "wordSearchWordStates.dat1.1.dat";

/// A dictionary text of `n` different words ("wordaa", "wordab", ...).
std::string dictionaryOf(int n) {
    std::string text;
    // The two letters count in base 26, so i = 27 gives "wordbb" and the largest dictionary used
    // here, 400 words, ends on "wordpj". Words stay distinct and lettered up to n = 676; beyond
    // that the first letter runs past 'z'. The line feed goes before each word but the first, so
    // the text has as many lines as words.
    for (int i = 0; i < n; ++i)
        text += (i ? "\n" : "") + std::string("word") + char('a' + i / 26) + char('a' + i % 26);
    return text;
}

// Fixture that holds the real stores, a dictionary and the controller under test. Tests change the
// stores, call update() on the screen and read the texts back from the clip. A test that needs
// another dictionary gets a wholly new screen.
class StatScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        wordsState = std::make_unique<WordsState>(runtime->storage());
        useDictionary(8);
    }
    void TearDown() override {
        // The pointer is null when SetUp stopped before a screen was made.
        if (screen) screen->cleanup();
    }
    // The check confirms that all generated words are usable. An ASSERT in a helper leaves only
    // the helper, so the test itself runs on after a failure.
    void useDictionary(int words) {
        useDictionaryText(dictionaryOf(words));
        ASSERT_EQ(dictionary->getNumberOfWords(), words);
    }
    void useDictionaryText(const std::string& text) {
        // The old controller is cleaned up and destroyed first, because it was built on the clip
        // and the dictionary that the next lines take away.
        if (screen) screen->cleanup();
        screen.reset();
        // On the first call, from SetUp, there is no clip yet. On later calls the old one has to
        // go, or two statistics screens would lie on the stage.
        if (screenClip) stage().removeChild(screenClip.get());
        dictionary = std::make_unique<WordsDictionary>(text, random);
        placeScreen("StatScreen");
        screen = std::make_unique<StatScreenController>(screenClip, *gameState, *wordsState, *dictionary, &sounds());
        // A watch belongs to one controller, so it is set again for each new one.
        recorder.watch(*screen, StatScreenController::EVENT_CLOSE_BUTTON_CLICKED);
    }
    /// `n` words found in completed games.
    void findWords(int n) {
        // Numbering starts at "found0" on each call, so a second call without a reset repeats the
        // same words. None of them is in the dictionary: the share compares counts, not words.
        for (int i = 0; i < n; ++i) wordsState->addToNewlyFoundWordsArray("found" + std::to_string(i));
        wordsState->moveNewlyFoundWordsToRegularList();
    }
    /// Figures of one completed game, as the board screen leaves them.
    void storeFigures(double speed, int games, const Strings& newest) {
        // The figures go into the store in memory only; nothing is saved here, and the screen
        // shows them after its next update().
        gameState->setState(GameState::STATE_SPEED, speed);
        gameState->setState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, games);
        gameState->setState(GameState::STATE_NEWEST_WORDS_ARRAY, amf3::Value::strings(newest));
    }
    std::string words() const { return textAt(StatScreenController::WORDS_FIELD); }
    std::string percent() const { return textAt(StatScreenController::PERCENT_FIELD); }
    std::string speed() const { return textAt(StatScreenController::SPEED_FIELD); }
    std::string games() const { return textAt(StatScreenController::GAMES_FIELD); }
    std::string lastWords() const { return screen->lastWordsBox().field()->text(); }
    /// The message box on top of the screen, or null.
    std::shared_ptr<platform::MovieClip> dialogShown() const {
        // Only the topmost child counts, so a box covered by another child is reported as not
        // shown. The size check keeps an empty clip from asking for index -1.
        auto top = screenClip->numChildren() ? screenClip->getChildAt(screenClip->numChildren() - 1) : nullptr;
        auto clip = std::dynamic_pointer_cast<platform::MovieClip>(top);
        return clip && clip->name() == "PopupDialog" && clip->visible() ? clip : nullptr;
    }
    void answer(const char* button) {
        auto dialog = dialogShown();
        // Stops the helper before a null dialog is dereferenced, and makes a missing confirmation
        // a readable failure.
        ASSERT_TRUE(dialog) << "no confirmation shown";
        auto node = platform::findByPath(*dialog, button);
        ASSERT_TRUE(node);
        auto c = centreOf(*node);
        move(c.x, c.y);
        click(c.x, c.y);
    }
    // Each letter names a button: "ebt" clicks btn_e, btn_b and btn_t in that order.
    void pressSequence(const std::string& letters) {
        for (char letter : letters) clickAt(std::string("btn_") + letter);
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // screen goes before the dictionary and the words store it was given.
    std::unique_ptr<WordsState> wordsState;
    // Initialised while the fixture is constructed, before SetUp runs, so the base class must
    // already have made the runtime.
    Random random{runtime->options().seed};
    std::unique_ptr<WordsDictionary> dictionary;
    std::unique_ptr<StatScreenController> screen;
    luTest::EventRecorder recorder;
};

// ---- Texts ------------------------------------------------------------------------------------

TEST(StatScreenNumberTextTest, ShortestTextCutAfterTwoDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // Digits are cut, never rounded: 0.999 gives "0.99" and -2.567 gives "-2.56". The cut works on
    // the text, so 7.509615 keeps its zero as "7.50", while 12.5 is not padded. Negative zero
    // loses its sign.
    const Case cases[] = {
        {25, "25"},       {12.5, "12.5"},     {100.0 / 3, "33.33"}, {0.25, "0.25"},    {3.14159, "3.14"},
        {0.999, "0.99"},  {7.509615, "7.50"},  {1, "1"},             {0, "0"},          {-0.0, "0"},
        {-2.567, "-2.56"}, {1234567.891, "1234567.89"},
    };
    for (const auto& c : cases) EXPECT_EQ(StatScreenController::shortNumberText(c.value), c.text) << c.value;
}

TEST_F(StatScreenTest, ShareOfTheDictionaryFound) {
    struct Case {
        int found;
        int dictionaryWords;
        const char* percent;
    };
    // One of 400 is 0.25 percent. Nine found against three words would be 300 percent and is held
    // at 100, which can happen since found words need not be in the current dictionary.
    const Case cases[] = {
        {1, 8, "(12.5%)"}, {1, 3, "(33.33%)"}, {1, 400, "(0.25%)"}, {9, 3, "(100%)"}, {0, 5, "(0%)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.found) + " of " + std::to_string(c.dictionaryWords));
        // Found words add up in the store, so each case starts from an empty one.
        wordsState->reset();
        findWords(c.found);
        useDictionary(c.dictionaryWords);
        screen->update();
        EXPECT_EQ(percent(), c.percent);
        EXPECT_EQ(words(), std::to_string(c.found));
    }
}

TEST_F(StatScreenTest, TheShareDividesByEveryLineOfTheDictionaryFile) {
    // The word count is the file's lines, the empty and unusable ones and the one after the
    // final line feed included; boards draw from the usable words alone.
    std::ifstream in(std::filesystem::path(WS_TEST_ASSET_DIR) / "dictionary" / "dictionaryclean.txt", std::ios::binary);
    const std::string shipped((std::istreambuf_iterator<char>(in)), {});
    struct Case {
        const char* label;
        std::string text;
        int found;
        const char* percent;
    };
    // The first text has five lines, counting the empty one after the final line feed, so one
    // found word is 20 percent; dividing by the two usable words would give 50. In the second
    // case, 19354 found words show as 49.99 only for 38709 to 38715 lines; 38708 would give
    // exactly 50.
    const Case cases[] = {
        {"unusable lines and a final line feed", "wordaa\n\nX1\nwordab\n", 1, "(20%)"},
        {"the shipped dictionary, half found", shipped, 19354, "(49.99%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        wordsState->reset();
        findWords(c.found);
        useDictionaryText(c.text);
        screen->update();
        EXPECT_EQ(percent(), c.percent);
        // Shows that the two counts really differ, without which the percentages could not tell
        // which one is the divisor.
        EXPECT_LT(dictionary->getNumberOfWords(), dictionary->getNumberOfLines());
    }
}

TEST_F(StatScreenTest, SpeedGamesAndTheLastGamesNewWords) {
    struct Case {
        double speed;
        const char* text;
    };
    // The singular holds up to and including 1, hence "0.5 SECOND"; above 1 the plural is used.
    // The last case, 390.5 / 52 = 7.5096..., reaches the screen as "7.50".
    const Case cases[] = {{3.14159, "3.14 SECONDS PER WORD"},
                          {1, "1 SECOND PER WORD"},
                          {0.5, "0.5 SECOND PER WORD"},
                          {2.25, "2.25 SECONDS PER WORD"},
                          {390.5 / 52, "7.50 SECONDS PER WORD"}};
    for (const auto& c : cases) {
        storeFigures(c.speed, 3, {"apple", "pear", "fig"});
        screen->update();
        EXPECT_EQ(speed(), c.text);
    }
    EXPECT_EQ(games(), "3");
    EXPECT_EQ(lastWords(), "apple pear fig");

    // Comes after a list of three words, so it also shows that an empty list clears the old text.
    storeFigures(0, 0, {});
    screen->update();
    EXPECT_EQ(lastWords(), "");
    EXPECT_EQ(speed(), "0 SECOND PER WORD");
}

// The box of new words after a long game: whole lines at rest, and every word within reach of
// the wheel, the arrows and a drag.
TEST_F(StatScreenTest, TheNewWordsBoxShowsWholeLinesAndScrollsToTheLastOne) {
    // 38 entries of 15 characters each. The letter starts over after 26, so the last twelve repeat
    // earlier entries.
    Strings newest;
    for (int i = 0; i < 38; ++i) newest.push_back("WORD" + std::string(1, char('A' + i % 26)) + "LONGERWORD");
    storeFigures(6, 3, newest);
    screen->update();
    const WordsBox& box = screen->lastWordsBox();
    // This reference is used again after a later update(), so the test relies on the box keeping
    // the same scroller.
    WordListScroller& scroller = *box.scroller();
    const auto field = box.field();
    // The visible part ends where a line ends: as tall as some whole number of lines with the
    // field's gutters.
    bool wholeLines = false;
    // Tries one line, then two, up to twenty (a text of 39 characters), in the field's own format
    // so that line heights agree. The 4 added to the text height stands for the gutters.
    for (std::string lines = "W"; lines.size() < 40 && !wholeLines; lines += "\nW") {
        platform::TextField probe;
        probe.setFormat(field->format());
        probe.setText(lines);
        wholeLines = std::abs(probe.textHeight() + 4 - box.visibleHeight()) < 1e-6;
    }
    EXPECT_TRUE(wholeLines) << box.visibleHeight();
    EXPECT_GT(field->textHeight(), box.visibleHeight()) << "a 38-word game needs more than the box";
    EXPECT_GE(field->boxHeight(), field->textHeight()) << "the field holds every line";
    auto container = clipAt(StatScreenController::LAST_WORDS_BOX);
    EXPECT_FALSE(container->getChildByName("btn_up")->visible());
    EXPECT_TRUE(container->getChildByName("btn_down")->visible());

    // The wheel, toward the user: three lines down.
    const platform::Point inside = container->localToGlobal({300, 60});
    // The wheel call carries no position, so the pointer must be over the box beforehand.
    move(inside.x, inside.y);
    stage().handleWheel(0, -1);
    EXPECT_NEAR(scroller.scrollOffset(), 3 * box.lineHeight(), 1e-6);
    // The arrows page on to the end, where the last line shows whole.
    for (int i = 0; i < 20 && scroller.canScrollDown(); ++i) {
        clickNode(*container->getChildByName("btn_down"));
        ticks(40);
    }
    EXPECT_FALSE(scroller.canScrollDown());
    EXPECT_NEAR(scroller.scrollOffset(), scroller.maxScrollOffset(), 1);
    EXPECT_TRUE(container->getChildByName("btn_up")->visible());
    // A drag downward brings the first lines back.
    const platform::Point top = container->localToGlobal({300, 20});
    const platform::Point low = container->localToGlobal({300, 170});
    press(top.x, top.y);
    // The pointer goes down in ten steps with a tick after each, so the scroller sees a drag under
    // way rather than one jump.
    for (int i = 1; i <= 10; ++i) {
        move(top.x, top.y + (low.y - top.y) * i / 10);
        ticks(1);
    }
    release(low.x, low.y);
    // Leaves time for any movement after the release to end. The next check asks only that the
    // list came back by more than one line, not for an exact place.
    ticks(200);
    EXPECT_LT(scroller.scrollOffset(), scroller.maxScrollOffset() - box.lineHeight());

    // A short list fits: no arrow.
    storeFigures(6, 4, {"KIWI", "FIG"});
    screen->update();
    EXPECT_EQ(scroller.scrollOffset(), 0) << "a new list starts at its first line";
    EXPECT_FALSE(container->getChildByName("btn_down")->visible());
    EXPECT_FALSE(container->getChildByName("btn_up")->visible());
}

// The boards of the day, as they stand on the device's date (the headless one: 2026-03-05).
TEST_F(StatScreenTest, TheBoardsOfTheDayShowDaysPlayedStreaksAndTheBestTime) {
    struct Case {
        const char* name;
        std::vector<const char*> done;  ///< days whose board was done, in order
        Strings shown;                  ///< days played, current streak, longest streak, best time
    };
    // A streak survives while today's board is still to do, as long as yesterday's was done; a
    // missed yesterday makes it 0. In the last case 28 February is missing, so the run of 1 to 3
    // March gives the longest streak, 3 of 4 days.
    const std::vector<Case> cases = {
        {"none yet", {}, {"0", "0", "0", "\xE2\x80\x93"}},
        {"today's done", {"2026-03-03", "2026-03-04", "2026-03-05"}, {"3", "3", "3", "04:30"}},
        {"today's to do", {"2026-03-02", "2026-03-03", "2026-03-04"}, {"3", "3", "3", "04:30"}},
        {"yesterday missed", {"2026-02-27", "2026-03-01", "2026-03-02", "2026-03-03"}, {"4", "0", "3", "04:20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the record the previous case wrote to the same store.
        gameState->reset();
        DailyRecord record;
        double seconds = 300;
        // Each day is ten seconds faster than the one before, starting at 290. Three days end at
        // 270 seconds, "04:30", and four at 260, "04:20", so the last day holds the best time.
        for (const char* day : c.done) record.countDay(*parseCalendarDay(day), seconds -= 10);
        record.write(*gameState);
        screen->update();
        Strings shown;
        for (const char* field : {StatScreenController::DAILY_DAYS_FIELD, StatScreenController::DAILY_STREAK_FIELD,
                                  StatScreenController::DAILY_LONGEST_FIELD, StatScreenController::DAILY_BEST_FIELD})
            shown.push_back(textAt(field));
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(StatScreenTest, TheScreenShowsTheFiguresOfTheLastUpdate) {
    storeFigures(2, 4, {"kiwi"});
    screen->update();
    // Deliberately not followed by update(): the texts must stay those of the first figures.
    storeFigures(9, 5, {"plum"});
    EXPECT_EQ(games(), "4");
    EXPECT_EQ(lastWords(), "kiwi");
}

TEST_F(StatScreenTest, AnIdleScreenChangesNothingOnTheDisplay) {
    screen->update();
    // Lets changes that follow from update() land before the revision is read, so the next five
    // ticks measure an idle screen.
    ticks(1);
    const auto revision = platform::DisplayObject::displayRevision();
    ticks(5);
    EXPECT_EQ(platform::DisplayObject::displayRevision(), revision);
}

// ---- Reset ------------------------------------------------------------------------------------

TEST_F(StatScreenTest, ResetAnsweredNoChangesNothing) {
    findWords(2);
    storeFigures(4.5, 2, {"lime"});
    screen->update();
    clickAt("btn_clear");
    auto dialog = dialogShown();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(textAt("PopupDialog/textField_title"), "Reset Stat");
    EXPECT_EQ(textAt("PopupDialog/textField_message"), "Are you sure?  This cannot be undone.");
    answer("btn_no");
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(words(), "2");
    EXPECT_EQ(games(), "2");
    // The texts alone prove little, since they change only on an update; the stores must be
    // untouched too.
    EXPECT_EQ(wordsState->getNumberOfFoundWords(), 2);
    EXPECT_EQ(gameState->getState(GameState::STATE_SPEED).asNumber(), 4.5);
}

TEST_F(StatScreenTest, ResetAnsweredYesEmptiesTheFiguresAndRestoresEverySetting) {
    findWords(3);
    storeFigures(4.5, 2, {"lime", "date"});
    DailyRecord daily;
    daily.countDay(*parseCalendarDay("2026-03-05"), 100);
    daily.write(*gameState);
    // These three differ from the values expected after the reset (12, "000000" and 0.2), so a
    // setting that was not restored would be noticed.
    gameState->setState(GameState::STATE_NUMBER_OF_ROWS, 7);
    gameState->setState(GameState::STATE_TEXT_COLOR, "9B2226");
    gameState->setState(GameState::STATE_OF_MUSIC_VOLUME, 0.9);
    // Puts the old figures in the file, so that the fresh stores below would find them if the
    // reset stayed in memory.
    gameState->save();
    const auto settingsBefore = runtime->storage().read(SETTINGS_FILE);
    ASSERT_TRUE(settingsBefore);
    screen->update();

    clickAt("btn_clear");
    answer("btn_yes");
    EXPECT_FALSE(dialogShown());
    // No update() is called here: the screen refreshes itself after a Yes.
    EXPECT_EQ(words(), "0");
    EXPECT_EQ(percent(), "(0%)");
    EXPECT_EQ(games(), "0");
    EXPECT_EQ(speed(), "0 SECOND PER WORD");
    EXPECT_EQ(lastWords(), "");
    EXPECT_EQ(textAt(StatScreenController::DAILY_DAYS_FIELD), "0") << "the boards of the day go with the rest";
    EXPECT_EQ(gameState->getState(GameState::STATE_NUMBER_OF_ROWS).asNumber(), 12);
    EXPECT_EQ(gameState->getState(GameState::STATE_TEXT_COLOR).asString(), "000000");
    EXPECT_EQ(gameState->getState(GameState::STATE_OF_MUSIC_VOLUME).asNumber(), 0.2);

    // Both files are written at once: the next start sees the reset.
    WordsState reread(runtime->storage());
    // A store newly built on the same storage knows only what was written there, which the live
    // store could not show.
    EXPECT_EQ(reread.getNumberOfFoundWords(), 0);
    GameState settingsReread(runtime->storage(), nullptr, nullptr);
    EXPECT_EQ(settingsReread.getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber(), 0);
    EXPECT_EQ(settingsReread.getState(GameState::STATE_SPEED).asNumber(), 0);
    EXPECT_TRUE(settingsReread.getState(GameState::STATE_NEWEST_WORDS_ARRAY).asStrings().empty());
    EXPECT_EQ(settingsReread.getState(GameState::STATE_NUMBER_OF_ROWS).asNumber(), 12);

    // The same dialog serves again.
    clickAt("btn_clear");
    EXPECT_TRUE(dialogShown());
    answer("btn_no");
}

// ---- Restore ----------------------------------------------------------------------------------

TEST_F(StatScreenTest, OnlyTheAccessSequenceEndingOnBOpensTheRestoreConfirmation) {
    // The sequences run on one screen with no clearing between them, so presses left by one
    // precede the next until a t is pressed.
    const char* const misses[] = {"b", "e", "t", "te", "tebb", "tbbb", "btbe", "tbeeb", "etbe"};
    for (const char* sequence : misses) {
        SCOPED_TRACE(sequence);
        pressSequence(sequence);
        EXPECT_FALSE(dialogShown());
    }
    pressSequence("ebt");  // a t starts the recording afresh
    EXPECT_EQ(screen->recordedPresses(), "t");
    // The t just recorded serves as the first press, so only the rest of the sequence is entered.
    pressSequence(std::string(StatScreenController::RESTORE_ACCESS_SEQUENCE).substr(1));
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(textAt("PopupDialog/textField_title"), "Restore From Previous Stat");
    EXPECT_EQ(textAt("PopupDialog/textField_message"), "Are you sure?  This cannot be undone.");
    answer("btn_no");
    // The kept recording does no harm to a second try, because the sequence begins with t and that
    // starts it afresh.
    EXPECT_EQ(screen->recordedPresses(), StatScreenController::RESTORE_ACCESS_SEQUENCE)
        << "a match does not clear the recording";
}

TEST_F(StatScreenTest, RestoreAnsweredYesTakesTheEarlierVersionsFigures) {
    // The earlier version's files: its settings with three games, its history with four words.
    {
        GameState earlier(runtime->storage(), nullptr, nullptr);
        earlier.setState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 3);
        earlier.setState(GameState::STATE_SPEED, 6.25);
        earlier.save();
        WordsState earlierWords(runtime->storage());
        for (const char* w : {"oak", "elm", "ash", "yew"}) earlierWords.addToNewlyFoundWordsArray(w);
        earlierWords.moveNewlyFoundWordsToRegularList();
        earlierWords.save();
    }
    // Moves the saved files to the earlier names. The fixture's own stores stay as they are in
    // memory, and the figures set next differ from the moved ones: one game against three, one
    // word against four.
    ASSERT_TRUE(runtime->storage().rename(SETTINGS_FILE, "wordSearch.dat"));
    ASSERT_TRUE(runtime->storage().rename(WORDS_FILE, "wordSearchWordStates.dat"));
    findWords(1);
    storeFigures(1, 1, {"fig"});
    screen->update();

    pressSequence(StatScreenController::RESTORE_ACCESS_SEQUENCE);
    answer("btn_no");
    EXPECT_EQ(games(), "1") << "No changes nothing";

    // The answer No closed the dialog, so the whole sequence is entered again.
    pressSequence(StatScreenController::RESTORE_ACCESS_SEQUENCE);
    answer("btn_yes");
    EXPECT_EQ(games(), "3");
    EXPECT_EQ(speed(), "6.25 SECONDS PER WORD");
    EXPECT_EQ(words(), "4");
    // Four words of the eight in SetUp's dictionary.
    EXPECT_EQ(percent(), "(50%)");
    // Both stores saved what they restored.
    GameState rereadSettings(runtime->storage(), nullptr, nullptr);
    EXPECT_EQ(rereadSettings.getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber(), 3);
    WordsState rereadWords(runtime->storage());
    EXPECT_EQ(rereadWords.getNumberOfFoundWords(), 4);
}

// ---- Close ------------------------------------------------------------------------------------

TEST_F(StatScreenTest, CloseRaisesItsEvent) {
    clickAt("btn_close");
    // Comparing whole lists also rules out a second event, and the next line does the same for the
    // sound.
    EXPECT_EQ(recorder.types(), Strings{StatScreenController::EVENT_CLOSE_BUTTON_CLICKED});
    EXPECT_EQ(playedSounds(), Strings{"clickButton"});
}

}  // namespace
}  // namespace wordSearch::testing
