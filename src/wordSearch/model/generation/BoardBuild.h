// One board dealt on a letter grid, step by step: generation runs (the last one also fills the
// blanks), then the overlap check cell by cell. A step is what one frame tick did when boards
// were built one step a tick, so any number of steps a tick deals the same board.
#pragma once

#include <optional>
#include <vector>

#include "wordSearch/model/board/Direction.h"
#include "wordSearch/model/generation/BoardGenerator.h"
#include "wordSearch/model/generation/LetterGrid.h"
#include "wordSearch/model/generation/OverlapChecker.h"
#include "wordSearch/model/generation/PlacedWords.h"
#include "wordSearch/model/words/WordSource.h"

namespace wordSearch {

class Random;

class BoardBuild {
public:
    BoardBuild() = default;
    BoardBuild(const BoardBuild&) = delete;
    BoardBuild& operator=(const BoardBuild&) = delete;

    /// Starts a new board with words from `source` and draws from `random` (both outlive the
    /// board's build): an empty grid of that size, the source's used words forgotten.
    void start(WordSource& source, Random& random, int rows, int columns, std::vector<Step> directions,
               int target, const FoundWordSet* foundWords);
    /// One step; true once the board is complete (the step that finds no cell left to check).
    bool step();
    /// Every step left.
    void runToEnd();
    /// True once the last step has run.
    bool isComplete() const { return mPhase == Phase::Complete; }
    /// True while the steps still place words (the last of them fills the blanks).
    bool isGenerating() const { return mPhase == Phase::Generating; }
    /// The progress percentage the last step reports (generation 0..75, the check 75..100).
    int progress() const;
    /// Generation runs made so far.
    int wordsAttempted() const { return mGenerator ? mGenerator->wordsAttempted() : 0; }

    const LetterGrid& letters() const { return mGrid; }
    const PlacedWords& words() const { return mWords; }
    const std::vector<Step>& directions() const { return mDirections; }

private:
    enum class Phase { Generating, Checking, Complete };

    LetterGrid mGrid;
    PlacedWords mWords;
    std::optional<BoardGenerator> mGenerator;
    std::optional<OverlapChecker> mChecker;
    std::vector<Step> mDirections;
    Phase mPhase = Phase::Complete;
    /// The cell the last check step examined (its progress is the step's), or -1 while the
    /// last step was one of generation.
    int mCheckedCell = -1;
};

}  // namespace wordSearch
