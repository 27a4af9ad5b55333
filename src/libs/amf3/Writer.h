// The AMF3 writer: values to bytes, the way the game's earlier (Flash) version wrote them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "libs/amf3/Error.h"
#include "libs/amf3/Value.h"

namespace amf3 {

/// Writes one value per write(), each with fresh reference tables. A whole number in the 29-bit
/// signed range is written as an integer, any other number (and -0) as a double; a repeated
/// non-empty string as a string reference; objects with the same traits after the first as a
/// traits reference. Values are trees, so no object reference is ever written. Throws
/// amf3::Error for a text, list or count too long for the format.
class Writer {
public:
    /// The bytes of `value`.
    std::string write(const Value& value);

private:
    using TraitsKey = std::tuple<std::string, bool, std::vector<std::string>>;

    void writeValue(const Value& v);
    void writeU29(std::uint32_t n);
    void writeLength(std::size_t n);
    void writeDouble(double d);
    void writeString(const std::string& s);
    void writeObject(const Object& o);
    void writeArray(const Array& a);

    std::string mOut;
    std::unordered_map<std::string, std::uint32_t> mStrings;
    std::map<TraitsKey, std::uint32_t> mTraits;
};

/// The bytes of `value`, as one AMF3 value.
std::string encode(const Value& value);

/// True when `d` is written as an AMF3 integer: whole, within [-2^28, 2^28 - 1], and not -0.
bool isAmf3Integer(double d);

}  // namespace amf3
