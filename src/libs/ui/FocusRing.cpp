// FocusRing: a band with an edge, drawn as two rounded outlines around the focused area.
#include "libs/ui/FocusRing.h"

#include <algorithm>

#include "platform/display/Graphics.h"

namespace lu {

FocusRing::FocusRing() {
    setName("focusRing");
    setMouseEnabled(false);
    setMouseChildren(false);
}

void FocusRing::surround(const platform::Rectangle& area) {
    if (area.x == mArea.x && area.y == mArea.y && area.width == mArea.width && area.height == mArea.height) return;
    mArea = area;
    auto& g = graphics();
    g.clear();
    const double radius = std::min(area.height / 2, MAX_RADIUS);
    // One rounded outline whose line runs `distance` outside the area (strokes are centred on
    // their path).
    auto outline = [&](double distance, double width, uint32_t color, double alpha) {
        g.lineStyle(width, color, alpha);
        g.drawRoundRect(area.x - distance, area.y - distance, area.width + 2 * distance, area.height + 2 * distance,
                        radius + distance);
    };
    outline(GAP + BAND + EDGE / 2, EDGE, EDGE_COLOR, EDGE_ALPHA);
    outline(GAP + BAND / 2, BAND, BAND_COLOR, 1);
    // The inner edge sets the band off a light button face.
    outline(GAP - EDGE / 2, EDGE, EDGE_COLOR, EDGE_ALPHA);
}

}  // namespace lu
