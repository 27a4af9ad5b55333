// The dictionary: building from text, the draw rules of getRandomUnusedWord, and the export.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "wordSearch/model/services/Random.h"
#include "wordSearch/model/words/WordsDictionary.h"

namespace wordSearch {
namespace {

constexpr int SEEDS = 200;

TEST(WordsDictionaryBuild, OnlyLinesOfLettersAToZOfAUsableLengthAreKept) {
    struct Line {
        std::string text;
        bool kept;
    };
    const Line lines[] = {
        {"", false},                      // the empty line after a final line feed
        {"ox", false},                    // shorter than any word a board asks for
        {"cat", true},
        {"Zebra", true},
        {std::string(20, 'q'), true},     // as long as the largest grid's side
        {std::string(21, 'q'), false},
        {"don't", false},
        {"new york", false},
        {"abc1", false},
        {"caf\xC3\xA9", false},            // letters beyond A to Z
        {"\xFF\xFE\x01garbage", false},  // bytes that are not text at all
        {" dog", false},
    };
    std::string text;
    int kept = 0;
    for (const Line& line : lines) {
        text += line.text + "\n";
        kept += line.kept;
        EXPECT_EQ(WordsDictionary::isUsableWord(line.text), line.kept) << line.text;
    }
    wordSearch::Random random(1);
    WordsDictionary dictionary(text, random);
    EXPECT_EQ(dictionary.getNumberOfWords(), kept);
    EXPECT_TRUE(dictionary.bucket(0).empty());
    EXPECT_EQ(dictionary.bucket(3), std::vector<std::string>{"cat"});
    EXPECT_EQ(dictionary.bucket(20).size(), 1u);
    EXPECT_TRUE(dictionary.bucket(21).empty());
}

TEST(WordsDictionaryBuild, TooFewUsableWordsCannotDealABoard) {
    wordSearch::Random random(1);
    EXPECT_FALSE(WordsDictionary("", random).hasEnoughWords());
    EXPECT_FALSE(WordsDictionary("cat\n\n\nox\n12345\n", random).hasEnoughWords());
    EXPECT_FALSE(WordsDictionary("cat\ndog\n", random).hasEnoughWords());
    EXPECT_TRUE(WordsDictionary("cat\ndog\nant\n", random).hasEnoughWords());
}

TEST(WordsDictionaryBuild, CarriageReturnsAreDroppedSoCrLfReadsLikeLf) {
    wordSearch::Random random(1);
    WordsDictionary lf("cat\ndoge\nbird", random);
    WordsDictionary crlf("cat\r\ndoge\r\nbi\rrd", random);
    for (int length = 0; length < WordsDictionary::NUMBER_OF_BUCKETS; ++length) {
        EXPECT_EQ(lf.bucket(length), crlf.bucket(length)) << "length " << length;
    }
    EXPECT_EQ(lf.getNumberOfWords(), crlf.getNumberOfWords());
}

TEST(WordsDictionaryBuild, LengthCountsSixteenBitUnits) {
    EXPECT_EQ(WordsDictionary::textLength("abc"), 3);
    EXPECT_EQ(WordsDictionary::textLength("\xC3\xA9t\xC3\xA9"), 3);  // été
    EXPECT_EQ(WordsDictionary::textLength("\xF0\x9F\x98\x80"), 2);  // one emoji, a surrogate pair
}

TEST(WordsDictionaryDraw, AWordMarkedUsedIsNotReturnedAgainUntilRestart) {
    for (int seed = 0; seed < SEEDS; ++seed) {
        wordSearch::Random random(seed);
        WordsDictionary dictionary("cat\ndog\nant", random);
        dictionary.markWordAsUsed("cat");
        dictionary.markWordAsUsed("dog");
        EXPECT_EQ(dictionary.getNumberOfUnusedWords(), 1);
        EXPECT_EQ(dictionary.getRandomUnusedWord(3, 3), "ant");
        dictionary.markWordAsUsed("ant");
        EXPECT_FALSE(dictionary.getRandomUnusedWord(3, 3));
        dictionary.restart();
        EXPECT_EQ(dictionary.getNumberOfUnusedWords(), 3);
        EXPECT_TRUE(dictionary.getRandomUnusedWord(3, 3));
    }
}

TEST(WordsDictionaryDraw, ARangeWithTheMaximumBelowTheMinimumYieldsNoWord) {
    wordSearch::Random random(3);
    WordsDictionary dictionary("cat\nhorse\nzebras", random);
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(dictionary.getRandomUnusedWord(5, 4));
}

TEST(WordsDictionaryDraw, TheLongestAllowedLengthIsPreferred) {
    // All of 4..6 are stocked: the first 21 attempts draw length 6, and they cannot fail.
    for (int seed = 0; seed < SEEDS; ++seed) {
        wordSearch::Random random(seed);
        WordsDictionary dictionary("dogs\nhorse\nzebras\nparrot\ncats", random);
        auto word = dictionary.getRandomUnusedWord(4, 6);
        ASSERT_TRUE(word);
        EXPECT_EQ(word->size(), 6u);
    }
}

TEST(WordsDictionaryDraw, AnEmptyLongestBucketShrinksTheMaximumByOne) {
    // Bucket 5 is empty, bucket 4 is not: the first attempt fails, the second draws length 4.
    for (int seed = 0; seed < SEEDS; ++seed) {
        wordSearch::Random random(seed);
        WordsDictionary dictionary("dogs\ncats\nant\nbee", random);
        auto word = dictionary.getRandomUnusedWord(3, 5);
        ASSERT_TRUE(word);
        EXPECT_EQ(word->size(), 4u) << "seed " << seed;
    }
}

TEST(WordsDictionaryDraw, WithOnlyTheShortestLengthStockedLaterAttemptsDrawIt) {
    // Buckets 4..6 are empty: the maximum stops at 4 (one above the minimum), attempts 0 to 20
    // fail, and the random lengths of later attempts give 3.
    for (int seed = 0; seed < SEEDS; ++seed) {
        wordSearch::Random random(seed);
        WordsDictionary dictionary("ant\nbee\nelk", random);
        auto word = dictionary.getRandomUnusedWord(3, 6);
        ASSERT_TRUE(word) << "seed " << seed;
        EXPECT_EQ(word->size(), 3u);
    }
}

TEST(WordsDictionaryDraw, TheExcludedListIsHonouredForTheFirstTenAttemptsOnly) {
    const FoundWordSet excluded = {"CAT", "DOG"};
    int excludedReturned = 0, freeReturned = 0;
    for (int seed = 0; seed < SEEDS; ++seed) {
        wordSearch::Random random(seed);
        // Every word of the length excluded: from attempt 10 on one of them is returned.
        WordsDictionary allExcluded("cat\ndog", random);
        auto word = allExcluded.getRandomUnusedWord(3, 3, &excluded);
        ASSERT_TRUE(word);
        EXPECT_TRUE(*word == "cat" || *word == "dog");

        // One free word among excluded ones: an excluded word comes back only when ten draws in
        // a row missed the free word.
        WordsDictionary oneFree("cat\ndog\nant", random);
        auto pick = oneFree.getRandomUnusedWord(3, 3, &excluded);
        ASSERT_TRUE(pick);
        (*pick == "ant" ? freeReturned : excludedReturned)++;
    }
    EXPECT_GT(freeReturned, SEEDS * 95 / 100);
    // The comparison is on the upper-case form: a lower-case excluded list excludes nothing.
    wordSearch::Random random(9);
    const FoundWordSet lower = {"cat"};
    WordsDictionary dictionary("cat", random);
    EXPECT_EQ(dictionary.getRandomUnusedWord(3, 3, &lower), "cat");
}

TEST(WordsDictionaryDraw, DrawsAreUniformWithinALength) {
    wordSearch::Random random(5);
    WordsDictionary dictionary("ant\nbee\nelk\nyak", random);
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) counts[*dictionary.getRandomUnusedWord(3, 3)]++;
    ASSERT_EQ(counts.size(), 4u);
    for (const auto& [word, n] : counts) EXPECT_NEAR(n, 1000, 150) << word;
}

TEST(WordsDictionaryExport, FiltersSortsAndLowerCases) {
    wordSearch::Random random(1);
    WordsDictionary dictionary(
        "level\ndaily\nox\ndon't\nZebra\napple\ncross-over\nnew york\nsexy\nkindled\namazonian\n"
        "a/b\nabc.d\nbadword\nextraordinarily\nencyclopaedical\nbanana\napple\n",
        random);
    dictionary.setBadWordsFilterData("  BadWord \r\nother\n");
    const int before = dictionary.getNumberOfWords();
    // Zebra sorts before the lower-case words (upper case first) and is written lower-cased;
    // duplicates are all written; the 16-letter word and every filtered one are left out.
    EXPECT_EQ(dictionary.buildFilteredDictionaryText(), "zebra\napple\napple\nbanana\nencyclopaedical\n");
    EXPECT_EQ(dictionary.getNumberOfWords(), before);
}

TEST(WordsDictionaryExport, WithoutABadWordListOnlyTheFixedRulesApply) {
    wordSearch::Random random(1);
    WordsDictionary dictionary("badword\nnoon", random);
    EXPECT_EQ(dictionary.buildFilteredDictionaryText(), "badword\n");
}

}  // namespace
}  // namespace wordSearch
