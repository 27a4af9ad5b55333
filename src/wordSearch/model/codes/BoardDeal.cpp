// Dealing a board as data: the board screen's letter-grid build, all at once (GeneratedBoard).
#include "wordSearch/model/codes/BoardDeal.h"

#include <algorithm>

#include "wordSearch/model/board/Direction.h"
#include "wordSearch/model/codes/GeneratedBoard.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/services/Random.h"
#include "wordSearch/model/words/WordSource.h"

namespace wordSearch {

// Prepares the inputs of a board and deals it in one go as plain data. A seed is cut to the bits a
// code can hold, and the stored settings become fields whose direction list can be ranked. Dealing
// runs the whole generation from those fields and a word source, then copies out the letters and
// placed words.
uint32_t drawBoardSeed(Random& random) {
    return static_cast<uint32_t>(random.nextRaw() & BoardCodeFields::SEED_MASK);
}

BoardCodeFields boardFieldsFromSettings(const GameState& settings) {
    BoardCodeFields fields;
    fields.size = settings.getState(GameState::STATE_NUMBER_OF_ROWS).asInt();
    fields.density = settings.getState(GameState::STATE_WORD_DENSITY).asInt();
    for (const std::string& name : settings.getState(GameState::STATE_WORD_DIRECTIONS_ARRAY).asStrings()) {
        // rankDirections refuses unknown and repeated names, so both are dropped here: E, S, E
        // becomes E, S.
        if (stepForDirectionName(name) &&
            std::find(fields.directions.begin(), fields.directions.end(), name) == fields.directions.end())
            fields.directions.push_back(name);
    }
    // An empty list has no rank either, so without this fallback the board could not be encoded.
    if (fields.directions.empty()) fields.directions.push_back("E");
    return fields;
}

DealtBoard dealBoard(const BoardCodeFields& fields, WordSource& words) {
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
