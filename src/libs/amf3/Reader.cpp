// The AMF3 reader. Every length and count is checked against the bytes left before anything is
// read or allocated for it, and every reference against its table, so no input can make it read
// past the end, loop without consuming input, or allocate more than its limits allow.
#include "libs/amf3/Reader.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "libs/amf3/Markers.h"

namespace amf3 {

namespace {

// Turns a byte string into a tree of values by recursive descent. decode builds a Reader, and read
// clears the tables and counters before handing over to readValue, which picks a method by marker;
// containers call back into it one level deeper. Strings, traits and stored values go into three
// tables that later references index, so the order of insertion must follow the order of the
// input. A stored value is bracketed by beginStored, which reserves its index, and endStored,
// which fills the entry and records its cost. Failures leave as an Error through fail.
const char* typeName(Value::Type t) {
    switch (t) {
        case Value::Type::Undefined: return "undefined";
        case Value::Type::Null: return "null";
        case Value::Type::Boolean: return "boolean";
        case Value::Type::Number: return "number";
        case Value::Type::String: return "string";
        case Value::Type::Date: return "date";
        case Value::Type::Array: return "array";
        case Value::Type::Object: return "object";
        case Value::Type::ByteArray: return "byte array";
        case Value::Type::Xml: return "XML";
        case Value::Type::VectorInt: return "Vector.<int>";
        case Value::Type::VectorUint: return "Vector.<uint>";
        case Value::Type::VectorDouble: return "Vector.<Number>";
        case Value::Type::VectorObject: return "Vector.<Object>";
        case Value::Type::Dictionary: return "dictionary";
    }
    // Reached only by a value outside the enumerators above; the switch has no default.
    return "value";
}

// Needs at least four bytes in b. Each char goes through uint8_t first, since a signed char of
// 0xFF would otherwise widen to 0xFFFFFFFF and swamp the other bytes. 00 00 01 02 gives 258.
std::uint32_t bigEndian32(std::string_view b) {
    return (std::uint32_t(std::uint8_t(b[0])) << 24) | (std::uint32_t(std::uint8_t(b[1])) << 16) |
           (std::uint32_t(std::uint8_t(b[2])) << 8) | std::uint32_t(std::uint8_t(b[3]));
}

// Builds a member list in which a repeated name replaces the earlier value, as assigning the
// same property twice would; the index keeps that linear on hostile input with many members.
class MemberList {
public:
    explicit MemberList(std::vector<Member>& members) : mMembers(members) {}
    void set(std::string name, Value value) {
        // name is copied into the index here, which leaves it free to be moved into the member
        // below.
        auto [it, inserted] = mIndex.try_emplace(name, mMembers.size());
        if (inserted) {
            mMembers.push_back(Member{std::move(name), std::move(value)});
        } else {
            // The member keeps its first position and takes the newest value: a=1, b=2, a=3 ends
            // as a=3, b=2.
            mMembers[it->second].value = std::move(value);
        }
    }

private:
    // The index stores positions in this vector, so it must start empty, grow only through set,
    // and outlive this helper.
    std::vector<Member>& mMembers;
    std::unordered_map<std::string, std::size_t> mIndex;
};

}  // namespace

Reader::Reader(std::string_view bytes, Limits limits) : mBytes(bytes), mLimits(limits) {}

// The position is not reset, so a second call reads the value that follows the first, with fresh
// tables and the full limits again.
Value Reader::read() {
    mStrings.clear();
    mObjects.clear();
    mTraits.clear();
    mValues = 0;
    mProducedBytes = 0;
    mTreeValues = 0;
    mTreeBytes = 0;
    return readValue(0);
}

// Never returns. The offset is the current position, usually just behind the bytes that were found
// wrong, as a header has been consumed by the time its index is checked.
void Reader::fail(const std::string& what) const {
    throw Error(what + " at byte " + std::to_string(mPos));
}

std::uint8_t Reader::byte() {
    if (mPos >= mBytes.size()) fail("unexpected end of data");
    return static_cast<std::uint8_t>(mBytes[mPos++]);
}

std::string_view Reader::take(std::size_t n) {
    // Compared with the bytes left rather than as mPos + n, which could overflow. The subtraction
    // cannot wrap, because mPos never passes the end.
    if (n > mBytes.size() - mPos) {
        fail("length " + std::to_string(n) + " runs past the end of data");
    }
    std::string_view out = mBytes.substr(mPos, n);
    mPos += n;
    return out;
}

// Takes one to four bytes, high bits first. The first three give seven bits each and use the top
// bit to say that more follow: 0x81 0x00 gives (1 << 7) | 0 = 128.
std::uint32_t Reader::readU29() {
    std::uint32_t result = 0;
    for (int i = 0; i < 3; ++i) {
        std::uint8_t b = byte();
        if ((b & 0x80) == 0) return (result << 7) | b;
        result = (result << 7) | (b & 0x7F);
    }
    // A fourth byte has no continuation flag, so all eight bits count: 3 * 7 + 8 = 29 bits.
    return (result << 8) | byte();
}

double Reader::readDouble() {
    std::string_view b = take(8);
    // The first four bytes are the high half. Assembling the number by shifts makes the result
    // independent of the host's byte order.
    std::uint64_t bits = (std::uint64_t(bigEndian32(b)) << 32) | bigEndian32(b.substr(4));
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Counts against the limits only, leaving the tree counters alone; endStored uses it for the
// table's copy. Both counters stay at or below their limits, so the subtractions cannot wrap.
void Reader::chargeCopy(std::size_t values, std::size_t bytes) {
    if (values > mLimits.maxValues - mValues) {
        fail("value expands to more than " + std::to_string(mLimits.maxValues) + " values");
    }
    if (bytes > mLimits.maxBytes - mProducedBytes) {
        fail("value expands to more than " + std::to_string(mLimits.maxBytes) + " bytes");
    }
    mValues += values;
    mProducedBytes += bytes;
}

// For what becomes part of the returned tree. endStored takes the difference of the tree counters
// to price a value, so content charged through chargeCopy instead would be missing from that
// price.
void Reader::charge(std::size_t values, std::size_t bytes) {
    chargeCopy(values, bytes);
    mTreeValues += values;
    mTreeBytes += bytes;
}

// Rejects a count whose items could not fit in the bytes left, given the least each can take.
// Dividing avoids an overflowing product: with 10 bytes left and 4 per item, 10 / 4 = 2, so a
// count of 3 fails.
std::size_t Reader::count(std::uint32_t n, std::size_t minBytesEach) {
    if (n > (mBytes.size() - mPos) / minBytesEach) {
        fail("count " + std::to_string(n) + " runs past the end of data");
    }
    return n;
}

std::string Reader::readString() {
    std::uint32_t header = readU29();
    std::string_view text;
    // A clear low bit means a reference, a set one an inline length: header 0x04 is table entry 2,
    // header 0x07 is three bytes of text.
    if ((header & 1) == 0) {
        std::uint32_t index = header >> 1;
        if (index >= mStrings.size()) {
            fail("string reference " + std::to_string(index) + " out of range (" +
                 std::to_string(mStrings.size()) + " strings)");
        }
        text = mStrings[index];
    } else {
        text = take(header >> 1);
        // The empty string is never a table entry.
        if (!text.empty()) mStrings.push_back(text);
    }
    // References pay as well, since each one produces a new string; a few input bytes could
    // otherwise repeat a long text without limit. The charge comes before the allocation.
    charge(0, text.size());
    return std::string(text);
}

// Returns nothing when the low bit is set, which tells the caller to read the value inline.
// Otherwise it yields the stored value or fails.
std::optional<Value> Reader::reference(std::uint32_t header, Value::Type expected) {
    if (header & 1) return std::nullopt;
    std::uint32_t index = header >> 1;
    if (index >= mObjects.size()) {
        fail("object reference " + std::to_string(index) + " out of range (" +
             std::to_string(mObjects.size()) + " objects)");
    }
    const Stored& stored = mObjects[index];
    // The entry exists from beginStored on but is filled only by endStored, so an empty one
    // belongs to a value still being read. Cycles are refused here.
    if (!stored.value) fail("reference " + std::to_string(index) + " to a value that contains it");
    if (stored.value->type() != expected) {
        fail(std::string("reference ") + std::to_string(index) + " to a " +
             typeName(stored.value->type()) + " where a " + typeName(expected) + " belongs");
    }
    // The whole cost of the stored value is added to the tree again, so references to values that
    // themselves hold references add up at their expanded size.
    charge(stored.values, stored.bytes);
    return *stored.value;
}

// Must run before any nested value is read, so that the outer value gets the lower index. The
// snapshot of the tree counters lets endStored work out what was added in between.
Reader::Pending Reader::beginStored() {
    mObjects.emplace_back();
    return Pending{mObjects.size() - 1, mTreeValues, mTreeBytes};
}

Value Reader::endStored(const Pending& pending, Value value) {
    Stored& stored = mObjects[pending.index];
    // One copy costs what the value holds: what was added to the tree while it was read, its
    // own marker included. The table keeps a copy too, charged once here; the table's copies
    // of the values nested in it were charged when those were stored and are not in the tree,
    // so they do not make the cost grow with every level of nesting.
    stored.values = mTreeValues - pending.treeValues + 1;
    stored.bytes = mTreeBytes - pending.treeBytes;
    chargeCopy(stored.values, stored.bytes);
    stored.value = value;
    return value;
}

// Charges one value per marker, then dispatches. The depth is passed on unchanged; containers
// check it and add one for their items.
Value Reader::readValue(std::size_t depth) {
    std::uint8_t m = byte();
    charge(1, 0);
    switch (m) {
        case marker::UNDEFINED: return Value::undefined();
        case marker::NULL_VALUE: return Value(nullptr);
        case marker::FALSE_VALUE: return Value(false);
        case marker::TRUE_VALUE: return Value(true);
        case marker::INTEGER: {
            std::uint32_t u = readU29();
            // Bit 28 is the sign of the 29-bit number: 0x1FFFFFFF becomes 536870911 - 536870912 =
            // -1.
            std::int32_t i = (u & 0x10000000u) ? std::int32_t(u) - (1 << 29) : std::int32_t(u);
            return Value(i);
        }
        case marker::DOUBLE: return Value(readDouble());
        case marker::STRING: return Value(readString());
        case marker::XML_DOC: return readXml(true);
        case marker::DATE: return readDate();
        case marker::ARRAY: return readArray(depth);
        case marker::OBJECT: return readObject(depth);
        case marker::XML: return readXml(false);
        case marker::BYTE_ARRAY: return readByteArray();
        case marker::VECTOR_INT:
        case marker::VECTOR_UINT:
        case marker::VECTOR_DOUBLE:
        case marker::VECTOR_OBJECT: return readVector(m, depth);
        case marker::DICTIONARY: return readDictionary(depth);
        default: {
            // Steps back so that the error names the marker's own offset.
            --mPos;
            char buf[8];
            std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned>(m));
            fail(std::string("unknown marker ") + buf);
        }
    }
}

Value Reader::readDate() {
    std::uint32_t header = readU29();
    if (auto ref = reference(header, Value::Type::Date)) return std::move(*ref);
    Pending pending = beginStored();
    return endStored(pending, Value(Date{readDouble()}));
}

Value Reader::readArray(std::size_t depth) {
    std::uint32_t header = readU29();
    if (auto ref = reference(header, Value::Type::Array)) return std::move(*ref);
    // Tested after the reference, which opens no new level. With a limit of 2, depths 0 and 1 pass
    // and depth 2 fails.
    if (depth >= mLimits.maxDepth) fail("nesting deeper than " + std::to_string(mLimits.maxDepth));
    std::size_t denseCount = count(header >> 1, 1);
    Pending pending = beginStored();
    Array array;
    MemberList associative(array.associative);
    // Named items come before the dense ones and end at an empty key, which must be consumed even
    // when there are none. Each round takes input, so the loop ends at the latest with the data.
    for (;;) {
        std::string key = readString();
        if (key.empty()) break;
        Value v = readValue(depth + 1);
        associative.set(std::move(key), std::move(v));
    }
    for (std::size_t i = 0; i < denseCount; ++i) array.dense.push_back(readValue(depth + 1));
    return endStored(pending, Value(std::move(array)));
}

Value Reader::readObject(std::size_t depth) {
    std::uint32_t header = readU29();
    if (auto ref = reference(header, Value::Type::Object)) return std::move(*ref);
    if (depth >= mLimits.maxDepth) fail("nesting deeper than " + std::to_string(mLimits.maxDepth));
    std::size_t traitsIndex;
    // The low header bits are tested in turn: 01 refers to known traits, 111 is externalizable,
    // and 011 brings new traits, with the dynamic flag in bit 3 and the sealed count above it.
    // Header 0x13 means one sealed name, not dynamic.
    if ((header & 3) == 1) {
        traitsIndex = header >> 2;
        if (traitsIndex >= mTraits.size()) {
            fail("traits reference " + std::to_string(traitsIndex) + " out of range (" +
                 std::to_string(mTraits.size()) + " traits)");
        }
    } else if ((header & 7) == 7) {
        std::string className = readString();
        fail("externalizable object of class \"" + className + "\" cannot be read");
    } else {
        Traits traits;
        traits.dynamic = (header >> 3) & 1;
        std::size_t sealedCount = count(header >> 4, 1);
        traits.className = readString();
        for (std::size_t i = 0; i < sealedCount; ++i) traits.sealedNames.push_back(readString());
        // Stored before any member value is read, so nested objects can already refer to these
        // traits.
        mTraits.push_back(std::move(traits));
        traitsIndex = mTraits.size() - 1;
    }
    Pending pending = beginStored();
    Object object;
    object.className = mTraits[traitsIndex].className;
    // Every object holds its own copy of the class name and of the sealed names, which the
    // traits table may hand out again and again for a few bytes of input.
    charge(0, object.className.size());
    object.dynamic = mTraits[traitsIndex].dynamic;
    MemberList members(object.members);
    // Nested objects may add traits, so the table is indexed afresh for every name.
    std::size_t sealedCount = mTraits[traitsIndex].sealedNames.size();
    // Referenced traits may list many names at little input cost, so the count is checked again,
    // now for the values: each needs at least its marker byte.
    count(static_cast<std::uint32_t>(sealedCount), 1);
    for (std::size_t i = 0; i < sealedCount; ++i) {
        charge(0, mTraits[traitsIndex].sealedNames[i].size());
        Value v = readValue(depth + 1);
        members.set(mTraits[traitsIndex].sealedNames[i], std::move(v));
    }
    // Taken from the list rather than the traits, as repeated names merge: a, b, a leaves 2. A
    // dynamic member with a sealed name replaces that value in place, so the sealed ones stay in
    // front.
    object.sealedCount = object.members.size();
    if (object.dynamic) {
        for (;;) {
            std::string name = readString();
            if (name.empty()) break;
            Value v = readValue(depth + 1);
            members.set(std::move(name), std::move(v));
        }
    }
    return endStored(pending, Value(std::move(object)));
}

// Both XML markers store the same type, so either may refer to a value read under the other; the
// result then keeps the stored document flag.
Value Reader::readXml(bool document) {
    std::uint32_t header = readU29();
    if (auto ref = reference(header, Value::Type::Xml)) return std::move(*ref);
    Pending pending = beginStored();
    std::string_view text = take(header >> 1);
    charge(0, text.size());
    return endStored(pending, Value(Xml{std::string(text), document}));
}

Value Reader::readByteArray() {
    std::uint32_t header = readU29();
    if (auto ref = reference(header, Value::Type::ByteArray)) return std::move(*ref);
    Pending pending = beginStored();
    std::string_view bytes = take(header >> 1);
    charge(0, bytes.size());
    return endStored(pending, Value(ByteArray{std::string(bytes)}));
}

Value Reader::readVector(std::uint8_t m, std::size_t depth) {
    Value::Type type = m == marker::VECTOR_INT    ? Value::Type::VectorInt
                       : m == marker::VECTOR_UINT ? Value::Type::VectorUint
                       : m == marker::VECTOR_DOUBLE ? Value::Type::VectorDouble
                                                    : Value::Type::VectorObject;
    std::uint32_t header = readU29();
    if (auto ref = reference(header, type)) return std::move(*ref);
    // The index is reserved before the fixed flag and the items are read, in the same order for
    // all four kinds.
    Pending pending = beginStored();
    bool fixed = byte() != 0;
    std::uint32_t n = header >> 1;
    switch (type) {
        case Value::Type::VectorInt:
        case Value::Type::VectorUint: {
            std::size_t items = count(n, 4);
            // The product cannot overflow, as count has just bounded it by the bytes left. Items
            // are charged as bytes only, not as values.
            charge(0, items * 4);
            VectorInt ints;
            VectorUint uints;
            for (std::size_t i = 0; i < items; ++i) {
                std::uint32_t u = bigEndian32(take(4));
                // Only the list that matches the type is filled; the same four bytes FF FF FF FF
                // are -1 in one and 4294967295 in the other.
                if (type == Value::Type::VectorInt) {
                    ints.items.push_back(static_cast<std::int32_t>(u));
                } else {
                    uints.items.push_back(u);
                }
            }
            ints.fixed = uints.fixed = fixed;
            Value v = type == Value::Type::VectorInt ? Value(std::move(ints)) : Value(std::move(uints));
            return endStored(pending, std::move(v));
        }
        case Value::Type::VectorDouble: {
            std::size_t items = count(n, 8);
            charge(0, items * 8);
            VectorDouble doubles;
            doubles.fixed = fixed;
            for (std::size_t i = 0; i < items; ++i) doubles.items.push_back(readDouble());
            return endStored(pending, Value(std::move(doubles)));
        }
        // Only this kind holds nested values, so it alone checks the depth. The type name is read
        // before the count is checked, which keeps its bytes out of those available for items.
        default: {
            if (depth >= mLimits.maxDepth) {
                fail("nesting deeper than " + std::to_string(mLimits.maxDepth));
            }
            VectorObject objects;
            objects.fixed = fixed;
            objects.typeName = readString();
            std::size_t items = count(n, 1);
            for (std::size_t i = 0; i < items; ++i) objects.items.push_back(readValue(depth + 1));
            return endStored(pending, Value(std::move(objects)));
        }
    }
}

Value Reader::readDictionary(std::size_t depth) {
    std::uint32_t header = readU29();
    if (auto ref = reference(header, Value::Type::Dictionary)) return std::move(*ref);
    if (depth >= mLimits.maxDepth) fail("nesting deeper than " + std::to_string(mLimits.maxDepth));
    Pending pending = beginStored();
    // An entry takes at least two bytes, one marker each for key and value.
    std::size_t entries = count(header >> 1, 2);
    Dictionary dictionary;
    dictionary.weakKeys = byte() != 0;
    for (std::size_t i = 0; i < entries; ++i) {
        Value key = readValue(depth + 1);
        Value value = readValue(depth + 1);
        // Entries are appended in input order and equal keys are not merged, unlike members in
        // MemberList.
        dictionary.entries.push_back(Entry{std::move(key), std::move(value)});
    }
    return endStored(pending, Value(std::move(dictionary)));
}

// Accepts exactly one value: empty input fails on the first marker, and anything left over after
// the value is an error too.
Value decode(std::string_view bytes, Limits limits) {
    Reader reader(bytes, limits);
    Value v = reader.read();
    if (!reader.atEnd()) {
        throw Error(std::to_string(bytes.size() - reader.position()) +
                    " bytes after the value at byte " + std::to_string(reader.position()));
    }
    return v;
}

}  // namespace amf3
