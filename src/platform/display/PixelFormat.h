// The pixels of a BitmapData: cairo's premultiplied ARGB32, to and from 0xAARRGGBB colours.
#pragma once

#include <cstdint>

namespace platform {

/// 0xAARRGGBB from a premultiplied cairo ARGB32 pixel.
uint32_t unpremultiply(uint32_t premultiplied);
/// Premultiplied cairo ARGB32 pixel from 0xAARRGGBB.
uint32_t premultiply(uint32_t argb);

}  // namespace platform
