// What the start takes from the pending words of a settings file into the history: only what a
// game could have found (words of the built-in dictionary in upper case, each once, at most one
// board's worth a game), and nothing at all from "newestWordsArray", whatever a file holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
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

/// Sixty dictionary words, "wordaa" to "wordch"; the history holds them in upper case.
std::string dictionaryText() {
    std::string text;
    for (int i = 0; i < 60; ++i) text += std::string("word") + char('a' + i / 26) + char('a' + i % 26) + "\n";
    return text;
}

std::string word(int i) { return std::string("WORD") + char('A' + i / 26) + char('A' + i % 26); }

Words words(int from, int count) {
    Words out;
    for (int i = from; i < from + count; ++i) out.push_back(word(i));
    return out;
}

Value games(std::initializer_list<Value> lists) { return amf3::Array(lists); }

struct ReconcileCase {
    const char* label;
    Value pending;       ///< historyWordsPending as the file holds it (none: absent)
    Value newest;        ///< newestWordsArray as the file holds it
    Words historyBefore;
    Words appended;      ///< what the start adds to the history
};

std::vector<ReconcileCase> cases() {
    Words copies(1000, "NE");
    copies.insert(copies.end(), {"", std::string(1, '\0'), "a b", "WORDAA"});
    amf3::Array distinct;
    for (int i = 0; i < 200000; ++i) distinct.dense.emplace_back("X" + std::to_string(i));
    Words overlong = words(0, 50);
    return {
        {"one interrupted game", games({Value::strings({"WORDAB", "WORDAA"})}), Value::strings({"WORDAA", "WORDAB"}),
         {"WORDAZ"}, {"WORDAB", "WORDAA"}},
        {"several games the history could not take", games({Value::strings(words(0, 3)), Value::strings(words(3, 2))}),
         nullptr, {}, words(0, 5)},
        {"1,000 copies of NE, an empty text, a NUL and a phrase", games({Value::strings(copies)}), nullptr, {}, {}},
        {"the same, one dictionary word among the first 48", games({Value::strings({"NE", "", "WORDAA", "NE"})}),
         nullptr, {}, {"WORDAA"}},
        {"200,000 distinct entries", games({Value(distinct)}), nullptr, {}, {}},
        {"a text of 100,000 characters", games({Value::strings({std::string(100000, 'A')})}), nullptr, {}, {}},
        {"lower case is not how a game records a find", games({Value::strings({"wordaa", "WordAb"})}), nullptr, {}, {}},
        {"a word twice, and in two games", games({Value::strings({"WORDAA", "WORDAA"}), Value::strings({"WORDAA"})}),
         nullptr, {}, {"WORDAA"}},
        {"words the history holds already", games({Value::strings({"WORDAA", "WORDAB"})}), nullptr, {"WORDAA"},
         {"WORDAB"}},
        {"no more than one board's worth of a game", games({Value::strings(overlong)}), nullptr, {}, words(0, 48)},
        {"games that are not lists, texts that are not texts", games({Value(7), Value::strings({}), amf3::Array{3, "WORDAC"}}),
         nullptr, {}, {"WORDAC"}},
        {"pending words that are not a list", Value(amf3::Object{{"a", 1}}), nullptr, {}, {}},
        // Files of the earlier version and of a reset: the last game's words are read by the
        // statistics screen alone.
        {"the newest words of a reset's files", nullptr, Value::strings(words(0, 21)), {}, {}},
        {"newest words with duplicates and strangers", nullptr, Value::strings(copies), {"WORDAA"}, {}},
    };
}

class PendingWordsReconcile : public test::StoreFixture {
protected:
    Random random;
    WordsDictionary dictionary{dictionaryText(), random};
};

TEST_F(PendingWordsReconcile, TakesOnlyWhatAGameCouldHaveFound) {
    for (const ReconcileCase& c : cases()) {
        SCOPED_TRACE(c.label);
        amf3::Object settings{{GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED, 3}};
        if (!c.pending.isNone()) settings.set(GameState::STATE_HISTORY_WORDS_PENDING, c.pending);
        if (!c.newest.isNone()) settings.set(GameState::STATE_NEWEST_WORDS_ARRAY, c.newest);
        writeRecord(SETTINGS, settings);
        writeRecord(HISTORY, amf3::Object{{WordsState::STATE_OF_FOUND_WORDS, Value::strings(c.historyBefore)}});
        const std::string historyBytes = readRaw(HISTORY);
        int writes = 0;
        storage().setWriteObserver([&](const std::string&) { ++writes; });
        {
            GameState loaded(storage(), nullptr, nullptr);
            WordsState history(storage());
            PendingWords::reconcile(loaded, history, dictionary);
            Words expected = c.historyBefore;
            expected.insert(expected.end(), c.appended.begin(), c.appended.end());
            EXPECT_EQ(history.getArrayOFoundWords().toStrings(), expected);
            // Nothing to take: nothing written, and the files stay as they were.
            EXPECT_EQ(writes, c.appended.empty() ? 0 : 1);
            if (c.appended.empty()) {
                EXPECT_EQ(readRaw(HISTORY), historyBytes);
            }
            // Whatever was there is done with: the next save of the settings drops it.
            EXPECT_TRUE(loaded.getState(GameState::STATE_HISTORY_WORDS_PENDING).isNone());
            EXPECT_EQ(loaded.getState(GameState::STATE_NEWEST_WORDS_ARRAY).isNone(), c.newest.isNone());
        }
        storage().setWriteObserver(nullptr);
        // What the start wrote is what the next one reads.
        GameState again(storage(), nullptr, nullptr);
        WordsState reread(storage());
        PendingWords::reconcile(again, reread, dictionary);
        EXPECT_EQ(reread.getNumberOfFoundWords(), static_cast<int>(c.historyBefore.size() + c.appended.size()));
    }
}

}  // namespace
}  // namespace wordSearch
