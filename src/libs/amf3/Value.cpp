// The AMF3 value model: conversions, comparison and a diagnostic text form.
#include "libs/amf3/Value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>

namespace amf3 {

namespace {

// Members are unique by name, so two lists are equal when they have the same size and every
// member of one finds its equal in the other.
bool sameMembers(const std::vector<Member>& a, const std::vector<Member>& b) {
    // The size test is what lets the loop look in one direction only: with unique names, equal
    // sizes and a match for each member of `a`, nothing in `b` can be left over. Each lookup is a
    // linear scan, so the cost grows with the product of the two sizes.
    if (a.size() != b.size()) return false;
    for (const Member& m : a) {
        auto it = std::find_if(b.begin(), b.end(), [&](const Member& o) { return o.name == m.name; });
        // Values compare through Value::operator==, so nested containers follow the same rules for
        // order, NaN and -0 as the outermost value.
        if (it == b.end() || !(it->value == m.value)) return false;
    }
    return true;
}

// Appends the text in double quotes, escaped so that a quote or line break inside it cannot be
// taken for the end of the text. Bytes from 0x80 up pass through unchanged, which keeps UTF-8
// sequences whole.
void describeText(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void describeNumber(std::string& out, double d) {
    // Handled before snprintf because the C library may spell NaN in more than one way, with a
    // sign for instance.
    if (std::isnan(d)) { out += "NaN"; return; }
    if (d == 0 && std::signbit(d)) { out += "-0"; return; }
    char buf[32];
    // Seventeen significant digits are enough to tell any two different doubles apart, at the
    // price of texts such as 0.10000000000000001 for 0.1. Whole numbers stay short: 12 prints as
    // 12.
    std::snprintf(buf, sizeof buf, "%.17g", d);
    out += buf;
}

// Declared ahead because the two functions call each other: a value may hold members, and each
// member holds a value. `first` is passed by reference so that a caller that has already written
// elements gets its comma before the first member.
void describeMembers(std::string& out, const std::vector<Member>& members, bool& first);

// Appends to `out` and recurses once per level of nesting. The text leaves things out: numeric
// vectors and byte arrays show only their size, and `dynamic`, `sealedCount`, `fixed` and
// `weakKeys` are not shown, so unequal values can give the same text. A new Value::Type needs its
// own case here, since there is no default.
void describeValue(std::string& out, const Value& v) {
    switch (v.type()) {
        case Value::Type::Undefined: out += "undefined"; return;
        case Value::Type::Null: out += "null"; return;
        case Value::Type::Boolean: out += *v.getIf<bool>() ? "true" : "false"; return;
        case Value::Type::Number: describeNumber(out, *v.getIf<double>()); return;
        case Value::Type::String: describeText(out, *v.getIf<std::string>()); return;
        case Value::Type::Date:
            out += "Date(";
            describeNumber(out, v.getIf<Date>()->millis);
            out += ")";
            return;
        case Value::Type::Array: {
            const Array& a = *v.array();
            out += '[';
            // One flag serves both parts of the array: dense 1, 2 and an associative k = 3 come
            // out as [1,2,"k":3], and with no dense part the member follows the bracket directly.
            bool first = true;
            for (const Value& e : a.dense) {
                if (!first) out += ',';
                first = false;
                describeValue(out, e);
            }
            describeMembers(out, a.associative, first);
            out += ']';
            return;
        }
        case Value::Type::Object: {
            const Object& o = *v.object();
            if (!o.className.empty()) out += o.className;
            out += '{';
            bool first = true;
            describeMembers(out, o.members, first);
            out += '}';
            return;
        }
        case Value::Type::ByteArray:
            out += "ByteArray(" + std::to_string(v.getIf<ByteArray>()->bytes.size()) + " bytes)";
            return;
        case Value::Type::Xml:
            out += v.getIf<Xml>()->document ? "XMLDocument(" : "XML(";
            describeText(out, v.getIf<Xml>()->text);
            out += ')';
            return;
        case Value::Type::VectorInt:
            out += "Vector.<int>(" + std::to_string(v.getIf<VectorInt>()->items.size()) + ")";
            return;
        case Value::Type::VectorUint:
            out += "Vector.<uint>(" + std::to_string(v.getIf<VectorUint>()->items.size()) + ")";
            return;
        case Value::Type::VectorDouble:
            out += "Vector.<Number>(" + std::to_string(v.getIf<VectorDouble>()->items.size()) + ")";
            return;
        case Value::Type::VectorObject: {
            const VectorObject& vo = *v.getIf<VectorObject>();
            out += "Vector.<" + vo.typeName + ">[";
            for (std::size_t i = 0; i < vo.items.size(); ++i) {
                if (i) out += ',';
                describeValue(out, vo.items[i]);
            }
            out += ']';
            return;
        }
        case Value::Type::Dictionary: {
            out += "Dictionary{";
            bool first = true;
            for (const Entry& e : v.getIf<Dictionary>()->entries) {
                if (!first) out += ',';
                first = false;
                // Dictionary keys are values of any type, so they are described as values, not as
                // quoted names: the number key 1 prints as 1, the text key as "1".
                describeValue(out, e.key);
                out += ':';
                describeValue(out, e.value);
            }
            out += '}';
            return;
        }
    }
}

void describeMembers(std::string& out, const std::vector<Member>& members, bool& first) {
    for (const Member& m : members) {
        if (!first) out += ',';
        first = false;
        describeText(out, m.name);
        out += ':';
        describeValue(out, m.value);
    }
}

// Gives asString() something that outlives the call to refer to when the value holds no text.
const std::string kEmptyText;

}  // namespace

bool sameNumber(double a, double b) {
    // NaN never equals itself under ==, so it has to be settled before the comparison below.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    // 0 == -0 is true for doubles; the sign bits are what tell the two apart.
    return a == b && std::signbit(a) == std::signbit(b);
}

bool Date::operator==(const Date& o) const { return sameNumber(millis, o.millis); }

Array::Array() = default;
Array::Array(std::initializer_list<Value> values) : dense(values) {}
Array::Array(std::vector<Value> values) : dense(std::move(values)) {}
Array::Array(const Array&) = default;
Array::Array(Array&&) noexcept = default;
Array& Array::operator=(const Array&) = default;
Array& Array::operator=(Array&&) noexcept = default;
Array::~Array() = default;
bool Array::operator==(const Array& o) const {
    // Position counts in the dense part, but not in the associative part, where members are
    // matched by name.
    return dense == o.dense && sameMembers(associative, o.associative);
}

Object::Object() = default;
Object::Object(const Object&) = default;
Object::Object(Object&&) noexcept = default;
Object& Object::operator=(const Object&) = default;
Object& Object::operator=(Object&&) noexcept = default;
Object::~Object() = default;
Object::Object(std::initializer_list<Member> values) {
    // Going through set() keeps names unique: for {{"a", 1}, {"a", 2}} the object ends with one
    // member a, holding 2. The members are all dynamic, as `sealedCount` stays 0.
    for (const Member& m : values) set(m.name, m.value);
}

const Value* Object::find(std::string_view name) const {
    for (const Member& m : members) {
        if (m.name == name) return &m.value;
    }
    return nullptr;
}

Value* Object::find(std::string_view name) {
    // Reuses the const search. Casting const away is legitimate because this overload is only
    // chosen for an object that is not const. The pointer goes stale once a member is added or
    // removed.
    return const_cast<Value*>(static_cast<const Object*>(this)->find(name));
}

void Object::set(std::string name, Value value) {
    if (Value* existing = find(name)) {
        *existing = std::move(value);
    } else {
        // Appending keeps the sealed members in front and `sealedCount` correct. A replaced value,
        // by contrast, keeps its place and stays sealed or dynamic as it was.
        members.push_back(Member{std::move(name), std::move(value)});
    }
}

bool Object::remove(std::string_view name) {
    auto it = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.name == name; });
    if (it == members.end()) return false;
    // Must come before erase(), which invalidates `it`. With three members and `sealedCount` 2,
    // removing index 1 lowers the count to 1, while removing index 2, a dynamic member, leaves it
    // at 2.
    if (static_cast<std::size_t>(it - members.begin()) < sealedCount) --sealedCount;
    members.erase(it);
    return true;
}

bool Object::operator==(const Object& o) const {
    // Member order is ignored, but the number of sealed members is not: an object built from a
    // literal, with none sealed, differs from one holding the same members sealed.
    return className == o.className && dynamic == o.dynamic && sealedCount == o.sealedCount &&
           sameMembers(members, o.members);
}

bool VectorDouble::operator==(const VectorDouble& o) const {
    // The four-iterator form also compares the lengths. The vector's own == would make any list
    // containing NaN unequal to its copy.
    return fixed == o.fixed && std::equal(items.begin(), items.end(), o.items.begin(), o.items.end(),
                                          sameNumber);
}

VectorObject::VectorObject() = default;
VectorObject::VectorObject(const VectorObject&) = default;
VectorObject::VectorObject(VectorObject&&) noexcept = default;
VectorObject& VectorObject::operator=(const VectorObject&) = default;
VectorObject& VectorObject::operator=(VectorObject&&) noexcept = default;
VectorObject::~VectorObject() = default;
bool VectorObject::operator==(const VectorObject& o) const {
    return typeName == o.typeName && fixed == o.fixed && items == o.items;
}

Dictionary::Dictionary() = default;
Dictionary::Dictionary(const Dictionary&) = default;
Dictionary::Dictionary(Dictionary&&) noexcept = default;
Dictionary& Dictionary::operator=(const Dictionary&) = default;
Dictionary& Dictionary::operator=(Dictionary&&) noexcept = default;
Dictionary::~Dictionary() = default;
bool Dictionary::operator==(const Dictionary& o) const {
    // Entries are compared in sequence, so the same pairs in another order make an unequal
    // dictionary.
    return weakKeys == o.weakKeys && entries == o.entries;
}

// Null has to be named here: a default-constructed variant would hold its first alternative,
// Undefined.
Value::Value() : mData(nullptr) {}
Value::Value(std::nullptr_t) : mData(nullptr) {}
Value::Value(Undefined u) : mData(u) {}
Value::Value(bool b) : mData(b) {}
// `text` must point to a zero-terminated string and is cut at its first zero byte; the string and
// string_view overloads keep such bytes.
Value::Value(const char* text) : mData(std::string(text)) {}
Value::Value(std::string text) : mData(std::move(text)) {}
Value::Value(std::string_view text) : mData(std::string(text)) {}
Value::Value(amf3::Date date) : mData(date) {}
Value::Value(amf3::Array array) : mData(std::move(array)) {}
Value::Value(amf3::Object object) : mData(std::move(object)) {}
Value::Value(amf3::ByteArray bytes) : mData(std::move(bytes)) {}
Value::Value(amf3::Xml xml) : mData(std::move(xml)) {}
Value::Value(amf3::VectorInt v) : mData(std::move(v)) {}
Value::Value(amf3::VectorUint v) : mData(std::move(v)) {}
Value::Value(amf3::VectorDouble v) : mData(std::move(v)) {}
Value::Value(amf3::VectorObject v) : mData(std::move(v)) {}
Value::Value(amf3::Dictionary d) : mData(std::move(d)) {}
Value::Value(const Value&) = default;
// noexcept matters for speed: a growing std::vector<Value> moves its elements only if the move
// cannot throw, and otherwise makes deep copies.
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

Value Value::strings(const std::vector<std::string>& texts) {
    Array a;
    for (const std::string& t : texts) a.dense.emplace_back(t);
    return Value(std::move(a));
}

bool Value::asBool() const {
    switch (type()) {
        case Type::Undefined:
        case Type::Null: return false;
        case Type::Boolean: return *getIf<bool>();
        case Type::Number: {
            double d = *getIf<double>();
            // NaN != 0 is true, so NaN needs its own test; -0 already fails the first one.
            return d != 0 && !std::isnan(d);
        }
        case Type::String: return !getIf<std::string>()->empty();
        // Containers and dates are true whatever they hold, even an empty array or a date of 0.
        default: return true;
    }
}

double Value::asNumber(double fallback) const {
    if (const double* d = getIf<double>()) return *d;
    if (const bool* b = getIf<bool>()) return *b ? 1 : 0;
    // Texts are not parsed: "12" gives the fallback.
    return fallback;
}

int Value::asInt(int fallback) const {
    // NaN serves as the mark for "no number", so a value of another type and a stored NaN both end
    // at the fallback.
    double d = asNumber(std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(d)) return fallback;
    // Clamping comes before the cast because converting a double outside int's range is undefined
    // behaviour. Infinities are caught here too; 3.9 passes both tests and becomes 3, -3.9 becomes
    // -3.
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);  // truncates toward zero
}

const std::string& Value::asString() const {
    // The reference points into this value, so it lasts only while the value lives and keeps that
    // text.
    if (const std::string* s = getIf<std::string>()) return *s;
    return kEmptyText;
}

std::vector<std::string> Value::asStrings() const {
    std::vector<std::string> out;
    if (const Array* a = array()) {
        for (const Value& v : a->dense) {
            // Skipped elements leave no gap, so positions can shift: "a", 1, "b" gives two texts,
            // with "b" at index 1.
            if (v.isString()) out.push_back(v.asString());
        }
    }
    return out;
}

bool Value::operator==(const Value& o) const {
    // Nothing is converted, so true and 1 are unequal. The test also guarantees that both
    // getIf<double>() calls below find a number.
    if (type() != o.type()) return false;
    // Numbers are taken out first because the variant's own comparison would use plain == on the
    // doubles.
    if (isNumber()) return sameNumber(*getIf<double>(), *o.getIf<double>());
    return mData == o.mData;
}

std::string Value::describe() const {
    std::string out;
    describeValue(out, *this);
    return out;
}

std::ostream& operator<<(std::ostream& os, const Value& v) { return os << v.describe(); }

}  // namespace amf3
