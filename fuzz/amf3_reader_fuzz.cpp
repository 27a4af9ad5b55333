// Fuzz target for the AMF3 reader: any input is either refused with amf3::Error or read into a
// value that the writer writes and the reader takes back to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "libs/amf3/Reader.h"
#include "libs/amf3/Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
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
