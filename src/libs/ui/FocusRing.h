// FocusRing: the ring drawn around the button that the keyboard has focused.
#pragma once

#include <cstdint>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/geom/Geometry.h"

namespace lu {

/// A sprite that takes no pointer input and draws a rounded ring around a rectangle: a teal
/// band with a thin navy edge, so that it reads on the light panels and on the blue background.
class FocusRing : public platform::Sprite {
public:
    /// Space between the button and the inside of the band, the band's width, the navy edge.
    static constexpr double GAP = 4;
    static constexpr double BAND = 3;
    static constexpr double EDGE = 1.5;
    /// The ring's corners: the button's half height, at most this, plus the gap.
    static constexpr double MAX_RADIUS = 18;
    static constexpr uint32_t BAND_COLOR = 0x2EC4B6;
    static constexpr uint32_t EDGE_COLOR = 0x1F3A5F;
    static constexpr double EDGE_ALPHA = 0.8;

    FocusRing();
    const char* kind() const override { return "FocusRing"; }

    /// Draws the ring around `area` (in the ring's parent's coordinates); nothing changes when
    /// it already surrounds that area.
    void surround(const platform::Rectangle& area);
    /// The area the ring surrounds now.
    const platform::Rectangle& area() const { return mArea; }

private:
    platform::Rectangle mArea{0, 0, -1, -1};
};

}  // namespace lu
