// BoardReadout: reading the board through the same accessors the screen uses.
#include "wordSearch/screens/BoardReadout.h"

#include <cmath>
#include <sstream>

#include "base/Text.h"
#include "libs/utils/Util.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/puzzle/WordController.h"
#include "wordSearch/puzzle/WordListPanelController.h"

namespace wordSearch {

namespace {

// No control characters in letters or words.
std::string quoted(const std::string& text) { return base::jsonQuoted(text); }

// Rounds to three decimals, halves away from zero: 12.34567 becomes 12345.67, then 12346, and
// prints as 12.346.
std::string number(double v) {
    std::ostringstream out;
    out << std::round(v * 1000) / 1000;
    return out.str();
}

}  // namespace

// Copies everything into plain values, so the result keeps this moment's state while the board
// plays on.
BoardReadout BoardReadout::read(const GameAreaController& board) {
    BoardReadout view;
    const TileGrid& grid = board.getGrid();
    view.rows = grid.rows();
    view.columns = grid.columns();
    view.code = board.getBoardCode();
    for (int row = 0; row < view.rows; ++row) {
        std::string line;
        for (int column = 0; column < view.columns; ++column) {
            const TileController* tile = grid.at(row, column);
            // A missing tile still adds a space here and a default point to the centres, so both
            // stay in step: the tile at row 2, column 3 of a 10-column board has centre 2 * 10 + 3
            // = 23.
            line += tile ? tile->getValue() : " ";
            view.centres.push_back(tile ? board.tileCentreOnStage(*tile) : platform::Point{});
        }
        view.letters.push_back(line);
    }
    for (const auto& word : board.getWordList().getWordControllers())
        view.words.push_back({word->getWord(), word->isSolved()});
    return view;
}

std::string BoardReadout::toJson() const {
    std::string out = "{\"rows\":" + std::to_string(rows) + ",\"columns\":" + std::to_string(columns) +
                      ",\"code\":" + quoted(code) + ",\"letters\":[";
    // The comma goes before every item but the first, so an empty list gives a valid [].
    for (size_t i = 0; i < letters.size(); ++i) out += (i ? "," : "") + quoted(letters[i]);
    out += "],\"centres\":[";
    for (size_t i = 0; i < centres.size(); ++i)
        out += (i ? ",[" : "[") + number(centres[i].x) + "," + number(centres[i].y) + "]";
    out += "],\"words\":[";
    // The std::string is needed because two character literals cannot be joined with +; the
    // centres get theirs from number().
    for (size_t i = 0; i < words.size(); ++i)
        out += std::string(i ? "," : "") + "{\"text\":" + quoted(words[i].text) +
               ",\"found\":" + (words[i].found ? "true" : "false") + "}";
    return out + "]}\n";
}

}  // namespace wordSearch
