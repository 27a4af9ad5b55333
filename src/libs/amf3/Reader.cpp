// The AMF3 reader. Every length and count is checked against the bytes left before anything is
// read or allocated for it, and every reference against its table, so no input can make it read
// past the end, loop without consuming input, or allocate more than its limits allow.
#include "libs/amf3/Reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "libs/amf3/Markers.h"

namespace amf3 {

namespace {

// Names for the message that reference() gives when a reference points to a value of another type.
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
    return "value";
}

// Each char passes through uint8_t first: where char is signed, 0xFF would otherwise widen to
// 0xFFFFFFFF and spoil the higher bytes. The caller passes at least four bytes.
std::uint32_t bigEndian32(std::string_view b) {
    return (std::uint32_t(std::uint8_t(b[0])) << 24) | (std::uint32_t(std::uint8_t(b[1])) << 16) |
           (std::uint32_t(std::uint8_t(b[2])) << 8) | std::uint32_t(std::uint8_t(b[3]));
}

// Builds a member list in which a repeated name replaces the earlier value, as assigning the
// same property twice would; the index keeps that linear on hostile input with many members.
class MemberList {
public:
    // The list must be empty here, since the index starts empty and knows only the names that
    // set() adds.
    explicit MemberList(std::vector<Member>& members) : mMembers(members) {}
    void set(std::string name, Value value) {
        // The index keeps its own copy of the name, so the name can still be moved into the member
        // below. The stored number is the slot the new member is about to take. A repeated name
        // keeps its first place: a=1, b=2, a=3 ends as a=3, b=2.
        auto [it, inserted] = mIndex.try_emplace(name, mMembers.size());
        if (inserted) {
            mMembers.push_back(Member{std::move(name), std::move(value)});
        } else {
            mMembers[it->second].value = std::move(value);
        }
    }

private:
    std::vector<Member>& mMembers;
    std::unordered_map<std::string, std::size_t> mIndex;
};

// Stops at the largest size_t instead of wrapping, since a wrapped product could turn a generous
// limit into a tiny one.
std::size_t saturatingProduct(std::size_t a, std::size_t b) {
    if (a != 0 && b > std::numeric_limits<std::size_t>::max() / a) return std::numeric_limits<std::size_t>::max();
    return a * b;
}

}  // namespace

// The fixed limit is a floor: a small input still gets maxValues, and a large one gets more in
// proportion to its size.
std::size_t Limits::valuesFor(std::size_t inputBytes) const {
    return std::max(maxValues, saturatingProduct(inputBytes, valuesPerInputByte));
}

std::size_t Limits::bytesFor(std::size_t inputBytes) const {
    return std::max(maxBytes, saturatingProduct(inputBytes, bytesPerInputByte));
}

Reader::Reader(std::string_view bytes, Limits limits, TextsSink* sink)
    : mBytes(bytes), mLimits(limits), mMaxValues(limits.valuesFor(bytes.size())),
      mMaxBytes(limits.bytesFor(bytes.size())), mSink(sink) {}

// The tables and totals start afresh, but the position stays, so another call reads the value that
// follows. mRereading is cleared too, because an Error thrown inside reference() skips the line
// that lowers it.
Value Reader::read() {
    mStrings.clear();
    mObjects.clear();
    mTraits.clear();
    mValues = 0;
    mProducedBytes = 0;
    mRereading = 0;
    return readValue(0);
}

// Always throws. The checks in the other methods rely on that and go straight on to use what they
// checked.
void Reader::fail(const std::string& what) const {
    throw Error(what + " at byte " + std::to_string(mPos));
}

std::uint8_t Reader::byte() {
    if (mPos >= mBytes.size()) fail("unexpected end of data");
    return static_cast<std::uint8_t>(mBytes[mPos++]);
}

std::string_view Reader::take(std::size_t n) {
    // Compared with what is left, because mPos + n could wrap. mPos never passes the end, so the
    // subtraction cannot. The result is a view into the input, not a copy.
    if (n > mBytes.size() - mPos) {
        fail("length " + std::to_string(n) + " runs past the end of data");
    }
    std::string_view out = mBytes.substr(mPos, n);
    mPos += n;
    return out;
}

// The first three bytes give seven bits each, their top bit saying that another follows; a fourth
// gives all eight, 29 bits in total. So 0x81 0x00 is 1 * 128 + 0 = 128, and four bytes of 0xFF
// give 536870911.
std::uint32_t Reader::readU29() {
    std::uint32_t result = 0;
    for (int i = 0; i < 3; ++i) {
        std::uint8_t b = byte();
        if ((b & 0x80) == 0) return (result << 7) | b;
        result = (result << 7) | (b & 0x7F);
    }
    return (result << 8) | byte();
}

double Reader::readDouble() {
    std::string_view b = take(8);
    // The bits are put together by value, so the result does not depend on the machine's byte
    // order.
    std::uint64_t bits = (std::uint64_t(bigEndian32(b)) << 32) | bigEndian32(b.substr(4));
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

void Reader::charge(std::size_t values, std::size_t bytes) {
    // reference() has already charged the whole copy, so charging its parts again would count them
    // twice.
    if (mRereading > 0) return;
    // The totals never exceed their limits, so these subtractions cannot wrap, while adding first
    // could. Nothing is added until both checks have passed.
    if (values > mMaxValues - mValues) {
        fail("value expands to more than " + std::to_string(mMaxValues) + " values");
    }
    if (bytes > mMaxBytes - mProducedBytes) {
        fail("value expands to more than " + std::to_string(mMaxBytes) + " bytes");
    }
    mValues += values;
    mProducedBytes += bytes;
}

void Reader::checkDepth(std::size_t depth) const {
    if (depth >= mLimits.maxDepth) fail("nesting deeper than " + std::to_string(mLimits.maxDepth));
}

// Refuses a count that the remaining input cannot hold, before any loop or allocation relies on
// it. minBytesEach is the least one item can take and must not be zero. With 10 bytes left and 4
// each, 10 / 4 = 2, so a count of 3 fails.
std::size_t Reader::count(std::uint32_t n, std::size_t minBytesEach) {
    if (n > (mBytes.size() - mPos) / minBytesEach) {
        fail("count " + std::to_string(n) + " runs past the end of data");
    }
    return n;
}

std::string_view Reader::readText() {
    std::uint32_t header = readU29();
    std::string_view text;
    // The low bit tells a reference from an inline text: header 0x02 is entry 1 of the table,
    // header 0x07 is a text of 3 bytes that follows.
    if ((header & 1) == 0) {
        std::uint32_t index = header >> 1;
        if (index >= mStrings.size()) {
            fail("string reference " + std::to_string(index) + " out of range (" +
                 std::to_string(mStrings.size()) + " strings)");
        }
        text = mStrings[index];
    } else {
        text = take(header >> 1);
        // The empty string is never a table entry; a text read again is in the table already.
        if (!text.empty() && mRereading == 0) mStrings.push_back(text);
    }
    // A text given by reference is charged in full as well, since a few bytes of input can name a
    // long text many times over.
    charge(0, text.size());
    return text;
}

// Returns nullopt for an inline value, whose header the caller then goes on to decode. Otherwise
// it makes a copy by reading the first occurrence's bytes again. The tables only ever grow at the
// end, so the indexes inside those bytes still mean what they meant the first time.
std::optional<Value> Reader::reference(std::uint32_t header, Value::Type expected, std::size_t depth) {
    if (header & 1) return std::nullopt;
    std::uint32_t index = header >> 1;
    if (index >= mObjects.size()) {
        fail("object reference " + std::to_string(index) + " out of range (" +
             std::to_string(mObjects.size()) + " objects)");
    }
    const Stored stored = mObjects[index];  // a copy: reading again never adds to the table
    // An entry is incomplete while its contents are being read. Following a reference to it would
    // read the same bytes without end, so cycles are refused.
    if (!stored.complete) fail("reference " + std::to_string(index) + " to a value that contains it");
    if (stored.type != expected) {
        fail(std::string("reference ") + std::to_string(index) + " to a " + typeName(stored.type) + " where a " +
             typeName(expected) + " belongs");
    }
    // The whole copy is charged before a byte of it is read again.
    charge(stored.values, stored.bytes);
    const std::size_t resume = mPos;
    mPos = stored.offset;
    // A counter and not a flag, because the bytes read again may hold references of their own, and
    // the inner one must not end the outer one's state.
    ++mRereading;
    // The depth is that of the reference, not of the first occurrence, so the copy's nesting is
    // checked where it lands.
    Value value = readValue(depth);
    --mRereading;
    mPos = resume;
    return value;
}

// Must run before the contents are read, so that an outer value gets a lower index than those
// inside it, as references count them. start is the marker's offset, because reference() reads
// again through readValue. While reading again the entry exists already, and endStored ignores the
// dummy result.
Reader::Pending Reader::beginStored(std::size_t start, Value::Type type) {
    if (mRereading > 0) return Pending{0, 0, 0};
    mObjects.push_back(Stored{start, type, false, 0, 0});
    // An index and not a pointer, since nested values add to the table and may move it. The totals
    // are noted so that endStored can take the difference.
    return Pending{mObjects.size() - 1, mValues, mProducedBytes};
}

void Reader::endStored(const Pending& pending) {
    if (mRereading > 0) return;
    // One copy costs what reading the value cost, its own marker (charged before it began)
    // and the copies its references stand for included.
    Stored& stored = mObjects[pending.index];
    // An array of two integers that opens the input: its marker makes mValues 1, which is noted,
    // and the integers make it 3, so a copy costs 3 - 1 + 1 = 3 values.
    stored.values = mValues - pending.values + 1;
    stored.bytes = mProducedBytes - pending.bytes;
    stored.complete = true;
}

Value Reader::readValue(std::size_t depth) {
    const std::size_t start = mPos;
    std::uint8_t m = byte();
    charge(1, 0);
    switch (m) {
        case marker::UNDEFINED: return Value::undefined();
        case marker::NULL_VALUE: return Value(nullptr);
        case marker::FALSE_VALUE: return Value(false);
        case marker::TRUE_VALUE: return Value(true);
        case marker::INTEGER: {
            std::uint32_t u = readU29();
            // Bit 28 is the sign of a 29-bit two's complement number, so 2^29 is taken off when it
            // is set: 0x1FFFFFFF becomes -1 and 0x10000000 becomes -268435456.
            std::int32_t i = (u & 0x10000000u) ? std::int32_t(u) - (1 << 29) : std::int32_t(u);
            return Value(i);
        }
        case marker::DOUBLE: return Value(readDouble());
        case marker::STRING: return Value(readText());
        case marker::XML_DOC: return readXml(start, true);
        case marker::DATE: return readDate(start);
        case marker::ARRAY: return readArray(start, depth);
        case marker::OBJECT: return readObject(start, depth);
        case marker::XML: return readXml(start, false);
        case marker::BYTE_ARRAY: return readByteArray(start);
        case marker::VECTOR_INT:
        case marker::VECTOR_UINT:
        case marker::VECTOR_DOUBLE:
        case marker::VECTOR_OBJECT: return readVector(start, m, depth);
        case marker::DICTIONARY: return readDictionary(start, depth);
        default: {
            // Steps back so that the message gives the offset of the marker itself.
            --mPos;
            char buf[8];
            std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned>(m));
            fail(std::string("unknown marker ") + buf);
        }
    }
}

Value Reader::readDate(std::size_t start) {
    std::uint32_t header = readU29();
    if (auto ref = reference(header, Value::Type::Date, 0)) return std::move(*ref);
    Pending pending = beginStored(start, Value::Type::Date);
    Value date(Date{readDouble()});
    endStored(pending);
    return date;
}

Value Reader::readArray(std::size_t start, std::size_t depth) {
    std::uint32_t header = readU29();
    if (auto ref = reference(header, Value::Type::Array, depth)) return std::move(*ref);
    checkDepth(depth);
    // The count is checked here against all that is left, though the named members come first and
    // use some of it. Should too little remain, the element loop fails at the end of the data.
    std::size_t denseCount = count(header >> 1, 1);
    Pending pending = beginStored(start, Value::Type::Array);
    Array array;
    MemberList associative(array.associative);
    for (;;) {
        std::string key = readString();
        // An empty key closes the named members, and the dense elements follow. An array without
        // named members still carries this one empty text.
        if (key.empty()) break;
        Value v = readValue(depth + 1);
        associative.set(std::move(key), std::move(v));
    }
    // Room for the whole list at once, as far as the limit lets it grow.
    array.dense.reserve(std::min(denseCount, mMaxValues - std::min(mMaxValues, mValues)));
    for (std::size_t i = 0; i < denseCount; ++i) array.dense.push_back(readValue(depth + 1));
    endStored(pending);
    return Value(std::move(array));
}

// The low bit is known to be 1 here. Bit 1 clear means a traits reference: header 0x05 is entry 1.
// Otherwise bit 2 marks an externalizable class, bit 3 a dynamic one, and the rest counts the
// sealed names: 0x2B, binary 101011, is dynamic with 2 names.
Reader::Traits Reader::readTraits(std::uint32_t header) {
    if ((header & 3) == 1) {
        const std::size_t index = header >> 2;
        if (index >= mTraits.size()) {
            fail("traits reference " + std::to_string(index) + " out of range (" + std::to_string(mTraits.size()) +
                 " traits)");
        }
        return mTraits[index];
    }
    if ((header & 7) == 7) {
        const std::string className = readString();
        // Such a class writes its body in a form of its own, so there is no telling where the
        // object ends and the reading cannot go on past it.
        fail("externalizable object of class \"" + className + "\" cannot be read");
    }
    Traits traits;
    traits.dynamic = (header >> 3) & 1;
    std::size_t sealedCount = count(header >> 4, 1);
    traits.className = readText();
    for (std::size_t i = 0; i < sealedCount; ++i) traits.sealedNames.push_back(readText());
    // Traits met while reading again are in the table already, and a second entry would shift the
    // index of every later one.
    if (mRereading == 0) mTraits.push_back(traits);
    return traits;
}

Value Reader::readObject(std::size_t start, std::size_t depth) {
    std::uint32_t header = readU29();
    if (auto ref = reference(header, Value::Type::Object, depth)) return std::move(*ref);
    checkDepth(depth);
    // Held as a copy, because objects nested in this one may add to the traits table and move its
    // entries.
    const Traits traits = readTraits(header);
    Pending pending = beginStored(start, Value::Type::Object);
    Object object;
    // Every object holds its own copy of the class name and of the sealed names, which the
    // traits table may hand out again and again for a few bytes of input.
    object.className = std::string(traits.className);
    charge(0, object.className.size());
    object.dynamic = traits.dynamic;
    MemberList members(object.members);
    // Traits taken by reference were checked against the input left at their first use, not here.
    // Each sealed value needs a byte at least, so too short an input fails before the names are
    // copied.
    count(static_cast<std::uint32_t>(traits.sealedNames.size()), 1);
    for (std::string_view name : traits.sealedNames) {
        charge(0, name.size());
        Value v = readValue(depth + 1);
        members.set(std::string(name), std::move(v));
    }
    // Counted from the list and not from the traits, so a sealed name given twice counts once. A
    // dynamic member that repeats a sealed name replaces its value in place and leaves this count
    // right.
    object.sealedCount = object.members.size();
    if (object.dynamic) {
        for (;;) {
            std::string name = readString();
            if (name.empty()) break;
            // Only a dynamic member of the outermost object goes to the sink, and only on the
            // first reading; a sealed member or a deeper one of that name is read as a usual
            // value.
            const bool sunk = mSink && depth == 0 && mRereading == 0 && name == mSink->member();
            Value v = sunk ? readSunkMember(depth + 1) : readValue(depth + 1);
            members.set(std::move(name), std::move(v));
        }
    }
    endStored(pending);
    return Value(std::move(object));
}

// Hands a list of texts to the sink without building an array, and returns undefined in its place.
// Anything but an inline list comes back as a value, with the sink untouched.
Value Reader::readSunkMember(std::size_t depth) {
    const std::size_t start = mPos;
    // Only looks at the marker, so readValue can still read it, or report the end of the data.
    if (mPos >= mBytes.size() || static_cast<std::uint8_t>(mBytes[mPos]) != marker::ARRAY) return readValue(depth);
    ++mPos;
    // The charge readValue would have made for this marker; endStored counts on it having come
    // before beginStored.
    charge(1, 0);
    std::uint32_t header = readU29();
    // A list given by reference arrives as a value.
    if (auto ref = reference(header, Value::Type::Array, depth)) return std::move(*ref);
    // Each text takes two bytes at least: its marker and its header.
    std::size_t texts = count(header >> 1, 2);
    Pending pending = beginStored(start, Value::Type::Array);
    const std::string member(mSink->member());
    // The first key must be the empty one that closes the named members, since the sink has no
    // place for them.
    if (!readText().empty()) fail("the list " + member + " has named members");
    mSink->reserve(texts, mBytes.size() - mPos);
    constexpr std::size_t BATCH = 256;
    std::string_view batch[BATCH];
    std::size_t inBatch = 0;
    for (std::size_t i = 0; i < texts; ++i) {
        if (byte() != marker::STRING) {
            --mPos;
            fail("the list " + member + " holds something other than a text");
        }
        charge(1, 0);
        batch[inBatch++] = readText();
        // Passes on each full batch and the last partial one: 600 texts go as 256, 256 and 88. The
        // texts are views into the input, not copies. An empty list never reaches add().
        if (inBatch == BATCH || i + 1 == texts) {
            mSink->add(std::span<const std::string_view>(batch, inBatch));
            inBatch = 0;
        }
    }
    // The list keeps its place in the object table, so later indexes stay right. A reference to it
    // reads its bytes again through readArray and gives an ordinary array.
    endStored(pending);
    return Value::undefined();
}

Value Reader::readXml(std::size_t start, bool document) {
    std::uint32_t header = readU29();
    // Both XML markers share one type, so either may refer to a value written with the other. The
    // copy keeps the kind of the first occurrence, whose marker is read again.
    if (auto ref = reference(header, Value::Type::Xml, 0)) return std::move(*ref);
    Pending pending = beginStored(start, Value::Type::Xml);
    std::string_view text = take(header >> 1);
    // This text goes into the object table as a whole value and never into the string table, so
    // string indexes do not move.
    charge(0, text.size());
    Value xml(Xml{std::string(text), document});
    endStored(pending);
    return xml;
}

Value Reader::readByteArray(std::size_t start) {
    std::uint32_t header = readU29();
    if (auto ref = reference(header, Value::Type::ByteArray, 0)) return std::move(*ref);
    Pending pending = beginStored(start, Value::Type::ByteArray);
    std::string_view bytes = take(header >> 1);
    // Charged before the copy is made, so a refused array allocates nothing.
    charge(0, bytes.size());
    Value array(ByteArray{std::string(bytes)});
    endStored(pending);
    return array;
}

Value Reader::readVector(std::size_t start, std::uint8_t m, std::size_t depth) {
    Value::Type type = m == marker::VECTOR_INT    ? Value::Type::VectorInt
                       : m == marker::VECTOR_UINT ? Value::Type::VectorUint
                       : m == marker::VECTOR_DOUBLE ? Value::Type::VectorDouble
                                                    : Value::Type::VectorObject;
    std::uint32_t header = readU29();
    if (auto ref = reference(header, type, depth)) return std::move(*ref);
    Pending pending = beginStored(start, type);
    // The flag byte stands between the header and the items, so it is read before the count is
    // checked against the rest.
    bool fixed = byte() != 0;
    std::uint32_t n = header >> 1;
    Value vector;
    switch (type) {
        case Value::Type::VectorInt:
        case Value::Type::VectorUint: {
            std::size_t items = count(n, 4);
            // Plain numbers are charged as bytes and not as values. The product cannot overflow,
            // as count() has shown that so many bytes are left.
            charge(0, items * 4);
            VectorInt ints;
            VectorUint uints;
            for (std::size_t i = 0; i < items; ++i) {
                std::uint32_t u = bigEndian32(take(4));
                if (type == Value::Type::VectorInt) {
                    ints.items.push_back(static_cast<std::int32_t>(u));
                } else {
                    uints.items.push_back(u);
                }
            }
            // Only one of the two lists was filled; setting both spares a second choice of type.
            ints.fixed = uints.fixed = fixed;
            vector = type == Value::Type::VectorInt ? Value(std::move(ints)) : Value(std::move(uints));
            break;
        }
        case Value::Type::VectorDouble: {
            std::size_t items = count(n, 8);
            charge(0, items * 8);
            VectorDouble doubles;
            doubles.fixed = fixed;
            for (std::size_t i = 0; i < items; ++i) doubles.items.push_back(readDouble());
            vector = Value(std::move(doubles));
            break;
        }
        default: {
            // Only this kind of vector can nest, so only it needs the depth check.
            checkDepth(depth);
            VectorObject objects;
            objects.fixed = fixed;
            objects.typeName = readString();
            std::size_t items = count(n, 1);
            for (std::size_t i = 0; i < items; ++i) objects.items.push_back(readValue(depth + 1));
            vector = Value(std::move(objects));
            break;
        }
    }
    endStored(pending);
    return vector;
}

Value Reader::readDictionary(std::size_t start, std::size_t depth) {
    std::uint32_t header = readU29();
    if (auto ref = reference(header, Value::Type::Dictionary, depth)) return std::move(*ref);
    checkDepth(depth);
    Pending pending = beginStored(start, Value::Type::Dictionary);
    // An entry takes two bytes at least, the marker of its key and that of its value.
    std::size_t entries = count(header >> 1, 2);
    Dictionary dictionary;
    dictionary.weakKeys = byte() != 0;
    for (std::size_t i = 0; i < entries; ++i) {
        Value key = readValue(depth + 1);
        Value value = readValue(depth + 1);
        // Keys may be values of any type and are not compared, so entries with equal keys are all
        // kept, in input order.
        dictionary.entries.push_back(Entry{std::move(key), std::move(value)});
    }
    endStored(pending);
    return Value(std::move(dictionary));
}

// The input must be exactly one value; bytes left over are an error. The sink may have been given
// texts by the time an Error is thrown, so its caller must not take them for a complete list until
// this returns.
Value decode(std::string_view bytes, Limits limits, TextsSink* sink) {
    Reader reader(bytes, limits, sink);
    Value v = reader.read();
    if (!reader.atEnd()) {
        throw Error(std::to_string(bytes.size() - reader.position()) +
                    " bytes after the value at byte " + std::to_string(reader.position()));
    }
    return v;
}

}  // namespace amf3
