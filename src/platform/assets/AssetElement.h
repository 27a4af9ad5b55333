// Typed, style-aware access to the attributes of library elements (private to the loader).
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/AssetLoader.h"

namespace platform::loader {

/// How far colour and style names may refer to one another.
constexpr int MAX_REFERENCE_DEPTH = 16;

using Names = std::span<const std::string_view>;

// Reads the attributes of a raw library element as text, numbers, flags or choices, and reports a
// bad value as an AssetError at the place it was written. An Elem follows its chain of styles
// once, at construction; its typed getters then go through find, which asks the element first and
// the styles after it, nearest first. Elem keeps references and pointers into the library, the
// file name and the context, so these must outlive it. Unknown attributes and children are refused
// only when the caller runs allow and noChildren.
constexpr std::array<std::string_view, 11> COMMON_ATTRS = {
    "name", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "visible", "mouseEnabled", "cacheAsBitmap"};
constexpr std::array<std::string_view, 5> PAINT_ATTRS = {"fill", "stroke", "strokeWidth", "opacity", "shadow"};

// ---- Values: numbers, flags, paths ----

using base::trim;

/// A finite number in plain decimal or exponent notation, or nullopt.
inline std::optional<double> toNumber(std::string_view s) {
    s = trim(s);
    // std::from_chars does not accept a leading plus sign.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end test refuses trailing text such as "12px". The finite test is needed because
    // from_chars also reads "inf" and "nan".
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

/// True for a relative path that stays inside its folder.
inline bool isInsideFolder(const std::string& file) {
    std::filesystem::path p(file);
    // On Windows "C:file" has a root name yet is not absolute, and "\file" has only a root
    // directory, so each form needs its own test.
    if (file.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole path parts are compared: "a/../b" is refused although it ends inside, while "a..b" is
    // an ordinary name.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

/// Edits (insert, delete, replace, swap of neighbours) between two words, case ignored.
inline size_t editDistance(std::string_view a, std::string_view b) {
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    };
    // d[i][j] is the number of edits between the first i letters of a and the first j of b. Row 0
    // and column 0 stand for an empty word.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            // Swapped neighbours cost one edit instead of two replacements, so "flil" is 1 away
            // from "fill".
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

/// The candidate nearest to a mistyped `word` (at most two edits away), or "". Names from SVG
/// and CSS that people write by habit lead to this format's names.
inline std::string_view nearest(std::string_view word, std::initializer_list<Names> lists) {
    // Each pair is the habitual spelling, then this format's name. Distance alone would miss
    // these: "height" is five edits from "h".
    static constexpr std::pair<std::string_view, std::string_view> HABITS[] = {
        {"width", "w"}, {"height", "h"}, {"stroke-width", "strokeWidth"}, {"font-size", "size"},
        {"font-family", "font"}, {"font-weight", "weight"}, {"text-align", "align"}, {"rx", "radius"},
        {"fill-opacity", "opacity"}, {"opacity", "alpha"}, {"id", "name"}};
    auto allowed = [&](std::string_view name) {
        for (Names list : lists)
            if (std::find(list.begin(), list.end(), name) != list.end()) return true;
        return false;
    };
    std::string_view best;
    // One more than the two edits allowed, as a candidate has to be strictly nearer.
    size_t bestDistance = 3;
    if (word.size() > 64) return best;  // no one mistypes that much
    auto consider = [&](std::string_view spelling, std::string_view meant) {
        size_t d = editDistance(word, spelling);
        // The second limit stops a short name from matching a word that shares nothing with it:
        // names of one or two letters allow one edit, longer ones two. On a tie the earlier
        // candidate stays.
        if (d < bestDistance && d < std::max<size_t>(spelling.size(), 2)) {
            best = meant;
            bestDistance = d;
        }
    };
    for (Names list : lists)
        for (std::string_view c : list) consider(c, c);
    // A habit counts only if its meaning is allowed here. "rx" is one edit from "x", but where
    // "radius" is allowed the exact habit wins with 0.
    for (const auto& [habit, meant] : HABITS)
        if (allowed(meant)) consider(habit, meant);
    return best;
}

/// " (did you mean 'x'?)" for a near miss, or "".
inline std::string suggestion(std::string_view word, std::initializer_list<Names> lists) {
    std::string_view n = nearest(word, lists);
    return n.empty() ? "" : " (did you mean '" + std::string(n) + "'?)";
}

inline bool isFrameNumber(std::string_view s) {
    // At most eight digits, so the largest value, 99999999, fits a 32-bit int. Signs, blanks and
    // points are refused.
    return !s.empty() && s.size() < 9 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// ---- Elements with their styles ----

struct Ctx {
    const LibraryContents& lib;
    std::filesystem::path baseDir;
    /// Reads a file beside the library file (SourceFile::readBeside); unset: from disk.
    std::function<std::optional<std::string>(const std::string& file)> readBeside;
};

/// One attribute and the file it was written in (an element's own file, or a style's).
struct AttrRef {
    const RawAttribute* attr = nullptr;
    // Set together with attr by find, so that a bad value inherited from a style is reported in
    // the style's file and not the element's.
    const std::string* file = nullptr;
    explicit operator bool() const { return attr != nullptr; }
};

/// An element with typed attribute access. Attributes not written on the element come from
/// its style (`style="name"`), whose own style is consulted next, and so on.
class Elem {
public:
    Elem(const RawElement& e, const std::string& file, const Ctx& ctx) : mE(e), mFile(file), mCtx(ctx) {
        if (e.textLine != 0 && e.tag != "text")
            throw AssetError(file, e.textLine, "unexpected text inside <" + e.tag + ">");
        const RawElement* current = &e;
        const std::string* currentFile = &file;
        while (const RawAttribute* s = current->attribute("style")) {
            // Tested before the lookup: 16 styles pass and a reference to a 17th throws. This is
            // also what ends a circular chain, which would otherwise never run out.
            if (mStyles.size() >= MAX_REFERENCE_DEPTH)
                throw AssetError(*currentFile, s->line, "style chain too long or circular at '" + s->value + "'");
            auto it = ctx.lib.definitions.find(s->value);
            // Definitions of other kinds share this map, so a name that is found must also belong
            // to a style.
            if (it == ctx.lib.definitions.end() || it->second->element.tag != "style")
                throw AssetError(*currentFile, s->line, "unknown style '" + s->value + "'");
            mStyles.push_back(it->second.get());
            current = &it->second->element;
            currentFile = &it->second->file;
        }
    }

    const RawElement& raw() const { return mE; }
    const std::string& tag() const { return mE.tag; }
    const std::string& file() const { return mFile; }
    const Ctx& ctx() const { return mCtx; }
    int line() const { return mE.line; }

    [[noreturn]] void fail(const std::string& message) const {
        throw AssetError(mFile, mE.line, "<" + mE.tag + ">: " + message);
    }
    // `a` must come from a find that succeeded, since both of its pointers are read untested.
    [[noreturn]] void failAt(const AttrRef& a, const std::string& message) const {
        throw AssetError(*a.file, a.attr->line, "<" + mE.tag + "> " + a.attr->name + "=\"" + a.attr->value + "\": " + message);
    }

    AttrRef find(std::string_view name) const {
        if (auto* a = mE.attribute(name)) return {a, &mFile};
        // A style reference is not inherited either, because the constructor has already followed
        // the chain.
        if (name == "name" || name == "style") return {};  // a style's own name is not inherited
        for (const Definition* s : mStyles)
            if (auto* a = s->element.attribute(name)) return {a, &s->file};
        return {};
    }
    bool has(std::string_view name) const { return bool(find(name)); }

    std::string str(std::string_view name, const std::string& fallback = "") const {
        auto a = find(name);
        // An attribute written as empty gives "", not the fallback.
        return a ? a.attr->value : fallback;
    }
    std::string required(std::string_view name) const {
        auto a = find(name);
        // An empty value counts as missing, also when it comes from a style.
        if (!a || a.attr->value.empty()) fail("needs a '" + std::string(name) + "' attribute");
        return a.attr->value;
    }
    std::optional<double> optNum(std::string_view name, double lo = -1e12, double hi = 1e12) const {
        auto a = find(name);
        if (!a) return std::nullopt;
        auto v = toNumber(a.attr->value);
        if (!v) failAt(a, "not a number");
        // Both bounds are allowed values. An absent attribute never gets here, so the fallback in
        // num is not range-checked.
        if (*v < lo || *v > hi) failAt(a, "must be between " + fmt(lo) + " and " + fmt(hi));
        return v;
    }
    double num(std::string_view name, double fallback, double lo = -1e12, double hi = 1e12) const {
        return optNum(name, lo, hi).value_or(fallback);
    }
    int integer(std::string_view name, int fallback, int lo, int hi) const {
        auto a = find(name);
        if (!a) return fallback;
        auto v = toNumber(a.attr->value);
        // Whole in value, not in spelling: "2.0" and "1e3" pass.
        if (!v || *v != std::floor(*v)) failAt(a, "not a whole number");
        // Has to precede the cast, as converting a double outside the range of int is undefined.
        if (*v < lo || *v > hi) failAt(a, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
        return int(*v);
    }
    std::optional<bool> optFlag(std::string_view name) const {
        auto a = find(name);
        if (!a) return std::nullopt;
        // The match is exact: "True" or a value with blanks around it is refused, whereas numbers
        // are trimmed first.
        if (a.attr->value == "true") return true;
        if (a.attr->value == "false") return false;
        failAt(a, "must be true or false");
    }
    bool flag(std::string_view name, bool fallback) const { return optFlag(name).value_or(fallback); }
    /// One of `choices` (the index), or `fallback` when the attribute is absent.
    int choice(std::string_view name, std::initializer_list<std::string_view> choices, int fallback) const {
        auto a = find(name);
        if (!a) return fallback;
        int i = 0;
        std::string list;
        for (auto c : choices) {
            // Callers get the position in `choices`, so reordering that list changes what the
            // result means.
            if (a.attr->value == c) return i;
            list += (i ? ", " : "") + std::string(c);
            ++i;
        }
        failAt(a, "must be one of " + list);
    }

    /// Refuses attributes written on the element itself that are not in the lists (typos).
    void allow(Names a, Names b = {}, Names c = {}) const {
        for (const auto& attr : mE.attributes) {
            // Accepted on every element, so callers need not put it in their lists.
            if (attr.name == "style") continue;
            auto in = [&](Names n) { return std::find(n.begin(), n.end(), attr.name) != n.end(); };
            if (!in(a) && !in(b) && !in(c))
                throw AssetError(mFile, attr.line, "<" + mE.tag + ">: unknown attribute '" + attr.name + "'" +
                                                       suggestion(attr.name, {a, b, c}));
        }
    }
    void noChildren() const {
        if (!mE.children.empty()) {
            const auto& c = mE.children.front();
            throw AssetError(mFile, c.line, "<" + mE.tag + "> takes no child elements (found <" + c.tag + ">)");
        }
    }

private:
    static std::string fmt(double v) {
        char buf[32];
        // Gives the shortest form that reads back the same, such as "0.5". It writes no
        // terminator, so the string is built from the two pointers.
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, ec == std::errc() ? p : buf);
    }
    const RawElement& mE;
    const std::string& mFile;
    const Ctx& mCtx;
    // Nearest style first, which is what lets a nearer style override a farther one.
    std::vector<const Definition*> mStyles;
};

}  // namespace platform::loader
