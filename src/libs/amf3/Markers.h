// The AMF3 type markers and the format's fixed limits, shared by the reader and the writer.
#pragma once

#include <cstdint>

namespace amf3::marker {

constexpr std::uint8_t UNDEFINED = 0x00;
constexpr std::uint8_t NULL_VALUE = 0x01;
constexpr std::uint8_t FALSE_VALUE = 0x02;
constexpr std::uint8_t TRUE_VALUE = 0x03;
constexpr std::uint8_t INTEGER = 0x04;
constexpr std::uint8_t DOUBLE = 0x05;
constexpr std::uint8_t STRING = 0x06;
constexpr std::uint8_t XML_DOC = 0x07;
constexpr std::uint8_t DATE = 0x08;
constexpr std::uint8_t ARRAY = 0x09;
constexpr std::uint8_t OBJECT = 0x0A;
constexpr std::uint8_t XML = 0x0B;
constexpr std::uint8_t BYTE_ARRAY = 0x0C;
constexpr std::uint8_t VECTOR_INT = 0x0D;
constexpr std::uint8_t VECTOR_UINT = 0x0E;
constexpr std::uint8_t VECTOR_DOUBLE = 0x0F;
constexpr std::uint8_t VECTOR_OBJECT = 0x10;
constexpr std::uint8_t DICTIONARY = 0x11;

/// The largest value a U29 holds.
constexpr std::uint32_t U29_MAX = (1u << 29) - 1;
/// The signed range of an AMF3 integer.
constexpr std::int32_t INT_MIN_29 = -(1 << 28);
constexpr std::int32_t INT_MAX_29 = (1 << 28) - 1;
/// The largest length or count that fits beside the inline flag of a U29.
constexpr std::uint32_t LENGTH_MAX = U29_MAX >> 1;

}  // namespace amf3::marker
