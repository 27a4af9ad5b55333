// The AMF3 writer: values to bytes, the way the game's earlier (Flash) version wrote them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "libs/amf3/Error.h"
#include "libs/amf3/Value.h"

namespace amf3 {

/// A record's member whose value, a dense array of texts, is kept outside the record (a long
/// list kept packed): `text(i)` gives the i-th of `count` texts, as a view that stays valid for
/// the write.
struct TextsMember {
    std::string_view name;
    std::size_t count = 0;
    std::function<std::string_view(std::size_t)> text;
};

/// Writes one value per write(), each with fresh reference tables. A whole number in the 29-bit
/// signed range is written as an integer, any other number (and -0) as a double; a repeated
/// non-empty string as a string reference; objects with the same traits after the first as a
/// traits reference. Values are trees, so no object reference is ever written. Throws
/// amf3::Error for a text, list or count too long for the format.
class Writer {
public:
    /// The bytes of `value`.
    std::string write(const Value& value);
    /// The bytes of `record` as a value, without copying it into one. With `texts`, the member
    /// `texts->name` (which the record must hold, any value standing in its place) is written
    /// as the array of those texts: the same bytes as a record holding them as values gives.
    std::string write(const Object& record, const TextsMember* texts = nullptr);

private:
    /// The texts written so far, each with its place in the format's string table, found by
    /// open addressing over views into the value being written (which outlives the write).
    class StringTable {
    public:
        void clear();
        /// Makes room for `texts` more without growing.
        void reserve(std::size_t texts);
        /// The place of `text` when it was written before; otherwise it takes the next place
        /// and the result is -1.
        std::int64_t findOrAdd(std::string_view text);

    private:
        void grow(std::size_t slots);
        std::vector<std::string_view> mTexts;
        std::vector<std::size_t> mHashes;
        /// 0 for an empty slot, else the text's hash in the high half (compared before the text
        /// is looked at) and 1 + its place in the low half.
        std::vector<std::uint64_t> mSlots;
    };
    using TraitsKey = std::tuple<std::string, bool, std::vector<std::string>>;

    void writeValue(const Value& v);
    void writeU29(std::uint32_t n);
    void writeLength(std::size_t n);
    void writeDouble(double d);
    void writeString(std::string_view s);
    /// `texts`, when given, stands for the value of the member it names.
    void writeObject(const Object& o, const TextsMember* texts = nullptr);
    void writeArray(const Array& a);
    void writeTexts(const TextsMember& texts);

    std::string mOut;
    StringTable mStrings;
    std::map<TraitsKey, std::uint32_t> mTraits;
};

/// The bytes of `value`, as one AMF3 value.
std::string encode(const Value& value);
/// The bytes of `record` (with `texts` in the place of its member of that name: Writer::write).
std::string encode(const Object& record, const TextsMember* texts = nullptr);

/// True when `d` is written as an AMF3 integer: whole, within [-2^28, 2^28 - 1], and not -0.
bool isAmf3Integer(double d);

}  // namespace amf3
