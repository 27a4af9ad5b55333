// Paints and drawing elements of library shapes (private to the loader).
#pragma once

#include "platform/assets/AssetElement.h"
#include "platform/display/Graphics.h"

namespace platform::loader {

/// A resolved paint: nothing, a colour with opacity, or a named gradient.
struct Paint {
    enum class Kind { None, Solid, Gradient } kind = Kind::None;
    uint32_t rgb = 0;
    double alpha = 1;
    const Definition* gradient = nullptr;  ///< a named <linear>/<radial>
};

/// A soft shadow drawn as widening translucent copies of a shape.
struct ShadowSpec {
    uint32_t rgb = 0;
    double alpha = 0.18, dx = 0, dy = 4, blur = 10;
    int steps = 3;
};

/// A paint value: "none", "#RGB", "#RRGGBB", "#RRGGBBAA" or "@name" of a colour or gradient.
Paint resolvePaint(const Elem& e, const AttrRef& a, const Ctx& ctx);
/// A plain colour attribute (no gradient); `fallback` when it is absent.
Paint resolveColor(const Elem& e, std::string_view name, uint32_t fallback);
/// A <linear> or <radial> element as a fill over `box`.
Fill gradientFill(const Elem& g, const Rectangle& box, double opacity);
/// A <shadow> element.
ShadowSpec parseShadow(const Elem& s);
/// Draws one drawing element (rect, circle, ellipse, line, polygon, path) into `g`.
void drawPrimitive(const Elem& e, Graphics& g);

}  // namespace platform::loader
