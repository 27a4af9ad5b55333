// The packed list of texts: order and repeats kept, exact lookups through every growth of its
// index, and what it costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "wordSearch/model/text/PackedStringList.h"

namespace wordSearch {
namespace {

using Texts = std::vector<std::string>;

TEST(PackedStringList, KeepsOrderAndRepeatsAndLooksUpExactly) {
    PackedStringList list{"KITE", "", "owl", "KITE", "OWL"};
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(list.toStrings(), (Texts{"KITE", "", "owl", "KITE", "OWL"}));
    EXPECT_EQ(list[3], "KITE");
    EXPECT_EQ(list[1], "");
    struct Case {
        const char* text;
        bool held;
    };
    // Letter case and length both count: "OWL" and "owl" are held as two texts while "Owl" is
    // neither, and "KIT" and "KITES" fail although one begins "KITE" and the other begins with it.
    for (const Case& c : {Case{"KITE", true}, Case{"", true}, Case{"owl", true}, Case{"OWL", true},
                          Case{"Owl", false}, Case{"KIT", false}, Case{"KITES", false}})
        EXPECT_EQ(list.contains(c.text), c.held) << '"' << c.text << '"';
    EXPECT_FALSE(PackedStringList{}.contains(""));
}

TEST(PackedStringList, FindsEveryTextThroughTheIndexsGrowth) {
    PackedStringList list;
    Texts added;
    // Every third number is divided by three: i = 3 adds W1 again, while W3 first comes at i = 9.
    for (int i = 0; i < 20000; ++i) {
        // Repeats all along, so that the index holds fewer texts than the list.
        added.push_back("W" + std::to_string(i % 3 == 0 ? i / 3 : i));
        list.push_back(added.back());
    }
    EXPECT_EQ(list.toStrings(), added);
    for (const std::string& text : added) ASSERT_TRUE(list.contains(text)) << text;
    // The largest number added is 19999, so none of these hundred texts was ever in the list.
    for (int i = 20000; i < 20100; ++i) EXPECT_FALSE(list.contains("W" + std::to_string(i)));
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), added) << "the iterators walk the same texts";
}

TEST(PackedStringList, AppendsManyAsOneByOneAndKnowsWhereEachTextFirstStands) {
    Texts added;
    for (int i = 0; i < 5000; ++i) added.push_back("W" + std::to_string(i % 7 == 0 ? i / 7 : i));
    added.push_back("");
    added.push_back("");
    PackedStringList oneByOne;
    for (const std::string& text : added) oneByOne.push_back(text);
    // W0 is the first of the added texts, so the views start at the second. They point into the
    // strings of `added`, which must stay unchanged until the append is done.
    PackedStringList many{"W0"};
    const std::vector<std::string_view> views(added.begin() + 1, added.end());
    many.append(views);
    EXPECT_EQ(many, oneByOne);
    for (const PackedStringList* list : {&oneByOne, &many}) {
        for (std::size_t i = 0; i < added.size(); ++i) {
            // A plain search from the front is the reference. With i / 7 for every seventh text,
            // W7 first stands at 49, not at 7, and the second empty text must answer 5000, the
            // place of the first.
            const auto first = static_cast<std::size_t>(std::find(added.begin(), added.end(), added[i]) - added.begin());
            ASSERT_EQ(list->firstOf(i), first) << i;
            ASSERT_EQ(list->indexOf(added[i]), first) << added[i];
        }
        EXPECT_EQ(list->indexOf("W99999"), std::nullopt);
    }
}

TEST(PackedStringList, ClearForgetsTheTextsAndGivesTheirRoomBack) {
    PackedStringList list{"A LONG ENOUGH TEXT TO LEAVE THE SMALL BUFFER", "B"};
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.contains("B"));
    // Clearing must release the storage itself; setting the sizes to zero would still leave the
    // room counted here.
    EXPECT_EQ(list.heapBytes(), 0u);
    list.push_back("C");
    EXPECT_TRUE(list.contains("C"));
    EXPECT_EQ(list.toStrings(), Texts{"C"});
}

TEST(PackedStringList, ATextCostsItsLettersAndAboutADozenBytes) {
    PackedStringList list;
    const std::size_t words = 100000;
    list.reserve(words, words * 10);
    // The middle number always has four digits, so no two texts are equal and the index is as full
    // as 100000 texts can make it. The last number runs from 0 to 11, which gives nine or ten
    // letters a text.
    for (std::size_t i = 0; i < words; ++i) list.push_back("WORD" + std::to_string(1000 + i % 9000) + std::to_string(i / 9000));
    // Eight letters or so, four bytes of end, the index at most four slots of four bytes.
    EXPECT_LT(list.heapBytes(), words * (9 + 4 + 16));
}

}  // namespace
}  // namespace wordSearch
