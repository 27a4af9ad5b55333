// The printed sheet names the directions its board allows, backwards ones included, from the
// board's code or, without one, from the runs of its words; a themed board's sheet names its theme.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../puzzle/PuzzleTestSupport.h"
#include "libs/utils/ClipUtil.h"
#include "platform/display/TextField.h"
#include "wordSearch/model/codes/BoardCode.h"
#include "wordSearch/print/PrintSheet.h"

namespace wordSearch::testing {
namespace {

// One expected sentence for a set of direction names. The order of the names does not shape the
// wording: N before E still reads "across and up".
struct DirectionsCase {
    std::vector<std::string> names;
    const char* line;
};

TEST(PrintSheetDirections, TheLineNamesEachAllowedDirectionAndSaysWhenNoneRunsBackwards) {
    // Opposite directions merge into one phrase: E with W reads "either way", N with S "up or
    // down", and all four diagonals "every way". The closing "never backwards" appears only where
    // every name is one of E, S, NE and SE, so NE counts as forwards although it climbs, while N,
    // W, NW and SW each drop it.
    const DirectionsCase cases[] = {
        {{"E", "S", "NE", "SE"}, "Words run across, down and diagonally down-right or up-right, never backwards."},
        {{"E"}, "Words run across, never backwards."},
        {{"W"}, "Words run across backwards."},
        {{"E", "W"}, "Words run across either way."},
        {{"N", "E"}, "Words run across and up."},
        {{"S", "N", "W"}, "Words run across backwards and up or down."},
        {{"NW"}, "Words run diagonally up-left."},
        {{"SW", "E", "NE"}, "Words run across and diagonally up-right or down-left."},
        {{"SE", "NE", "SW", "NW"}, "Words run diagonally every way."},
        {{"E", "S", "SE", "NE", "SW", "NW"}, "Words run across, down and diagonally every way."},
        {{"E", "W", "N", "S", "NE", "SE", "SW", "NW"}, "Words run in all eight directions, backwards too."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.names));
        EXPECT_EQ(PrintSheet::directionsLine(stepsForDirectionNames(c.names)), c.line);
    }
    // With no directions the whole line is empty, not a sentence with a gap in it.
    EXPECT_EQ(PrintSheet::directionsLine({}), "");
}

TEST(PrintSheetDirections, TheBoardsCodeGivesItsDirectionsElseItsWordsDo) {
    DealtBoard board;
    board.rows = board.columns = 5;
    board.letters = {"CATSX", "XXXXX", "XXXXX", "XXXXX", "XXXXX"};
    // Each entry is the word, its row and column, then its x and y step. TA starts at row 0,
    // column 2 and steps -1 in x, so it reads T, then the A to its left. The three words give the
    // steps E, S and W in that order.
    board.words = {{"CAT", 0, 0, 1, 0}, {"CX", 0, 0, 0, 1}, {"TA", 0, 2, -1, 0}};
    BoardCodeFields fields;
    fields.seed = 5;
    fields.size = 5;
    fields.density = 4;
    // NW is used by none of the words, and S and W are missing here, so the result shows which
    // source was read.
    fields.directions = {"E", "NW"};
    const PrintedBoard coded{board, *BoardCode::encode(fields)};
    EXPECT_EQ(coded.allowedDirections(), (std::vector<Step>{{1, 0}, {-1, -1}})) << "the code's, not the words'";
    const PrintedBoard uncoded{board, ""};
    EXPECT_EQ(uncoded.allowedDirections(), (std::vector<Step>{{1, 0}, {0, 1}, {-1, 0}})) << "the words', each once";
    // Text that does not decode as a code is treated like an empty one: the words decide.
    const PrintedBoard unreadable{board, "NOT A CODE"};
    EXPECT_EQ(unreadable.allowedDirections(), uncoded.allowedDirections());

    // The sheet shows the line under its subtitle, on the puzzle page and on the answers.
    HeadlessWorld world;
    PrintSheet sheet(world.library(), platform::PaperSize::a4());
    for (const auto& page : {sheet.puzzlePage(coded), sheet.answerPage(coded)}) {
        // The raw pointer is borrowed from the page, which the list in the loop header keeps
        // alive.
        auto* clip = dynamic_cast<platform::DisplayObjectContainer*>(page.get());
        ASSERT_NE(clip, nullptr);
        auto line = lu::ClipUtil::getTextField(clip, "textField_directions");
        auto subtitle = lu::ClipUtil::getTextField(clip, "textField_subtitle");
        ASSERT_TRUE(line && subtitle);
        EXPECT_EQ(line->text(), "Words run across and diagonally up-left.");
        // y grows downwards, so the subtitle's y plus its box height is its lower edge; touching
        // it is allowed.
        EXPECT_GE(line->y(), subtitle->y() + subtitle->boxHeight()) << "below the subtitle";
    }
}

TEST(PrintSheetTitle, AThemedBoardsPagesNameTheTheme) {
    DealtBoard board;
    board.rows = board.columns = 5;
    board.letters = {"CATSX", "XXXXX", "XXXXX", "XXXXX", "XXXXX"};
    board.words = {{"CAT", 0, 0, 1, 0}};
    struct Case {
        const char* theme;
        const char* puzzle;
        const char* answers;
    };
    // The two escaped bytes are a middle dot in UTF-8. Without a theme the separator goes too,
    // leaving the bare title.
    const Case cases[] = {
        {"", "Word Search", "Answers"},
        {"Animals", "Word Search \xC2\xB7 Animals", "Answers \xC2\xB7 Animals"},
    };
    HeadlessWorld world;
    PrintSheet sheet(world.library(), platform::PaperSize::letter());
    for (const Case& c : cases) {
        // The code stays empty because the title depends only on the theme.
        const PrintedBoard printed{board, "", c.theme};
        for (const auto& [page, title] : {std::pair{sheet.puzzlePage(printed), c.puzzle},
                                          std::pair{sheet.answerPage(printed), c.answers}}) {
            auto* clip = dynamic_cast<platform::DisplayObjectContainer*>(page.get());
            ASSERT_NE(clip, nullptr);
            auto field = lu::ClipUtil::getTextField(clip, "textField_title");
            ASSERT_TRUE(field);
            EXPECT_EQ(field->text(), title);
            EXPECT_LE(field->textWidth(), field->boxWidth()) << "the title fits the page";
        }
    }
}

}  // namespace
}  // namespace wordSearch::testing
