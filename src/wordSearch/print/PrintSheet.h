// Printable sheets of boards: the grid in large letters, the word list, the board code and a
// title; optionally an answer page with every word's run marked. Built as display trees from the
// `Print…` templates and written as vector PDF by the platform.
#pragma once

#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/render/PdfDocument.h"
#include "wordSearch/model/board/Direction.h"
#include "wordSearch/model/codes/BoardDeal.h"

namespace platform {
class AssetLibrary;
}

namespace wordSearch {

/// One board to print.
struct PrintedBoard {
    DealtBoard board;
    std::string code;   ///< empty: the sheet shows no code
    std::string theme;  ///< the title of a theme board's theme, after the sheet's own title

    /// The directions the board allows: those of its code, else those its words run in.
    std::vector<Step> allowedDirections() const;
};

class PrintSheet {
public:
    /// Space kept free around the page's content, in points.
    static constexpr double MARGIN = 48;
    /// The letters' size as a share of the cell (the tiles' proportion).
    static constexpr double LETTER_SHARE = 0.62;
    /// The answer marks: their colour (the highlighter's amber), fill opacity and outline.
    static constexpr uint32_t MARK_COLOR = 0xF2A541;
    static constexpr double MARK_FILL_ALPHA = 0.3;
    static constexpr double MARK_THICKNESS_SHARE = 0.74;

    PrintSheet(const platform::AssetLibrary& library, platform::PaperSize paper);

    /// The puzzle page of a board.
    platform::DisplayObjectPtr puzzlePage(const PrintedBoard& board) const;
    /// Its answer page: the same grid with every word's run marked.
    platform::DisplayObjectPtr answerPage(const PrintedBoard& board) const;
    /// Every board's page, each followed by its answer page when `answers`, as a PDF file.
    std::string pdf(const std::vector<PrintedBoard>& boards, bool answers) const;
    /// The line that names the directions words may run in, backwards ones included
    /// ("Words run across, down and diagonally down-right or up-right, never backwards.").
    static std::string directionsLine(const std::vector<Step>& directions);
    /// A file name from a title: letters, digits, '-' and '_' only, ending in ".pdf".
    static std::string safeFileName(const std::string& title);

private:
    platform::DisplayObjectPtr page(const PrintedBoard& board, bool answers) const;

    const platform::AssetLibrary& mLibrary;
    platform::PaperSize mPaper;
};

}  // namespace wordSearch
