// `wordsearch --print`: deals the asked boards as data and writes their sheets as one PDF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/PdfDocument.h"

namespace platform {
class AssetLibrary;
}

namespace wordSearch {

class GameState;
class ThemeLibrary;
class WordListLibrary;
class WordsDictionary;

struct PrintRequest {
    std::optional<std::string> code;               ///< the board of a code, or:
    std::optional<int> size;                       ///< else the settings' grid size
    std::optional<int> density;                    ///< else the settings' density
    std::optional<std::vector<std::string>> directions;  ///< else the settings' directions
    uint64_t seed = 0;                             ///< the run seed of the boards' seeds (BoardSeeds)
    int count = 1;
    bool answers = false;
    platform::PaperSize paper = platform::PaperSize::a4();
    /// A player's list to deal from (its text), instead of the dictionary.
    std::optional<std::string> wordsText;
    /// Or a theme to deal from, by its name.
    std::optional<std::string> theme;
};

struct PrintOutcome {
    std::string pdf;        ///< the file's bytes; empty when refused
    std::string message;    ///< why not, for the user
    std::vector<std::string> codes;  ///< the codes printed, in page order
};

/// Deals and lays out every board of the request. The dictionary, kept lists and themes resolve
/// codes; the settings give the defaults. A theme's board is titled with the theme.
PrintOutcome runPrintJob(const PrintRequest& request, WordsDictionary& dictionary, WordListLibrary& lists,
                         const ThemeLibrary& themes, const GameState& settings, const platform::AssetLibrary& library);

}  // namespace wordSearch
