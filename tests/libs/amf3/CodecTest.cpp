// Round trips of every value type, the integer/double boundary, reference tables in nested
// records, and hand-made bytes for the markers the game never writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "libs/amf3/Reader.h"
#include "libs/amf3/Writer.h"

namespace {

using amf3::Array;
using amf3::Member;
using amf3::Object;
using amf3::Value;

// Builds a string from byte values. Taking int lets a case write 0xFF without a narrowing error,
// and appending one character at a time keeps zero bytes.
std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s += static_cast<char>(c);
    return s;
}

// Turns bytes into readable pairs, so that a failed comparison shows which byte differs.
std::string hex(const std::string& b) {
    std::string out;
    // Two digits, a blank and the closing zero fill the four characters exactly.
    char buf[4];
    // The loop variable is unsigned because a signed char above 0x7F would be widened to a
    // negative int and print as eight digits.
    for (unsigned char c : b) {
        std::snprintf(buf, sizeof buf, "%02x ", c);
        out += buf;
    }
    return out;
}

// Counts matches at every position, overlapping ones included, because the search resumes one byte
// after the last hit.
std::size_t occurrences(const std::string& haystack, const std::string& needle) {
    std::size_t n = 0;
    for (std::size_t p = haystack.find(needle); p != std::string::npos; p = haystack.find(needle, p + 1)) ++n;
    return n;
}

// The first sealedCount members belong to the class, here x and y. "label" comes after them and is
// written as a dynamic member, so the order of the list matters.
Object sealedPoint() {
    Object o{{"x", 1}, {"y", 2.5}, {"label", "p"}};
    o.className = "flash.geom.Point";
    o.sealedCount = 2;
    return o;
}

// ---- Round trips ----------------------------------------------------------------------------

struct RoundTripCase {
    const char* name;
    Value value;
};

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Encodes and decodes each value and compares the whole result. The "nan" case passes only if
// Value's comparison counts NaN as equal to itself, which a plain double comparison does not.
TEST_P(RoundTrip, ReadsBackTheSameValue) {
    const Value& v = GetParam().value;
    EXPECT_EQ(amf3::decode(amf3::encode(v)), v) << v.describe();
}

// Holds both parts of an array, the dense items and the named ones, with an empty array nested as
// a named value.
Array mixedArray() {
    Array a{1, "two", nullptr};
    a.associative.push_back(Member{"key", true});
    a.associative.push_back(Member{"other", Array{}});
    return a;
}

// With dynamic off, the members must all be sealed, so sealedCount equals the size of the list.
Object sealedNotDynamic() {
    Object o{{"a", 1}};
    o.className = "Sealed";
    o.dynamic = false;
    o.sealedCount = 1;
    return o;
}

// Numbers at the limits of their types are included, such as 4294967295 for the unsigned vector.
// Values whose fields must be set one by one are built by lambdas that are called on the spot.
INSTANTIATE_TEST_SUITE_P(
    EveryType, RoundTrip,
    testing::Values(
        RoundTripCase{"undefined", Value::undefined()}, RoundTripCase{"null", Value(nullptr)},
        RoundTripCase{"false", Value(false)}, RoundTripCase{"true", Value(true)},
        RoundTripCase{"int", Value(-12345)}, RoundTripCase{"double", Value(3.25)},
        RoundTripCase{"nan", Value(std::nan(""))}, RoundTripCase{"negzero", Value(-0.0)},
        RoundTripCase{"infinity", Value(-std::numeric_limits<double>::infinity())},
        RoundTripCase{"string", Value("Highlighter")}, RoundTripCase{"empty", Value("")},
        RoundTripCase{"date", Value(amf3::Date{1.7e12})},
        RoundTripCase{"dense", Value(Array{"E", "S", "NE", "SE"})},
        RoundTripCase{"mixedArray", Value(mixedArray())},
        RoundTripCase{"object", Value(Object{{"a", 1}, {"b", Object{{"a", "a"}}}})},
        RoundTripCase{"sealed", Value(sealedPoint())},
        RoundTripCase{"sealedOnly", Value(sealedNotDynamic())},
        RoundTripCase{"bytes", Value(amf3::ByteArray{std::string("\0\1\2\xff", 4)})},
        RoundTripCase{"xml", Value(amf3::Xml{"<a b=\"1\"/>", false})},
        RoundTripCase{"xmlDoc", Value(amf3::Xml{"<game/>", true})},
        RoundTripCase{"vectorInt", Value(amf3::VectorInt{{-1, 0, 2147483647}, true})},
        RoundTripCase{"vectorUint", Value(amf3::VectorUint{{0, 4294967295u}, false})},
        RoundTripCase{"vectorDouble", Value(amf3::VectorDouble{{0.5, -0.0, 1e300}, false})},
        RoundTripCase{"vectorObject", [] {
                          amf3::VectorObject v;
                          v.typeName = "String";
                          // The repeated "a" makes the vector pass through the string table, so
                          // the third item is written as a reference.
                          v.items = {"a", "b", "a"};
                          return Value(v);
                      }()},
        RoundTripCase{"dictionary", [] {
                          amf3::Dictionary d;
                          d.weakKeys = true;
                          d.entries.push_back(amf3::Entry{1, "one"});
                          // The key is itself an object, which shows that dictionary keys are not
                          // limited to text and numbers.
                          d.entries.push_back(amf3::Entry{Object{{"k", 1}}, Array{}});
                          return Value(d);
                      }()}),
    [](const testing::TestParamInfo<RoundTripCase>& p) { return p.param.name; });

// ---- Numbers --------------------------------------------------------------------------------

struct NumberCase {
    double value;
    std::string bytes;
};

class NumberEncoding : public testing::TestWithParam<NumberCase> {};

// Checks both directions against fixed bytes. A round trip alone would also pass if the writer and
// the reader shared the same mistake.
TEST_P(NumberEncoding, PicksIntegerOrDoubleByRange) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(hex(amf3::encode(Value(c.value))), hex(c.bytes));
    EXPECT_EQ(amf3::decode(c.bytes), Value(c.value));
}

// The integer form holds 29 bits with sign, from -268435456 to 268435455; one step past either end
// switches to the 8-byte double. Integers are split into groups of 7 bits, so 127 fits in one byte
// and 128 becomes 81 00. Negative zero must be a double, because the integer form would lose its
// sign.
INSTANTIATE_TEST_SUITE_P(
    Boundary, NumberEncoding,
    testing::Values(
        NumberCase{268435455, bytes({0x04, 0xBF, 0xFF, 0xFF, 0xFF})},
        NumberCase{268435456, bytes({0x05, 0x41, 0xB0, 0, 0, 0, 0, 0, 0})},
        NumberCase{-268435456, bytes({0x04, 0xC0, 0x80, 0x80, 0x00})},
        NumberCase{-268435457, bytes({0x05, 0xC1, 0xB0, 0, 0, 0x01, 0, 0, 0})},
        NumberCase{0.5, bytes({0x05, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0})},
        NumberCase{0, bytes({0x04, 0x00})}, NumberCase{-1, bytes({0x04, 0xFF, 0xFF, 0xFF, 0xFF})},
        NumberCase{127, bytes({0x04, 0x7F})}, NumberCase{128, bytes({0x04, 0x81, 0x00})},
        NumberCase{16384, bytes({0x04, 0x81, 0x80, 0x00})},
        NumberCase{-0.0, bytes({0x05, 0x80, 0, 0, 0, 0, 0, 0, 0})},
        NumberCase{12.000000001, bytes({0x05, 0x40, 0x28, 0x00, 0x00, 0x00, 0x08, 0x97, 0x06})}));

// ---- References -----------------------------------------------------------------------------

Value wordRecord(const char* word, int row, int column, bool solved) {
    // Each record has the same six names in the same order, and the reference counts in the test
    // below rely on these repeats.
    return Object{{"word", word},   {"tileRowIndex", row}, {"tileColumnIndex", column},
                  {"directionX", 1}, {"directionY", 0},    {"isSolved", solved}};
}

// Builds one saved slot. The words start at positions 0, 5 and 10 of the board text, which are
// rows 0, 1 and 2 of a board five columns wide, as their records say.
Value snapshot(const char* date, double elapsed) {
    return Object{{"slotName", date},
                  {"gridTintString", "0"},
                  {"gridColorString", "nonec1"},
                  {"tileSetName", "Tile"},
                  {"textColor", "000000"},
                  {"highlighterName", "Highlighter"},
                  {"highlightLinerName", "Highlighter"},
                  {"mNumberOfRows", 5},
                  {"mNumberOfColumns", 5},
                  {"boardContent", "CATSXDOGSXBIRDXXXXXXXXXXX"},
                  {"wordsData", Array{wordRecord("CATS", 0, 0, true), wordRecord("DOGS", 1, 0, false),
                                      wordRecord("BIRD", 2, 0, true)}},
                  {"elapsedTimeMiliseconds", elapsed}};
}

// Encodes a record with much repetition and counts raw bytes in the output, which shows that the
// reference tables are used. It then decodes the output to show that the references lead back to
// the right values.
TEST(References, SavedGamesWithThreeSlotsShareNamesAndTraits) {
    Value record = Object{{"saved1", snapshot("March 04, 2024", 61234)},
                          {"saved2", snapshot("March 05, 2024", 0.5)},
                          {"saved3", snapshot("March 05, 2024", 1e10)},
                          {"hasTransferredFromBaseVersion", true}};
    std::string out = amf3::encode(record);

    // Every member name and repeated text is written in full once, then referred to.
    for (const char* text : {"tileRowIndex", "isSolved", "wordsData", "Highlighter", "nonec1",
                             "March 05, 2024", "tileColumnIndex"}) {
        // "tileRowIndex" names a member in nine word records and "March 05, 2024" is the date of
        // two slots, yet each may stand in the output once.
        EXPECT_EQ(occurrences(out, text), 1u) << text;
    }
    // One traits definition (anonymous, dynamic); 1 + 3 slots + 9 word records refer to it.
    EXPECT_EQ(occurrences(out, bytes({0x0A, 0x0B, 0x01})), 1u);
    // There are 13 objects: the record, 3 slots and 9 words. The first carries the definition and
    // the other 12 refer to it. The search sees plain bytes, so changed test data that happens to
    // contain this pair would alter the count.
    EXPECT_EQ(occurrences(out, bytes({0x0A, 0x01})), 12u);

    Value back = amf3::decode(out);
    EXPECT_EQ(back, record);
    const Value* words = back.object()->find("saved3")->object()->find("wordsData");
    // Stops the test here if the array is missing, since the next line reads through the pointer.
    ASSERT_TRUE(words && words->array());
    EXPECT_EQ(words->array()->dense[2].object()->find("word")->asString(), "BIRD");
}

TEST(References, WriterOutputMatchesTheFormatByHand) {
    // [{a:"x"}, {a:"x"}]: the second object refers to traits 0, name 0 and string 1.
    Value v = Array{Object{{"a", "x"}}, Object{{"a", "x"}}};
    // 05 is a count of two with the low bit set for "inline", and the 01 after it ends the empty
    // list of named items. The first object defines its traits with 0B and spells out "a" and "x".
    // The second needs just 01 for traits 0, 00 for name 0 and 06 02 for string 1. Each object
    // closes with an empty name, 01.
    EXPECT_EQ(hex(amf3::encode(v)), hex(bytes({0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x03, 0x61, 0x06,
                                               0x03, 0x78, 0x01, 0x0A, 0x01, 0x00, 0x06, 0x02, 0x01})));
}

TEST(References, ReaderResolvesObjectStringAndTraitsTables) {
    // [o, o] where the second element is object reference 1 (the array itself is 0), then a
    // third element that reuses traits 0 and string 0 ("a") as a value.
    std::string in = bytes({0x09, 0x07, 0x01,                                // array, 3 dense
                            0x0A, 0x0B, 0x01, 0x03, 0x61, 0x04, 0x01, 0x01,  // {a:1}
                            0x0A, 0x02,                                      // object ref 1
                            0x0A, 0x01, 0x00, 0x06, 0x00, 0x01});            // {a:"a"}
    // Reference numbers are shifted left by one, so the byte 02 after the object marker means
    // object 1. In the last object 00 is string 0, which serves once as the name and once, after
    // 06, as the value.
    Value expected = Array{Object{{"a", 1}}, Object{{"a", 1}}, Object{{"a", "a"}}};
    EXPECT_EQ(amf3::decode(in), expected);
}

// ---- Markers the game never writes, from hand-made bytes ---------------------------------

struct MarkerCase {
    const char* name;
    std::string bytes;
    Value expected;
};

class ForeignMarker : public testing::TestWithParam<MarkerCase> {};

// Just decoding is tested here, against bytes laid out by hand, so nothing depends on what the
// writer would choose to produce.
TEST_P(ForeignMarker, ReadsAsTheFormatDefines) {
    EXPECT_EQ(amf3::decode(GetParam().bytes), GetParam().expected);
}

// Builds the value expected from the two class cases. "z" must be added after "x", because
// sealedCount counts from the front of the list.
Object pointObject(bool dynamic) {
    Object o;
    o.className = "Pt";
    o.dynamic = dynamic;
    o.members.push_back(Member{"x", 5});
    o.sealedCount = 1;
    if (dynamic) o.members.push_back(Member{"z", true});
    return o;
}

Array associativeArray() {
    // The braces hold one item with the value 2, not a size. In the bytes it comes last, after the
    // named part.
    Array a{2};
    a.associative.push_back(Member{"k", 1});
    return a;
}

// The object headers can be worked out: 0x13 is one sealed member shifted left by four plus the
// inline bits 3, and 0x1B adds 8 for dynamic. Lengths are doubled plus one, so 0x07 announces
// three bytes. In "dateReference" the array is object 0 and the first date is object 1, so the
// second date is the reference byte 02.
INSTANTIATE_TEST_SUITE_P(
    Hand, ForeignMarker,
    testing::Values(
        MarkerCase{"date", bytes({0x08, 0x01, 0x42, 0x6D, 0x1A, 0x94, 0xA2, 0, 0, 0}),
                   Value(amf3::Date{1e12})},
        MarkerCase{"dateReference",
                   bytes({0x09, 0x05, 0x01, 0x08, 0x01, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0x08, 0x02}),
                   Value(Array{amf3::Date{1}, amf3::Date{1}})},
        MarkerCase{"sealed", bytes({0x0A, 0x13, 0x05, 'P', 't', 0x03, 'x', 0x04, 0x05}),
                   Value(pointObject(false))},
        MarkerCase{"sealedDynamic",
                   bytes({0x0A, 0x1B, 0x05, 'P', 't', 0x03, 'x', 0x04, 0x05, 0x03, 'z', 0x03, 0x01}),
                   Value(pointObject(true))},
        MarkerCase{"associative", bytes({0x09, 0x03, 0x03, 'k', 0x04, 0x01, 0x01, 0x04, 0x02}),
                   Value(associativeArray())},
        MarkerCase{"byteArray", bytes({0x0C, 0x07, 0x01, 0x02, 0x03}),
                   Value(amf3::ByteArray{"\x01\x02\x03"})},
        MarkerCase{"xml", bytes({0x0B, 0x09, '<', 'a', '/', '>'}), Value(amf3::Xml{"<a/>", false})},
        MarkerCase{"xmlDocument", bytes({0x07, 0x09, '<', 'a', '/', '>'}), Value(amf3::Xml{"<a/>", true})},
        MarkerCase{"vectorInt", bytes({0x0D, 0x05, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1}),
                   Value(amf3::VectorInt{{-1, 1}, false})},
        MarkerCase{"vectorUint", bytes({0x0E, 0x05, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1}),
                   Value(amf3::VectorUint{{4294967295u, 1}, true})},
        MarkerCase{"vectorDouble", bytes({0x0F, 0x03, 0x00, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0}),
                   Value(amf3::VectorDouble{{0.5}, false})},
        MarkerCase{"vectorObject", bytes({0x10, 0x05, 0x00, 0x03, '*', 0x04, 0x01, 0x06, 0x03, 'a'}),
                   [] {
                       amf3::VectorObject v;
                       // The type name is the one-character string that follows the flag byte; the
                       // items then carry their own markers, so an integer and a text can stand
                       // side by side.
                       v.typeName = "*";
                       v.items = {1, "a"};
                       return Value(v);
                   }()},
        MarkerCase{"dictionary", bytes({0x11, 0x03, 0x00, 0x06, 0x03, 'k', 0x04, 0x07}), [] {
                       amf3::Dictionary d;
                       d.entries.push_back(amf3::Entry{"k", 7});
                       return Value(d);
                   }()}),
    [](const testing::TestParamInfo<MarkerCase>& p) { return p.param.name; });

// Such an object's body has a layout known just to its class, so the reader cannot step over it
// and has to refuse. The class name in the message tells which type was met.
TEST(ForeignMarkerRefusal, ExternalizableObjectNamesItsClass) {
    try {
        // In the header byte 07 the third bit marks the object as externalizable; the second 07 is
        // the length 3 of the class name.
        amf3::decode(bytes({0x0A, 0x07, 0x07, 'E', 'x', 't', 0x00}));
        FAIL() << "externalizable object was accepted";
    } catch (const amf3::Error& e) {
        EXPECT_NE(std::string(e.what()).find("externalizable object of class \"Ext\""), std::string::npos)
            << e.what();
    }
}

// In the format an empty name ends the list of dynamic members. Written out, this one would cut
// the object short and its value would be read as whatever comes next.
TEST(Writer, RefusesADynamicMemberWithAnEmptyName) {
    Object o;
    o.members.push_back(Member{"", 1});
    EXPECT_THROW(amf3::encode(Value(o)), amf3::Error);
}

TEST(Writer, TextsKeptOutsideTheRecordWriteAsIfItHeldThem) {
    // Repeats, a text equal to a member's name and a name after the list: the string table is
    // shared, so the references must come out as for values.
    const std::vector<std::string> words{"OWL", "name", "OWL", "", "after"};
    // The reference record, with the list held as ordinary values. "OWL" is in the string table
    // before the list starts, and "after" first appears in the list and later as a member's name.
    const Object held{{"name", "OWL"}, {"list", Value::strings(words)}, {"after", 1}};
    // The undefined value marks the place of the list. The member must exist, as its position
    // decides where the texts are written.
    const Object placed{{"name", "OWL"}, {"list", Value::undefined()}, {"after", 1}};
    // Gives the member's name, the number of texts and a function that returns text i. The views
    // point into words, which must outlive the encoding.
    const amf3::TextsMember texts{"list", words.size(), [&](std::size_t i) { return std::string_view(words[i]); }};
    EXPECT_EQ(amf3::encode(placed, &texts), amf3::encode(Value(held)));
    EXPECT_EQ(amf3::encode(held), amf3::encode(Value(held))) << "a record writes as the value holding it";
    // The count is 0, so no text is involved: the refusal comes from the name, which the record
    // does not have.
    const amf3::TextsMember elsewhere{"missing", 0, [](std::size_t) { return std::string_view(); }};
    EXPECT_THROW(amf3::encode(placed, &elsewhere), amf3::Error);
}

TEST(Writer, TextsThatTellTheirRepeatsWriteTheSameBytes) {
    // The list tells where each text first stands (the packed history does), so the writer
    // looks none of its texts up: the bytes must still be those of the record holding them,
    // with a text written before the list, repeats, an empty text, and strings after the list
    // that the list holds, within its count and past it.
    const std::vector<std::string> all{"OWL", "name", "KITE", "OWL", "", "KITE", "after", "held"};
    struct Case {
        const char* label;
        std::size_t count;  ///< the texts written; the rest are held back
    };
    // The list has eight texts. The second case writes seven, which leaves out "held".
    for (const Case& c : {Case{"every text", all.size()}, Case{"the last held back", all.size() - 1}}) {
        SCOPED_TRACE(c.label);
        const std::vector<std::string> words(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.count));
        // "held" is both a name and a value after the list. With eight texts the name refers back
        // to the list; with seven it has to be written in full, and just its value is a reference.
        const Object held{{"name", "OWL"}, {"list", Value::strings(words)}, {"after", "KITE"}, {"held", "held"}};
        const Object placed{{"name", "OWL"}, {"list", Value::undefined()}, {"after", "KITE"}, {"held", "held"}};
        // Answers with the place where the same text first stands: 0 for item 3, the second "OWL",
        // and 2 for item 5, the second "KITE". For any other item it is the item's own index.
        const auto firstOf = [&](std::size_t i) {
            return static_cast<std::size_t>(std::find(all.begin(), all.end(), all[i]) - all.begin());
        };
        // Tells whether a text is among those written, and where. An unknown text gives index 8,
        // the end of the list, and "held" gives 7. Both are turned away when they reach the count,
        // so the writer never refers to a text that was not written.
        const auto find = [&](std::string_view text) -> std::optional<std::size_t> {
            const auto at = static_cast<std::size_t>(std::find(all.begin(), all.end(), text) - all.begin());
            if (at < c.count) return at;
            return std::nullopt;
        };
        const amf3::TextsMember texts{"list", c.count, [&](std::size_t i) { return std::string_view(all[i]); }, firstOf,
                                      find};
        // Byte equality is the strict test: a wrong reference number could still decode to some
        // text, but it would not match here.
        EXPECT_EQ(amf3::encode(placed, &texts), amf3::encode(Value(held)));
    }
}

// Setting an existing name must change its value in place. A second "a" appended to the list would
// make the bytes longer than those of the two-member record.
TEST(Writer, ReplacingAMemberKeepsOneEntry) {
    Object o{{"a", 1}};
    o.set("a", 2);
    o.set("b", 3);
    EXPECT_EQ(amf3::encode(Value(o)), amf3::encode(Value(Object{{"a", 2}, {"b", 3}})));
}

}  // namespace
