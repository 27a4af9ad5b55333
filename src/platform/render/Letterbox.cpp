// The letterbox fit of the design space.
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox fitLetterbox(double designW, double designH, double pixelW, double pixelH) {
    Letterbox lb;
    // The early return keeps scale at 1, so toStage never divides by zero.
    if (designW <= 0 || designH <= 0 || pixelW <= 0 || pixelH <= 0) {
        lb.width = std::max(0.0, designW);
        lb.height = std::max(0.0, designH);
        return lb;
    }
    // The smaller ratio fits both sides: 800×600 in 1000×600 gives min(1.25, 1) = 1, leaving
    // offsetX 100.
    lb.scale = std::min(pixelW / designW, pixelH / designH);
    lb.width = designW * lb.scale;
    lb.height = designH * lb.scale;
    lb.offsetX = std::floor((pixelW - lb.width) / 2 + 0.5);
    lb.offsetY = std::floor((pixelH - lb.height) / 2 + 0.5);
    return lb;
}

}  // namespace platform
