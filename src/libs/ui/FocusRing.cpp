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
    // Strokes are centred on the path: each outline is placed by the middle of its line.
    const double edgeMiddle = GAP + BAND + EDGE / 2;
    g.lineStyle(EDGE, EDGE_COLOR, EDGE_ALPHA);
    g.drawRoundRect(area.x - edgeMiddle, area.y - edgeMiddle, area.width + 2 * edgeMiddle,
                    area.height + 2 * edgeMiddle, radius + edgeMiddle);
    const double bandMiddle = GAP + BAND / 2;
    g.lineStyle(BAND, BAND_COLOR);
    g.drawRoundRect(area.x - bandMiddle, area.y - bandMiddle, area.width + 2 * bandMiddle,
                    area.height + 2 * bandMiddle, radius + bandMiddle);
    // An inner edge too, so the band stands out from a light button face.
    const double innerMiddle = GAP - EDGE / 2;
    g.lineStyle(EDGE, EDGE_COLOR, EDGE_ALPHA);
    g.drawRoundRect(area.x - innerMiddle, area.y - innerMiddle, area.width + 2 * innerMiddle,
                    area.height + 2 * innerMiddle, radius + innerMiddle);
}

}  // namespace lu
