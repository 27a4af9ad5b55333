// One board dealt from its parameters alone.
#include "wordSearch/puzzle/generation/GeneratedBoard.h"

#include "libs/utils/Util.h"
#include "wordSearch/codes/BoardCode.h"
#include "wordSearch/puzzle/Direction.h"

namespace wordSearch {

namespace {

std::string quotedList(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i) out += ',';
        out += lu::Util::jsonQuoted(texts[i]);
    }
    return out + "]";
}

/// The fields that deal the board again.
std::string parametersJson(const BoardParameters& p) {
    // Yields fields without the enclosing braces, which toJson adds along with the rest of the
    // board.
    return "\"seed\":" + std::to_string(p.seed) + ",\"size\":" + std::to_string(p.size) +
           ",\"density\":" + std::to_string(p.density) + ",\"directions\":" + quotedList(p.directions) +
           ",\"wordSource\":" + lu::Util::jsonQuoted(p.wordSource);
}

}  // namespace

// Board `index` is computed directly, without dealing the ones before it. Unsigned arithmetic
// wraps, so large batch seeds are fine. The steps before the final mask are reversible, so within
// a batch only the masking can make two seeds equal.
uint64_t boardSeedInBatch(uint64_t batchSeed, uint64_t index) {
    // splitmix64 of the batch seed stepped `index + 1` times.
    uint64_t z = batchSeed + (index + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Within the seeds a board code holds, so that every board's code deals it again.
    return (z ^ (z >> 31)) & BoardCodeFields::SEED_MASK;
}

GeneratedBoard::GeneratedBoard(BoardParameters parameters, WordSource& source)
    : mParameters(std::move(parameters)), mRandom(mParameters.seed), mFingerprint(source.fingerprint()) {
    std::vector<Step> steps = allowedSteps(mParameters.directions);
    // For size 12 and density 12 this is 2 * 24 * 12 / 25 = 23.04, cut to 23, unless the source
    // has fewer words.
    mTarget = BoardGenerator::targetWordCount(mParameters.size, mParameters.size, mParameters.density,
                                              source.getNumberOfWords());
    // No found words are passed, so a player's history cannot change the board that these
    // parameters deal.
    mBuild.start(source, mRandom, mParameters.size, mParameters.size, std::move(steps), mTarget, nullptr);
    mBuild.runToEnd();
}

std::string GeneratedBoard::toJson() const {
    std::vector<std::string> words;
    std::string runs = "[";
    // `words` and `runs` are filled in the same pass, so equal positions in the two lists describe
    // the same word.
    for (const PlacedWord& word : mBuild.words().all()) {
        words.push_back(word.letters);
        if (runs.size() > 1) runs += ',';
        runs += "{\"row\":" + std::to_string(word.row) + ",\"column\":" + std::to_string(word.column) +
                ",\"direction\":" + lu::Util::jsonQuoted(std::string(directionName(word.step))) +
                ",\"length\":" + std::to_string(word.length()) + "}";
    }
    runs += "]";
    std::string out = "{";
    out += parametersJson(mParameters);
    // A board without a code still gets the field, holding an empty text.
    out += ",\"code\":" + lu::Util::jsonQuoted(code().value_or(""));
    out += ",\"letters\":" + quotedList(mBuild.letters().rowTexts());
    out += ",\"words\":" + quotedList(words);
    out += ",\"runs\":" + runs;
    return out + "}";
}

std::optional<std::string> GeneratedBoard::code() const {
    BoardCodeFields fields;
    fields.seed = static_cast<uint32_t>(mParameters.seed);
    // Narrowing to 32 bits must lose nothing: 4294967296 would become 0 and so name a different
    // board.
    if (fields.seed != mParameters.seed) return std::nullopt;  // a seed no code can hold
    fields.size = mParameters.size;
    fields.density = mParameters.density;
    fields.directions = mParameters.directions;
    // Any source name other than DICTIONARY is encoded as a player's list.
    fields.source = mParameters.wordSource == BoardParameters::DICTIONARY ? WordSourceKind::Dictionary
                                                                          : WordSourceKind::PlayerList;
    fields.fingerprint = mFingerprint;
    return BoardCode::encode(fields);
}

void writeBoardBatch(std::ostream& out, const BoardParameters& options, uint64_t batchSeed, int count,
                     WordSource& source) {
    BoardParameters parameters = options;
    // Only the seed differs between boards, and any seed in `options` is overwritten. The shared
    // source is restarted by each build, so one board's used words do not limit the next. A count
    // of zero or less writes nothing.
    for (int i = 0; i < count; ++i) {
        parameters.seed = boardSeedInBatch(batchSeed, static_cast<uint64_t>(i));
        out << GeneratedBoard(parameters, source).toJson() << '\n';
    }
}

}  // namespace wordSearch
