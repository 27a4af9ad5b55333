// Fuzz target for the board-code reader: any text is refused with a message or read into fields
// that are in range and write back to a code that reads as the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "wordSearch/model/codes/BoardCode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const wordSearch::BoardCodeResult read = wordSearch::BoardCode::decode(input);
    if (!read.fields) {
        if (read.message.empty()) std::abort();
        return 0;
    }
    const auto code = wordSearch::BoardCode::encode(*read.fields);
    if (!code) std::abort();  // a code that reads has fields in range
    const wordSearch::BoardCodeResult again = wordSearch::BoardCode::decode(*code);
    if (!again.fields || !(*again.fields == *read.fields)) std::abort();
    return 0;
}
