// Choosing each new board's seed and source, and reading codes and lists back into deals.
#include "wordSearch/model/codes/BoardDealer.h"

#include "wordSearch/model/codes/WordListFingerprint.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/wordlists/WordListCleaner.h"
#include "wordSearch/model/wordlists/WordListLibrary.h"
#include "wordSearch/model/words/ListWordSource.h"
#include "wordSearch/model/words/WordsDictionary.h"

namespace wordSearch {

BoardDealer::BoardDealer(GameState& settings, WordsState& history, WordsDictionary& dictionary,
                         WordListLibrary& lists, uint64_t runSeed, const Clock& clock)
    : mSettings(settings), mHistory(history), mDictionary(dictionary), mLists(lists), mSeeds(runSeed), mClock(clock) {}

const KeptWordList* BoardDealer::chosenList() const {
    const int slot = mSettings.getState(GameState::STATE_WORD_SOURCE).asInt();
    return slot > 0 ? mLists.find(slot) : nullptr;
}

std::shared_ptr<WordSource> BoardDealer::sourceOf(const KeptWordList& list, int gridSize) {
    return std::make_shared<ListWordSource>(list.cleaned.words, gridSize);
}

std::shared_ptr<UnseenFirstDeal> BoardDealer::startNewBoard() {
    BoardDeal deal;
    deal.fields = boardFieldsFromSettings(mSettings);
    deal.fields.seed = mSeeds.next();
    if (const KeptWordList* list = chosenList();
        list && static_cast<int>(list->cleaned.wordsFitting(deal.fields.size).size()) >= MINIMUM_LIST_WORDS) {
        deal.fields.source = WordSourceKind::PlayerList;
        deal.fields.fingerprint = list->fingerprint;
        deal.words = sourceOf(*list, deal.fields.size);
        return std::make_shared<UnseenFirstDeal>(deal, *deal.words, nullptr, mClock);
    }
    deal.fields.fingerprint = mDictionary.fingerprint();
    return std::make_shared<UnseenFirstDeal>(deal, mDictionary, &mHistory.getArrayOFoundWords(), mClock);
}

BoardDeal BoardDealer::dealNewBoard() {
    const std::shared_ptr<UnseenFirstDeal> search = startNewBoard();
    search->runToEnd();
    return search->deal();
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

CodeDeal dealFromListText(BoardCodeFields fields, std::string_view text) {
    const CleanedWordList cleaned = cleanWordList(text);
    if (static_cast<int>(cleaned.wordsFitting(fields.size).size()) < MINIMUM_LIST_WORDS) {
        return {std::nullopt, "The word list has fewer than " + std::to_string(MINIMUM_LIST_WORDS) +
                                  " words that fit a " + std::to_string(fields.size) + " x " +
                                  std::to_string(fields.size) + " grid"};
    }
    BoardDeal deal;
    deal.fields = std::move(fields);
    deal.fields.source = WordSourceKind::PlayerList;
    deal.fields.fingerprint = wordListFingerprint(cleaned.words);
    deal.words = std::make_shared<ListWordSource>(cleaned.words, deal.fields.size);
    return {deal, ""};
}

}  // namespace wordSearch
