// Dealing a board as data: the board screen's letter-grid build, all at once (GeneratedBoard).
#include "wordSearch/codes/BoardDeal.h"

#include <algorithm>

#include "platform/services/Random.h"
#include "wordSearch/codes/GeneratedBoard.h"
#include "wordSearch/persistence/GameState.h"
#include "wordSearch/puzzle/Direction.h"
#include "wordSearch/puzzle/TileController.h"
#include "wordSearch/puzzle/TileGrid.h"
#include "wordSearch/puzzle/WordController.h"
#include "wordSearch/puzzle/WordListPanelController.h"
#include "wordSearch/puzzle/WordSource.h"

namespace wordSearch {

// Goes through the grid row by row. A cell without a tile adds no character, so that row's text is
// then shorter than `columns`.
DealtBoard readDealtBoard(const TileGrid& grid, const WordListPanelController& list) {
    DealtBoard board;
    board.rows = grid.rows();
    board.columns = grid.columns();
    for (int row = 0; row < board.rows; ++row) {
        std::string line;
        for (int column = 0; column < board.columns; ++column)
            if (const TileController* tile = grid.at(row, column)) line += tile->getValue();
        board.letters.push_back(line);
    }
    for (const WordSaveRecord& w : list.getSaveData())
        board.words.push_back({w.word, w.tileRowIndex, w.tileColumnIndex, w.directionX, w.directionY});
    return board;
}

uint32_t drawBoardSeed(platform::Random& random) {
    // The mask keeps the low 26 bits, the range encode() accepts for a seed.
    return static_cast<uint32_t>(random.nextRaw() & BoardCodeFields::SEED_MASK);
}

BoardCodeFields boardFieldsFromSettings(const GameState& settings) {
    BoardCodeFields fields;
    // Size and density are taken as stored, without clamping; encode() refuses values outside the
    // limits of BoardCodeFields.
    fields.size = settings.getState(GameState::STATE_NUMBER_OF_ROWS).asInt();
    fields.density = settings.getState(GameState::STATE_WORD_DENSITY).asInt();
    // Unknown and repeated names are dropped because rankDirections() refuses both: a stored N, N,
    // E becomes N, E. The order is kept, since it influences the board and its code.
    for (const std::string& name : settings.getState(GameState::STATE_WORD_DIRECTIONS_ARRAY).asStrings()) {
        if (stepForDirectionName(name) &&
            std::find(fields.directions.begin(), fields.directions.end(), name) == fields.directions.end())
            fields.directions.push_back(name);
    }
    // A code needs at least one direction, so an empty choice cannot stay empty.
    if (fields.directions.empty()) fields.directions.push_back("E");
    return fields;
}

DealtBoard dealBoard(const BoardCodeFields& fields, WordSource& words) {
    // The board is complete once this constructor returns, so the source can be restarted before
    // the result is copied. Without that restart, words used here would still be marked as used
    // when the same source serves another deal, as with the candidates of
    // BoardDealer::dealNewBoard().
    const GeneratedBoard generated(fields, words);
    words.restart();
    DealtBoard board;
    board.rows = board.columns = fields.size;
    board.letters = generated.letters().rowTexts();
    for (const PlacedWord& word : generated.words().all())
        board.words.push_back({word.letters, word.row, word.column, word.step.x, word.step.y});
    return board;
}

}  // namespace wordSearch
