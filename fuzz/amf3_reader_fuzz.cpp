// Fuzz target for the AMF3 reader: any input is either refused with amf3::Error or read into a
// value that the writer writes and the reader takes back to the same value. The same input is
// read once more with a sink for the history's list, as the found-words store reads it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "libs/amf3/Reader.h"
#include "libs/amf3/Writer.h"

namespace {

/// Keeps the texts it is given, as the history's store does.
class Texts : public amf3::TextsSink {
public:
    std::string_view member() const override { return "STATE_OF_FOUND_WORDS"; }
    void reserve(std::size_t count, std::size_t bytes) override {
        if (count > bytes) std::abort();  // the reader checks a count against what is left
        texts.clear();
    }
    void add(std::span<const std::string_view> batch) override { texts.insert(texts.end(), batch.begin(), batch.end()); }
    std::vector<std::string> texts;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    {
        Texts sink;
        try {
            amf3::decode(input, {}, &sink);
        } catch (const amf3::Error&) {
        }
    }
    amf3::Value value;
    try {
        value = amf3::decode(input);
    } catch (const amf3::Error&) {
        return 0;
    }
    // Written values hold no references, so they may be far larger than the input; the
    // round trip is checked where it stays small enough to read back without limits.
    std::string again = amf3::encode(value);
    if (again.size() > (1u << 16)) return 0;
    amf3::Limits unbounded;
    unbounded.maxValues = std::numeric_limits<std::size_t>::max();
    unbounded.maxBytes = std::numeric_limits<std::size_t>::max();
    if (!(amf3::decode(again, unbounded) == value)) std::abort();
    return 0;
}
