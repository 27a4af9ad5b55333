// Whether a node paints every pixel of a device rectangle opaquely, so that nothing under it
// needs drawing there.
#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/geom/Geometry.h"

namespace platform {

/// True when `node`, drawn through `m` (its local units to device pixels) at `alpha` (its
/// ancestors' opacity), leaves every pixel of `deviceRect` fully opaque whatever lies under it:
/// its own drawing, or its bottom child's (looked at down to a few levels: backgrounds come
/// first), fills an axis-aligned rectangle that holds `deviceRect` with an opaque colour or
/// gradient. Visible, untinted, unclipped nodes only; a "no" is always safe.
bool coversOpaquely(const DisplayObject& node, const Matrix& m, double alpha, const Rectangle& deviceRect);
/// True when `root` or one of its descendants down to `levels` below it covers `deviceRect` so
/// (through visible, untinted, unclipped, fully opaque containers): nothing under the root shows there.
bool coveredWithin(const DisplayObject& root, const Matrix& m, const Rectangle& deviceRect, int levels);

}  // namespace platform
