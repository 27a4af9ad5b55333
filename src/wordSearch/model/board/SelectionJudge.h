// What a selection on the board comes to, and the unfound word a hint or the finder picks.
#pragma once

#include <string>
#include <vector>

#include "wordSearch/model/board/BoardState.h"

namespace wordSearch {

class Random;

/// How selections are read.
struct SelectionRules {
    /// A straight run that spells a listed word read from its last tile to its first is a find
    /// too (off: the letters are read from the tile where the selection started only).
    bool wordsFromEitherEnd = false;
};

/// A selection judged as the player lets go of it.
struct Judgement {
    enum class Outcome {
        Lone,  ///< one tile: nothing is judged, the selection may go on (click, then click)
        Miss,  ///< no listed word, no free tile, or not a straight run
        Find,  ///< a straight run that spells a listed word over at least one free tile
    };
    Outcome outcome = Outcome::Lone;
    /// The run's cells, each once, in selection order; a find's in the order of its word's
    /// letters.
    std::vector<Cell> cells;
    /// The word it spells (Find), or -1.
    int word = -1;
    /// A find read from the selection's last tile to its first (words from either end).
    bool backwards = false;
};

/// Judges the run from `start` toward `end` (traceSelection) on `state`. The letters are read
/// from `start`; with `rules.wordsFromEitherEnd`, a run whose letters read forwards spell no
/// listed word is read from `end` too.
Judgement judgeSelection(const BoardState& state, Cell start, Cell end, SelectionRules rules = {});

/// An unfound word drawn uniformly from `random`, by position in `order` (the list as shown);
/// -1 when every word is found.
int pickUnfoundWord(const BoardState& state, const std::vector<int>& order, Random& random);

}  // namespace wordSearch
