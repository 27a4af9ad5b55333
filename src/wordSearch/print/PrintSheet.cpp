// Laying out a printed sheet for the paper size: title, grid, answer marks, word columns, code.
#include "wordSearch/print/PrintSheet.h"

#include <algorithm>
#include <cmath>

#include "libs/utils/ClipUtil.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/display/Graphics.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "wordSearch/model/codes/BoardCode.h"
#include "wordSearch/model/themes/ThemeLibrary.h"

namespace wordSearch {

namespace {

// Lays a board out from top to bottom on a sheet clip taken from the asset library, and passes the
// finished pages to the PDF renderer. A running y carries the layout down, so each text field that
// is present pushes the grid and word list lower, while the code line is measured from the bottom
// edge. Puzzle and answer pages share one layout and differ in title, subtitle and the marks in
// the grid. The sentence about directions is worded from the board's code when that decodes,
// otherwise from the placed words.
constexpr double TITLE_Y = 40;
constexpr double SUBTITLE_GAP = 4;
constexpr double GRID_GAP = 18;
constexpr double WORDS_GAP = 22;
/// Height kept under the grid for the word list and the code line.
constexpr double BELOW_GRID = 300;
constexpr double WORD_LINE = 15;
constexpr int MAX_COLUMNS = 5;
constexpr int WORDS_PER_COLUMN = 10;
constexpr double CODE_FROM_BOTTOM = 36;

platform::TextFieldPtr field(const platform::MovieClipPtr& clip, const char* name) {
    return lu::ClipUtil::getTextField(clip.get(), name);
}

void place(const platform::DisplayObjectPtr& node, double x, double y) {
    if (!node) return;
    node->setX(x);
    node->setY(y);
}

/// A word's mark: a rounded bar from the centre of its first cell to the centre of its last.
platform::DisplayObjectPtr answerMark(const DealtWord& word, double cell, double gridX, double gridY) {
    auto mark = std::make_shared<platform::Shape>();
    const int length = static_cast<int>(word.text.size());
    // The hypotenuse makes diagonal bars longer: five letters at step (1, 1) with a cell of 20 run
    // 1.414 * 4 * 20, about 113, against 80 for a straight word.
    const double run = std::hypot(word.stepX, word.stepY) * (length - 1) * cell;
    const double thickness = cell * PrintSheet::MARK_THICKNESS_SHARE;
    auto& g = mark->graphics();
    g.lineStyle(1.2, PrintSheet::MARK_COLOR, 1);
    g.beginFill(PrintSheet::MARK_COLOR, PrintSheet::MARK_FILL_ALPHA);
    // Starts half a thickness before the origin, so that the origin is the centre of the first
    // letter and the rotation below turns the bar about that point.
    g.drawRoundRect(-thickness / 2, -thickness / 2, run + thickness, thickness, thickness / 2);
    g.endFill();
    mark->setX(gridX + (word.column + 0.5) * cell);
    mark->setY(gridY + (word.row + 0.5) * cell);
    // Rows grow downwards, so step (1, 1) gives 45 degrees and points down-right; step (-1, 0)
    // gives 180 and points left.
    mark->setRotation(std::atan2(word.stepY, word.stepX) * 180 / M_PI);
    return mark;
}

/// `items` as "a, b and c" (with `last` for "and").
std::string listed(const std::vector<std::string>& items, const char* last) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? std::string(" ") + last + " " : ", ";
        text += items[i];
    }
    return text;
}

}  // namespace

// The code knows every allowed direction. With no code, or one that does not decode, the steps are
// collected from the placed words without repeats, so a direction that no word took is absent.
std::vector<Step> PrintedBoard::allowedDirections() const {
    if (!code.empty())
        if (const auto read = BoardCode::decode(code); read.fields) return allowedSteps(read.fields->directions);
    std::vector<Step> steps;
    for (const DealtWord& word : board.words) {
        const Step step{word.stepX, word.stepY};
        if (std::find(steps.begin(), steps.end(), step) == steps.end()) steps.push_back(step);
    }
    return steps;
}

// Builds the phrases for straight lines first, then one for the diagonals, and joins them. E, S
// and SE give "Words run across, down and diagonally down-right, never backwards."
std::string PrintSheet::directionsLine(const std::vector<Step>& directions) {
    auto allows = [&directions](const char* name) {
        const auto step = stepForDirectionName(name);
        // A name that yields no step counts as not allowed.
        return step && std::find(directions.begin(), directions.end(), *step) != directions.end();
    };
    // One phrase for each pair of opposite directions along a line; diagonals named one by one.
    struct Axis {
        const char *forward, *backward, *forwardWords, *backwardWords, *bothWords;
    };
    static constexpr Axis AXES[] = {{"E", "W", "across", "across backwards", "across either way"},
                                    {"S", "N", "down", "up", "up or down"}};
    struct Diagonal {
        const char *name, *words;
    };
    static constexpr Diagonal DIAGONALS[] = {{"SE", "down-right"}, {"NE", "up-right"}, {"SW", "down-left"}, {"NW", "up-left"}};
    std::vector<std::string> parts, diagonals;
    for (const Axis& axis : AXES) {
        const bool forward = allows(axis.forward), backward = allows(axis.backward);
        if (forward || backward) parts.push_back(forward && backward ? axis.bothWords : forward ? axis.forwardWords : axis.backwardWords);
    }
    for (const Diagonal& diagonal : DIAGONALS)
        if (allows(diagonal.name)) diagonals.push_back(diagonal.words);
    const bool straightEveryWay = allows("E") && allows("W") && allows("N") && allows("S");
    if (straightEveryWay && diagonals.size() == 4) return "Words run in all eight directions, backwards too.";
    if (diagonals.size() == 4) parts.push_back("diagonally every way");
    else if (!diagonals.empty()) parts.push_back("diagonally " + listed(diagonals, "or"));
    if (parts.empty()) return "";
    // Backwards means leftwards or straight up. NE is left out because it still reads left to
    // right, so E with NE ends in "never backwards".
    const bool backwards = allows("W") || allows("N") || allows("SW") || allows("NW");
    return "Words run " + listed(parts, "and") + (backwards ? "." : ", never backwards.");
}

PrintSheet::PrintSheet(const platform::AssetLibrary& library, platform::PaperSize paper)
    : mLibrary(library), mPaper(paper) {}

platform::DisplayObjectPtr PrintSheet::puzzlePage(const PrintedBoard& board) const { return page(board, false); }

platform::DisplayObjectPtr PrintSheet::answerPage(const PrintedBoard& board) const { return page(board, true); }

platform::DisplayObjectPtr PrintSheet::page(const PrintedBoard& printed, bool answers) const {
    const DealtBoard& board = printed.board;
    auto sheet = mLibrary.require("PrintSheet");
    const double width = mPaper.width, contentWidth = width - 2 * MARGIN;

    auto title = field(sheet, "textField_title");
    auto subtitle = field(sheet, "textField_subtitle");
    if (title) {
        title->setBoxSize(contentWidth, title->boxHeight());
        place(title, MARGIN, TITLE_Y);
        // Must come before the theme is applied, since themedTitle works on whatever text the
        // field holds by then.
        if (answers) title->setText("Answers");
        if (!printed.theme.empty()) title->setText(themedTitle(title->text(), printed.theme));
    }
    double y = TITLE_Y + (title ? title->boxHeight() : 0) + SUBTITLE_GAP;
    if (subtitle) {
        subtitle->setBoxSize(contentWidth, subtitle->boxHeight());
        place(subtitle, MARGIN, y);
        const std::string count = std::to_string(board.words.size());
        subtitle->setText(answers ? "Every one of the " + count + " words marked in the grid"
                                  : "Find the " + count + " words hidden in the grid");
        y += subtitle->boxHeight();
    }
    if (auto directions = field(sheet, "textField_directions")) {
        directions->setBoxSize(contentWidth, directions->boxHeight());
        place(directions, MARGIN, y);
        directions->setText(directionsLine(printed.allowedDirections()));
        y += directions->boxHeight();
    }
    y += GRID_GAP;

    // The grid: a square as wide as the page allows, leaving room for the list below.
    const int columns = std::max(1, board.columns), rows = std::max(1, board.rows);
    // The width or the remaining height decides, whichever is smaller: on a page 842 high with y
    // at 120, the side is at most 842 - 120 - 300 = 422.
    const double side = std::min(contentWidth, mPaper.height - y - BELOW_GRID);
    // The longer dimension sets the cell, which keeps cells square. A board of 10 columns and 20
    // rows with a side of 400 has cells of 20 and is 200 wide, centred on the page.
    const double cell = side / std::max(columns, rows);
    const double gridX = (width - cell * columns) / 2, gridY = y;
    if (auto frame = sheet->getChildByName("mc_gridFrame")) {
        const double pad = cell * 0.25;
        place(frame, gridX - pad, gridY - pad);
        // Scale 1 is taken as 100 units of artwork: 20 columns of 20 with a pad of 5 on both sides
        // make 410, a scale of 4.1.
        frame->setScaleX((cell * columns + 2 * pad) / 100);
        frame->setScaleY((cell * rows + 2 * pad) / 100);
    }
    // Added before the letters, so that the letters are drawn over the marks.
    if (answers)
        for (const DealtWord& word : board.words) sheet->addChild(answerMark(word, cell, gridX, gridY));
    for (int row = 0; row < rows; ++row) {
        // A row missing from the board becomes an empty line and prints blank cells; the const
        // reference keeps the temporary string alive through the loop body.
        const std::string& line = row < static_cast<int>(board.letters.size()) ? board.letters[row] : std::string();
        for (int column = 0; column < columns; ++column) {
            auto letterClip = mLibrary.require("PrintLetter");
            auto letter = field(letterClip, "textField_letter");
            if (!letter) continue;
            platform::TextFormat format = letter->format();
            format.size = cell * LETTER_SHARE;
            letter->setFormat(format);
            letter->setBoxSize(cell, cell);
            letter->setText(column < static_cast<int>(line.size()) ? line.substr(column, 1) : "");
            place(letter, gridX + column * cell, gridY + row * cell);
            // Only the text field goes on the sheet, not the clip it came in, so its position is
            // in page coordinates.
            sheet->addChild(letter);
        }
    }
    y = gridY + cell * rows + WORDS_GAP;

    // The word list, alphabetical, in up to five columns.
    std::vector<std::string> words;
    for (const DealtWord& word : board.words) words.push_back(word.text);
    // Sorts a copy; the board's own word order is untouched.
    std::sort(words.begin(), words.end());
    if (auto heading = field(sheet, "textField_wordsHeading")) {
        place(heading, MARGIN, y);
        y += heading->boxHeight() + 4;
    }
    // Rounds up to whole columns: 23 words need 3, and no words still give 1. Past 50 words the
    // count stays at 5 and the columns grow longer instead.
    const int columnCount =
        std::clamp(static_cast<int>((words.size() + WORDS_PER_COLUMN - 1) / WORDS_PER_COLUMN), 1, MAX_COLUMNS);
    // Rounded up again to spread the words evenly: 23 words in 3 columns make 8, 8 and 7; 60 words
    // in 5 make 12 each.
    const int perColumn = static_cast<int>((words.size() + columnCount - 1) / columnCount);
    // One to four columns all use a quarter of the width, so a short list is not stretched across
    // the page; five use a fifth.
    const double columnWidth = contentWidth / std::max(columnCount, 4);
    for (size_t i = 0; i < words.size(); ++i) {
        auto entryClip = mLibrary.require("PrintWord");
        auto entry = field(entryClip, "textField_word");
        if (!entry) continue;
        entry->setText(words[i]);
        entry->setBoxSize(columnWidth - 6, entry->boxHeight());
        const int column = static_cast<int>(i) / std::max(1, perColumn), line = static_cast<int>(i) % std::max(1, perColumn);
        place(entry, MARGIN + column * columnWidth, y + line * WORD_LINE);
        sheet->addChild(entry);
    }

    if (auto code = field(sheet, "textField_code")) {
        code->setBoxSize(contentWidth, code->boxHeight());
        place(code, MARGIN, mPaper.height - CODE_FROM_BOTTOM);
        // The escaped bytes are a middle dot in UTF-8. A board without a code leaves the line
        // blank.
        code->setText(printed.code.empty() ? "" : "BOARD CODE " + printed.code + "   \xC2\xB7   play it again in Word Search");
    }
    return sheet;
}

// Each answer page directly follows its own puzzle, so two boards with answers print as puzzle,
// answers, puzzle, answers.
std::string PrintSheet::pdf(const std::vector<PrintedBoard>& boards, bool answers) const {
    std::vector<platform::DisplayObjectPtr> pages;
    for (const PrintedBoard& board : boards) {
        pages.push_back(puzzlePage(board));
        if (answers) pages.push_back(answerPage(board));
    }
    return platform::renderPdf(pages, mPaper, "Word Search");
}

// Turns each run of other characters into one dash, drops such a run at the start and trims dashes
// at the end: "My Words: Cats!" becomes "My-Words-Cats.pdf". A title with nothing left, such as an
// empty one, gives "word-search.pdf".
std::string PrintSheet::safeFileName(const std::string& title) {
    std::string name;
    for (char c : title) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            name += c;
        else if (!name.empty() && name.back() != '-')
            name += '-';
    }
    while (!name.empty() && name.back() == '-') name.pop_back();
    return (name.empty() ? std::string("word-search") : name) + ".pdf";
}

}  // namespace wordSearch
