// Premultiplied alpha, as cairo keeps image pixels, and back.
#include "platform/display/PixelFormat.h"

#include <algorithm>

namespace platform {

uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    uint32_t out = a << 24;
    for (int shift : {16, 8, 0}) {
        uint32_t v = (p >> shift) & 0xFF;
        // Adding a / 2 rounds to nearest: v = 64 with a = 128 gives 128. A channel above its alpha
        // could pass 255 and spill into its neighbour's bits, hence the cap.
        out |= std::min<uint32_t>(255, (v * 255 + a / 2) / a) << shift;
    }
    return out;
}

uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    uint32_t out = a << 24;
    for (int shift : {16, 8, 0}) {
        uint32_t v = (argb >> shift) & 0xFF;
        // Rounds to nearest: v = 128 with a = 128 gives 64. The result never exceeds a.
        out |= ((v * a + 127) / 255) << shift;
    }
    return out;
}

}  // namespace platform
