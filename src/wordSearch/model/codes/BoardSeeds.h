// Where board seeds come from: the seeds of a run's new boards (one run seed, the same boards in
// a window, on printed sheets and in --generate's lines), and the candidate seeds of a board.
#pragma once

#include <cstdint>

namespace wordSearch {

/// The seed of board `index` of a batch dealt from `batchSeed`: well spread, so that boards of
/// neighbouring batch seeds share nothing, and within what a board code holds.
uint32_t boardSeedInBatch(uint64_t batchSeed, uint64_t index);

/// Candidate `index` of a board seed: the seed itself first, then seeds derived from it.
uint32_t candidateSeed(uint32_t boardSeed, int index);

/// The seeds of the new boards a run deals, in order, from the run's seed (--seed): board i
/// takes boardSeedInBatch(runSeed, i).
class BoardSeeds {
public:
    explicit BoardSeeds(uint64_t runSeed) : mRunSeed(runSeed) {}
    /// The next board's seed.
    uint32_t next() { return boardSeedInBatch(mRunSeed, mNext++); }

private:
    uint64_t mRunSeed;
    uint64_t mNext = 0;
};

}  // namespace wordSearch
