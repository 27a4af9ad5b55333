// Reads every vector written by an independent AMF3 implementation, compares it with the JSON
// beside it, and writes it again: the bytes must read back to the same value, and for the
// values the game stores they must be the very bytes of the vector.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "JsonValue.h"
#include "libs/amf3/Reader.h"
#include "libs/amf3/Writer.h"

namespace {

const std::filesystem::path kVectorDir = std::filesystem::path(WS_VECTOR_DIR) / "amf3";

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> vectorNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(kVectorDir, ec)) {
        if (e.path().extension() == ".amf3") names.push_back(e.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02x ", c);
        out += buf;
    }
    return out;
}

class Amf3Vector : public testing::TestWithParam<std::string> {};

TEST_P(Amf3Vector, DecodesToItsJsonAndWritesTheSameBytes) {
    const std::string name = GetParam();
    const std::string bytes = slurp(kVectorDir / (name + ".amf3"));
    const amf3::Value json = amf3::test::parseJson(slurp(kVectorDir / (name + ".json")));
    ASSERT_TRUE(json.object() && json.object()->find("value")) << name;
    const amf3::Value expected = *json.object()->find("value");

    const amf3::Value decoded = amf3::decode(bytes);
    EXPECT_EQ(decoded, expected) << name;

    const std::string again = amf3::encode(decoded);
    EXPECT_EQ(amf3::decode(again), expected) << name;
    // The independent writer and Flash agree on every rule the game relies on, so ours must
    // reproduce each vector exactly.
    EXPECT_EQ(hex(again), hex(bytes)) << name;
}

INSTANTIATE_TEST_SUITE_P(AllVectors, Amf3Vector, testing::ValuesIn(vectorNames()),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });

TEST(Amf3VectorSet, IsPresentAndComplete) {
    // Guards against the parameterised suite passing by finding no files at all.
    std::vector<std::string> names = vectorNames();
    EXPECT_GE(names.size(), 30u);
    for (const std::string& n : names) {
        EXPECT_TRUE(std::filesystem::exists(kVectorDir / (n + ".json"))) << n;
    }
}

}  // namespace
