// Reads library files into templates: attributes, styles, paints, shapes, nodes, timelines.
//
// Sections:
//   1. Values: numbers, flags, paths
//   2. Elements with their styles (Elem)
//   3. Paints: colours and gradients
//   4. Shapes and their primitives
//   5. Nodes: text, bitmap, instance, clip, sprite
//   6. Timelines
//   7. Library files: definitions, sounds, templates
//   8. Reference checks across templates
#include "platform/assets/AssetLoader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <set>
#include <span>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/TemplateTimeline.h"

namespace platform {

namespace {

constexpr int MAX_FRAMES = 10000;
constexpr int MAX_REFERENCE_DEPTH = 16;

using Names = std::span<const std::string_view>;

constexpr std::array<std::string_view, 10> COMMON_ATTRS = {
    "name", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "visible", "mouseEnabled"};
constexpr std::array<std::string_view, 14> TEXT_ATTRS = {
    "w", "h", "font", "size", "weight", "color", "align", "valign", "wrap", "multiline", "type", "maxChars",
    "letterSpacing", "leading"};
constexpr std::array<std::string_view, 5> PAINT_ATTRS = {"fill", "stroke", "strokeWidth", "opacity", "shadow"};

// ============================================================================================
// 1. Values: numbers, flags, paths
// ============================================================================================

std::string_view trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

/// A finite number in plain decimal or exponent notation, or nullopt.
std::optional<double> toNumber(std::string_view s) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

/// Reads the numbers of a list ("1,2 3 -4") one at a time.
class NumberReader {
public:
    explicit NumberReader(std::string_view s) : mS(s) {}
    void skipSeparators() {
        while (mPos < mS.size() && (mS[mPos] == ' ' || mS[mPos] == ',' || mS[mPos] == '\t' || mS[mPos] == '\n' ||
                                    mS[mPos] == '\r'))
            ++mPos;
    }
    bool atEnd() { skipSeparators(); return mPos >= mS.size(); }
    char peek() { skipSeparators(); return mPos < mS.size() ? mS[mPos] : '\0'; }
    char take() { skipSeparators(); return mPos < mS.size() ? mS[mPos++] : '\0'; }
    std::optional<double> number() {
        skipSeparators();
        size_t start = mPos;
        if (mPos < mS.size() && mS[mPos] == '+') ++mPos;
        double v = 0;
        auto [end, ec] = std::from_chars(mS.data() + mPos, mS.data() + mS.size(), v);
        if (ec != std::errc() || !std::isfinite(v)) { mPos = start; return std::nullopt; }
        mPos = size_t(end - mS.data());
        return v;
    }

private:
    std::string_view mS;
    size_t mPos = 0;
};

/// True for a relative path that stays inside its folder.
bool isInsideFolder(const std::string& file) {
    std::filesystem::path p(file);
    if (file.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

bool isFrameNumber(std::string_view s) {
    return !s.empty() && s.size() < 9 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// ============================================================================================
// 2. Elements with their styles
// ============================================================================================

struct Ctx {
    const LibraryContents& lib;
    std::filesystem::path baseDir;
};

/// One attribute and the file it was written in (an element's own file, or a style's).
struct AttrRef {
    const RawAttribute* attr = nullptr;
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
            if (mStyles.size() >= MAX_REFERENCE_DEPTH)
                throw AssetError(*currentFile, s->line, "style chain too long or circular at '" + s->value + "'");
            auto it = ctx.lib.definitions.find(s->value);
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
    [[noreturn]] void failAt(const AttrRef& a, const std::string& message) const {
        throw AssetError(*a.file, a.attr->line, "<" + mE.tag + "> " + a.attr->name + "=\"" + a.attr->value + "\": " + message);
    }

    AttrRef find(std::string_view name) const {
        if (auto* a = mE.attribute(name)) return {a, &mFile};
        if (name == "name" || name == "style") return {};  // a style's own name is not inherited
        for (const Definition* s : mStyles)
            if (auto* a = s->element.attribute(name)) return {a, &s->file};
        return {};
    }
    bool has(std::string_view name) const { return bool(find(name)); }

    std::string str(std::string_view name, const std::string& fallback = "") const {
        auto a = find(name);
        return a ? a.attr->value : fallback;
    }
    std::string required(std::string_view name) const {
        auto a = find(name);
        if (!a || a.attr->value.empty()) fail("needs a '" + std::string(name) + "' attribute");
        return a.attr->value;
    }
    std::optional<double> optNum(std::string_view name, double lo = -1e12, double hi = 1e12) const {
        auto a = find(name);
        if (!a) return std::nullopt;
        auto v = toNumber(a.attr->value);
        if (!v) failAt(a, "not a number");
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
        if (!v || *v != std::floor(*v)) failAt(a, "not a whole number");
        if (*v < lo || *v > hi) failAt(a, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
        return int(*v);
    }
    std::optional<bool> optFlag(std::string_view name) const {
        auto a = find(name);
        if (!a) return std::nullopt;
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
            if (a.attr->value == c) return i;
            list += (i ? ", " : "") + std::string(c);
            ++i;
        }
        failAt(a, "must be one of " + list);
    }

    /// Refuses attributes written on the element itself that are not in the lists (typos).
    void allow(Names a, Names b = {}, Names c = {}) const {
        for (const auto& attr : mE.attributes) {
            if (attr.name == "style") continue;
            auto in = [&](Names n) { return std::find(n.begin(), n.end(), attr.name) != n.end(); };
            if (!in(a) && !in(b) && !in(c))
                throw AssetError(mFile, attr.line, "<" + mE.tag + ">: unknown attribute '" + attr.name + "'");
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
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, ec == std::errc() ? p : buf);
    }
    const RawElement& mE;
    const std::string& mFile;
    const Ctx& mCtx;
    std::vector<const Definition*> mStyles;
};

// ============================================================================================
// 3. Paints: colours and gradients
// ============================================================================================

struct Paint {
    enum class Kind { None, Solid, Gradient } kind = Kind::None;
    uint32_t rgb = 0;
    double alpha = 1;
    const Definition* gradient = nullptr;  ///< a named <linear>/<radial>
};

std::optional<Paint> parseHex(std::string_view v) {
    if (v.size() < 2 || v[0] != '#') return std::nullopt;
    std::string_view h = v.substr(1);
    if (h.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) return std::nullopt;
    uint32_t n = 0;
    std::from_chars(h.data(), h.data() + h.size(), n, 16);
    Paint p;
    p.kind = Paint::Kind::Solid;
    switch (h.size()) {
        case 3: p.rgb = ((n >> 8 & 0xF) * 0x110000) | ((n >> 4 & 0xF) * 0x1100) | ((n & 0xF) * 0x11); break;
        case 6: p.rgb = n; break;
        case 8: p.rgb = n >> 8; p.alpha = double(n & 0xFF) / 255.0; break;
        default: return std::nullopt;
    }
    return p;
}

/// A paint value: "none", "#RGB", "#RRGGBB", "#RRGGBBAA" or "@name" of a colour or gradient.
/// Colour names may refer to other colour names; a chain that does not end is reported at
/// the attribute that starts it.
Paint resolvePaint(const Elem& e, const AttrRef& a, const Ctx& ctx) {
    AttrRef at = a;
    std::optional<Elem> defElem;
    for (int depth = 0;; ++depth) {
        const Elem& where = defElem ? *defElem : e;
        std::string_view v = trim(at.attr->value);
        if (v == "none") return {};
        if (auto hex = parseHex(v)) return *hex;
        if (v.size() < 2 || v[0] != '@') where.failAt(at, "not a colour (use #RRGGBB, #RRGGBBAA, @name or none)");
        if (depth > MAX_REFERENCE_DEPTH) e.failAt(a, "colour references too deep or circular");
        auto it = ctx.lib.definitions.find(std::string(v.substr(1)));
        if (it == ctx.lib.definitions.end()) where.failAt(at, "unknown colour or gradient");
        const Definition& def = *it->second;
        if (def.element.tag == "linear" || def.element.tag == "radial") {
            Paint p;
            p.kind = Paint::Kind::Gradient;
            p.gradient = &def;
            return p;
        }
        if (def.element.tag != "color") where.failAt(at, "names a <" + def.element.tag + ">, not a colour");
        defElem.emplace(def.element, def.file, ctx);
        const RawAttribute* value = def.element.attribute("value");
        if (!value) defElem->fail("needs a 'value' attribute");
        at = {value, &def.file};
    }
}

/// A plain colour (no gradient); `fallback` when the attribute is absent.
Paint resolveColor(const Elem& e, std::string_view name, uint32_t fallback) {
    auto a = e.find(name);
    if (!a) return {Paint::Kind::Solid, fallback, 1, nullptr};
    Paint p = resolvePaint(e, a, e.ctx());
    if (p.kind != Paint::Kind::Solid) e.failAt(a, "needs a plain colour here");
    return p;
}

/// Builds a gradient fill over `box`. Coordinates are fractions of the box unless units="local".
Fill gradientFill(const Elem& g, const Rectangle& box, double opacity) {
    bool linear = g.tag() == "linear";
    static constexpr std::array<std::string_view, 10> attrs = {"name", "x0", "y0", "x1", "y1", "cx", "cy", "r",
                                                               "units", "from"};
    static constexpr std::array<std::string_view, 1> more = {"to"};
    g.allow(attrs, more);
    Fill f;
    f.kind = linear ? Fill::Kind::Linear : Fill::Kind::Radial;
    bool local = g.choice("units", {"box", "local"}, 0) == 1;
    auto px = [&](double v) { return local ? v : box.x + v * box.width; };
    auto py = [&](double v) { return local ? v : box.y + v * box.height; };
    if (linear) {
        if (g.has("cx") || g.has("cy") || g.has("r")) g.fail("a linear gradient takes x0, y0, x1, y1");
        f.x0 = px(g.num("x0", local ? 0 : 0.5));
        f.y0 = py(g.num("y0", 0));
        f.x1 = px(g.num("x1", local ? 0 : 0.5));
        f.y1 = py(g.num("y1", local ? 100 : 1));
    } else {
        if (g.has("x0") || g.has("y0") || g.has("x1") || g.has("y1")) g.fail("a radial gradient takes cx, cy, r");
        f.x0 = px(g.num("cx", local ? 0 : 0.5));
        f.y0 = py(g.num("cy", local ? 0 : 0.5));
        double r = g.num("r", local ? 50 : 0.5, 0);
        f.radius = local ? r : r * std::max(box.width, box.height);
    }
    bool fromTo = g.has("from") || g.has("to");
    if (fromTo) {
        if (!g.has("from") || !g.has("to")) g.fail("needs both 'from' and 'to'");
        if (!g.raw().children.empty()) g.fail("takes either from/to or <stop> elements, not both");
        for (auto [name, ratio] : {std::pair{"from", 0.0}, std::pair{"to", 1.0}}) {
            Paint c = resolveColor(g, name, 0);
            f.stops.push_back({ratio, c.rgb, c.alpha * opacity});
        }
    }
    double last = 0;
    for (const auto& s : g.raw().children) {
        Elem stop(s, g.file(), g.ctx());
        if (stop.tag() != "stop") stop.fail("only <stop> elements belong in a gradient");
        static constexpr std::array<std::string_view, 3> stopAttrs = {"at", "color", "opacity"};
        stop.allow(stopAttrs);
        stop.noChildren();
        double at = stop.optNum("at", 0, 1).value_or(f.stops.empty() ? 0 : 1);
        if (at < last) stop.fail("stops must be in increasing order of 'at'");
        last = at;
        if (!stop.has("color")) stop.fail("needs a 'color' attribute");
        Paint c = resolveColor(stop, "color", 0);
        f.stops.push_back({at, c.rgb, c.alpha * stop.num("opacity", 1, 0, 1) * opacity});
    }
    if (f.stops.size() < 2) g.fail("a gradient needs at least two stops (or from and to)");
    return f;
}

Fill gradientFromDefinition(const Definition& def, const Ctx& ctx, const Rectangle& box, double opacity) {
    Elem g(def.element, def.file, ctx);
    return gradientFill(g, box, opacity);
}

// ============================================================================================
// 4. Shapes and their primitives
// ============================================================================================

struct ShadowSpec {
    uint32_t rgb = 0;
    double alpha = 0.18, dx = 0, dy = 4, blur = 10;
    int steps = 3;
};

ShadowSpec parseShadow(const Elem& s) {
    static constexpr std::array<std::string_view, 7> attrs = {"name", "color", "opacity", "dx", "dy", "blur", "steps"};
    s.allow(attrs);
    s.noChildren();
    ShadowSpec sh;
    Paint c = resolveColor(s, "color", 0x000000);
    sh.rgb = c.rgb;
    sh.alpha = c.alpha * s.num("opacity", 0.18, 0, 1);
    sh.dx = s.num("dx", 0);
    sh.dy = s.num("dy", 4);
    sh.blur = s.num("blur", 10, 0, 1000);
    sh.steps = s.integer("steps", 3, 1, 8);
    return sh;
}

/// Path data in a small SVG subset: M, L, H, V, Q, Z and their relative lower-case forms.
std::vector<PathCommand> parsePathData(const Elem& e, const AttrRef& a) {
    NumberReader r(a.attr->value);
    std::vector<PathCommand> out;
    double cx = 0, cy = 0, sx = 0, sy = 0;
    char cmd = 0;
    auto need = [&]() {
        auto v = r.number();
        if (!v) e.failAt(a, std::string("missing or bad number after '") + cmd + "'");
        return *v;
    };
    while (!r.atEnd()) {
        char c = r.peek();
        if (std::isalpha(static_cast<unsigned char>(c))) {
            cmd = r.take();
            if (std::string_view("MLHVQZmlhvqz").find(cmd) == std::string_view::npos)
                e.failAt(a, std::string("unsupported path command '") + cmd + "' (use M L H V Q Z)");
            if (cmd == 'Z' || cmd == 'z') {
                if (out.empty()) e.failAt(a, "Z before any M");
                out.push_back({PathCommand::Op::Close, sx, sy});
                cx = sx, cy = sy;
            }
            continue;
        }
        if (cmd == 0) e.failAt(a, "path data must begin with M");
        bool rel = std::islower(static_cast<unsigned char>(cmd));
        double ox = rel ? cx : 0, oy = rel ? cy : 0;
        switch (std::toupper(static_cast<unsigned char>(cmd))) {
            case 'M': {
                double x = need() + ox, y = need() + oy;
                out.push_back({PathCommand::Op::MoveTo, x, y});
                cx = sx = x, cy = sy = y;
                cmd = rel ? 'l' : 'L';  // further pairs are lines, as in SVG
                break;
            }
            case 'L': {
                double x = need() + ox, y = need() + oy;
                out.push_back({PathCommand::Op::LineTo, x, y});
                cx = x, cy = y;
                break;
            }
            case 'H': cx = need() + ox; out.push_back({PathCommand::Op::LineTo, cx, cy}); break;
            case 'V': cy = need() + oy; out.push_back({PathCommand::Op::LineTo, cx, cy}); break;
            case 'Q': {
                double qx = need() + ox, qy = need() + oy, x = need() + ox, y = need() + oy;
                out.push_back({PathCommand::Op::CurveTo, x, y, qx, qy});
                cx = x, cy = y;
                break;
            }
            default: e.failAt(a, "numbers after Z need a new command");
        }
        if (out.front().op != PathCommand::Op::MoveTo) e.failAt(a, "path data must begin with M");
    }
    if (out.size() < 2) e.failAt(a, "path data draws nothing");
    return out;
}

std::vector<PathCommand> parsePoints(const Elem& e, const AttrRef& a) {
    NumberReader r(a.attr->value);
    std::vector<PathCommand> out;
    while (!r.atEnd()) {
        auto x = r.number();
        auto y = x ? r.number() : std::nullopt;
        if (!x || !y) e.failAt(a, "points must be pairs of numbers: \"x,y x,y ...\"");
        out.push_back({out.empty() ? PathCommand::Op::MoveTo : PathCommand::Op::LineTo, *x, *y});
    }
    if (out.size() < 3) e.failAt(a, "a polygon needs at least three points");
    out.push_back({PathCommand::Op::Close, out.front().x, out.front().y});
    return out;
}

Rectangle boundsOf(const std::vector<PathCommand>& cmds) {
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    for (const auto& c : cmds) {
        l = std::min({l, c.x, c.op == PathCommand::Op::CurveTo ? c.cx : c.x});
        t = std::min({t, c.y, c.op == PathCommand::Op::CurveTo ? c.cy : c.y});
        r = std::max({r, c.x, c.op == PathCommand::Op::CurveTo ? c.cx : c.x});
        b = std::max({b, c.y, c.op == PathCommand::Op::CurveTo ? c.cy : c.y});
    }
    return {l, t, r - l, b - t};
}

void replay(Graphics& g, const std::vector<PathCommand>& cmds) {
    double sx = 0, sy = 0;
    for (const auto& c : cmds) {
        switch (c.op) {
            case PathCommand::Op::MoveTo: g.moveTo(c.x, c.y); sx = c.x, sy = c.y; break;
            case PathCommand::Op::LineTo: g.lineTo(c.x, c.y); break;
            case PathCommand::Op::CurveTo: g.curveTo(c.cx, c.cy, c.x, c.y); break;
            case PathCommand::Op::Close: g.lineTo(sx, sy); break;
        }
    }
}

/// Draws one primitive (<rect>, <circle>, <ellipse>, <line>, <polygon>, <path>) into `g`.
void drawPrimitive(const Elem& e, Graphics& g) {
    const std::string& tag = e.tag();
    Rectangle box;
    double radius = 0;
    std::vector<PathCommand> cmds;
    // Draws the geometry grown by `grow` on every side and moved by (dx, dy) (for shadows).
    std::function<void(double, double, double)> geometry;
    bool hasArea = true, canShadow = true;

    if (tag == "rect") {
        static constexpr std::array<std::string_view, 5> a = {"x", "y", "w", "h", "radius"};
        e.allow(a, PAINT_ATTRS);
        box = {e.num("x", 0), e.num("y", 0), e.num("w", 0, 0), e.num("h", 0, 0)};
        if (!e.has("w") || !e.has("h")) e.fail("needs 'w' and 'h'");
        radius = std::min(e.num("radius", 0, 0), std::min(box.width, box.height) / 2);
        geometry = [box, radius, &g](double grow, double dx, double dy) {
            double rr = radius + grow;
            if (rr <= 0) g.drawRect(box.x - grow + dx, box.y - grow + dy, box.width + 2 * grow, box.height + 2 * grow);
            else g.drawRoundRect(box.x - grow + dx, box.y - grow + dy, box.width + 2 * grow, box.height + 2 * grow, rr);
        };
    } else if (tag == "circle" || tag == "ellipse") {
        static constexpr std::array<std::string_view, 3> c = {"cx", "cy", "r"};
        static constexpr std::array<std::string_view, 4> el = {"cx", "cy", "rx", "ry"};
        bool circle = tag == "circle";
        e.allow(circle ? Names(c) : Names(el), PAINT_ATTRS);
        double rx = circle ? e.num("r", 0, 0) : e.num("rx", 0, 0);
        double ry = circle ? rx : e.num("ry", 0, 0);
        if (circle ? !e.has("r") : (!e.has("rx") || !e.has("ry"))) e.fail(circle ? "needs 'r'" : "needs 'rx' and 'ry'");
        double cx = e.num("cx", 0), cy = e.num("cy", 0);
        box = {cx - rx, cy - ry, 2 * rx, 2 * ry};
        geometry = [box, &g](double grow, double dx, double dy) {
            g.drawEllipse(box.x - grow + dx, box.y - grow + dy, box.width + 2 * grow, box.height + 2 * grow);
        };
    } else if (tag == "line") {
        static constexpr std::array<std::string_view, 7> a = {"x1", "y1", "x2", "y2", "stroke", "strokeWidth", "opacity"};
        e.allow(a);
        cmds = {{PathCommand::Op::MoveTo, e.num("x1", 0), e.num("y1", 0)},
                {PathCommand::Op::LineTo, e.num("x2", 0), e.num("y2", 0)}};
        if (!e.has("stroke")) e.fail("a line needs a 'stroke'");
        hasArea = canShadow = false;
    } else if (tag == "polygon" || tag == "path") {
        static constexpr std::array<std::string_view, 1> p = {"points"};
        static constexpr std::array<std::string_view, 1> d = {"d"};
        bool polygon = tag == "polygon";
        e.allow(polygon ? Names(p) : Names(d), PAINT_ATTRS);
        auto a = e.find(polygon ? "points" : "d");
        if (!a) e.fail(polygon ? "needs 'points'" : "needs 'd'");
        cmds = polygon ? parsePoints(e, a) : parsePathData(e, a);
        canShadow = false;
    } else {
        e.fail("unknown drawing element (expected rect, circle, ellipse, line, polygon or path)");
    }
    if (!geometry) {
        box = boundsOf(cmds);
        geometry = [&cmds, &g](double, double, double) { replay(g, cmds); };
    }

    double opacity = e.num("opacity", 1, 0, 1);
    // Fill: an inline <linear>/<radial> child, or the fill attribute.
    Fill fill;
    const RawElement* inlineGradient = nullptr;
    for (const auto& c : e.raw().children) {
        if ((c.tag != "linear" && c.tag != "radial") || !hasArea || inlineGradient)
            throw AssetError(e.file(), c.line, "<" + tag + "> takes at most one <linear> or <radial> fill, found <" + c.tag + ">");
        inlineGradient = &c;
    }
    if (inlineGradient) {
        if (e.raw().attribute("fill")) e.fail("has both a fill attribute and a gradient element");
        Elem ge(*inlineGradient, e.file(), e.ctx());
        if (ge.has("name")) ge.fail("an inline gradient has no name");
        fill = gradientFill(ge, box, opacity);
    } else if (auto fa = e.find("fill"); fa && hasArea) {
        Paint p = resolvePaint(e, fa, e.ctx());
        if (p.kind == Paint::Kind::Solid) {
            fill.kind = Fill::Kind::Solid;
            fill.color = p.rgb;
            fill.alpha = p.alpha * opacity;
        } else if (p.kind == Paint::Kind::Gradient) {
            fill = gradientFromDefinition(*p.gradient, e.ctx(), box, opacity);
        }
    }
    Stroke stroke;
    if (e.has("stroke") && trim(e.str("stroke")) != "none") {
        Paint s = resolveColor(e, "stroke", 0);
        stroke.thickness = e.num("strokeWidth", 1, 0, 1000);
        stroke.color = s.rgb;
        stroke.alpha = s.alpha * opacity;
    }
    if (fill.kind == Fill::Kind::None && stroke.thickness <= 0) e.fail("draws nothing: give it a fill or a stroke");

    if (auto sa = e.find("shadow"); sa && trim(sa.attr->value) != "none") {
        if (!canShadow) e.failAt(sa, "shadows are drawn for rect, circle and ellipse only");
        std::string_view v = trim(sa.attr->value);
        auto it = v.size() > 1 && v[0] == '@' ? e.ctx().lib.definitions.find(std::string(v.substr(1)))
                                              : e.ctx().lib.definitions.end();
        if (it == e.ctx().lib.definitions.end() || it->second->element.tag != "shadow")
            e.failAt(sa, "needs @name of a <shadow> definition");
        ShadowSpec sh = parseShadow(Elem(it->second->element, it->second->file, e.ctx()));
        // Soft depth without blur: a few widening translucent copies, widest first.
        g.lineStyle(0);
        for (int i = sh.steps; i >= 1; --i) {
            g.beginFill(sh.rgb, sh.alpha / sh.steps);
            geometry(sh.blur * i / sh.steps / 2, sh.dx, sh.dy);
            g.endFill();
        }
    }

    if (stroke.thickness > 0) g.lineStyle(stroke.thickness, stroke.color, stroke.alpha);
    else g.lineStyle(0);
    if (fill.kind == Fill::Kind::Solid) g.beginFill(fill.color, fill.alpha);
    else if (fill.kind != Fill::Kind::None) g.beginGradientFill(fill);
    geometry(0, 0, 0);
    // Ends the path (stroke-only ones too) so that the next style starts a new one.
    g.endFill();
    g.lineStyle(0);
}

// ============================================================================================
// 5. Nodes: text, bitmap, instance, clip, sprite
// ============================================================================================

/// The display properties an element writes (the ones in `COMMON_ATTRS`, and more on request).
PropertySet parseProperties(const Elem& e, bool containers, bool text, bool frame) {
    PropertySet p;
    p.x = e.optNum("x");
    p.y = e.optNum("y");
    if (auto s = e.optNum("scale")) p.scaleX = p.scaleY = s;
    if (auto s = e.optNum("scaleX")) p.scaleX = s;
    if (auto s = e.optNum("scaleY")) p.scaleY = s;
    p.rotation = e.optNum("rotation");
    p.alpha = e.optNum("alpha", 0, 1);
    p.visible = e.optFlag("visible");
    p.mouseEnabled = e.optFlag("mouseEnabled");
    if (containers) p.mouseChildren = e.optFlag("mouseChildren");
    if (text && e.has("text")) p.text = e.str("text");
    if (text && e.has("color")) p.textColor = resolveColor(e, "color", 0).rgb;
    if (frame && e.has("frame")) {
        auto a = e.find("frame");
        std::string f(trim(a.attr->value));
        if (f.empty() || (isFrameNumber(f) && std::stoi(f) < 1)) e.failAt(a, "needs a frame number from 1 or a label");
        p.frame = f;
    }
    return p;
}

std::string nodeName(const Elem& e) {
    std::string n = e.str("name");
    if (n.find('/') != std::string::npos) e.fail("a name cannot contain '/' (paths use it)");
    return n;
}

/// Text content written between the tags: each line trimmed, blank first and last lines dropped.
std::string contentText(const std::string& raw) {
    std::vector<std::string_view> lines;
    std::string_view s = raw;
    for (size_t pos = 0;;) {
        size_t nl = s.find('\n', pos);
        lines.push_back(trim(s.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos)));
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + std::string(lines[i]);
    return out;
}

TextDef parseText(const Elem& e) {
    static constexpr std::array<std::string_view, 1> more = {"text"};
    e.allow(COMMON_ATTRS, TEXT_ATTRS, more);
    e.noChildren();
    TextDef t;
    t.format.font = e.str("font", t.format.font);
    t.format.size = e.num("size", t.format.size, 1, 1000);
    if (auto w = e.find("weight")) {
        const std::string& v = w.attr->value;
        if (v == "regular" || v == "normal") t.format.weight = 400;
        else if (v == "bold") t.format.weight = 700;
        else if (v == "black") t.format.weight = 900;
        else t.format.weight = e.integer("weight", 400, 100, 1000);
    }
    Paint c = resolveColor(e, "color", t.format.color);
    if (c.alpha != 1) e.fail("text colours are opaque; give the field an alpha instead");
    t.format.color = c.rgb;
    t.format.align = TextFormat::Align(e.choice("align", {"left", "center", "right"}, 0));
    t.format.valign = TextFormat::VAlign(e.choice("valign", {"top", "middle", "bottom"}, 0));
    t.format.letterSpacing = e.num("letterSpacing", 0);
    t.format.leading = e.num("leading", 0);
    t.boxW = e.num("w", t.boxW, 0, 1e6);
    t.boxH = e.num("h", std::ceil(t.format.size * 1.4), 0, 1e6);
    t.wordWrap = e.flag("wrap", false);
    t.multiline = e.flag("multiline", t.wordWrap);
    t.type = e.choice("type", {"dynamic", "input"}, 0) == 1 ? TextField::Type::Input : TextField::Type::Dynamic;
    t.maxChars = e.integer("maxChars", 0, 0, 1000000);
    if (e.raw().attribute("text") && e.raw().textLine) e.fail("give the text either as an attribute or as content");
    t.text = e.raw().attribute("text") ? e.str("text") : contentText(e.raw().text);
    return t;
}

BitmapDef parseBitmap(const Elem& e) {
    static constexpr std::array<std::string_view, 2> more = {"file", "smoothing"};
    e.allow(COMMON_ATTRS, more);
    e.noChildren();
    std::string file = e.required("file");
    if (!isInsideFolder(file)) e.fail("'" + file + "' must be a relative path inside the library folder");
    auto path = e.ctx().baseDir / file;
    auto data = BitmapData::fromPng(path.string());
    if (!data) e.fail("cannot read the PNG image '" + path.string() + "'");
    return {std::move(data), e.flag("smoothing", true)};
}

InstanceDef parseInstance(const Elem& e) {
    static constexpr std::array<std::string_view, 3> more = {"template", "mouseChildren", "frame"};
    e.allow(COMMON_ATTRS, more);
    InstanceDef d;
    d.templateName = e.required("template");
    for (const auto& c : e.raw().children) {
        Elem s(c, e.file(), e.ctx());
        if (s.tag() != "set") s.fail("only <set> elements belong in an <instance>");
        static constexpr std::array<std::string_view, 13> attrs = {
            "path", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "visible", "mouseEnabled",
            "mouseChildren", "text", "color"};
        static constexpr std::array<std::string_view, 1> frame = {"frame"};
        s.allow(attrs, frame);
        s.noChildren();
        d.overrides.push_back({s.required("path"), parseProperties(s, true, true, true), {e.file(), s.line()}});
    }
    return d;
}

void parseClipBody(const Elem& e, ClipDef& clip, bool timelineAllowed);

NodeDef parseNode(const RawElement& raw, const std::string& file, const Ctx& ctx) {
    Elem e(raw, file, ctx);
    NodeDef n;
    n.pos = {file, raw.line};
    n.name = nodeName(e);
    const std::string& tag = e.tag();
    if (tag == "shape") {
        e.allow(COMMON_ATTRS);
        ShapeDef s;
        for (const auto& c : raw.children) drawPrimitive(Elem(c, file, ctx), s.graphics);
        n.body = std::move(s);
        n.props = parseProperties(e, false, false, false);
    } else if (tag == "text") {
        n.body = parseText(e);
        n.props = parseProperties(e, false, false, false);
    } else if (tag == "bitmap") {
        n.body = parseBitmap(e);
        n.props = parseProperties(e, false, false, false);
    } else if (tag == "instance") {
        n.body = parseInstance(e);
        n.props = parseProperties(e, true, false, true);
    } else if (tag == "clip" || tag == "sprite") {
        bool sprite = tag == "sprite";
        static constexpr std::array<std::string_view, 2> clipAttrs = {"mouseChildren", "frame"};
        e.allow(COMMON_ATTRS, Names(clipAttrs).first(sprite ? 1 : 2));
        ClipDef c;
        c.sprite = sprite;
        parseClipBody(e, c, !sprite);
        n.props = parseProperties(e, true, false, !sprite);
        if (n.props.frame && !isFrameNumber(*n.props.frame)) {
            bool known = false;
            if (c.timeline)
                for (const auto& l : c.timeline->labels()) known = known || l.name == *n.props.frame;
            if (!known) e.fail("has no frame labelled '" + *n.props.frame + "'");
        }
        n.body = std::move(c);
    } else {
        e.fail("unknown element (expected shape, text, bitmap, instance, clip or sprite)");
    }
    return n;
}

// ============================================================================================
// 6. Timelines
// ============================================================================================

std::shared_ptr<const TemplateTimeline> parseTimeline(const Elem& t, const ClipDef& clip) {
    static constexpr std::array<std::string_view, 3> attrs = {"name", "frames", "loop"};
    t.allow(attrs);
    int total = t.integer("frames", 0, 1, MAX_FRAMES);
    std::vector<FrameLabel> labels;
    std::map<std::pair<std::string, TemplateTimeline::Property>, TemplateTimeline::Track> tracks;
    int lastFrame = 1;
    for (const auto& fr : t.raw().children) {
        Elem f(fr, t.file(), t.ctx());
        if (f.tag() != "frame") f.fail("only <frame> elements belong in a <timeline>");
        static constexpr std::array<std::string_view, 2> frameAttrs = {"n", "label"};
        f.allow(frameAttrs);
        if (!f.has("n")) f.fail("needs a frame number 'n'");
        int n = f.integer("n", 1, 1, total ? total : MAX_FRAMES);
        lastFrame = std::max(lastFrame, n);
        if (f.has("label")) {
            std::string label = f.required("label");
            for (const auto& l : labels)
                if (l.name == label) f.fail("the label '" + label + "' is already on frame " + std::to_string(l.frame));
            labels.push_back({label, n});
        }
        for (const auto& kr : fr.children) {
            Elem k(kr, t.file(), t.ctx());
            if (k.tag() != "key") k.fail("only <key> elements belong in a <frame>");
            static constexpr std::array<std::string_view, 10> keyAttrs = {
                "target", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "visible", "tween"};
            k.allow(keyAttrs);
            k.noChildren();
            std::string target = k.required("target");
            bool found = false;
            for (const auto& c : clip.children) found = found || c.name == target;
            if (!found) k.fail("no child named '" + target + "' to animate");
            PropertySet p = parseProperties(k, false, false, false);
            bool tween = k.flag("tween", true);
            using P = TemplateTimeline::Property;
            std::pair<P, std::optional<double>> values[] = {
                {P::X, p.x}, {P::Y, p.y}, {P::ScaleX, p.scaleX}, {P::ScaleY, p.scaleY}, {P::Rotation, p.rotation},
                {P::Alpha, p.alpha},
                {P::Visible, p.visible ? std::optional<double>(*p.visible ? 1 : 0) : std::nullopt}};
            bool any = false;
            for (auto& [prop, v] : values) {
                if (!v) continue;
                any = true;
                auto& track = tracks[{target, prop}];
                track.target = target;
                track.property = prop;
                for (const auto& key : track.keys)
                    if (key.frame == n) k.fail("'" + target + "' already has a key for this property on frame " + std::to_string(n));
                track.keys.push_back({n, *v, tween});
            }
            if (!any) k.fail("sets nothing (give x, y, scale, scaleX, scaleY, rotation, alpha or visible)");
        }
    }
    // A track without a key on frame 1 starts from the child as it is drawn, so a single key
    // later on means "move there from where it is".
    std::vector<TemplateTimeline::Track> list;
    for (auto& [key, track] : tracks) {
        bool hasFirst = false;
        for (const auto& k : track.keys) hasFirst = hasFirst || k.frame == 1;
        if (!hasFirst) {
            const NodeDef* child = nullptr;
            for (const auto& c : clip.children)
                if (c.name == track.target && !child) child = &c;
            const PropertySet& p = child->props;
            using P = TemplateTimeline::Property;
            double v = 0;
            switch (track.property) {
                case P::X: v = p.x.value_or(0); break;
                case P::Y: v = p.y.value_or(0); break;
                case P::ScaleX: v = p.scaleX.value_or(1); break;
                case P::ScaleY: v = p.scaleY.value_or(1); break;
                case P::Rotation: v = p.rotation.value_or(0); break;
                case P::Alpha: v = p.alpha.value_or(1); break;
                case P::Visible: v = p.visible.value_or(true) ? 1 : 0; break;
            }
            track.keys.insert(track.keys.begin(), {1, v, true});
        }
        list.push_back(std::move(track));
    }
    return std::make_shared<TemplateTimeline>(total ? total : lastFrame, std::move(labels), std::move(list),
                                              t.flag("loop", true));
}

void parseClipBody(const Elem& e, ClipDef& clip, bool timelineAllowed) {
    const RawElement* timeline = nullptr;
    for (const auto& c : e.raw().children) {
        if (c.tag == "timeline") {
            if (!timelineAllowed)
                throw AssetError(e.file(), c.line, "a <sprite> has no timeline (use <clip>)");
            if (timeline) throw AssetError(e.file(), c.line, "only one <timeline> per clip");
            timeline = &c;
            continue;
        }
        clip.children.push_back(parseNode(c, e.file(), e.ctx()));
    }
    if (!timeline) return;
    // <timeline use="name"/> takes a named timeline of the library (shared by similar clips).
    if (const RawAttribute* use = timeline->attribute("use")) {
        if (timeline->attributes.size() != 1 || !timeline->children.empty())
            throw AssetError(e.file(), timeline->line, "<timeline use=...> takes nothing else");
        auto it = e.ctx().lib.definitions.find(use->value);
        if (it == e.ctx().lib.definitions.end() || it->second->element.tag != "timeline")
            throw AssetError(e.file(), use->line, "<timeline>: unknown timeline '" + use->value + "'");
        try {
            clip.timeline = parseTimeline(Elem(it->second->element, it->second->file, e.ctx()), clip);
        } catch (const AssetError& err) {
            // The fault may lie with either side: name both places.
            std::string what = err.what();
            throw AssetError(e.file(), use->line, "<timeline use=\"" + use->value + "\">: " +
                                                      what.substr(what.find(": ") + 2) + " (at " + err.file + ":" +
                                                      std::to_string(err.line) + ")");
        }
        return;
    }
    if (timeline->attribute("name"))
        throw AssetError(e.file(), timeline->line, "a named <timeline> belongs directly in <library>");
    clip.timeline = parseTimeline(Elem(*timeline, e.file(), e.ctx()), clip);
}

// ============================================================================================
// 7. Library files: definitions, sounds, templates
// ============================================================================================

bool isDefinition(const std::string& tag) {
    return tag == "color" || tag == "linear" || tag == "radial" || tag == "shadow" || tag == "style" ||
           tag == "timeline";
}

/// Parses a definition once with a unit box, so that mistakes show even when it is unused.
void checkDefinition(const Definition& def, const Ctx& ctx) {
    Elem e(def.element, def.file, ctx);
    const std::string& tag = def.element.tag;
    if (tag == "color") {
        static constexpr std::array<std::string_view, 2> attrs = {"name", "value"};
        e.allow(attrs);
        e.noChildren();
        if (!e.has("value")) e.fail("needs a 'value' attribute");
        resolveColor(e, "value", 0);
    } else if (tag == "linear" || tag == "radial") {
        gradientFill(e, {0, 0, 1, 1}, 1);
    } else if (tag == "shadow") {
        parseShadow(e);
    } else if (tag == "timeline") {
        // Checked where it is used: its targets are the children of the clip that uses it.
    } else {
        e.noChildren();  // a style is a bag of attributes; the style chain was resolved by Elem
    }
}

std::filesystem::path folderOf(const std::filesystem::path& dir) {
    // "a/b/" and "a/b" both name the folder a/b.
    return (dir / "").parent_path();
}

void loadSounds(const SourceFile& src, const Ctx& ctx, LibraryContents& into) {
    std::filesystem::path assetDir = folderOf(src.baseDir).parent_path();
    for (const auto& c : src.root.children) {
        if (c.tag != "sound") continue;
        Elem e(c, src.name, ctx);
        static constexpr std::array<std::string_view, 2> attrs = {"name", "file"};
        e.allow(attrs);
        e.noChildren();
        std::string name = e.required("name"), file = e.required("file");
        if (!isInsideFolder(file)) e.fail("'" + file + "' must be a relative path inside the asset folder");
        if (into.sounds.count(name)) e.fail("the sound '" + name + "' is defined twice");
        std::error_code ec;
        auto path = std::filesystem::absolute(assetDir / file, ec);
        into.sounds[name] = (ec ? assetDir / file : path).lexically_normal();
    }
}

void loadTemplates(const SourceFile& src, const Ctx& ctx, LibraryContents& into, std::vector<std::string>& added) {
    for (const auto& c : src.root.children) {
        if (c.tag != "template") continue;
        Elem e(c, src.name, ctx);
        static constexpr std::array<std::string_view, 1> attrs = {"name"};
        e.allow(attrs);
        auto def = std::make_shared<TemplateDef>();
        def->name = e.required("name");
        def->pos = {src.name, c.line};
        if (auto it = into.templates.find(def->name); it != into.templates.end())
            e.fail("the template '" + def->name + "' is already defined at " + it->second->pos.file + ":" +
                   std::to_string(it->second->pos.line));
        parseClipBody(e, def->root, true);
        into.templates[def->name] = def;
        added.push_back(def->name);
    }
}

// ============================================================================================
// 8. Reference checks across templates
// ============================================================================================

using TemplateMap = std::map<std::string, std::shared_ptr<const TemplateDef>>;

void forEachInstance(const ClipDef& clip, const std::function<void(const NodeDef&, const InstanceDef&)>& fn) {
    for (const auto& n : clip.children) {
        if (auto* inst = std::get_if<InstanceDef>(&n.body)) fn(n, *inst);
        else if (auto* c = std::get_if<ClipDef>(&n.body)) forEachInstance(*c, fn);
    }
}

void checkReferences(const TemplateMap& templates, const std::vector<std::string>& added) {
    // Every referenced template exists; no template contains itself; nesting stays bounded.
    enum class Mark { None, Open, Done };
    std::map<std::string, Mark> marks;
    std::map<std::string, int> heights;  // instance levels below each checked template
    std::function<int(const TemplateDef&, int)> visit = [&](const TemplateDef& t, int depth) {
        marks[t.name] = Mark::Open;
        int height = 0;
        forEachInstance(t.root, [&](const NodeDef& n, const InstanceDef& inst) {
            auto it = templates.find(inst.templateName);
            if (it == templates.end())
                throw AssetError(n.pos.file, n.pos.line, "<instance>: unknown template '" + inst.templateName + "'");
            Mark m = marks[inst.templateName];
            if (m == Mark::Open)
                throw AssetError(n.pos.file, n.pos.line, "<instance>: template '" + inst.templateName +
                                                             "' would contain itself (through '" + t.name + "')");
            int below = m == Mark::Done ? heights[inst.templateName] : 0;
            if (depth + 1 + below > MAX_TEMPLATE_NESTING)
                throw AssetError(n.pos.file, n.pos.line, "<instance>: templates nested more than " +
                                                             std::to_string(MAX_TEMPLATE_NESTING) + " deep");
            if (m == Mark::None) below = visit(*it->second, depth + 1);
            height = std::max(height, below + 1);
        });
        marks[t.name] = Mark::Done;
        heights[t.name] = height;
        return height;
    };
    for (const auto& name : added)
        if (marks[name] == Mark::None) visit(*templates.at(name), 0);

    // Overrides name existing descendants; instance frame labels exist.
    for (const auto& name : added) {
        forEachInstance(templates.at(name)->root, [&](const NodeDef& n, const InstanceDef& inst) {
            const TemplateDef& t = *templates.at(inst.templateName);
            if (n.props.frame && !isFrameNumber(*n.props.frame)) {
                bool known = false;
                if (t.root.timeline)
                    for (const auto& l : t.root.timeline->labels()) known = known || l.name == *n.props.frame;
                if (!known)
                    throw AssetError(n.pos.file, n.pos.line, "<instance>: template '" + t.name +
                                                                 "' has no frame labelled '" + *n.props.frame + "'");
            }
            for (const auto& set : inst.overrides) {
                const ClipDef* clip = &t.root;
                size_t start = 0;
                while (true) {
                    size_t slash = set.path.find('/', start);
                    std::string step = set.path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                    const NodeDef* child = clip ? findChildDef(*clip, step, templates) : nullptr;
                    if (!child)
                        throw AssetError(set.pos.file, set.pos.line, "<set>: template '" + t.name + "' has no child at '" +
                                                                         set.path + "'");
                    if (slash == std::string::npos) break;
                    clip = childrenOf(*child, templates);
                    start = slash + 1;
                }
            }
        });
    }
}

}  // namespace

const ClipDef* childrenOf(const NodeDef& node, const TemplateMap& templates) {
    if (auto* c = std::get_if<ClipDef>(&node.body)) return c;
    if (auto* inst = std::get_if<InstanceDef>(&node.body)) {
        auto it = templates.find(inst->templateName);
        return it == templates.end() ? nullptr : &it->second->root;
    }
    return nullptr;
}

const NodeDef* findChildDef(const ClipDef& clip, const std::string& name, const TemplateMap&) {
    for (const auto& c : clip.children)
        if (c.name == name && !name.empty()) return &c;
    return nullptr;
}

void loadSources(const std::vector<SourceFile>& files, LibraryContents& into) {
    // Pass 1: definitions of every file, so that a file may use another file's palette.
    for (const auto& src : files) {
        if (src.root.tag != "library")
            throw AssetError(src.name, src.root.line, "the root element must be <library>, not <" + src.root.tag + ">");
        if (!src.root.attributes.empty())
            throw AssetError(src.name, src.root.attributes.front().line, "<library> takes no attributes");
        if (src.root.textLine) throw AssetError(src.name, src.root.textLine, "unexpected text inside <library>");
        for (const auto& c : src.root.children) {
            if (c.tag == "sound" || c.tag == "template") continue;
            if (!isDefinition(c.tag))
                throw AssetError(src.name, c.line, "unknown element <" + c.tag +
                                                       "> (expected color, linear, radial, shadow, style, timeline, sound or template)");
            const RawAttribute* name = c.attribute("name");
            if (!name || name->value.empty()) throw AssetError(src.name, c.line, "<" + c.tag + "> needs a 'name' attribute");
            if (auto it = into.definitions.find(name->value); it != into.definitions.end())
                throw AssetError(src.name, c.line, "'" + name->value + "' is already defined at " + it->second->file + ":" +
                                                       std::to_string(it->second->element.line));
            into.definitions[name->value] = std::make_shared<Definition>(Definition{c, src.name});
        }
    }
    // Pass 2: check the definitions, then read sounds and templates.
    std::vector<std::string> added;
    for (const auto& src : files) {
        Ctx ctx{into, src.baseDir};
        for (const auto& c : src.root.children)
            if (isDefinition(c.tag)) checkDefinition(*into.definitions.at(c.attribute("name")->value), ctx);
        loadSounds(src, ctx, into);
        loadTemplates(src, ctx, into, added);
    }
    checkReferences(into.templates, added);
}

}  // namespace platform
