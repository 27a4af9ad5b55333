// The saved-game record: conversion to and from the stored record, and its consistency check.
#include "wordSearch/model/persistence/BoardSnapshot.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "wordSearch/model/persistence/GameState.h"

namespace wordSearch {

namespace {

/// No grid the setup screen can make is larger (the settings table's range of grid sides).
int largestGridSide() {
    // Relies on the settings table having an entry for this key, since the result is dereferenced
    // directly.
    return static_cast<int>(SettingsRegistry::find(GameState::STATE_NUMBER_OF_ROWS)->maximum);
}

// A missing key and a stored empty string give the same result, so callers cannot tell them apart.
std::string text(const amf3::Object& o, const char* key) {
    const amf3::Value* v = o.find(key);
    return v ? v->asString() : std::string();
}

// A missing row or column count becomes 0, which inconsistency() refuses, but a missing tile index
// becomes 0 and passes as the first row or column.
int whole(const amf3::Object& o, const char* key) {
    const amf3::Value* v = o.find(key);
    return v ? v->asInt() : 0;
}

// std::toupper is undefined for negative values other than EOF, and a plain char may be negative,
// hence the detour through unsigned char.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

amf3::Value BoardSnapshot::toValue() const {
    // The word list is built first because the record below takes it over by move.
    amf3::Array words;
    for (const Word& w : wordsData) {
        words.dense.emplace_back(amf3::Object{{WORD, w.word},
                                              {TILE_ROW_INDEX, w.tileRowIndex},
                                              {TILE_COLUMN_INDEX, w.tileColumnIndex},
                                              {DIRECTION_X, w.directionX},
                                              {DIRECTION_Y, w.directionY},
                                              {IS_SOLVED, w.isSolved}});
    }
    amf3::Object record{{SLOT_NAME, slotName},
                        {GRID_TINT_STRING, gridTintString},
                        {GRID_COLOR_STRING, gridColorString},
                        {TILE_SET_NAME, tileSetName},
                        {TEXT_COLOR, textColor},
                        {HIGHLIGHTER_NAME, highlighterName},
                        {HIGHLIGHT_LINER_NAME, highlightLinerName},
                        {NUMBER_OF_ROWS, numberOfRows},
                        {NUMBER_OF_COLUMNS, numberOfColumns},
                        {BOARD_CONTENT, boardContent},
                        {WORDS_DATA, std::move(words)},
                        {ELAPSED_TIME_MILISECONDS, elapsedTimeMiliseconds}};
    // Added after the fixed keys. fromValue() reads a missing code as empty, so leaving an empty
    // one out loses nothing.
    if (!boardCode.empty()) record.members.push_back({BOARD_CODE, boardCode});
    return record;
}

// Settles only the shape of the record. Sizes, positions and letters are taken as they come, so
// inconsistency() has to pass before they are used to index the grid.
std::optional<BoardSnapshot> BoardSnapshot::fromValue(const amf3::Value& record) {
    const amf3::Object* o = record.object();
    if (!o) return std::nullopt;
    BoardSnapshot s;
    s.slotName = text(*o, SLOT_NAME);
    s.gridTintString = text(*o, GRID_TINT_STRING);
    s.gridColorString = text(*o, GRID_COLOR_STRING);
    s.tileSetName = text(*o, TILE_SET_NAME);
    s.textColor = text(*o, TEXT_COLOR);
    s.highlighterName = text(*o, HIGHLIGHTER_NAME);
    s.highlightLinerName = text(*o, HIGHLIGHT_LINER_NAME);
    s.numberOfRows = whole(*o, NUMBER_OF_ROWS);
    s.numberOfColumns = whole(*o, NUMBER_OF_COLUMNS);
    s.boardContent = text(*o, BOARD_CONTENT);
    s.boardCode = text(*o, BOARD_CODE);
    if (const amf3::Value* elapsed = o->find(ELAPSED_TIME_MILISECONDS)) {
        // A time the clock cannot count from (not finite, negative, beyond its range) starts at 0.
        const double ms = elapsed->asNumber();
        // The limit itself is still accepted: 7 days is 604,800,000 ms. One millisecond more gives
        // 0, not the limit.
        s.elapsedTimeMiliseconds = std::isfinite(ms) && ms >= 0 && ms <= MAX_ELAPSED_TIME_MILISECONDS ? ms : 0;
    }
    // An absent or none-valued list leaves wordsData empty and the record is still returned;
    // inconsistency() then reports "no words". A value of another type fails the whole read.
    if (const amf3::Value* words = o->find(WORDS_DATA); words && !words->isNone()) {
        const amf3::Array* list = words->array();
        if (!list) return std::nullopt;
        for (const amf3::Value& item : list->dense) {
            const amf3::Object* w = item.object();
            if (!w) return std::nullopt;
            // A word without this key counts as not found yet.
            const amf3::Value* solved = w->find(IS_SOLVED);
            s.wordsData.push_back(Word{text(*w, WORD), whole(*w, TILE_ROW_INDEX),
                                       whole(*w, TILE_COLUMN_INDEX), whole(*w, DIRECTION_X),
                                       whole(*w, DIRECTION_Y), solved && solved->asBool()});
        }
    }
    return s;
}

// The checks build on each other: the grid sides are settled first, then the letter count, then
// each word, so the tile lookups at the end stay inside boardContent. The first problem met is the
// one returned.
std::optional<std::string> BoardSnapshot::inconsistency() const {
    if (numberOfRows < 1 || numberOfRows > largestGridSide() || numberOfColumns < 1 ||
        numberOfColumns > largestGridSide()) {
        return "grid of " + std::to_string(numberOfRows) + " by " + std::to_string(numberOfColumns);
    }
    // Both sides are at least 1 here, so the casts cannot turn a negative count into a huge one.
    const std::size_t tiles = static_cast<std::size_t>(numberOfRows) * static_cast<std::size_t>(numberOfColumns);
    if (boardContent.size() != tiles) {
        return std::to_string(boardContent.size()) + " letters for " + std::to_string(tiles) + " tiles";
    }
    // Such a board could never be completed: its clock would run for ever.
    if (wordsData.empty()) return std::string("no words");
    // std::all_of is true for an empty list, so the empty case is handled before this to get its
    // own reason.
    if (std::all_of(wordsData.begin(), wordsData.end(), [](const Word& w) { return w.isSolved; }))
        return std::string("every word found already");
    for (const Word& w : wordsData) {
        // Without this check `last` would be -1: the end would fall one cell before the start and
        // the letter loop would compare nothing.
        if (w.word.empty()) return std::string("a word without letters");
        if (w.directionX < -1 || w.directionX > 1 || w.directionY < -1 || w.directionY > 1 ||
            (w.directionX == 0 && w.directionY == 0)) {
            return "\"" + w.word + "\" has no unit direction";
        }
        // With unit steps the run stays inside when both of its ends do.
        const long last = static_cast<long>(w.word.size()) - 1;
        // For example, five letters from column 6 with directionX 1 end at column 6 + 4 = 10,
        // which is outside a grid of 10 columns (0 to 9).
        const long endRow = w.tileRowIndex + last * w.directionY;
        const long endColumn = w.tileColumnIndex + last * w.directionX;
        if (w.tileRowIndex < 0 || w.tileRowIndex >= numberOfRows || w.tileColumnIndex < 0 ||
            w.tileColumnIndex >= numberOfColumns || endRow < 0 || endRow >= numberOfRows ||
            endColumn < 0 || endColumn >= numberOfColumns) {
            return "\"" + w.word + "\" leaves the grid";
        }
        for (long i = 0; i <= last; ++i) {
            // Row-major index: with 10 columns, a word from row 2, column 3 going 1, 1 has its
            // letter i = 2 at (2 + 2) * 10 + 3 + 2 = 45.
            const long tile = (w.tileRowIndex + i * w.directionY) * numberOfColumns + w.tileColumnIndex + i * w.directionX;
            // Tiles hold upper-case letters; the listed word may be stored in either case.
            if (upper(boardContent[static_cast<std::size_t>(tile)]) != upper(w.word[static_cast<std::size_t>(i)])) {
                return "\"" + w.word + "\" does not match the letters on the grid";
            }
        }
    }
    return std::nullopt;
}

}  // namespace wordSearch
