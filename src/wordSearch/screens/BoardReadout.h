// BoardReadout: the current board as a player sees it — letters, tile centres on the stage and
// the word list — for the headless runner's `board` command and for tests. Never where the
// words lie.
#pragma once

#include <string>
#include <vector>

#include "platform/geom/Geometry.h"

namespace wordSearch {

class GameAreaController;

struct BoardReadout {
    struct ListedWord {
        std::string text;
        bool found = false;
    };
    int rows = 0;
    int columns = 0;
    /// One text per row, a letter per tile.
    std::vector<std::string> letters;
    /// The stage-coordinate centre of every tile, in row-major order.
    std::vector<platform::Point> centres;
    /// The word list in the order shown.
    std::vector<ListedWord> words;
    /// The board's code (empty when it has none).
    std::string code;

    /// Reads `board` as it stands.
    static BoardReadout read(const GameAreaController& board);
    /// {"rows":..,"columns":..,"code":"..","letters":[..],"centres":[[x,y],..],"words":[{"text":..,"found":..},..]}
    std::string toJson() const;
};

}  // namespace wordSearch
