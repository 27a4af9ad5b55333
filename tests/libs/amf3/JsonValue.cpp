// Test helper: a small JSON parser that yields amf3 values (numbers as doubles, tags resolved).
#include "JsonValue.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

namespace amf3::test {

namespace {

// A recursive-descent parser that reads the text from left to right through one shared cursor,
// mPos. document() asks value() for one whole value, and value() calls itself for array elements
// and object members and text() for strings and keys. Each finished non-empty object passes
// through tagged(), which may swap it for the special value it stands for, so inner tags are
// resolved before outer ones. Errors leave through fail(), which throws, so no partial value is
// returned.
class Parser {
public:
    explicit Parser(std::string_view text) : mText(text) {}

    Value document() {
        Value v = value();
        skipSpace();
        if (mPos != mText.size()) fail("trailing text");
        return v;
    }

private:
    // The position is wherever the cursor stands at the failure, which can be after characters
    // already consumed.
    [[noreturn]] void fail(const std::string& what) {
        throw std::runtime_error("json: " + what + " at " + std::to_string(mPos));
    }
    void skipSpace() {
        while (mPos < mText.size() && std::string_view(" \t\r\n").find(mText[mPos]) != std::string_view::npos) ++mPos;
    }
    // Skips white space first, so callers may use it between tokens but not inside a string. A
    // returned character is not consumed, and mPos is a valid index afterwards.
    char peek() {
        skipSpace();
        if (mPos >= mText.size()) fail("unexpected end");
        return mText[mPos];
    }
    void expect(char c) {
        if (peek() != c) fail(std::string("expected ") + c);
        ++mPos;
    }
    // Moves the cursor only on a full match, so a failed try can be followed by another. It skips
    // no white space itself; value() has done so through peek().
    bool literal(std::string_view word) {
        if (mText.substr(mPos, word.size()) != word) return false;
        mPos += word.size();
        return true;
    }

    // Splits the code point into six-bit groups behind a length-marking lead byte. For example
    // 0x20AC takes three bytes: 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C, giving E2 82 AC.
    static void appendUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    std::uint32_t hex4() {
        if (mPos + 4 > mText.size()) fail("short \\u escape");
        std::uint32_t cp = std::stoul(std::string(mText.substr(mPos, 4)), nullptr, 16);
        mPos += 4;
        return cp;
    }

    std::string text() {
        // The opening quote may follow white space, but from here on characters are read raw, so
        // spaces inside the string are kept.
        expect('"');
        std::string out;
        for (;;) {
            if (mPos >= mText.size()) fail("unterminated string");
            char c = mText[mPos++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (mPos >= mText.size()) fail("unterminated escape");
            char e = mText[mPos++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    std::uint32_t cp = hex4();
                    if (cp >= 0xD800 && cp < 0xDC00 && literal("\\u")) {
                        std::uint32_t low = hex4();
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(out, cp);
                    break;
                }
                // Quote, backslash and slash stand for themselves after a backslash.
                default: out += e;
            }
        }
    }

    Value tagged(Object&& o) {
        // A tag is an object with exactly one member; with a second member beside it, "$date" is
        // an ordinary name.
        if (o.members.size() != 1) return Value(std::move(o));
        const Member& m = o.members.front();
        // The name alone decides here; the member's value is ignored.
        if (m.name == "$undefined") return Value::undefined();
        if (m.name == "$date") return Value(Date{m.value.asNumber()});
        if (m.name == "$double") {
            const std::string& s = m.value.asString();
            if (s == "NaN") return Value(std::numeric_limits<double>::quiet_NaN());
            if (s == "-0") return Value(-0.0);
            if (s == "Infinity") return Value(std::numeric_limits<double>::infinity());
            if (s == "-Infinity") return Value(-std::numeric_limits<double>::infinity());
            if (m.value.isNumber()) return m.value;
            fail("unknown $double tag " + s);
        }
        // A single member with an ordinary name leaves the object as it was.
        return Value(std::move(o));
    }

    Value value() {
        char c = peek();
        if (c == '{') {
            ++mPos;
            Object o;
            if (peek() == '}') {
                ++mPos;
                return Value(std::move(o));
            }
            for (;;) {
                // A comma must be followed by another key, so a trailing comma fails on the
                // missing quote.
                std::string key = text();
                expect(':');
                Value v = value();
                // Members are appended in text order, and a repeated key is not merged.
                o.members.push_back(Member{std::move(key), std::move(v)});
                if (peek() == ',') {
                    ++mPos;
                    continue;
                }
                expect('}');
                return tagged(std::move(o));
            }
        }
        if (c == '[') {
            ++mPos;
            Array a;
            if (peek() == ']') {
                ++mPos;
                return Value(std::move(a));
            }
            for (;;) {
                a.dense.push_back(value());
                if (peek() == ',') {
                    ++mPos;
                    continue;
                }
                expect(']');
                return Value(std::move(a));
            }
        }
        if (c == '"') return Value(text());
        if (literal("true")) return Value(true);
        if (literal("false")) return Value(false);
        if (literal("null")) return Value(nullptr);
        std::size_t start = mPos;
        while (mPos < mText.size() && std::string_view("+-0123456789.eE").find(mText[mPos]) != std::string_view::npos) ++mPos;
        if (start == mPos) fail("unexpected character");
        // strtod needs a terminated string, which a view into the middle of the text is not, hence
        // the copy.
        return Value(std::strtod(std::string(mText.substr(start, mPos - start)).c_str(), nullptr));
    }

    std::string_view mText;
    std::size_t mPos = 0;
};

}  // namespace

Value parseJson(std::string_view text) { return Parser(text).document(); }

}  // namespace amf3::test
