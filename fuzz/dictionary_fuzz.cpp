// Fuzz target for the dictionary reader: any text builds a dictionary whose counts add up, whose
// draws return only usable words (letters A to Z) of the asked lengths, and whose export keeps
// its own rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "wordSearch/model/services/Random.h"
#include "wordSearch/model/words/WordsDictionary.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first input byte splits the rest into the word list and the bad-word list.
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t split = static_cast<size_t>(data[0]) * input.size() / 256;
    wordSearch::Random random(size);
    wordSearch::WordsDictionary dictionary(input.substr(0, split), random);
    dictionary.setBadWordsFilterData(input.substr(split));

    const int words = dictionary.getNumberOfWords();
    check(words >= 0);
    check(dictionary.hasEnoughWords() == (words >= wordSearch::WordsDictionary::MINIMUM_NUMBER_OF_WORDS));
    for (int length = 1; length <= 20; ++length) {
        const auto word = dictionary.getRandomUnusedWord(length / 2 + 1, length);
        if (!word) continue;
        const int n = wordSearch::WordsDictionary::textLength(*word);
        check(n >= length / 2 + 1 && n <= length);
        check(wordSearch::WordsDictionary::isUsableWord(*word));
        dictionary.markWordAsUsed(*word);
    }
    check(dictionary.getNumberOfUnusedWords() <= words);

    const std::string exported = dictionary.buildFilteredDictionaryText();
    check(exported.empty() || exported.back() == '\n');
    check(dictionary.getNumberOfWords() == words);
    return 0;
}
