// The words hidden in a letter grid so far, and the rules a new word must keep against them.
#include "wordSearch/model/generation/PlacedWords.h"

#include <algorithm>

#include "wordSearch/model/generation/LetterGrid.h"

namespace wordSearch {

// Entry i of mWords and entry i of mLetters describe the same word, so both are cleared together.
// A negative `cells` leaves no use counts at all.
void PlacedWords::reset(int cells) {
    mWords.clear();
    mLetters.clear();
    mUseCount.assign(static_cast<size_t>(std::max(0, cells)), 0);
    mCountAlong.fill(0);
}

int PlacedWords::slotOf(Step step) {
    if (step.x < -1 || step.x > 1 || step.y < -1 || step.y > 1) return -1;
    // Maps the nine unit steps to slots 0 to 8: x -1, y -1 gives 0, and x 1, y -1 gives 2 * 3 - 1
    // + 1 = 6.
    return (step.x + 1) * 3 + step.y + 1;
}

int PlacedWords::countAlong(Step step) const {
    if (const int slot = slotOf(step); slot >= 0) return mCountAlong[static_cast<size_t>(slot)];
    return static_cast<int>(
        std::count_if(mWords.begin(), mWords.end(), [&](const PlacedWord& word) { return word.step == step; }));
}

void PlacedWords::add(PlacedWord word, const LetterGrid& grid) {
    // The whole run must lie on the grid. A cell where two words cross is counted once for each.
    for (int i = 0; i < word.length(); ++i) {
        ++mUseCount[static_cast<size_t>(grid.indexOf(word.row + word.step.y * i, word.column + word.step.x * i))];
    }
    if (const int slot = slotOf(word.step); slot >= 0) ++mCountAlong[static_cast<size_t>(slot)];
    // The mask has to be taken before the next line moves the letters out of `word`.
    mLetters.push_back(lettersOf(word.letters));
    mWords.push_back(std::move(word));
}

uint32_t PlacedWords::lettersOf(std::string_view text) {
    uint32_t letters = 0;
    // 'A' (65) sets bit 1 and 'Z' (90) bit 26. Characters 32 apart share a bit, so a mask can rule
    // a match out but never prove it.
    for (const char c : text) letters |= uint32_t{1} << (static_cast<unsigned char>(c) & 31);
    return letters;
}

bool PlacedWords::containsPortionOf(std::string_view upperWord) const {
    const uint32_t letters = lettersOf(upperWord);
    for (size_t i = 0; i < mWords.size(); ++i) {
        if ((letters & ~mLetters[i]) == 0 && std::string_view(mWords[i].letters).find(upperWord) != std::string_view::npos)
            return true;
    }
    return false;
}

bool PlacedWords::isConflicting(std::string_view upperWord) const {
    const uint32_t letters = lettersOf(upperWord);
    for (size_t i = 0; i < mWords.size(); ++i) {
        const std::string& listed = mWords[i].letters;
        // An empty listed word is skipped because it would be found in every text.
        if (!listed.empty() && (mLetters[i] & ~letters) == 0 && upperWord.find(listed) != std::string_view::npos)
            return true;
    }
    return false;
}

}  // namespace wordSearch
