// Test helper: a fresh storage folder per test, with raw file access beside the stores.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/StorageFolder.h"
#include "libs/amf3/Reader.h"
#include "libs/amf3/Writer.h"

namespace wordSearch::test {

/// The current files of the settings store and of the history.
constexpr const char* SETTINGS = "wordSearch.dat1.1.dat";
constexpr const char* HISTORY = "wordSearchWordStates.dat1.1.dat";

class StoreFixture : public testing::Test {
public:
    /// The bytes of one of the independent AMF3 vectors (tests/data/amf3); a missing one fails
    /// the test instead of reading as an empty file.
    static std::string vector(const std::string& name) {
        const std::filesystem::path file = std::filesystem::path(WS_VECTOR_DIR) / "amf3" / (name + ".amf3");
        std::ifstream in(file, std::ios::binary);
        if (!in) ADD_FAILURE() << "missing AMF3 vector " << file;
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

protected:
    StoreFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ws-stores-XXXXXX").string();
        mFolder = ::mkdtemp(pattern.data());
        mStorage.emplace(mFolder);
    }
    ~StoreFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(mFolder, ec);
    }

    base::StorageFolder& storage() { return *mStorage; }
    std::filesystem::path path(const std::string& name) const { return mFolder / name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

    void writeRaw(const std::string& name, const std::string& bytes) {
        std::ofstream out(path(name), std::ios::binary);
        out << bytes;
    }
    std::string readRaw(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void writeRecord(const std::string& name, const amf3::Value& record) {
        writeRaw(name, amf3::encode(record));
    }
    /// The names of the damaged copies of `name` kept aside, in order of name.
    std::vector<std::string> keptCopies(const std::string& name) const {
        std::vector<std::string> names;
        const std::string prefix = name + ".damaged-";
        for (const auto& entry : std::filesystem::directory_iterator(mFolder)) {
            const std::string file = entry.path().filename().string();
            if (file.rfind(prefix, 0) == 0) names.push_back(file);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    /// The bytes of the one damaged copy of `name` kept aside (empty, and a failure, unless
    /// there is exactly one).
    std::string keptCopy(const std::string& name) const {
        std::vector<std::string> names = keptCopies(name);
        if (names.size() != 1) {
            ADD_FAILURE() << names.size() << " damaged copies of " << name;
            return "";
        }
        return readRaw(names[0]);
    }
    /// The file's record as a value (throws amf3::Error when it is not one).
    amf3::Value readRecord(const std::string& name) const { return amf3::decode(readRaw(name)); }

private:
    std::filesystem::path mFolder;
    std::optional<base::StorageFolder> mStorage;
};

}  // namespace wordSearch::test
