// Speeds in seconds per word, weighted by words rather than by games.
#include "wordSearch/model/stats/Speeds.h"

#include "wordSearch/model/persistence/GameState.h"

namespace wordSearch {

PlayedTotals PlayedTotals::read(const GameState& settings) {
    const auto total = [&](const char* key) { return settings.getState(key).asNumber(0); };
    // The braces fill the members in their declared order: games, seconds, words.
    return {total(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED), total(GameState::STATE_TOTAL_NUMBER_OF_SECONDS_PLAYING),
            total(GameState::STATE_TOTAL_NUMBER_OF_WORDS_EVER_FOUND_INCLUDING_DUPLICATES)};
}

double gameSpeed(double seconds, int boardWords) { return boardWords > 0 ? seconds / boardWords : 0; }

double averageSpeed(const PlayedTotals& totals) { return totals.words > 0 ? totals.seconds / totals.words : 0; }

double averageSpeedWith(const PlayedTotals& totals, double seconds, int boardWords) {
    // Sums are joined before dividing: 600 seconds over 100 words and a game of 90 seconds over 20
    // words give 690 / 120 = 5.75, not 5.25, the mean of the two speeds.
    const double words = totals.words + boardWords;
    return words > 0 ? (totals.seconds + seconds) / words : 0;
}

}  // namespace wordSearch
