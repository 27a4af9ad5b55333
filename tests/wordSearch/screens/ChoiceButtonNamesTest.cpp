// The values that the setup screen's choice buttons carry in their names.
#include <gtest/gtest.h>

#include "wordSearch/screens/ChoiceButtonNames.h"

namespace wordSearch::testing {
namespace {

using Names = ChoiceButtonNames;

struct GridCase {
    const char* name;
    const char* color;
    const char* tint;
    const char* tileTemplate;
};

TEST(ChoiceButtonNamesTest, GridColourNamesCarryColourTintAndTileTemplate) {
    const GridCase cases[] = {
        {"btn_gridColor_8ECAE6tint40_classTileSky", "8ECAE6", "40", "TileSky"},
        {"btn_gridColor_nonec1tint0_classTile", "nonec1", "0", "Tile"},
        // Further text between the colour and the tint belongs to neither.
        {"btn_gridColor_FFD6A5_xtint45_classTilePeach", "FFD6A5", "45", "TilePeach"},
        // The first "tint" and the first "_class" bound the tint; the template follows "class".
        {"btn_gridColor_E9EDC9tint60_classTile_classic", "E9EDC9", "60", "Tile_classic"},
        // Missing markers leave their parts empty.
        {"btn_gridColor_B7E4C7", "B7E4C7", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto value = Names::gridColorOf(c.name);
        EXPECT_EQ(value.color, c.color);
        EXPECT_EQ(value.tint, c.tint);
        EXPECT_EQ(value.tileTemplate, c.tileTemplate);
    }
}

TEST(ChoiceButtonNamesTest, HighlighterNamesSplitAtTheLastUnderscore) {
    struct Case {
        const char* name;
        const char* highlighter;
        const char* liner;
        bool isTheButtonNameOfThePair;
    };
    const Case cases[] = {
        {"btn_highlighter_HighlighterAmber_LinerAmber", "HighlighterAmber", "LinerAmber", true},
        {"btn_highlighter_Highlighter_Highlighter", "Highlighter", "Highlighter", true},
        {"btn_highlighter_My_Marker_Line", "My_Marker", "Line", true},
        // No "_" after the prefix: both are the whole rest.
        {"btn_highlighter_Highlighter", "Highlighter", "Highlighter", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto value = Names::highlighterOf(c.name);
        EXPECT_EQ(value.highlighter, c.highlighter);
        EXPECT_EQ(value.liner, c.liner);
        if (c.isTheButtonNameOfThePair) {
            EXPECT_EQ(Names::highlighterButtonName(value.highlighter, value.liner), c.name);
        }
    }
}

TEST(ChoiceButtonNamesTest, SimpleFamiliesCarryEverythingAfterTheirPrefix) {
    EXPECT_EQ(Names::directionOf("btn_direction_NW"), "NW");
    EXPECT_EQ(Names::directionOf("btn_direction_E"), "E");
    EXPECT_EQ(Names::textColorOf("btn_textColor_9B2226"), "9B2226");
    EXPECT_EQ(Names::tileSetOf("btn_tileSetClassic"), "Classic");
    EXPECT_EQ(Names::tileSetOf("btn_tileSet"), "");
    EXPECT_EQ(Names::directionOf("btn_back"), "") << "a name of another family carries nothing";
}

}  // namespace
}  // namespace wordSearch::testing
