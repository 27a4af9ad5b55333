// Paints and drawing elements of library shapes: colours, gradients, shadows, primitives.
#include "platform/assets/AssetShapes.h"

#include <cctype>
#include <functional>

namespace platform::loader {

namespace {

/// Reads the numbers of a list ("1,2 3 -4") one at a time.
class NumberReader {
public:
    explicit NumberReader(std::string_view s) : mS(s) {}
    void skipSeparators() {
        while (mPos < mS.size() && (mS[mPos] == ' ' || mS[mPos] == ',' || mS[mPos] == '\t' || mS[mPos] == '\n' ||
                                    mS[mPos] == '\r'))
            ++mPos;
    }
    // Separators are skipped before the test, so text that ends in spaces or commas counts as
    // finished.
    bool atEnd() { skipSeparators(); return mPos >= mS.size(); }
    char peek() { skipSeparators(); return mPos < mS.size() ? mS[mPos] : '\0'; }
    char take() { skipSeparators(); return mPos < mS.size() ? mS[mPos++] : '\0'; }
    // Reads the longest number at the current position, so "3-4" gives 3 and then -4 with no
    // separator between them. On failure the position goes back to where the number would have
    // started, and the caller gets nullopt.
    std::optional<double> number() {
        skipSeparators();
        size_t start = mPos;
        // std::from_chars does not accept a leading plus sign, so it is stepped over here.
        if (mPos < mS.size() && mS[mPos] == '+') ++mPos;
        double v = 0;
        auto [end, ec] = std::from_chars(mS.data() + mPos, mS.data() + mS.size(), v);
        // std::from_chars reports an overflow through `ec` but accepts "inf" and "nan" as values;
        // the isfinite test keeps those out of the geometry.
        if (ec != std::errc() || !std::isfinite(v)) { mPos = start; return std::nullopt; }
        mPos = size_t(end - mS.data());
        return v;
    }

private:
    // Only a view: the attribute text must outlive the reader.
    std::string_view mS;
    size_t mPos = 0;
};

}  // namespace

// ---- Paints: colours and gradients ----

static std::optional<Paint> parseHex(std::string_view v) {
    // A nullopt from here only means "not a hex colour"; resolvePaint then goes on to try the text
    // as an @name.
    if (v.size() < 2 || v[0] != '#') return std::nullopt;
    std::string_view h = v.substr(1);
    // std::from_chars would stop at the first bad character and still report success, so the
    // digits are all checked beforehand. A string too long for 32 bits leaves `n` at 0, but the
    // switch on the length refuses it anyway.
    if (h.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) return std::nullopt;
    uint32_t n = 0;
    std::from_chars(h.data(), h.data() + h.size(), n, 16);
    Paint p;
    p.kind = Paint::Kind::Solid;
    switch (h.size()) {
        // Multiplying a digit by 0x11 doubles it, so each short digit fills a whole byte: #F80
        // becomes 0xFF8800.
        case 3: p.rgb = ((n >> 8 & 0xF) * 0x110000) | ((n >> 4 & 0xF) * 0x1100) | ((n & 0xF) * 0x11); break;
        case 6: p.rgb = n; break;
        // The last byte is alpha: #FF000080 gives rgb 0xFF0000 and alpha 128/255, about 0.5.
        case 8: p.rgb = n >> 8; p.alpha = double(n & 0xFF) / 255.0; break;
        default: return std::nullopt;
    }
    return p;
}

/// A paint value: "none", "#RGB", "#RRGGBB", "#RRGGBBAA" or "@name" of a colour or gradient.
/// Colour names may refer to other colour names; a chain that does not end is reported at
/// the attribute that starts it.
Paint resolvePaint(const Elem& e, const AttrRef& a, const Ctx& ctx) {
    // `at` is the attribute being read now and moves along the chain of names, while `a` stays the
    // one that started it.
    AttrRef at = a;
    std::optional<Elem> defElem;
    for (int depth = 0;; ++depth) {
        // Errors about a value are raised on the element that holds it: the user's element in the
        // first round, afterwards the definition reached last.
        const Elem& where = defElem ? *defElem : e;
        std::string_view v = trim(at.attr->value);
        if (v == "none") return {};
        if (auto hex = parseHex(v)) return *hex;
        if (v.size() < 2 || v[0] != '@') where.failAt(at, "not a colour (use #RRGGBB, #RRGGBBAA, @name or none)");
        // Tested only once the value is known to be another reference, so a chain that ends in a
        // literal colour is not refused for its last step. A circle such as a -> b -> a would
        // otherwise loop for ever.
        if (depth > MAX_REFERENCE_DEPTH) e.failAt(a, "colour references too deep or circular");
        auto it = ctx.lib.definitions.find(std::string(v.substr(1)));
        if (it == ctx.lib.definitions.end()) where.failAt(at, "unknown colour or gradient");
        const Definition& def = *it->second;
        if (def.element.tag == "linear" || def.element.tag == "radial") {
            Paint p;
            p.kind = Paint::Kind::Gradient;
            // Points at the library's own Definition without sharing ownership, so the paint must
            // not outlive that library entry. The gradient is not built here because its
            // coordinates depend on the box of the shape that uses it.
            p.gradient = &def;
            return p;
        }
        if (def.element.tag != "color") where.failAt(at, "names a <" + def.element.tag + ">, not a colour");
        // Replaces the Elem that `where` may refer to, so `where` must not be used below this line
        // in the same round.
        defElem.emplace(def.element, def.file, ctx);
        const RawAttribute* value = def.element.attribute("value");
        if (!value) defElem->fail("needs a 'value' attribute");
        // The file travels with the attribute, since a definition may come from another file than
        // the element that uses it.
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
    // Any tag other than "linear" is handled as radial; callers must check the tag first.
    bool linear = g.tag() == "linear";
    static constexpr std::array<std::string_view, 10> attrs = {"name", "x0", "y0", "x1", "y1", "cx", "cy", "r",
                                                               "units", "from"};
    static constexpr std::array<std::string_view, 1> more = {"to"};
    g.allow(attrs, more);
    Fill f;
    f.kind = linear ? Fill::Kind::Linear : Fill::Kind::Radial;
    bool local = g.choice("units", {"box", "local"}, 0) == 1;
    // With box.x = 10 and box.width = 200, a value of 0.5 maps to 110; with local units the number
    // is used as it stands.
    auto px = [&](double v) { return local ? v : box.x + v * box.width; };
    auto py = [&](double v) { return local ? v : box.y + v * box.height; };
    if (linear) {
        if (g.has("cx") || g.has("cy") || g.has("r")) g.fail("a linear gradient takes x0, y0, x1, y1");
        // With no coordinates given, the gradient runs straight down: from the middle of the top
        // edge to the middle of the bottom edge of the box, or from (0,0) to (0,100) in local
        // units.
        f.x0 = px(g.num("x0", local ? 0 : 0.5));
        f.y0 = py(g.num("y0", 0));
        f.x1 = px(g.num("x1", local ? 0 : 0.5));
        f.y1 = py(g.num("y1", local ? 100 : 1));
    } else {
        if (g.has("x0") || g.has("y0") || g.has("x1") || g.has("y1")) g.fail("a radial gradient takes cx, cy, r");
        f.x0 = px(g.num("cx", local ? 0 : 0.5));
        f.y0 = py(g.num("cy", local ? 0 : 0.5));
        double r = g.num("r", local ? 50 : 0.5, 0);
        // One radius serves both directions, so the gradient stays circular in an oblong box. It
        // is scaled by the longer side: 0.5 in a 200 by 100 box gives 100.
        f.radius = local ? r : r * std::max(box.width, box.height);
    }
    bool fromTo = g.has("from") || g.has("to");
    if (fromTo) {
        if (!g.has("from") || !g.has("to")) g.fail("needs both 'from' and 'to'");
        if (!g.raw().children.empty()) g.fail("takes either from/to or <stop> elements, not both");
        // The short form becomes two ordinary stops at 0 and 1. The loop over child elements then
        // adds nothing, because children were refused above.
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
        // Without 'at', the first stop sits at 0 and any later one at 1, so two bare stops span
        // the whole gradient.
        double at = stop.optNum("at", 0, 1).value_or(f.stops.empty() ? 0 : 1);
        // Equal positions are allowed, which gives a hard edge between two colours.
        if (at < last) stop.fail("stops must be in increasing order of 'at'");
        last = at;
        if (!stop.has("color")) stop.fail("needs a 'color' attribute");
        Paint c = resolveColor(stop, "color", 0);
        // Three factors multiply: the colour's own alpha, the stop's opacity and the shape's
        // opacity. For example 0.5 * 0.5 * 0.8 = 0.2.
        f.stops.push_back({at, c.rgb, c.alpha * stop.num("opacity", 1, 0, 1) * opacity});
    }
    if (f.stops.size() < 2) g.fail("a gradient needs at least two stops (or from and to)");
    return f;
}

static Fill gradientFromDefinition(const Definition& def, const Ctx& ctx, const Rectangle& box, double opacity) {
    // Built with the definition's own file, so a mistake inside the gradient is reported there and
    // not at the shape using it.
    Elem g(def.element, def.file, ctx);
    return gradientFill(g, box, opacity);
}

// ---- Shapes and their primitives ----


ShadowSpec parseShadow(const Elem& s) {
    static constexpr std::array<std::string_view, 7> attrs = {"name", "color", "opacity", "dx", "dy", "blur", "steps"};
    s.allow(attrs);
    s.noChildren();
    ShadowSpec sh;
    Paint c = resolveColor(s, "color", 0x000000);
    sh.rgb = c.rgb;
    // This is the strength of the whole shadow; drawPrimitive divides it among the copies it
    // draws.
    sh.alpha = c.alpha * s.num("opacity", 0.18, 0, 1);
    sh.dx = s.num("dx", 0);
    sh.dy = s.num("dy", 4);
    sh.blur = s.num("blur", 10, 0, 1000);
    // Each step costs one more drawn copy of the shape. The lower limit of 1 also matters because
    // drawPrimitive divides by this number.
    sh.steps = s.integer("steps", 3, 1, 8);
    return sh;
}

/// Path data in a small SVG subset: M, L, H, V, Q, Z and their relative lower-case forms.
static std::vector<PathCommand> parsePathData(const Elem& e, const AttrRef& a) {
    NumberReader r(a.attr->value);
    std::vector<PathCommand> out;
    // (cx, cy) is the current point, from which relative commands count; (sx, sy) is the start of
    // the current subpath, to which Z returns.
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
            // The letter stays in force until the next one, so "L 1 2 3 4" draws two lines.
            cmd = r.take();
            if (std::string_view("MLHVQZmlhvqz").find(cmd) == std::string_view::npos)
                e.failAt(a, std::string("unsupported path command '") + cmd + "' (use M L H V Q Z)");
            if (cmd == 'Z' || cmd == 'z') {
                if (out.empty()) e.failAt(a, "Z before any M");
                out.push_back({PathCommand::Op::Close, sx, sy});
                // Relative commands after Z count from the start of the closed subpath, not from
                // its last corner.
                cx = sx, cy = sy;
            }
            continue;
        }
        if (cmd == 0) e.failAt(a, "path data must begin with M");
        bool rel = std::islower(static_cast<unsigned char>(cmd));
        double ox = rel ? cx : 0, oy = rel ? cy : 0;
        switch (std::toupper(static_cast<unsigned char>(cmd))) {
            case 'M': {
                // Declarators are evaluated left to right, so x is read before y. Moving both
                // need() calls into the arguments of one function call would lose that order.
                double x = need() + ox, y = need() + oy;
                out.push_back({PathCommand::Op::MoveTo, x, y});
                cx = sx = x, cy = sy = y;
                // For example "m 10 10 5 0" gives a move to (10,10) and then a line to (15,10).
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
                // The control point and the end point are both relative to the point before the
                // curve, so the current point is updated only afterwards.
                double qx = need() + ox, qy = need() + oy, x = need() + ox, y = need() + oy;
                out.push_back({PathCommand::Op::CurveTo, x, y, qx, qy});
                cx = x, cy = y;
                break;
            }
            // Z takes no numbers and, unlike the other commands, cannot be repeated by them.
            default: e.failAt(a, "numbers after Z need a new command");
        }
        // Every case above that gets here has added a command, so front() exists. This catches
        // paths that open with another valid command, such as "L 5 5".
        if (out.front().op != PathCommand::Op::MoveTo) e.failAt(a, "path data must begin with M");
    }
    if (out.size() < 2) e.failAt(a, "path data draws nothing");
    return out;
}

static std::vector<PathCommand> parsePoints(const Elem& e, const AttrRef& a) {
    NumberReader r(a.attr->value);
    std::vector<PathCommand> out;
    while (!r.atEnd()) {
        auto x = r.number();
        // y is read only if x was found; an odd count of numbers therefore ends in the error
        // below.
        auto y = x ? r.number() : std::nullopt;
        if (!x || !y) e.failAt(a, "points must be pairs of numbers: \"x,y x,y ...\"");
        out.push_back({out.empty() ? PathCommand::Op::MoveTo : PathCommand::Op::LineTo, *x, *y});
    }
    if (out.size() < 3) e.failAt(a, "a polygon needs at least three points");
    // The explicit Close makes replay draw the last edge, so a stroke goes all the way round.
    out.push_back({PathCommand::Op::Close, out.front().x, out.front().y});
    return out;
}

static Rectangle boundsOf(const std::vector<PathCommand>& cmds) {
    // The start values lie beyond any sensible coordinate so that the first point replaces them.
    // The list must not be empty; the parsers and the line branch ensure at least two commands.
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    for (const auto& c : cmds) {
        // Control points are counted too, so the box contains the whole curve but may be larger:
        // from (0,0) to (10,0) with control (5,10), the box is 10 high though the curve only
        // reaches 5.
        l = std::min({l, c.x, c.op == PathCommand::Op::CurveTo ? c.cx : c.x});
        t = std::min({t, c.y, c.op == PathCommand::Op::CurveTo ? c.cy : c.y});
        r = std::max({r, c.x, c.op == PathCommand::Op::CurveTo ? c.cx : c.x});
        b = std::max({b, c.y, c.op == PathCommand::Op::CurveTo ? c.cy : c.y});
    }
    return {l, t, r - l, b - t};
}

static void replay(Graphics& g, const std::vector<PathCommand>& cmds) {
    double sx = 0, sy = 0;
    for (const auto& c : cmds) {
        switch (c.op) {
            case PathCommand::Op::MoveTo: g.moveTo(c.x, c.y); sx = c.x, sy = c.y; break;
            case PathCommand::Op::LineTo: g.lineTo(c.x, c.y); break;
            case PathCommand::Op::CurveTo: g.curveTo(c.cx, c.cy, c.x, c.y); break;
            // Closing is an ordinary line back to the latest MoveTo, which is why the start is
            // tracked here.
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
    // `hasArea` permits a fill; `canShadow` is true only where `geometry` honours its grow and
    // offset arguments.
    bool hasArea = true, canShadow = true;

    if (tag == "rect") {
        static constexpr std::array<std::string_view, 5> a = {"x", "y", "w", "h", "radius"};
        e.allow(a, PAINT_ATTRS);
        box = {e.num("x", 0), e.num("y", 0), e.num("w", 0, 0), e.num("h", 0, 0)};
        if (!e.has("w") || !e.has("h")) e.fail("needs 'w' and 'h'");
        // Limited to half the shorter side: a 100 by 20 rectangle with radius 50 gets 10.
        radius = std::min(e.num("radius", 0, 0), std::min(box.width, box.height) / 2);
        geometry = [box, radius, &g](double grow, double dx, double dy) {
            // The corner radius grows with the outline, so the shadow's corners stay concentric
            // with the shape's.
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
        // Without an area, a gradient child is refused further down as well.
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
        static constexpr std::array<std::string_view, 6> kinds = {"rect", "circle", "ellipse", "line", "polygon", "path"};
        e.fail("unknown drawing element (expected rect, circle, ellipse, line, polygon or path)" + suggestion(tag, {kinds}));
    }
    // Line, polygon and path reach this point with only `cmds` filled. Their box comes from the
    // points alone, without the stroke width, and a gradient fill is laid out over it.
    if (!geometry) {
        box = boundsOf(cmds);
        // Refers to the local `cmds`, so it may only be called before this function returns.
        geometry = [&cmds, &g](double, double, double) { replay(g, cmds); };
    }

    // Multiplied into the fill and the stroke; a shadow uses only the opacity from its own
    // definition.
    double opacity = e.num("opacity", 1, 0, 1);
    // Fill: an inline <linear>/<radial> child, or the fill attribute.
    Fill fill;
    const RawElement* inlineGradient = nullptr;
    for (const auto& c : e.raw().children) {
        // Refuses foreign tags, a second gradient and any child of a line, giving the line of the
        // offending child.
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
    // A strokeWidth of 0 counts as no stroke, so a <line> with that width ends here too.
    if (fill.kind == Fill::Kind::None && stroke.thickness <= 0) e.fail("draws nothing: give it a fill or a stroke");

    if (auto sa = e.find("shadow"); sa && trim(sa.attr->value) != "none") {
        if (!canShadow) e.failAt(sa, "shadows are drawn for rect, circle and ellipse only");
        std::string_view v = trim(sa.attr->value);
        // A value that is not of the form @name is mapped to end(), so it gets the same error as
        // an unknown name.
        auto it = v.size() > 1 && v[0] == '@' ? e.ctx().lib.definitions.find(std::string(v.substr(1)))
                                              : e.ctx().lib.definitions.end();
        if (it == e.ctx().lib.definitions.end() || it->second->element.tag != "shadow")
            e.failAt(sa, "needs @name of a <shadow> definition");
        ShadowSpec sh = parseShadow(Elem(it->second->element, it->second->file, e.ctx()));
        // Soft depth without blur: a few widening translucent copies, widest first.
        g.lineStyle(0);
        // With blur 10 and 3 steps the copies grow by 5, 3.3 and 1.7. Each has a third of the
        // alpha, and where they overlap they add up, so the shadow is strongest in the middle and
        // fades outwards.
        for (int i = sh.steps; i >= 1; --i) {
            g.beginFill(sh.rgb, sh.alpha / sh.steps);
            geometry(sh.blur * i / sh.steps / 2, sh.dx, sh.dy);
            g.endFill();
        }
    }

    // Set only after the shadow, which must lie beneath the shape and have no outline.
    if (stroke.thickness > 0) g.lineStyle(stroke.thickness, stroke.color, stroke.alpha);
    else g.lineStyle(0);
    if (fill.kind == Fill::Kind::Solid) g.beginFill(fill.color, fill.alpha);
    else if (fill.kind != Fill::Kind::None) g.beginGradientFill(fill);
    geometry(0, 0, 0);
    // Ends the path (stroke-only ones too) so that the next style starts a new one.
    g.endFill();
    // Clears the stroke so that it does not carry over to whatever is drawn next into the same
    // Graphics.
    g.lineStyle(0);
}

}  // namespace platform::loader
