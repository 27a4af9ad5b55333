// The AMF3 value model: every kind of value the format can carry, held by value (deep copies).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace amf3 {

class Value;
struct Member;
struct Entry;

/// Marker type of the undefined value (AMF3 0x00).
struct Undefined {
    bool operator==(const Undefined&) const = default;
};

/// A date: milliseconds since the epoch, UTC.
struct Date {
    double millis = 0;
    bool operator==(const Date& o) const;
};

/// An array: the dense part (indices 0..n-1) and the associative part (string keys).
struct Array {
    std::vector<Value> dense;
    std::vector<Member> associative;

    Array();
    /// A dense array of these values.
    Array(std::initializer_list<Value> values);
    explicit Array(std::vector<Value> values);
    /// Copy and move, defined where Member and Entry are complete.
    Array(const Array&);
    Array(Array&&) noexcept;
    Array& operator=(const Array&);
    Array& operator=(Array&&) noexcept;
    ~Array();
    bool operator==(const Array& o) const;
};

/// An object: class name ("" for anonymous objects), the sealed members first (their number is
/// `sealedCount`), then the dynamic members. Member names are unique; order is kept.
struct Object {
    std::string className;
    bool dynamic = true;
    std::size_t sealedCount = 0;
    std::vector<Member> members;

    Object();
    /// An anonymous dynamic object with these members.
    Object(std::initializer_list<Member> values);
    /// Copy and move, defined where Member and Entry are complete.
    Object(const Object&);
    Object(Object&&) noexcept;
    Object& operator=(const Object&);
    Object& operator=(Object&&) noexcept;
    ~Object();
    /// The member's value, or nullptr when there is none.
    const Value* find(std::string_view name) const;
    Value* find(std::string_view name);
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    /// Replaces the member's value, or appends a new dynamic member.
    void set(std::string name, Value value);
    /// Removes the member; false when there is none.
    bool remove(std::string_view name);
    bool operator==(const Object& o) const;
};

/// A byte array (AMF3 0x0C).
struct ByteArray {
    std::string bytes;
    bool operator==(const ByteArray&) const = default;
};

/// XML text: an XMLDocument (0x07) or an E4X XML value (0x0B).
struct Xml {
    std::string text;
    bool document = false;
    bool operator==(const Xml&) const = default;
};

/// Vector.<int> (0x0D).
struct VectorInt {
    std::vector<std::int32_t> items;
    bool fixed = false;
    bool operator==(const VectorInt&) const = default;
};

/// Vector.<uint> (0x0E).
struct VectorUint {
    std::vector<std::uint32_t> items;
    bool fixed = false;
    bool operator==(const VectorUint&) const = default;
};

/// Vector.<Number> (0x0F).
struct VectorDouble {
    std::vector<double> items;
    bool fixed = false;
    bool operator==(const VectorDouble& o) const;
};

/// Vector.<T> of objects (0x10); `typeName` is T's class name ("*" for any).
struct VectorObject {
    std::string typeName;
    std::vector<Value> items;
    bool fixed = false;
    VectorObject();
    /// Copy and move, defined where Member and Entry are complete.
    VectorObject(const VectorObject&);
    VectorObject(VectorObject&&) noexcept;
    VectorObject& operator=(const VectorObject&);
    VectorObject& operator=(VectorObject&&) noexcept;
    ~VectorObject();
    bool operator==(const VectorObject& o) const;
};

/// A dictionary (0x11): keys of any type, in the order read.
struct Dictionary {
    std::vector<Entry> entries;
    bool weakKeys = false;
    Dictionary();
    /// Copy and move, defined where Member and Entry are complete.
    Dictionary(const Dictionary&);
    Dictionary(Dictionary&&) noexcept;
    Dictionary& operator=(const Dictionary&);
    Dictionary& operator=(Dictionary&&) noexcept;
    ~Dictionary();
    bool operator==(const Dictionary& o) const;
};

/// One AMF3 value. Numbers are held as doubles: an AMF3 integer is always exactly representable.
class Value {
public:
    /// The kinds of value, in the order of mData's alternatives.
    enum class Type {
        Undefined, Null, Boolean, Number, String, Date, Array, Object, ByteArray, Xml,
        VectorInt, VectorUint, VectorDouble, VectorObject, Dictionary
    };

    /// Null.
    Value();
    /// Implicit from every kind of payload, so that records read as literals:
    /// Object{{"numOfRows", 12}, {"soundIsOn", true}}.
    Value(std::nullptr_t);
    Value(Undefined);
    Value(bool b);
    /// Any number (ints, sizes, doubles).
    template <class T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Value(T number) : mData(static_cast<double>(number)) {}
    /// Texts (never converted to a boolean).
    Value(const char* text);
    Value(std::string text);
    Value(std::string_view text);
    Value(amf3::Date date);
    Value(amf3::Array array);
    Value(amf3::Object object);
    Value(amf3::ByteArray bytes);
    Value(amf3::Xml xml);
    Value(amf3::VectorInt v);
    Value(amf3::VectorUint v);
    Value(amf3::VectorDouble v);
    Value(amf3::VectorObject v);
    Value(amf3::Dictionary d);
    /// Deep copies; defined where Member and Entry are complete.
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    /// The undefined value.
    static Value undefined() { return Value(Undefined{}); }
    /// A dense array of texts.
    static Value strings(const std::vector<std::string>& texts);

    /// The kind of payload; the tests below check for one kind each.
    Type type() const { return static_cast<Type>(mData.index()); }
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    /// Null or undefined: "none".
    bool isNone() const { return isNull() || isUndefined(); }
    bool isBool() const { return type() == Type::Boolean; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    /// Truth as ActionScript's Boolean() gives it: none, false, 0, NaN and "" are false.
    bool asBool() const;
    /// The number (a boolean gives 0 or 1), otherwise `fallback`.
    double asNumber(double fallback = 0) const;
    /// The number truncated toward zero and clamped to int, otherwise `fallback` (NaN too).
    int asInt(int fallback = 0) const;
    /// The text, or an empty text for any other type.
    const std::string& asString() const;
    /// The dense part's texts (other elements are skipped); empty unless an array.
    std::vector<std::string> asStrings() const;

    /// The payload of type T, or nullptr when the value holds another type.
    template <class T>
    const T* getIf() const { return std::get_if<T>(&mData); }
    template <class T>
    T* getIf() { return std::get_if<T>(&mData); }
    /// The array or object payload, or nullptr.
    const amf3::Array* array() const { return getIf<amf3::Array>(); }
    amf3::Array* array() { return getIf<amf3::Array>(); }
    const amf3::Object* object() const { return getIf<amf3::Object>(); }
    amf3::Object* object() { return getIf<amf3::Object>(); }

    /// The same value: same type and content; numbers compare NaN equal to NaN and 0 unequal
    /// to -0; object members compare regardless of order.
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    /// A JSON-like text of the value, for diagnostics.
    std::string describe() const;

private:
    std::variant<Undefined, std::nullptr_t, bool, double, std::string, amf3::Date, amf3::Array,
                 amf3::Object, amf3::ByteArray, amf3::Xml, amf3::VectorInt, amf3::VectorUint,
                 amf3::VectorDouble, amf3::VectorObject, amf3::Dictionary>
        mData;
};

/// A named value of an object or of an array's associative part.
struct Member {
    std::string name;
    Value value;
    bool operator==(const Member& o) const { return name == o.name && value == o.value; }
};

/// A key/value pair of a dictionary.
struct Entry {
    Value key;
    Value value;
    bool operator==(const Entry& o) const { return key == o.key && value == o.value; }
};

/// Gives the same value as Value::operator== for two numbers.
bool sameNumber(double a, double b);

/// Lets GoogleTest and other diagnostics print a value.
std::ostream& operator<<(std::ostream& os, const Value& v);

}  // namespace amf3
