// Damaged and hostile input: every case is refused with amf3::Error naming the problem, never
// read past the end, never a crash, never an allocation sized by the input's own lengths.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "libs/amf3/Reader.h"
#include "libs/amf3/Writer.h"

namespace {

std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s += static_cast<char>(c);
    return s;
}

std::string repeat(const std::string& unit, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += unit;
    return s;
}

struct HostileCase {
    const char* name;
    std::string bytes;
    const char* message;  ///< a part of the error text
};

// `in` is refused with an error whose text holds `part`.
void expectRefused(const std::string& in, const std::string& part) {
    try {
        amf3::Value v = amf3::decode(in);
        FAIL() << "accepted as " << v.describe().substr(0, 200);
    } catch (const amf3::Error& e) {
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
}

class HostileInput : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, IsRefusedWithAClearError) { expectRefused(GetParam().bytes, GetParam().message); }

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileInput,
    testing::Values(
        HostileCase{"empty", "", "unexpected end"},
        HostileCase{"truncatedDouble", bytes({0x05, 0x3F, 0xF0}), "runs past the end"},
        HostileCase{"truncatedU29", bytes({0x04, 0xFF, 0xFF}), "unexpected end"},
        HostileCase{"stringBeyondEnd", bytes({0x06, 0x09, 'a'}), "runs past the end"},
        HostileCase{"hugeStringLength", bytes({0x06, 0xFF, 0xFF, 0xFF, 0xFF}), "runs past the end"},
        HostileCase{"hugeByteArray", bytes({0x0C, 0xFF, 0xFF, 0xFF, 0xFF}), "runs past the end"},
        HostileCase{"hugeDenseCount", bytes({0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), "count"},
        HostileCase{"hugeSealedCount", bytes({0x0A, 0xFF, 0xFF, 0xFF, 0xF3, 0x01}), "count"},
        HostileCase{"hugeVectorInt", bytes({0x0D, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}), "count"},
        HostileCase{"hugeDictionary", bytes({0x11, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}), "count"},
        HostileCase{"truncatedObject", bytes({0x0A, 0x0B, 0x01, 0x03, 'a'}), "unexpected end"},
        HostileCase{"unterminatedMembers", bytes({0x0A, 0x0B, 0x01, 0x03, 'a', 0x01}), "unexpected end"},
        HostileCase{"stringReferenceOutOfRange", bytes({0x06, 0x00}), "string reference 0 out of range"},
        HostileCase{"objectReferenceOutOfRange", bytes({0x09, 0x05, 0x01, 0x09, 0x08, 0x01}),
                    "object reference 4 out of range"},
        HostileCase{"traitsReferenceOutOfRange", bytes({0x0A, 0x05, 0x01}), "traits reference 1 out of range"},
        HostileCase{"cyclicArray", bytes({0x09, 0x03, 0x01, 0x09, 0x00}), "contains it"},
        HostileCase{"cyclicObject", bytes({0x0A, 0x0B, 0x01, 0x03, 'a', 0x0A, 0x00, 0x01}), "contains it"},
        HostileCase{"referenceToOtherKind",
                    bytes({0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x01, 0x09, 0x02}), "where a array belongs"},
        HostileCase{"unknownMarker", bytes({0x12}), "unknown marker 0x12"},
        HostileCase{"trailingBytes", bytes({0x01, 0x01}), "1 bytes after the value"},
        HostileCase{"externalizable", bytes({0x0A, 0x07, 0x01}), "externalizable"},
        HostileCase{"tooDeep", repeat(bytes({0x09, 0x03, 0x01}), 200) + bytes({0x01}), "nesting deeper"},
        HostileCase{"tooDeepObjects", repeat(bytes({0x0A, 0x0B, 0x01, 0x03, 'a'}), 200), "nesting deeper"}),
    [](const testing::TestParamInfo<HostileCase>& p) { return p.param.name; });

TEST(HostileExpansion, StringReferencesCannotMultiplyMemory) {
    // One 1000-byte text, then 100 000 references to it: 100 MB if copied blindly.
    std::string in = bytes({0x09});
    const int n = 100001;
    in += bytes({0x80 | (((n << 1 | 1) >> 14) & 0x7F), 0x80 | (((n << 1 | 1) >> 7) & 0x7F), (n << 1 | 1) & 0x7F});
    in += bytes({0x01, 0x06, 0x8F, 0x51});  // dense part, text of 1000 bytes
    in += std::string(1000, 'x');
    in += repeat(bytes({0x06, 0x00}), n - 1);
    EXPECT_THROW(amf3::decode(in), amf3::Error);
}

TEST(HostileExpansion, NestedReferencesCannotDoubleWithoutBound) {
    // [a0, a1, ..., a40] with a0 = [1] and a(k) = [a(k-1), a(k-1)] by reference: a40 alone
    // would hold 2^40 values, from 300 bytes.
    std::string in = bytes({0x09, (41 << 1) | 1, 0x01});
    in += bytes({0x09, 0x03, 0x01, 0x04, 0x01});  // a0 = [1], object 1
    for (int k = 1; k <= 40; ++k) {
        in += bytes({0x09, 0x05, 0x01, 0x09, k << 1, 0x09, k << 1});  // a(k-1) is object k
    }
    expectRefused(in, "expands");
}

TEST(HostileExpansion, EveryPrefixOfAValidValueIsRefused) {
    // Truncation at any byte of a realistic record is a clean error, never a partial value.
    amf3::Value record = amf3::Object{{"STATE_OF_FOUND_WORDS", amf3::Value::strings({"SHIP", "OWL", "SHIP"})},
                                      {"speed", 5.36},
                                      {"nested", amf3::Object{{"speed", 1}}}};
    std::string full = amf3::encode(record);
    for (std::size_t n = 0; n < full.size(); ++n) {
        EXPECT_THROW(amf3::decode(full.substr(0, n)), amf3::Error) << "prefix of " << n << " bytes";
    }
    EXPECT_EQ(amf3::decode(full), record);
}

TEST(HostileExpansion, LimitsAreConfigurable) {
    amf3::Limits tight;
    tight.maxValues = 3;  // [1] costs the array and its element; the table keeps no copy
    tight.valuesPerInputByte = 0;
    EXPECT_THROW(amf3::decode(amf3::encode(amf3::Array{1, 2, 3}), tight), amf3::Error);
    EXPECT_NO_THROW(amf3::decode(amf3::encode(amf3::Array{1}), tight));
}

// ---- Size accounting ---------------------------------------------------------------------

// A U29 of any size, as the format writes it.
std::string u29(std::uint32_t n) {
    if (n < 0x80) return bytes({int(n)});
    if (n < 0x4000) return bytes({int(0x80 | (n >> 7)), int(n & 0x7F)});
    if (n < 0x200000) return bytes({int(0x80 | (n >> 14)), int(0x80 | ((n >> 7) & 0x7F)), int(n & 0x7F)});
    return bytes({int(0x80 | (n >> 22)), int(0x80 | ((n >> 15) & 0x7F)), int(0x80 | ((n >> 8) & 0x7F)),
                  int(n & 0xFF)});
}

// `levels` containers, each holding the next (the innermost holds a short text).
amf3::Value nested(int levels, amf3::Value (*wrap)(amf3::Value, int)) {
    amf3::Value v = "leaf";
    for (int i = 0; i < levels; ++i) v = wrap(std::move(v), i);
    return v;
}

struct NestingCase {
    const char* name;
    amf3::Value (*wrap)(amf3::Value inner, int level);  ///< one level of nesting around `inner`
};

class DeepNesting : public testing::TestWithParam<NestingCase> {};

TEST_P(DeepNesting, ReadsEveryDepthUpToTheLimitAndRefusesTheNext) {
    const amf3::Limits limits;
    for (int levels = 1; levels <= int(limits.maxDepth); ++levels) {
        amf3::Value value = nested(levels, GetParam().wrap);
        amf3::Value read;
        ASSERT_NO_THROW(read = amf3::decode(amf3::encode(value))) << levels << " levels";
        ASSERT_EQ(read, value) << levels << " levels";
    }
    expectRefused(amf3::encode(nested(int(limits.maxDepth) + 1, GetParam().wrap)), "nesting deeper than 64");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DeepNesting,
    testing::Values(
        NestingCase{"arrays", [](amf3::Value v, int) { return amf3::Value(amf3::Array{std::move(v)}); }},
        // Every level also holds a kilobyte of text, so the bytes would double per level too.
        NestingCase{"objectsWithText",
                    [](amf3::Value v, int) {
                        return amf3::Value(amf3::Object{{"inner", std::move(v)}, {"text", std::string(1024, 't')}});
                    }},
        // Records and lists in turn, as a saved game nests them, with shared member names.
        NestingCase{"recordsAndLists",
                    [](amf3::Value v, int level) {
                        if (level % 2) return amf3::Value(amf3::Array{1, "two", std::move(v)});
                        return amf3::Value(amf3::Object{{"list", std::move(v)}, {"n", level}});
                    }}),
    [](const testing::TestParamInfo<NestingCase>& p) { return p.param.name; });

TEST(SizeAccounting, ChargesTheTreeOnceAndKeepsNoCopyForTheTable) {
    // n empty arrays nested in each other hold n values; the reader's table remembers where
    // each began instead of keeping a copy, so n is the whole cost.
    const int n = 64;
    std::string in;
    for (int i = 0; i < n - 1; ++i) in += bytes({0x09, 0x03, 0x01});
    in += bytes({0x09, 0x01, 0x01});
    amf3::Limits exact;
    exact.maxValues = std::size_t(n);
    exact.valuesPerInputByte = 0;
    EXPECT_NO_THROW(amf3::decode(in, exact));
    amf3::Limits oneLess = exact;
    --oneLess.maxValues;
    EXPECT_THROW(amf3::decode(in, oneLess), amf3::Error);
}

TEST(SizeAccounting, AReferenceReadsItsValueAgainWithTheTablesAsTheyWere) {
    // [{a: "x", b: [1, "x"]}, <object 1>, <object 2>]: the copies hold the same texts (one of
    // them a string reference inside the value read again) and nested values, and nothing of
    // the second reading enters the tables (the last reference is to object 2, the inner list).
    const std::string in = bytes({0x09, 0x07, 0x01, 0x0A, 0x0B, 0x01, 0x03, 'a', 0x06, 0x03, 'x', 0x03, 'b', 0x09,
                                  0x05, 0x01, 0x04, 0x01, 0x06, 0x02, 0x01, 0x0A, 0x02, 0x09, 0x04});
    const amf3::Value inner = amf3::Array{1, "x"};
    const amf3::Value record = amf3::Object{{"a", "x"}, {"b", inner}};
    EXPECT_EQ(amf3::decode(in), (amf3::Value(amf3::Array{record, record, inner})));
}

TEST(SizeAccounting, TheLimitsFollowTheSizeOfTheInput) {
    // A valid list of 1.2 million texts is more values than the floor allows: it reads, as the
    // limits grow with the input.
    const amf3::Limits limits;
    amf3::Array texts;
    for (int i = 0; i < 1200000; ++i) texts.dense.emplace_back(i % 2 ? "OWL" : "EMU");
    const std::string in = amf3::encode(amf3::Value(std::move(texts)));
    ASSERT_GT(1200000u, limits.maxValues);
    amf3::Value read;
    ASSERT_NO_THROW(read = amf3::decode(in));
    EXPECT_EQ(read.array()->dense.size(), 1200000u);
    // References still cannot expand a small input past the floor: a list of 1,000 numbers,
    // then lists of 40,000 references to it (40 million values from 320 kB).
    std::string refs = bytes({0x09}) + u29(5u << 1 | 1) + bytes({0x01});
    refs += bytes({0x09}) + u29(1000u << 1 | 1) + bytes({0x01}) + repeat(bytes({0x04, 0x01}), 1000);  // object 1
    for (int i = 0; i < 4; ++i) refs += bytes({0x09}) + u29(40000u << 1 | 1) + bytes({0x01}) + repeat(bytes({0x09, 0x02}), 40000);
    expectRefused(refs, "expands to more than");
}

TEST(SizeAccounting, ReferencesToADeepValueAreChargedItsWholeSize) {
    // A 60-level chain, then 100 000 references to it: 6 million values from 300 kB.
    const int levels = 60, refs = 100000;
    std::string in = bytes({0x09}) + u29(std::uint32_t(refs + 1) << 1 | 1) + bytes({0x01});
    for (int i = 0; i < levels - 1; ++i) in += bytes({0x09, 0x03, 0x01});
    in += bytes({0x09, 0x01, 0x01});
    for (int i = 0; i < refs; ++i) in += bytes({0x09, 0x02});  // object 1: the chain's top
    expectRefused(in, "expands to more than");
}

TEST(SizeAccounting, SealedNamesCopiedIntoEveryObjectAreCharged) {
    // One trait with a 60 000-byte sealed member name, then 1 000 objects that name it by a
    // three-byte traits reference: each holds its own copy of the name, 60 MB in all.
    const int objects = 1000;
    std::string in = bytes({0x09}) + u29(std::uint32_t(objects) << 1 | 1) + bytes({0x01});
    in += bytes({0x0A, 0x13, 0x01}) + u29(60000u << 1 | 1) + std::string(60000, 'n') + bytes({0x01});
    for (int i = 1; i < objects; ++i) in += bytes({0x0A, 0x01, 0x01});
    expectRefused(in, "bytes");
    // A few such objects are an ordinary value.
    std::string few = bytes({0x09, 0x05, 0x01, 0x0A, 0x13, 0x01, 0x07}) + "abc" + bytes({0x04, 0x01, 0x0A, 0x01, 0x04, 0x02});
    amf3::Value v = amf3::decode(few);
    ASSERT_TRUE(v.array());
    ASSERT_EQ(v.array()->dense.size(), 2u);
    EXPECT_EQ(*v.array()->dense[1].object()->find("abc"), amf3::Value(2));
}

}  // namespace
