// An ordinary new board that puts the player's unseen words first and keeps a code where it can.
//
// Candidate seeds derived from the board's own seed are dealt history-blind on the letter-grid
// core, one after another, until one places no word the player has found: that candidate is the
// board, and its code deals it anywhere. The search has a budget of dealing time (read from the
// model's Clock, spread over frame ticks by its caller); when no candidate qualifies within it,
// the board is dealt from its own seed around the found words (the dictionary's excluded list of
// each word's first draws), and such a board has no code.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "wordSearch/model/codes/BoardDeal.h"
#include "wordSearch/model/generation/BoardBuild.h"
#include "wordSearch/model/services/Random.h"

namespace wordSearch {

class Clock;
class FrameTicks;

class UnseenFirstDeal {
public:
    /// Milliseconds of dealing that the search may take, over all its slices.
    static constexpr double BUDGET_MS = 30;
    /// The most candidates dealt, however little time they took (a clock that does not move
    /// within a frame tick, as the headless one, ends the search here).
    static constexpr int MOST_CANDIDATES = 4096;

    /// The search for the board of `ordinary` (its seed the board's own, its words from `words`),
    /// against the player's `found` words (upper case; null or empty: the board's own seed
    /// qualifies at once, nothing is dealt). `words`, `found` and `clock` outlive the search.
    UnseenFirstDeal(BoardDeal ordinary, WordSource& words, const FoundWordSet* found, const Clock& clock);

    /// Deals candidates until `sliceMs` have passed (at least one) or the search ends; true once
    /// it has ended.
    bool run(double sliceMs);
    /// Runs the whole search at once.
    void runToEnd();
    bool isDone() const { return mDone; }
    /// The board to deal, once done: a candidate's fields, or the board's own fields dealt around
    /// the found words (BoardDeal::aroundWords), which has no code.
    const BoardDeal& deal() const { return mDeal; }
    /// Candidates dealt so far.
    int candidatesDealt() const { return mCandidates; }
    /// How far the search has gone: the share of its budget spent (of time or of candidates),
    /// 0 to 100.
    int progress() const;

    /// Runs `search` a slice of `sliceMs` now and one at each following frame tick until it
    /// ends, telling `progress` after each slice that did not end it, then hands the deal to
    /// `done`. Letting go of the search (the last shared owner) stops it.
    static void runEachTick(const std::shared_ptr<UnseenFirstDeal>& search, FrameTicks& ticks, double sliceMs,
                            std::function<void(int percent)> progress, std::function<void(BoardDeal)> done);

private:
    /// Deals the next candidate's words; true when none of them is a found word.
    bool candidateQualifies(uint32_t seed);

    BoardDeal mDeal;
    WordSource& mWords;
    const FoundWordSet* mFound;
    const Clock& mClock;
    std::vector<Step> mSteps;
    int mTarget = 0;
    Random mRandom;
    BoardBuild mBuild;
    int mCandidates = 0;
    double mSpentMs = 0;
    bool mDone = false;
};

}  // namespace wordSearch
