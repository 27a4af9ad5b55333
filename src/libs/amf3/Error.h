// The codec's one error type: the input is not a value the reader can take, or a value cannot
// be written.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace amf3 {

/// Raised by the reader for malformed, hostile or unsupported input, and by the writer for a
/// value the format cannot hold. The message names the problem and, for the reader, the offset.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error("amf3: " + message) {}
};

}  // namespace amf3
