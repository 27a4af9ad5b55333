// The AMF3 writer: values to bytes, the way the game's earlier (Flash) version wrote them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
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
    /// Given by a list that knows its own repeats (both or neither): where the i-th text first
    /// stands in the list (i itself for the first of its kind), and where a text first stands
    /// (nullopt when the list does not hold it, or holds it at `count` or later). With them the
    /// writer hashes none of the list's texts.
    std::function<std::size_t(std::size_t)> firstOf;
    std::function<std::optional<std::size_t>(std::string_view)> find;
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
        /// The place of `text` when the table holds it.
        std::optional<std::uint32_t> find(std::string_view text) const;
        void add(std::string_view text, std::uint32_t place);

    private:
        void grow(std::size_t slots);
        /// The slot of `text`, or of the empty slot where it would go.
        std::size_t slotOf(std::string_view text, std::size_t hash) const;
        std::vector<std::string_view> mTexts;
        std::vector<std::size_t> mHashes;
        std::vector<std::uint32_t> mPlaces;
        /// 0 for an empty slot, else the text's hash in the high half (compared before the text
        /// is looked at) and 1 + its entry in the low half.
        std::vector<std::uint64_t> mSlots;
        /// Bit n set when a text of n bytes is held (the last bit: 63 or more), so that most
        /// texts are known absent without hashing.
        std::uint64_t mLengths = 0;
    };
    using TraitsKey = std::tuple<std::string, bool, std::vector<std::string>>;

    void begin();
    std::string finish();
    void writeValue(const Value& v);
    void writeU29(std::uint32_t n);
    void writeLength(std::size_t n);
    void writeDouble(double d);
    void writeString(std::string_view s);
    /// `texts`, when given, stands for the value of the member it names.
    void writeObject(const Object& o, const TextsMember* texts = nullptr);
    void writeArray(const Array& a);
    void writeTexts(const TextsMember& texts);
    /// The place of a text written before, in the table or in the texts member's list.
    std::optional<std::uint32_t> placeOf(std::string_view text) const;

    std::string mOut;
    StringTable mStrings;
    /// The next place of the format's string table.
    std::uint32_t mNextPlace = 0;
    /// The texts member written (its list is looked up instead of being put in the table), and
    /// the place of each of its texts.
    const TextsMember* mList = nullptr;
    std::vector<std::uint32_t> mListPlaces;
    std::map<TraitsKey, std::uint32_t> mTraits;
};

/// The bytes of `value`, as one AMF3 value.
std::string encode(const Value& value);
/// The bytes of `record` (with `texts` in the place of its member of that name: Writer::write).
std::string encode(const Object& record, const TextsMember* texts = nullptr);

/// True when `d` is written as an AMF3 integer: whole, within [-2^28, 2^28 - 1], and not -0.
bool isAmf3Integer(double d);

}  // namespace amf3
