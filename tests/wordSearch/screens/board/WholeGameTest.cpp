// Whole games through the application root: title, new game, the loader, every word found by
// dragging across the board, the end-game popup with its count and speeds, the stored
// statistics and history, and a second game that avoids the words already found.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "support/StorageFaults.h"
#include "support/Showing.h"
#include "libs/ui/LuTooltip.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/display/TextField.h"
#include "PlaySupport.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/puzzle/WordController.h"
#include "wordSearch/puzzle/WordListPanelController.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/screens/EndGamePopupController.h"
#include "wordSearch/screens/TitleScreenController.h"

namespace wordSearch::testing {
namespace {

using testSupport::showing;
namespace fs = std::filesystem;

std::string textAt(const std::shared_ptr<platform::DisplayObject>& node) {
    auto field = std::dynamic_pointer_cast<platform::TextField>(node);
    return field ? field->text() : "<no text field>";
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

/// What one played game left behind.
struct PlayedGame {
    double readyMs = 0;
    double popupMs = 0;
    std::vector<std::string> words;
    /// The loader's last message: the board may be built within one tick, so it need not be
    /// on display at a tick's end.
    std::string lastLoaderText;
};

class WholeGameTest : public GameFixture {
protected:
    BoardScreenController& screen() { return *mGame->boardScreen(); }
    double nowMs() const { return mDevice->milliseconds(); }

    /// Ticks one at a time until `done` holds; fails after `limit` ticks.
    template <class Done>
    void tickUntil(Done done, int limit, const char* what) {
        for (int i = 0; i < limit && !done(); ++i) ticks(1);
        ASSERT_TRUE(done()) << "never: " << what;
    }

    /// From the title screen to a ready board, watching the loader's text on the way.
    void startNewGame(PlayedGame& game) {
        click("TitleScreen/btn_start");
        // The setup screen comes first; its play button starts the game with the stored setup.
        ASSERT_TRUE(showing(node("PreGameScreen/btn_continue")));
        click("PreGameScreen/btn_continue");
        ticks(1);  // the setup screen shows the loader for a tick before the game starts
        ASSERT_EQ(mGame->currentScreen(), static_cast<lu::ScreenController*>(mGame->boardScreen()));
        auto loaderText = [&] { return textAt(platform::findByPath(*screen().getLoaderClip(), "textField_message")); };
        for (int i = 0; i < 2000 && !screen().isDoneGeneratingBoard(); ++i) ticks(1);
        ASSERT_TRUE(screen().isDoneGeneratingBoard());
        game.lastLoaderText = loaderText();
        game.readyMs = nowMs();
        EXPECT_FALSE(showing(screen().getLoaderClip())) << "the loader goes once the board is ready";
    }

    /// Finds every listed word by dragging from its first letter to its last.
    void findEveryWord(PlayedGame& game) {
        findWords(game, -1);
        // The popup's clip is off the display until it opens.
        const auto popup = screen().endGamePopup().getClip();
        tickUntil([&] { return showing(popup); }, 200, "the end-game popup opens");
        game.popupMs = nowMs();
    }

    /// Finds the first `count` listed words (all of them when negative), in the list's order.
    void findWords(PlayedGame& game, int count) {
        auto& stage = mRuntime->stage();
        const BoardReadout board = BoardReadout::read(*screen().board());
        int found = static_cast<int>(game.words.size());
        for (const auto& listed : board.words) {
            if (listed.found) continue;
            if (count >= 0 && found >= count) break;
            game.words.push_back(upper(listed.text));
            auto run = locateWord(board, listed.text);
            ASSERT_TRUE(run) << listed.text << " is not on the grid";
            dragOnStage(stage, board.centres[run->first], board.centres[run->second]);
            ticks(2);
            ++found;
            EXPECT_EQ(textAt(node("BoardScreen/textField_numberOfWordsSolved")),
                      std::to_string(found) + "/" + std::to_string(board.words.size()));
        }
        if (count < 0) {
            for (const auto& listed : BoardReadout::read(*screen().board()).words) EXPECT_TRUE(listed.found) << listed.text;
        }
    }

    /// A fresh start to a new board with every word found but the last.
    void playToTheLastWord(PlayedGame& game) {
        startGame();
        activate();
        ticks(2);
        startNewGame(game);
        closeBoardTooltips();
        findWords(game, static_cast<int>(BoardReadout::read(*screen().board()).words.size()) - 1);
    }

    std::string speedLines(double current, double previous, double average) const {
        using P = EndGamePopupController;
        return "THIS GAME: " + P::speedText(current) + " SECONDS PER WORD\nPREVIOUS AVERAGE: " + P::speedText(previous) +
               " SECONDS PER WORD\nNEW AVERAGE: " + P::speedText(average) + " SECONDS PER WORD";
    }
};

TEST_F(WholeGameTest, TwoWholeGamesFromTheTitleScreenToTheStatisticsAndBack) {
    startGame();
    activate();
    ticks(2);
    ASSERT_EQ(mGame->currentScreen(), static_cast<lu::ScreenController*>(mGame->titleScreen()));
    EXPECT_FALSE(showing(node("TitleScreen/btn_stat"))) << "no statistics before a completed game";

    // ---- First game ----
    PlayedGame first;
    ASSERT_NO_FATAL_FAILURE(startNewGame(first));
    EXPECT_EQ(first.lastLoaderText, "100% GENERATED");
    EXPECT_EQ(textAt(node("BoardScreen/textField_time")), "00:00");
    EXPECT_TRUE(showing(node("BoardScreen/mc_tooltip"))) << "the first board explains how to play";
    closeBoardTooltips();

    // The bar's aids cost nothing: a hint sparkles a letter, the finder sweeps a word.
    auto sparkling = [&] {
        int n = 0;
        for (const auto& tile : screen().board()->getGrid().tiles())
            n += tile->getSparkleClip() && showing(tile->getSparkleClip());
        return n;
    };
    click("BoardScreen/mc_menuContainer/mc_bar/btn_hint");
    ticks(1);
    EXPECT_EQ(sparkling(), 1);
    click("BoardScreen/mc_menuContainer/mc_bar/btn_finder");
    const auto& words = screen().board()->getWordList().getWordControllers();
    EXPECT_EQ(std::count_if(words.begin(), words.end(), [](const auto& w) { return w->isShowingFinder(); }), 1);
    EXPECT_EQ(textAt(node("BoardScreen/textField_numberOfWordsSolved")), "0/" + std::to_string(words.size()));

    // Inactive time does not count: five seconds away at one tick a second.
    ticks(40);
    const std::string before = textAt(node("BoardScreen/textField_time"));
    deactivate();
    const double awayFrom = nowMs();
    ticks(5);
    const double awayMs = nowMs() - awayFrom;
    EXPECT_EQ(textAt(node("BoardScreen/textField_time")), before) << "the clock is paused while inactive";
    activate();
    ticks(1);
    EXPECT_EQ(textAt(node("BoardScreen/textField_time")), "00:01");

    ASSERT_NO_FATAL_FAILURE(findEveryWord(first));
    const int n1 = static_cast<int>(first.words.size());
    // The game keeps its length in whole milliseconds.
    const double l1 = static_cast<int32_t>(first.popupMs - first.readyMs - awayMs) / 1000.0;
    EXPECT_EQ(screen().getGameLengthMiliseconds(), static_cast<int32_t>(first.popupMs - first.readyMs - awayMs));
    const std::string frozen = textAt(node("BoardScreen/textField_time"));
    ticks(200);
    EXPECT_EQ(textAt(node("BoardScreen/textField_time")), frozen) << "the clock freezes at the end";
    EXPECT_TRUE(screen().isGameOver());

    // The game counts as the popup opens: in memory and in both files, before any close.
    EXPECT_EQ(mGame->gameState()->getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber(), 1);
    EXPECT_EQ(GameState(mRuntime->storage(), nullptr, nullptr).getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber(), 1);
    EXPECT_EQ(WordsState(mRuntime->storage()).getNumberOfFoundWords(), n1);
    // Every word was new: the counter reaches the word count and all of them are revealed, in
    // the order found.
    EXPECT_EQ(textAt(node("BoardScreen/mc_endGamePopup/textField_numberOfNewWordsUncovered")), std::to_string(n1));
    std::string revealed;
    for (const auto& w : first.words) revealed += "   " + w;
    EXPECT_EQ(textAt(node("BoardScreen/mc_endGamePopup/textField_words")), revealed);
    EXPECT_EQ(textAt(node("BoardScreen/mc_endGamePopup/textField_numberOfTotalWordsUncovered")),
              std::to_string(n1) + " TOTAL");
    EXPECT_EQ(textAt(node("BoardScreen/mc_endGamePopup/textField_bottom")), speedLines(l1 / n1, 0, l1 / n1));

    // Away and back with the popup up: the saves of the deactivation count nothing more, and
    // neither does the close.
    deactivate();
    ticks(2);
    activate();
    ticks(2);
    EXPECT_EQ(GameState(mRuntime->storage(), nullptr, nullptr).getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber(), 1);
    click("BoardScreen/mc_endGamePopup/btn_close");
    ticks(20);
    EXPECT_NE(mGame->currentScreen(), static_cast<lu::ScreenController*>(mGame->boardScreen()));
    EXPECT_FALSE(showing(node("BoardScreen"))) << "the board screen has left";
    EXPECT_EQ(mRuntime->stage().frameRate(), 40);
    // The statistics screen shows the game just won.
    ASSERT_TRUE(showing(node("StatScreen")));
    EXPECT_EQ(textAt(node("StatScreen/textField_numberOfWordsUncovered")), std::to_string(n1));
    EXPECT_EQ(textAt(node("StatScreen/textField_numberOfGamesCompleted")), "1");
    const std::string speedShown = textAt(node("StatScreen/textField_bestSpeed"));
    EXPECT_EQ(speedShown.rfind(EndGamePopupController::speedText(l1 / n1), 0), 0u) << speedShown;
    EXPECT_NE(speedShown.find("PER WORD"), std::string::npos) << speedShown;
    std::string lastWords;
    for (const auto& w : mGame->gameState()->getState(GameState::STATE_NEWEST_WORDS_ARRAY).asStrings())
        lastWords += (lastWords.empty() ? "" : " ") + w;
    EXPECT_EQ(textAt(node("StatScreen/mc_lastWords/mc_view/mc_panel/textField_lastWordsUncovered")), lastWords);
    click("StatScreen/btn_close");
    ticks(20);
    ASSERT_EQ(mGame->currentScreen(), static_cast<lu::ScreenController*>(mGame->titleScreen()));
    EXPECT_TRUE(showing(node("TitleScreen/btn_stat"))) << "a completed game shows the statistics button";

    {
        // What the store files hold, read back as the next run would.
        GameState settings(mRuntime->storage(), nullptr, nullptr);
        EXPECT_EQ(settings.getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber(), 1);
        EXPECT_DOUBLE_EQ(settings.getState(GameState::STATE_TOTAL_NUMBER_OF_SECONDS_PLAYING).asNumber(), l1);
        EXPECT_EQ(settings.getState(GameState::STATE_TOTAL_NUMBER_OF_WORDS_EVER_FOUND_INCLUDING_DUPLICATES).asNumber(), n1);
        EXPECT_DOUBLE_EQ(settings.getState(GameState::STATE_SPEED).asNumber(), l1 / n1);
        EXPECT_FALSE(settings.getState(GameState::STATE_IS_FIRST_TIME).asBool());
        auto newest = settings.getState(GameState::STATE_NEWEST_WORDS_ARRAY).asStrings();
        for (auto& w : newest) w = upper(w);
        EXPECT_EQ(newest, first.words) << "the newest words, in the order found";
        WordsState history(mRuntime->storage());
        std::set<std::string> stored;
        for (const auto& w : history.getArrayOFoundWords()) stored.insert(upper(std::string(w)));
        EXPECT_EQ(stored, std::set<std::string>(first.words.begin(), first.words.end()));
    }

    // ---- Second game: none of the words found before, the averages go on ----
    PlayedGame second;
    ASSERT_NO_FATAL_FAILURE(startNewGame(second));
    EXPECT_FALSE(showing(node("BoardScreen/mc_tooltip"))) << "the how-to tooltip is for the first game only";
    EXPECT_EQ(textAt(node("BoardScreen/textField_time")), "00:00");
    for (const auto& listed : BoardReadout::read(*screen().board()).words)
        EXPECT_EQ(std::count(first.words.begin(), first.words.end(), upper(listed.text)), 0)
            << listed.text << " was found in the first game";
    closeBoardTooltips();
    ticks(100);
    ASSERT_NO_FATAL_FAILURE(findEveryWord(second));
    const int n2 = static_cast<int>(second.words.size());
    const double l2 = static_cast<int32_t>(second.popupMs - second.readyMs) / 1000.0;
    ticks(200);
    EXPECT_EQ(textAt(node("BoardScreen/mc_endGamePopup/textField_numberOfNewWordsUncovered")), std::to_string(n2));
    EXPECT_EQ(textAt(node("BoardScreen/mc_endGamePopup/textField_numberOfTotalWordsUncovered")),
              std::to_string(n1 + n2) + " TOTAL");
    EXPECT_EQ(textAt(node("BoardScreen/mc_endGamePopup/textField_bottom")),
              speedLines(l2 / n2, l1 / n1, (l1 + l2) / (n1 + n2)));
    click("BoardScreen/mc_endGamePopup/btn_close");
    ticks(20);
    EXPECT_EQ(mGame->gameState()->getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber(), 2);
    EXPECT_DOUBLE_EQ(mGame->gameState()->getState(GameState::STATE_SPEED).asNumber(), (l1 + l2) / (n1 + n2));
    EXPECT_EQ(mGame->wordsState()->getNumberOfFoundWords(), n1 + n2);
}

// ---- A kill inside the end of a game -------------------------------------------------------

/// Exit statuses of the child that plays the game.
constexpr int CHILD_FAILED = 101;

/// The exit status of a child once it has ended (-1 when it did not exit).
int waitFor(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(WholeGameTest, AKillAtAnyWriteOfTheEndOfAGameLeavesItInBothStoresOrInNeither) {
    // The child plays one game to its end-game popup, closes it and goes on to the statistics
    // screen, stopping dead (as a kill would) right after its Nth file write from the last find
    // on. Without a stop it exits with the number of writes that the end of a game makes.
    // The writes are counted from the last find on: the game counts as the popup opens, so
    // the stops after its commit's writes are kills with the popup up.
    auto runChild = [&](int stopAfter) {
        const pid_t child = ::fork();
        if (child != 0) return child;
        PlayedGame game;
        playToTheLastWord(game);
        if (HasFailure()) ::_exit(CHILD_FAILED);
        if (stopAfter == 0) ::_exit(0);  // killed before the last find
        int writes = 0;
        mRuntime->storage().setWriteObserver([&](const std::string&) {
            if (++writes == stopAfter) ::_exit(0);
        });
        findEveryWord(game);
        click("BoardScreen/mc_endGamePopup/btn_close");
        ticks(40);
        ::_exit(HasFailure() ? CHILD_FAILED : writes);
    };
    auto freshFolders = [&] {
        std::filesystem::remove_all(mAssets);
        std::filesystem::remove_all(mStorage);
        std::filesystem::create_directories(mStorage);
    };

    freshFolders();
    const int writes = waitFor(runChild(-1));
    ASSERT_GE(writes, 2) << "the statistics and the history at least";
    ASSERT_LT(writes, CHILD_FAILED);
    for (int stopAfter = 0; stopAfter <= writes; ++stopAfter) {
        SCOPED_TRACE("killed after write " + std::to_string(stopAfter));
        freshFolders();
        ASSERT_EQ(waitFor(runChild(stopAfter)), 0);
        // The next start, in this process: its stores as the game makes them.
        std::filesystem::remove_all(mAssets);
        startGame();
        const double games = mGame->gameState()->getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber();
        const int found = mGame->wordsState()->getNumberOfFoundWords();
        const auto newest = mGame->gameState()->getState(GameState::STATE_NEWEST_WORDS_ARRAY).asStrings();
        if (games == 1) {
            EXPECT_GE(found, 3);
            EXPECT_EQ(found, static_cast<int>(newest.size())) << "every word of the game is in the history";
        } else {
            EXPECT_EQ(games, 0);
            EXPECT_EQ(found, 0) << "no word of an uncounted game";
        }
        // The first write after the last find is the commit's statistics: from there on,
        // whatever stops the run, the game counts.
        if (stopAfter >= 1) {
            EXPECT_EQ(games, 1) << "counted from the popup's opening";
        }
        mGame->parent()->removeChild(mGame.get());
        mGame.reset();
        mRuntime.reset();
    }
}

// ---- Every failed write, fsync and rename of the end of a game ----------------------------

TEST_F(WholeGameTest, EveryFailedWriteFsyncOrRenameOfTheEndOfAGameLeavesItCountedOnce) {
    // The end of a game as a player goes through it: the last find, the popup, its close, the
    // statistics screen and its close, then the quit. A child fails one call of the storage
    // folder there (or none, to count them) and either goes on to the quit or stops dead after
    // the next file it writes, as a crash soon after the error would. Another child then starts the game on
    // what it left: going on, the game counts once with each of its words in the history once;
    // stopped, the game is in both files or in neither; and no temporary file is left. Each case
    // has its own folders, so that several run at once.
    struct Case {
        std::optional<storageFaults::Fault> fault;
        bool stop = false;
        std::string describe() const {
            return fault ? fault->describe() + (stop ? ", then a stop after the next file" : ", then on to the quit")
                         : "no fault";
        }
    };
    const fs::path counts = mRoot / "calls";
    auto useFolders = [&](std::size_t number) {
        mAssets = mRoot / ("assets-" + std::to_string(number));
        mStorage = mRoot / ("storage-" + std::to_string(number));
    };
    auto play = [&](std::size_t number, const Case& c) {
        const pid_t child = ::fork();
        if (child != 0) return child;
        useFolders(number);
        fs::create_directories(mStorage);
        PlayedGame game;
        playToTheLastWord(game);
        if (HasFailure()) ::_exit(CHILD_FAILED);
        // The words of the game, for the check.
        std::ofstream words(mRoot / ("words-" + std::to_string(number)));
        for (const auto& listed : BoardReadout::read(*screen().board()).words) words << upper(listed.text) << "\n";
        words.close();
        storageFaults::Plan plan = c.fault ? storageFaults::Plan(*c.fault) : storageFaults::Plan();
        mRuntime->storage().setFaultPlan(plan.plan());
        if (c.stop) storageFaults::stopAfterTheNextWrite(mRuntime->storage(), plan);
        findEveryWord(game);
        click("BoardScreen/mc_endGamePopup/btn_close");
        ticks(40);
        click("StatScreen/btn_close");
        ticks(40);
        EXPECT_EQ(mGame->currentScreen(), static_cast<lu::ScreenController*>(mGame->titleScreen()));
        mRuntime->application().exit();
        mRuntime->storage().setFaultPlan(nullptr);
        if (c.fault) {
            EXPECT_TRUE(plan.struck()) << "the fault came";
        } else {
            // The calls in order, one a line: what each case's fault strikes.
            std::ofstream out(counts);
            for (const auto& [call, name] : plan.calls()) out << storageFaults::callName(call) << " " << name << "\n";
        }
        ::_exit(HasFailure() ? CHILD_FAILED : 0);
    };
    auto check = [&](std::size_t number, const Case& c) {
        const pid_t child = ::fork();
        if (child != 0) return child;
        useFolders(number);
        fs::remove_all(mAssets);
        std::vector<std::string> played;
        std::ifstream words(mRoot / ("words-" + std::to_string(number)));
        for (std::string word; std::getline(words, word);) played.push_back(word);
        startGame();
        const double games = mGame->gameState()->getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber();
        auto found = mGame->wordsState()->getArrayOFoundWords().toStrings();
        std::sort(found.begin(), found.end());
        std::sort(played.begin(), played.end());
        EXPECT_FALSE(played.empty());
        if (!c.stop || games == 1) {
            EXPECT_EQ(games, 1);
            EXPECT_EQ(found, played) << "every word of the game once";
        } else {
            EXPECT_EQ(games, 0);
            EXPECT_EQ(found, std::vector<std::string>{}) << "no word of a game not counted";
        }
        std::ofstream(mRoot / ("outcome-" + std::to_string(number))) << (games == 1 ? "counted once" : "not counted");
        EXPECT_EQ(storageFaults::temporaryFiles(mStorage), std::vector<std::string>{});
        ::_exit(HasFailure() ? CHILD_FAILED : 0);
    };

    const Case counting;
    ASSERT_EQ(waitFor(play(0, counting)), 0);
    ASSERT_EQ(waitFor(check(0, counting)), 0);
    // A plan that has counted the calls the run made.
    storageFaults::Plan counted;
    {
        auto plan = counted.plan();
        std::ifstream calls(counts);
        std::printf("the calls of the end of a game:\n");
        for (std::string kind, name; calls >> kind >> name;) {
            std::printf("  %s %s\n", kind.c_str(), name.c_str());
            for (auto call : {storageFaults::Call::Write, storageFaults::Call::Fsync, storageFaults::Call::Rename})
                if (kind == storageFaults::callName(call)) plan(call, name);
        }
        ASSERT_GE(counted.count(storageFaults::Call::Write), 5)
            << "the commit's two files, the screens' settings and the quit's stores";
    }
    std::vector<Case> cases;
    for (const storageFaults::Fault& fault : storageFaults::everySingleFault(counted))
        for (bool stop : {false, true}) cases.push_back(Case{fault, stop});
    constexpr std::size_t AT_ONCE = 6;
    for (std::size_t first = 0; first < cases.size(); first += AT_ONCE) {
        const std::size_t last = std::min(cases.size(), first + AT_ONCE);
        std::vector<pid_t> children;
        for (std::size_t i = first; i < last; ++i) children.push_back(play(i + 1, cases[i]));
        for (std::size_t i = first; i < last; ++i) EXPECT_EQ(waitFor(children[i - first]), 0) << cases[i].describe();
        children.clear();
        for (std::size_t i = first; i < last; ++i) children.push_back(check(i + 1, cases[i]));
        for (std::size_t i = first; i < last; ++i) {
            EXPECT_EQ(waitFor(children[i - first]), 0) << "the start after " << cases[i].describe();
            std::string outcome;
            std::getline(std::ifstream(mRoot / ("outcome-" + std::to_string(i + 1))), outcome);
            std::printf("%s: %s\n", cases[i].describe().c_str(), outcome.c_str());
        }
    }
}

}  // namespace
}  // namespace wordSearch::testing
