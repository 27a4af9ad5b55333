// Choosing each new board's seed and source, and reading codes back into deals.
#include "wordSearch/model/codes/BoardDealer.h"

#include <algorithm>

#include "wordSearch/model/board/Letters.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/wordlists/WordListLibrary.h"
#include "wordSearch/model/words/ListWordSource.h"
#include "wordSearch/model/words/WordsDictionary.h"

namespace wordSearch {

BoardDealer::BoardDealer(GameState& settings, WordsState& history, WordsDictionary& dictionary,
                         WordListLibrary& lists, Random& random)
    : mSettings(settings), mHistory(history), mDictionary(dictionary), mLists(lists), mRandom(random) {}

const KeptWordList* BoardDealer::chosenList() const {
    const int slot = mSettings.getState(GameState::STATE_WORD_SOURCE).asInt();
    return slot > 0 ? mLists.find(slot) : nullptr;
}

std::shared_ptr<WordSource> BoardDealer::sourceOf(const KeptWordList& list, int gridSize) {
    return std::make_shared<ListWordSource>(list.cleaned.words, gridSize);
}

BoardDeal BoardDealer::dealNewBoard() {
    BoardDeal deal;
    deal.fields = boardFieldsFromSettings(mSettings);
    if (const KeptWordList* list = chosenList();
        list && static_cast<int>(list->cleaned.wordsFitting(deal.fields.size).size()) >= MINIMUM_LIST_WORDS) {
        deal.fields.source = WordSourceKind::PlayerList;
        deal.fields.fingerprint = list->fingerprint;
        deal.fields.seed = drawBoardSeed(mRandom);
        deal.words = sourceOf(*list, deal.fields.size);
        return deal;
    }
    deal.fields.fingerprint = mDictionary.fingerprint();
    const PackedStringList& found = mHistory.getArrayOFoundWords();
    int bestUnseen = -1;
    for (int i = 0; i < CANDIDATE_SEEDS; ++i) {
        BoardCodeFields candidate = deal.fields;
        candidate.seed = drawBoardSeed(mRandom);
        int unseen = 0;
        if (!found.empty()) {
            for (const DealtWord& word : dealBoard(candidate, mDictionary).words)
                if (!found.contains(toUpperCase(word.text))) ++unseen;
        }
        if (unseen > bestUnseen) {
            bestUnseen = unseen;
            deal.fields.seed = candidate.seed;
        }
    }
    return deal;
}

CodeDeal dealFromCode(std::string_view code, WordsDictionary& dictionary, const WordListLibrary& lists) {
    const BoardCodeResult read = BoardCode::decode(code);
    if (!read.fields) return {std::nullopt, read.message};
    BoardDeal deal;
    deal.fields = *read.fields;
    if (deal.fields.source == WordSourceKind::Dictionary) {
        if (deal.fields.fingerprint != dictionary.fingerprint())
            return {std::nullopt, "This code was dealt from another version of the game's word list"};
        return {deal, ""};
    }
    const KeptWordList* list = lists.findByFingerprint(deal.fields.fingerprint);
    if (!list) return {std::nullopt, "This code was dealt from a word list that is not kept here: add that list first"};
    deal.words = BoardDealer::sourceOf(*list, deal.fields.size);
    return {deal, ""};
}

}  // namespace wordSearch
