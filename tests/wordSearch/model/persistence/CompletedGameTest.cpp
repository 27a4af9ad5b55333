// One commit per completed game, whatever stops it: a stop after any write, and every single
// failed write, fsync and rename of the end of a game (as an I/O error and as a full disk), must
// leave the next start with the game counted exactly once, each of its words in the history
// once, and no temporary file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/StorageFaults.h"
#include "StoreFixture.h"
#include "wordSearch/model/persistence/CompletedGame.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/PendingWords.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/services/Random.h"
#include "wordSearch/model/words/WordsDictionary.h"

namespace wordSearch {
namespace {

using amf3::Value;
using Words = std::vector<std::string>;
using test::HISTORY;
using test::SETTINGS;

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
        PendingWords::reconcile(settings, history, mDictionary);
        if (stopAfter == 0) ::_exit(0);
        for (const char* word : {"APPLE", "KIWI", "PEAR"}) history.addToNewlyFoundWordsArray(word);
        const CompletedGame game{30, 3, 50.0 / 7};
        ASSERT_TRUE(game.commit(settings, history));
        mWrites = writes;
        storage().setWriteObserver(nullptr);
    }
    /// A start as the game makes it: the stores, then the commit a stop left unfinished.
    struct Started {
        double games = 0;
        double seconds = 0;
        Words found;
    };
    Started start() {
        GameState settings(storage(), nullptr, nullptr);
        WordsState history(storage());
        PendingWords::reconcile(settings, history, mDictionary);
        return {settings.getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber(),
                settings.getState(GameState::STATE_TOTAL_NUMBER_OF_SECONDS_PLAYING).asNumber(),
                history.getArrayOFoundWords().toStrings()};
    }

    Random mRandom;
    WordsDictionary mDictionary{"apple\nkiwi\npear\nplum\nfig\nlime\n", mRandom};
    int mWrites = 0;
};

TEST_F(CompletedGameTest, ACommitWritesTheStatisticsWithTheGamesWordsThenTheHistory) {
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
    // The settings file carried the words until the history held them, in the history's order.
    EXPECT_EQ(stats.getState(GameState::STATE_HISTORY_WORDS_PENDING), Value(amf3::Array{Value::strings({"PEAR", "APPLE"})}));
    EXPECT_EQ(WordsState(storage()).getArrayOFoundWords().toStrings(), (Words{"KIWI", "PEAR", "APPLE"}));
    // Once the history holds them, the next save of the settings forgets them.
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(readRecord(SETTINGS).object()->find(GameState::STATE_HISTORY_WORDS_PENDING), nullptr);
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

        const Started next = start();
        if (next.games == 2) {
            EXPECT_EQ(next.found, (Words{"KIWI", "PEAR", "APPLE"}));
            EXPECT_EQ(next.seconds, 50);
        } else {
            EXPECT_EQ(next.games, 1);
            EXPECT_EQ(next.found, Words{"KIWI"});
        }
        if (stopAfter == 0) {
            EXPECT_EQ(next.games, 1) << "nothing written, nothing committed";
        }
        if (stopAfter == writes) {
            EXPECT_EQ(next.games, 2);
        }
        // A second start changes nothing more.
        EXPECT_EQ(start().found, next.found);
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
    // A later save writes neither the history ahead of the statistics.
    EXPECT_FALSE(PendingWords::save(settings, history));
    EXPECT_EQ(readRaw(HISTORY), historyBefore);
    // Once the statistics can be written, both files take the game.
    std::filesystem::remove(path(SETTINGS));
    EXPECT_TRUE(PendingWords::save(settings, history));
    EXPECT_EQ(start().games, 2);
    EXPECT_EQ(start().found, (Words{"KIWI", "APPLE"}));
}

TEST_F(CompletedGameTest, EveryFailedWriteFsyncOrRenameOfTheEndOfAGameLosesAndDoublesNothing) {
    // The end of a game as the game runs it: the commit, then the save of both stores on the
    // exit notice. Each single call fails in turn, and the run either goes on or stops dead
    // after the next file it writes (in a child process). Going on, the next start counts the
    // game once with each word once; stopped, it has the game in both files or in neither.
    auto endOfGame = [&](storageFaults::Plan& plan, bool stop) {
        storage().setFaultPlan(plan.plan());
        if (stop) storageFaults::stopAfterTheNextWrite(storage(), plan);
        GameState settings(storage(), nullptr, nullptr);
        WordsState history(storage());
        PendingWords::reconcile(settings, history, mDictionary);
        for (const char* word : {"APPLE", "KIWI", "PEAR"}) history.addToNewlyFoundWordsArray(word);
        CompletedGame{30, 3, 50.0 / 7}.commit(settings, history);
        PendingWords::save(settings, history);
        storage().setFaultPlan(nullptr);
        storage().setWriteObserver(nullptr);
    };
    writeEarlierGame();
    storageFaults::Plan counted;
    endOfGame(counted, false);
    ASSERT_GE(counted.count(storageFaults::Call::Write), 4) << "the commit's two files and the exit's two";

    for (const storageFaults::Fault& fault : storageFaults::everySingleFault(counted)) {
        for (bool stop : {false, true}) {
            SCOPED_TRACE(fault.describe() + (stop ? ", then a stop" : ""));
            writeEarlierGame();
            storageFaults::Plan plan(fault);
            if (stop) {
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    endOfGame(plan, true);
                    ::_exit(0);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            } else {
                endOfGame(plan, false);
                ASSERT_TRUE(plan.struck()) << "the fault came";
            }
            const Started next = start();
            if (!stop || next.games == 2) {
                EXPECT_EQ(next.games, 2);
                EXPECT_EQ(next.seconds, 50);
                EXPECT_EQ(next.found, (Words{"KIWI", "PEAR", "APPLE"}));
            } else {
                EXPECT_EQ(next.games, 1);
                EXPECT_EQ(next.found, Words{"KIWI"});
            }
            EXPECT_EQ(storageFaults::temporaryFiles(path("")), Words{});
            EXPECT_EQ(start().found, next.found) << "a second start changes nothing";
        }
    }
}

// ---- A history that cannot be written ----------------------------------------------------

/// Fails every write of the history's file, as a disk with no room for its temporary file.
struct FullForTheHistory {
    base::StorageFolder::FaultPlan plan() {
        return [this](storageFaults::Call call, const std::string& name) {
            return full && call == storageFaults::Call::Write && name == HISTORY ? ENOSPC : 0;
        };
    }
    bool full = true;
};

struct LaterSave {
    const char* name;
    bool sameRun;  ///< space comes back during the run (the next save), or only for the next start
};

class HistoryThatCannotBeWritten : public CompletedGameTest, public testing::WithParamInterface<LaterSave> {};

TEST_P(HistoryThatCannotBeWritten, KeepsEveryGamesWordsUntilTheyAreInIt) {
    writeEarlierGame();
    const std::string historyBefore = readRaw(HISTORY);
    FullForTheHistory disk;
    storage().setFaultPlan(disk.plan());
    {
        GameState settings(storage(), nullptr, nullptr);
        WordsState history(storage());
        const std::vector<Words> games = {{"APPLE", "PEAR"}, {"PLUM"}, {"FIG", "LIME"}};
        for (const Words& words : games) {
            for (const std::string& word : words) history.addToNewlyFoundWordsArray(word);
            EXPECT_FALSE((CompletedGame{30, 3, 10}.commit(settings, history)));
            EXPECT_EQ(readRaw(HISTORY), historyBefore);
        }
        EXPECT_EQ(start().games, 4) << "the statistics were written, game after game";
        if (GetParam().sameRun) {
            disk.full = false;
            EXPECT_TRUE(PendingWords::save(settings, history));
            EXPECT_TRUE(history.allWordsWritten());
        }
    }
    disk.full = false;
    const Started next = start();
    EXPECT_EQ(next.games, 4);
    EXPECT_EQ(next.found, (Words{"KIWI", "PEAR", "APPLE", "PLUM", "LIME", "FIG"}));
    EXPECT_EQ(start().found, next.found);
    storage().setFaultPlan(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, HistoryThatCannotBeWritten,
                         testing::Values(LaterSave{"atTheNextSave", true}, LaterSave{"atTheNextStart", false}),
                         [](const testing::TestParamInfo<LaterSave>& p) { return p.param.name; });

}  // namespace
}  // namespace wordSearch
