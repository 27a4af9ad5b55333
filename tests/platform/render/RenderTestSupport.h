// Helpers of the renderer tests: pixel channels and small scenes.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform::test {

inline int alphaOf(uint32_t argb) { return static_cast<int>(argb >> 24); }
inline int redOf(uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }
inline int greenOf(uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }
inline int blueOf(uint32_t argb) { return static_cast<int>(argb & 0xFF); }

/// A shape holding one filled rectangle.
inline std::shared_ptr<Shape> rectShape(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

/// Counts pixels of `img` in [x0,x1)×[y0,y1) whose alpha is above `minAlpha`.
inline int inkedPixels(const BitmapData& img, int x0, int y0, int x1, int y1, int minAlpha = 0) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (alphaOf(img.getPixel32(x, y)) > minAlpha) ++n;
    return n;
}

}  // namespace platform::test
