// The themes the game ships (assets/themes, made by scripts/make-themes): enough of them, each
// already clean, none with a word of the bad-word lists, and each able to fill the largest,
// densest board with words that never sit inside one another there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "base/Text.h"
#include "wordSearch/model/board/Letters.h"
#include "wordSearch/model/codes/BoardDealer.h"
#include "wordSearch/model/codes/GeneratedBoard.h"
#include "wordSearch/model/themes/ThemeLibrary.h"
#include "wordSearch/model/wordlists/WordListCleaner.h"
#include "wordSearch/model/wordlists/WordListLibrary.h"

namespace wordSearch {
namespace {

const std::filesystem::path FOLDER = std::filesystem::path(WS_TEST_ASSET_DIR) / ThemeLibrary::FOLDER;

const ThemeLibrary& shipped() {
    static const ThemeLibrary library = ThemeLibrary::readFolder(FOLDER);
    return library;
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The entries of a word list file, lower case ("#" starts a comment).
std::set<std::string> entriesOf(const std::filesystem::path& file) {
    std::set<std::string> words;
    std::istringstream lines(fileText(file));
    for (std::string line; std::getline(lines, line);) {
        const std::string entry(base::trim(line.substr(0, line.find('#'))));
        if (!entry.empty()) words.insert(toLowerCase(entry));
    }
    return words;
}

TEST(ShippedThemes, EveryThemeOfTheIndexServes) {
    EXPECT_TRUE(shipped().problems().empty()) << shipped().problems().front();
    EXPECT_GE(shipped().themes().size(), 8u);
    std::set<uint32_t> fingerprints;
    for (const Theme& theme : shipped().themes()) {
        SCOPED_TRACE(theme.name);
        EXPECT_FALSE(theme.title.empty());
        EXPECT_GE(static_cast<int>(theme.words.size()), ThemeLibrary::FEWEST_WORDS);
        fingerprints.insert(theme.fingerprint);
    }
    EXPECT_EQ(fingerprints.size(), shipped().themes().size()) << "a code tells every theme apart";
    EXPECT_TRUE(std::filesystem::is_regular_file(FOLDER / "WORDNET-LICENSE")) << "WordNet's licence goes with its words";
}

TEST(ShippedThemes, EachFileIsAlreadyCleanAndKind) {
    const std::set<std::string> bad = entriesOf(std::filesystem::path(WS_TEST_ASSET_DIR) / "dictionary" / "filter.txt");
    const std::set<std::string> leftOut = entriesOf(std::filesystem::path(WS_SOURCE_DIR) / "scripts" / "themes" / "left-out.txt");
    ASSERT_FALSE(bad.empty());
    ASSERT_FALSE(leftOut.empty());
    for (const Theme& theme : shipped().themes()) {
        SCOPED_TRACE(theme.name);
        // Every line is a word as the cleaner writes it: nothing is refused or changed.
        const std::string list(splitNamedList(fileText(FOLDER / (theme.name + ".txt"))).list);
        const CleanedWordList cleaned = cleanWordList(list, ContainedWords::Kept);
        EXPECT_TRUE(cleaned.refused.empty()) << cleaned.refused.front().describe(20);
        std::istringstream lines(list);
        std::vector<std::string> written;
        for (std::string line; std::getline(lines, line);) written.push_back(line);
        EXPECT_EQ(written, theme.words);
        for (const std::string& word : theme.words) {
            EXPECT_GE(word.size(), 3u) << word;
            EXPECT_LE(word.size(), 15u) << word;
            EXPECT_FALSE(bad.count(toLowerCase(word))) << word << " is in the bad-word list";
            EXPECT_FALSE(leftOut.count(toLowerCase(word))) << word << " is in the themes' own left-out list";
        }
    }
}

// 20 x 20 at density 15 asks for the most words a board holds; the themes' smallest must fill it.
TEST(ShippedThemes, EachFillsTheLargestBoardWithNoWordInsideAnother) {
    const std::vector<std::vector<std::string>> directions = {{"E", "S", "NE", "SE"},
                                                              {"E", "W", "N", "S", "NE", "SE", "SW", "NW"}};
    for (const Theme& theme : shipped().themes()) {
        for (const auto& allowed : directions) {
            for (uint32_t seed = 1; seed <= 4; ++seed) {
                SCOPED_TRACE(theme.name + " with " + std::to_string(allowed.size()) + " directions, seed " +
                             std::to_string(seed));
                BoardCodeFields fields;
                fields.seed = seed;
                fields.size = 20;
                fields.density = 15;
                fields.directions = allowed;
                const auto source = BoardDealer::sourceOf(theme, fields.size);
                const GeneratedBoard board(fields, *source);
                EXPECT_EQ(board.words().count(), board.target());
                EXPECT_EQ(board.target(), 48);
                for (const PlacedWord& a : board.words().all())
                    for (const PlacedWord& b : board.words().all())
                        EXPECT_TRUE(&a == &b || b.letters.find(a.letters) == std::string::npos)
                            << a.letters << " inside " << b.letters;
            }
        }
    }
}

// A theme's boards vary: no long word sits on many of them, as the longest words would if each
// draw took the longest that fits (the design's lengths make its short words come up often).
TEST(ShippedThemes, BoardsOfOneThemeHideDifferentWords) {
    constexpr int BOARDS = 40;
    for (const Theme& theme : shipped().themes()) {
        SCOPED_TRACE(theme.name);
        std::map<std::string, int> boardsWith;
        for (uint32_t seed = 1; seed <= BOARDS; ++seed) {
            BoardCodeFields fields;
            fields.seed = seed * 7919;
            fields.directions = {"E", "S", "NE", "SE"};
            const auto source = BoardDealer::sourceOf(theme, fields.size);
            const GeneratedBoard board(fields, *source);
            for (const PlacedWord& word : board.words().all()) ++boardsWith[word.letters];
        }
        for (const auto& [word, boards] : boardsWith) {
            if (word.size() >= 8) {
                EXPECT_LE(boards, BOARDS / 4) << word;
            }
        }
        EXPECT_GT(boardsWith.size(), theme.words.size() / 2) << "most of the theme's words come up";
    }
}

}  // namespace
}  // namespace wordSearch
