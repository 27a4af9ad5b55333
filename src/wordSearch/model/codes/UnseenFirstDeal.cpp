// An ordinary new board that puts the player's unseen words first and keeps a code where it can.
#include "wordSearch/model/codes/UnseenFirstDeal.h"

#include <algorithm>

#include "wordSearch/model/board/Direction.h"
#include "wordSearch/model/codes/BoardSeeds.h"
#include "wordSearch/model/services/Clock.h"

namespace wordSearch {

UnseenFirstDeal::UnseenFirstDeal(BoardDeal ordinary, WordSource& words, const FoundWordSet* found, const Clock& clock)
    : mDeal(std::move(ordinary)), mWords(words), mFound(found), mClock(clock) {
    mDone = !mFound || mFound->empty();
    mSteps = allowedSteps(mDeal.fields.directions);
    const int size = mDeal.fields.size;
    mTarget = BoardGenerator::targetWordCount(size, size, mDeal.fields.density, mWords.getNumberOfWords());
}

bool UnseenFirstDeal::candidateQualifies(uint32_t seed) {
    // Only the words matter, and generation alone decides them: the board is left unfinished
    // at the first found word, and the check of a qualifying one is never needed here.
    mRandom.seed(seed);
    const int size = mDeal.fields.size;
    mBuild.start(mWords, mRandom, size, size, mSteps, mTarget, nullptr);
    size_t looked = 0;
    while (mBuild.isGenerating()) {
        mBuild.step();
        const std::vector<PlacedWord>& placed = mBuild.words().all();
        for (; looked < placed.size(); ++looked)
            if (mFound->contains(placed[looked].letters)) return false;
    }
    return true;
}

bool UnseenFirstDeal::run(double sliceMs) {
    if (mDone) return true;
    const double started = mClock.milliseconds();
    double now = started;
    do {
        const uint32_t seed = candidateSeed(mDeal.fields.seed, mCandidates++);
        const bool qualifies = candidateQualifies(seed);
        now = mClock.milliseconds();
        if (qualifies) {
            mDeal.fields.seed = seed;
            mDone = true;
        } else if (mSpentMs + (now - started) >= BUDGET_MS || mCandidates >= MOST_CANDIDATES) {
            // No candidate in time: the board's own seed, dealt around the found words.
            mDeal.aroundWords = mFound;
            mDone = true;
        }
    } while (!mDone && now - started < sliceMs);
    mSpentMs += now - started;
    // The board that uses the words starts from an empty record of used words.
    if (mDone) mWords.restart();
    return mDone;
}

void UnseenFirstDeal::runToEnd() {
    while (!run(BUDGET_MS)) {
    }
}

int UnseenFirstDeal::progress() const {
    if (mDone) return 100;
    const double share = std::max(mSpentMs / BUDGET_MS, static_cast<double>(mCandidates) / MOST_CANDIDATES);
    return std::clamp(static_cast<int>(share * 100), 0, 100);
}

void UnseenFirstDeal::runEachTick(const std::shared_ptr<UnseenFirstDeal>& search, FrameTicks& ticks, double sliceMs,
                                  std::function<void(int percent)> progress, std::function<void(BoardDeal)> done) {
    // Held for the call: `done` may let go of the owner's search.
    const std::shared_ptr<UnseenFirstDeal> held = search;
    if (held->run(sliceMs)) {
        done(held->deal());
        return;
    }
    progress(held->progress());
    ticks.post([weak = std::weak_ptr<UnseenFirstDeal>(held), &ticks, sliceMs, progress = std::move(progress),
                done = std::move(done)]() mutable {
        if (const auto alive = weak.lock()) runEachTick(alive, ticks, sliceMs, std::move(progress), std::move(done));
    });
}

}  // namespace wordSearch
