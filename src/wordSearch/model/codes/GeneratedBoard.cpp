// One board dealt from its code's fields alone, and its JSON line.
#include "wordSearch/model/codes/GeneratedBoard.h"

#include "base/Text.h"
#include "wordSearch/model/board/Direction.h"
#include "wordSearch/model/words/WordSource.h"

namespace wordSearch {

namespace {

// Joins the texts into one JSON array, each quoted by base::jsonQuoted. The comma goes in front of
// every element but the first, so an empty vector gives "[]".
std::string quotedList(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i) out += ',';
        out += base::jsonQuoted(texts[i]);
    }
    return out + "]";
}

const char* sourceName(WordSourceKind source) {
    switch (source) {
        case WordSourceKind::Dictionary: return "dictionary";
        case WordSourceKind::PlayerList: return "list";
        case WordSourceKind::Theme: return "theme";
    }
    // Reached only by a value outside the three enumerators. With no default case, a compiler that
    // warns about unhandled enumerators can point here when a kind is added.
    return "";
}

/// The fields that deal the board again, and the theme's name for a theme's board.
std::string fieldsJson(const BoardCodeFields& f, std::string_view theme) {
    std::string out = "\"seed\":" + std::to_string(f.seed) + ",\"size\":" + std::to_string(f.size) +
                      ",\"density\":" + std::to_string(f.density) + ",\"directions\":" + quotedList(f.directions) +
                      ",\"wordSource\":" + base::jsonQuoted(sourceName(f.source));
    if (!theme.empty()) out += ",\"theme\":" + base::jsonQuoted(theme);
    return out;
}

}  // namespace

// The random source is seeded from mFields and not from the parameter, which has been moved from
// by then. This relies on mFields being declared before mRandom in the class.
GeneratedBoard::GeneratedBoard(BoardCodeFields fields, WordSource& source, const FoundWordSet* aroundWords)
    : mFields(std::move(fields)), mRandom(mFields.seed), mDealtAround(aroundWords != nullptr) {
    // Replaces whatever fingerprint the caller passed, so that code() names the word list this
    // board was really dealt from.
    mFields.fingerprint = source.fingerprint();
    mTarget = BoardGenerator::targetWordCount(mFields.size, mFields.size, mFields.density, source.getNumberOfWords());
    mBuild.start(source, mRandom, mFields.size, mFields.size, allowedSteps(mFields.directions), mTarget, aroundWords);
    // Runs generation, blank filling and the check before the constructor returns, so the
    // accessors and toJson see a complete board.
    mBuild.runToEnd();
}

std::string GeneratedBoard::toJson(std::string_view theme) const {
    std::vector<std::string> words;
    std::string runs = "[";
    for (const PlacedWord& word : mBuild.words().all()) {
        words.push_back(word.letters);
        // The text starts as "[" with size 1, so a greater size means that a run has already been
        // written and a comma is due. Words and runs are filled in the same pass, so entry i of
        // both describes the same placed word.
        if (runs.size() > 1) runs += ',';
        runs += "{\"row\":" + std::to_string(word.row) + ",\"column\":" + std::to_string(word.column) +
                ",\"direction\":" + base::jsonQuoted(std::string(directionName(word.step))) +
                ",\"length\":" + std::to_string(word.length()) + "}";
    }
    runs += "]";
    std::string out = "{";
    out += fieldsJson(mFields, theme);
    // A board without a code still has the key, with an empty string as its value.
    out += ",\"code\":" + base::jsonQuoted(code().value_or(""));
    out += ",\"letters\":" + quotedList(mBuild.letters().rowTexts());
    out += ",\"words\":" + quotedList(words);
    out += ",\"runs\":" + runs;
    return out + "}";
}

// Boards of a batch differ only by seed: each has its own random source, and BoardBuild::start
// restarts the shared word source before dealing. The theme is just a label in the output, as the
// words come from the source. A count of zero or less writes nothing.
void writeBoardBatch(std::ostream& out, const BoardCodeFields& options, uint64_t batchSeed, int count,
                     WordSource& source, std::string_view theme) {
    BoardCodeFields fields = options;
    BoardSeeds seeds(batchSeed);
    for (int i = 0; i < count; ++i) {
        fields.seed = seeds.next();
        out << GeneratedBoard(fields, source).toJson(theme) << '\n';
    }
}

}  // namespace wordSearch
