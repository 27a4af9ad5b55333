// The saved-game record as data: what one slot holds, with its conversion to and from the
// stored record and a consistency check for records that cannot be rebuilt.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "libs/amf3/Value.h"

namespace wordSearch {

/// One board in progress: its look, its letters, its words and its play time.
struct BoardSnapshot {
    static constexpr const char* SLOT_NAME = "slotName";
    static constexpr const char* GRID_TINT_STRING = "gridTintString";
    static constexpr const char* GRID_COLOR_STRING = "gridColorString";
    static constexpr const char* TILE_SET_NAME = "tileSetName";
    static constexpr const char* TEXT_COLOR = "textColor";
    static constexpr const char* HIGHLIGHTER_NAME = "highlighterName";
    static constexpr const char* HIGHLIGHT_LINER_NAME = "highlightLinerName";
    static constexpr const char* NUMBER_OF_ROWS = "mNumberOfRows";
    static constexpr const char* NUMBER_OF_COLUMNS = "mNumberOfColumns";
    static constexpr const char* BOARD_CONTENT = "boardContent";
    static constexpr const char* WORDS_DATA = "wordsData";
    static constexpr const char* ELAPSED_TIME_MILISECONDS = "elapsedTimeMiliseconds";
    /// The board's code; written only when the board has one (records of earlier versions lack it).
    static constexpr const char* BOARD_CODE = "boardCode";

    static constexpr const char* WORD = "word";
    static constexpr const char* TILE_ROW_INDEX = "tileRowIndex";
    static constexpr const char* TILE_COLUMN_INDEX = "tileColumnIndex";
    static constexpr const char* DIRECTION_X = "directionX";
    static constexpr const char* DIRECTION_Y = "directionY";
    static constexpr const char* IS_SOLVED = "isSolved";
    /// The longest play time a slot may carry: the game clock counts whole milliseconds in 32 bits.
    static constexpr double MAX_ELAPSED_TIME_MILISECONDS = 7.0 * 24 * 60 * 60 * 1000;

    /// One listed word: where its first letter is, which way it runs, and whether it is found.
    struct Word {
        std::string word;
        int tileRowIndex = 0;
        int tileColumnIndex = 0;
        int directionX = 0;  ///< column step
        int directionY = 0;  ///< row step
        bool isSolved = false;
        bool operator==(const Word&) const = default;
    };

    std::string slotName;
    std::string gridTintString;
    std::string gridColorString;
    std::string tileSetName;
    std::string textColor;
    std::string highlighterName;
    std::string highlightLinerName;
    int numberOfRows = 0;
    int numberOfColumns = 0;
    /// One letter per tile, row-major, row 0 first.
    std::string boardContent;
    /// In the word list's display order at saving time.
    std::vector<Word> wordsData;
    double elapsedTimeMiliseconds = 0;
    /// The board code it was dealt from, or empty.
    std::string boardCode;

    /// The stored record, its keys in the order the board builds them.
    amf3::Value toValue() const;
    /// Reads a stored record; a key it lacks keeps its zero value, as does an elapsed time that
    /// is not finite, negative or above MAX_ELAPSED_TIME_MILISECONDS. Nullopt when `record` is
    /// not a record, or its word list is not a list of records.
    static std::optional<BoardSnapshot> fromValue(const amf3::Value& record);
    /// Why the board cannot be rebuilt from this snapshot (a grid side outside 1 to the largest the
    /// setup screen offers, letters
    /// that do not fill the grid, no words or none left to find, a word run that leaves the grid or whose letters differ from
    /// the grid's, a direction that is not a unit step), or nullopt when it can.
    std::optional<std::string> inconsistency() const;

    bool operator==(const BoardSnapshot&) const = default;
};

}  // namespace wordSearch
