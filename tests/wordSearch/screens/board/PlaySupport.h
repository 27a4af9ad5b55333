// Playing the board as a player does: read it, find each word in the letters, drag across it.
#pragma once

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/display/Stage.h"
#include "wordSearch/screens/BoardReadout.h"

namespace wordSearch::testing {

/// The first and last tile index of a straight run spelling `word` (any of the eight
/// directions), or nullopt.
inline std::optional<std::pair<int, int>> locateWord(const BoardReadout& board, const std::string& word) {
    static constexpr int STEPS[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    const int n = static_cast<int>(word.size());
    for (int r = 0; r < board.rows; ++r)
        for (int c = 0; c < board.columns; ++c)
            for (const auto& step : STEPS) {
                const int endR = r + step[1] * (n - 1), endC = c + step[0] * (n - 1);
                if (endR < 0 || endR >= board.rows || endC < 0 || endC >= board.columns) continue;
                bool spells = true;
                for (int i = 0; i < n && spells; ++i)
                    spells = std::toupper(static_cast<unsigned char>(board.letters[r + step[1] * i][c + step[0] * i])) ==
                             std::toupper(static_cast<unsigned char>(word[i]));
                if (spells) return std::make_pair(r * board.columns + c, endR * board.columns + endC);
            }
    return std::nullopt;
}

/// Press at `from`, move in steps to `to`, release there: stage coordinates.
inline void dragOnStage(platform::Stage& stage, platform::Point from, platform::Point to, int steps = 8) {
    stage.handlePointerMove(from.x, from.y);
    stage.handlePointerDown(from.x, from.y);
    for (int i = 1; i <= steps; ++i)
        stage.handlePointerMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    stage.handlePointerUp(to.x, to.y);
}

/// Drags across every listed word of `board`, from its first letter to its last, running
/// `between` after each drag; false (at once) for a word that is not on the grid.
inline bool dragEveryWord(platform::Stage& stage, const GameAreaController& board, const std::function<void()>& between) {
    const BoardReadout readout = BoardReadout::read(board);
    for (const auto& listed : readout.words) {
        const auto run = locateWord(readout, listed.text);
        if (!run) return false;
        dragOnStage(stage, readout.centres[run->first], readout.centres[run->second]);
        between();
    }
    return true;
}

}  // namespace wordSearch::testing
