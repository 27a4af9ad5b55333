// Fitting the design space into a window: the scale, the centring offset and the inverse map.
#pragma once

#include "platform/geom/Geometry.h"

namespace platform {

/// Where the design space lies in a window's pixels: scaled uniformly to fit and centred. The
/// stage is drawn beyond it too, wherever the window has room (black only where nothing is).
struct Letterbox {
    double scale = 1;    ///< design units to pixels
    double offsetX = 0;  ///< left edge of the design space in pixels (whole pixels)
    double offsetY = 0;  ///< top edge of the design space in pixels (whole pixels)
    double width = 0;    ///< the design space's size in pixels
    double height = 0;

    /// Design (stage) coordinates to window pixels.
    Matrix toPixels() const { return {scale, 0, 0, scale, offsetX, offsetY}; }
    /// Window pixels to design (stage) coordinates; points in the bars map outside the design.
    Point toStage(Point pixel) const { return {(pixel.x - offsetX) / scale, (pixel.y - offsetY) / scale}; }
    /// The design space's rectangle in pixels.
    Rectangle area() const { return {offsetX, offsetY, width, height}; }
};

/// Fits a design of `designW`×`designH` into a surface of `pixelW`×`pixelH` pixels. Offsets
/// are rounded to whole pixels so that the edges of the picture stay sharp. Degenerate sizes
/// give scale 1 at the origin.
Letterbox fitLetterbox(double designW, double designH, double pixelW, double pixelH);

}  // namespace platform
