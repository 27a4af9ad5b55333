// The AMF3 reader: bytes to values, with the string, object and trait reference tables, and
// limits that keep hostile input from exhausting the stack or the memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "libs/amf3/Error.h"
#include "libs/amf3/Value.h"

namespace amf3 {

/// Bounds on what one value may expand to. A reference stands for a copy of the value it
/// refers to, so a small input could otherwise grow without end. The bounds on values and
/// bytes follow the input: the larger of the fixed floor and so many per byte of input, so that
/// a valid file of any size reads (without references a value costs at least one byte) while a
/// small file still cannot expand past the floor.
struct Limits {
    /// Deepest nesting of arrays, objects, vectors and dictionaries, references included.
    std::size_t maxDepth = 64;
    /// Values produced, counting every copy made for a reference: at least this many...
    std::size_t maxValues = 1u << 20;
    /// ...or this many per byte of input, when that is more.
    std::size_t valuesPerInputByte = 1;
    /// Bytes of text and binary data produced, counting copies: at least this many...
    std::size_t maxBytes = 16u << 20;
    /// ...or this many per byte of input (a repeated word is a two-byte reference).
    std::size_t bytesPerInputByte = 16;

    /// The bounds for an input of `inputBytes` bytes.
    std::size_t valuesFor(std::size_t inputBytes) const;
    std::size_t bytesFor(std::size_t inputBytes) const;
};

/// Takes the texts of one member of the top-level record, a dense list of texts, as they are
/// read, instead of the reader building a value of each: a long list read straight into the
/// store that keeps it. The record holds undefined in that member's place.
class TextsSink {
public:
    virtual ~TextsSink() = default;
    /// The member's name.
    virtual std::string_view member() const = 0;
    /// A list of `count` texts begins, in at most `bytes` bytes of input.
    virtual void reserve(std::size_t count, std::size_t bytes) = 0;
    /// The next texts of the list, in order, a batch at a time; the views stay valid for the
    /// whole decode.
    virtual void add(std::span<const std::string_view> texts) = 0;
};

/// Reads values one after the other from a byte buffer, which must outlive the reader. Each
/// read() starts with empty reference tables, as each AMF3 value does. Throws amf3::Error on
/// malformed or truncated input, on references out of range or to a value of another kind, on
/// cyclic references, externalizable objects and exceeded limits.
///
/// The object table keeps no copies: it remembers where each value began, and a reference
/// reads that value's bytes again, with the tables as they are (every string, object and
/// trait it refers to is in them already, and nothing is added a second time).
class Reader {
public:
    explicit Reader(std::string_view bytes, Limits limits = {}, TextsSink* sink = nullptr);
    /// Reads the next value.
    Value read();
    /// True when every byte has been read.
    bool atEnd() const { return mPos == mBytes.size(); }
    /// Offset of the next byte to read.
    std::size_t position() const { return mPos; }

private:
    struct Traits {
        std::string_view className;
        bool dynamic = false;
        std::vector<std::string_view> sealedNames;
    };
    /// An entry of the object table: where the value began, and what one copy costs.
    struct Stored {
        std::size_t offset = 0;
        Value::Type type = Value::Type::Undefined;
        bool complete = false;  ///< false while the value is still being read
        std::size_t values = 0;
        std::size_t bytes = 0;
    };
    /// A value being read into the object table: its entry and what was charged when it began.
    struct Pending {
        std::size_t index;
        std::size_t values;
        std::size_t bytes;
    };

    [[noreturn]] void fail(const std::string& what) const;
    std::uint8_t byte();
    std::string_view take(std::size_t n);
    std::uint32_t readU29();
    double readDouble();
    /// A text, inline or by reference, as a view into the input.
    std::string_view readText();
    std::string readString() { return std::string(readText()); }
    Value readValue(std::size_t depth);
    Value readDate(std::size_t start);
    Value readArray(std::size_t start, std::size_t depth);
    Value readObject(std::size_t start, std::size_t depth);
    Value readXml(std::size_t start, bool document);
    Value readByteArray(std::size_t start);
    Value readVector(std::size_t start, std::uint8_t marker, std::size_t depth);
    Value readDictionary(std::size_t start, std::size_t depth);
    /// A member of the top-level record that the sink takes: undefined in its place, or the
    /// value itself when it is not an inline list.
    Value readSunkMember(std::size_t depth);
    /// The traits of an object header: read inline (and kept) or taken from the table.
    Traits readTraits(std::uint32_t header);
    /// For a header with the inline bit clear: the referred value read again, which must be of
    /// `expected` type. Nullopt when the header is inline.
    std::optional<Value> reference(std::uint32_t header, Value::Type expected, std::size_t depth);
    /// Refuses a container at `depth` when it would nest deeper than the limit.
    void checkDepth(std::size_t depth) const;
    Pending beginStored(std::size_t start, Value::Type type);
    /// Records what the value read since `pending` cost, as one copy's price.
    void endStored(const Pending& pending);
    /// Charges values and bytes that become part of the value being read (nothing while a
    /// reference is read again: its whole cost was charged first).
    void charge(std::size_t values, std::size_t bytes);
    /// A count read from the input, refused when even `minBytesEach` bytes per item would pass
    /// the end.
    std::size_t count(std::uint32_t n, std::size_t minBytesEach);

    std::string_view mBytes;
    std::size_t mPos = 0;
    Limits mLimits;
    std::size_t mMaxValues;
    std::size_t mMaxBytes;
    TextsSink* mSink;
    std::vector<std::string_view> mStrings;
    std::vector<Stored> mObjects;
    std::vector<Traits> mTraits;
    std::size_t mValues = 0;
    std::size_t mProducedBytes = 0;
    /// Above 0 while a reference is read again: the tables take nothing new.
    int mRereading = 0;
};

/// Reads exactly one value: trailing bytes are an error. With `sink`, the texts of its member
/// of the top-level record go to it.
Value decode(std::string_view bytes, Limits limits = {}, TextsSink* sink = nullptr);

}  // namespace amf3
