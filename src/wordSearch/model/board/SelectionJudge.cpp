// Judging a selection: a straight run that spells a listed word, over a tile still free.
#include "wordSearch/model/board/SelectionJudge.h"

#include <algorithm>

#include "wordSearch/model/services/Random.h"

namespace wordSearch {

Judgement judgeSelection(const BoardState& state, Cell start, Cell end, SelectionRules rules) {
    Judgement judgement;
    for (const Cell& cell : traceSelection(start, end)) {
        if (!state.contains(cell)) continue;
        if (std::find(judgement.cells.begin(), judgement.cells.end(), cell) == judgement.cells.end())
            judgement.cells.push_back(cell);
    }
    if (judgement.cells.size() <= 1) return judgement;
    judgement.outcome = Judgement::Outcome::Miss;
    const bool anyFree =
        std::any_of(judgement.cells.begin(), judgement.cells.end(), [&](Cell c) { return !state.isUsed(c); });
    if (!anyFree || !isStraightRun(judgement.cells.front(), judgement.cells.back())) return judgement;
    const auto text = state.spell(judgement.cells);
    if (!text) return judgement;
    int word = state.wordSpelled(*text);
    // The run read from its last tile: found as its word is, letters in the word's order.
    if (word < 0 && rules.wordsFromEitherEnd) {
        word = state.wordSpelled(std::string(text->rbegin(), text->rend()));
        if (word >= 0) {
            std::reverse(judgement.cells.begin(), judgement.cells.end());
            judgement.backwards = true;
        }
    }
    if (word < 0) return judgement;
    judgement.outcome = Judgement::Outcome::Find;
    judgement.word = word;
    return judgement;
}

int pickUnfoundWord(const BoardState& state, const std::vector<int>& order, Random& random) {
    if (std::none_of(order.begin(), order.end(), [&](int i) { return !state.word(i).found; })) return -1;
    // Uniform over the unfound words: positions are drawn until one holds an unfound word.
    while (true) {
        const auto position = static_cast<size_t>(random.next() * static_cast<double>(order.size()));
        const int index = order[position];
        if (!state.word(index).found) return index;
    }
}

}  // namespace wordSearch
