// The AMF3 reader: bytes to values, with the string, object and trait reference tables, and
// limits that keep hostile input from exhausting the stack or the memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libs/amf3/Error.h"
#include "libs/amf3/Value.h"

namespace amf3 {

/// Bounds on what one value may expand to. References copy the referred value, so a small
/// input could otherwise grow without end.
struct Limits {
    /// Deepest nesting of arrays, objects, vectors and dictionaries.
    std::size_t maxDepth = 64;
    /// Values produced, counting every copy made for a reference and the reader's own copy of
    /// every array, object, vector and dictionary (each charged once).
    std::size_t maxValues = 1u << 20;
    /// Bytes of text and binary data produced, counting copies.
    std::size_t maxBytes = 16u << 20;
};

/// Reads values one after the other from a byte buffer, which must outlive the reader. Each
/// read() starts with empty reference tables, as each AMF3 value does. Throws amf3::Error on
/// malformed or truncated input, on references out of range or to a value of another kind, on
/// cyclic references, externalizable objects and exceeded limits.
class Reader {
public:
    explicit Reader(std::string_view bytes, Limits limits = {});
    /// Reads the next value.
    Value read();
    /// True when every byte has been read.
    bool atEnd() const { return mPos == mBytes.size(); }
    /// Offset of the next byte to read.
    std::size_t position() const { return mPos; }

private:
    struct Traits {
        std::string className;
        bool dynamic = false;
        std::vector<std::string> sealedNames;
    };
    struct Stored {
        std::optional<Value> value;  ///< nullopt while the value is still being read
        std::size_t values = 0;      ///< cost of one copy
        std::size_t bytes = 0;
    };

    [[noreturn]] void fail(const std::string& what) const;
    std::uint8_t byte();
    std::string_view take(std::size_t n);
    std::uint32_t readU29();
    double readDouble();
    std::string readString();
    Value readValue(std::size_t depth);
    Value readDate();
    Value readArray(std::size_t depth);
    Value readObject(std::size_t depth);
    Value readXml(bool document);
    Value readByteArray();
    Value readVector(std::uint8_t marker, std::size_t depth);
    Value readDictionary(std::size_t depth);
    /// For a header with the inline bit clear: a copy of the referred value, which must be of
    /// `expected` type. Returns nullopt when the header is inline.
    std::optional<Value> reference(std::uint32_t header, Value::Type expected);
    /// A value being read into the object table: its entry and the tree's size when it began.
    struct Pending {
        std::size_t index;
        std::size_t treeValues;
        std::size_t treeBytes;
    };
    Pending beginStored();
    /// Keeps a copy of `value` in the table, charging that copy once, and returns the value.
    Value endStored(const Pending& pending, Value value);
    /// Charges values and bytes that become part of the value being read.
    void charge(std::size_t values, std::size_t bytes);
    /// Charges a copy held outside the value being read (the object table's).
    void chargeCopy(std::size_t values, std::size_t bytes);
    /// A count read from the input, refused when even one byte per item would pass the end.
    std::size_t count(std::uint32_t n, std::size_t minBytesEach);

    std::string_view mBytes;
    std::size_t mPos = 0;
    Limits mLimits;
    std::vector<std::string_view> mStrings;
    std::vector<Stored> mObjects;
    std::vector<Traits> mTraits;
    /// Everything charged: the value's tree and the table's copies.
    std::size_t mValues = 0;
    std::size_t mProducedBytes = 0;
    /// What the value's tree holds so far, without the table's copies.
    std::size_t mTreeValues = 0;
    std::size_t mTreeBytes = 0;
};

/// Reads exactly one value: trailing bytes are an error.
Value decode(std::string_view bytes, Limits limits = {});

}  // namespace amf3
