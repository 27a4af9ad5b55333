// Fuzz target for the reader of a player's word list: any text gives usable words that are plain
// capitals of 3 letters or more, distinct and not contained in one another, and a list source over
// them that only offers its own words within the asked length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "wordSearch/model/board/Letters.h"
#include "wordSearch/model/services/Random.h"
#include "wordSearch/model/wordlists/WordListCleaner.h"
#include "wordSearch/model/words/ListWordSource.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const wordSearch::CleanedWordList list = wordSearch::cleanWordList(input);
    std::set<std::string> seen;
    for (const std::string& word : list.words) {
        check(word.size() >= static_cast<size_t>(wordSearch::SHORTEST_LIST_WORD));
        for (char c : word) check(c >= 'A' && c <= 'Z');
        check(seen.insert(word).second);
    }
    for (const std::string& a : list.words)
        for (const std::string& b : list.words) check(a == b || b.find(a) == std::string::npos);
    for (const auto& refused : list.refusedFor(12)) check(refused.lineNumber >= 1 && !refused.describe(12).empty());

    wordSearch::ListWordSource source(list.words, 12);
    wordSearch::Random random(size);
    for (int i = 0; i < 64; ++i) {
        const auto word = source.drawUnusedWord(3, 12, nullptr, random);
        if (!word) break;
        check(word->size() <= 12 && seen.count(wordSearch::toUpperCase(*word)) == 1);
        source.markWordAsUsed(*word);
    }
    return 0;
}
