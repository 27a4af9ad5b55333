// Boards for printing: from a code, or from the options with the run's board seeds.
#include "wordSearch/print/PrintJob.h"

#include "wordSearch/model/codes/BoardDealer.h"
#include "wordSearch/model/codes/BoardSeeds.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/themes/ThemeLibrary.h"
#include "wordSearch/model/wordlists/WordListLibrary.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "wordSearch/print/PrintSheet.h"

namespace wordSearch {

// Works in two stages: it gathers a list of board deals, then deals each one into letters and has
// the sheets laid out as a PDF. A code gives exactly one deal and leaves size, density,
// directions, words, theme, seed and count unread. Without a code, one base deal is copied for
// each board under its own seed. A refused code, theme or list returns early, with a message and
// no PDF, before any board is dealt.
PrintOutcome runPrintJob(const PrintRequest& request, WordsDictionary& dictionary, WordListLibrary& lists,
                         const ThemeLibrary& themes, const GameState& settings, const platform::AssetLibrary& library) {
    PrintOutcome outcome;
    std::vector<BoardDeal> deals;
    if (request.code) {
        CodeDeal read = dealFromCode(*request.code, dictionary, lists, themes);
        if (!read.deal) {
            outcome.message = read.message;
            return outcome;
        }
        deals.push_back(std::move(*read.deal));
    } else {
        BoardDeal base;
        base.fields = boardFieldsFromSettings(settings);
        if (request.size) base.fields.size = *request.size;
        if (request.density) base.fields.density = *request.density;
        if (request.directions) base.fields.directions = *request.directions;
        base.fields.fingerprint = dictionary.fingerprint();
        // A theme wins when a list text is given too. The chosen deal replaces the base whole, so
        // the dictionary's fingerprint stays only on boards drawn from the dictionary.
        if (request.wordsText || request.theme) {
            CodeDeal chosen = request.theme ? dealFromTheme(base.fields, *request.theme, themes)
                                            : dealFromListText(base.fields, *request.wordsText);
            if (!chosen.deal) {
                outcome.message = chosen.message;
                return outcome;
            }
            base = std::move(*chosen.deal);
        }
        // The seeds of a window's new boards started with the same --seed.
        BoardSeeds seeds(request.seed);
        for (int i = 0; i < request.count; ++i) {
            BoardDeal deal = base;
            deal.fields.seed = seeds.next();
            deals.push_back(std::move(deal));
        }
    }
    std::vector<PrintedBoard> boards;
    for (const BoardDeal& deal : deals) {
        // A deal that brings its own words is dealt from those; the cast gives both branches one
        // reference type.
        WordSource& words = deal.words ? *deal.words : static_cast<WordSource&>(dictionary);
        // A board that cannot be encoded still prints, with an empty code that keeps outcome.codes
        // in step with the boards.
        const std::string code = BoardCode::encode(deal.fields).value_or("");
        const Theme* theme = themes.ofBoard(deal.fields);
        boards.push_back({dealBoard(deal.fields, words), code, theme ? theme->title : ""});
        outcome.codes.push_back(code);
    }
    outcome.pdf = PrintSheet(library, request.paper).pdf(boards, request.answers);
    if (outcome.pdf.empty()) outcome.message = "The PDF could not be made";
    return outcome;
}

}  // namespace wordSearch
