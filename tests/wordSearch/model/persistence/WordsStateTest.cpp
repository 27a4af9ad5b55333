// The found-words history: newly found words, their move into the history last-found first,
// the unconditional save, the takeover of the earlier version's file and damaged files.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "wordSearch/model/persistence/WordsState.h"

namespace wordSearch {
namespace {

using amf3::Value;

constexpr const char* CURRENT = "wordSearchWordStates.dat1.1.dat";
constexpr const char* BASE = "wordSearchWordStates.dat";

using Words = std::vector<std::string>;

class WordsStateTest : public test::StoreFixture {
protected:
    Words savedHistory() {
        return readRecord(CURRENT).object()->find(WordsState::STATE_OF_FOUND_WORDS)->asStrings();
    }
};

TEST_F(WordsStateTest, FirstRunStartsEmptyAndSavesAtOnce) {
    WordsState words(storage());
    EXPECT_EQ(words.getNumberOfFoundWords(), 0);
    EXPECT_EQ(words.getState("hasTransferredFromBaseVersion"), Value(true));
    words.save();
    EXPECT_EQ(savedHistory(), Words{});
}

TEST_F(WordsStateTest, NewWordsJoinTheHistoryLastFoundFirst) {
    writeRecord(CURRENT, amf3::Object{{"STATE_OF_FOUND_WORDS", Value::strings({"OWL"})}});
    WordsState words(storage());
    words.resetArrayOfNewlyFoundWords();
    for (const char* w : {"CAT", "OWL", "DOG", "EMU", "owl"}) words.addToNewlyFoundWordsArray(w);
    // "OWL" was known; the comparison is exact, so "owl" is new.
    EXPECT_EQ(words.getDuplicateArrayOfNewlyFoundWords(), (Words{"CAT", "DOG", "EMU", "owl"}));
    EXPECT_EQ(words.getNumberOfNewlyFoundWords(), 4);

    EXPECT_TRUE(words.getArrayOFoundWords().contains("OWL"));
    EXPECT_FALSE(words.getArrayOFoundWords().contains("CAT"));

    words.moveNewlyFoundWordsToRegularList();
    EXPECT_EQ(words.getArrayOFoundWords().toStrings(), (Words{"OWL", "owl", "EMU", "DOG", "CAT"}));
    // Lookups find every word of the history, and only those.
    for (const char* w : {"OWL", "owl", "EMU", "DOG", "CAT"}) EXPECT_TRUE(words.getArrayOFoundWords().contains(w)) << w;
    EXPECT_FALSE(words.getArrayOFoundWords().contains("Owl"));
    EXPECT_EQ(words.getNumberOfNewlyFoundWords(), 0);
    words.save();
    EXPECT_EQ(savedHistory(), (Words{"OWL", "owl", "EMU", "DOG", "CAT"}));
}

TEST_F(WordsStateTest, AWordMatchedTwiceInOneGameIsNewTwice) {
    WordsState words(storage());
    words.addToNewlyFoundWordsArray("KITE");
    words.addToNewlyFoundWordsArray("KITE");
    words.moveNewlyFoundWordsToRegularList();
    EXPECT_EQ(words.getArrayOFoundWords().toStrings(), (Words{"KITE", "KITE"}));
    words.addToNewlyFoundWordsArray("KITE");
    EXPECT_EQ(words.getNumberOfNewlyFoundWords(), 0);
}

TEST_F(WordsStateTest, NewlyFoundWordAtOutsideTheListIsEmpty) {
    WordsState words(storage());
    words.addToNewlyFoundWordsArray("A");
    words.addToNewlyFoundWordsArray("B");
    EXPECT_EQ(words.getNewlyFoundWordAt(0), "A");
    EXPECT_EQ(words.getNewlyFoundWordAt(1), "B");
    EXPECT_EQ(words.getNewlyFoundWordAt(-1), "");
    EXPECT_EQ(words.getNewlyFoundWordAt(2), "");
}

TEST_F(WordsStateTest, ASaveInTheMiddleOfAGameLeavesOutItsWords) {
    WordsState words(storage());
    words.addToNewlyFoundWordsArray("PEAR");
    words.save();
    EXPECT_EQ(savedHistory(), Words{});
    WordsState reloaded(storage());
    EXPECT_EQ(reloaded.getNumberOfFoundWords(), 0);
    EXPECT_EQ(reloaded.getNumberOfNewlyFoundWords(), 0);
}

TEST_F(WordsStateTest, TakesOverTheEarlierVersionsHistory) {
    writeRaw(BASE, vector("obj_found_words"));
    const Words expected = amf3::decode(vector("obj_found_words")).object()->find("STATE_OF_FOUND_WORDS")->asStrings();
    ASSERT_EQ(expected.size(), 200u);
    WordsState words(storage());
    EXPECT_EQ(words.getArrayOFoundWords().toStrings(), expected);
    EXPECT_EQ(words.getState("hasTransferredFromBaseVersion"), Value(true));
    words.addToNewlyFoundWordsArray("SHIP");  // known from the earlier version
    EXPECT_EQ(words.getNumberOfNewlyFoundWords(), 0);
    words.save();
    EXPECT_EQ(savedHistory(), expected);
    EXPECT_EQ(readRaw(BASE), vector("obj_found_words"));
}

TEST_F(WordsStateTest, ResetEmptiesTheHistoryAndTheNextSaveWritesIt) {
    writeRaw(CURRENT, vector("obj_found_words"));
    WordsState words(storage());
    EXPECT_EQ(words.getNumberOfFoundWords(), 200);
    words.addToNewlyFoundWordsArray("NEWWORD");
    words.reset();
    EXPECT_EQ(words.getNumberOfFoundWords(), 0);
    EXPECT_FALSE(words.getArrayOFoundWords().contains("SHIP")) << "lookups forget the old words too";
    EXPECT_EQ(words.getNumberOfNewlyFoundWords(), 0);
    words.save();
    EXPECT_EQ(savedHistory(), Words{});
}

TEST_F(WordsStateTest, ASavedHistoryIsByteForByteTheFileItWasReadFrom) {
    // Held packed in memory, written back into the record's place: the same bytes, string
    // references for repeated words included, whatever else the record holds around it.
    const std::string file =
        amf3::encode(Value(amf3::Object{{"before", "OWL"},
                                        {"STATE_OF_FOUND_WORDS", Value::strings({"SHIP", "OWL", "SHIP", "before"})},
                                        {"hasTransferredFromBaseVersion", true}}));
    writeRaw(CURRENT, file);
    WordsState words(storage());
    EXPECT_EQ(words.getArrayOFoundWords().toStrings(), (Words{"SHIP", "OWL", "SHIP", "before"}));
    words.save();
    EXPECT_EQ(readRaw(CURRENT), file);
    // After a game and a restore from an absent earlier file, the words are still all there.
    words.addToNewlyFoundWordsArray("EMU");
    words.moveNewlyFoundWordsToRegularList();
    words.restoreFromBaseSaveData();
    words.save();
    EXPECT_EQ(savedHistory(), (Words{"SHIP", "OWL", "SHIP", "before", "EMU"}));
}

TEST_F(WordsStateTest, ALongHistoryIsHeldOnceInTensOfBytesAWord) {
    Words many;
    for (int i = 0; i < 50000; ++i) many.push_back("WORD" + std::to_string(i));
    writeRecord(CURRENT, amf3::Object{{"STATE_OF_FOUND_WORDS", Value::strings(many)}});
    WordsState words(storage());
    ASSERT_EQ(words.getNumberOfFoundWords(), 50000);
    // The record keeps only the list's place, not a second copy of the words.
    EXPECT_TRUE(words.getState(WordsState::STATE_OF_FOUND_WORDS).isUndefined());
    // The words' own letters (about 9 a word) and their share of the packed index.
    EXPECT_LT(words.getArrayOFoundWords().heapBytes(), 50000u * 32);
    words.save();
    EXPECT_EQ(savedHistory(), many);
}

TEST_F(WordsStateTest, AHistoryOf400000WordsLoadsAndIsKept) {
    // 4.4 MB: more values than the reader's floor, which follows the file's size.
    Words many;
    for (int i = 0; i < 400000; ++i) many.push_back("W" + std::to_string(i));
    writeRecord(CURRENT, amf3::Object{{"STATE_OF_FOUND_WORDS", Value::strings(many)}});
    const std::string file = readRaw(CURRENT);
    WordsState words(storage());
    EXPECT_FALSE(words.currentFileDamaged());
    ASSERT_EQ(words.getNumberOfFoundWords(), 400000);
    EXPECT_TRUE(words.getArrayOFoundWords().contains("W399999"));
    ASSERT_TRUE(words.save());
    EXPECT_EQ(readRaw(CURRENT), file) << "kept, byte for byte";
    EXPECT_EQ(keptCopies(CURRENT), std::vector<std::string>{});
}

TEST_F(WordsStateTest, AListNamedTwiceOrGivenByReferenceReadsAsTheRecordHoldsIt) {
    const std::string name = std::string("\x29") + WordsState::STATE_OF_FOUND_WORDS;
    struct Case {
        const char* label;
        std::string bytes;
        Words words;
    };
    const Case cases[] = {
        // Two lists under the one name: the last, as a value read twice would be.
        {"named twice", "\x0A\x0B\x01" + name + "\x09\x03\x01\x06\x07OWL" + std::string(1, '\0') + "\x09\x03\x01\x06\x07" "EMU\x01",
         {"EMU"}},
        // The list is another member's, given by an object reference.
        {"by reference", "\x0A\x0B\x01\x0Bother\x09\x05\x01\x06\x07OWL\x06\x07" "EMU" + name + "\x09\x02\x01",
         {"OWL", "EMU"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeRaw(CURRENT, c.bytes);
        WordsState words(storage());
        EXPECT_FALSE(words.currentFileDamaged());
        EXPECT_EQ(words.getArrayOFoundWords().toStrings(), c.words);
        words.save();
        EXPECT_EQ(savedHistory(), c.words);
    }
}

TEST_F(WordsStateTest, ADamagedHistoryIsKeptAndTheEarlierOneUsed) {
    const std::string damaged = vector("obj_found_words").substr(0, 100);
    writeRaw(CURRENT, damaged);
    writeRecord(BASE, amf3::Object{{"STATE_OF_FOUND_WORDS", Value::strings({"OLD"})}});
    WordsState words(storage());
    EXPECT_EQ(words.getArrayOFoundWords().toStrings(), Words{"OLD"});
    words.save();
    EXPECT_EQ(keptCopy(CURRENT), damaged);
    EXPECT_EQ(savedHistory(), Words{"OLD"});
}

TEST_F(WordsStateTest, AHistoryThatIsNotAListOfTextsCountsAsDamaged) {
    const Value odd = amf3::Object{{"STATE_OF_FOUND_WORDS", amf3::Array{"A", 3}}};
    writeRecord(CURRENT, odd);
    WordsState words(storage());
    EXPECT_EQ(words.getNumberOfFoundWords(), 0);
    words.save();
    EXPECT_EQ(amf3::decode(keptCopy(CURRENT)), odd);
}

}  // namespace
}  // namespace wordSearch
