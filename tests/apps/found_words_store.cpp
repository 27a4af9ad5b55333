// Writes the found-words history of a player who has found every N-th word of a dictionary into a
// storage folder, as the game keeps it, for the shell tests that need a long history.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "base/StorageFolder.h"
#include "wordSearch/model/board/Letters.h"
#include "wordSearch/model/persistence/WordsState.h"

int main(int argc, char** argv) {
    if (argc != 4 || std::atoi(argv[3]) < 1) {
        std::fprintf(stderr, "usage: %s STORAGE_DIR DICTIONARY_FILE N\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[2]);
        return 1;
    }
    base::StorageFolder folder(argv[1]);
    wordSearch::WordsState history(folder);
    const int every = std::atoi(argv[3]);
    std::string word;
    for (int line = 0; std::getline(in, word); ++line)
        if (line % every == 0 && !word.empty()) history.addToNewlyFoundWordsArray(wordSearch::toUpperCase(word));
    history.moveNewlyFoundWordsToRegularList();
    if (!history.save()) {
        std::fprintf(stderr, "%s: cannot write the history in %s\n", argv[0], argv[1]);
        return 1;
    }
    std::printf("%d found words\n", history.getNumberOfFoundWords());
    return 0;
}
