// The themes: the index and each theme file read into a title and cleaned words, every file that
// cannot serve left out with its reason, and new boards, codes and named themes dealt from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "persistence/StoreFixture.h"
#include "wordSearch/model/board/Letters.h"
#include "wordSearch/model/codes/BoardDealer.h"
#include "wordSearch/model/codes/WordListFingerprint.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/services/Clock.h"
#include "wordSearch/model/themes/ThemeLibrary.h"
#include "wordSearch/model/wordlists/WordListLibrary.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "ModelTestSupport.h"

namespace wordSearch {
namespace {

/// `count` distinct words of letters, "PREFIXBA", "PREFIXBB", ..., one a line.
std::string wordLines(const std::string& prefix, int count) {
    std::string text;
    // The last letter turns fastest: i = 0 ends in AA, 25 in AZ and 26 in BA. The words repeat
    // after 26 x 26 = 676, so a larger count would no longer give distinct ones.
    for (int i = 0; i < count; ++i) text += prefix + char('A' + i / 26 % 26) + char('A' + i % 26) + "\n";
    return text;
}

/// A folder of theme files held in memory.
ThemeLibrary::ReadFile filesOf(std::map<std::string, std::string> files) {
    // The function owns the map, so it can be called after the caller's map is gone. No value
    // stands for a file that is missing or cannot be read.
    return [files = std::move(files)](const std::string& name) -> std::optional<std::string> {
        const auto it = files.find(name);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}

TEST(ThemeLibrary, ReadsEachThemeOfTheIndexInItsOrder) {
    // Of the lines before the BIRD words, three serve: owl, bowl and the accented one. The second
    // OWL is a repeat, ox is too short and kiwi! has a sign in it. With the 150 made words that
    // gives 153.
    const std::string birds = "# Birds\r\nowl\nbowl\n  Crème-brûlée  \nOWL\nox\nkiwi!\n" + wordLines("BIRD", 150);
    const ThemeLibrary library = ThemeLibrary::read(filesOf({
        {"index.txt", "# Themes, in order\n\nbirds\n  fish  \n"},
        {"birds.txt", birds},
        {"fish.txt", "#   Fish and Chips  \n" + wordLines("FISH", 160)},
    }));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(library.problems().empty()) << library.problems().front();
    ASSERT_EQ(library.themes().size(), 2u);
    const Theme& first = library.themes()[0];
    EXPECT_EQ(first.name, "birds");
    EXPECT_EQ(first.title, "Birds");
    EXPECT_EQ(library.themes()[1].title, "Fish and Chips");
    // Cleaned as a player's list is (folded, upper case, short, repeated and non-letter lines
    // out), with a word inside another kept.
    const std::vector<std::string> firstWords(first.words.begin(), first.words.begin() + 3);
    EXPECT_EQ(firstWords, (std::vector<std::string>{"OWL", "BOWL", "CREMEBRULEE"}));
    EXPECT_EQ(first.words.size(), 153u);
    EXPECT_EQ(first.fingerprint, wordListFingerprint(first.words));
    // CREMEBRULEE has eleven letters and is the one word left out at this size.
    EXPECT_EQ(first.wordsFitting(6), 2 + 150) << "OWL, BOWL and the six-letter BIRDxx";
    EXPECT_EQ(library.find("BIRDS"), &first) << "a name in any case";
    // A name must match whole: the beginning of "birds" finds nothing.
    EXPECT_EQ(library.find("bird"), nullptr);
    EXPECT_EQ(library.findByFingerprint(library.themes()[1].fingerprint), &library.themes()[1]);
    // The shorter name is padded to the longest one, so that the titles line up in a column.
    EXPECT_EQ(library.listing(), "birds  Birds (153 words)\nfish   Fish and Chips (160 words)\n");
}

TEST(ThemeLibrary, AThemeThatCannotServeIsLeftOutWithItsReason) {
    // Exactly the fewest words a theme may have, so a case that drops or repeats a single one
    // falls below the limit.
    const std::string enough = wordLines("WORD", 150);
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::vector<std::string> themes;
        std::string problem;
    };
    // Each case has one thing wrong and must give exactly one problem, while the other themes of
    // its index still serve. The "too few words" file has 150 lines, but WORDAA comes twice, so
    // 149 words count. In "the same words twice" the titles differ and only the words agree; the
    // theme that comes first in the index stays.
    const std::vector<Case> cases = {
        {"no index", {{"animals.txt", "# Animals\n" + enough}}, {}, "themes/index.txt is missing or cannot be read: no themes"},
        {"a path for a name", {{"index.txt", "../secret\nanimals\n"}, {"animals.txt", "# Animals\n" + enough}},
         {"animals"}, "themes/index.txt: \"../secret\" is not a theme name (letters, digits and -)"},
        {"a name twice", {{"index.txt", "animals\nAnimals\n"}, {"animals.txt", "# Animals\n" + enough}},
         {"animals"}, "themes/index.txt: Animals is named twice"},
        {"a missing file", {{"index.txt", "plants\nanimals\n"}, {"animals.txt", "# Animals\n" + enough}},
         {"animals"}, "themes/plants.txt is missing or cannot be read"},
        {"no title", {{"index.txt", "animals\n"}, {"animals.txt", enough}}, {}, "themes/animals.txt has no title (a first line \"# Title\")"},
        {"a blank title", {{"index.txt", "animals\n"}, {"animals.txt", "#  \n" + enough}}, {}, "themes/animals.txt has no title (a first line \"# Title\")"},
        {"too few words", {{"index.txt", "animals\n"}, {"animals.txt", "# Animals\n" + wordLines("WORD", 149) + "WORDAA\n"}},
         {}, "themes/animals.txt has 149 words; a theme needs 150"},
        {"the same words twice", {{"index.txt", "animals\npets\n"}, {"animals.txt", "# Animals\n" + enough}, {"pets.txt", "# Pets\n" + enough}},
         {"animals"}, "themes/pets.txt has the fingerprint of an earlier theme"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ThemeLibrary library = ThemeLibrary::read(filesOf(c.files));
        std::vector<std::string> names;
        for (const Theme& theme : library.themes()) names.push_back(theme.name);
        EXPECT_EQ(names, c.themes);
        // This must stop the test when it fails, since the next line reads the first problem.
        ASSERT_EQ(library.problems().size(), 1u);
        EXPECT_EQ(library.problems()[0], c.problem);
    }
}

/// A millisecond each time it is read.
class CountingClock : public Clock {
public:
    double milliseconds() const override { return mNow++; }

private:
    // Mutable because the clock is read through a const method, yet each reading moves it on. The
    // first reading is 0, so times depend on the number of readings and not on the machine.
    mutable double mNow = 0;
};

// Holds everything a dealer works on, while the dealers themselves are made afresh at each call of
// dealer(). What one dealer chooses reaches the next only through these shared members, such as
// the theme's name in the settings.
class ThemeDealing : public test::StoreFixture {
protected:
    ThemeDealing() {
        settings.setState(GameState::STATE_NUMBER_OF_ROWS, 12);
        settings.setState(GameState::STATE_NUMBER_OF_COLUMNS, 12);
    }
    // The run seed is the same unless a test gives another, so two dealers made one after the
    // other can be expected to deal the same board from the same settings.
    BoardDealer dealer(uint64_t runSeed = 5) {
        return BoardDealer(settings, history, dictionary, lists, themes, runSeed, clock);
    }
    // Needs "animals" to have been read without a problem, as the pointer from find is followed
    // directly.
    const Theme& animals() const { return *themes.find("animals"); }
    // The dealt text is put in capitals first, because a theme's words are kept in capitals. A
    // board without words would pass, so the caller checks the number of words as well.
    bool fromTheme(const DealtBoard& board, const Theme& theme) const {
        return std::all_of(board.words.begin(), board.words.end(), [&](const DealtWord& w) {
            return std::find(theme.words.begin(), theme.words.end(), toUpperCase(w.text)) != theme.words.end();
        });
    }

    // Members are built in the order they stand here. The random source must come before the
    // dictionary that takes it, and all of them are ready before the constructor sets the 12 x 12
    // grid.
    GameState settings{storage(), nullptr, nullptr};
    WordsState history{storage()};
    Random dictionaryRandom{1};
    WordsDictionary dictionary{testing::syntheticDictionary(3, 4000), dictionaryRandom};
    WordListLibrary lists{storage()};
    // The two word lists have to differ: a second theme with the fingerprint of the first would be
    // left out, and the tests need both.
    ThemeLibrary themes = ThemeLibrary::read(filesOf({
        {"index.txt", "animals\nplants\n"},
        {"animals.txt", "# Animals\n" + testing::syntheticDictionary(21, 200)},
        {"plants.txt", "# Plants\n" + testing::syntheticDictionary(22, 200)},
    }));
    CountingClock clock;
};

TEST_F(ThemeDealing, AChosenThemeDealsNewBoardsHistoryBlindWithACode) {
    // The choice is made in capitals, but the settings then hold the name as the index writes it.
    ASSERT_TRUE(dealer().chooseTheme("ANIMALS"));
    EXPECT_EQ(settings.getState(GameState::STATE_WORD_THEME), "animals");
    const BoardDeal first = dealer().dealNewBoard();
    EXPECT_EQ(first.fields.source, WordSourceKind::Theme);
    EXPECT_EQ(first.fields.fingerprint, animals().fingerprint);
    ASSERT_TRUE(first.hasCode());
    // A board is worked out from its fields and its word source alone, so this call can be
    // repeated and its letters compared.
    const DealtBoard board = dealBoard(first.fields, *first.words);
    EXPECT_GE(board.words.size(), 10u);
    EXPECT_TRUE(fromTheme(board, animals()));
    EXPECT_FALSE(first.words->countsTowardHistory());
    // Every word of the theme found already: the same board all the same.
    for (const std::string& word : animals().words) history.addToNewlyFoundWordsArray(word);
    history.moveNewlyFoundWordsToRegularList();
    // A new dealer with the same run seed must reach equal fields. If found words were passed
    // over, the letters below would differ although the fields agree.
    const BoardDeal again = dealer().dealNewBoard();
    EXPECT_EQ(again.fields, first.fields);
    EXPECT_EQ(dealBoard(again.fields, *again.words).letters, board.letters);
    // Its code deals it anywhere this theme is.
    const CodeDeal coded = dealer().dealCode(*BoardCode::encode(first.fields));
    ASSERT_TRUE(coded.deal) << coded.message;
    EXPECT_EQ(dealBoard(coded.deal->fields, *coded.deal->words).letters, board.letters);
    EXPECT_EQ(themes.ofBoard(coded.deal->fields), &animals());
}

TEST_F(ThemeDealing, ChoosingTheBuiltInWordsOrAListLeavesTheTheme) {
    std::string why;
    // The list is kept before any dealing, because its slot number is what the third case chooses.
    const int slot = *lists.keep("fruit", "apple\nbanana\ncherry\nlemon\n", why);
    struct Case {
        const char* what;
        std::function<void(BoardDealer&)> choose;
        WordSourceKind source;
    };
    // The cases run in this order on one dealer, so each starts from the choice before it. The
    // last one relies on that: a theme that is not found leaves the list of the third case chosen.
    // Slot 0 stands for the built-in words.
    const std::vector<Case> cases = {
        {"a theme", [](BoardDealer& d) { d.chooseTheme("plants"); }, WordSourceKind::Theme},
        {"the built-in words", [](BoardDealer& d) { d.chooseList(0); }, WordSourceKind::Dictionary},
        {"a list", [slot](BoardDealer& d) { d.chooseList(slot); }, WordSourceKind::PlayerList},
        {"a theme this game lacks", [](BoardDealer& d) { EXPECT_FALSE(d.chooseTheme("nosuch")); }, WordSourceKind::PlayerList},
    };
    BoardDealer d = dealer();
    d.chooseTheme("animals");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.choose(d);
        EXPECT_EQ(d.dealNewBoard().fields.source, c.source);
        // At most one of the two pointers is set, and with the built-in words both are null.
        EXPECT_EQ(d.chosenList() != nullptr, c.source == WordSourceKind::PlayerList);
        EXPECT_EQ(d.chosenTheme() != nullptr, c.source == WordSourceKind::Theme);
    }
    // A settings file naming a theme the game has no more reads as the word source.
    settings.setState(GameState::STATE_WORD_THEME, "gone");
    // The list from the third case is still the word source, so the unknown name falls back to
    // that list and not to the built-in words.
    EXPECT_EQ(d.dealNewBoard().fields.source, WordSourceKind::PlayerList);
}

TEST_F(ThemeDealing, CodesAndNamesOfThemesNotHereAreRefused) {
    BoardCodeFields fields;
    fields.directions = {"E", "S"};
    fields.source = WordSourceKind::Theme;
    // One more than a real fingerprint, kept within 16 bits so that 65535 would turn into 0. The
    // check needs this number not to be that of the plants theme.
    fields.fingerprint = (animals().fingerprint + 1) & 0xFFFF;
    EXPECT_EQ(dealer().dealCode(*BoardCode::encode(fields)).message,
              "This code was dealt from a theme this version of the game does not have");
    // A list's code never deals a theme, even with the theme's fingerprint.
    fields.source = WordSourceKind::PlayerList;
    fields.fingerprint = animals().fingerprint;
    EXPECT_EQ(dealer().dealCode(*BoardCode::encode(fields)).message,
              "This code was dealt from a word list that is not kept here: add that list first");
    // The fields still say PlayerList and carry the fingerprint of animals; a theme asked for by
    // name has to replace both.
    EXPECT_EQ(dealFromTheme(fields, "fish", themes).message, "There is no theme \"fish\"; the themes are animals, plants");
    // Without any themes there is nothing to list, so the message has its own wording.
    EXPECT_EQ(dealFromTheme(fields, "fish", ThemeLibrary()).message, "There is no theme \"fish\": this game has no themes");
    const CodeDeal named = dealFromTheme(fields, "Plants", themes);
    ASSERT_TRUE(named.deal);
    EXPECT_EQ(named.deal->fields.source, WordSourceKind::Theme);
    EXPECT_EQ(themes.ofBoard(named.deal->fields), themes.find("plants"));
    // Only the source and its fingerprint come from the theme; the directions asked for are passed
    // on as they were.
    EXPECT_EQ(named.deal->fields.directions, fields.directions);
}

}  // namespace
}  // namespace wordSearch
