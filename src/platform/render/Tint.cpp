// The tint formula and its application to premultiplied pixels.
#include "platform/render/Tint.h"

#include <algorithm>
#include <cmath>

namespace platform {

uint8_t tintChannel(uint8_t v, uint8_t c, double strength) {
    double s = std::clamp(strength, 0.0, 1.0);
    double out = v * (1.0 - s) + std::round(c * s);
    return static_cast<uint8_t>(std::clamp(std::lround(out), 0L, 255L));
}

uint32_t tintColor(uint32_t argb, const Tint& tint) {
    uint32_t out = argb & 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        auto v = static_cast<uint8_t>(argb >> shift);
        auto c = static_cast<uint8_t>(tint.color >> shift);
        out |= static_cast<uint32_t>(tintChannel(v, c, tint.strength)) << shift;
    }
    return out;
}

void tintPixels(unsigned char* data, int width, int height, int stride, const Tint& tint) {
    // Returning early also spares faint pixels the rounding loss of a round trip through 8-bit
    // straight colour.
    if (tint.strength <= 0) return;
    // Every pixel of a tile has one of a handful of colours: a one-entry memo skips most of
    // the arithmetic.
    uint32_t lastIn = 0, lastOut = 0;
    bool haveLast = false;
    for (int y = 0; y < height; ++y) {
        // The stride counts bytes, so the offset is applied before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            if ((p >> 24) == 0) continue;
            if (!haveLast || p != lastIn) {
                lastIn = p;
                // Tinting needs straight colour: the tint's share isn't scaled by alpha, so on
                // premultiplied channels it could exceed the pixel's alpha.
                lastOut = premultiply(tintColor(unpremultiply(p), tint));
                haveLast = true;
            }
            row[x] = lastOut;
        }
    }
}

}  // namespace platform
