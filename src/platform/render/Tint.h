// The colour tint as pixel arithmetic on cairo's premultiplied ARGB32 images.
#pragma once

#include <cstdint>

#include "platform/display/DisplayObject.h"
#include "platform/display/PixelFormat.h"

namespace platform {

/// One channel through the tint: v * (1 - s) + round(c * s), rounded to the nearest whole
/// value and kept within 0..255.
uint8_t tintChannel(uint8_t v, uint8_t c, double strength);

/// Tints an un-premultiplied 0xAARRGGBB colour; alpha is unchanged.
uint32_t tintColor(uint32_t argb, const Tint& tint);

/// Tints every pixel of a premultiplied ARGB32 buffer (cairo's layout) in place: each pixel is
/// un-premultiplied, tinted and premultiplied again; alpha is unchanged.
void tintPixels(unsigned char* data, int width, int height, int stride, const Tint& tint);

}  // namespace platform
