// A player's word list from a text file: each line cleaned into a word, or refused with a reason.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wordSearch {

/// Why a line of a player's list cannot be hidden in a grid.
enum class ListLineProblem { TooShort, TooLong, NotLetters, Duplicate, Contained };

struct RefusedListLine {
    int lineNumber = 0;        ///< from 1, as an editor counts
    std::string text;          ///< the line as written (trimmed)
    ListLineProblem problem = ListLineProblem::NotLetters;
    std::string other;         ///< the word it duplicates or is contained in
    /// "line 4 “Ice-cream!”: not letters" and the like.
    std::string describe(int gridSize) const;
};

/// What becomes of a word inside another word of the list (ANT in ELEPHANT). A player's list
/// refuses it, so that every word of a short list can share a board; a theme keeps it, since the
/// generator never hides both on one board.
enum class ContainedWords { Refused, Kept };

struct CleanedWordList {
    /// The usable words, upper case, in file order (what the list's fingerprint covers).
    std::vector<std::string> words;
    /// Every line that cannot be used, in file order (blank lines are not listed).
    std::vector<RefusedListLine> refused;
    /// The words that fit a grid of `gridSize` (the others are refused as too long there).
    std::vector<std::string> wordsFitting(int gridSize) const;
    /// The refused lines for a grid of `gridSize`: those above plus the words too long for it.
    std::vector<RefusedListLine> refusedFor(int gridSize) const;

private:
    friend CleanedWordList cleanWordList(std::string_view text, ContainedWords contained);
    std::vector<int> mWordLines;            ///< the line number of each word
    std::vector<std::string> mWordTexts;    ///< and the line as written
};

/// The fewest words a board from a list has (as the fewest a board ever hides).
constexpr int MINIMUM_LIST_WORDS = 3;
/// Letters a word needs at least.
constexpr int SHORTEST_LIST_WORD = 3;

/// One line cleaned: spaces and hyphens dropped, accents folded to their plain letter (é → E,
/// ß → SS), upper case. Characters without a plain letter are kept, so that the line is refused.
std::string cleanListLine(std::string_view line);
/// Cleans every line of a UTF-8 text (a byte-order mark and carriage returns are ignored) and
/// refuses short, non-letter, repeated and (unless `contained` keeps them) contained words.
/// Length against a grid is judged later, per grid (`refusedFor`).
CleanedWordList cleanWordList(std::string_view text, ContainedWords contained = ContainedWords::Refused);

}  // namespace wordSearch
