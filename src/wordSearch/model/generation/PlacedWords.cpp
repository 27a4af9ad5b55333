// The words hidden in a letter grid so far, and the rules a new word must keep against them.
#include "wordSearch/model/generation/PlacedWords.h"

#include <algorithm>

#include "wordSearch/model/generation/LetterGrid.h"

namespace wordSearch {

void PlacedWords::reset(int cells) {
    mWords.clear();
    mUseCount.assign(static_cast<size_t>(std::max(0, cells)), 0);
}

void PlacedWords::add(PlacedWord word, const LetterGrid& grid) {
    for (int i = 0; i < word.length(); ++i) {
        ++mUseCount[static_cast<size_t>(grid.indexOf(word.row + word.step.y * i, word.column + word.step.x * i))];
    }
    mWords.push_back(std::move(word));
}

bool PlacedWords::containsPortionOf(std::string_view upperWord) const {
    return std::any_of(mWords.begin(), mWords.end(), [&](const PlacedWord& listed) {
        return std::string_view(listed.letters).find(upperWord) != std::string_view::npos;
    });
}

bool PlacedWords::isConflicting(std::string_view upperWord) const {
    return std::any_of(mWords.begin(), mWords.end(), [&](const PlacedWord& listed) {
        return !listed.letters.empty() && upperWord.find(listed.letters) != std::string_view::npos;
    });
}

}  // namespace wordSearch
