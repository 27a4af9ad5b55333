// Whole games through the application root: title, new game, the loader, every word found by
// dragging across the board, the end-game popup with its count and speeds, the stored
// statistics and history, and a second game that avoids the words already found.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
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
        auto& stage = mRuntime->stage();
        const BoardReadout board = BoardReadout::read(*screen().board());
        int found = 0;
        for (const auto& listed : board.words) {
            game.words.push_back(upper(listed.text));
            auto run = locateWord(board, listed.text);
            ASSERT_TRUE(run) << listed.text << " is not on the grid";
            dragOnStage(stage, board.centres[run->first], board.centres[run->second]);
            ticks(2);
            ++found;
            EXPECT_EQ(textAt(node("BoardScreen/textField_numberOfWordsSolved")),
                      std::to_string(found) + "/" + std::to_string(board.words.size()));
        }
        for (const auto& listed : BoardReadout::read(*screen().board()).words) EXPECT_TRUE(listed.found) << listed.text;
        // The popup's clip is off the display until it opens.
        const auto popup = screen().endGamePopup().getClip();
        tickUntil([&] { return showing(popup); }, 200, "the end-game popup opens");
        game.popupMs = nowMs();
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

    // Every word was new: the counter reaches the word count and all of them are revealed.
    EXPECT_EQ(textAt(node("BoardScreen/mc_endGamePopup/textField_numberOfNewWordsUncovered")), std::to_string(n1));
    std::string revealed;
    for (const auto& w : mGame->wordsState()->getArrayOfNewlyFoundWords()) revealed += "   " + w;
    EXPECT_EQ(textAt(node("BoardScreen/mc_endGamePopup/textField_words")), revealed);
    EXPECT_EQ(textAt(node("BoardScreen/mc_endGamePopup/textField_numberOfTotalWordsUncovered")),
              std::to_string(n1) + " TOTAL");
    EXPECT_EQ(textAt(node("BoardScreen/mc_endGamePopup/textField_bottom")), speedLines(l1 / n1, 0, l1 / n1));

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

TEST_F(WholeGameTest, AKillAtAnyWriteOfTheEndOfAGameLeavesItInBothStoresOrInNeither) {
    // The child plays one game to its end-game popup, closes it and goes on to the statistics
    // screen, stopping dead (as a kill would) right after its Nth file write from the close on.
    // Without a stop it exits with the number of writes that the end of a game makes.
    auto runChild = [&](int stopAfter) {
        const pid_t child = ::fork();
        if (child != 0) return child;
        startGame();
        activate();
        ticks(2);
        PlayedGame game;
        startNewGame(game);
        closeBoardTooltips();
        findEveryWord(game);
        if (HasFailure()) ::_exit(CHILD_FAILED);
        if (stopAfter == 0) ::_exit(0);  // killed with the popup still open
        int writes = 0;
        mRuntime->storage().setWriteObserver([&](const std::string&) {
            if (++writes == stopAfter) ::_exit(0);
        });
        click("BoardScreen/mc_endGamePopup/btn_close");
        ticks(40);
        ::_exit(HasFailure() ? CHILD_FAILED : writes);
    };
    auto waitFor = [](pid_t child) {
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
        if (stopAfter == writes) {
            EXPECT_EQ(games, 1);
        }
        mGame->parent()->removeChild(mGame.get());
        mGame.reset();
        mRuntime.reset();
    }
}

}  // namespace
}  // namespace wordSearch::testing
