// The cells a selection covers, walked as the highlighter draws them.
#include "wordSearch/model/board/Cell.h"

#include <cmath>
#include <cstdlib>

namespace wordSearch {

namespace {

int sign(double v) { return (v > 0) - (v < 0); }

// Whole part plus one from a fraction of one half: positions on the walk are never negative.
int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

bool isStraightRun(Cell start, Cell end) {
    const Step d = stepBetween(start, end);
    return d.x == 0 || d.y == 0 || std::abs(d.x) == std::abs(d.y);
}

std::vector<Cell> traceSelection(Cell start, Cell end) {
    const int dr = end.row - start.row, dc = end.column - start.column;
    int n = static_cast<int>(std::sqrt(static_cast<double>(dc * dc + dr * dr)));
    double sx = n == 0 ? 0 : static_cast<double>(dc) / n;
    double sy = n == 0 ? 0 : static_cast<double>(dr) / n;
    if (std::abs(dc) == std::abs(dr)) {
        n = std::abs(dc);
        sx = sign(dc);
        sy = sign(dr);
    }
    std::vector<Cell> cells;
    double row = start.row, column = start.column;
    for (int i = 0; i < n; ++i) {
        const Cell cell{roundHalfUp(row), roundHalfUp(column)};
        if (cells.empty() || !(cells.back() == cell)) cells.push_back(cell);
        row += sy;
        column += sx;
    }
    if (cells.empty() || !(cells.back() == end)) cells.push_back(end);
    return cells;
}

}  // namespace wordSearch
