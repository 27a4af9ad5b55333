// One commit per completed game: the end-of-game writes run in a child process that stops dead
// after its Nth file write (as a kill would stop it); the next start must see the game in both
// the statistics and the history, or in neither.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "wordSearch/model/persistence/CompletedGame.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"

namespace wordSearch {
namespace {

using amf3::Value;
using Words = std::vector<std::string>;

constexpr const char* SETTINGS = "wordSearch.dat1.1.dat";
constexpr const char* HISTORY = "wordSearchWordStates.dat1.1.dat";

class CompletedGameTest : public test::StoreFixture {
protected:
    /// One game completed before: its statistics and its word in the history.
    void writeEarlierGame() {
        writeRecord(SETTINGS, amf3::Object{{GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 1},
                                           {GameState::STATE_TOTAL_NUMBER_OF_SECONDS_PLAYING, 20},
                                           {GameState::STATE_TOTAL_NUMBER_OF_WORDS_EVER_FOUND_INCLUDING_DUPLICATES, 4},
                                           {GameState::STATE_NEWEST_WORDS_ARRAY, Value::strings({"KIWI"})}});
        writeRecord(HISTORY, amf3::Object{{WordsState::STATE_OF_FOUND_WORDS, Value::strings({"KIWI"})}});
    }
    /// The end of the second game: two new words, one already known, then the commit. Stops
    /// the process after `stopAfter` completed writes (never, when negative).
    void completeSecondGame(int stopAfter) {
        int writes = 0;
        storage().setWriteObserver([&](const std::string&) {
            ++writes;
            if (writes == stopAfter) ::_exit(0);
        });
        GameState settings(storage(), nullptr, nullptr);
        WordsState history(storage());
        CompletedGame::reconcile(settings, history);
        if (stopAfter == 0) ::_exit(0);
        for (const char* word : {"APPLE", "KIWI", "PEAR"}) history.addToNewlyFoundWordsArray(word);
        const CompletedGame game{30, 3, 50.0 / 7};
        ASSERT_TRUE(game.commit(settings, history));
        mWrites = writes;
        storage().setWriteObserver(nullptr);
    }
    int mWrites = 0;
};

TEST_F(CompletedGameTest, ACommitWritesTheStatisticsThenTheHistory) {
    writeEarlierGame();
    std::vector<std::string> order;
    storage().setWriteObserver([&](const std::string& name) { order.push_back(name); });
    GameState settings(storage(), nullptr, nullptr);
    WordsState history(storage());
    history.addToNewlyFoundWordsArray("APPLE");
    history.addToNewlyFoundWordsArray("PEAR");
    ASSERT_TRUE((CompletedGame{30, 3, 50.0 / 7}.commit(settings, history)));
    EXPECT_EQ(order, (std::vector<std::string>{SETTINGS, HISTORY}));
    GameState stats(storage(), nullptr, nullptr);
    EXPECT_EQ(stats.getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED), Value(2));
    EXPECT_EQ(stats.getState(GameState::STATE_TOTAL_NUMBER_OF_SECONDS_PLAYING), Value(50));
    EXPECT_EQ(stats.getState(GameState::STATE_TOTAL_NUMBER_OF_WORDS_EVER_FOUND_INCLUDING_DUPLICATES), Value(7));
    EXPECT_EQ(stats.getState(GameState::STATE_SPEED), Value(50.0 / 7));
    EXPECT_EQ(stats.getState(GameState::STATE_NEWEST_WORDS_ARRAY), Value::strings({"APPLE", "PEAR"}));
    EXPECT_EQ(WordsState(storage()).getArrayOFoundWords().toStrings(), (Words{"KIWI", "PEAR", "APPLE"}));
}

TEST_F(CompletedGameTest, AStopAfterAnyWriteLeavesTheGameInBothFilesOrInNeither) {
    // How many writes the whole sequence makes, counted on a run that is not stopped.
    writeEarlierGame();
    completeSecondGame(-1);
    const int writes = mWrites;
    ASSERT_GE(writes, 2);

    for (int stopAfter = 0; stopAfter <= writes; ++stopAfter) {
        SCOPED_TRACE("stopped after write " + std::to_string(stopAfter));
        writeEarlierGame();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            completeSecondGame(stopAfter);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));

        // The next start, as the game makes it.
        GameState settings(storage(), nullptr, nullptr);
        WordsState history(storage());
        CompletedGame::reconcile(settings, history);
        const double games = settings.getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber();
        const Words found = history.getArrayOFoundWords().toStrings();
        if (games == 2) {
            EXPECT_EQ(found, (Words{"KIWI", "PEAR", "APPLE"}));
            EXPECT_EQ(settings.getState(GameState::STATE_TOTAL_NUMBER_OF_SECONDS_PLAYING), Value(50));
        } else {
            EXPECT_EQ(games, 1);
            EXPECT_EQ(found, Words{"KIWI"});
        }
        if (stopAfter == 0) {
            EXPECT_EQ(games, 1) << "nothing written, nothing committed";
        }
        if (stopAfter == writes) {
            EXPECT_EQ(games, 2);
        }
        // A second start changes nothing more.
        WordsState again(storage());
        EXPECT_EQ(again.getArrayOFoundWords().toStrings(), found);
    }
}

TEST_F(CompletedGameTest, StatisticsThatCannotBeWrittenLeaveTheHistoryFileAlone) {
    writeEarlierGame();
    const std::string historyBefore = readRaw(HISTORY);
    GameState settings(storage(), nullptr, nullptr);
    WordsState history(storage());
    history.addToNewlyFoundWordsArray("APPLE");
    std::filesystem::remove(path(SETTINGS));
    std::filesystem::create_directory(path(SETTINGS));  // every write of it fails
    EXPECT_FALSE((CompletedGame{30, 3, 10}.commit(settings, history)));
    EXPECT_EQ(readRaw(HISTORY), historyBefore);
    EXPECT_EQ(history.getArrayOFoundWords().toStrings(), (Words{"KIWI", "APPLE"})) << "the game goes on with them";
}

}  // namespace
}  // namespace wordSearch
