// What a selection on the board comes to, and the unfound word a hint or the finder picks.
#pragma once

#include <string>
#include <vector>

#include "wordSearch/model/board/BoardState.h"

namespace wordSearch {

class Random;

/// A selection judged as the player lets go of it.
struct Judgement {
    enum class Outcome {
        Lone,  ///< one tile: nothing is judged, the selection may go on (click, then click)
        Miss,  ///< no listed word, no free tile, or not a straight run
        Find,  ///< a straight run that spells a listed word over at least one free tile
    };
    Outcome outcome = Outcome::Lone;
    /// The run's cells, each once, in order.
    std::vector<Cell> cells;
    /// The word it spells (Find), or -1.
    int word = -1;
};

/// Judges the run from `start` toward `end` (traceSelection) on `state`.
Judgement judgeSelection(const BoardState& state, Cell start, Cell end);

/// An unfound word drawn uniformly from `random`, by position in `order` (the list as shown);
/// -1 when every word is found.
int pickUnfoundWord(const BoardState& state, const std::vector<int>& order, Random& random);

}  // namespace wordSearch
