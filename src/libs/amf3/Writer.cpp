// The AMF3 writer. Byte for byte what Flash's ByteArray.writeObject gives for the values the
// game stores: anonymous dynamic objects, dense arrays, texts, numbers, booleans and null.
#include "libs/amf3/Writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "libs/amf3/Markers.h"

namespace amf3 {

// Turns a tree of values into AMF3 bytes appended to mOut. A write runs begin(), then writeValue()
// or writeObject(), which call each other for nested values, then finish(), which moves the bytes
// out. Strings and traits are numbered in the order a reader meets them, so a change in the order
// of writeString() calls, or in what takes a place, shifts later references. The string table and
// the texts member's list draw their places from the same mNextPlace, and placeOf() searches both.
bool isAmf3Integer(double d) {
    // -0 would come back as 0; a double keeps its sign.
    return d >= marker::INT_MIN_29 && d <= marker::INT_MAX_29 && std::trunc(d) == d &&
           !(d == 0 && std::signbit(d));
}

void Writer::StringTable::clear() {
    mTexts.clear();
    mHashes.clear();
    mPlaces.clear();
    mSlots.clear();
    // With no length bit set, find() returns before it reaches slotOf(), which must not run on an
    // empty mSlots.
    mLengths = 0;
}

namespace {

constexpr std::uint64_t ENTRY_BITS = 0xFFFFFFFFu;

// Keeps the upper 32 bits where they are and clears the lower ones for the entry number:
// 0x1234567800000009 gives 0x1234567800000000.
std::uint64_t tagOf(std::size_t hash) { return static_cast<std::uint64_t>(hash) >> 32 << 32; }

// Lengths 0 to 62 have a bit of their own and longer ones share bit 63; a length of 5 gives 0x20.
// The min also keeps the shift below 64, past which it would be undefined.
std::uint64_t lengthBit(std::size_t length) { return std::uint64_t(1) << std::min<std::size_t>(length, 63); }

}  // namespace

// The slot count stays a power of two, since probing wraps with a mask. Room for 100 texts in an
// empty table doubles 16 up to 256, the first power of two that is at least 200.
void Writer::StringTable::reserve(std::size_t texts) {
    mTexts.reserve(mTexts.size() + texts);
    mHashes.reserve(mHashes.size() + texts);
    mPlaces.reserve(mPlaces.size() + texts);
    // At most half full, so that a lookup meets an empty slot within a few steps.
    std::size_t slots = 16;
    while (slots < 2 * (mTexts.size() + texts)) slots *= 2;
    if (slots > mSlots.size()) grow(slots);
}

// Rebuilds the slots from the kept hashes, so no text is hashed or compared again. `slots` must be
// a power of two and larger than the number of texts, or the probe would never meet an empty slot.
void Writer::StringTable::grow(std::size_t slots) {
    mSlots.assign(slots, 0);
    const std::size_t mask = slots - 1;
    for (std::size_t i = 0; i < mTexts.size(); ++i) {
        std::size_t slot = mHashes[i] & mask;
        while (mSlots[slot] != 0) slot = (slot + 1) & mask;
        // The entry is stored one higher, so that entry 0 with a zero tag still differs from an
        // empty slot.
        mSlots[slot] = tagOf(mHashes[i]) | (i + 1);
    }
}

// Needs at least one empty slot to end the probe, which add() ensures by growing first. Single
// texts are never removed, so an empty slot proves that the text is not further on.
std::size_t Writer::StringTable::slotOf(std::string_view text, std::size_t hash) const {
    const std::uint64_t tag = tagOf(hash);
    const std::size_t mask = mSlots.size() - 1;
    std::size_t slot = hash & mask;
    for (; mSlots[slot] != 0; slot = (slot + 1) & mask) {
        if ((mSlots[slot] & ~ENTRY_BITS) == tag && mTexts[(mSlots[slot] & ENTRY_BITS) - 1] == text) break;
    }
    return slot;
}

std::optional<std::uint32_t> Writer::StringTable::find(std::string_view text) const {
    // A clear bit proves absence, a set one only makes presence possible. With texts of 3 and 5
    // bytes held, mLengths is 0x28 and a text of 4 bytes (0x10) is turned away here.
    if (!(mLengths & lengthBit(text.size()))) return std::nullopt;
    const std::uint64_t entry = mSlots[slotOf(text, std::hash<std::string_view>{}(text))];
    if (entry == 0) return std::nullopt;
    return mPlaces[(entry & ENTRY_BITS) - 1];
}

// Meant for a text find() did not give: a held one would have its slot pointed at the new entry.
// The place is passed in because list texts take places without an entry here, so entry and place
// numbers can drift apart.
void Writer::StringTable::add(std::string_view text, std::uint32_t place) {
    // Growing comes before slotOf(), as it moves the slots. A ninth text in 16 slots makes 18 > 16
    // and doubles them to 32.
    if (2 * (mTexts.size() + 1) > mSlots.size()) grow(mSlots.empty() ? 16 : mSlots.size() * 2);
    const std::size_t hash = std::hash<std::string_view>{}(text);
    mSlots[slotOf(text, hash)] = tagOf(hash) | (mTexts.size() + 1);
    mTexts.push_back(text);
    mHashes.push_back(hash);
    mPlaces.push_back(place);
    mLengths |= lengthBit(text.size());
}

void Writer::begin() {
    mOut.clear();
    mStrings.clear();
    mTraits.clear();
    mNextPlace = 0;
    mList = nullptr;
    mListPlaces.clear();
}

std::string Writer::finish() {
    // The table's views and the list are the caller's: nothing of them is kept past the write.
    mStrings.clear();
    mList = nullptr;
    mListPlaces.clear();
    // mTraits can wait for the next begin(), because its keys own copies of their names.
    return std::move(mOut);
}

std::string Writer::write(const Value& value) {
    begin();
    writeValue(value);
    return finish();
}

std::string Writer::write(const Object& record, const TextsMember* texts) {
    // Checked before anything is written: writeObject() puts the texts in only where a member name
    // matches, so without this a missing member would drop them silently.
    if (texts && !record.contains(texts->name))
        throw Error("no member " + std::string(texts->name) + " for the texts");
    begin();
    mOut += char(marker::OBJECT);
    writeObject(record, texts);
    return finish();
}

// Seven bits a byte, highest first, with the top bit set while more bytes follow: 300 becomes 0x82
// 0x2C.
void Writer::writeU29(std::uint32_t n) {
    if (n > marker::U29_MAX) throw Error("U29 value " + std::to_string(n) + " too large");
    if (n < 0x80) {
        mOut += static_cast<char>(n);
    } else if (n < 0x4000) {
        mOut += static_cast<char>(((n >> 7) & 0x7F) | 0x80);
        mOut += static_cast<char>(n & 0x7F);
    } else if (n < 0x200000) {
        mOut += static_cast<char>(((n >> 14) & 0x7F) | 0x80);
        mOut += static_cast<char>(((n >> 7) & 0x7F) | 0x80);
        mOut += static_cast<char>(n & 0x7F);
    } else {
        // A fourth byte has no need of a continuation bit and carries eight bits, hence shifts of
        // 22, 15 and 8. 0x200000 becomes 0x80 0xC0 0x80 0x00.
        mOut += static_cast<char>(((n >> 22) & 0x7F) | 0x80);
        mOut += static_cast<char>(((n >> 15) & 0x7F) | 0x80);
        mOut += static_cast<char>(((n >> 8) & 0x7F) | 0x80);
        mOut += static_cast<char>(n & 0xFF);
    }
}

// The low bit 1 says that the content follows, where 0 would mean a reference: length 3 is written
// as 7. The limit is tested before the narrowing cast, which could otherwise cut a huge size down
// to a valid one.
void Writer::writeLength(std::size_t n) {
    if (n > marker::LENGTH_MAX) throw Error("length " + std::to_string(n) + " too large");
    writeU29((static_cast<std::uint32_t>(n) << 1) | 1);
}

void Writer::writeDouble(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    // Shifting from the top gives big-endian bytes whatever the host's byte order; 1.0 starts with
    // 0x3F 0xF0.
    for (int shift = 56; shift >= 0; shift -= 8) mOut += static_cast<char>((bits >> shift) & 0xFF);
}

std::optional<std::uint32_t> Writer::placeOf(std::string_view text) const {
    if (auto place = mStrings.find(text)) return place;
    if (mList && mList->find) {
        // The list gives an index into itself, not a place; mListPlaces translates it. The bound
        // keeps out an index for which no place was recorded.
        if (auto first = mList->find(text); first && *first < mListPlaces.size()) return mListPlaces[*first];
    }
    return std::nullopt;
}

void Writer::writeString(std::string_view s) {
    if (s.empty()) {
        // Length 0 with the inline bit. The empty string takes no place in the format's table, so
        // it must return before mNextPlace is counted up.
        writeU29(1);
        return;
    }
    if (const auto place = placeOf(s)) {
        writeU29(*place << 1);
        return;
    }
    writeLength(s.size());
    mOut += s;
    // Only a string written whole takes a place. The table keeps a view of `s`, so its characters
    // must stay put until finish().
    mStrings.add(s, mNextPlace++);
}

void Writer::writeArray(const Array& a) {
    // The length counts the dense part alone, though the associative pairs are written before it.
    writeLength(a.dense.size());
    for (const Member& m : a.associative) {
        writeString(m.name);
        writeValue(m.value);
    }
    // Ends the associative pairs, and is needed even when there are none.
    writeString("");
    for (const Value& v : a.dense) writeValue(v);
}

void Writer::writeTexts(const TextsMember& texts) {
    // A marker, a length byte and some ten letters a text.
    mOut.reserve(mOut.size() + texts.count * 12);
    mOut += char(marker::ARRAY);
    writeLength(texts.count);
    writeString("");
    // Without both functions the texts go through the ordinary table, which gives the same bytes
    // but hashes the texts.
    if (!texts.firstOf || !texts.find) {
        mStrings.reserve(texts.count);
        for (std::size_t i = 0; i < texts.count; ++i) {
            mOut += char(marker::STRING);
            writeString(texts.text(i));
        }
        return;
    }
    // The list tells its repeats: a text first in the list is written whole unless a string
    // written before the list is the same, a repeat refers to where it first stood.
    constexpr std::uint32_t NO_PLACE = ~std::uint32_t(0);
    mListPlaces.reserve(texts.count);
    for (std::size_t i = 0; i < texts.count; ++i) {
        mOut += char(marker::STRING);
        const std::string_view text = texts.text(i);
        std::uint32_t place = NO_PLACE;
        if (text.empty()) {
            writeU29(1);
        } else if (const std::size_t first = texts.firstOf(i); first < i) {
            // `first` is below `i`, so its place is already recorded. If the next place is 4, the
            // list a, b, a gives a 4 and b 5, and the third text is written as the reference 4 <<
            // 1 = 8.
            place = mListPlaces[first];
            writeU29(place << 1);
        } else if (const auto before = mStrings.find(text)) {
            place = *before;
            writeU29(place << 1);
        } else {
            // This place is recorded in mListPlaces only, not in mStrings, so later strings can
            // find the text only through mList.
            place = mNextPlace++;
            writeLength(text.size());
            mOut += text;
        }
        // Empty texts push NO_PLACE to keep the indexes aligned with the list. It is never read as
        // a place, since writeString() handles empty strings before asking placeOf().
        mListPlaces.push_back(place);
    }
    // Strings after the list look it up, as they would the table.
    mList = &texts;
}

void Writer::writeObject(const Object& o, const TextsMember* texts) {
    std::size_t sealed = std::min(o.sealedCount, o.members.size());
    TraitsKey key{o.className, o.dynamic, {}};
    // The names count in their order, so the same sealed names in another order are other traits.
    // Dynamic names stay out of the key.
    for (std::size_t i = 0; i < sealed; ++i) std::get<2>(key).push_back(o.members[i].name);
    auto it = mTraits.find(key);
    if (it != mTraits.end()) {
        // Low bits 01 mean an inline object with referenced traits: index 2 gives 9.
        writeU29((it->second << 2) | 1);
    } else {
        if (sealed > (marker::U29_MAX >> 4)) throw Error("too many sealed members");
        // Low bits 11 mean inline object and inline traits, 0x08 marks a dynamic one, and the
        // count sits above: two sealed members on a dynamic object give 0x2B.
        writeU29((static_cast<std::uint32_t>(sealed) << 4) | (o.dynamic ? 0x08 : 0) | 0x03);
        writeString(o.className);
        // The object's own names, not the key's copies: the string table keeps views.
        for (std::size_t i = 0; i < sealed; ++i) writeString(o.members[i].name);
        auto index = static_cast<std::uint32_t>(mTraits.size());
        // Registered before the member values are written, so a nested object with the same traits
        // can already refer to them.
        mTraits.emplace(std::move(key), index);
    }
    // The texts replace a member of this object only; nested objects are reached through
    // writeValue(), which passes none on.
    auto writeMember = [&](const Member& m) {
        if (texts && m.name == texts->name) {
            writeTexts(*texts);
        } else {
            writeValue(m.value);
        }
    };
    for (std::size_t i = 0; i < sealed; ++i) writeMember(o.members[i]);
    if (o.dynamic) {
        for (std::size_t i = sealed; i < o.members.size(); ++i) {
            // An empty name would end the member list early.
            if (o.members[i].name.empty()) throw Error("dynamic member with an empty name");
            writeString(o.members[i].name);
            writeMember(o.members[i]);
        }
        writeString("");
    }
}

void Writer::writeValue(const Value& v) {
    switch (v.type()) {
        case Value::Type::Undefined: mOut += char(marker::UNDEFINED); return;
        case Value::Type::Null: mOut += char(marker::NULL_VALUE); return;
        case Value::Type::Boolean:
            mOut += char(*v.getIf<bool>() ? marker::TRUE_VALUE : marker::FALSE_VALUE);
            return;
        case Value::Type::Number: {
            double d = *v.getIf<double>();
            if (isAmf3Integer(d)) {
                mOut += char(marker::INTEGER);
                // A negative number goes through int32, as casting it straight to unsigned is
                // undefined, and keeps its low 29 bits: -1 becomes 0x1FFFFFFF.
                writeU29(static_cast<std::uint32_t>(static_cast<std::int32_t>(d)) & marker::U29_MAX);
            } else {
                mOut += char(marker::DOUBLE);
                writeDouble(d);
            }
            return;
        }
        case Value::Type::String:
            mOut += char(marker::STRING);
            writeString(*v.getIf<std::string>());
            return;
        case Value::Type::Date:
            mOut += char(marker::DATE);
            writeU29(1);
            writeDouble(v.getIf<Date>()->millis);
            return;
        case Value::Type::Array:
            mOut += char(marker::ARRAY);
            writeArray(*v.array());
            return;
        case Value::Type::Object:
            mOut += char(marker::OBJECT);
            writeObject(*v.object());
            return;
        case Value::Type::ByteArray: {
            const std::string& bytes = v.getIf<ByteArray>()->bytes;
            mOut += char(marker::BYTE_ARRAY);
            // Bytes, like the XML text below, bypass writeString(): they take no place in the
            // string table and are never written as string references.
            writeLength(bytes.size());
            mOut += bytes;
            return;
        }
        case Value::Type::Xml: {
            const Xml& x = *v.getIf<Xml>();
            mOut += char(x.document ? marker::XML_DOC : marker::XML);
            writeLength(x.text.size());
            mOut += x.text;
            return;
        }
        case Value::Type::VectorInt:
        case Value::Type::VectorUint: {
            const bool isInt = v.type() == Value::Type::VectorInt;
            const auto* ints = v.getIf<VectorInt>();
            const auto* uints = v.getIf<VectorUint>();
            std::size_t n = isInt ? ints->items.size() : uints->items.size();
            mOut += char(isInt ? marker::VECTOR_INT : marker::VECTOR_UINT);
            writeLength(n);
            mOut += char((isInt ? ints->fixed : uints->fixed) ? 1 : 0);
            for (std::size_t i = 0; i < n; ++i) {
                // The cast keeps the two's complement bits, so -2 is written as FF FF FF FE. Items
                // have a fixed four bytes, unlike the U29 integers above.
                auto u = isInt ? static_cast<std::uint32_t>(ints->items[i]) : uints->items[i];
                for (int shift = 24; shift >= 0; shift -= 8) mOut += static_cast<char>((u >> shift) & 0xFF);
            }
            return;
        }
        case Value::Type::VectorDouble: {
            const VectorDouble& d = *v.getIf<VectorDouble>();
            mOut += char(marker::VECTOR_DOUBLE);
            writeLength(d.items.size());
            mOut += char(d.fixed ? 1 : 0);
            for (double x : d.items) writeDouble(x);
            return;
        }
        case Value::Type::VectorObject: {
            const VectorObject& o = *v.getIf<VectorObject>();
            mOut += char(marker::VECTOR_OBJECT);
            writeLength(o.items.size());
            mOut += char(o.fixed ? 1 : 0);
            // The type name goes through the string table and can take a place there, so it must
            // be written before the items.
            writeString(o.typeName);
            for (const Value& item : o.items) writeValue(item);
            return;
        }
        case Value::Type::Dictionary: {
            const Dictionary& d = *v.getIf<Dictionary>();
            mOut += char(marker::DICTIONARY);
            writeLength(d.entries.size());
            mOut += char(d.weakKeys ? 1 : 0);
            for (const Entry& e : d.entries) {
                writeValue(e.key);
                writeValue(e.value);
            }
            return;
        }
    }
}

std::string encode(const Value& value) { return Writer().write(value); }

std::string encode(const Object& record, const TextsMember* texts) { return Writer().write(record, texts); }

}  // namespace amf3
