// Choosing each new board's seed and source, and reading codes and lists back into deals.
#include "wordSearch/model/codes/BoardDealer.h"

#include "wordSearch/model/codes/WordListFingerprint.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/themes/ThemeLibrary.h"
#include "wordSearch/model/wordlists/WordListCleaner.h"
#include "wordSearch/model/wordlists/WordListLibrary.h"
#include "wordSearch/model/words/ListWordSource.h"
#include "wordSearch/model/words/WordsDictionary.h"

namespace wordSearch {

// Turns the player's choice of words, a typed code, a pasted list or a theme name into a deal that
// a board can be built from. The choice lives in two settings, a theme name and a list slot, and a
// theme that the library knows wins over the slot. A new board takes its fields from the settings
// and its seed from the dealer's own sequence, then uses the theme, the list or the built-in
// dictionary, in that order. The free functions at the end read no settings; they return either a
// deal or a message saying why there is none.
BoardDealer::BoardDealer(GameState& settings, WordsState& history, WordsDictionary& dictionary,
                         WordListLibrary& lists, const ThemeLibrary& themes, uint64_t runSeed, const Clock& clock)
    : mSettings(settings), mHistory(history), mDictionary(dictionary), mLists(lists), mThemes(themes), mSeeds(runSeed),
      mClock(clock) {}

// An unknown name returns false and leaves both settings untouched. On success the library's own
// spelling of the name is stored, not the caller's.
bool BoardDealer::chooseTheme(std::string_view name) {
    const Theme* theme = mThemes.find(name);
    if (!theme) return false;
    // An earlier version of the game, which knows no themes, reads the built-in words.
    mSettings.setState(GameState::STATE_WORD_SOURCE, 0);
    mSettings.setState(GameState::STATE_WORD_THEME, theme->name);
    return true;
}

// The theme has to be cleared, since chosenList returns null while a known theme is set. Slot 0
// selects the dictionary, because only slots above 0 are looked up.
void BoardDealer::chooseList(int slot) {
    // An empty name is no theme (the settings refuse it and read none).
    mSettings.setState(GameState::STATE_WORD_THEME, "");
    mSettings.setState(GameState::STATE_WORD_SOURCE, slot);
}

// The new list becomes the choice only if the library kept it; otherwise the earlier choice
// stands.
bool BoardDealer::keepList(const std::string& name, const std::string& text, std::string& why) {
    const std::optional<int> slot = mLists.keep(name, text, why);
    if (slot) chooseList(*slot);
    return slot.has_value();
}

// A stored name that the library does not have yields null, so the choice falls back to the list
// slot or the dictionary.
const Theme* BoardDealer::chosenTheme() const {
    const amf3::Value name = mSettings.getState(GameState::STATE_WORD_THEME);
    return name.isString() ? mThemes.find(name.asString()) : nullptr;
}

const KeptWordList* BoardDealer::chosenList() const {
    if (chosenTheme()) return nullptr;
    const int slot = mSettings.getState(GameState::STATE_WORD_SOURCE).asInt();
    return slot > 0 ? mLists.find(slot) : nullptr;
}

std::shared_ptr<WordSource> BoardDealer::sourceOf(const KeptWordList& list, int gridSize) {
    return std::make_shared<ListWordSource>(list.cleaned.words, gridSize);
}

std::shared_ptr<WordSource> BoardDealer::sourceOf(const Theme& theme, int gridSize) {
    return std::make_shared<ListWordSource>(theme.words, gridSize, ListWordSource::Draw::WithinLengths);
}

namespace {

/// `deal` with the words of `theme`, history-blind.
void useTheme(BoardDeal& deal, const Theme& theme) {
    // The source is built for `deal.fields.size`, so the size must be set before this is called.
    deal.fields.source = WordSourceKind::Theme;
    deal.fields.fingerprint = theme.fingerprint;
    deal.words = BoardDealer::sourceOf(theme, deal.fields.size);
}

}  // namespace

std::shared_ptr<UnseenFirstDeal> BoardDealer::startNewBoard() {
    BoardDeal deal;
    deal.fields = boardFieldsFromSettings(mSettings);
    deal.fields.seed = mSeeds.next();
    // A theme holds far more words than the largest board asks for.
    if (const Theme* theme = chosenTheme()) {
        useTheme(deal, *theme);
        return std::make_shared<UnseenFirstDeal>(deal, *deal.words, nullptr, mClock);
    }
    // A list can be long enough for one grid size and too short for another, so the count is taken
    // at the current size. When it falls short, this board uses the dictionary while the stored
    // choice stays as it is.
    if (const KeptWordList* list = chosenList();
        list && static_cast<int>(list->cleaned.wordsFitting(deal.fields.size).size()) >= MINIMUM_LIST_WORDS) {
        deal.fields.source = WordSourceKind::PlayerList;
        deal.fields.fingerprint = list->fingerprint;
        deal.words = sourceOf(*list, deal.fields.size);
        return std::make_shared<UnseenFirstDeal>(deal, *deal.words, nullptr, mClock);
    }
    // The source keeps its default, Dictionary, and `deal.words` stays null, which stands for the
    // built-in words. Only this path hands the player's found words to the search; themes and
    // lists pass null.
    deal.fields.fingerprint = mDictionary.fingerprint();
    return std::make_shared<UnseenFirstDeal>(deal, mDictionary, &mHistory.getArrayOFoundWords(), mClock);
}

// Runs the whole search before returning, so the caller waits for it; startNewBoard hands back the
// search for callers that advance it themselves.
BoardDeal BoardDealer::dealNewBoard() {
    const std::shared_ptr<UnseenFirstDeal> search = startNewBoard();
    search->runToEnd();
    return search->deal();
}

CodeDeal dealFromCode(std::string_view code, WordsDictionary& dictionary, const WordListLibrary& lists,
                      const ThemeLibrary& themes) {
    const BoardCodeResult read = BoardCode::decode(code);
    if (!read.fields) return {std::nullopt, read.message};
    BoardDeal deal;
    deal.fields = *read.fields;
    if (deal.fields.source == WordSourceKind::Dictionary) {
        // The seed and fields repeat a board only over the same words, so a different fingerprint
        // is refused instead of dealing another board.
        if (deal.fields.fingerprint != dictionary.fingerprint())
            return {std::nullopt, "This code was dealt from another version of the game's word list"};
        return {deal, ""};
    }
    if (deal.fields.source == WordSourceKind::Theme) {
        const Theme* theme = themes.ofBoard(deal.fields);
        if (!theme) return {std::nullopt, "This code was dealt from a theme this version of the game does not have"};
        useTheme(deal, *theme);
        return {deal, ""};
    }
    // The list is matched by its fingerprint, so neither its slot nor its name matters, and the
    // player's stored choice does not change.
    const KeptWordList* list = lists.findByFingerprint(deal.fields.fingerprint);
    if (!list) return {std::nullopt, "This code was dealt from a word list that is not kept here: add that list first"};
    deal.words = BoardDealer::sourceOf(*list, deal.fields.size);
    return {deal, ""};
}

CodeDeal dealFromListText(BoardCodeFields fields, std::string_view text) {
    const CleanedWordList cleaned = cleanWordList(text);
    // Only words that fit the grid count towards the minimum, so the same text may be accepted for
    // one size and refused for another.
    if (static_cast<int>(cleaned.wordsFitting(fields.size).size()) < MINIMUM_LIST_WORDS) {
        return {std::nullopt, "The word list has fewer than " + std::to_string(MINIMUM_LIST_WORDS) +
                                  " words that fit a " + std::to_string(fields.size) + " x " +
                                  std::to_string(fields.size) + " grid"};
    }
    BoardDeal deal;
    deal.fields = std::move(fields);
    deal.fields.source = WordSourceKind::PlayerList;
    // The fingerprint covers all the cleaned words, not just the fitting ones, so a list has the
    // same one at every grid size.
    deal.fields.fingerprint = wordListFingerprint(cleaned.words);
    deal.words = std::make_shared<ListWordSource>(cleaned.words, deal.fields.size);
    return {deal, ""};
}

// The caller's seed, size, density and directions are kept; useTheme overwrites the source and
// fingerprint.
CodeDeal dealFromTheme(BoardCodeFields fields, std::string_view name, const ThemeLibrary& themes) {
    const Theme* theme = themes.find(name);
    if (!theme) {
        std::string known;
        // The separator is added only once `known` holds a name, so two themes A and B read "A,
        // B".
        for (const Theme& t : themes.themes()) known += (known.empty() ? "" : ", ") + t.name;
        return {std::nullopt, "There is no theme \"" + std::string(name) + "\"" +
                                  (known.empty() ? ": this game has no themes" : "; the themes are " + known)};
    }
    BoardDeal deal;
    deal.fields = std::move(fields);
    useTheme(deal, *theme);
    return {deal, ""};
}

}  // namespace wordSearch
