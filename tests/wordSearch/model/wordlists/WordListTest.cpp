// A player's word lists: each line cleaned or refused with its reason, the words a list offers a
// board, and up to ten lists kept by name in the storage folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "base/StorageFolder.h"
#include "wordSearch/model/codes/WordListFingerprint.h"
#include "wordSearch/model/services/Random.h"
#include "wordSearch/model/wordlists/WordListCleaner.h"
#include "wordSearch/model/wordlists/WordListLibrary.h"
#include "wordSearch/model/words/ListWordSource.h"

namespace wordSearch {
namespace {

TEST(WordListCleaner, LinesAreCleanedToPlainCapitals) {
    struct Case {
        const char* line;
        const char* cleaned;
    };
    // Hyphens and spaces are dropped and the parts joined, accents are folded, and one character
    // may become two letters, as in STRASSE and AESOP, so the cleaned word can be longer than the
    // written one. A character with no plain letter gives one question mark, not one for each of
    // its bytes.
    const Case cases[] = {
        {"apple", "APPLE"},
        {"ice-cream", "ICECREAM"},
        {"Water Melon", "WATERMELON"},
        {"Crème brûlée", "CREMEBRULEE"},
        {"Straße", "STRASSE"},
        {"Æsop", "AESOP"},
        {"Łódź", "LODZ"},
        {"naïve", "NAIVE"},
        {"don't", "DON'T"},      // kept: refused as not letters
        {"日本", "??"},           // no plain letter
        {"\xC3", "?"},          // a broken sequence
    };
    for (const Case& c : cases) EXPECT_EQ(cleanListLine(c.line), c.cleaned) << c.line;
}

TEST(WordListCleaner, EveryUnusableLineHasItsReason) {
    const CleanedWordList list = cleanWordList(
        "\xEF\xBB\xBF" "apple\r\n"  // a byte-order mark and CR LF
        "ox\n"
        "\n"                        // blank lines are skipped, not listed
        "  pear  \n"
        "kiwi!\n"
        "APPLE\n"
        "spear\n"
        "banana split\n"
        "mississippiriver\n");
    // MISSISSIPPIRIVER has 16 letters and is kept here, because the cleaner is not told the size
    // of any grid.
    EXPECT_EQ(list.words, (std::vector<std::string>{"APPLE", "SPEAR", "BANANASPLIT", "MISSISSIPPIRIVER"}));
    struct Expected {
        int line;
        ListLineProblem problem;
        const char* other;
    };
    const std::vector<Expected> expected = {{2, ListLineProblem::TooShort, ""},
                                            {4, ListLineProblem::Contained, "SPEAR"},
                                            {5, ListLineProblem::NotLetters, ""},
                                            {6, ListLineProblem::Duplicate, "APPLE"}};
    // Stops the test on a wrong count, since the loop reads the refused lines by the places of the
    // expected ones.
    ASSERT_EQ(list.refused.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list.refused[i].lineNumber, expected[i].line);
        EXPECT_EQ(list.refused[i].problem, expected[i].problem);
        EXPECT_EQ(list.refused[i].other, expected[i].other);
    }
    // The message quotes the line as the player wrote it, without the blanks around it, and names
    // the other word in its cleaned form.
    EXPECT_EQ(list.refused[1].describe(12), "Line 4 \"pear\": contained in SPEAR");
    // The grid decides what is too long.
    EXPECT_EQ(list.wordsFitting(12), (std::vector<std::string>{"APPLE", "SPEAR", "BANANASPLIT"}));
    const auto for12 = list.refusedFor(12);
    ASSERT_EQ(for12.size(), 5u);
    EXPECT_EQ(for12.back().problem, ListLineProblem::TooLong);
    EXPECT_EQ(for12.back().describe(12), "Line 9 \"mississippiriver\": too long for a 12 x 12 grid");
    // At 16 the longest word fits exactly, so its refusal is gone and the cleaner's own four
    // remain.
    EXPECT_EQ(list.refusedFor(16).size(), 4u);
}

// A theme keeps a word inside another (the generator keeps them off one board) and refuses the
// rest as a player's list does.
TEST(WordListCleaner, ContainedWordsStayWhenKept) {
    // The two settings differ only for ant, inside elephant, and the last Owl, inside bowl. The
    // second Ant is a duplicate either way, even when the first is itself refused as contained.
    // The line "owl!" is refused as not letters and does not count as an earlier owl.
    const std::string text = "ant\nelephant\nAnt\nox\nowl!\nbowl\nOwl\n";
    struct Case {
        ContainedWords contained;
        std::vector<std::string> words;
        std::vector<ListLineProblem> refused;
    };
    const Case cases[] = {
        {ContainedWords::Refused, {"ELEPHANT", "BOWL"},
         {ListLineProblem::Contained, ListLineProblem::Duplicate, ListLineProblem::TooShort, ListLineProblem::NotLetters,
          ListLineProblem::Contained}},
        {ContainedWords::Kept, {"ANT", "ELEPHANT", "BOWL", "OWL"},
         {ListLineProblem::Duplicate, ListLineProblem::TooShort, ListLineProblem::NotLetters}},
    };
    for (const Case& c : cases) {
        const CleanedWordList list = cleanWordList(text, c.contained);
        EXPECT_EQ(list.words, c.words);
        std::vector<ListLineProblem> refused;
        // Only the reasons are compared, in line order; the line numbers are covered by the test
        // above.
        for (const RefusedListLine& line : list.refused) refused.push_back(line.problem);
        EXPECT_EQ(refused, c.refused);
    }
}

TEST(WordListLibrary, AListFileSplitsIntoItsNameAndItsList) {
    struct Case {
        const char* file;
        std::optional<std::string> name;
        const char* list;
    };
    // The name needs "# " at the very start of the file. "# " alone gives a name that is there but
    // empty, which differs from no name at all, and without a name the whole file is the list. A
    // name with no line end after it leaves an empty list.
    const Case cases[] = {
        {"# Animals\nCAT\nDOG\n", "Animals", "CAT\nDOG\n"},
        {"# Animals", "Animals", ""},
        {"# \n", "", ""},
        {"CAT\n# DOG\n", std::nullopt, "CAT\n# DOG\n"},
        {"#Animals\nCAT\n", std::nullopt, "#Animals\nCAT\n"},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const NamedListFile parts = splitNamedList(c.file);
        // The name is turned into a string so that both sides have the same type; no name stays
        // distinct from an empty one.
        EXPECT_EQ(parts.name ? std::optional<std::string>(std::string(*parts.name)) : std::nullopt, c.name) << c.file;
        EXPECT_EQ(parts.list, c.list) << c.file;
    }
}

TEST(ListWordSource, OffersTheLongestUnusedWordsThatFit) {
    ListWordSource source({"APPLE", "BANANASPLIT", "FIG", "MELON", "WATERMELONS"}, 10);
    wordSearch::Random random(3);
    EXPECT_EQ(source.getNumberOfWords(), 3);  // the two of 11 letters do not fit
    EXPECT_FALSE(source.countsTowardHistory());
    // The fingerprint is that of the full list, including the two words that do not fit, so it
    // does not depend on the grid.
    EXPECT_EQ(source.fingerprint(), wordListFingerprint({"APPLE", "BANANASPLIT", "FIG", "MELON", "WATERMELONS"}));
    std::vector<std::string> drawn;
    // No word has 6 to 10 letters, so the draw goes below that range: first the two words of five
    // letters in either order, then fig. Marking each word as used is what lets the loop end.
    // Words are drawn in lower case although the list holds capitals.
    while (auto word = source.drawUnusedWord(6, 10, nullptr, random)) {
        drawn.push_back(*word);
        source.markWordAsUsed(*word);
    }
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn.back(), "fig");
    EXPECT_EQ(source.getNumberOfUnusedWords(), 0);
    EXPECT_FALSE(source.drawUnusedWord(1, 2, nullptr, random));
    // Restarting makes the used words available again, so the source can serve another board.
    source.restart();
    EXPECT_EQ(source.getNumberOfUnusedWords(), 3);
    EXPECT_EQ(source.drawUnusedWord(3, 3, nullptr, random), "fig");  // the only one within 3 letters
}

// A theme's draws take any unused word within the asked lengths, then the longest below them.
TEST(ListWordSource, WithinLengthsOffersAnyWordOfTheAskedLengths) {
    const std::vector<std::string> words = {"CAT", "DOG", "HORSE", "MOUSE", "RABBIT", "GIRAFFE", "ELEPHANT"};
    ListWordSource source(words, 7, ListWordSource::Draw::WithinLengths);
    EXPECT_EQ(source.getNumberOfWords(), 6) << "ELEPHANT does not fit a 7 x 7 grid";
    EXPECT_FALSE(source.countsTowardHistory());
    wordSearch::Random random(11);
    std::set<std::string> drawn;
    // Drawing a word does not use it up, so all three can keep coming. Two hundred draws give each
    // ample chance to appear, and the fixed seed makes every run draw the same.
    for (int i = 0; i < 200; ++i) {
        const auto word = source.drawUnusedWord(5, 6, nullptr, random);
        ASSERT_TRUE(word);
        drawn.insert(*word);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"horse", "mouse", "rabbit"})) << "each word of 5 or 6 letters, no other";
    for (const char* used : {"horse", "mouse", "rabbit"}) source.markWordAsUsed(used);
    // With the three marked as used, giraffe is the only word left from 5 to 7 letters. It is
    // drawn but not marked, so the next draw, up to 6 letters, shows that a longer unused word is
    // passed over.
    EXPECT_EQ(source.drawUnusedWord(5, 7, nullptr, random), "giraffe");
    const auto below = source.drawUnusedWord(5, 6, nullptr, random);
    EXPECT_TRUE(below == "cat" || below == "dog") << "none of 5 or 6 left: the longest below, not GIRAFFE";
}

// Gives each test an empty storage folder on the disk and removes it afterwards. The folder is
// also emptied beforehand, as a run that was cut short may have left files behind.
class WordListLibraryTest : public ::testing::Test {
protected:
    WordListLibraryTest() {
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
    }
    ~WordListLibraryTest() override { std::filesystem::remove_all(mFolder); }
    // The process number keeps test programs running at the same time out of each other's folder.
    // The path must be declared before the storage, which is built from it.
    std::filesystem::path mFolder =
        std::filesystem::temp_directory_path() / ("ws-word-lists-" + std::to_string(::getpid()));
    base::StorageFolder mStorage{mFolder};
};

TEST_F(WordListLibraryTest, KeepsTenNamedListsAcrossRuns) {
    std::string why;
    {
        // This library is gone before the next one is made, so the second can know the lists only
        // from the files in the folder.
        WordListLibrary lists(mStorage);
        // Slots are numbered from 1 and filled in order, and keep returns the slot it used.
        for (int i = 1; i <= WordListLibrary::MAX_LISTS; ++i)
            ASSERT_EQ(lists.keep("list" + std::to_string(i) + ".txt", "apple\npear" + std::to_string(i) + "\n", why), i);
        EXPECT_FALSE(lists.keep("eleventh", "fig\n", why));
        EXPECT_EQ(why, "Ten lists are kept already: remove one first");
        // The same name replaces its list in place.
        EXPECT_EQ(lists.keep("/home/me/list3.txt", "grape\nlemon\nmango\n", why), 3);
        // The second removal finds the slot already empty and says so.
        EXPECT_TRUE(lists.remove(5));
        EXPECT_FALSE(lists.remove(5));
    }
    WordListLibrary again(mStorage);
    // Ten lists less the one removed; replacing list3 added none. The others keep their slots, so
    // the third is still found at 3.
    ASSERT_EQ(again.lists().size(), 9u);
    EXPECT_FALSE(again.find(5));
    const KeptWordList* third = again.find(3);
    ASSERT_TRUE(third);
    // The folder and the ending are not part of the name, which is why /home/me/list3.txt replaced
    // list3.txt.
    EXPECT_EQ(third->name, "list3");
    EXPECT_EQ(third->cleaned.words, (std::vector<std::string>{"GRAPE", "LEMON", "MANGO"}));
    EXPECT_EQ(again.findByFingerprint(third->fingerprint), third);
    // Compared with the third list and not with null, because another kept list could have this
    // fingerprint.
    EXPECT_FALSE(again.findByFingerprint((third->fingerprint + 1) & 0xFFFF) == third);
    // A freed slot takes the next list.
    EXPECT_EQ(again.keep("new", "kiwi\n", why), 5);
    EXPECT_FALSE(again.keep("huge", std::string(WordListLibrary::MAX_BYTES + 1, 'a'), why));
}

TEST_F(WordListLibraryTest, OnlyUtf8TextIsKeptAsAList) {
    struct Case {
        const char* label;
        std::string text;
        const char* why;  ///< empty when kept
    };
    // The text with a NUL byte is given its length, 12, since it would otherwise end at that byte.
    // Some literals are split in two because a hex escape would take the letter after it as
    // another digit, as with the "b" after \xAF.
    const Case cases[] = {
        {"plain words", "apple\npear\nplum\n", ""},
        {"accents and a byte-order mark", "\xEF\xBB\xBF" "caf\xC3\xA9\nna\xC3\xAFve\n", ""},
        {"a NUL byte", std::string("apple\npe\0ar\n", 12), WordListLibrary::NOT_TEXT_TEXT},
        {"a stray continuation byte", "apple\n\x80pear\n", WordListLibrary::NOT_TEXT_TEXT},
        {"a truncated sequence", "apple\ncaf\xC3", WordListLibrary::NOT_TEXT_TEXT},
        {"an overlong slash", "a\xC0\xAF" "b\n", WordListLibrary::NOT_TEXT_TEXT},
        {"a surrogate", "a\xED\xA0\x80\n", WordListLibrary::NOT_TEXT_TEXT},
        {"a PNG's first bytes", "\x89PNG\r\n\x1A\n", WordListLibrary::NOT_TEXT_TEXT},
        {"too large", std::string(WordListLibrary::MAX_BYTES + 1, 'a'), WordListLibrary::TOO_LARGE_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears what the case before may have kept, so that slot 1 is free and the file's
        // presence at the end speaks for this case alone. Removing a file that is not there is no
        // error.
        std::filesystem::remove(mFolder / "wordList1.txt");
        std::string why;
        {
            WordListLibrary lists(mStorage);
            const auto slot = lists.keep(c.label, c.text, why);
            // An empty reason in the table means the list is to be kept, so the slot must be set
            // exactly when the reason is empty.
            EXPECT_EQ(slot.has_value(), *c.why == 0);
            EXPECT_EQ(why, c.why);
        }
        EXPECT_EQ(std::filesystem::exists(mFolder / "wordList1.txt"), *c.why == 0) << "a refused list is not kept";
    }
    // A binary file an earlier version kept reads as an empty slot, not as a list of raw bytes.
    std::ofstream(mFolder / "wordList2.txt", std::ios::binary) << std::string("# Bin\n\x89PNG\0\0", 12);
    // The stream above is a temporary that closes at the end of its statement, so the bytes are on
    // the disk before this library reads the folder. The file name's number is the slot.
    WordListLibrary lists(mStorage);
    EXPECT_FALSE(lists.find(2));
}

TEST_F(WordListLibraryTest, NamesAreSafePrintableText) {
    EXPECT_EQ(WordListLibrary::nameFromPath("/tmp/Spelling_week_3.txt"), "Spelling week 3");
    // Once the ending is gone, only dots and control characters are left; nothing of that can
    // serve as a name, so the fixed one is used.
    EXPECT_EQ(WordListLibrary::nameFromPath("..\n\x01.txt"), "My list");
    // A name that is too long is cut to the limit, not refused.
    EXPECT_EQ(WordListLibrary::nameFromPath(std::string(80, 'x')).size(), WordListLibrary::MAX_NAME);
}

}  // namespace
}  // namespace wordSearch
